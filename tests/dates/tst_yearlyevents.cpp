#include "config/messagetable.h"
#include "contacts/contactrecord.h"
#include "dates/alarmengine.h"
#include "dates/eventcheck.h"
#include "lists/listtable.h"
#include "lists/sortgrid.h"
#include "support/recordrows.h"

#include <QTest>

// The day a birthday falls on, as the event check and the alarm see it: the alarm rings on the
// day the check shows it as today ("Heute"), and the two name the same age that day. 29 February
// in a common year is the one exception: the check never shows it as today (tomorrow on
// 28 February, yesterday on 1 March), and the alarm rings on 1 March, so that a common year
// does not pass without one.
class TestYearlyEvents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eventCheckAndAlarm_data();
    void eventCheckAndAlarm();
};

namespace {

const QString kAnna = QStringLiteral("Anna");
const QString kMuster = QStringLiteral("Muster");

// The event check's rows for the birthday: its distance ("Tage": "1" tomorrow, "0" today, "-1"
// yesterday) and the age it names ("Alter"), one "days|age" each.
QStringList eventCheck(const QString &birthday, QDate today)
{
    ListTable contacts;
    contacts.setRows({RecordRows::record(ContactRecord::FieldCount,
                                         {{ContactRecord::LastnameOrCompany, kMuster},
                                          {ContactRecord::Firstname, kAnna},
                                          {ContactRecord::Birthday, birthday}})});
    EventCheck::Options options;
    options.ContactsActivated = true;
    TSortGrid grid(EventCheck::kGridColumns, 2, 1);
    EventCheck::run(grid, contacts, ListTable(), options, {}, MessageTable(), TSortOptions{}, today);
    QStringList rows;
    for (int r = 1; r < grid.RowCount(); ++r)
        rows << grid.cell(EventCheck::ColDays, r) + QLatin1Char('|') + grid.cell(EventCheck::ColYears, r);
    return rows;
}

// The alarm texts of the day's full run at noon.
QStringList alarm(const QString &birthday, QDate today)
{
    ListTable contacts;
    contacts.setRows({RecordRows::record(ContactRecord::FieldCount,
                                         {{ContactRecord::LastnameOrCompany, kMuster},
                                          {ContactRecord::Firstname, kAnna},
                                          {ContactRecord::Birthday, birthday}})});
    ListTable memory;
    AlarmMemory::setUpColumns(memory);
    AlarmRunInput input;
    input.now = QDateTime(today, QTime(12, 0));
    input.lastRun = input.now.addDays(-1);
    input.options.ContactsAlarmActivated = true;
    input.options.DatesAlarmActivated = false;
    input.options.AlarmMinutesBefore = 0;
    QStringList texts;
    for (const Alarm &a : AlarmEngine::run(input, contacts, ListTable(), memory, MessageTable()).alarms)
        texts << a.text;
    return texts;
}

} // namespace

void TestYearlyEvents::eventCheckAndAlarm_data()
{
    QTest::addColumn<QString>("birthday");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("days"); // the event check's distance
    QTest::addColumn<bool>("rings"); // the alarm

    const auto row = [](const char *birthday, QDate today, const char *days, bool rings) {
        QTest::addRow("%s on %s", birthday, qPrintable(today.toString(Qt::ISODate)))
            << QString::fromLatin1(birthday) << today << QString::fromLatin1(days) << rings;
    };
    // 29 February: the alarm rings on 1 March in a common year
    row("2000-02-29", QDate(2026, 2, 28), "1", false);
    row("2000-02-29", QDate(2026, 3, 1), "-1", true);
    row("2000-02-29", QDate(2026, 3, 2), "-2", false);
    row("2000-02-29", QDate(2028, 2, 28), "1", false);
    row("2000-02-29", QDate(2028, 2, 29), "0", true);
    row("2000-02-29", QDate(2028, 3, 1), "-1", false);
    row("2000-02-29", QDate(2028, 3, 2), "-2", false);
    // Ordinary dates around it
    row("1990-03-01", QDate(2026, 2, 28), "1", false);
    row("1990-03-01", QDate(2026, 3, 1), "0", true);
    row("1990-03-01", QDate(2026, 3, 2), "-1", false);
    row("1990-03-01", QDate(2028, 2, 28), "2", false);
    row("1990-03-01", QDate(2028, 2, 29), "1", false);
    row("1990-03-01", QDate(2028, 3, 1), "0", true);
    row("1990-03-01", QDate(2028, 3, 2), "-1", false);
    row("1990-02-28", QDate(2026, 2, 28), "0", true);
    row("1990-02-28", QDate(2026, 3, 1), "-1", false);
    row("1990-02-28", QDate(2028, 2, 28), "0", true);
    row("1990-02-28", QDate(2028, 2, 29), "-1", false);
    row("1990-02-28", QDate(2028, 3, 1), "-2", false);
    row("1990-12-31", QDate(2026, 1, 1), "-1", false);
    row("1990-01-01", QDate(2025, 12, 31), "1", false);
}

void TestYearlyEvents::eventCheckAndAlarm()
{
    QFETCH(QString, birthday);
    QFETCH(QDate, today);
    QFETCH(QString, days);
    QFETCH(bool, rings);

    // One row, on one side: a day within the limits never shows twice.
    const QStringList shown = eventCheck(birthday, today);
    QCOMPARE(shown.size(), 1);
    const QString age = shown.first().section(QLatin1Char('|'), 1);
    QCOMPARE(shown.first().section(QLatin1Char('|'), 0, 0), days);

    const QStringList alarms = alarm(birthday, today);
    if (rings)
        QCOMPARE(alarms, QStringList{QStringLiteral("Geburtstag: Anna Muster (%1.)").arg(age)});
    else
        QCOMPARE(alarms, QStringList());
}

QTEST_GUILESS_MAIN(TestYearlyEvents)
#include "tst_yearlyevents.moc"
