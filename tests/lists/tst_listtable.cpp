#include "lists/delimitedlistfile.h"
#include "lists/listtable.h"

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
    table.addRow(ListRow(QString(), {QStringLiteral("3")}), QStringLiteral("c"), false);
    table.addRow(ListRow(QString(), {QStringLiteral("5")}), QStringLiteral("e"), true);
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

QTEST_GUILESS_MAIN(TestListTable)
#include "tst_listtable.moc"
