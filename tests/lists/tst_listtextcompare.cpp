/*
 * Checks the text order of the lists, first for single pairs and then for whole sorts. The sort
 * tests build repeatable random rows with rowsOf, sort them once in a plain way that compares pair
 * by pair, and require the faster sorts to give exactly the same sequence. Field 1 holds each
 * row's number, so a swap of two rows that are level still shows up. The larger cases run with the
 * processor count set to four, which a scope guard resets at the end of the test.
 */
#include "lists/listtextcompare.h"
#include "platform/parallel.h"
#include "contacts/contactlist.h"
#include "dates/datelist.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <random>

class TestListTextCompare : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void compareText_data();
    void compareText();
    void keysOutsideTheRowReadAsEmpty();
    void equalKeysKeepTheirOrderInBothDirections_data();
    void equalKeysKeepTheirOrderInBothDirections();
    void keyedSortGivesTheHandlersOrder_data();
    void keyedSortGivesTheHandlersOrder();
    void columnKeysSortAsOneStableSort_data();
    void columnKeysSortAsOneStableSort();
    void textOrderSortsAsAStableSortOfItsCompare_data();
    void textOrderSortsAsAStableSortOfItsCompare();
};

namespace {
// Reduces a compare result to -1, 0 or 1, so the tests rely on its sign and not on its size.
int sign(int n)
{
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

ListRow row(const QString &caption, const QStringList &subItems = {})
{
    return ListRow{caption, subItems};
}

// Texts the text order must tell apart or find level, inside and beyond the packed characters.
QStringList orderedTexts()
{
    // A NUL inside the text checks that a compare goes by length and does not stop there: "a", "a"
    // NUL and "a" NUL "b" are three different texts.
    const QString nul(QChar(0));
    return {
        "",
        "a",
        "A",
        "ab",
        "Ab",
        "b",
        "Ä",
        "ä",
        "_",
        "zz",
        "1",
        "€",
        QString(QChar(0x4E2D)),
        "?",
        "a" + nul,
        "a" + nul + "b",
        // Alike in the first sixteen characters, apart after them or only in their length.
        "Schmidt-Rottluff",
        "schmidt-rottluff",
        "Schmidt-Rottluffs",
        "Schmidt-Rottluff Erben",
        "Schmidt-Rottluff erben",
        "Schmidt-Rottluffa",
        "Schmidt-Rottlufe",
    };
}

// Texts that hardly repeat, each also in capitals, which is level with it.
QStringList textsInTwoCases(const QString &pattern, int count)
{
    // Returns 2 * count texts, each directly followed by its capitals: "Ort 0", "ORT 0", "Ort 1"
    // and so on. A pattern of digits alone has no capitals, so there both texts of a pair are
    // identical.
    QStringList texts;
    for (int i = 0; i < count; ++i) {
        texts << pattern.arg(i);
        texts << pattern.arg(i).toUpper();
    }
    return texts;
}

// Rows of texts drawn from `values`, of different lengths; field 1 holds the row's number.
std::vector<ListRow> rowsOf(const QStringList &values, int count, quint32 seed)
{
    // The fixed seed gives the same rows on each run, so a failure can be repeated.
    QRandomGenerator random(seed);
    std::vector<ListRow> rows;
    for (int i = 0; i < count; ++i) {
        ListRow r{values.at(random.bounded(int(values.size()))), {QString::number(i)}};
        // Adds 0 to 3 further fields, so a row has 2 to 5 in all. Columns 2 and 3 are therefore
        // missing in some rows and must sort there as empty texts.
        for (int k = random.bounded(4); k > 0; --k)
            r.appendField(values.at(random.bounded(int(values.size()))));
        rows.push_back(r);
    }
    return rows;
}
} // namespace

void TestListTextCompare::compareText_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("expected");

    QTest::newRow("letters fold") << "meier"
                                  << "MEIER" << 0;
    QTest::newRow("ax before _x: A (0x41) < _ (0x5F)") << "ax"
                                                       << "_x" << -1;
    QTest::newRow("_ after the letters") << "_x"
                                         << "Ax" << 1;
    QTest::newRow("Zorn before Ärger") << "Zorn"
                                       << "Ärger" << -1;
    // Only the plain letters fold: ä stays at 0xE4 and sorts after Ä at 0xC4.
    QTest::newRow("ä not folded to Ä") << "ä"
                                       << "Ä" << 1;
    QTest::newRow("start is the smaller") << "abc"
                                          << "abcd" << -1;
    QTest::newRow("longer is the greater") << "abcd"
                                           << "ABC" << 1;
    QTest::newRow("empty first") << ""
                                 << "a" << -1;
    QTest::newRow("both empty") << ""
                                << "" << 0;
    QTest::newRow("digits before letters") << "9"
                                           << "A" << -1;
    QTest::newRow("euro sign by its byte 0x80, after z") << "€"
                                                         << "z" << 1;
    QTest::newRow("euro 0x80 before Ä 0xC4") << "€"
                                             << "Ä" << -1;
    QTest::newRow("ß 0xDF after Ü 0xDC") << "ß"
                                         << "Ü" << 1;
    QTest::newRow("outside the code page reads as ?") << QString(QChar(0x4E2D)) << "?" << 0;
    // B against C decides at the second character, although x would sort after a at the third.
    QTest::newRow("first difference decides") << "Abx"
                                              << "Aca" << -1;
}

void TestListTextCompare::compareText()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);
    QCOMPARE(sign(ListTextCompare::compareText(a, b)), expected);
    // The swapped call must give the opposite sign, as a sort needs a compare that does not
    // contradict itself.
    QCOMPARE(sign(ListTextCompare::compareText(b, a)), -expected);
}

void TestListTextCompare::keysOutsideTheRowReadAsEmpty()
{
    const ListRow shortRow = row(QStringLiteral("x"), {QStringLiteral("1")});
    const ListRow longRow = row(QStringLiteral("y"), {QStringLiteral("1"), QStringLiteral("2")});
    QCOMPARE(sign(ContactList::JvListViewKontakteCompare(shortRow, longRow, 2)), -1); // "" < "2"
    // Neither row has a field 99, so both keys are empty and the rows are level; a negative column
    // below acts the same way.
    QCOMPARE(ContactList::JvListViewKontakteCompare(shortRow, longRow, 99), 0);
    QCOMPARE(DateList::JvListViewTermineCompare(shortRow, longRow, -3), 0);
    QCOMPARE(sign(DateList::JvListViewTermineCompare(shortRow, longRow, 0)), -1);
    QCOMPARE(DateList::JvListViewTermineCompare(shortRow, longRow, 1), 0);
}

void TestListTextCompare::equalKeysKeepTheirOrderInBothDirections_data()
{
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("ascending") << true << QStringList{"a1", "A2", "a3", "b1", "B2", "Ä"};
    // A reversed ascending result would be Ä, B2, b1, a3, A2, a1. Here the groups change places,
    // but b1 stays before B2 and a1 before A2 and a3.
    QTest::newRow("descending") << false << QStringList{"Ä", "b1", "B2", "a1", "A2", "a3"};
}

// Sorting by column 1 whose texts fold to "A" or "B": rows level in it keep their order in
// either direction, and a descending sort is no reversed ascending one.
void TestListTextCompare::equalKeysKeepTheirOrderInBothDirections()
{
    QFETCH(bool, ascending);
    QFETCH(QStringList, expected);
    ListTable table;
    ContactList::configure(table);
    // The captions number the rows of each group in their starting order, so the expected lists
    // show directly whether level rows kept it.
    std::vector<ListRow> rows{
        row("b1", {"b"}), row("a1", {"a"}), row("Ä", {"Ä"}), row("A2", {"A"}), row("B2", {"B"}), row("a3", {"a"}),
    };
    table.setRows(std::move(rows));
    table.setSortColumn(1);
    table.setSortAscending(ascending);
    table.sort();
    QStringList got;
    for (int i = 0; i < table.rowCount(); ++i)
        got << table.row(i).caption();
    QCOMPARE(got, expected);
}

void TestListTextCompare::keyedSortGivesTheHandlersOrder_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("ascending");
    // Column 0 is the caption and column 3 is missing in part of the rows. No row has a column 99,
    // so all rows are level there and must not move.
    for (int column : {0, 1, 3, 99}) {
        QTest::addRow("column %d ascending", column) << column << true;
        QTest::addRow("column %d descending", column) << column << false;
    }
}

// The data lists sort over packed keys; a table asking the handler itself for every pair must
// come to the same order, for the sort, for the load and for the selection.
void TestListTextCompare::keyedSortGivesTheHandlersOrder()
{
    QFETCH(int, column);
    QFETCH(bool, ascending);
    // 600 rows drawn from so few texts repeat each key often, which makes the order of level rows
    // matter.
    const std::vector<ListRow> rows = rowsOf(orderedTexts(), 600, 11);
    ListTable byHandler, byKeys;
    ContactList::configure(byKeys);
    byHandler.setCompareHandler(ContactList::JvListViewKontakteCompare);
    for (ListTable *t : {&byHandler, &byKeys}) {
        t->setAutoSort(true);
        t->setSortColumn(column);
        t->setSortAscending(ascending);
    }

    byHandler.loadRows(rows);
    byKeys.loadRows(rows);
    // Comparing all fields includes the row number in field 1, so rows with equal keys must also
    // stand in the same order.
    for (int i = 0; i < byHandler.rowCount(); ++i)
        QCOMPARE(byKeys.row(i).fields(), byHandler.row(i).fields());

    byHandler.setRows(rows);
    byKeys.setRows(rows);
    byKeys.setSelectedIndex(77);
    QCOMPARE(byKeys.selectedIndex(), 77); // the index is remembered before the sort
    // Captions repeat, so only this number identifies the selected row after the sort.
    const QString selected = byKeys.row(77).field(1); // the row's own number
    byHandler.sort();
    byKeys.sort();
    int movedTo = -1;
    for (int i = 0; i < byHandler.rowCount(); ++i) {
        QCOMPARE(byKeys.row(i).fields(), byHandler.row(i).fields());
        if (byKeys.row(i).field(1) == selected)
            movedTo = i;
    }
    // The selection follows its row to the row's new place (a column no row has keeps it).
    QCOMPARE(byKeys.selectedIndex(), movedTo);
}

void TestListTextCompare::columnKeysSortAsOneStableSort_data()
{
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<QList<bool>>("ascending");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("rowCount");
    const QStringList few{"b", "B", "a", ""};
    for (int mask = 0; mask < 8; ++mask) {
        // Bit k of the mask gives the direction of key k: mask 5 is ascending, descending,
        // ascending. The eight masks cover all combinations.
        const QList<bool> directions{bool(mask & 1), bool(mask & 2), bool(mask & 4)};
        QTest::addRow("three columns, directions %d", mask)
            << QList<int>{2, 0, 3} << directions << orderedTexts() << 700;
        QTest::addRow("few texts, directions %d", mask) << QList<int>{2, 3, 0} << directions << few << 700;
    }
    // Rows level in the first key are level in the second as well, so the opposite direction of
    // the second must change nothing.
    QTest::newRow("one column twice") << QList<int>{2, 2} << QList<bool>{true, false} << orderedTexts() << 700;
    QTest::newRow("columns no row has") << QList<int>{-1, 99} << QList<bool>{false, true} << few << 700;
    // Without a key all rows are level: the order stays as given, and each entry but the first is
    // marked level.
    QTest::newRow("no key") << QList<int>{} << QList<bool>{} << few << 700;
    // Ranked in parts side by side, whose ranks are then merged.
    QTest::newRow("in parts, three columns")
        << QList<int>{2, 0, 3} << QList<bool>{true, false, true} << orderedTexts() << 30000;
    QTest::newRow("in parts, many repeats")
        << QList<int>{0, 2} << QList<bool>{false, true} << textsInTwoCases(QStringLiteral("Ort %1"), 700) << 40000;
}

// The column keys rank each column's texts; a stable sort asking the handler about every pair
// must come to the same order from any order of the rows, rows level in every key in their
// order there.
void TestListTextCompare::columnKeysSortAsOneStableSort()
{
    QFETCH(QList<int>, columns);
    QFETCH(QList<bool>, ascending);
    QFETCH(QStringList, values);
    QFETCH(int, rowCount);
    const std::vector<ListRow> rows = rowsOf(values, rowCount, 23);
    std::vector<ListTextCompare::ColumnKey> keys;
    for (qsizetype k = 0; k < columns.size(); ++k)
        keys.push_back({columns[k], ascending[k]});

    std::vector<int> start(rows.size());
    std::iota(start.begin(), start.end(), 0);
    // Starts from a shuffled order, so that level rows must keep their places in the order passed
    // in and not fall back to their row numbers. The expected result starts from the same shuffle,
    // so its exact outcome does not matter.
    std::shuffle(start.begin(), start.end(), std::mt19937(5));

    std::vector<int> expected = start;
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
        for (const ListTextCompare::ColumnKey &key : keys) {
            // A descending key swaps the two rows instead of reversing the result, so level rows
            // still compare as 0 and stable_sort keeps their order.
            const int c = key.ascending ? ListTextCompare::compareRows(rows[a], rows[b], key.column)
                                        : ListTextCompare::compareRows(rows[b], rows[a], key.column);
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    // Entry k says whether the row at place k is level in every key with the one before it. Entry
    // 0 has no row before it and stays false.
    std::vector<bool> expectedLevel(expected.size(), false);
    for (size_t k = 1; k < expected.size(); ++k) {
        expectedLevel[k] = std::all_of(keys.begin(), keys.end(), [&](const ListTextCompare::ColumnKey &key) {
            return ListTextCompare::compareRows(rows[expected[k - 1]], rows[expected[k]], key.column) == 0;
        });
    }

    Parallel::Testing::setProcessors(4);
    // Runs on every way out, also when a failing QCOMPARE returns early, so the four processors do
    // not carry over into later tests.
    const auto machineProcessors = qScopeGuard([] { Parallel::Testing::setProcessors(0); });
    std::vector<int> order = start;
    ListTextCompare::sortByColumns(
        order, [&rows](int i) -> const ListRow & { return rows[size_t(i)]; }, keys);
    QCOMPARE(order, expected);
    // Sorts again from the same start, now asking for the level marks, which must not alter the
    // order.
    order = start;
    std::vector<bool> level;
    ListTextCompare::sortByColumns(
        order, [&rows](int i) -> const ListRow & { return rows[size_t(i)]; }, keys, &level);
    QCOMPARE(order, expected);
    QCOMPARE(level, expectedLevel);
}

void TestListTextCompare::textOrderSortsAsAStableSortOfItsCompare_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<bool>("withLevel");
    // Names how the indices are handed over: "shuffled", "in order", or "some rows", which leaves
    // part of them out and shuffles the rest.
    QTest::addColumn<QString>("start");

    const QStringList few{"b", "B", "a", "", "ä", "Ä", "A"};
    struct Values
    {
        const char *name;
        QStringList texts;
        int rows;
    };
    const Values sets[] = {
        {"ordered texts", orderedTexts(), 800},
        {"few texts", few, 500},
        // More distinct texts than the first table holds.
        {"many repeats", textsInTwoCases(QStringLiteral("Ort %1"), 700), 5000},
        // The first texts hardly repeat; later ones are level with earlier ones.
        {"hardly repeating", textsInTwoCases(QStringLiteral("Kontakt Nummer %1 aus dem Verzeichnis"), 20000), 9000},
    };
    for (const Values &set : sets) {
        for (bool ascending : {true, false}) {
            for (bool withLevel : {true, false}) {
                QTest::addRow("%s, caption, %s%s", set.name, ascending ? "ascending" : "descending",
                              withLevel ? ", level" : "")
                    << set.texts << set.rows << 0 << ascending << withLevel << "shuffled";
            }
            QTest::addRow("%s, column 2, %s, level", set.name, ascending ? "ascending" : "descending")
                << set.texts << set.rows << 2 << ascending << true << "shuffled";
        }
    }
    // The indices arrive ascending, but the texts they point to are still unsorted.
    QTest::newRow("in order, level") << orderedTexts() << 600 << 0 << true << true << "in order";
    QTest::newRow("some rows, descending, level") << orderedTexts() << 600 << 3 << false << true << "some rows";
    QTest::newRow("some rows, hardly repeating")
        << textsInTwoCases(QStringLiteral("%1"), 20000) << 9000 << 0 << true << true << "some rows";
    QTest::newRow("in parts, hardly repeating, level")
        << textsInTwoCases(QStringLiteral("Kontakt Nummer %1 aus dem Verzeichnis"), 60000) << 30000 << 0 << true << true
        << "shuffled";
    QTest::newRow("in parts, some rows, descending")
        << textsInTwoCases(QStringLiteral("Ort %1"), 700) << 30000 << 0 << false << true << "some rows";
    QTest::newRow("column no row has, level") << few << 300 << 99 << false << true << "shuffled";
    // With nothing to sort, the level marks must come back empty too, although the test passes in
    // a vector of two entries.
    QTest::newRow("no rows") << few << 0 << 0 << true << true << "shuffled";
}

// The text order ranks the column's texts; a stable sort asking its compare about every pair must
// come to the same order, rows level in the column keeping their order in either direction (a
// descending sort is no reversed ascending one), and to the same level marks.
void TestListTextCompare::textOrderSortsAsAStableSortOfItsCompare()
{
    QFETCH(QStringList, values);
    QFETCH(int, rowCount);
    QFETCH(int, column);
    QFETCH(bool, ascending);
    QFETCH(bool, withLevel);
    QFETCH(QString, start);
    const std::vector<ListRow> rows = rowsOf(values, rowCount, 31);

    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    // With 600 rows this drops 1, 4, 7 and so on as well as 595 to 599, which leaves 397 indices.
    // The values then have gaps and cannot be taken for positions in the order.
    if (start == QLatin1String("some rows")) // every third row left out, the last ones too
        order.erase(std::remove_if(order.begin(), order.end(), [&](int i) { return i % 3 == 1 || i >= rowCount - 5; }),
                    order.end());
    if (start != QLatin1String("in order"))
        std::shuffle(order.begin(), order.end(), std::mt19937(9));

    const auto compareAt = [&](int a, int b) {
        return ascending ? ListTextCompare::compareRows(rows[size_t(a)], rows[size_t(b)], column)
                         : ListTextCompare::compareRows(rows[size_t(b)], rows[size_t(a)], column);
    };
    std::vector<int> expected = order;
    // Only a result below 0 puts a before b; level rows count as not smaller, which leaves them to
    // the stability of the sort.
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) { return compareAt(a, b) < 0; });
    std::vector<bool> expectedLevel(expected.size(), false);
    for (size_t k = 1; k < expected.size(); ++k)
        expectedLevel[k] = compareAt(expected[k - 1], expected[k]) == 0;

    // Marks the rows whose indices are handed over. It is filled before the sort and only read
    // during it, so several threads may look at it at once.
    std::vector<bool> readOnlyGiven(rows.size(), false);
    for (int i : order)
        readOnlyGiven[size_t(i)] = true;
    // Atomic because rowAt may be called from several threads. The lambda only notes a wrong read,
    // since it has to return a row and QVERIFY would leave it without one; the check follows after
    // the sort.
    std::atomic<bool> readOther = false; // rows are read side by side
    const RowOrder::RowAt rowAt = [&](int i) -> const ListRow & {
        if (!readOnlyGiven.at(size_t(i)))
            readOther = true;
        return rows.at(size_t(i));
    };
    Parallel::Testing::setProcessors(4);
    const auto machineProcessors = qScopeGuard([] { Parallel::Testing::setProcessors(0); });
    const ListTextCompare::TextRowOrder textOrder(ListTextCompare::compareRows);
    // Starts with the wrong size and a true first entry, so marks that were merely appended or
    // left untouched would fail the comparison.
    std::vector<bool> level{true, false}; // replaced, whatever it held
    textOrder.stableSort(order, rowAt, column, ascending, withLevel ? &level : nullptr);
    QCOMPARE(order, expected);
    if (withLevel)
        QCOMPARE(level, expectedLevel);
    // Rows left out of the order must not be read at all, even where that would not change the
    // result.
    QVERIFY(!readOther);
}

// Runs the slots without a GUI application. The moc file is included below because the Q_OBJECT
// class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestListTextCompare)
#include "tst_listtextcompare.moc"
