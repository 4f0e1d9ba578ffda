#include "dates/alarmengine.h"

#include "app/anniversary.h"
#include "lists/listtable.h"
#include "config/messagetable.h"
#include "contacts/contactrecord.h"
#include "dates/daterecord.h"

#include <QTimeZone>

#include <algorithm>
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

QDateTime noDate()
{
    return QDateTime(QDate(1900, 1, 1), QTime(0, 0));
}

bool isFlagSet(const QString &flag)
{
    return flag == QLatin1String("x") || flag == QLatin1String("X");
}

bool isDateSet(const QString &dateText)
{
    return !dateText.isEmpty() && dateText != kNoDateText;
}

bool reads(const QDateTime &moment, const QDateTime &reading)
{
    return moment.isValid() && moment.date() == reading.date() && moment.time() == reading.time();
}

// The first moment the local clock reads `date` and `time`. The hour the clocks go back is read
// twice, and its first reading counts; a reading the clocks skip when they go forward falls due
// as they jump, at the first minute after it that the clock shows.
QDateTime firstMomentReading(QDate date, QTime time)
{
    // The reading counted on minute by minute, in no zone, until the local clock shows it; the
    // clocks never skip more than a day.
    const QDateTime reading(date, time, QTimeZone::utc());
    constexpr int kMinutesPerDay = 24 * 60;
    for (int minute = 0; minute <= kMinutesPerDay; ++minute) {
        const QDateTime shown = reading.addSecs(60 * qint64(minute));
        const QDateTime moment(shown.date(), shown.time());
        if (!reads(moment, shown))
            continue;
        // Where the clocks went back, the same reading came once before, an offset's change earlier.
        const int offsetDayBefore = moment.addSecs(-24 * 3600).offsetFromUtc();
        if (offsetDayBefore > moment.offsetFromUtc()) {
            const QDateTime firstReading = moment.addSecs(moment.offsetFromUtc() - offsetDayBefore);
            if (reads(firstReading, shown))
                return firstReading;
        }
        return moment;
    }
    return {};
}

// The moment a date row of `day` falls due. A time whose hour is not a number counts as 00:00,
// one whose minute is not a number keeps the hour; anything else unusable gives an invalid moment,
// which never alarms.
QDateTime dueMoment(QDate day, const QString &dueTime)
{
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
    const QTime time(hour, minute);
    return time.isValid() ? firstMomentReading(day, time) : QDateTime();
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
        // Real elapsed time in the local zone: a lead time is as long on the nights the clocks
        // change as on any other.
        const QDateTime now = input.now.toLocalTime();
        m_horizon = now.addSecs(qint64(n) * 60);
        m_dayStart = m_horizon.date().startOfDay();
        m_horizonKey = AlarmEngine::dayKey(m_horizon.date());

        // Without the day's old alarms the first run looks from the program's start: nothing
        // due since then is skipped, also while the start-up's check stayed open, and nothing
        // before it is caught up. The horizon's day is old only when it began before the start.
        const bool quietStart = input.firstRun && !options.showOldAlarmsAtStart();
        if (quietStart) {
            const QDateTime programStart = input.programStart.toLocalTime();
            m_windowStart = programStart.isValid() && programStart < now ? programStart : now;
            m_result.fullDayRun = m_dayStart > m_windowStart;
        } else {
            const QDateTime lastRun = input.lastRun.isValid() ? input.lastRun.toLocalTime() : noDate();
            // Never later than now, so that a date entered or moved at short notice, whose alarm
            // time has passed, still alarms before it is due; never before today began, so that a
            // day gone by is not caught up.
            const QDateTime windowStart = n < 6 ? lastRun : lastRun.addSecs(qint64(n - 5) * 60);
            m_windowStart = std::max(now.date().startOfDay(), std::min(windowStart, now));
            m_result.fullDayRun = m_horizon.date() != lastRun.date();
        }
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
            // A broken date skips the record in this pass only. 29 February rings on 1 March in
            // a common year, so that no year passes without its alarm.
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
        // A date due in the window can lie on the day before it starts at the earliest: the
        // clocks may skip its time into the next day.
        const QDate firstDay = std::min(m_windowStart, m_dayStart).date().addDays(-1);
        const QDate lastDay = m_horizon.date();
        for (int i = 0; i < dates.rowCount(); ++i) {
            const ListRow &row = dates.row(i);
            const QString dueDate = row.field(DateRecord::DueDate);
            const QString dueTime = row.field(DateRecord::DueTime);
            // Most rows are told apart by their day alone, before any local time is reckoned.
            const QDate day = Anniversary::fromDateText(dueDate);
            if (!day.isValid() || day < firstDay || day > lastDay)
                continue;
            // A full-day run adds the horizon's day so far; the window still holds today's last
            // minutes when the horizon has passed midnight.
            const QDateTime due = dueMoment(day, dueTime);
            if (!due.isValid() || !(inWindow(due) || (m_result.fullDayRun && inDay(due))))
                continue;
            if (isFlagSet(row.field(DateRecord::CheckOff)))
                continue;

            // Known by its own day, whichever run finds it: before or after midnight.
            const QString key = AlarmEngine::dayKey(day);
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

    bool inWindow(const QDateTime &due) const { return m_windowStart <= due && due <= m_horizon; }

    bool inDay(const QDateTime &due) const { return m_dayStart <= due && due <= m_horizon; }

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
    QDateTime m_horizon;
    QDateTime m_windowStart;
    QDateTime m_dayStart;
    QString m_horizonKey;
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
