#include "lists/listtextcompare.h"
#include "contacts/contactlist.h"
#include "dates/datelist.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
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
};

namespace {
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

// Rows of texts drawn from `values`, of different lengths; field 1 holds the row's number.
std::vector<ListRow> rowsOf(const QStringList &values, int count, quint32 seed)
{
    QRandomGenerator random(seed);
    std::vector<ListRow> rows;
    for (int i = 0; i < count; ++i) {
        ListRow r{values.at(random.bounded(int(values.size()))), {QString::number(i)}};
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
    QTest::newRow("first difference decides") << "Abx"
                                              << "Aca" << -1;
}

void TestListTextCompare::compareText()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);
    QCOMPARE(sign(ListTextCompare::compareText(a, b)), expected);
    QCOMPARE(sign(ListTextCompare::compareText(b, a)), -expected);
}

void TestListTextCompare::keysOutsideTheRowReadAsEmpty()
{
    const ListRow shortRow = row(QStringLiteral("x"), {QStringLiteral("1")});
    const ListRow longRow = row(QStringLiteral("y"), {QStringLiteral("1"), QStringLiteral("2")});
    QCOMPARE(sign(ContactList::JvListViewKontakteCompare(shortRow, longRow, 2)), -1); // "" < "2"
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
    for (int i = 0; i < byHandler.rowCount(); ++i)
        QCOMPARE(byKeys.row(i).fields(), byHandler.row(i).fields());

    byHandler.setRows(rows);
    byKeys.setRows(rows);
    byKeys.setSelectedIndex(77);
    QCOMPARE(byKeys.selectedIndex(), 77); // the index is remembered before the sort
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
    const QStringList few{"b", "B", "a", ""};
    for (int mask = 0; mask < 8; ++mask) {
        const QList<bool> directions{bool(mask & 1), bool(mask & 2), bool(mask & 4)};
        QTest::addRow("three columns, directions %d", mask) << QList<int>{2, 0, 3} << directions << orderedTexts();
        QTest::addRow("few texts, directions %d", mask) << QList<int>{2, 3, 0} << directions << few;
    }
    QTest::newRow("one column twice") << QList<int>{2, 2} << QList<bool>{true, false} << orderedTexts();
    QTest::newRow("columns no row has") << QList<int>{-1, 99} << QList<bool>{false, true} << few;
    QTest::newRow("no key") << QList<int>{} << QList<bool>{} << few;
}

// The column keys rank each column's texts; a stable sort asking the handler about every pair
// must come to the same order from any order of the rows, rows level in every key in their
// order there.
void TestListTextCompare::columnKeysSortAsOneStableSort()
{
    QFETCH(QList<int>, columns);
    QFETCH(QList<bool>, ascending);
    QFETCH(QStringList, values);
    const std::vector<ListRow> rows = rowsOf(values, 700, 23);
    std::vector<ListTextCompare::ColumnKey> keys;
    for (qsizetype k = 0; k < columns.size(); ++k)
        keys.push_back({columns[k], ascending[k]});

    std::vector<int> start(rows.size());
    std::iota(start.begin(), start.end(), 0);
    std::shuffle(start.begin(), start.end(), std::mt19937(5));

    std::vector<int> expected = start;
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
        for (const ListTextCompare::ColumnKey &key : keys) {
            const int c = key.ascending ? ListTextCompare::compareRows(rows[a], rows[b], key.column)
                                        : ListTextCompare::compareRows(rows[b], rows[a], key.column);
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    std::vector<int> order = start;
    ListTextCompare::sortByColumns(
        order, [&rows](int i) -> const ListRow & { return rows[size_t(i)]; }, keys);
    QCOMPARE(order, expected);
}

QTEST_GUILESS_MAIN(TestListTextCompare)
#include "tst_listtextcompare.moc"
