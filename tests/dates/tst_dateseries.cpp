/*
 * Runs Qt tests over the date calculations of a series, the rows that copy a date record and the
 * tick list that holds the dates. The date and count tests are table driven: a data slot names the
 * cases, and the slot of the same base name runs once for each. Dates and table rows are turned
 * into strings before comparison, so a failure shows readable values. The class has no fields and
 * each test builds its own objects, so the tests can run alone or in any order.
 */
#include "dates/dateseries.h"
#include "dates/datelist.h"
#include "dates/daterecord.h"
#include "dates/seriesdatelist.h"
#include "lists/listtable.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Text that is no ISO date gives an invalid QDate instead of an error, so a mistyped case shows up
// only through its result.
QDate day(const char *text)
{
    return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}

QStringList texts(const QList<QDate> &dates)
{
    QStringList list;
    for (const QDate &date : dates)
        list << date.toString(Qt::ISODate);
    return list;
}

// The topic becomes field 0, the due date field 1 and the tag the last field. The tag lets a test
// tell apart rows that share a topic and a due date.
ListRow dateRow(const QString &topic, const QString &dueDate, const QString &tag = QString())
{
    return ListRow(topic, {dueDate, "09:30", "2", "Offen", "x", "~Arbeit~", "Anna", tag});
}

// Joins the three fields that the sort cases use, so comparing two lists checks the contents and
// the order of the rows together.
QStringList topicsAndDates(const ListTable &table)
{
    QStringList rows;
    for (int i = 0; i < table.rowCount(); ++i)
        rows << table.row(i).caption() + QLatin1Char('|') + table.row(i).field(DateRecord::DueDate) + QLatin1Char('|')
                + table.row(i).field(DateRecord::Description);
    return rows;
}

} // namespace

// The dates of a series, the count edit's rule, the dialog's list of dates and the rows that copy
// a date.
class TestDateSeries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dates_data();
    void dates();
    void dailyCountOnExit_data();
    void dailyCountOnExit();
    void widestWeeklyWindow();
    void rowCopiesEveryFieldButTheDueDate();
    void copiesSortOnceAsEachCaptionWould_data();
    void copiesSortOnceAsEachCaptionWould();
    void emptyTopicAppendsWithoutSorting();
    void listReportsOnlyTheUsersTicks();
};

void TestDateSeries::dates_data()
{
    // The lambdas below must stream their values in this column order and with these types.
    // Columns that a rhythm doesn't use get 0 or an empty string.
    QTest::addColumn<QString>("rhythm");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QDate>("begin");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QStringList>("expected");

    // The parameter is called d because one named day would hide the day() helper that the same
    // statement calls.
    const auto monthly = [](const char *name, int d, int interval, const char *begin, const char *end,
                            const QStringList &expected) {
        QTest::newRow(name) << "monthly" << d << 0 << interval << QString() << day(begin) << day(end) << expected;
    };
    const auto yearly = [](const char *name, int d, int m, int interval, const char *begin, const char *end,
                           const QStringList &expected) {
        QTest::newRow(name) << "yearly" << d << m << interval << QString() << day(begin) << day(end) << expected;
    };
    const auto weekly = [](const char *name, int interval, const char *begin, const char *end,
                           const QStringList &expected) {
        QTest::newRow(name) << "weekly" << 0 << 0 << interval << QString() << day(begin) << day(end) << expected;
    };
    // Ende is filled in for the table's sake only: dates() never passes it to daily().
    const auto daily = [](const char *name, const QString &count, const char *begin, const char *end,
                          const QStringList &expected) {
        QTest::newRow(name) << "daily" << 0 << 0 << 0 << count << day(begin) << day(end) << expected;
    };

    monthly("monthly 15th, 10 March to 10 April next year", 15, 1, "2026-03-10", "2027-04-10",
            {"2026-03-15", "2026-04-15", "2026-05-15", "2026-06-15", "2026-07-15", "2026-08-15", "2026-09-15",
             "2026-10-15", "2026-11-15", "2026-12-15", "2027-01-15", "2027-02-15", "2027-03-15"});
    // 5 March lies before Beginn on 10 March, so the first date is 5 April. 5 June is past Ende.
    monthly("monthly day before Beginn's starts next month", 5, 1, "2026-03-10", "2026-06-01",
            {"2026-04-05", "2026-05-05"});
    // The range is half open: 15 March equals Beginn and is in, 15 April equals Ende and is out.
    monthly("monthly Beginn's own day counts, Ende's not", 15, 1, "2026-03-15", "2026-04-15", {"2026-03-15"});
    // A day that the month lacks becomes the month's last day. March is back at 31 after 28
    // February, so the wanted day has to be applied afresh in every month and not carried on from
    // the previous date.
    monthly("monthly 31st over a year", 31, 1, "2026-01-01", "2027-01-01",
            {"2026-01-31", "2026-02-28", "2026-03-31", "2026-04-30", "2026-05-31", "2026-06-30", "2026-07-31",
             "2026-08-31", "2026-09-30", "2026-10-31", "2026-11-30", "2026-12-31"});
    // The step of 5 months crosses year ends and meets a leap February: November 2026 leads to
    // April 2027, and September 2027 to 29 February 2028.
    monthly("monthly 31st every 5 months", 31, 5, "2026-01-31", "2028-08-01",
            {"2026-01-31", "2026-06-30", "2026-11-30", "2027-04-30", "2027-09-30", "2028-02-29", "2028-07-31"});
    monthly("monthly 30th from February", 30, 1, "2026-02-01", "2026-05-01",
            {"2026-02-28", "2026-03-30", "2026-04-30"});
    monthly("monthly 31st through a leap February", 31, 1, "2028-01-15", "2028-04-01",
            {"2028-01-31", "2028-02-29", "2028-03-31"});
    monthly("monthly, Ende on Beginn", 15, 1, "2026-03-10", "2026-03-10", {});
    monthly("monthly, Ende before Beginn", 15, 1, "2026-03-10", "2026-01-01", {});
    // The next step after 9999-06-30 would fall in the year 10000, so the calculation has to end
    // at the last year without producing a further date.
    monthly("monthly up to the pickers' last day", 31, 12, "9997-06-01", "9999-12-31",
            {"9997-06-30", "9998-06-30", "9999-06-30"});

    yearly("yearly 29 February", 29, 2, 1, "2027-01-01", "2033-01-01",
           {"2027-02-28", "2028-02-29", "2029-02-28", "2030-02-28", "2031-02-28", "2032-02-29"});
    // In 2027 the date would be 28 February, one day before Beginn, so the series starts in 2028.
    // The interval of 2 counts from there.
    yearly("yearly 31 February every 2 years", 31, 2, 2, "2027-03-01", "2033-01-01",
           {"2028-02-29", "2030-02-28", "2032-02-29"});
    yearly("yearly 31 April", 31, 4, 1, "2026-01-01", "2028-01-01", {"2026-04-30", "2027-04-30"});
    // 1 March 2026 is before Beginn. The start moves on by one year to 2027, not by the interval
    // of 2, which applies only between the dates that follow.
    yearly("yearly before Beginn starts next year", 1, 3, 2, "2026-03-10", "2031-01-01", {"2027-03-01", "2029-03-01"});
    yearly("yearly, Ende on the date", 1, 3, 1, "2026-01-01", "2027-03-01", {"2026-03-01"});
    yearly("yearly, Ende before Beginn", 1, 3, 1, "2026-01-01", "2025-01-01", {});

    // 10 March plus 14 days is exactly Ende and therefore left out, which leaves Beginn alone.
    weekly("weekly every 2 weeks, Ende Beginn + 14", 2, "2026-03-10", "2026-03-24", {"2026-03-10"});
    weekly("weekly every week, Ende Beginn + 14", 1, "2026-03-10", "2026-03-24", {"2026-03-10", "2026-03-17"});
    weekly("weekly, Ende on Beginn", 1, "2026-03-10", "2026-03-10", {});
    weekly("weekly, Ende before Beginn", 3, "2026-03-10", "2026-03-01", {});

    // The count alone sets the length: five dates come out although Ende is one day after Beginn.
    daily("daily 5 past Ende", "5", "2026-03-10", "2026-03-11",
          {"2026-03-10", "2026-03-11", "2026-03-12", "2026-03-13", "2026-03-14"});
    daily("daily 0", "0", "2026-03-10", "2027-03-10", {});
    daily("daily empty", "", "2026-03-10", "2027-03-10", {});
    daily("daily letters", "ab", "2026-03-10", "2027-03-10", {});
    daily("daily negative", "-3", "2026-03-10", "2027-03-10", {});
    // Ten dates are asked for but three remain up to 9999-12-31. That last day is itself included,
    // unlike an Ende in the other rhythms.
    daily("daily stops at 9999-12-31", "10", "9999-12-29", "9999-12-31", {"9999-12-29", "9999-12-30", "9999-12-31"});
}

void TestDateSeries::dates()
{
    QFETCH(QString, rhythm);
    QFETCH(int, day);
    QFETCH(int, month);
    QFETCH(int, interval);
    QFETCH(QString, count);
    QFETCH(QDate, begin);
    QFETCH(QDate, end);
    QFETCH(QStringList, expected);

    // The local day now hides the day() helper. A rhythm text other than the three tested for ends
    // up in daily().
    QList<QDate> dates;
    if (rhythm == QLatin1String("monthly"))
        dates = DateSeries::monthly(day, interval, begin, end);
    else if (rhythm == QLatin1String("yearly"))
        dates = DateSeries::yearly(day, month, interval, begin, end);
    else if (rhythm == QLatin1String("weekly"))
        dates = DateSeries::weekly(interval, begin, end);
    else
        dates = DateSeries::daily(count, begin);
    QCOMPARE(texts(dates), expected);
}

// Whole numbers from 1 to 99 stay exactly as typed, so "07" keeps its zero. The other texts here
// turn into "10", whereas daily() answers such input as "0" or "ab" with no dates.
void TestDateSeries::dailyCountOnExit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1") << "1"
                       << "1";
    QTest::newRow("99") << "99"
                        << "99";
    QTest::newRow("leading zero") << "07"
                                  << "07";
    QTest::newRow("0") << "0"
                       << "10";
    QTest::newRow("empty") << ""
                           << "10";
    QTest::newRow("letters") << "ab"
                             << "10";
    QTest::newRow("negative") << "-5"
                              << "10";
    QTest::newRow("blank") << " "
                           << "10";
    QTest::newRow("100") << "100"
                         << "10";
}

void TestDateSeries::dailyCountOnExit()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(DateSeries::dailyCountOnExit(text), expected);
}

void TestDateSeries::widestWeeklyWindow()
{
    const QList<QDate> dates = DateSeries::weekly(1, QDate(1601, 1, 1), QDate(9999, 12, 31));
    // Adding 6 before dividing by 7 rounds up, as a begun week still holds a date. For 14 days
    // that is 20 / 7 = 2, matching the weekly case with Ende at Beginn + 14.
    QCOMPARE(dates.size(), qsizetype((QDate(1601, 1, 1).daysTo(QDate(9999, 12, 31)) + 6) / 7));
    QCOMPARE(dates.first(), QDate(1601, 1, 1));
    QVERIFY(dates.last() < QDate(9999, 12, 31));
    // One more step must reach or pass Ende, which proves that the series didn't stop early.
    QVERIFY(dates.last().addDays(7) >= QDate(9999, 12, 31));
}

void TestDateSeries::rowCopiesEveryFieldButTheDueDate()
{
    const ListRow source = dateRow("Zahnarzt", "2026-03-15", "Zeile 1~Zeile 2");
    const ListRow row = DateSeries::seriesRow(source, "2026-04-15");
    QCOMPARE(
        row.fields(),
        QStringList({"Zahnarzt", "2026-04-15", "09:30", "2", "Offen", "x", "~Arbeit~", "Anna", "Zeile 1~Zeile 2"}));

    // A short source row still gives a whole record.
    const ListRow shortRow = DateSeries::seriesRow(ListRow(QStringLiteral("Kurz")), "2026-04-15");
    QCOMPARE(shortRow.fieldCount(), DateRecord::FieldCount);
    QCOMPARE(shortRow.field(DateRecord::DueDate), QStringLiteral("2026-04-15"));
}

void TestDateSeries::copiesSortOnceAsEachCaptionWould_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("ascending");
    QTest::newRow("topic ascending") << int(DateRecord::Topic) << true;
    QTest::newRow("due date ascending") << int(DateRecord::DueDate) << true;
    QTest::newRow("due date descending") << int(DateRecord::DueDate) << false;
    QTest::newRow("description descending") << int(DateRecord::Description) << false;
}

// The rows come in the order that appending each and setting its caption (one sort per row)
// gives, the source stays selected, and the list was in no order of the sort column before.
void TestDateSeries::copiesSortOnceAsEachCaptionWould()
{
    QFETCH(int, column);
    QFETCH(bool, ascending);
    // "Arzt" and "arzt" differ only in case and two rows share a due date, so the result also
    // depends on how ties are ordered.
    const std::vector<ListRow> rows = {dateRow("Bank", "2026-05-15", "a"), dateRow("Arzt", "2026-04-15", "c"),
                                       dateRow("Zahnarzt", "2026-03-01", "b"), dateRow("arzt", "2026-04-15", "a"),
                                       dateRow("Arzt", "2026-03-15", "b")};
    // The dates are unsorted, and 2026-04-15 appears twice and is also the source's own date.
    // Duplicates must still give a copy each, four in total.
    const QStringList dueDates = {"2026-04-15", "2026-03-15", "2026-06-15", "2026-04-15"};

    ListTable expected;
    DateList::configure(expected);
    expected.setSortColumn(column);
    expected.setSortAscending(ascending);
    expected.setRows(rows);
    ListTable table;
    DateList::configure(table);
    table.setSortColumn(column);
    table.setSortAscending(ascending);
    table.setRows(rows);
    // Index 1 is the row that rows[1] supplies to the expected table, so both tables multiply the
    // same record.
    table.setSelectedIndex(1);
    const ListRow *source = table.selectedRow();

    for (const QString &dueDate : dueDates) {
        const ListRow copy = DateSeries::seriesRow(rows[1], dueDate);
        const int index = expected.appendRow();
        // Sub-items start at 0 for field 1, hence field - 1. They go in before the caption because
        // setting the caption sorts: the sort needs the other fields filled, and afterwards index
        // may belong to a different row.
        for (int field = 1; field < copy.fieldCount(); ++field)
            expected.setSubItem(index, field - 1, copy.view(field));
        expected.setCaption(index, copy.view(0));
    }

    int ticks = 0;
    QCOMPARE(DateSeries::appendCopies(table, *source, dueDates, [&ticks] { ++ticks; }), 4);
    QCOMPARE(ticks, 4);
    QCOMPARE(topicsAndDates(table), topicsAndDates(expected));
    // Compares addresses, not contents: the selection must still be the same row object after the
    // table has grown and been sorted.
    QCOMPARE(table.selectedRow(), source);
}

void TestDateSeries::emptyTopicAppendsWithoutSorting()
{
    ListTable table;
    DateList::configure(table);
    table.setRows({dateRow("Zahnarzt", "2026-03-01"), dateRow("", "2026-01-01"), dateRow("Arzt", "2026-02-01")});
    // The source is a row of the table being extended. The copies keep the order of the given
    // dates, May before April, and the older rows stay unsorted too.
    QCOMPARE(DateSeries::appendCopies(table, table.row(1), {"2026-05-01", "2026-04-01"}), 2);
    QCOMPARE(topicsAndDates(table),
             QStringList({"Zahnarzt|2026-03-01|", "|2026-01-01|", "Arzt|2026-02-01|", "|2026-05-01|", "|2026-04-01|"}));
}

void TestDateSeries::listReportsOnlyTheUsersTicks()
{
    SeriesDateList list;
    QSignalSpy ticks(&list, &SeriesDateList::tickedByUser);
    list.append({QDate(2026, 3, 15), QDate(2026, 4, 15)});
    // A second append adds to the list instead of replacing it. The year 10 shows that the list
    // writes years without padding, where Qt::ISODate would give 0010.
    list.append({QDate(10, 1, 5)});
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.tickedCount(), 3);
    QCOMPARE(list.data(list.index(2)).toString(), QStringLiteral("10-01-05"));
    // Appended dates start out ticked, yet that must not count as a tick by the user.
    QCOMPARE(ticks.size(), 0);

    // A change through setData() with the check state role stands for the user's click and emits
    // the signal once.
    QVERIFY(list.setData(list.index(0), Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(ticks.size(), 1);
    QCOMPARE(list.tickedCount(), 2);
    QCOMPARE(list.tickedTexts(), QStringList({"2026-04-15", "10-01-05"}));
    QCOMPARE(list.data(list.index(0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    list.clear();
    QCOMPARE(list.count(), 0);
    QCOMPARE(list.tickedCount(), 0);
    // Clearing takes the ticked count from 2 to 0 without a signal, so the spy still holds just
    // the one from setData().
    QCOMPARE(ticks.size(), 1);
}

// Creates a QCoreApplication without a GUI, which is enough because the list is tested through its
// model functions and no widget is shown.
QTEST_GUILESS_MAIN(TestDateSeries)
#include "tst_dateseries.moc"
