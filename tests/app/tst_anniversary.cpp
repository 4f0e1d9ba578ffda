#include "app/anniversary.h"

#include <QTest>

using namespace Anniversary;

class TestAnniversary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dayIn_data();
    void dayIn();
    void daysUntil_data();
    void daysUntil();
    void daysSince_data();
    void daysSince();
    void completedYears_data();
    void completedYears();
    void leapDayFallsOnOneDayOfEveryYear();
    void fromDateText_data();
    void fromDateText();
};

namespace {

QDate day(const char *text)
{
    return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}

void addDateColumns()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("expected");
}

void row(const char *name, const char *date, const char *today, int expected)
{
    QTest::newRow(name) << day(date) << day(today) << expected;
}

// A day count as the whole days between today and the day the date recurs on, which the row
// names: the rows state the day, the calendar counts the days.
void daysUntilRow(const char *name, const char *date, const char *today, const char *recurrence)
{
    row(name, date, today, int(day(today).daysTo(day(recurrence))));
}

void daysSinceRow(const char *name, const char *date, const char *today, const char *recurrence)
{
    row(name, date, today, int(day(recurrence).daysTo(day(today))));
}

} // namespace

void TestAnniversary::dayIn_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("month and day of the date") << day("1990-03-16") << 2026 << day("2026-03-16");
    QTest::newRow("year of the date does not count") << day("2030-12-31") << 2026 << day("2026-12-31");
    QTest::newRow("leap day in a leap year") << day("2000-02-29") << 2028 << day("2028-02-29");
    QTest::newRow("leap day in a common year: 1 March") << day("2000-02-29") << 2026 << day("2026-03-01");
    QTest::newRow("28 February stays") << day("2001-02-28") << 2028 << day("2028-02-28");
}

void TestAnniversary::dayIn()
{
    QFETCH(QDate, date);
    QFETCH(int, year);
    QFETCH(QDate, expected);
    QCOMPARE(Anniversary::dayIn(date, year), expected);
    QCOMPARE(Anniversary::fallsOn(date, expected), true);
    QCOMPARE(Anniversary::fallsOn(date, expected.addDays(-1)), false);
    QCOMPARE(Anniversary::fallsOn(date, expected.addDays(1)), false);
}

void TestAnniversary::daysUntil_data()
{
    addDateColumns();
    row("today", "1990-03-16", "2026-03-16", 0);
    row("tomorrow", "1990-03-17", "2026-03-16", 1);
    daysUntilRow("same month, later day", "1990-03-18", "2026-03-16", "2026-03-18");
    daysUntilRow("same month, earlier day: next year", "1990-03-10", "2026-03-16", "2027-03-10");
    daysUntilRow("yesterday: next year, common", "1990-03-15", "2026-03-16", "2027-03-15");
    daysUntilRow("yesterday: next year, across a leap day", "1990-03-15", "2027-03-16", "2028-03-15");
    daysUntilRow("earlier month: next year", "1990-05-01", "2026-08-15", "2027-05-01");
    daysUntilRow("later month: this year", "1990-12-24", "2026-03-16", "2026-12-24");
    daysUntilRow("31 December from 1 January, common", "1990-12-31", "2026-01-01", "2026-12-31");
    daysUntilRow("31 December from 1 January, leap", "1990-12-31", "2028-01-01", "2028-12-31");
    daysUntilRow("year of the date does not count", "2030-12-24", "2026-03-16", "2026-12-24");
    // 29 February: 1 March in a common year
    row("leap day on 28 February of a common year", "2000-02-29", "2026-02-28", 1);
    row("leap day on 28 February of a leap year", "2000-02-29", "2028-02-28", 1);
    row("leap day on 1 March of a common year: today", "2000-02-29", "2026-03-01", 0);
    daysUntilRow("leap day on 1 March of a leap year: next year's 1 March", "2000-02-29", "2028-03-01", "2029-03-01");
    daysUntilRow("leap day on 2 March: to next year's 29 February", "2000-02-29", "2027-03-02", "2028-02-29");
    daysUntilRow("leap day in January of a common year: 1 March", "2000-02-29", "2026-01-10", "2026-03-01");
    daysUntilRow("leap day in January of a leap year: 29 February", "2000-02-29", "2028-01-10", "2028-02-29");
    row("leap day on itself", "2000-02-29", "2028-02-29", 0);
}

void TestAnniversary::daysUntil()
{
    QFETCH(QDate, date);
    QFETCH(QDate, today);
    QFETCH(int, expected);
    QCOMPARE(DaysUntilAnniversary(date, today), expected);
}

void TestAnniversary::daysSince_data()
{
    addDateColumns();
    row("today", "1990-03-16", "2026-03-16", 0);
    row("yesterday", "1990-03-15", "2026-03-16", 1);
    daysSinceRow("same month, earlier day", "1990-03-02", "2026-03-16", "2026-03-02");
    daysSinceRow("same month, later day: last year", "1990-03-18", "2026-03-16", "2025-03-18");
    daysSinceRow("earlier month: this year", "1990-05-01", "2026-08-15", "2026-05-01");
    daysSinceRow("later month: last year", "1990-12-24", "2026-03-16", "2025-12-24");
    row("31 December from 1 January", "1990-12-31", "2026-01-01", 1);
    daysSinceRow("tomorrow: a year back, common", "1990-03-17", "2026-03-16", "2025-03-17");
    // 29 February: 1 March in a common year
    daysSinceRow("leap day on 28 February, previous year common", "2000-02-29", "2026-02-28", "2025-03-01");
    daysSinceRow("leap day on 28 February, previous year leap", "2000-02-29", "2025-02-28", "2024-02-29");
    row("leap day on 1 March of a common year: today", "2000-02-29", "2026-03-01", 0);
    row("leap day on 2 March of a common year: yesterday", "2000-02-29", "2026-03-02", 1);
    row("leap day on 1 March of a leap year: yesterday", "2000-02-29", "2028-03-01", 1);
    daysSinceRow("leap day from March on, common: from 1 March", "2000-02-29", "2026-03-10", "2026-03-01");
    daysSinceRow("leap day from March on, leap: from 29 February", "2000-02-29", "2028-03-10", "2028-02-29");
    daysSinceRow("leap day in January, previous year common", "2000-02-29", "2026-01-15", "2025-03-01");
    daysSinceRow("leap day in January, previous year leap", "2000-02-29", "2025-01-15", "2024-02-29");
}

void TestAnniversary::daysSince()
{
    QFETCH(QDate, date);
    QFETCH(QDate, today);
    QFETCH(int, expected);
    QCOMPARE(DaysSinceAnniversary(date, today), expected);
}

void TestAnniversary::completedYears_data()
{
    addDateColumns();
    row("birthday today counts the year", "1990-03-16", "2026-03-16", 36);
    row("same month, later day", "1990-03-18", "2026-03-16", 35);
    row("same month, earlier day", "1990-03-02", "2026-03-16", 36);
    row("earlier month", "1990-01-31", "2026-03-16", 36);
    row("later month", "1990-04-01", "2026-03-16", 35);
    row("later this year", "2026-05-01", "2026-03-16", -1);
    row("later year, earlier month", "2030-01-01", "2026-03-16", -4);
    row("later year, later month", "2030-12-01", "2026-03-16", -5);
    row("year 1900 counts", "1900-05-17", "2026-05-17", 126);
    row("leap day on 28 February of a common year", "2000-02-29", "2026-02-28", 25);
    row("leap day on 1 March of a common year", "2000-02-29", "2026-03-01", 26);
    row("leap day on 28 February of a leap year", "2000-02-29", "2028-02-28", 27);
    row("leap day on itself", "2000-02-29", "2028-02-29", 28);
}

void TestAnniversary::completedYears()
{
    QFETCH(QDate, date);
    QFETCH(QDate, today);
    QFETCH(int, expected);
    QCOMPARE(CompletedYears(date, today), expected);
}

void TestAnniversary::leapDayFallsOnOneDayOfEveryYear()
{
    // The day counts agree with each other and with the completed years on every day of a
    // common and of a leap year: 0 on exactly one day, where the year turns complete.
    const QDate leapDay(1996, 2, 29);
    for (int year : {2026, 2028}) {
        QList<QDate> days;
        for (QDate today(year, 1, 1); today.year() == year; today = today.addDays(1)) {
            const int until = DaysUntilAnniversary(leapDay, today);
            const int since = DaysSinceAnniversary(leapDay, today);
            QCOMPARE(until == 0, since == 0);
            QCOMPARE(CompletedYears(leapDay, today.addDays(until)),
                     CompletedYears(leapDay, today) + (until > 0 ? 1 : 0));
            if (until == 0)
                days << today;
        }
        QCOMPARE(days, QList<QDate>{QDate::isLeapYear(year) ? QDate(year, 2, 29) : QDate(year, 3, 1)});
    }
}

void TestAnniversary::fromDateText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");

    QTest::newRow("date text") << "2024-05-03" << QDate(2024, 5, 3);
    QTest::newRow("no date marker is still a date") << "1900-01-01" << QDate(1900, 1, 1);
    QTest::newRow("leap day") << "2024-02-29" << QDate(2024, 2, 29);
    QTest::newRow("characters after the day are ignored") << "2024-05-03 10:30" << QDate(2024, 5, 3);
    QTest::newRow("empty") << "" << QDate();
    QTest::newRow("day first") << "03.05.2024" << QDate();
    QTest::newRow("unpadded month and day") << "2024-5-3" << QDate();
    QTest::newRow("leap day of a common year") << "2023-02-29" << QDate();
    QTest::newRow("month 13") << "2024-13-01" << QDate();
    QTest::newRow("day 0") << "2024-05-00" << QDate();
    QTest::newRow("year 0") << "0000-05-03" << QDate();
    QTest::newRow("negative year") << "-100-05-03" << QDate();
    QTest::newRow("letters") << "abcd-ef-gh" << QDate();
}

void TestAnniversary::fromDateText()
{
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    QCOMPARE(Anniversary::fromDateText(text), expected);
}

QTEST_GUILESS_MAIN(TestAnniversary)
#include "tst_anniversary.moc"
