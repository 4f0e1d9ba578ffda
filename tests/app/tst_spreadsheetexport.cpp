/*
 * Builds small lists, exports them to xlsx workbooks and compares what readWorkbook reads back
 * with the expected cells and layout. The tests go through exportList, which records the status
 * messages of the run, while a TestShell on the stack notes which file the export opens.
 * initTestCase must come first, since it points TMPDIR at a folder of the test's own. That folder
 * and the workbooks in it are shared by all the tests, so those that expect no new file compare
 * the folder before and after.
 */
#include "app/spreadsheetexport.h"
#include "config/messagetable.h"
#include "lists/listtable.h"
#include "platform/errors.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <cmath>

// The workbook export, read back by openpyxl: cells, formats, widths and heights, the private
// folder and the file names, and the failures.
class TestSpreadsheetExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void multiLineForm_data();
    void multiLineForm();
    void categoryForm_data();
    void categoryForm();
    void writesEveryValueAsTextWithItsRoles();
    void headerFormatCoversA1ToAZ1Only();
    void widthsAndHeightsFollowTheText();
    void longValuesAreCut();
    void filteredRowsStayEmpty();
    void privateFolderAndFileNames();
    void refusedTitleLeavesNoFile_data();
    void refusedTitleLeavesNoFile();
    void failedWriteRemovesThePartialFile();
    void unopenedWorkbookNamesItsFile();

private:
    // The default roles make sub-item 7 the multi-line text and sub-item 5 the categories.
    // Sub-items count from the second column, so sub-item n is field n + 1 of a row: 5 is column G
    // and 7 is column I.
    QString exportList(const ListTable &list, const QString &title = QStringLiteral("Termine"),
                       const SheetRoles &roles = {7, 5}, const SpreadsheetExport::RowFilter &skip = {});
    static QJsonObject cell(const QJsonObject &book, const QString &ref);

    // A member, so that workbooks of earlier tests stay in place for later ones; the folder goes
    // with its content when the test object is destroyed.
    QTemporaryDir m_tmp;
    MessageTable m_messages;
    // The messages of the latest export only, in the order they came.
    QStringList m_statuses;
};

void TestSpreadsheetExport::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    // Qt takes its temporary folder on Unix from TMPDIR, so this has to be set before the first
    // export asks for a place to write.
    qputenv("TMPDIR", QFile::encodeName(m_tmp.path()));
}

QString TestSpreadsheetExport::exportList(const ListTable &list, const QString &title, const SheetRoles &roles,
                                          const SpreadsheetExport::RowFilter &skip)
{
    // Cleared before the export rather than after it: when the export throws, the messages sent up
    // to the failure remain for the test to check.
    m_statuses.clear();
    const CommandFeedback feedback{[this](const QString &text) { m_statuses << text; }, {}};
    return SpreadsheetExport::ExportListToExcel(list, title, roles, feedback, m_messages, skip);
}

// Finds a cell by its reference, such as "B2". An empty object means the workbook lists no such
// cell, which differs from a blank cell that carries a format: that one comes back with a null
// value.
QJsonObject TestSpreadsheetExport::cell(const QJsonObject &book, const QString &ref)
{
    for (const QJsonValue &c : book[QStringLiteral("cells")].toArray()) {
        if (c[QStringLiteral("ref")].toString() == ref)
            return c.toObject();
    }
    return QJsonObject();
}

// The list belongs to `parent`, so callers never delete it. A row may have fewer fields than there
// are columns, or more; the fields are set as given, without padding or cutting.
static ListTable *makeList(int columns, const QList<QStringList> &rows, QObject *parent)
{
    auto *list = new ListTable(parent);
    QList<ListColumn> captions;
    for (int i = 0; i < columns; ++i)
        captions.append({QStringLiteral("Spalte %1").arg(i), 50});
    list->setColumns(captions);
    for (const QStringList &fields : rows) {
        const int r = list->appendRow();
        for (int f = 0; f < fields.size(); ++f)
            list->setField(r, f, fields[f]);
    }
    return list;
}

// A tilde ends a line. The lines are joined by CR LF and the last one keeps just its CR, so "a~b"
// gives two lines and "a~" only one, with no empty line after it. An empty value stays empty and
// gets no CR.
void TestSpreadsheetExport::multiLineForm_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("cell");
    QTest::newRow("two lines") << "a~b"
                               << "a\r\nb\r";
    QTest::newRow("tilde alone") << "~"
                                 << "\r";
    QTest::newRow("empty line between") << "a~~b"
                                        << "a\r\n\r\nb\r";
    QTest::newRow("ends in tilde") << "a~"
                                   << "a\r";
    QTest::newRow("one line") << "a"
                              << "a\r";
    QTest::newRow("empty") << ""
                           << "";
}

void TestSpreadsheetExport::multiLineForm()
{
    QFETCH(QString, stored);
    QFETCH(QString, cell);
    QCOMPARE(SpreadsheetExport::multiLineForm(stored), cell);
}

// A double tilde between two names becomes a comma and a space, while single tildes vanish. In
// "~Termin~~Aufgabe~" the outer two go and the inner pair turns into the separator. The mobile
// number shows that a single tilde inside a value is dropped as well.
void TestSpreadsheetExport::categoryForm_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("cell");
    QTest::newRow("two") << "~Termin~~Aufgabe~"
                         << "Termin, Aufgabe";
    QTest::newRow("one") << "~Privat~"
                         << "Privat";
    QTest::newRow("mobile number") << "0171~123"
                                   << "0171123";
    QTest::newRow("empty") << ""
                           << "";
}

void TestSpreadsheetExport::categoryForm()
{
    QFETCH(QString, stored);
    QFETCH(QString, cell);
    QCOMPARE(SpreadsheetExport::categoryForm(stored), cell);
}

void TestSpreadsheetExport::writesEveryValueAsTextWithItsRoles()
{
    TestShell shell;
    QObject owner;
    // Sub-items 5 and 7 (columns G and I) are the categories and the lines.
    const ListTable *list = makeList(9,
                                     {{"=1+2", "0123", "", "3.5", "", "", "~Termin~~Aufgabe~", "", "a~b"},
                                      {"kurz"},
                                      {"lang", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}},
                                     &owner);
    // The first row holds values a spreadsheet would like to convert: "=1+2" must not become a
    // formula, "0123" must keep its zero and "3.5" must not become a number.
    const QString path = exportList(*list);
    QCOMPARE(
        m_statuses,
        QStringList({"Excel wird gestartet....", "Datentransfer -> Excel....", "Datentransfer nach Excel beendet!"}));
    // Comparing the whole list also proves that the workbook was opened exactly once.
    QCOMPARE(shell.opened, QStringList{path});

    const QJsonObject book = readWorkbook(path);
    QCOMPARE(book[QStringLiteral("sheets")].toArray().first().toString(), QStringLiteral("Termine"));
    QCOMPARE(cell(book, "A1")[QStringLiteral("value")].toString(), QStringLiteral("Spalte 0"));
    QCOMPARE(cell(book, "I1")[QStringLiteral("value")].toString(), QStringLiteral("Spalte 8"));
    QCOMPARE(cell(book, "A2")[QStringLiteral("value")].toString(), QStringLiteral("=1+2"));
    QCOMPARE(cell(book, "B2")[QStringLiteral("value")].toString(), QStringLiteral("0123"));
    QCOMPARE(cell(book, "D2")[QStringLiteral("value")].toString(), QStringLiteral("3.5"));
    QVERIFY(cell(book, "C2").isEmpty()); // an empty value writes nothing
    QCOMPARE(cell(book, "G2")[QStringLiteral("value")].toString(), QStringLiteral("Termin, Aufgabe"));
    QCOMPARE(cell(book, "I2")[QStringLiteral("value")].toString(), QStringLiteral("a\r\nb\r"));
    QCOMPARE(cell(book, "A3")[QStringLiteral("value")].toString(), QStringLiteral("kurz"));
    QVERIFY(cell(book, "B3").isEmpty());
    // A row longer than the columns writes every sub-item; sub-item 7 is lines there too.
    QCOMPARE(cell(book, "I4")[QStringLiteral("value")].toString(), QStringLiteral("8\r"));
    QCOMPARE(cell(book, "L4")[QStringLiteral("value")].toString(), QStringLiteral("11"));
    // openpyxl reports "s" for a text cell. Blank cells that only carry a format have no value and
    // are left out of the type check, but they too must be aligned to the top.
    for (const QJsonValue &c : book[QStringLiteral("cells")].toArray()) {
        if (!c[QStringLiteral("value")].isNull())
            QCOMPARE(c[QStringLiteral("type")].toString(), QStringLiteral("s"));
        QCOMPARE(c[QStringLiteral("vertical")].toString(), QStringLiteral("top"));
    }
    QVERIFY(cell(book, "I2")[QStringLiteral("wrap")].toBool());
    QVERIFY(!cell(book, "A2")[QStringLiteral("wrap")].toBool());
}

// AZ is the 52nd column, index 51. The list has 60 columns so that the header runs past it: BA1,
// index 52, has a caption but no header format, and BH, index 59, is the last column.
void TestSpreadsheetExport::headerFormatCoversA1ToAZ1Only()
{
    TestShell shell;
    QObject owner;
    QStringList wide{"row"};
    for (int i = 1; i < 60; ++i)
        wide << QString::number(i);
    const ListTable *list = makeList(60, {wide}, &owner);
    const QJsonObject book = readWorkbook(exportList(*list, QStringLiteral("Kontakte")));
    for (const QString ref : {"A1", "Z1", "AZ1"}) {
        const QJsonObject c = cell(book, ref);
        QVERIFY2(c[QStringLiteral("bold")].toBool(), qPrintable(ref));
        QCOMPARE(c[QStringLiteral("size")].toDouble(), 11.0);
        // Only the last six digits, red, green and blue, are compared, so an alpha pair in front
        // does not matter.
        QCOMPARE(c[QStringLiteral("color")].toString().right(6), QStringLiteral("FF0000"));
    }
    QCOMPARE(cell(book, "BA1")[QStringLiteral("value")].toString(), QStringLiteral("Spalte 52"));
    QVERIFY(!cell(book, "BA1")[QStringLiteral("bold")].toBool());
    QVERIFY(!cell(book, "A2")[QStringLiteral("bold")].toBool());
    QCOMPARE(cell(book, "BH2")[QStringLiteral("value")].toString(), QStringLiteral("59"));

    // Blank header cells carry the format too.
    const ListTable *narrow = makeList(2, {}, &owner);
    const QJsonObject empty = readWorkbook(exportList(*narrow));
    // The list ends at column B, yet AZ1 must exist: a cell with the format and no value.
    QVERIFY(cell(empty, "AZ1")[QStringLiteral("bold")].toBool());
    QVERIFY(cell(empty, "AZ1")[QStringLiteral("value")].isNull());
}

void TestSpreadsheetExport::widthsAndHeightsFollowTheText()
{
    TestShell shell;
    QObject owner;
    const ListTable *list = makeList(
        9, {{"Meier", "", "", "", "", "", "", "", "eins~zweite Zeile~drei"}, {"x", "", "", "", "", "", "", "", "a"}},
        &owner);
    const QJsonObject book = readWorkbook(exportList(*list));
    const QJsonObject widths = book[QStringLiteral("widths")].toObject();
    // Column A: the caption "Spalte 0" (8) is its longest line; I: "zweite Zeile" (12).
    // The file holds the width with the library's padding for the cell margins.
    QCOMPARE(std::floor(widths[QStringLiteral("A")].toDouble()), 9.0);
    QCOMPARE(std::floor(widths[QStringLiteral("I")].toDouble()), 13.0);
    QCOMPARE(std::floor(widths[QStringLiteral("B")].toDouble()), 9.0); // "Spalte 1"
    // A column without text keeps the default width (8.43, stored with the same padding).
    QCOMPARE(widths[QStringLiteral("J")].toDouble(), 9.140625);
    QCOMPARE(widths[QStringLiteral("AZ")].toDouble(), 9.140625);
    // Each line takes 15 points, so the three lines of sheet row 2 need 45.
    const QJsonObject heights = book[QStringLiteral("heights")].toObject();
    // Three lines: two line feeds.
    QCOMPARE(heights[QStringLiteral("2")].toDouble(), 45.0);
    // "a" with its CR holds one line feed fewer than a line break: the row keeps its height.
    QVERIFY(!heights.contains(QStringLiteral("3")) || heights[QStringLiteral("3")].toDouble() == 15.0);
}

void TestSpreadsheetExport::longValuesAreCut()
{
    TestShell shell;
    QObject owner;
    const ListTable *list = makeList(1, {{QString(40000, u'x')}}, &owner);
    const QJsonObject book = readWorkbook(exportList(*list));
    // Excel holds at most 32767 characters in a cell and allows a column width of at most 255. The
    // value of 40000 characters exceeds both, so the text is cut and the width stops at its limit.
    QCOMPARE(cell(book, "A2")[QStringLiteral("value")].toString().size(), 32767);
    QCOMPARE(std::floor(book[QStringLiteral("widths")].toObject()[QStringLiteral("A")].toDouble()), 255.0);
}

void TestSpreadsheetExport::filteredRowsStayEmpty()
{
    TestShell shell;
    QObject owner;
    const ListTable *list = makeList(2, {{"eins"}, {"versteckt"}, {"drei"}}, &owner);
    // The filter returns true for a row to leave out. Such a row keeps its place in the sheet:
    // "versteckt" would be in row 3, which stays empty, and "drei" remains in row 4 instead of
    // moving up.
    const QJsonObject book = readWorkbook(exportList(*list, QStringLiteral("Kontakte"), {},
                                                     [](const ListRow &row) { return row.view(0) == u"versteckt"; }));
    QCOMPARE(cell(book, "A2")[QStringLiteral("value")].toString(), QStringLiteral("eins"));
    QVERIFY(cell(book, "A3").isEmpty());
    QCOMPARE(cell(book, "A4")[QStringLiteral("value")].toString(), QStringLiteral("drei"));
}

void TestSpreadsheetExport::privateFolderAndFileNames()
{
    TestShell shell;
    // The fixed clock gives both exports the same second and so the same time stamp in the name;
    // the second file must then get the suffix -2 rather than replace the first.
    TestClock clock(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    QObject owner;
    const ListTable *list = makeList(1, {{"a"}}, &owner);
    const QString first = exportList(*list);
    const QString second = exportList(*list);
    const QFileInfo folder(QFileInfo(first).absolutePath());
    // For a folder, absolutePath() is its parent, so this checks that the private folder lies
    // directly in the test's TMPDIR.
    QCOMPARE(folder.absolutePath(), QFileInfo(m_tmp.path()).absoluteFilePath());
    QVERIFY(folder.fileName().startsWith(QStringLiteral("pendrel-")));
    QCOMPARE(fileMode(folder.absoluteFilePath()), 0700);
    QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("Termine-20260304-050607.xlsx"));
    QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("Termine-20260304-050607-2.xlsx"));
    QCOMPARE(QFileInfo(second).absolutePath(), folder.absoluteFilePath());
    QCOMPARE(fileMode(first), 0600);
    QVERIFY(!readWorkbook(second).isEmpty());
}

// Excel sheet names have at most 31 characters, no brackets or slashes and no apostrophe at the
// start, and each row breaks one of these rules. The title also begins the file name, where a
// slash would lead into another folder.
void TestSpreadsheetExport::refusedTitleLeavesNoFile_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("bracket") << "Termine [alt]";
    QTest::newRow("too long") << QString(32, u'x');
    QTest::newRow("apostrophe first") << "'Termine";
    QTest::newRow("slash") << "../Termine";
}

void TestSpreadsheetExport::refusedTitleLeavesNoFile()
{
    QFETCH(QString, title);
    TestShell shell;
    QObject owner;
    const ListTable *list = makeList(1, {{"a"}}, &owner);
    // Earlier tests may have left workbooks here, so the folder is compared with this list instead
    // of being expected empty.
    const QStringList before = QDir(SpreadsheetExport::workbookFolder()).entryList(QDir::Files);
    QVERIFY_THROWS_EXCEPTION(PendrelError, exportList(*list, title));
    // The refusal comes after the start message and before the transfer is announced.
    QCOMPARE(m_statuses, QStringList{"Excel wird gestartet...."});
    QCOMPARE(QDir(SpreadsheetExport::workbookFolder()).entryList(QDir::Files), before);
    QVERIFY(shell.opened.isEmpty());
}

void TestSpreadsheetExport::failedWriteRemovesThePartialFile()
{
    TestShell shell;
    QObject owner;
    QStringList big;
    for (int i = 0; i < 40; ++i)
        big << QString(1000, QChar(u'a' + i % 26));
    const ListTable *list = makeList(40, {big, big, big}, &owner);
    const QStringList before = QDir(SpreadsheetExport::workbookFolder()).entryList(QDir::Files);
    {
        // The limit lives only in this block, so it has ended before the checks below. The list
        // holds 120 values of 1000 characters each, and the export must throw when its write
        // fails.
        FileSizeLimit limit(2000);
        QVERIFY_THROWS_EXCEPTION(PendrelError, exportList(*list));
    }
    QCOMPARE(QDir(SpreadsheetExport::workbookFolder()).entryList(QDir::Files), before);
    QVERIFY(shell.opened.isEmpty());
    // An export that failed must not end by reporting success.
    QVERIFY(m_statuses.last() != QStringLiteral("Datentransfer nach Excel beendet!"));
}

void TestSpreadsheetExport::unopenedWorkbookNamesItsFile()
{
    TestShell shell;
    // Makes the opening of the workbook fail, although the export itself succeeds.
    shell.result = false;
    TestMessageBoxes boxes;
    QObject owner;
    const ListTable *list = makeList(1, {{"a"}}, &owner);
    const QString path = exportList(*list);
    // A workbook that could not be shown is kept and its path still returned. The message box
    // names that path so the user can open the file by hand, and the last status still reports a
    // finished transfer.
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(boxes.texts(), QStringList{m_messages[Msg::FileShowFailed] + "\n\r" + path});
    QCOMPARE(m_statuses.last(), QStringLiteral("Datentransfer nach Excel beendet!"));
}

QTEST_GUILESS_MAIN(TestSpreadsheetExport)
#include "tst_spreadsheetexport.moc"
