#include "lists/delimitedlistfile.h"
#include "lists/listtable.h"

#include <QSignalSpy>
#include <QTest>

// The row objects of a list: those of a load lie together, rows added later on their own. Either
// kind keeps its address through removals and sorts, so the selection follows it, and rows taken
// out of the list outlive it.
class TestListTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void selectionFollowsLoadedAndAddedRows_data();
    void selectionFollowsLoadedAndAddedRows();
    void takenRowsOutliveTheList();
    void addedRowsStandAsAddedOneByOne_data();
    void addedRowsStandAsAddedOneByOne();
    void handleFollowsItsRowUntilItLeaves_data();
    void handleFollowsItsRowUntilItLeaves();
    void handleOfReplacedRowsIsGone_data();
    void handleOfReplacedRowsIsGone();
};

namespace {

QStringList captions(const ListTable &table)
{
    QStringList c;
    for (int i = 0; i < table.rowCount(); ++i)
        c << table.row(i).caption();
    return c;
}

// "b", "d", "f" loaded at once, "c" and "e" added in their places, "a" appended last.
void fill(ListTable &table)
{
    table.setAutoSort(true);
    table.loadRows(DelimitedListFile::decode("d|4\r\nb|2\r\nf|6\r\n", u'|'));
    table.addRows({ListRow::fromFields({"c", "3"}), ListRow::fromFields({"e", "5"})});
    table.appendRow(ListRow::fromFields({"a", "1"}));
}

} // namespace

void TestListTable::selectionFollowsLoadedAndAddedRows_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("removed");
    QTest::newRow("loaded row, loaded and added ones removed") << "d" << QStringList{"b", "e"};
    QTest::newRow("added row, loaded and added ones removed") << "c" << QStringList{"f", "a"};
}

void TestListTable::selectionFollowsLoadedAndAddedRows()
{
    QFETCH(QString, selected);
    QFETCH(QStringList, removed);
    ListTable table;
    fill(table);
    QCOMPARE(captions(table), (QStringList{"b", "c", "d", "e", "f", "a"}));

    table.setSelectedIndex(int(captions(table).indexOf(selected)));
    for (const QString &caption : removed)
        table.removeRow(int(captions(table).indexOf(caption)));
    table.setSortAscending(false);
    table.sort();
    QCOMPARE(table.selectedRow()->caption(), selected);
    QCOMPARE(table.selectedIndex(), captions(table).indexOf(selected));
    QCOMPARE(table.selectedRow()->field(1), QString(QChar(selected.at(0).unicode() - u'a' + u'1')));

    table.setCaption(table.selectedIndex(), QStringLiteral("zz"));
    QCOMPARE(table.selectedIndex(), 0);
    table.removeRow(0);
    QVERIFY(!table.selectedRow());
    QCOMPARE(table.rowCount(), 3);
}

void TestListTable::takenRowsOutliveTheList()
{
    std::vector<ListRow> rows;
    {
        ListTable table;
        fill(table);
        table.removeRow(2); // loaded "d"
        table.setSubItem(0, 0, QStringLiteral("zwei")); // loaded "b"
        rows = table.takeRows();
        QCOMPARE(table.rowCount(), 0);
        table.appendRow(ListRow(QStringLiteral("neu")));
    }
    QStringList got;
    for (const ListRow &row : rows)
        got << row.fields().join(u'|');
    QCOMPARE(got, (QStringList{"b|zwei", "c|3", "e|5", "f|6", "a|1"}));

    ListTable again;
    again.setRows(std::move(rows));
    again.removeRow(3);
    QCOMPARE(captions(again), (QStringList{"b", "c", "e", "a"}));
    again.clear();
    QCOMPARE(again.rowCount(), 0);
}

void TestListTable::addedRowsStandAsAddedOneByOne_data()
{
    QTest::addColumn<bool>("autoSort");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QStringList>("added"); // caption|sub-item

    // Equal keys in the list and among the added rows; rows without a caption before and after
    // the last one that sorts.
    const QStringList added{"c|1", "|9", "b|2", "c|0", "a|2", "|8"};
    QTest::newRow("by caption") << true << 0 << true << added;
    QTest::newRow("by caption, descending") << true << 0 << false << added;
    QTest::newRow("by sub-item, the list out of order") << true << 1 << true << added;
    QTest::newRow("by sub-item, descending") << true << 1 << false << added;
    QTest::newRow("no caption sorts") << true << 0 << true << QStringList{"|3", "|1"};
    QTest::newRow("without auto-sort") << false << 0 << true << added;
}

// addRows gives the rows of appending each and then setting its caption, the list placed once.
void TestListTable::addedRowsStandAsAddedOneByOne()
{
    QFETCH(bool, autoSort);
    QFETCH(int, column);
    QFETCH(bool, ascending);
    QFETCH(QStringList, added);
    const auto prepare = [&](ListTable &table) {
        table.setRows(DelimitedListFile::decode("c|5\r\nb|4\r\nc|3\r\n|7\r\n", u'|'));
        table.setAutoSort(autoSort);
        table.setSortColumn(column);
        table.setSortAscending(ascending);
    };
    ListTable oneByOne;
    prepare(oneByOne);
    for (const QString &row : added) {
        const int index = oneByOne.appendRow();
        oneByOne.setSubItem(index, 0, row.section(u'|', 1));
        oneByOne.setCaption(index, row.section(u'|', 0, 0));
    }
    ListTable table;
    prepare(table);
    std::vector<ListRow> rows;
    for (const QString &row : added)
        rows.push_back(ListRow::fromFields(row.split(u'|')));
    QSignalSpy resets(&table, &ListTable::rowsReset);
    const int last = table.addRows(std::move(rows));
    QCOMPARE(resets.size(), 1);
    QStringList expected, got;
    for (int r = 0; r < table.rowCount(); ++r) {
        expected << oneByOne.row(r).fields().join(u'|');
        got << table.row(r).fields().join(u'|');
    }
    QCOMPARE(got, expected);
    QCOMPARE(table.row(last).fields().join(u'|'), added.last());
    QCOMPARE(table.addRows({}), -1);
    QCOMPARE(resets.size(), 1);
}

void TestListTable::handleFollowsItsRowUntilItLeaves_data()
{
    QTest::addColumn<QString>("kept");
    QTest::newRow("loaded row") << "d";
    QTest::newRow("added row") << "c";
    QTest::newRow("appended row") << "a";
}

void TestListTable::handleFollowsItsRowUntilItLeaves()
{
    QFETCH(QString, kept);
    ListTable table;
    fill(table);
    const ListRowHandle handle = table.handle(int(captions(table).indexOf(kept)));
    QVERIFY(!handle.isNull());
    // A second handle on the same row resolves alike.
    const ListRowHandle again = table.handle(int(captions(table).indexOf(kept)));

    table.removeRow(int(captions(table).indexOf(QStringLiteral("e"))));
    table.setSortAscending(false);
    table.sort();
    table.setCaption(0, QStringLiteral("0")); // sorts the list again
    QCOMPARE(table.indexOf(handle), captions(table).indexOf(kept));
    QCOMPARE(table.indexOf(again), captions(table).indexOf(kept));
    table.setSelectedIndex(table.indexOf(handle));
    QCOMPARE(table.indexOf(table.selectedHandle()), table.indexOf(handle));

    // Once it has left, it stays gone: also when new rows come, which may take its address.
    const ListRow fields = table.row(table.indexOf(handle));
    table.removeRow(table.indexOf(handle));
    QCOMPARE(table.indexOf(handle), -1);
    for (int i = 0; i < 3; ++i)
        table.appendRow(fields);
    table.addRows({ListRow::fromFields({kept, "9"})});
    QCOMPARE(table.indexOf(handle), -1);
    QCOMPARE(table.indexOf(again), -1);
    QVERIFY(table.selectedHandle().isNull());
    QVERIFY(table.handle(-1).isNull());
    QVERIFY(table.handle(table.rowCount()).isNull());
    QCOMPARE(table.indexOf(ListRowHandle()), -1);
}

void TestListTable::handleOfReplacedRowsIsGone_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("rows set anew") << "setRows";
    QTest::newRow("rows loaded anew") << "loadRows";
    QTest::newRow("list cleared") << "clear";
    QTest::newRow("rows taken out") << "takeRows";
}

void TestListTable::handleOfReplacedRowsIsGone()
{
    QFETCH(QString, how);
    ListTable table;
    table.loadRows(DelimitedListFile::decode("a|1\r\nb|2\r\nc|3\r\n", u'|'));
    const ListRowHandle handle = table.handle(1);
    ListTable other;
    other.loadRows(DelimitedListFile::decode("a|1\r\nb|2\r\nc|3\r\n", u'|'));
    // A handle belongs to its own list.
    QCOMPARE(other.indexOf(handle), -1);
    QCOMPARE(table.indexOf(other.handle(1)), -1);

    // The same records again, in a block of the same size that may lie where the old one lay.
    const auto sameRows = [] { return DelimitedListFile::decode("a|1\r\nb|2\r\nc|3\r\n", u'|'); };
    if (how == QLatin1String("setRows")) {
        table.setRows(sameRows());
    } else if (how == QLatin1String("loadRows")) {
        table.loadRows(sameRows());
    } else if (how == QLatin1String("clear")) {
        table.clear();
        table.setRows(sameRows());
    } else {
        std::vector<ListRow> rows = table.takeRows();
        table.setRows(std::move(rows));
    }
    QCOMPARE(table.rowCount(), 3);
    QCOMPARE(table.indexOf(handle), -1);
    QCOMPARE(table.indexOf(table.handle(1)), 1);
}

QTEST_GUILESS_MAIN(TestListTable)
#include "tst_listtable.moc"
