/*
 * Checks that a row gives back its fields unmixed, whether it was made alone or placed in a block
 * with other rows. The table-driven cases pass a list of texts through fromFields, change the row
 * and compare fields() with the list expected. The bulk cases measure a block with bulkBytesFor,
 * fill it, and let the ListRowBulk go out of scope before they read the rows, because the rows
 * have to outlast the object that made them.
 */
#include "lists/listrow.h"

#include <QTest>

class TestListRow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fieldsRoundTrip_data();
    void fieldsRoundTrip();
    void setField_data();
    void setField();
    void resize_data();
    void resize();
    void fieldsBeyondTheRowReadAsEmpty();
    void equalityLooksAtTheFieldsOnly();
    void rowsOfABulkBlockLiveOnTheirOwn();
    void fullBulkBlockGivesBlocksOfTheirOwn_data();
    void fullBulkBlockGivesBlocksOfTheirOwn();
};

namespace {

// Adds up the block size that takes all the given rows. A short row counts with its padded number
// of fields, so the minimum must be the one later passed to fromFields: {"Schulz"} with a minimum
// of 3 counts as 3 fields and 6 characters. Joining without a separator gives the length of all
// texts together.
std::size_t bulkBytesFor(const QList<QStringList> &rows, int minimumFieldCount)
{
    std::size_t bytes = 0;
    for (const QStringList &fields : rows)
        bytes += ListRowBulk::bytesFor(std::max(int(fields.size()), minimumFieldCount), fields.join(QString()).size());
    return bytes;
}

} // namespace

void TestListRow::fieldsRoundTrip_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("caption alone") << QStringList{"Meier"};
    QTest::newRow("empty caption alone") << QStringList{""};
    // These strings are null, not merely empty; QString compares the two as equal, so the case
    // holds whichever kind the row returns.
    QTest::newRow("all empty") << QStringList(45);
    QTest::newRow("empty between") << QStringList{"Meier", "", "", "Hauptstraße 1", ""};
    QTest::newRow("non-Latin text") << QStringList{"Ωμέγα", "中文", "€"};
}

void TestListRow::fieldsRoundTrip()
{
    QFETCH(QStringList, fields);
    const ListRow row = ListRow::fromFields(fields);
    QCOMPARE(row.fieldCount(), fields.size());
    QCOMPARE(row.fields(), fields);
    // first() needs a list that is not empty, so every case has at least a caption.
    QCOMPARE(row.caption(), fields.first());
    QCOMPARE(row.subItems(), fields.mid(1));
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(row.view(i), QStringView(fields.at(i)));
}

void TestListRow::setField_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("caption of a caption-only row") << QStringList{"a"} << 0 << "neu" << QStringList{"neu"};
    QTest::newRow("caption before sub-items")
        << QStringList{"a", "b", "c"} << 0 << "xyz" << QStringList{"xyz", "b", "c"};
    QTest::newRow("middle grows") << QStringList{"a", "b", "c"} << 1 << "lang" << QStringList{"a", "lang", "c"};
    QTest::newRow("middle shrinks to empty") << QStringList{"a", "bbb", "c"} << 1 << "" << QStringList{"a", "", "c"};
    QTest::newRow("last field") << QStringList{"a", "b"} << 1 << "z" << QStringList{"a", "z"};
    // Index 3 on a row of one field: fields 1 and 2 have to appear as empty ones in between.
    QTest::newRow("beyond the end pads") << QStringList{"a"} << 3 << "d" << QStringList{"a", "", "", "d"};
    QTest::newRow("empty field between empties") << QStringList{"", "", ""} << 1 << "x" << QStringList{"", "x", ""};
}

void TestListRow::setField()
{
    QFETCH(QStringList, before);
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QStringList, after);
    ListRow row = ListRow::fromFields(before);
    row.setField(index, text);
    QCOMPARE(row.fields(), after);
}

void TestListRow::resize_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("pad a caption-only row") << QStringList{"a"} << 3 << QStringList{"a", "", ""};
    QTest::newRow("drop the last fields") << QStringList{"a", "b", "c"} << 2 << QStringList{"a", "b"};
    // A count of 0 still leaves one field, as a row is never without its caption.
    QTest::newRow("the caption stays") << QStringList{"a", "b"} << 0 << QStringList{"a"};
    QTest::newRow("same size") << QStringList{"a", "b"} << 2 << QStringList{"a", "b"};
}

void TestListRow::resize()
{
    QFETCH(QStringList, before);
    QFETCH(int, count);
    QFETCH(QStringList, after);
    ListRow row = ListRow::fromFields(before);
    row.resize(count);
    QCOMPARE(row.fields(), after);
    // Appending shows that the resized row can still grow: the new text has to land right behind
    // the fields that were kept or padded.
    row.appendField(QStringLiteral("neu"));
    QCOMPARE(row.fields(), after + QStringList{"neu"});
}

void TestListRow::fieldsBeyondTheRowReadAsEmpty()
{
    const ListRow row{QStringLiteral("a"), {QStringLiteral("b")}};
    QVERIFY(row.view(2).isEmpty());
    QVERIFY(row.view(-1).isEmpty());
    QVERIFY(ListRow().view(0).isEmpty());
    // A default row counts one field, the empty caption, and not zero.
    QCOMPARE(ListRow().fieldCount(), 1);
    QVERIFY(ListRow(QStringLiteral("a")).view(1).isEmpty());
}

void TestListRow::equalityLooksAtTheFieldsOnly()
{
    QCOMPARE(ListRow(QStringLiteral("a")), ListRow::fromFields({"a"}));
    QCOMPARE(ListRow::fromFields({"ab", "c"}), (ListRow{QStringLiteral("ab"), {QStringLiteral("c")}}));
    // Both rows hold the characters "abc" in two fields, so only the boundary between the fields
    // tells them apart.
    QVERIFY(ListRow::fromFields({"ab", "c"}) != ListRow::fromFields({"a", "bc"}));
    QVERIFY(ListRow::fromFields({"a", ""}) != ListRow(QStringLiteral("a")));
}

// Rows placed back to back in one block: each is changed, copied, moved and dropped on its own,
// the others keep their fields, and the block lives as long as a row lies in it (the sanitizer
// build checks that it is freed once and then).
void TestListRow::rowsOfABulkBlockLiveOnTheirOwn()
{
    const QList<QStringList> fields{{"Meier", "Hauptstraße 1"}, {"Schulz"}, {"", "Ωμέγα", "€"}, {"Zoe", "", "x"}};
    std::vector<ListRow> rows;
    {
        // The inner scope destroys the bulk object before any row is read, so from here on only
        // the rows can keep the block alive.
        ListRowBulk bulk(bulkBytesFor(fields, 3));
        for (const QStringList &f : fields)
            rows.push_back(bulk.fromFields(f, 3));
    }
    const auto padded = [](QStringList f) {
        while (f.size() < 3)
            f.append(QString());
        return f;
    };
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(rows[size_t(i)].fields(), padded(fields[i]));

    // The copy is taken before rows[0] changes and must keep the old text. The new text is longer
    // than the old one, so it cannot simply overwrite it in place without reaching past it.
    const ListRow copy = rows[0];
    rows[0].setField(1, QStringLiteral("Weg 22, ein längerer Wert"));
    rows[2].resize(2);
    ListRow moved = std::move(rows[3]);
    // Drops "Schulz" from the middle; the row resized to two fields moves from index 2 to index 1,
    // where it is checked below.
    rows.erase(rows.begin() + 1);
    QCOMPARE(copy.fields(), padded(fields[0]));
    QCOMPARE(rows[0].fields(), (QStringList{"Meier", "Weg 22, ein längerer Wert", ""}));
    QCOMPARE(rows[1].fields(), (QStringList{"", "Ωμέγα"}));
    QCOMPARE(moved.fields(), fields[3]);

    rows.clear();
    QCOMPARE(moved.fields(), fields[3]);
    // Lets go of the row that came from the block by moving; the copy of the first row must still
    // read correctly.
    moved = ListRow();
    QCOMPARE(copy.fields(), padded(fields[0]));
}

void TestListRow::fullBulkBlockGivesBlocksOfTheirOwn_data()
{
    QTest::addColumn<int>("rowsWithRoom");
    QTest::newRow("no room") << 0;
    QTest::newRow("room for one") << 1;
}

void TestListRow::fullBulkBlockGivesBlocksOfTheirOwn()
{
    QFETCH(int, rowsWithRoom);
    const QStringList fields{"ab", "c"};
    std::vector<ListRow> rows;
    {
        // With rowsWithRoom 0 the list is empty and the block gets 0 bytes; with 1 it fits the
        // first of the three rows, and the other two must find memory elsewhere.
        ListRowBulk bulk(bulkBytesFor(QList<QStringList>(rowsWithRoom, fields), 1));
        for (int i = 0; i < 3; ++i)
            rows.push_back(bulk.fromFields(fields, 1));
    }
    // Removes the first row, the one that had room in the second case, so the remaining rows must
    // not depend on it.
    rows.erase(rows.begin());
    for (const ListRow &row : rows)
        QCOMPARE(row.fields(), fields);
}

QTEST_GUILESS_MAIN(TestListRow)
#include "tst_listrow.moc"
