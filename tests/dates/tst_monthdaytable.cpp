#include "app/anniversary.h"
#include "dates/monthdaytable.h"

#include <QTest>

#include <climits>
#include <utility>

// The month-day table of the event check against the day counts it stands in for: for every
// today of a common and of a leap year and every month and day a yearly date can have, the table
// holds the month-day exactly when the date lies today, up to the days ahead or the days back.
class TestMonthDayTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void agreesWithTheDayCounts_data();
    void agreesWithTheDayCounts();
    void readsTheDateText_data();
    void readsTheDateText();
};

void TestMonthDayTable::agreesWithTheDayCounts_data()
{
    QTest::addColumn<int>("year"); // of today
    QTest::addColumn<int>("ahead");
    QTest::addColumn<int>("back");

    const struct
    {
        int ahead, back;
    } limits[] = {{10, 4},           {0, 0},     {1, 1},     {-5, -5}, {30, 0},    {0, 30},
                  {200, 100},        {364, 365}, {365, 366}, {366, 0}, {400, 400}, {INT_MAX, INT_MAX},
                  {INT_MIN, INT_MIN}};
    for (const int year : {2027, 2028, 2100}) {
        for (const auto &l : limits)
            QTest::addRow("%d, %d ahead, %d back", year, l.ahead, l.back) << year << l.ahead << l.back;
    }
}

void TestMonthDayTable::agreesWithTheDayCounts()
{
    QFETCH(int, year);
    QFETCH(int, ahead);
    QFETCH(int, back);

    for (QDate today(year, 1, 1); today.year() == year; today = today.addDays(1)) {
        const MonthDayTable table(today, ahead, back);
        // Every month and day of a leap year, 29 February included.
        for (QDate date(2000, 1, 1); date.year() == 2000; date = date.addDays(1)) {
            const int n = Anniversary::DaysUntilAnniversary(date, today);
            const int p = Anniversary::DaysSinceAnniversary(date, today);
            const bool lies = n == 0 || (n >= 1 && n <= ahead) || (p >= 1 && p <= back);
            if (table.contains(date.month(), date.day()) != lies)
                QFAIL(qPrintable(QStringLiteral("today %1, date %2: the table says %3")
                                     .arg(today.toString(Qt::ISODate), date.toString(Qt::ISODate))
                                     .arg(lies ? "no" : "yes")));
        }
        const std::pair<int, int> noDates[] = {{2, 30}, {2, 31}, {4, 31}, {6, 31}, {9, 31}, {11, 31}};
        for (const auto &[month, day] : noDates)
            QVERIFY(!table.contains(month, day));
    }
}

void TestMonthDayTable::readsTheDateText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("mayHit");

    // Today 1 March 2027, 3 days ahead, 2 days back: 27 February to 4 March and 29 February.
    QTest::newRow("in the window") << "1990-03-04" << true;
    QTest::newRow("beyond ahead") << "1990-03-05" << false;
    QTest::newRow("beyond back") << "1990-02-26" << false;
    QTest::newRow("leap day") << "2000-02-29" << true;
    QTest::newRow("another year's month") << "1990-12-01" << false;
    QTest::newRow("characters after the day") << "1990-03-02 10:30" << true;
    QTest::newRow("characters after a day outside") << "1990-03-12 10:30" << false;
    QTest::newRow("no such day") << "1990-04-31" << false;
    QTest::newRow("year the parser refuses, day outside") << "abcd-03-12" << false;
    // Not classified: the parser decides.
    QTest::newRow("empty") << "" << true;
    QTest::newRow("day first") << "12.03.1990" << true;
    QTest::newRow("unpadded") << "1990-3-12" << true;
    QTest::newRow("blank in the month") << "1990- 3-12" << true;
    QTest::newRow("sign in the day") << "1990-03-+9" << true;
    QTest::newRow("month 0") << "1990-00-12" << true;
    QTest::newRow("month 13") << "1990-13-12" << true;
    QTest::newRow("day 0") << "1990-03-00" << true;
    QTest::newRow("day 32") << "1990-03-32" << true;
    QTest::newRow("other digits") << QString::fromUtf8("1990-\u0660\u0663-\u0661\u0662") << true;
    QTest::newRow("leading blank") << " 1990-03-12" << true;
}

void TestMonthDayTable::readsTheDateText()
{
    QFETCH(QString, text);
    QFETCH(bool, mayHit);

    const MonthDayTable table(QDate(2027, 3, 1), 3, 2);
    QCOMPARE(table.mayHit(text), mayHit);
}

QTEST_GUILESS_MAIN(TestMonthDayTable)
#include "tst_monthdaytable.moc"
