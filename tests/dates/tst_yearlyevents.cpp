#include "config/messagetable.h"
#include "contacts/contactrecord.h"
#include "dates/alarmengine.h"
#include "dates/eventcheck.h"
#include "lists/listtable.h"
#include "lists/sortgrid.h"
#include "support/recordrows.h"

#include <QTest>

// The day a birthday falls on, as the event check and the alarm see it: the check shows it as
// today ("Heute") on exactly the day the alarm rings, also for 29 February in a common year
// (1 March), and the two name the same age that day.
class TestYearlyEvents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eventCheckAndAlarmAgree_data();
    void eventCheckAndAlarmAgree();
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

void TestYearlyEvents::eventCheckAndAlarmAgree_data()
{
    QTest::addColumn<QString>("birthday");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("days"); // the event check's distance; "0": the alarm rings

    const auto row = [](const char *birthday, QDate today, const char *days) {
        QTest::addRow("%s on %s", birthday, qPrintable(today.toString(Qt::ISODate)))
            << QString::fromLatin1(birthday) << today << QString::fromLatin1(days);
    };
    // 29 February: on 1 March in a common year
    row("2000-02-29", QDate(2026, 2, 28), "1");
    row("2000-02-29", QDate(2026, 3, 1), "0");
    row("2000-02-29", QDate(2026, 3, 2), "-1");
    row("2000-02-29", QDate(2028, 2, 28), "1");
    row("2000-02-29", QDate(2028, 2, 29), "0");
    row("2000-02-29", QDate(2028, 3, 1), "-1");
    row("2000-02-29", QDate(2028, 3, 2), "-2");
    // Ordinary dates around it
    row("1990-03-01", QDate(2026, 2, 28), "1");
    row("1990-03-01", QDate(2026, 3, 1), "0");
    row("1990-03-01", QDate(2026, 3, 2), "-1");
    row("1990-03-01", QDate(2028, 2, 28), "2");
    row("1990-03-01", QDate(2028, 2, 29), "1");
    row("1990-03-01", QDate(2028, 3, 1), "0");
    row("1990-03-01", QDate(2028, 3, 2), "-1");
    row("1990-02-28", QDate(2026, 2, 28), "0");
    row("1990-02-28", QDate(2026, 3, 1), "-1");
    row("1990-02-28", QDate(2028, 2, 28), "0");
    row("1990-02-28", QDate(2028, 2, 29), "-1");
    row("1990-02-28", QDate(2028, 3, 1), "-2");
    row("1990-12-31", QDate(2026, 1, 1), "-1");
    row("1990-01-01", QDate(2025, 12, 31), "1");
}

void TestYearlyEvents::eventCheckAndAlarmAgree()
{
    QFETCH(QString, birthday);
    QFETCH(QDate, today);
    QFETCH(QString, days);

    // One row, on one side: a day within the limits never shows twice.
    const QStringList shown = eventCheck(birthday, today);
    QCOMPARE(shown.size(), 1);
    const QString age = shown.first().section(QLatin1Char('|'), 1);
    QCOMPARE(shown.first().section(QLatin1Char('|'), 0, 0), days);

    const QStringList rings = alarm(birthday, today);
    if (days == QLatin1String("0"))
        QCOMPARE(rings, QStringList{QStringLiteral("Geburtstag: Anna Muster (%1.)").arg(age)});
    else
        QCOMPARE(rings, QStringList());
}

QTEST_GUILESS_MAIN(TestYearlyEvents)
#include "tst_yearlyevents.moc"
