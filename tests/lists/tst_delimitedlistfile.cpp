#include "lists/delimitedlistfile.h"
#include "platform/ansitext.h"
#include "platform/errors.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

class TestDelimitedListFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitLine_data();
    void splitLine();
    void decodeLines_data();
    void decodeLines();
    void decodePadsToTheMinimumFieldCount_data();
    void decodePadsToTheMinimumFieldCount();
    void writerQuotesAndMends();
    void roundTrip();
    void loadOrderWithEmptyCaptions();
    void loadOrderMatchesRowByRowReplay_data();
    void loadOrderMatchesRowByRowReplay();
    void missingFileLeavesListEmptyAndRaises();
};

void TestDelimitedListFile::splitLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QStringList>("fields");

    const QString bar = QStringLiteral("|");
    QTest::newRow("caption alone") << "Meier" << bar << QStringList{"Meier"};
    QTest::newRow("caption and one delimiter") << "Meier|" << bar << QStringList{"Meier", ""};
    QTest::newRow("delimiter alone") << "|" << bar << QStringList{"", ""};
    QTest::newRow("two delimiters in a row") << "a||b" << bar << QStringList{"a", "", "b"};
    QTest::newRow("empty line") << "" << bar << QStringList{""};
    QTest::newRow("quoted caption") << "\"a|b\"|c" << bar << QStringList{"a|b", "c"};
    QTest::newRow("quoted middle") << "a|\"b|c\"|d" << bar << QStringList{"a", "b|c", "d"};
    QTest::newRow("quoted last") << "a|\"b|c\"" << bar << QStringList{"a", "b|c"};
    QTest::newRow("single quoted field") << "\"abc\"" << bar << QStringList{"abc"};
    QTest::newRow("all quoted, semicolon") << "\"a\";\"b\";\"c\""
                                           << ";" << QStringList{"a", "b", "\"c\""};
    QTest::newRow("quote inside value") << "ab\"cd|e" << bar << QStringList{"ab\"cd", "e"};
    QTest::newRow("quote inside single value") << "ab\"cd" << bar << QStringList{"ab\"cd"};
    QTest::newRow("quoted value with inner quote") << "\"a|b\"x\"|c" << bar << QStringList{"a|b\"x", "c"};
    QTest::newRow("unclosed quote takes the rest") << "a|\"b|c" << bar << QStringList{"a", "b|c"};
    QTest::newRow("unclosed quote, single field") << "\"abc|def" << bar << QStringList{"abc|def"};
}

void TestDelimitedListFile::splitLine()
{
    QFETCH(QString, line);
    QFETCH(QString, delimiter);
    QFETCH(QStringList, fields);
    QCOMPARE(DelimitedListFile::splitLine(line, delimiter.at(0)), fields);
}

void TestDelimitedListFile::decodeLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("captions");

    QTest::newRow("CR LF ends, no extra row") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("lone LF") << QByteArray("a\nb") << QStringList{"a", "b"};
    QTest::newRow("lone CR dropped") << QByteArray("a\rb\r\nc") << QStringList{"ab", "c"};
    QTest::newRow("empty lines are rows") << QByteArray("\r\n\r\nx\r\n") << QStringList{"", "", "x"};
    QTest::newRow("Ctrl+Z ends the file") << QByteArray("a\r\nb\x1a"
                                                        "c\r\nd\r\n")
                                          << QStringList{"a", "b"};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("Windows-1252") << QByteArray("M\xfcller\r\n\x80\r\n") << QStringList{"Müller", "€"};
}

void TestDelimitedListFile::decodeLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, captions);
    // A big file is decoded in parts; parts of a few bytes split these lines everywhere.
    for (const int parts : {1, 2, 3, 5, 8}) {
        QStringList got;
        for (const ListRow &row : DelimitedListFile::Testing::decodeInParts(bytes, u'|', 1, parts))
            got << row.caption();
        QCOMPARE(got, captions);
    }
    QStringList got;
    for (const ListRow &row : DelimitedListFile::decode(bytes, u'|'))
        got << row.caption();
    QCOMPARE(got, captions);
}

void TestDelimitedListFile::decodePadsToTheMinimumFieldCount_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<QList<QStringList>>("rows");

    QTest::newRow("short rows padded") << QByteArray("a|b\r\nc\r\n") << 3
                                       << QList<QStringList>{{"a", "b", ""}, {"c", "", ""}};
    QTest::newRow("longer row kept whole")
        << QByteArray("a|b|c|d\r\n") << 2 << QList<QStringList>{{"a", "b", "c", "d"}};
    QTest::newRow("minimum of one pads nothing") << QByteArray("a|b\r\n") << 1 << QList<QStringList>{{"a", "b"}};
    QTest::newRow("empty lines keep their one field")
        << QByteArray("\r\n\r\r\n\"\"\r\n|\r\n") << 3 << QList<QStringList>{{""}, {""}, {""}, {"", "", ""}};
    QTest::newRow("blank caption padded") << QByteArray(" \r\n") << 2 << QList<QStringList>{{" ", ""}};
    QTest::newRow("enclosed fields padded") << QByteArray("\"x|y\"|z\r\n") << 3 << QList<QStringList>{{"x|y", "z", ""}};
    QTest::newRow("unclosed quote takes the rest")
        << QByteArray("\"a|b|c\r\nd\r\n") << 2 << QList<QStringList>{{"a|b|c", ""}, {"d", ""}};
    QTest::newRow("lone CR and Windows-1252")
        << QByteArray("M\xfc\rller|\x80\r\n") << 3 << QList<QStringList>{{"Müller", "€", ""}};
}

void TestDelimitedListFile::decodePadsToTheMinimumFieldCount()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, minimum);
    QFETCH(QList<QStringList>, rows);
    for (const int parts : {1, 2, 3, 5, 8}) {
        QList<QStringList> got;
        for (const ListRow &row : DelimitedListFile::Testing::decodeInParts(bytes, u'|', minimum, parts))
            got << row.fields();
        QCOMPARE(got, rows);
    }
    QList<QStringList> got;
    for (const ListRow &row : DelimitedListFile::decode(bytes, u'|', minimum))
        got << row.fields();
    QCOMPARE(got, rows);
}

void TestDelimitedListFile::writerQuotesAndMends()
{
    ListTable table;
    const int r = table.appendRow();
    table.setCaption(r, QStringLiteral("a|b"));
    table.addSubItem(r, QStringLiteral("line1\r\nline2"));
    table.addSubItem(r, QStringLiteral("say \"hi\""));
    table.addSubItem(r,
                     QStringLiteral("end\x1a"
                                    "x|y"));
    QCOMPARE(DelimitedListFile::encode(table, u'|'), QByteArray("\"a|b\"|line1  line2|say \"hi\"|\"end x|y\"\r\n"));
}

void TestDelimitedListFile::roundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.dtb"));
    ListTable table;
    const QList<QStringList> rows = {
        {"Müller", "", "x|y", "say \"quoted\"", "a\"b", "\"last\""},
        {"", "€uro", "", ""},
        {"solo"},
        {"\"x|\"", "last|"},
    };
    for (const QStringList &fields : rows) {
        const int r = table.appendRow();
        table.setCaption(r, fields[0]);
        for (int i = 1; i < fields.size(); ++i)
            table.addSubItem(r, fields[i]);
    }
    DelimitedListFile::save(table, path, u'|');
    ListTable loaded;
    DelimitedListFile::load(loaded, path, u'|');
    QCOMPARE(loaded.rowCount(), rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        QStringList got{loaded.row(i).caption()};
        got += loaded.row(i).subItems();
        QCOMPARE(got, rows[i]);
    }
}

// Rows written as B, A, C into an ascending caption list load as A, B, C; empty captions read
// before the last non-empty one are sorted in (first), those after it stay at the end.
void TestDelimitedListFile::loadOrderWithEmptyCaptions()
{
    ListTable table;
    table.setAutoSort(true);
    table.loadRows(DelimitedListFile::decode("B|1\r\n|2\r\nA|3\r\nC|4\r\n|5\r\n|6\r\n", u'|'));
    QStringList got;
    for (int i = 0; i < table.rowCount(); ++i)
        got << table.row(i).field(1);
    QCOMPARE(got, (QStringList{"2", "3", "1", "4", "5", "6"}));
}

namespace {

int compareColumn(const ListRow &a, const ListRow &b, int column)
{
    return QString::compare(a.field(column), b.field(column));
}

// The load as the list itself would do it: append, set the caption (which re-sorts), add the
// sub-items.
QStringList replayRowByRow(const std::vector<ListRow> &rows, int column, bool ascending)
{
    ListTable table;
    table.setAutoSort(true);
    table.setCompareHandler(compareColumn);
    table.setSortColumn(column);
    table.setSortAscending(ascending);
    for (const ListRow &row : rows) {
        const int r = table.appendRow();
        table.setCaption(r, row.caption());
        const int at = table.rowCount() == 1 ? 0 : [&] {
            for (int i = 0; i < table.rowCount(); ++i)
                if (&table.row(i) != nullptr && table.row(i).caption() == row.caption()
                    && table.row(i).subItems().isEmpty())
                    return i;
            return -1;
        }();
        for (const QString &item : row.subItems())
            table.addSubItem(at, item);
    }
    QStringList ids;
    for (int i = 0; i < table.rowCount(); ++i)
        ids << table.row(i).subItems().value(2);
    return ids;
}

QStringList loadAtOnce(const std::vector<ListRow> &rows, int column, bool ascending)
{
    ListTable table;
    table.setAutoSort(true);
    table.setCompareHandler(compareColumn);
    table.setSortColumn(column);
    table.setSortAscending(ascending);
    table.loadRows(rows);
    QStringList ids;
    for (int i = 0; i < table.rowCount(); ++i)
        ids << table.row(i).subItems().value(2);
    return ids;
}

} // namespace

void TestDelimitedListFile::loadOrderMatchesRowByRowReplay_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("ascending");
    QTest::newRow("caption ascending") << 0 << true;
    QTest::newRow("caption descending") << 0 << false;
    QTest::newRow("sub-item ascending") << 1 << true;
    QTest::newRow("sub-item descending") << 1 << false;
}

void TestDelimitedListFile::loadOrderMatchesRowByRowReplay()
{
    QFETCH(int, column);
    QFETCH(bool, ascending);
    QRandomGenerator random(4711);
    const QStringList values = {"", "", "a", "b", "c"};
    for (int round = 0; round < 300; ++round) {
        std::vector<ListRow> rows;
        const int n = random.bounded(1, 12);
        for (int i = 0; i < n; ++i) {
            // Sub-item 2 is a unique id, so the replay can find the row it just appended.
            rows.push_back({values[random.bounded(values.size())],
                            {values[random.bounded(values.size())], QString(), QStringLiteral("#%1").arg(i)}});
            if (rows.back().caption().isEmpty() && random.bounded(2))
                rows.back().setField(0, QString());
        }
        // Captions must be unique among caption-only rows for the replay's lookup.
        for (int i = 0; i < n; ++i)
            if (!rows[i].caption().isEmpty())
                rows[i].setField(0, rows[i].caption() + QString::number(random.bounded(2)));
        QCOMPARE(loadAtOnce(rows, column, ascending), replayRowByRow(rows, column, ascending));
    }
}

void TestDelimitedListFile::missingFileLeavesListEmptyAndRaises()
{
    ListTable table;
    table.appendRow();
    QVERIFY_THROWS_EXCEPTION(OsError, DelimitedListFile::load(table, QStringLiteral("/nonexistent/x.dtb"), u'|'));
    QCOMPARE(table.rowCount(), 0);
}

QTEST_GUILESS_MAIN(TestDelimitedListFile)
#include "tst_delimitedlistfile.moc"
