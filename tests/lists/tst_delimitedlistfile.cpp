/*
 * Checks how list rows become bytes of a delimited file and come back. Single lines go through
 * splitLine, whole byte arrays through decode and encode, and real files through save and load,
 * each compared with literal fields or bytes. Quotes get the most cases, because a quote may
 * enclose a field or belong to its text, and lines of an earlier writer must still read. The last
 * tests compare the order loadRows gives an auto-sorting list with that of a list filled row by
 * row, and check a load that fails.
 */
#include "lists/delimitedlistfile.h"
#include "platform/ansitext.h"
#include "platform/errors.h"
#include "support/quotedvalues.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

// Qt Test runs the private slots in the order they are declared. A slot with a twin ending in
// _data runs once for each row the twin adds, and fetches the columns by name and type, so a
// renamed column must change in both.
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
    void quotedValuesWrittenAndReadBack_data();
    void quotedValuesWrittenAndReadBack();
    void linesOfTheEarlierWriter_data();
    void linesOfTheEarlierWriter();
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
    // A line has one field more than it has separating delimiters: "Meier" gives one, "Meier|"
    // two, "|" two empty ones, and the empty line still one empty field.
    QTest::newRow("caption alone") << "Meier" << bar << QStringList{"Meier"};
    QTest::newRow("caption and one delimiter") << "Meier|" << bar << QStringList{"Meier", ""};
    QTest::newRow("delimiter alone") << "|" << bar << QStringList{"", ""};
    QTest::newRow("two delimiters in a row") << "a||b" << bar << QStringList{"a", "", "b"};
    QTest::newRow("empty line") << "" << bar << QStringList{""};
    QTest::newRow("quoted caption") << "\"a|b\"|c" << bar << QStringList{"a|b", "c"};
    QTest::newRow("quoted middle") << "a|\"b|c\"|d" << bar << QStringList{"a", "b|c", "d"};
    QTest::newRow("quoted last") << "a|\"b|c\"" << bar << QStringList{"a", "b|c"};
    // Alone on its line, a quoted field loses its quotes. As the last of several fields it loses
    // them only if it holds the delimiter, as in "quoted last" above; the next case keeps them
    // around c.
    QTest::newRow("single quoted field") << "\"abc\"" << bar << QStringList{"abc"};
    QTest::newRow("all quoted, semicolon") << "\"a\";\"b\";\"c\""
                                           << ";" << QStringList{"a", "b", "\"c\""};
    QTest::newRow("quote inside value") << "ab\"cd|e" << bar << QStringList{"ab\"cd", "e"};
    QTest::newRow("quote inside single value") << "ab\"cd" << bar << QStringList{"ab\"cd"};
    // An enclosure ends at a quote standing directly before a delimiter or the line's end. The
    // quote before x has neither after it, so it stays in the value: a|b"x.
    QTest::newRow("quoted value with inner quote") << "\"a|b\"x\"|c" << bar << QStringList{"a|b\"x", "c"};
    // Without a closing quote the opening one is plain text, and the line is split at the
    // delimiters after it as well.
    QTest::newRow("opening quote without a close") << "a|\"b|c" << bar << QStringList{"a", "\"b", "c"};
    QTest::newRow("opening quote without a close, caption") << "\"abc|def" << bar << QStringList{"\"abc", "def"};
    QTest::newRow("opening quote without a close, alone") << "\"abc" << bar << QStringList{"\"abc"};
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
    // One LF anywhere before Ctrl+Z settles that LF ends the lines; every CR is then dropped, even
    // one inside a line, so a CR b reads as ab.
    QTest::newRow("lone CR dropped") << QByteArray("a\rb\r\nc") << QStringList{"ab", "c"};
    QTest::newRow("lone CR dropped where a lone LF ends a line") << QByteArray("a\rb\nc\r") << QStringList{"ab", "c"};
    // A file from an old Mac tool or a line-end conversion: its lines end in CR alone.
    QTest::newRow("CR ends lines in a file without LF") << QByteArray("a\rb\rc\r") << QStringList{"a", "b", "c"};
    QTest::newRow("CR ends lines, last without") << QByteArray("a\rb") << QStringList{"a", "b"};
    QTest::newRow("CR ends lines, empty lines are rows") << QByteArray("\r\rx\r") << QStringList{"", "", "x"};
    // What follows Ctrl+Z is not part of the text, so this LF does not count and CR still ends the
    // lines.
    QTest::newRow("CR ends lines, LF after Ctrl+Z") << QByteArray("a\rb\r\x1a\n") << QStringList{"a", "b"};
    QTest::newRow("empty lines are rows") << QByteArray("\r\n\r\nx\r\n") << QStringList{"", "", "x"};
    // The literal is in two pieces because a hex escape takes every hex digit after it: written
    // together, the c would become part of the escape.
    QTest::newRow("Ctrl+Z ends the file") << QByteArray("a\r\nb\x1a"
                                                        "c\r\nd\r\n")
                                          << QStringList{"a", "b"};
    // No bytes give no rows, unlike an empty line, which gives a row with one empty field.
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    // The bytes are Windows-1252, where FC is ü and 80 is the euro sign.
    QTest::newRow("Windows-1252") << QByteArray("M\xfcller\r\n\x80\r\n") << QStringList{"Müller", "€"};
}

void TestDelimitedListFile::decodeLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, captions);
    // A big file is decoded in parts; parts of a few bytes split these lines everywhere.
    for (const int parts : {1, 2, 3, 5, 8}) {
        // Whether a CR ends a line can depend on an LF that lies in another part, so the parts
        // cannot be read without regard to each other. Some counts exceed the bytes there are: the
        // empty file is also asked for in 8 parts. The minimum of 1 keeps padding out of this
        // test.
        QStringList got;
        for (const ListRow &row : DelimitedListFile::Testing::decodeInParts(bytes, u'|', 1, parts))
            got << row.caption();
        QCOMPARE(got, captions);
    }
    // The ordinary call, with no number of parts given, must find the same rows.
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
    // The minimum only adds fields; the four fields here stay although two are asked for.
    QTest::newRow("longer row kept whole")
        << QByteArray("a|b|c|d\r\n") << 2 << QList<QStringList>{{"a", "b", "c", "d"}};
    QTest::newRow("minimum of one pads nothing") << QByteArray("a|b\r\n") << 1 << QList<QStringList>{{"a", "b"}};
    // A line with nothing in it, with only a dropped CR, or with just a pair of quotes keeps its
    // single empty field whatever the minimum. A lone delimiter already makes two fields, so that
    // row is filled up to three.
    QTest::newRow("empty lines keep their one field")
        << QByteArray("\r\n\r\r\n\"\"\r\n|\r\n") << 3 << QList<QStringList>{{""}, {""}, {""}, {"", "", ""}};
    // A blank is a caption, so this line counts as filled and is padded.
    QTest::newRow("blank caption padded") << QByteArray(" \r\n") << 2 << QList<QStringList>{{" ", ""}};
    QTest::newRow("enclosed fields padded") << QByteArray("\"x|y\"|z\r\n") << 3 << QList<QStringList>{{"x|y", "z", ""}};
    QTest::newRow("opening quote without a close")
        << QByteArray("\"a|b|c\r\nd\r\n") << 4 << QList<QStringList>{{"\"a", "b", "c", ""}, {"d", "", "", ""}};
    QTest::newRow("lone CR and Windows-1252")
        << QByteArray("M\xfc\rller|\x80\r\n") << 3 << QList<QStringList>{{"Müller", "€", ""}};
    // Without LF the two CRs in a row enclose an empty line, which stays one field long between
    // padded rows.
    QTest::newRow("CR line ends, enclosed fields and Windows-1252")
        << QByteArray("\"x|y\"|z\rM\xfcller|\x80\r\r|\r") << 3
        << QList<QStringList>{{"x|y", "z", ""}, {"Müller", "€", ""}, {""}, {"", "", ""}};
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
    // CR, LF and Ctrl+Z each become a blank, since in the file they would end the row or the whole
    // text; such values do not come back as they were. Only the two values holding the delimiter
    // are enclosed. The quotes around hi need no enclosure, as they do not open the field.
    QCOMPARE(DelimitedListFile::encode(table, u'|'), QByteArray("\"a|b\"|line1  line2|say \"hi\"|\"end x|y\"\r\n"));
}

void TestDelimitedListFile::roundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.dtb"));
    ListTable table;
    // The rows differ in length on purpose: load is called without a minimum, so each must return
    // with its own number of fields, trailing empty ones included. "last" checks that quotes
    // belonging to a last value survive.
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
    // Auto-sort is not switched on in either list, so the rows are expected in the order they were
    // added.
    QCOMPARE(loaded.rowCount(), rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        QStringList got{loaded.row(i).caption()};
        got += loaded.row(i).subItems();
        QCOMPARE(got, rows[i]);
    }
}

namespace {

// The same line with "|" and ";" swapped: a table for "|" then holds for ";" as well.
template<class Text> Text withDelimiter(Text text, QChar delimiter)
{
    if (delimiter == u'|')
        return text;
    // Both characters change places, so a value that holds the other one as plain text still does:
    // a|b;c becomes a;b|c. Replacing only the bar would turn that semicolon into a delimiter.
    for (auto &c : text) {
        if (c == '|')
            c = ';';
        else if (c == ';')
            c = '|';
    }
    return text;
}

} // namespace

void TestDelimitedListFile::quotedValuesWrittenAndReadBack_data()
{
    QTest::addColumn<QChar>("delimiter");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("written");
    // The last field has its own written form because the reader treats quotes there differently
    // from those in earlier fields.
    QTest::addColumn<QByteArray>("writtenLast");
    for (const QChar delimiter : {QChar(u'|'), QChar(u';')}) {
        for (const QuotedValue &v : quotedValues()) {
            // Each value runs once per delimiter; the delimiter in the name keeps the two rows
            // apart in the test's output.
            QTest::addRow("%s, '%c'", v.name, char(delimiter.unicode()))
                << delimiter << withDelimiter(v.value, delimiter) << withDelimiter(v.written, delimiter)
                << withDelimiter(v.writtenLast, delimiter);
        }
    }
}

// Every value comes back as it was, as the caption, in the middle, as the last field and alone;
// a value without a double quote is written as it always was.
void TestDelimitedListFile::quotedValuesWrittenAndReadBack()
{
    QFETCH(QChar, delimiter);
    QFETCH(QString, value);
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, writtenLast);
    const QList<QStringList> rows{{value, "m", value, "z", value}, {value}, {"a", value}};
    ListTable table;
    for (const QStringList &fields : rows)
        table.appendRow(ListRow::fromFields(fields));

    const char d = char(delimiter.unicode());
    const QByteArray bytes = DelimitedListFile::encode(table, delimiter);
    // For a|b with the bar, the first line is "a|b"|m|"a|b"|z|"a|b". A value alone on its line is
    // expected in the form of a caption, not of a last field, because the reader takes enclosing
    // quotes off a lone field.
    QCOMPARE(bytes,
             written + d + "m" + d + written + d + "z" + d + writtenLast + "\r\n" + written + "\r\n" + "a" + d
                 + writtenLast + "\r\n");
    QList<QStringList> read;
    for (const ListRow &row : DelimitedListFile::decode(bytes, delimiter))
        read << row.fields();
    // An empty value alone is an empty line, whose row keeps its one empty field.
    QCOMPARE(read, rows);
}

void TestDelimitedListFile::linesOfTheEarlierWriter_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("recordFields");
    QTest::addColumn<QStringList>("fields");
    // The default of one field is a count no line can fall short of, so those cases are neither
    // padded nor split again for being too short.
    const auto add = [](const char *name, const char *line, const QStringList &fields, int recordFields = 1) {
        QTest::newRow(name) << QByteArray(line) << recordFields << fields;
    };

    // Values it wrote as they stand: a quote opening a field is taken as an enclosure only where
    // a quote closes it, and then only around a delimiter.
    add("quoted name first", R"("Bob" Smith|Builder)", {R"("Bob" Smith)", "Builder"});
    add("opening quote only", R"(Meier|"0221|Köln)", {"Meier", R"("0221)", "Köln"});
    add("quoted word, then a date", R"("Projekt" Start|2024-05-01|10:00)",
        {R"("Projekt" Start)", "2024-05-01", "10:00"});
    // The quote before the bar could close an enclosure, but a"b holds no delimiter and does hold
    // a quote, so all three quotes are text. A whole field without quotes inside, such as "XY"
    // further down, does lose its enclosing pair.
    add("quote pair without a delimiter inside", R"("a"b"|x)", {R"("a"b")", "x"});
    add("quote alone", R"(a|"|b)", {"a", R"(")", "b"});
    add("only quotes", R"(a|"""|b)", {"a", R"(""")", "b"});
    add("quotes inside", R"(Firma "XY" GmbH|5"|a""b)", {R"(Firma "XY" GmbH)", R"(5")", R"(a""b)"});
    add("quoted last field", R"(a|"XY")", {"a", R"("XY")"});
    // In the last field two quotes are a value of two characters; in the middle of a line, as
    // below, they enclose an empty one.
    add("two quotes last", R"(a|"")", {"a", R"("")"});

    // Values holding the delimiter, enclosed with their quotes as they stand.
    add("enclosed, quote inside", R"("a"b|c"|x)", {R"(a"b|c)", "x"});
    add("enclosed, quotes before the delimiter", R"(Meier|"Haus "A"|B"|Köln)", {"Meier", R"(Haus "A"|B)", "Köln"});
    // Of the two quotes before the bar, the second closes the field and the first belongs to the
    // value, a|b".
    add("enclosed, quote at the end", R"("a|b""|x)", {R"(a|b")", "x"});
    add("enclosed, quoted", R"(""a|b""|x)", {R"("a|b")", "x"});
    add("enclosed last field", R"(x|"a"b|c")", {"x", R"(a"b|c)"});

    // Quotes that enclose whole fields are enclosures, as in a mail program's export.
    add("quoted middle field", R"(a|"XY"|b)", {"a", "XY", "b"});
    add("two quotes in the middle", R"(a|""|b)", {"a", "", "b"});
    add("all fields quoted", R"("a";"b";"c")", {"a", "b", R"("c")"});

    // A quote opening a field and one closing a later field could be an enclosure of the fields
    // between them. With single quotes inside only an earlier version wrote it, and those wrote
    // every record whole: where it leaves the record short, the line is split at every delimiter.
    add("quote opening a field, one closing a later one", R"("Bob" Smith|Builder|5"|x)",
        {R"(Bob" Smith|Builder|5)", "x"});
    // Read as an enclosure the line has two fields, short of four. Split at every delimiter it has
    // exactly four, so that reading is taken.
    add("the same as a record of four fields", R"("Bob" Smith|Builder|5"|x)",
        {R"("Bob" Smith)", "Builder", R"(5")", "x"}, 4);
    // Here even the split at every delimiter gives only four of five fields, so the enclosure
    // stands and the row is padded.
    add("the same as a record of five fields", R"("Bob" Smith|Builder|5"|x)",
        {R"(Bob" Smith|Builder|5)", "x", "", "", ""}, 5);
    // The split at every delimiter still takes the quotes off a field they enclose whole: "XY"
    // gives XY.
    add("a record's quoted topic and contact", R"("Projekt" Start|2024-05-01|"XY"|Text)",
        {R"("Projekt" Start)", "2024-05-01", "XY", "Text"}, 4);
    add("enclosed, in a record of its fields", R"("a"b|c"|x)", {R"(a"b|c)", "x"}, 2);
    add("enclosed, in a record of more fields", R"("a"b|c"|x)", {R"("a"b)", R"(c")", "x"}, 3);

    // What these lines held cannot be told from new lines: they read as a new line does.
    add("quote before the delimiter", R"("a"|"b")", {"a", R"("b")"});
    // Splitting would give the four fields asked for, but with no quote inside, the enclosure is
    // kept and two empty fields are added.
    add("enclosure without quotes inside, in a short record", R"("0221|x|5"|y)", {"0221|x|5", "y", "", ""}, 4);
    // A pair of quotes inside an enclosure reads as one.
    add("enclosed, two quotes inside", R"("a""b|c"|x)", {R"(a"b|c)", "x"});
}

void TestDelimitedListFile::linesOfTheEarlierWriter()
{
    QFETCH(QByteArray, line);
    QFETCH(int, recordFields);
    QFETCH(QStringList, fields);
    // The lines carry no delimiter of their own in the table; a line without a bar is one of those
    // written with semicolons.
    const QChar delimiter = line.contains('|') ? u'|' : u';';
    // The source text is UTF-8 while the decoder expects Windows-1252, so the ö is put in as its
    // single byte F6. The record's field count goes in as the minimum, which both pads and decides
    // about splitting again.
    const std::vector<ListRow> rows =
        DelimitedListFile::decode(line.replace("Köln", "K\xf6ln"), delimiter, recordFields);
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows[0].fields(), fields);
}

// Rows written as B, A, C into an ascending caption list load as A, B, C; empty captions read
// before the last non-empty one are sorted in (first), those after it stay at the end.
void TestDelimitedListFile::loadOrderWithEmptyCaptions()
{
    ListTable table;
    table.setAutoSort(true);
    table.loadRows(DelimitedListFile::decode("B|1\r\n|2\r\nA|3\r\nC|4\r\n|5\r\n|6\r\n", u'|'));
    QStringList got;
    // The second field tells apart the three rows whose captions are all empty. C is the last
    // caption to sort the list, which then reads 2, 3, 1, 4; rows 5 and 6 follow unsorted.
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
        // The new row's number holds only until its caption is set, as the re-sort may move it.
        // That sort also happens before the row has sub-items, which matters when the list is
        // sorted by one.
        const int r = table.appendRow();
        table.setCaption(r, row.caption());
        // Finished rows already have their three sub-items, so the row with this caption and none
        // is the one just added. The index found is used for all its sub-items, which relies on
        // adding them not moving the row.
        const int at = table.rowCount() == 1 ? 0 : [&] {
            for (int i = 0; i < table.rowCount(); ++i)
                if (table.row(i).caption() == row.caption() && table.row(i).subItems().isEmpty())
                    return i;
            return -1;
        }();
        for (const QString &item : row.subItems())
            table.addSubItem(at, item);
    }
    // The ids rather than the captions are compared, so that a different order among equal rows
    // shows as well.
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
    // The sort settings match those of the replay and are made before the load, as the rows are
    // ordered by them while they come in.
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
    // The fixed seed gives the same lists in every run, so a failure can be repeated.
    QRandomGenerator random(4711);
    // The empty string stands twice, so that two in five captions and sort values are empty on
    // average; where empty captions lie decides which rows stay unsorted at the end.
    const QStringList values = {"", "", "a", "b", "c"};
    for (int round = 0; round < 300; ++round) {
        std::vector<ListRow> rows;
        // The upper bound is excluded: 1 to 11 rows.
        const int n = random.bounded(1, 12);
        for (int i = 0; i < n; ++i) {
            // Sub-item 2 is a unique id, so the replay can find the row it just appended.
            rows.push_back({values[random.bounded(values.size())],
                            {values[random.bounded(values.size())], QString(), QStringLiteral("#%1").arg(i)}});
            // About half of the empty captions become null strings, so that both kinds of empty
            // caption are loaded.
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
    // The row is there so that the count of 0 below proves that a failed load has emptied the
    // list.
    table.appendRow();
    QVERIFY_THROWS_EXCEPTION(OsError, DelimitedListFile::load(table, QStringLiteral("/nonexistent/x.dtb"), u'|'));
    QCOMPARE(table.rowCount(), 0);
}

QTEST_GUILESS_MAIN(TestDelimitedListFile)
#include "tst_delimitedlistfile.moc"
