/*
 * Checks the order of the dates list by three keys without a window: rows, sort and header click
 * work on a ListTable alone. The main check sorts identical rows in two ways, by three stable
 * single-column sorts and by sortByThreeKeys, and compares the results row by row. Smaller lists
 * then pin an order worked out by hand, the direction a header click takes over from AppState, and
 * the reading of key numbers outside the columns. A table goes through DateList::configure before
 * it gets rows.
 */
#include "app/listcommands.h"
#include "dates/datelist.h"
#include "dates/daterecord.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

namespace {

// Rows drawn from few values, so that every key has many ties; sub-item 8 (beyond the record)
// holds the row's number, to tell identical rows apart.
std::vector<ListRow> tiedRows(int count, quint32 seed)
{
    // A fixed seed makes two calls return the same rows, which the comparison of two sorts relies
    // on. The braced lists below are evaluated left to right, so the draws keep their order too.
    QRandomGenerator random(seed);
    const QStringList topics{"Arzt", "arzt", "ARZT", "Bank", "Zahnarzt", "Ärger", "", "_x"};
    const QStringList dates{"2024-01-05", "2024-01-05", "2023-12-31", "", "1900-01-01"};
    const QStringList times{"09:30", "10:00", "", "00:00"};
    const QStringList priorities{"", "1", "2", "9"};
    std::vector<ListRow> rows;
    for (int i = 0; i < count; ++i) {
        const auto pick = [&random](const QStringList &values) {
            return values.at(random.bounded(int(values.size())));
        };
        ListRow row{pick(topics),
                    {pick(dates), pick(times), pick(priorities), QString(), QString(), QString(), QString(), QString(),
                     QString::number(i)}};
        // Cut to three fields, rows 0, 7, 14 and so on keep only caption, date and time. Their
        // number in field 9 is gone, so rowNumbers() shows such a row as ":Arzt", for example.
        if (i % 7 == 0)
            row.resize(3); // a short row reads as empty beyond its end
        rows.push_back(std::move(row));
    }
    return rows;
}

QStringList rowNumbers(const ListTable &table)
{
    QStringList numbers;
    for (int i = 0; i < table.rowCount(); ++i)
        numbers << table.row(i).field(9) + QLatin1Char(':') + table.row(i).caption();
    return numbers;
}

QStringList topics(const ListTable &table)
{
    QStringList t;
    for (int i = 0; i < table.rowCount(); ++i)
        t << table.row(i).caption();
    return t;
}

} // namespace

class TestDateList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void threeKeysGiveTheOrderOfThreeStablePasses_data();
    void threeKeysGiveTheOrderOfThreeStablePasses();
    void threeKeysOnASmallList();
    void columnClickAfterTheReSortTurnsTheDirection();
    void keysBeyondTheColumnsReadEmpty();
};

void TestDateList::threeKeysGiveTheOrderOfThreeStablePasses_data()
{
    QTest::addColumn<QList<int>>("fields");
    QTest::addColumn<QList<bool>>("ascending");

    // The bits of mask run through the eight combinations of directions: mask 5, binary 101, sorts
    // the first and third key ascending and the second descending.
    for (int mask = 0; mask < 8; ++mask) {
        const QList<bool> directions{bool(mask & 1), bool(mask & 2), bool(mask & 4)};
        QTest::addRow("date, time, priority, directions %d", mask) << QList<int>{1, 2, 3} << directions;
        QTest::addRow("priority, topic, date, directions %d", mask) << QList<int>{3, 0, 1} << directions;
    }
    QTest::newRow("a key outside the columns") << QList<int>{42, 1, -1} << QList<bool>{false, true, false};
    QTest::newRow("one key three times") << QList<int>{0, 0, 0} << QList<bool>{true, false, true};
}

void TestDateList::threeKeysGiveTheOrderOfThreeStablePasses()
{
    QFETCH(QList<int>, fields);
    QFETCH(QList<bool>, ascending);

    ListTable passes, oneSort;
    DateList::configure(passes);
    DateList::configure(oneSort);
    passes.setRows(tiedRows(400, 7));
    oneSort.setRows(tiedRows(400, 7));
    oneSort.setSelectedIndex(123);
    QCOMPARE(oneSort.selectedIndex(), 123); // the index is remembered before the sort
    // Row 123 still has its number, since 123 % 7 is 4. A row cut short would give an empty text
    // here, and the search below would then stop at the first short row.
    const QString selected = oneSort.row(123).field(9); // the row's own number

    // The least important key is sorted first and the leading key last: a stable pass keeps the
    // order of level rows, so the earlier passes decide the ties of the later ones.
    for (int k = 2; k >= 0; --k) {
        passes.setSortColumn(fields[k]);
        passes.setSortAscending(ascending[k]);
        passes.sort();
    }

    AppState state;
    DateList::SortKeys keys;
    keys.fields = {fields[0], fields[1], fields[2]};
    keys.ascending = {ascending[0], ascending[1], ascending[2]};
    DateList::sortByThreeKeys(oneSort, state, keys);

    QCOMPARE(rowNumbers(oneSort), rowNumbers(passes));
    QCOMPARE(oneSort.sortColumn(), fields[0]);
    QCOMPARE(oneSort.sortAscending(), ascending[0]);
    QCOMPARE(state.DatesSortAscending, ascending[0]);
    // The selection follows its row to the row's new place.
    const QStringList order = rowNumbers(oneSort);
    const auto movedTo = std::find_if(order.cbegin(), order.cend(),
                                      [&](const QString &n) { return n.startsWith(selected + QLatin1Char(':')); });
    QVERIFY(movedTo != order.cend());
    QCOMPARE(oneSort.selectedIndex(), int(movedTo - order.cbegin()));
}

void TestDateList::threeKeysOnASmallList()
{
    ListTable table;
    DateList::configure(table);
    std::vector<ListRow> rows{
        {"Spät", {"2024-05-01", "18:00", "", "", "", "", "", ""}},
        {"Gleich 1", {"2024-05-01", "09:00", "2", "", "", "", "", ""}},
        {"Alt", {"2024-04-30", "07:00", "1", "", "", "", "", ""}},
        {"Gleich 2", {"2024-05-01", "09:00", "2", "", "", "", "", ""}},
        {"Früh", {"2024-05-01", "08:00", "", "", "", "", "", ""}},
    };
    table.setRows(std::move(rows));
    AppState state;
    DateList::SortKeys keys;
    // Only the directions are set, so the default fields of SortKeys are tested too. The rows of
    // 2024-05-01 lead, at 08:00, 09:00 and 18:00; the two at 09:00 also share priority 2.
    keys.ascending = {false, true, true};
    DateList::sortByThreeKeys(table, state, keys);
    // Latest date first, within one date earliest time first; equal rows keep their order.
    QCOMPARE(topics(table), (QStringList{"Früh", "Gleich 1", "Gleich 2", "Spät", "Alt"}));
}

void TestDateList::columnClickAfterTheReSortTurnsTheDirection()
{
    ListTable table;
    DateList::configure(table);
    table.setRows({{"B", {"2024-01-02"}}, {"A", {"2024-01-01"}}, {"C", {"2024-01-03"}}});
    AppState state;
    MessageTable messages;
    const ProgramTexts texts;
    DateList::sortByThreeKeys(table, state, {});
    QCOMPARE(topics(table), (QStringList{"A", "B", "C"}));

    ListCommands commands(DateList::kind(), table, state, messages, texts);
    // A click turns the direction held in the state even when the column changes: descending by
    // topic gives C, B, A, then ascending by date gives A, B, C.
    commands.columnClick(0);
    QVERIFY(!state.DatesSortAscending);
    QCOMPARE(topics(table), (QStringList{"C", "B", "A"}));
    commands.columnClick(1);
    QVERIFY(state.DatesSortAscending);
    QCOMPARE(table.sortColumn(), 1);
    QCOMPARE(topics(table), (QStringList{"A", "B", "C"}));
}

void TestDateList::keysBeyondTheColumnsReadEmpty()
{
    Settings settings;
    settings.ListViewSortDates1Field = 9;
    settings.ListViewSortDates2Field = -2;
    settings.ListViewSortDates3Field = 8;
    KonfigurationControls controls;
    controls.SortAscending = {false, true, false};
    // 9 and -2 both become -1, a key that names no column, while 8 is the last column and stays.
    // Descending on it, B with "b" comes before A, whose "zz" lies one field further on.
    const DateList::SortKeys keys = DateList::sortKeys(settings, controls);
    QCOMPARE(keys.fields, (std::array<int, 3>{-1, -1, 8}));
    QCOMPARE(keys.ascending, controls.SortAscending);

    // Field 9 is no column, even where a row carries it.
    ListTable table;
    DateList::configure(table);
    table.setRows({{"A", {"", "", "", "", "", "", "", "", "zz"}}, {"B", {"", "", "", "", "", "", "", "b"}}});
    AppState state;
    DateList::sortByThreeKeys(table, state, keys);
    QCOMPARE(topics(table), (QStringList{"B", "A"}));
}

QTEST_GUILESS_MAIN(TestDateList)
#include "tst_datelist.moc"
