#include "app/anniversary.h"

#include <QTest>

using namespace Anniversary;

class TestAnniversary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void daysUntil_data();
    void daysUntil();
    void daysSince_data();
    void daysSince();
    void completedYears_data();
    void completedYears();
    void leapDayNeverTodayInACommonYear();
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

} // namespace

void TestAnniversary::daysUntil_data()
{
    addDateColumns();
    row("today", "1990-03-16", "2026-03-16", 0);
    row("same month, later day", "1990-03-18", "2026-03-16", 2);
    row("tomorrow", "1990-03-17", "2026-03-16", 1);
    row("same month, earlier day: next year", "1990-03-10", "2026-03-16", 359);
    row("yesterday: next year, common", "1990-03-15", "2026-03-16", 364);
    row("yesterday: next year, across a leap day", "1990-03-15", "2027-03-16", 365);
    row("earlier month: next year", "1990-05-01", "2026-08-15", 259);
    row("later month: this year", "1990-12-24", "2026-03-16", 283);
    row("31 December from 1 January, common", "1990-12-31", "2026-01-01", 364);
    row("31 December from 1 January, leap", "1990-12-31", "2028-01-01", 365);
    row("year of the date does not count", "2030-12-24", "2026-03-16", 283);
    // 29 February
    row("leap day on 28 February of a common year", "2000-02-29", "2026-02-28", 1);
    row("leap day on 28 February of a leap year", "2000-02-29", "2028-02-28", 1);
    row("leap day on 1 March: to next year's 1 March", "2000-02-29", "2026-03-01", 365);
    row("leap day on 1 March: to next year's 29 February", "2000-02-29", "2027-03-01", 365);
    row("leap day in January of a common year: 1 March", "2000-02-29", "2026-01-10", 50);
    row("leap day in January of a leap year: 29 February", "2000-02-29", "2028-01-10", 50);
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
    row("same month, earlier day", "1990-03-02", "2026-03-16", 14);
    row("same month, later day: last year", "1990-03-18", "2026-03-16", 363);
    row("earlier month: this year", "1990-05-01", "2026-08-15", 106);
    row("later month: last year", "1990-12-24", "2026-03-16", 82);
    row("31 December from 1 January", "1990-12-31", "2026-01-01", 1);
    row("tomorrow: a year back, common", "1990-03-17", "2026-03-16", 364);
    // 29 February
    row("leap day on 28 February, previous year common", "2000-02-29", "2026-02-28", 365);
    row("leap day on 28 February, previous year leap", "2000-02-29", "2025-02-28", 365);
    row("leap day on 1 March of a common year", "2000-02-29", "2026-03-01", 1);
    row("leap day on 1 March of a leap year", "2000-02-29", "2028-03-01", 1);
    row("leap day from March on, common: from 28 February", "2000-02-29", "2026-03-10", 10);
    row("leap day from March on, leap: from 29 February", "2000-02-29", "2028-03-10", 10);
    row("leap day in January, previous year common", "2000-02-29", "2026-01-15", 321);
    row("leap day in January, previous year leap", "2000-02-29", "2025-01-15", 321);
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
}

void TestAnniversary::completedYears()
{
    QFETCH(QDate, date);
    QFETCH(QDate, today);
    QFETCH(int, expected);
    QCOMPARE(CompletedYears(date, today), expected);
}

void TestAnniversary::leapDayNeverTodayInACommonYear()
{
    const QDate leapDay(1996, 2, 29);
    for (QDate today(2026, 1, 1); today.year() == 2026; today = today.addDays(1)) {
        QVERIFY2(DaysUntilAnniversary(leapDay, today) != 0, qPrintable(today.toString(Qt::ISODate)));
        QVERIFY2(DaysSinceAnniversary(leapDay, today) != 0, qPrintable(today.toString(Qt::ISODate)));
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
