/*
 * Checks the day counts to and from a date that recurs yearly, the completed years and the reading
 * of a date text, with 29 February as the main edge case. Qt Test pairs each test with the
 * function of the same name ending in _data, runs that first and then calls the test once per row.
 * Rows with a longer span name the day of recurrence and let QDate count, while the short spans
 * state their number. One test has no table: it walks through whole years and checks how the three
 * results relate to each other.
 */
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
    void leapDayAroundItsDay_data();
    void leapDayAroundItsDay();
    void leapDayIsTodayOnlyOnItself();
    void fromDateText_data();
    void fromDateText();
};

namespace {

// A mistyped date does not fail here: it gives an invalid QDate, and daysTo() with an invalid date
// returns 0. Row texts therefore have to be real dates in the form yyyy-MM-dd.
QDate day(const char *text)
{
    return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}

// The names and types have to match the QFETCH lines of the tests that use these columns, and
// their order the values streamed in row().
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
    // Counts forward from today: from 2026-03-16 to a recurrence on 2026-03-18 gives 2.
    row(name, date, today, int(day(today).daysTo(day(recurrence))));
}

void daysSinceRow(const char *name, const char *date, const char *today, const char *recurrence)
{
    // Counts the other way round, so that a past recurrence gives a positive number: from
    // 2026-03-02 to 2026-03-16 is 14.
    row(name, date, today, int(day(recurrence).daysTo(day(today))));
}

} // namespace

void TestAnniversary::dayIn_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("ahead"); // LeapDayStandIn::FirstOfMarch
    QTest::addColumn<QDate>("back"); // LeapDayStandIn::LastOfFebruary
    QTest::newRow("month and day of the date") << day("1990-03-16") << 2026 << day("2026-03-16") << day("2026-03-16");
    QTest::newRow("year of the date does not count")
        << day("2030-12-31") << 2026 << day("2026-12-31") << day("2026-12-31");
    QTest::newRow("leap day in a leap year") << day("2000-02-29") << 2028 << day("2028-02-29") << day("2028-02-29");
    QTest::newRow("leap day in a common year") << day("2000-02-29") << 2026 << day("2026-03-01") << day("2026-02-28");
    // Guards the neighbours of the leap day: a date on 28 February must not move to the 29th in a
    // leap year, nor one on 1 March move back.
    QTest::newRow("28 February stays") << day("2001-02-28") << 2028 << day("2028-02-28") << day("2028-02-28");
    QTest::newRow("1 March stays") << day("2001-03-01") << 2026 << day("2026-03-01") << day("2026-03-01");
}

void TestAnniversary::dayIn()
{
    QFETCH(QDate, date);
    QFETCH(int, year);
    QFETCH(QDate, ahead);
    QFETCH(QDate, back);
    QCOMPARE(Anniversary::dayIn(date, year, LeapDayStandIn::FirstOfMarch), ahead);
    QCOMPARE(Anniversary::dayIn(date, year, LeapDayStandIn::LastOfFebruary), back);
    // The alarm's day.
    QCOMPARE(Anniversary::fallsOn(date, ahead), true);
    QCOMPARE(Anniversary::fallsOn(date, ahead.addDays(-1)), false);
    QCOMPARE(Anniversary::fallsOn(date, ahead.addDays(1)), false);
}

void TestAnniversary::daysUntil_data()
{
    addDateColumns();
    row("today", "1990-03-16", "2026-03-16", 0);
    row("tomorrow", "1990-03-17", "2026-03-16", 1);
    daysUntilRow("same month, later day", "1990-03-18", "2026-03-16", "2026-03-18");
    daysUntilRow("same month, earlier day: next year", "1990-03-10", "2026-03-16", "2027-03-10");
    daysUntilRow("yesterday: next year, common", "1990-03-15", "2026-03-16", "2027-03-15");
    // The span holds 29 February 2028, so it is 365 days, against 364 in the row above.
    daysUntilRow("yesterday: next year, across a leap day", "1990-03-15", "2027-03-16", "2028-03-15");
    daysUntilRow("earlier month: next year", "1990-05-01", "2026-08-15", "2027-05-01");
    daysUntilRow("later month: this year", "1990-12-24", "2026-03-16", "2026-12-24");
    daysUntilRow("31 December from 1 January, common", "1990-12-31", "2026-01-01", "2026-12-31");
    daysUntilRow("31 December from 1 January, leap", "1990-12-31", "2028-01-01", "2028-12-31");
    daysUntilRow("year of the date does not count", "2030-12-24", "2026-03-16", "2026-12-24");
    // 29 February: counted ahead to, 1 March in a common year
    row("leap day on 28 February of a common year", "2000-02-29", "2026-02-28", 1);
    row("leap day on 28 February of a leap year", "2000-02-29", "2028-02-28", 1);
    daysUntilRow("leap day on 1 March of a common year: next year's", "2000-02-29", "2026-03-01", "2027-03-01");
    // In 2028 the real day was yesterday, so the target is 1 March 2029, 365 days on.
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
    // The last recurrence lies in the previous year, one day back, so the turn of the year has to
    // be crossed.
    row("31 December from 1 January", "1990-12-31", "2026-01-01", 1);
    daysSinceRow("tomorrow: a year back, common", "1990-03-17", "2026-03-16", "2025-03-17");
    // 29 February: counted back from, 28 February in a common year
    daysSinceRow("leap day on 28 February, previous year common", "2000-02-29", "2026-02-28", "2025-02-28");
    daysSinceRow("leap day on 28 February, previous year leap", "2000-02-29", "2025-02-28", "2024-02-29");
    // Counted from 28 February in a common year and from the 29th in a leap year, 1 March is one
    // day after in both.
    row("leap day on 1 March of a common year: yesterday", "2000-02-29", "2026-03-01", 1);
    row("leap day on 2 March of a common year", "2000-02-29", "2026-03-02", 2);
    row("leap day on 1 March of a leap year: yesterday", "2000-02-29", "2028-03-01", 1);
    daysSinceRow("leap day from March on, common: from 28 February", "2000-02-29", "2026-03-10", "2026-02-28");
    daysSinceRow("leap day from March on, leap: from 29 February", "2000-02-29", "2028-03-10", "2028-02-29");
    daysSinceRow("leap day in January, previous year common", "2000-02-29", "2026-01-15", "2025-02-28");
    // Both January rows come to 321 days: the start is one day later in 2024, but that year is one
    // day longer.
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
    // The result is not cut off at 0. Here the years differ by 0 and 1 May is not reached yet,
    // which gives -1. In the next rows 2026 - 2030 is -4, and it stays -4 once 1 January has
    // passed but drops to -5 while 1 December is still ahead.
    row("later this year", "2026-05-01", "2026-03-16", -1);
    row("later year, earlier month", "2030-01-01", "2026-03-16", -4);
    row("later year, later month", "2030-12-01", "2026-03-16", -5);
    row("year 1900 counts", "1900-05-17", "2026-05-17", 126);
    // 26 years apart, less one because in a common year the year is completed on 1 March, not on
    // 28 February.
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

void TestAnniversary::leapDayAroundItsDay_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("until");
    QTest::addColumn<int>("since");
    QTest::addColumn<int>("completed");

    // Born 1988-02-29. A common year counts ahead to 1 March and back from 28 February; the
    // year is completed from 1 March on.
    // clang-format off
    QTest::newRow("2027, common: 28 February") << day("2027-02-28") <<   1 << 365 << 38;
    QTest::newRow("2027, common: 1 March")     << day("2027-03-01") << 365 <<   1 << 39;
    QTest::newRow("2027, common: 2 March")     << day("2027-03-02") << 364 <<   2 << 39;
    QTest::newRow("2027, common: 30 June")     << day("2027-06-30") << 244 << 122 << 39;
    QTest::newRow("2028, leap: 28 February")   << day("2028-02-28") <<   1 << 365 << 39;
    QTest::newRow("2028, leap: 29 February")   << day("2028-02-29") <<   0 <<   0 << 40;
    QTest::newRow("2028, leap: 1 March")       << day("2028-03-01") << 365 <<   1 << 40;
    QTest::newRow("2028, leap: 2 March")       << day("2028-03-02") << 364 <<   2 << 40;
    QTest::newRow("2028, leap: 30 June")       << day("2028-06-30") << 244 << 122 << 40;
    // clang-format on
}

void TestAnniversary::leapDayAroundItsDay()
{
    QFETCH(QDate, today);
    QFETCH(int, until);
    QFETCH(int, since);
    QFETCH(int, completed);
    const QDate born(1988, 2, 29);
    QCOMPARE(DaysUntilAnniversary(born, today), until);
    QCOMPARE(DaysSinceAnniversary(born, today), since);
    QCOMPARE(CompletedYears(born, today), completed);
}

void TestAnniversary::leapDayIsTodayOnlyOnItself()
{
    // On every day of a common and of a leap year the two day counts are 0 only on 29 February
    // itself, and the years turn complete on the day the days until lead to.
    const QDate leapDay(1996, 2, 29);
    // 2026 is a common year before a common one, 2027 a common year before a leap year, and 2028
    // is the leap year, so the counts cross each kind of turn.
    for (int year : {2026, 2027, 2028}) {
        QList<QDate> days;
        for (QDate today(year, 1, 1); today.year() == year; today = today.addDays(1)) {
            const int until = DaysUntilAnniversary(leapDay, today);
            const int since = DaysSinceAnniversary(leapDay, today);
            QCOMPARE(until == 0, since == 0);
            // 365 is the highest count, reached for example on 1 March, when the next recurrence
            // is a full year off.
            QVERIFY(until >= 0 && until <= 365);
            QVERIFY(since >= 0 && since <= 365);
            // On 28 February 2027 `until` is 1 and leads to 1 March, where the completed years go
            // from 30 to 31. On 29 February 2028 `until` is 0, so both sides are the same day and
            // nothing is added.
            QCOMPARE(CompletedYears(leapDay, today.addDays(until)),
                     CompletedYears(leapDay, today) + (until > 0 ? 1 : 0));
            if (until == 0)
                days << today;
        }
        // For a common year the list has to be empty, so neither 28 February nor 1 March may give
        // 0. For 2028 it holds exactly one day.
        QCOMPARE(days, QDate::isLeapYear(year) ? QList<QDate>{QDate(year, 2, 29)} : QList<QDate>{});
    }
}

void TestAnniversary::fromDateText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");

    // The expected dates are built from numbers, so they do not depend on reading a text. Unusable
    // input is expected as a null QDate, and two null dates compare equal.
    QTest::newRow("date text") << "2024-05-03" << QDate(2024, 5, 3);
    QTest::newRow("no date marker is still a date") << "1900-01-01" << QDate(1900, 1, 1);
    QTest::newRow("leap day") << "2024-02-29" << QDate(2024, 2, 29);
    QTest::newRow("characters after the day are ignored") << "2024-05-03 10:30" << QDate(2024, 5, 3);
    QTest::newRow("empty") << "" << QDate();
    QTest::newRow("day first") << "03.05.2024" << QDate();
    QTest::newRow("unpadded month and day") << "2024-5-3" << QDate();
    // From here to the year 0 the text has the right shape, but no such day exists in the
    // calendar.
    QTest::newRow("leap day of a common year") << "2023-02-29" << QDate();
    QTest::newRow("month 13") << "2024-13-01" << QDate();
    QTest::newRow("day 0") << "2024-05-00" << QDate();
    QTest::newRow("year 0") << "0000-05-03" << QDate();
    // Ten characters with hyphens at the same two places as in a valid text, as in the letters row
    // below, so a check of length and hyphens alone would accept it.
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
