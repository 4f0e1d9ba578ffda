/*
 * Checks how a grid of text cells sorts its data rows by one column, how it picks the kind of
 * comparison from the keys, and how it treats its size, events and export. The sorting tests
 * mostly name the data rows in column 0, sort by column 1 and read the names back, so an expected
 * order reads like r3, r1, r2. A slot ending in _data fills a table, and the slot it is named
 * after runs once per table row. Expected orders and conversions rest on the German default
 * locale, set before the first test runs.
 */
#include "lists/sortgrid.h"
#include "platform/errors.h"
#include "platform/files.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

class TestSortGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sortOrder_data();
    void sortOrder();
    void detectedKind_data();
    void detectedKind();
    void keyConversions_data();
    void keyConversions();
    void fewerThanTwoDataRowsLeaveTheGridAlone_data();
    void fewerThanTwoDataRowsLeaveTheGridAlone();
    void sortingTwiceChangesNothing();
    void secondSortKeepsTheFirstAmongTies();
    void headerRowStaysAndCurrentCellFollowsItsRow();
    void eventsSeeTheirOwnCopyOfTheOptions();
    void forcedKindOnUnconvertibleKeysKeepsEveryRow();
    void clearAllCellsKeepsTheSize();
    void sizeRules();
    void saveRowsDelimitedWritesEveryRow();
};

namespace {

// A grid whose column 0 names each data row ("r1", "r2", ...) and column 1 holds its key.
std::unique_ptr<TSortGrid> gridWithKeys(const QStringList &keys)
{
    // One header row comes on top of the data rows, so three keys give four rows. Column 2 stays
    // empty, which is why whole rows are expected with an empty third cell.
    auto grid = std::make_unique<TSortGrid>(3, int(keys.size()) + 1, 1);
    grid->setCell(0, 0, QStringLiteral("Name"));
    grid->setCell(1, 0, QStringLiteral("Schlüssel"));
    for (int i = 0; i < keys.size(); ++i) {
        grid->setCell(0, i + 1, QStringLiteral("r%1").arg(i + 1));
        grid->setCell(1, i + 1, keys.at(i));
    }
    return grid;
}

QStringList column(const TSortGrid &grid, int col)
{
    QStringList cells;
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
        cells << grid.cell(col, r);
    return cells;
}

TSortOptions options(quint8 kind = skDetect, quint8 descending = 0, quint8 caseSensitive = 0)
{
    TSortOptions o;
    o.SortKind = kind;
    o.Descending = descending;
    o.CaseSensitive = caseSensitive;
    return o;
}

int byLength(const QString &a, const QString &b)
{
    return int(a.size() - b.size());
}

} // namespace

void TestSortGrid::initTestCase()
{
    // Text order and the decimal separator follow the default locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void TestSortGrid::sortOrder_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("descending");
    QTest::addColumn<int>("caseSensitive");
    QTest::addColumn<QStringList>("expected");

    // Takes the expected order right after the keys so that a row can leave out the options it
    // does not change; the values are still streamed in the order of the columns added above,
    // which QTest requires.
    const auto row = [](const char *name, const QStringList &keys, const QStringList &expected, int kind = skDetect,
                        int descending = 0, int caseSensitive = 0) {
        QTest::newRow(name) << keys << kind << descending << caseSensitive << expected;
    };
    // Compared as text, these keys would come out as r3, r1, r2, since "10" sorts before "9"; the
    // expected order shows that they were taken as numbers.
    row("signed whole numbers", {"10", "9", "-3"}, {"r3", "r2", "r1"});
    row("numbers descending", {"10", "9", "-3"}, {"r1", "r2", "r3"}, skDetect, 1);
    row("plus sign and blanks", {"+5", "-10", " 3 "}, {"r2", "r3", "r1"});
    row("decimal comma of the locale", {"1,5", "10", "2"}, {"r1", "r3", "r2"});
    row("one word makes it text", {"10", "9", "x"}, {"r1", "r2", "r3"});
    row("one empty cell makes it text", {"10", "", "9"}, {"r2", "r1", "r3"});
    row("dates", {"2024-05-03", "2023-12-31", "2024-01-15"}, {"r2", "r3", "r1"});
    // The hour has one digit in "9:00" and two in "10:00", so text order would put r1 before r2. A
    // date without a time may stand in the same column as dates with times.
    row("dates with times", {"2024-05-03 10:00", "2024-05-03 9:00", "2024-05-02"}, {"r3", "r2", "r1"});
    row("times", {"9:30", "10:00", "0:15"}, {"r3", "r1", "r2"});
    row("level keys keep their order", {"b", "a", "b", "a"}, {"r2", "r4", "r1", "r3"});
    // Descending swaps unequal keys but not level ones: both b rows go ahead and stay r1, r3.
    // Reversing the ascending result r2, r4, r1, r3 would give r3, r1, r4, r2.
    row("level keys keep their order descending", {"b", "a", "b", "a"}, {"r1", "r3", "r2", "r4"}, skDetect, 1);
    row("level numbers descending", {"1", "2", "1", "2"}, {"r2", "r4", "r1", "r3"}, skDetect, 1);
    row("letter case ignored", {"abc", "ABC", "Abc"}, {"r1", "r2", "r3"});
    row("letter case ignored, mixed", {"b", "A", "a", "B"}, {"r2", "r3", "r1", "r4"});
    row("letter case counts", {"B", "b", "a"}, {"r3", "r2", "r1"}, skDetect, 0, 1);
    row("locale order of umlauts", {"Zebra", "Äpfel", "Apfel", "Birne"}, {"r3", "r2", "r4", "r1"});
    row("forced text on numbers", {"10", "9", "-3"}, {"r3", "r1", "r2"}, skText);
    row("unknown kind compares as text", {"10", "9", "-3"}, {"r3", "r1", "r2"}, 9);
    row("callback", {"ccc", "a", "bb", "d"}, {"r2", "r4", "r3", "r1"}, skCallback);
}

void TestSortGrid::sortOrder()
{
    QFETCH(QStringList, keys);
    QFETCH(int, kind);
    QFETCH(int, descending);
    QFETCH(int, caseSensitive);
    QFETCH(QStringList, expected);

    auto grid = gridWithKeys(keys);
    TSortOptions o = options(quint8(kind), quint8(descending), quint8(caseSensitive));
    if (kind == skCallback)
        o.CompareCallback = byLength;
    grid->SortRowsByColumn(1, o);

    // A name leads back to its original key: "r3" without its first letter is 3, so the key beside
    // it must be keys.at(2). This catches a sort that moves only some cells of a row, or that
    // folds the keys to compare them and writes them back folded.
    QCOMPARE(column(*grid, 0), expected);
    // The cells move whole and keep their own letter case.
    for (int r = 1; r < grid->RowCount(); ++r)
        QCOMPARE(grid->cell(1, r), keys.at(grid->cell(0, r).mid(1).toInt() - 1));
}

void TestSortGrid::detectedKind_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("kind");

    QTest::newRow("whole numbers") << QStringList{"1", "-2", "30"} << int(skNumber);
    QTest::newRow("date texts") << QStringList{"2024-05-03", "1900-01-01"} << int(skDateTime);
    QTest::newRow("times alone also read as date-times") << QStringList{"9:30", "23:59:59"} << int(skDateTime);
    QTest::newRow("empty cell") << QStringList{"1", ""} << int(skText);
    QTest::newRow("day first") << QStringList{"03.05.2024", "2024-05-03"} << int(skText);
    QTest::newRow("point is no decimal separator here") << QStringList{"1.5", "2"} << int(skText);
}

void TestSortGrid::detectedKind()
{
    QFETCH(QStringList, keys);
    QFETCH(int, kind);
    QCOMPARE(int(gridWithKeys(keys)->DetectColumnSortKind(1)), kind);
}

void TestSortGrid::keyConversions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<bool>("time");
    QTest::addColumn<bool>("dateTime");
    QTest::addColumn<double>("value"); // the number's, where it is one

    QTest::newRow("whole number") << "42" << true << false << false << 42.0;
    // A lone hour converts all three ways, so numbers have to win in detection: the keys "2" and
    // "1" in eventsSeeTheirOwnCopyOfTheOptions are expected as skNumber.
    QTest::newRow("hour alone") << "9" << true << true << true << 9.0;
    QTest::newRow("negative") << "-3" << true << false << false << -3.0;
    QTest::newRow("decimal comma") << "3,25" << true << false << false << 3.25;
    QTest::newRow("exponent") << "1,5E3" << true << false << false << 1500.0;
    QTest::newRow("lone sign") << "-" << false << false << false << 0.0;
    QTest::newRow("date text") << "2024-05-03" << false << false << true << 0.0;
    QTest::newRow("date and time") << "2024-05-03 10:30" << false << false << true << 0.0;
    QTest::newRow("no such day") << "2023-02-29" << false << false << false << 0.0;
    QTest::newRow("time") << "10:30" << false << true << true << 0.0;
    QTest::newRow("time with seconds") << "10:30:15" << false << true << true << 0.0;
    QTest::newRow("hour 24") << "24:00" << false << false << false << 0.0;
    QTest::newRow("empty") << "" << false << false << false << 0.0;
    QTest::newRow("word") << "Termin" << false << false << false << 0.0;
    QTest::newRow("blanks and leading zeros") << " +007 " << true << false << false << 7.0;
    // The value lies above 2^53, where doubles no longer hold every whole number. The literal in
    // the expected value is rounded as well, and QCOMPARE allows doubles a tiny relative
    // difference.
    QTest::newRow("more digits than a double holds exactly")
        << "12345678901234567890" << true << false << false << 12345678901234567890.0;
    QTest::newRow("digits then a letter") << "12a" << false << false << false << 0.0;
}

void TestSortGrid::keyConversions()
{
    QFETCH(QString, text);
    QFETCH(bool, number);
    QFETCH(bool, time);
    QFETCH(bool, dateTime);
    QFETCH(double, value);
    // QCOMPARE leaves the function on a mismatch, so the optional is dereferenced below only once
    // it is known to hold a value.
    QCOMPARE(SortKeyText::toNumber(text).has_value(), number);
    if (number)
        QCOMPARE(*SortKeyText::toNumber(text), value);
    QCOMPARE(SortKeyText::toTime(text).has_value(), time);
    QCOMPARE(SortKeyText::toDateTime(text).has_value(), dateTime);
}

void TestSortGrid::fewerThanTwoDataRowsLeaveTheGridAlone_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("header only") << QStringList{};
    QTest::newRow("one data row") << QStringList{"x"};
}

void TestSortGrid::fewerThanTwoDataRowsLeaveTheGridAlone()
{
    QFETCH(QStringList, keys);
    auto grid = gridWithKeys(keys);
    bool fired = false;
    grid->OnBeginSort = [&](TSortGrid &, int, TSortOptions &) { fired = true; };
    grid->OnEndSort = [&](TSortGrid &, int) { fired = true; };
    grid->SortRowsByColumn(1, options());
    QVERIFY(!fired);
    QCOMPARE(grid->RowCount(), keys.size() + 1);
    QCOMPARE(grid->rowCells(0), (QStringList{"Name", "Schlüssel", ""}));
    if (!keys.isEmpty())
        QCOMPARE(grid->rowCells(1), (QStringList{"r1", keys.at(0), ""}));
}

void TestSortGrid::sortingTwiceChangesNothing()
{
    auto grid = gridWithKeys({"b", "a", "B", "A", "c"});
    grid->SortRowsByColumn(1, options());
    const QStringList once = column(*grid, 0);
    // Ignoring case, the a rows r2 and r4 come first, then the b rows r1 and r3, then r5. A sort
    // that did not keep level rows in order could swap them on the second pass.
    QCOMPARE(once, (QStringList{"r2", "r4", "r1", "r3", "r5"}));
    grid->SortRowsByColumn(1, options());
    QCOMPARE(column(*grid, 0), once);
    grid->SortRowsByColumn(1, options(skDetect, 1));
    QCOMPARE(column(*grid, 0), (QStringList{"r5", "r1", "r3", "r2", "r4"}));
}

void TestSortGrid::secondSortKeepsTheFirstAmongTies()
{
    // Month in column 1, day in column 2: sorting by day, then by month orders by month, day,
    // then by the first order.
    TSortGrid grid(3, 6, 1);
    const QStringList months{"5", "3", "5", "3", "5"};
    const QStringList days{"17", "2", "17", "10", "1"};
    for (int i = 0; i < 5; ++i) {
        grid.setCell(0, i + 1, QStringLiteral("r%1").arg(i + 1));
        grid.setCell(1, i + 1, months.at(i));
        grid.setCell(2, i + 1, days.at(i));
    }
    // By day the rows become r5, r2, r4, r1, r3 (1, 2, 10, 17, 17). The sort by month then takes
    // r2, r4 for month 3 and r5, r1, r3 for month 5, both groups in the order the first sort left.
    grid.SortRowsByColumn(2, options());
    grid.SortRowsByColumn(1, options());
    QCOMPARE(column(grid, 0), (QStringList{"r2", "r4", "r5", "r1", "r3"}));
}

void TestSortGrid::headerRowStaysAndCurrentCellFollowsItsRow()
{
    auto grid = gridWithKeys({"3", "1", "2"});
    grid->setCurrentCell(1, 1); // the row holding "3"
    grid->SortRowsByColumn(1, options());
    QCOMPARE(grid->rowCells(0), (QStringList{"Name", "Schlüssel", ""}));
    QCOMPARE(grid->currentRow(), 3);
    QCOMPARE(grid->currentColumn(), 1);
    QCOMPARE(grid->cell(1, grid->currentRow()), QStringLiteral("3"));

    grid->setCurrentCell(0, 0); // a header row keeps the current cell
    grid->SortRowsByColumn(1, options(skDetect, 1));
    QCOMPARE(grid->currentRow(), 0);
}

void TestSortGrid::eventsSeeTheirOwnCopyOfTheOptions()
{
    auto grid = gridWithKeys({"2", "1"});
    QList<int> kinds;
    QStringList order;
    grid->OnBeginSort = [&](TSortGrid &, int col, TSortOptions &o) {
        // On a mismatch this leaves the handler and not the test; kinds then stays empty, so the
        // comparison after the sort fails too.
        QCOMPARE(col, 1);
        // The kind is already skNumber here although the caller asked for detection: detection
        // runs before the handler and its result is in the copy.
        kinds << o.SortKind;
        o.Descending = 1; // acts on this sort only
    };
    grid->OnEndSort = [&](TSortGrid &g, int) { order = column(g, 1); };
    const TSortOptions callers = options();
    grid->SortRowsByColumn(1, callers);
    QCOMPARE(kinds, QList<int>{skNumber});
    QCOMPARE(order, (QStringList{"2", "1"}));
    QCOMPARE(callers.SortKind, quint8(skDetect));
    QCOMPARE(callers.Descending, quint8(0));
}

void TestSortGrid::forcedKindOnUnconvertibleKeysKeepsEveryRow()
{
    // Keys that do not convert are level with every key, which is no consistent order; the
    // sort must still end with every row exactly once.
    QStringList keys;
    // Every third key is a word ("x0", "x3"), 67 of 200; the others are numbers from 0 to 100,
    // such as 37 for i = 1 and 47 for i = 4. With "x0" level to both 37 and 47 while 37 is below
    // 47, the comparison is not the strict weak ordering that std::sort relies on.
    for (int i = 0; i < 200; ++i)
        keys << (i % 3 == 0 ? QStringLiteral("x%1").arg(i) : QString::number((i * 37) % 101));
    auto grid = gridWithKeys(keys);
    grid->SortRowsByColumn(1, options(skNumber));
    // Both lists are sorted as text ("r10" before "r2") because the order the grid ends up with is
    // not fixed here; a lost or doubled row makes them differ.
    QStringList names = column(*grid, 0);
    names.sort();
    QStringList all;
    for (int i = 0; i < 200; ++i)
        all << QStringLiteral("r%1").arg(i + 1);
    all.sort();
    QCOMPARE(names, all);
}

void TestSortGrid::clearAllCellsKeepsTheSize()
{
    auto grid = gridWithKeys({"a", "b"});
    grid->ClearAllCells();
    QCOMPARE(grid->RowCount(), 3);
    QCOMPARE(grid->ColCount(), 3);
    for (int r = 0; r < 3; ++r)
        QCOMPARE(grid->rowCells(r), (QStringList{"", "", ""}));
}

void TestSortGrid::sizeRules()
{
    // Columns run from 0 to 10 and rows from 0 to 1. Writing outside of that throws, while reading
    // outside gives an empty text.
    TSortGrid grid(11, 2, 1);
    grid.setCell(10, 1, QStringLiteral("x"));
    QVERIFY_THROWS_EXCEPTION(PendrelError, grid.setCell(11, 1, QStringLiteral("y")));
    QVERIFY_THROWS_EXCEPTION(PendrelError, grid.setCell(0, 2, QStringLiteral("y")));
    QCOMPARE(grid.cell(11, 1), QString());

    grid.setRowCount(1); // at or below the header rows: fewer header rows
    QCOMPARE(grid.FixedRows(), 0);
    grid.setRowCount(3);
    QCOMPARE(grid.cell(10, 1), QString()); // dropped rows come back empty
    grid.setFixedRows(1);
    QVERIFY_THROWS_EXCEPTION(PendrelError, grid.setFixedRows(3));
    QCOMPARE(grid.FixedRows(), 1);
}

void TestSortGrid::saveRowsDelimitedWritesEveryRow()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("debug-grid.txt"));
    auto grid = gridWithKeys({"Äpfel;rot", "1"});
    grid->SaveRowsDelimited(path, u';');
    // Cells are joined by the separator, so the empty third column shows as a trailing ';'.
    // Umlauts are one byte each (FC, C4), and a ';' inside a key goes out unquoted. The hex
    // escapes end after two digits because neither 's' nor 'p' is a hex digit.
    QCOMPARE(Files::readAll(path),
             QByteArray("Name;Schl\xFCssel;\r\n"
                        "r1;\xC4pfel;rot;\r\n"
                        "r2;1;\r\n"));
    QVERIFY_THROWS_EXCEPTION(OsError,
                             grid->SaveRowsDelimited(dir.filePath(QStringLiteral("no/such/folder/x.txt")), u';'));
}

QTEST_GUILESS_MAIN(TestSortGrid)
#include "tst_sortgrid.moc"
