/*
 * Checks the text exports of contacts by comparing complete expected output, line for line, with
 * what the export code returns. Each test describes contacts as maps from field to text, turns
 * them into list rows and passes them to the contact block, the web page or the birthday list. The
 * birthday tests take two steps: fillGrid first selects and sorts the dated contacts into a grid,
 * and lines then turns that grid into text, so the grid must be filled before lines is called. The
 * tests share no mutable state; tables, grids and layouts are built afresh in each one.
 */
#include "app/appstate.h"
#include "config/messagetable.h"
#include "contacts/birthdaylist.h"
#include "contacts/contactblock.h"
#include "contacts/contactcolumns.h"
#include "contacts/contacthtmlpage.h"
#include "contacts/contactrecord.h"
#include "lists/listtable.h"
#include "lists/sortgrid.h"
#include "platform/ansitext.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "support/recordrows.h"

#include <QTest>

using F = ContactRecord::Field;
using RecordRows::Fields;
using DateForm = ContactBlock::DateForm;
using Extent = ContactBlock::Extent;

// Lets QTest::addColumn and QFETCH carry these types through the meta type system. The
// declarations have to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(Fields)
Q_DECLARE_METATYPE(ContactBlock::DateForm)
Q_DECLARE_METATYPE(ContactBlock::Extent)

namespace {

// Builds a row from just the fields a test cares about. The tests count on the remaining fields
// reading as empty: an empty map gives a contact that writes no block lines.
ListRow contact(const Fields &fields)
{
    return RecordRows::record(ContactRecord::FieldCount, fields);
}

// Rows go in as listed, and that order matters: it is the order of the exports and decides between
// equal birthdays.
void fillTable(ListTable &table, const QList<Fields> &contacts)
{
    std::vector<ListRow> rows;
    for (const Fields &fields : contacts)
        rows.push_back(contact(fields));
    table.setRows(std::move(rows));
}

// Takes the captions in the order of the column definitions, so a caption's index is its field
// number. The block looks captions up by that index.
QStringList defaultCaptions()
{
    QStringList captions;
    for (const ListColumn &column : ContactColumns::definitions())
        captions << column.caption;
    return captions;
}

// The category names stand in box order. Exports follow this order and not the order in which a
// contact stores its categories.
ContactBlock::Layout layout(DateForm form = DateForm::Stored, Extent extent = Extent::Whole)
{
    return {defaultCaptions(), {"Familie", "Freunde", "Arbeit"}, form, extent};
}

// Hands the block a field reader instead of the row itself. The reader holds the row by reference,
// which is enough because the lines are complete before the row goes out of scope.
QStringList block(const Fields &fields, const ContactBlock::Layout &layout)
{
    const ListRow row = contact(fields);
    return ContactBlock::lines([&row](F f) { return row.field(f); }, layout);
}

} // namespace

// The texts of the print and export commands, built without a window: the contact block, the web
// page and the birthday and anniversary lists.
class TestContactExports : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test does not count a slot ending in _data as a test of its own. It calls it ahead of the
    // slot with the same stem and then runs that slot once for each row, so the two names must
    // stay in step.
    void blockLines_data();
    void blockLines();
    void blockWritesEveryLineInItsOrder();
    void blockTakesTheCaptionsAsShown();
    void listLinesEndEveryContactAndLeaveOutHidden();

    void htmlPageLineByLine();
    void htmlPageWithEveryoneHidden();
    void htmlEscapesMarkup_data();
    void htmlEscapesMarkup();

    void birthdayGridSortsByMonthThenDayInListOrder();
    void birthdayGridWithoutDatedContact();
    void birthdayListLines_data();
    void birthdayListLines();
    void birthdayListHeadingsAndNamelessEntries();
    void anniversaryListCarriesTheYearAddition();
    void unreadableYearIsAnError();
};

// Each row names the fields, the date form, the extent and the complete block, so a line too many
// fails as surely as a missing one.
void TestContactExports::blockLines_data()
{
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<DateForm>("form");
    QTest::addColumn<Extent>("extent");
    QTest::addColumn<QStringList>("expected");

    const auto W = Extent::Whole;
    const auto S = DateForm::Stored;
    QTest::newRow("last name alone") << Fields{{F::LastnameOrCompany, "Muster"}} << S << W << QStringList{"Muster"};
    QTest::newRow("first name alone") << Fields{{F::Firstname, "Anna"}} << S << W << QStringList{"Anna"};
    QTest::newRow("salutation and both names")
        << Fields{{F::Salutation, "Frau"}, {F::Firstname, "Anna"}, {F::LastnameOrCompany, "Muster"}} << S << W
        << QStringList{"Frau", "Anna Muster"};
    QTest::newRow("postal code alone") << Fields{{F::PostalCode, "70173"}} << S << W << QStringList{"70173"};
    QTest::newRow("city alone") << Fields{{F::City, "Stuttgart"}} << S << W << QStringList{"Stuttgart"};
    QTest::newRow("postal code and city")
        << Fields{{F::PostalCode, "70173"}, {F::City, "Stuttgart"}} << S << W << QStringList{"70173 Stuttgart"};
    // Only an empty text leaves a line out; a single blank counts as content. The phone line
    // therefore ends in two blanks, one after the colon and one from the value.
    QTest::newRow("blanks are values") << Fields{{F::Street, " "}, {F::PhonePrivate, " "}} << S << W
                                       << QStringList{" ", "Telefon (privat):  "};

    // Notes without a tilde share the line with their caption. As soon as there is one, the
    // caption stands alone and the parts follow on lines of their own.
    QTest::newRow("notes a") << Fields{{F::Notes, "a"}} << S << W << QStringList{"Sonstiges: a"};
    QTest::newRow("notes a~b") << Fields{{F::Notes, "a~b"}} << S << W << QStringList{"Sonstiges:", "a", "b"};
    QTest::newRow("notes a~~b") << Fields{{F::Notes, "a~~b"}} << S << W << QStringList{"Sonstiges:", "a", "", "b"};
    // A closing tilde ends a line and does not open another: "a~" gives just "a", and "~" alone
    // gives one empty line.
    QTest::newRow("notes a~") << Fields{{F::Notes, "a~"}} << S << W << QStringList{"Sonstiges:", "a"};
    QTest::newRow("notes ~") << Fields{{F::Notes, "~"}} << S << W << QStringList{"Sonstiges:", ""};

    // The date 1900-01-01 means no date, like an empty field, and must be left out in all three
    // forms and for all three date fields.
    const QList<std::pair<const char *, DateForm>> forms = {
        {"panel", DateForm::Panel}, {"stored", DateForm::Stored}, {"rearranged", DateForm::Rearranged}};
    for (const auto &[name, form] : forms) {
        QTest::addRow("%s: no date", name) << Fields{{F::Birthday, ""}} << form << W << QStringList();
        QTest::addRow("%s: 1900-01-01", name)
            << Fields{{F::Birthday, "1900-01-01"}, {F::Anniversary, "1900-01-01"}, {F::DayOfDeath, "1900-01-01"}}
            << form << W << QStringList();
    }
    // For a well-formed date the panel and rearranged forms agree: 1976-03-05 becomes 05.03.1976
    // in both. The two rows after these show where they part.
    const Fields dated = {{F::Birthday, "1976-03-05"}, {F::Anniversary, "2001-12-24"}, {F::DayOfDeath, "2020-07-01"}};
    QTest::newRow("panel: a date") << dated << DateForm::Panel << W
                                   << QStringList{"Geburtstag: 05.03.1976", "Jahrestag: 24.12.2001",
                                                  "Todestag: 01.07.2020"};
    QTest::newRow("stored: a date") << dated << DateForm::Stored << W
                                    << QStringList{"Geburtstag: 1976-03-05", "Jahrestag: 2001-12-24",
                                                   "Todestag: 2020-07-01"};
    QTest::newRow("rearranged: a date") << dated << DateForm::Rearranged << W
                                        << QStringList{"Geburtstag: 05.03.1976", "Jahrestag: 24.12.2001",
                                                       "Todestag: 01.07.2020"};
    // The panel form recognises a date that is already dotted and keeps it, dropping what follows
    // the date.
    QTest::newRow("panel: a dotted date stands")
        << Fields{{F::Birthday, "05.03.1976 x"}} << DateForm::Panel << W << QStringList{"Geburtstag: 05.03.1976"};
    // The rearranged form cuts by position without checking the text. With "1976" the year is
    // found but month and day are empty, which leaves "..1976".
    QTest::newRow("rearranged: short text")
        << Fields{{F::Birthday, "1976"}} << DateForm::Rearranged << W << QStringList{"Geburtstag: ..1976"};

    // Stored categories are each wrapped in tildes. The output walks the box names and picks those
    // the contact has, so Familie comes before Arbeit although it is stored last, and a name
    // without a box is dropped.
    QTest::newRow("categories in box order, unknown names vanish")
        << Fields{{F::Categories, "~Arbeit~~Unbekannt~~Familie~"}} << S << W
        << QStringList{"Kategorie: Familie, Arbeit"};
    QTest::newRow("categories: letter case counts") << Fields{{F::Categories, "~familie~"}} << S << W << QStringList();

    // The address ends with the country. Phone, birthday, notes and category are filled here to
    // prove that they are cut off, not merely absent.
    QTest::newRow("address only") << Fields{{F::Salutation, "Herr"},   {F::LastnameOrCompany, "Berg"},
                                            {F::Street, "Weg 1"},      {F::City, "Ulm"},
                                            {F::State, "BW"},          {F::Country, "DE"},
                                            {F::PhonePrivate, "0711"}, {F::Birthday, "1976-03-05"},
                                            {F::Notes, "n"},           {F::Categories, "~Arbeit~"}}
                                  << DateForm::Rearranged << Extent::AddressOnly
                                  << QStringList{"Herr", "Berg", "Weg 1", "Ulm", "BW", "DE"};
    // These five fields never produce a line of their own, even when filled.
    QTest::newRow("never written fields") << Fields{{F::BirthdayCheckOff, "x"},
                                                    {F::AnniversaryCheckOff, "x"},
                                                    {F::DayOfDeathCheckOff, "x"},
                                                    {F::Photo, "p.jpg"},
                                                    {F::HideInExports, "x"}}
                                          << S << W << QStringList();
}

void TestContactExports::blockLines()
{
    QFETCH(Fields, fields);
    QFETCH(DateForm, form);
    QFETCH(Extent, extent);
    QFETCH(QStringList, expected);
    QCOMPARE(block(fields, layout(form, extent)), expected);
}

// Guards the order of the lines, which is not the order of the field numbers: salutation, field
// 34, comes first, and the private web page, field 30, follows the private e-mail, field 8.
void TestContactExports::blockWritesEveryLineInItsOrder()
{
    Fields fields;
    // Each field holds its own number, so an expected line such as "22: v21" shows which field it
    // came from. Of the numbers 0 to 44, ten appear in no v-line: the five fields overwritten
    // below and the five that are never written.
    for (int f = 0; f < ContactRecord::FieldCount; ++f)
        fields[f] = QStringLiteral("v%1").arg(f);
    // Dates, notes and categories are parsed or split on their way out, so they need realistic
    // values in place of the numbered ones.
    fields[F::Birthday] = QStringLiteral("1976-03-05");
    fields[F::Anniversary] = QStringLiteral("2001-12-24");
    fields[F::DayOfDeath] = QStringLiteral("2020-07-01");
    fields[F::Notes] = QStringLiteral("n1~n2");
    // Stored with Freunde first, but expected as "Familie, Freunde" because the box order wins.
    fields[F::Categories] = QStringLiteral("~Freunde~~Familie~");
    const QStringList expected = {
        "v34",
        "v1 v0",
        "v2",
        "v3 v4",
        "v35",
        "v36",
        "Telefon (privat): v5",
        "Mobil (privat): v6",
        "Fax (privat): v7",
        "E-Mail (privat): v8",
        "Webseite (privat): v30",
        "IM-Adr. (privat): v31",
        "Telefon (gesch.): v9",
        "Mobil (gesch.): v10",
        "Fax (gesch.): v11",
        "E-Mail (gesch.): v12",
        "Webseite (gesch.): v32",
        "IM-Adr. (gesch.): v33",
        "Geburtstag: 1976-03-05",
        "Sonstiges:",
        "n1",
        "n2",
        "Link (Datei/www): v16",
        "Jahrestag: 2001-12-24",
        "Todestag: 2020-07-01",
        "22: v21",
        "23: v22",
        "24: v23",
        "25: v24",
        "26: v25",
        "27: v26",
        "28: v27",
        "39: v38",
        "40: v39",
        "41: v40",
        "42: v41",
        "43: v42",
        "44: v43",
        "45: v44",
        "Kategorie: Familie, Freunde",
    };
    QCOMPARE(block(fields, layout()), expected);
}

// The block must use the captions it is given and not the built-in ones, so that changed captions
// reach the export.
void TestContactExports::blockTakesTheCaptionsAsShown()
{
    ContactBlock::Layout l = layout();
    // Index 5 is the private phone and 14 the notes, as the expected lines show. The colon is
    // added by the block and does not belong in the caption.
    l.captions[5] = QStringLiteral("Phone (home)");
    l.captions[14] = QStringLiteral("Notes");
    QCOMPARE(block({{F::PhonePrivate, "0711"}, {F::Notes, "a~b"}}, l),
             (QStringList{"Phone (home): 0711", "Notes:", "a", "b"}));
}

void TestContactExports::listLinesEndEveryContactAndLeaveOutHidden()
{
    ListTable table;
    // An empty line ends every contact, so the third one, which has no fields, still contributes
    // that one line. With hidden contacts left out, B disappears together with its empty line. The
    // mark counts as capital X here and as small x in the page test below.
    fillTable(table, {{{F::LastnameOrCompany, "A"}}, {{F::LastnameOrCompany, "B"}, {F::HideInExports, "X"}}, {}});
    QCOMPARE(ContactBlock::listLines(table, layout(), false), (QStringList{"A", "", "B", "", ""}));
    QCOMPARE(ContactBlock::listLines(table, layout(), true), (QStringList{"A", "", ""}));
}

namespace {

// Everything up to the opened table, one entry per line. The tests also use the sizes of this list
// and the separator as offsets into the page, so nothing else may precede the first contact.
const QStringList kHead = {
    "<html>",
    "<head>",
    "<title>Pendrel</title>",
    "<meta Name=\"description\" Content=\"Pendrel\">",
    "<meta Name=\"keywords\" Content=\"Pendrel, Brovik, Morrendal\">",
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">",
    "</head>",
    "<body>",
    "<p align=\"center\"><font face=\"Arial\" size=\"3\" color=\"#FF0000\"><strong><u>Pendrel</u></strong></font></p>",
    "<div align=\"center\"><center>",
    "<table border=\"1\">",
};
// The grey row stands once ahead of the contacts and again after each of them, so a page with n
// contacts has n + 1 of these rows.
const QStringList kSeparator = {
    "  <tr>",
    "    <td bgcolor=\"#C0C0C0\">&nbsp;</td>",
    "    <td bgcolor=\"#C0C0C0\">&nbsp;</td>",
    "    <td bgcolor=\"#C0C0C0\">&nbsp;</td>",
    "    <td bgcolor=\"#C0C0C0\">&nbsp;</td>",
    "  </tr>",
};
const QStringList kEnd = {"</table>", "</center></div>", "<p>&nbsp;</p>", "</body>", "</html>"};
// An empty field gets this plain cell and not a value cell with empty text.
const QString kEmpty = QStringLiteral("    <td>&nbsp;</td>");

// Puts the text in as it stands, so callers must pass it already escaped and with its line breaks
// as markup.
QString value(const QString &text)
{
    return QStringLiteral(
               "    <td valign=\"top\"><p style=\"margin-top: 0; margin-bottom: 0\"><font face=\"Arial\" size=\"2\">")
        + text + QStringLiteral("</font></td>");
}

// Cell for the private and business labels, which differ from values in font size and have no
// vertical alignment.
QString label(const QString &text)
{
    return QStringLiteral("    <td><p style=\"margin-top: 0; margin-bottom: 0\"><font face=\"Arial\" size=\"1\">")
        + text + QStringLiteral("</font></td>");
}

// With four cells a row takes six lines, a figure the escaping test uses to find its cells.
QStringList row(const QStringList &cells)
{
    return QStringList{"  <tr>"} + cells + QStringList{"  </tr>"};
}

// Joins the parts in the order they are delivered. The callback holds a local list by reference,
// so all parts have to arrive before forEachPart returns. The business label is fixed to "B".
QStringList pageLines(const ListTable &table, const QString &privateLabel, bool leaveOutHidden)
{
    QStringList lines;
    ContactHtmlPage::forEachPart(table, privateLabel, "B", leaveOutHidden,
                                 [&lines](const QStringList &part) { lines += part; });
    return lines;
}

// Collects the written bytes in memory, so that the encoded page can be compared without touching
// the disk.
class BytesOutput final : public Files::Output
{
public:
    void write(QByteArrayView bytes) override { written += bytes; }
    QByteArray written;
};

} // namespace

// Spells out the whole table: seven rows of four cells per contact, whatever is filled in. The
// third column holds private details and the fourth business ones.
void TestContactExports::htmlPageLineByLine()
{
    ListTable table;
    // The first contact is marked as hidden but must still appear, since these calls do not ask
    // for hidden contacts to be left out.
    fillTable(table,
              {
                  {{F::LastnameOrCompany, "Müller €"},
                   {F::Firstname, "Anna"},
                   {F::Street, "Weg 1"},
                   {F::City, "Ulm"},
                   {F::PhonePrivate, "0711"},
                   {F::MobileBusiness, "0170"},
                   {F::State, "BW"},
                   {F::Country, "DE"},
                   {F::Birthday, "1976-03-05"},
                   {F::Notes, "a~b~c"},
                   {F::IMAddressBusiness, "im"},
                   {F::HideInExports, "x"}},
                  {{F::PostalCode, "89073"}, {F::Birthday, "1900-01-01"}},
                  {},
              });
    QStringList expected = kHead + kSeparator;
    expected += row({value("Müller €"), value("Anna"), label("P"), label("B")});
    expected += row({kEmpty, value("Weg 1"), value("0711"), kEmpty});
    // Postal code and city are joined with a blank even if one is missing, giving " Ulm" here and
    // "89073 " further down. The contact block, in contrast, writes no stray blank.
    expected += row({kEmpty, value(" Ulm"), kEmpty, value("0170")});
    expected += row({kEmpty, value("BW"), kEmpty, kEmpty});
    expected += row({kEmpty, value("DE"), kEmpty, kEmpty});
    expected += row({kEmpty, value("05.03.1976"), kEmpty, kEmpty});
    // Tildes in the notes turn into line breaks inside a single cell, so the row count stays the
    // same however long the notes are.
    expected += row({kEmpty, value("a<br>b<br>c"), kEmpty, value("im")});
    expected += kSeparator;
    // Second contact: the labels stand even without a name, and only the row for postal code and
    // city has a value.
    expected += row({kEmpty, kEmpty, label("P"), label("B")});
    expected += row({kEmpty, kEmpty, kEmpty, kEmpty});
    expected += row({kEmpty, value("89073 "), kEmpty, kEmpty});
    // The remaining four rows include the birthday, whose 1900-01-01 yields an empty cell.
    for (int i = 0; i < 4; ++i)
        expected += row({kEmpty, kEmpty, kEmpty, kEmpty});
    expected += kSeparator;
    // The all-empty contact: empty cells throughout but for the two labels.
    expected += row({kEmpty, kEmpty, label("P"), label("B")});
    for (int i = 0; i < 6; ++i)
        expected += row({kEmpty, kEmpty, kEmpty, kEmpty});
    expected += kSeparator;
    expected += kEnd;
    QCOMPARE(pageLines(table, "P", false), expected);
    // Written as it is made: Windows-1252, every line ended by CR LF.
    BytesOutput out;
    ContactHtmlPage::write(out, table, "P", "B", false);
    QCOMPARE(out.written, AnsiText::encodeLines(expected));
    // Compares with literal bytes, so the encoding is pinned without help from AnsiText: FC is ü
    // and 80 is the euro sign in Windows-1252. Both escapes end by themselves, because neither "l"
    // nor "<" is a hex digit.
    QVERIFY(out.written.contains("size=\"2\">M\xFCller \x80</font></td>\r\n"));
}

// With the only contact left out, the opening separator remains and no second one follows.
void TestContactExports::htmlPageWithEveryoneHidden()
{
    ListTable table;
    fillTable(table, {{{F::LastnameOrCompany, "A"}, {F::HideInExports, "x"}}});
    QCOMPARE(pageLines(table, "P", true), kHead + kSeparator + kEnd);
}

// Ampersand, angle brackets and double quotes are replaced, while umlauts and the euro sign stay
// as characters. An existing reference is escaped again, so that the page shows exactly what was
// typed.
void TestContactExports::htmlEscapesMarkup_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("plain stays") << "Müller & Söhne €"
                                 << "Müller &amp; Söhne €";
    QTest::newRow("script") << "<script>alert(\"x\")</script>"
                            << "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;";
    QTest::newRow("a reference stays text") << "&amp;"
                                            << "&amp;amp;";
    QTest::newRow("nothing to do") << "Anna"
                                   << "Anna";
}

void TestContactExports::htmlEscapesMarkup()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(ContactHtmlPage::escaped(text), escaped);

    ListTable table;
    // The notes mix a tilde with typed markup: the tilde must come out as a real break, whereas
    // the typed tag must be escaped.
    fillTable(table, {{{F::LastnameOrCompany, text}, {F::Notes, text + "~<b>"}}});
    const QStringList page = pageLines(table, "<P>", false);
    // Offsets count from the first contact's opening tr line. Plus 1 is the last name and plus 3
    // the private label; 6 * 6 + 2 skips six rows of six lines and reaches the second cell of the
    // seventh row, the notes.
    QCOMPARE(page.at(kHead.size() + kSeparator.size() + 1), value(escaped));
    QCOMPARE(page.at(kHead.size() + kSeparator.size() + 3), label("&lt;P&gt;"));
    QCOMPARE(page.at(kHead.size() + kSeparator.size() + 6 * 6 + 2), value(escaped + "<br>&lt;b&gt;"));
}

namespace {

// Takes the sort options of a freshly constructed AppState. They are returned by value because
// that object lives only until the return.
TSortOptions gridOptions()
{
    return AppState().GridSortOptions;
}

} // namespace

// Sorting looks at month and day but not at the year. Mai2 of 1990 and Mai1 of 1970 share 7 May
// and keep their list order, so the younger one comes first.
void TestContactExports::birthdayGridSortsByMonthThenDayInListOrder()
{
    ListTable table;
    fillTable(table,
              {
                  {{F::LastnameOrCompany, "Dez"}, {F::Birthday, "1980-12-01"}},
                  {{F::LastnameOrCompany, "Mai2"}, {F::Birthday, "1990-05-07"}, {F::PhonePrivate, "1"}},
                  {{F::LastnameOrCompany, "None"}, {F::Birthday, "1900-01-01"}},
                  {{F::LastnameOrCompany, "Mai1"}, {F::Birthday, "1970-05-07"}, {F::DayOfDeath, "2020-01-01"}},
                  {{F::LastnameOrCompany, "Jan"},
                   {F::Firstname, "J"},
                   {F::Birthday, "2001-01-30"},
                   {F::MobilePrivate, "2"},
                   {F::Anniversary, "2010-06-06"}},
              });
    TSortGrid grid(8, 2, 1);
    BirthdayList::fillGrid(grid, table, F::Birthday, " (verstorben)", gridOptions());
    // Four dated contacts plus the fixed top row; the one with 1900-01-01 is skipped.
    QCOMPARE(grid.RowCount(), 5);
    QCOMPARE(grid.FixedRows(), 1);
    QCOMPARE(grid.rowCells(0), QStringList(8));
    // The columns are last name, first name, year, month, day, private phone, private mobile and
    // the addition for the deceased. The list is later built from these cells.
    QCOMPARE(grid.rowCells(1), (QStringList{"Jan", "J", "2001", "01", "30", "", "2", ""}));
    QCOMPARE(grid.rowCells(2), (QStringList{"Mai2", "", "1990", "05", "07", "1", "", ""}));
    QCOMPARE(grid.rowCells(3), (QStringList{"Mai1", "", "1970", "05", "07", "", "", " (verstorben)"}));
    QCOMPARE(grid.rowCells(4), (QStringList{"Dez", "", "1980", "12", "01", "", "", ""}));

    // Filling the same grid again must replace the old rows. Only Jan has an anniversary, so two
    // rows remain.
    BirthdayList::fillGrid(grid, table, F::Anniversary, " (verstorben)", gridOptions());
    QCOMPARE(grid.RowCount(), 2);
    QCOMPARE(grid.rowCells(1), (QStringList{"Jan", "J", "2010", "06", "06", "", "2", ""}));
}

void TestContactExports::birthdayGridWithoutDatedContact()
{
    ListTable table;
    fillTable(table, {{{F::LastnameOrCompany, "A"}}});
    TSortGrid grid(8, 2, 1);
    // Gives the grid leftover rows and a leftover text, to show that filling clears them even when
    // no contact has a date.
    grid.setRowCount(7);
    grid.setCell(0, 3, "old");
    BirthdayList::fillGrid(grid, table, F::Birthday, "", gridOptions());
    QCOMPARE(grid.RowCount(), 1);
    QCOMPARE(grid.FixedRows(), 0);
    // The braces hold the title, the year addition, the phone numbers, the restriction to round
    // years and the year to count to. Without entries only the title is written, with no empty
    // line after it.
    QCOMPARE(BirthdayList::lines(grid, MessageTable(), {"Geburtstagsliste", true, true, true, 2026}),
             QStringList{"Geburtstagsliste"});
}

void TestContactExports::birthdayListLines_data()
{
    QTest::addColumn<bool>("yearAddition");
    QTest::addColumn<bool>("phones");
    QTest::addColumn<bool>("roundOnly");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("plain") << false << false << false << QStringList{"T",
                                                                     "",
                                                                     "März",
                                                                     "",
                                                                     "05.03. Anna Muster (1976) (verstorben)",
                                                                     "05.03. B (1977)",
                                                                     "05.03. C (2001)",
                                                                     "05.03. D (2026)"};
    // Private phone and mobile share one bracket, separated by a comma. A contact with neither
    // gets no bracket at all.
    QTest::newRow("phones") << false << true << false
                            << QStringList{"T",
                                           "",
                                           "März",
                                           "",
                                           "05.03. Anna Muster (1976) (Tel. 0711) (verstorben)",
                                           "05.03. B (1977)",
                                           "05.03. C (2001) (Tel. 0711, 0170)",
                                           "05.03. D (2026) (Tel. 0170)"};
    // The addition is the given year minus the stored one: 2026 - 1976 gives 50, and a birth in
    // 2026 still gets its 0. The order within the line is fixed as year, addition, phones,
    // deceased.
    QTest::newRow("all with year and phones")
        << true << true << false
        << QStringList{"T",
                       "",
                       "März",
                       "",
                       "05.03. Anna Muster (1976) (50. in 2026) (Tel. 0711) (verstorben)",
                       "05.03. B (1977) (49. in 2026)",
                       "05.03. C (2001) (25. in 2026) (Tel. 0711, 0170)",
                       "05.03. D (2026) (0. in 2026) (Tel. 0170)"};
    // In 2026: born 1976 and 2001 are round, 1977 and 2026 are not.
    QTest::newRow("round only") << true << false << true
                                << QStringList{"T",
                                               "",
                                               "März",
                                               "",
                                               "05.03. Anna Muster (1976) (50. in 2026) (verstorben)",
                                               "05.03. C (2001) (25. in 2026)"};
}

void TestContactExports::birthdayListLines()
{
    QFETCH(bool, yearAddition);
    QFETCH(bool, phones);
    QFETCH(bool, roundOnly);
    QFETCH(QStringList, expected);

    ListTable table;
    // All four share 5 March, so they keep their list order under one heading. Between them they
    // cover both names and single names, and both numbers, either one and none.
    fillTable(
        table,
        {
            {{F::Firstname, "Anna"},
             {F::LastnameOrCompany, "Muster"},
             {F::Birthday, "1976-03-05"},
             {F::PhonePrivate, "0711"},
             {F::DayOfDeath, "2020-02-02"}},
            {{F::LastnameOrCompany, "B"}, {F::Birthday, "1977-03-05"}},
            {{F::Firstname, "C"}, {F::Birthday, "2001-03-05"}, {F::PhonePrivate, "0711"}, {F::MobilePrivate, "0170"}},
            {{F::LastnameOrCompany, "D"}, {F::Birthday, "2026-03-05"}, {F::MobilePrivate, "0170"}},
        });
    TSortGrid grid(8, 2, 1);
    BirthdayList::fillGrid(grid, table, F::Birthday, " (verstorben)", gridOptions());
    QCOMPARE(BirthdayList::lines(grid, MessageTable(), {"T", yearAddition, phones, roundOnly, 2026}), expected);
}

// A heading is written when the month changes and takes three lines: empty, month name, empty. The
// contacts are listed out of order on purpose, because the headings depend on the grid being
// sorted.
void TestContactExports::birthdayListHeadingsAndNamelessEntries()
{
    ListTable table;
    fillTable(table,
              {
                  {{F::LastnameOrCompany, "Aug"}, {F::Birthday, "1990-08-01"}},
                  {{F::Birthday, "1996-10-10"}},
                  {{F::LastnameOrCompany, "Dez"}, {F::Birthday, "1991-12-09"}},
                  {{F::LastnameOrCompany, "Jul"}, {F::Birthday, "1981-07-02"}},
                  {{F::LastnameOrCompany, "Bad"}, {F::Birthday, "1981-13-02"}},
                  {{F::LastnameOrCompany, "Round"}, {F::Birthday, "1986-01-01"}},
              });
    TSortGrid grid(8, 2, 1);
    BirthdayList::fillGrid(grid, table, F::Birthday, "", gridOptions());
    const QStringList january = {"", "Januar", "", "01.01. Round (1986)"};
    const QStringList july = {"", "Juli", "", "02.07. Jul (1981)"};
    const QStringList august = {"", "August", "", "01.08. Aug (1990)"};
    // The entry without names keeps its heading; a month outside 01 to 12 gets a heading without a name.
    const QStringList rest = {"", "Oktober", "", "", "Dezember", "", "09.12. Dez (1991)", "", "", "02.13. Bad (1981)"};
    QCOMPARE(BirthdayList::lines(grid, MessageTable(), {"T", false, false, false, 2026}),
             QStringList{"T"} + january + july + august + rest);
    // Round-only headings follow the filter: August (36 years) has none.
    QCOMPARE(BirthdayList::lines(grid, MessageTable(), {"T", false, false, true, 2026}),
             QStringList{"T"} + january + july + rest);
}

// Anniversaries go through the same two steps as birthdays: 2026 - 2016 gives 10, which passes the
// round filter. The phone number stays out because it was not asked for.
void TestContactExports::anniversaryListCarriesTheYearAddition()
{
    ListTable table;
    fillTable(table, {{{F::LastnameOrCompany, "Paar"}, {F::Anniversary, "2016-06-10"}, {F::PhonePrivate, "1"}}});
    TSortGrid grid(8, 2, 1);
    BirthdayList::fillGrid(grid, table, F::Anniversary, "", gridOptions());
    QCOMPARE(BirthdayList::lines(grid, MessageTable(), {"Jahrestagsliste", true, false, true, 2026}),
             (QStringList{"Jahrestagsliste", "", "Juni", "", "10.06. Paar (2016) (10. in 2026)"}));
}

void TestContactExports::unreadableYearIsAnError()
{
    ListTable table;
    fillTable(table, {{{F::LastnameOrCompany, "X"}, {F::Birthday, "19a0-01-01"}}});
    TSortGrid grid(8, 2, 1);
    BirthdayList::fillGrid(grid, table, F::Birthday, "", gridOptions());
    // As long as nothing is calculated, the year is only copied as text, so "19a0" appears
    // unchanged.
    QCOMPARE(BirthdayList::lines(grid, MessageTable(), {"T", false, false, false, 2026}),
             (QStringList{"T", "", "Januar", "", "01.01. X (19a0)"}));
    // The year addition needs a number to subtract, so the same grid now raises an error instead
    // of printing a wrong count.
    QVERIFY_THROWS_EXCEPTION(PendrelError, BirthdayList::lines(grid, MessageTable(), {"T", true, false, false, 2026}));
}

// Runs the tests with a core application and no GUI, which is enough because nothing here opens a
// window. The moc file is included below because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_GUILESS_MAIN(TestContactExports)
#include "tst_contactexports.moc"
