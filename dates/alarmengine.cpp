#include "dates/alarmengine.h"

#include "app/anniversary.h"
#include "lists/listtable.h"
#include "config/messagetable.h"
#include "contacts/contactrecord.h"
#include "dates/daterecord.h"

#include <QTimeZone>

#include <cstdlib>
#include <set>
#include <tuple>

namespace {

struct ContactPass
{
    int dateField;
    int checkOffField;
    Msg labelMessage;
    Msg kindMessage;
    const char *logCode;
    bool namesAge; // birthday and anniversary texts carry the age or the deceased note
};

constexpr ContactPass kContactPasses[] = {
    {ContactRecord::Birthday, ContactRecord::BirthdayCheckOff, Msg::BirthdayLabel, Msg::BirthdayKind, " KG", true},
    {ContactRecord::Anniversary, ContactRecord::AnniversaryCheckOff, Msg::AnniversaryLabel, Msg::AnniversaryKind, " KJ",
     true},
    {ContactRecord::DayOfDeath, ContactRecord::DayOfDeathCheckOff, Msg::DayOfDeathLabel, Msg::DayOfDeathKind, " KT",
     false},
};

const QString kNoDateText = QStringLiteral("1900-01-01");

// The run reckons in wall-clock time, as a calendar and a clock on the wall show it: a day has
// 24 hours and every minute exists, also on the nights the clocks change.
QDateTime wallClock(QDate date, QTime time)
{
    return QDateTime(date, time, QTimeZone::utc());
}

QDateTime wallClock(const QDateTime &moment)
{
    return wallClock(moment.date(), moment.time());
}

QDateTime noDate()
{
    return wallClock(QDate(1900, 1, 1), QTime(0, 0));
}

qint64 wholeMinutes(const QDateTime &from, const QDateTime &to)
{
    return std::abs(from.msecsTo(to)) / 60000;
}

bool isFlagSet(const QString &flag)
{
    return flag == QLatin1String("x") || flag == QLatin1String("X");
}

bool isDateSet(const QString &dateText)
{
    return !dateText.isEmpty() && dateText != kNoDateText;
}

// The due moment of a date row. 10 ms after the minute puts a date without a time strictly after
// the midnight that begins its day. Anything unusable gives 1 January 1900, which never alarms.
QDateTime dueMoment(const QString &dueDate, const QString &dueTime)
{
    const QDate date = Anniversary::fromDateText(dueDate);
    if (!date.isValid())
        return noDate();
    int hour = 0;
    int minute = 0;
    bool ok = false;
    const int h = dueTime.mid(0, 2).toInt(&ok, 10);
    if (ok) {
        hour = h;
        const int m = dueTime.mid(3, 2).toInt(&ok, 10);
        if (ok)
            minute = m;
    }
    const QTime time(hour, minute, 0, 10);
    return time.isValid() ? wallClock(date, time) : noDate();
}

QString dateLabel(const QString &categories, const MessageTable &messages)
{
    if (categories.isEmpty())
        return messages[Msg::DateLabel];
    QString label = categories;
    label.replace(QStringLiteral("~~"), QStringLiteral(", "));
    label.remove(QLatin1Char('~'));
    return label;
}

class Run
{
public:
    Run(const AlarmRunInput &input, const ListTable &memory, const MessageTable &messages)
        : m_input(input), m_messages(messages)
    {
        const AlarmOptions &options = input.options;
        const int n = options.AlarmMinutesBefore;
        const QDateTime now = wallClock(input.now);

        QDateTime lastRun = input.lastRun.isValid() ? wallClock(input.lastRun) : noDate();
        // Without the day's old alarms the first run looks only ahead, from the start itself:
        // nothing due after the start is skipped, nothing before it is caught up.
        const bool quietStart = input.firstRun && !options.showOldAlarmsAtStart();
        if (quietStart)
            lastRun = now;

        m_today = now.date();
        m_horizon = now.addSecs(qint64(n) * 60);
        m_windowStart = quietStart ? now : (n < 6 ? lastRun : lastRun.addSecs(qint64(n - 5) * 60));
        m_dayStart = wallClock(m_horizon.date(), QTime(0, 0));
        m_windowSpan = wholeMinutes(m_windowStart, m_horizon);
        m_daySpan = wholeMinutes(m_dayStart, m_horizon);
        m_horizonKey = AlarmEngine::dayKey(m_horizon.date());
        m_todayKey = AlarmEngine::dayKey(m_today);
        m_result.fullDayRun = !quietStart && m_horizon.date() != lastRun.date();
        m_result.windowOffset = input.windowOffset;

        m_result.log = QLatin1String(m_result.fullDayRun ? "gr. Lauf, inList: " : "kl. Lauf, inList: ")
            + QString::number(memory.rowCount());

        for (int i = 0; i < memory.rowCount(); ++i) {
            const ListRow &row = memory.row(i);
            m_shownTexts.emplace(row.field(0), row.field(2));
            m_shownDates.emplace(row.field(0), row.field(1), row.field(2));
        }
    }

    AlarmRunResult take(const ListTable &contacts, const ListTable &dates)
    {
        if (m_result.fullDayRun && m_input.options.contactsOn()) {
            for (const ContactPass &pass : kContactPasses)
                contactPass(pass, contacts);
        }
        if (m_input.options.datesOn())
            datePass(dates);
        m_result.playSound = !m_result.alarms.empty() && m_input.options.soundOn();
        return std::move(m_result);
    }

private:
    void contactPass(const ContactPass &pass, const ListTable &contacts)
    {
        const QDate day = m_horizon.date();
        for (int i = 0; i < contacts.rowCount(); ++i) {
            const ListRow &row = contacts.row(i);
            const QString dateText = row.field(pass.dateField);
            if (dateText == kNoDateText || isFlagSet(row.field(pass.checkOffField)))
                continue;
            // A broken date skips the record in this pass only. The day is the event check's:
            // 29 February falls on 1 March in a common year, so that it is never skipped.
            const QDate date = Anniversary::fromDateText(dateText);
            if (!date.isValid() || !Anniversary::fallsOn(date, day))
                continue;

            const QString lastname = row.field(ContactRecord::LastnameOrCompany);
            const QString firstname = row.field(ContactRecord::Firstname);
            QString text = m_messages[pass.labelMessage] + QLatin1Char(' ') + firstname + QLatin1Char(' ') + lastname;
            if (pass.namesAge) {
                if (isDateSet(row.field(ContactRecord::DayOfDeath)))
                    text += QStringLiteral("  ") + m_messages[Msg::Deceased];
                else if (date.year() != 1900)
                    // The age reached on the alarm's day, also when that is tomorrow or 1 March.
                    text += QStringLiteral(" (%1.)").arg(Anniversary::CompletedYears(date, day));
            }

            if (!m_shownTexts.emplace(m_horizonKey, text).second)
                continue;
            m_shownDates.emplace(m_horizonKey, QString(), text);

            Alarm alarm;
            alarm.target.kind = AlarmKind::Contact;
            alarm.target.lastname = lastname;
            alarm.target.firstname = firstname;
            alarm.target.date = dateText;
            alarm.target.dayKind = m_messages[pass.kindMessage];
            alarm.dayKey = m_horizonKey;
            alarm.text = text;
            add(std::move(alarm), QLatin1String(pass.logCode));
        }
    }

    void datePass(const ListTable &dates)
    {
        const bool horizonOnLaterDay = m_horizon.date() > m_today;
        for (int i = 0; i < dates.rowCount(); ++i) {
            const ListRow &row = dates.row(i);
            const QString dueDate = row.field(DateRecord::DueDate);
            const QString dueTime = row.field(DateRecord::DueTime);
            const QDateTime due = dueMoment(dueDate, dueTime);

            QString key;
            if (horizonOnLaterDay && due.date() == m_today) {
                // Today's last minutes when the horizon has passed midnight: they keep today's key.
                if (!inWindow(due))
                    continue;
                key = m_todayKey;
            } else if (m_result.fullDayRun ? inDay(due) : inWindow(due)) {
                key = m_horizonKey;
            } else {
                continue;
            }
            if (isFlagSet(row.field(DateRecord::CheckOff)))
                continue;

            const QString topic = row.field(DateRecord::Topic);
            const QString text =
                dateLabel(row.field(DateRecord::Categories), m_messages) + QStringLiteral(": ") + topic;
            if (!m_shownDates.emplace(key, dueTime, text).second)
                continue;
            m_shownTexts.emplace(key, text);

            Alarm alarm;
            alarm.target.kind = AlarmKind::Date;
            alarm.target.topic = topic;
            alarm.target.date = dueDate;
            alarm.target.dueTime = dueTime;
            alarm.dayKey = key;
            alarm.time = dueTime;
            alarm.text = text;
            add(std::move(alarm), QStringLiteral(" Te-") + dueTime);
        }
    }

    bool inWindow(const QDateTime &due) const
    {
        return m_windowStart.msecsTo(due) > 1 && wholeMinutes(m_windowStart, due) <= m_windowSpan;
    }

    bool inDay(const QDateTime &due) const
    {
        return m_dayStart.msecsTo(due) > 1 && wholeMinutes(m_dayStart, due) <= m_daySpan;
    }

    void add(Alarm alarm, const QString &logCode)
    {
        alarm.repeatSound = m_input.options.soundRepeats();
        alarm.cascadeOffset = m_result.windowOffset;
        m_result.windowOffset = AlarmEngine::nextCascadeOffset(m_result.windowOffset);
        m_result.alarms.push_back(std::move(alarm));
        m_result.log += logCode;
    }

    const AlarmRunInput &m_input;
    const MessageTable &m_messages;
    QDate m_today;
    QDateTime m_horizon;
    QDateTime m_windowStart;
    QDateTime m_dayStart;
    qint64 m_windowSpan = 0;
    qint64 m_daySpan = 0;
    QString m_horizonKey;
    QString m_todayKey;
    // What the memory and this run hold: (Datum, Thema) for contact events, which do not
    // compare the time, and (Datum, Zeit, Thema) for dates.
    std::set<std::pair<QString, QString>> m_shownTexts;
    std::set<std::tuple<QString, QString, QString>> m_shownDates;
    AlarmRunResult m_result;
};

} // namespace

namespace AlarmEngine {

AlarmRunResult run(const AlarmRunInput &input, const ListTable &contacts, const ListTable &dates,
                   const ListTable &memory, const MessageTable &messages)
{
    return Run(input, memory, messages).take(contacts, dates);
}

int nextCascadeOffset(int offset)
{
    const int next = offset + 8;
    return next > 300 ? 0 : next;
}

QString dayKey(QDate date)
{
    return QStringLiteral("%1.%2.%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year());
}

} // namespace AlarmEngine

namespace AlarmMemory {

void setUpColumns(ListTable &memory)
{
    memory.setColumns({{QStringLiteral("Datum"), 50}, {QStringLiteral("Zeit"), 50}, {QStringLiteral("Thema"), 50}});
}

void remember(ListTable &memory, const Alarm &alarm)
{
    const int row = memory.appendRow();
    memory.setCaption(row, alarm.dayKey);
    memory.setSubItem(row, 0, alarm.time);
    memory.setSubItem(row, 1, alarm.text);
}

} // namespace AlarmMemory
