/*
 * Checks the searches over a ListTable: how typed text is cut into words, how a word is compared
 * with a field, which rows a word or category search returns, and how a found row leads back to
 * its place in the list. A word search wants every word in some field of the row, while a category
 * search is content with one of the ticked names. Results are rows in caption order, so most
 * checks compare captions, order included. The helpers at the top fill a table from short field
 * lists and read the captions back.
 */
#include "app/listsearch.h"
#include "contacts/contactrecord.h"
#include "dates/daterecord.h"
#include "lists/listtable.h"
#include "support/recordrows.h"

#include <QTest>

using RecordRows::Fields;
using RecordRows::record;

namespace {

// Fills the caller's table, replacing what it held, and returns that same table. Each row gets
// fieldCount fields; those not listed are left to record().
ListTable &tableOf(ListTable &table, int fieldCount, const QList<Fields> &rows)
{
    std::vector<ListRow> records;
    for (const Fields &fields : rows)
        records.push_back(record(fieldCount, fields));
    table.setRows(std::move(records));
    return table;
}

QStringList captions(const std::vector<ListRow> &rows)
{
    QStringList result;
    for (const ListRow &row : rows)
        result << row.caption();
    return result;
}

// The caption of the contact whose first name is Anna. Expected results are captions, so a search
// for "anna" has to yield "Schulz".
const QString kAnna = QStringLiteral("Schulz");

QList<Fields> contacts()
{
    using C = ContactRecord;
    // "Müller" and "MÜLLER" differ in an umlaut's case, "MEIER" just in plain letters. The pair
    // shows where folding stops.
    return {
        {{C::LastnameOrCompany, kAnna},
         {C::Firstname, QStringLiteral("Anna")},
         {C::City, QStringLiteral("Berlin")},
         {C::Birthday, QStringLiteral("1970-05-05")}},
        {{C::LastnameOrCompany, QStringLiteral("Müller")}, {C::City, QStringLiteral("Köln")}},
        {{C::LastnameOrCompany, QStringLiteral("MÜLLER")}},
        {{C::LastnameOrCompany, QStringLiteral("MEIER")}},
        // The last field a contact search looks at.
        {{C::LastnameOrCompany, QStringLiteral("Hidden")}, {C::Field45, QStringLiteral("Versteckt")}},
    };
}

} // namespace

class TestListSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void words_data();
    void words();
    void containsFolded_data();
    void containsFolded();
    void contactWords_data();
    void contactWords();
    void dateWords_data();
    void dateWords();
    void categories_data();
    void categories();
    void resultInCaptionOrder();
    void takeOverChoosesTheLastEqualRow();
};

void TestListSearch::words_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("one") << "anna" << QStringList{"anna"};
    QTest::newRow("blanks around and between") << "  anna   berlin " << QStringList{"anna", "berlin"};
    // This empty word is found in no field, as containsFolded shows, so a search for blanks
    // returns nothing instead of the whole list.
    QTest::newRow("blanks only: one empty word") << "   " << QStringList{""};
    QTest::newRow("control characters trimmed") << "\x01\tanna\r\n" << QStringList{"anna"};
    QTest::newRow("no-break space is no blank") << "\u00A0anna\u00A0" << QStringList{"\u00A0anna\u00A0"};
    // Words are parted by blanks alone. The rows fit a remainder that is trimmed again after each
    // cut: the tab before "berlin" goes, while in the last row the tab before the blank stays with
    // "anna".
    QTest::newRow("a blank and a tab part once") << "anna \tberlin" << QStringList{"anna", "berlin"};
    QTest::newRow("a tab inside a word stays") << "anna\tberlin" << QStringList{"anna\tberlin"};
    QTest::newRow("a tab and a blank") << "anna\t berlin" << QStringList{"anna\t", "berlin"};
}

void TestListSearch::words()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QCOMPARE(ListSearch::words(text), words);
}

void TestListSearch::containsFolded_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("contained");
    QTest::newRow("upper case field") << "BERLIN"
                                      << "erl" << true;
    QTest::newRow("upper case word") << "berlin"
                                     << "ERL" << true;
    QTest::newRow("whole field") << "Anna"
                                 << "anna" << true;
    QTest::newRow("at the end") << "Annaberg"
                                << "berg" << true;
    QTest::newRow("longer than the field") << "Ann"
                                           << "anna" << false;
    // The small umlaut is the same on both sides, so folding the M is enough for a match.
    QTest::newRow("umlaut exact") << "Müller"
                                  << "müller" << true;
    QTest::newRow("umlaut not folded") << "MÜLLER"
                                       << "müller" << false;
    QTest::newRow("sharp s exact") << "Weiß"
                                   << "WEISS" << false;
    QTest::newRow("accent not folded") << "ÉCOLE"
                                       << "école" << false;
    // The codes of @ and ` are 32 apart, just like those of a capital and its small letter.
    // Folding must therefore test for A to Z and not simply shift the code.
    QTest::newRow("@ is no letter") << "a@b"
                                    << "a`b" << false;
    // Differs from QString::contains, which finds an empty text everywhere.
    QTest::newRow("empty word") << "Anna"
                                << "" << false;
    QTest::newRow("empty field") << ""
                                 << "a" << false;
}

void TestListSearch::containsFolded()
{
    QFETCH(QString, field);
    QFETCH(QString, word);
    QFETCH(bool, contained);
    // The word has to be folded by the caller, while the field is passed as stored.
    QCOMPARE(ListSearch::containsFolded(field, ListSearch::folded(word)), contained);
}

void TestListSearch::contactWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("words in two fields") << "anna berlin" << QStringList{kAnna};
    QTest::newRow("part of a word") << "anna berl" << QStringList{kAnna};
    // Fields are searched one by one. The first name ends in "anna" and the city starts with
    // "berlin", but no single field holds both.
    QTest::newRow("across two fields") << "annaberlin" << QStringList{};
    QTest::newRow("umlaut as stored") << "müller" << QStringList{"Müller"};
    QTest::newRow("upper case umlaut") << "MÜLLER" << QStringList{"MÜLLER"};
    QTest::newRow("A to Z folded") << "meier" << QStringList{"MEIER"};
    // The stored text is searched, here "1970-05-05", so a date typed in another notation, as in
    // the next row, finds nothing.
    QTest::newRow("stored date") << "1970-05" << QStringList{kAnna};
    QTest::newRow("displayed date") << "05.1970" << QStringList{};
    QTest::newRow("the last field") << "versteckt" << QStringList{"Hidden"};
    QTest::newRow("blanks only") << "   " << QStringList{};
    QTest::newRow("every word must occur") << "anna köln" << QStringList{};
}

void TestListSearch::contactWords()
{
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    ListTable table;
    tableOf(table, ContactRecord::FieldCount, contacts());
    // The last argument says how many fields are searched, counted from the caption.
    QCOMPARE(captions(ListSearch::wordResult(table, text, ContactRecord::FieldCount)), found);
}

void TestListSearch::dateWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    // "Steuer" is due in May and is found through its description, which mentions 2025-03. The
    // result is in caption order although the table starts with "Zahnarzt".
    QTest::newRow("due month or another field") << "2025-03" << QStringList{"Arzt", "Steuer", "Zahnarzt"};
    QTest::newRow("another field holds it") << "2025-03 steuer" << QStringList{"Steuer"};
    QTest::newRow("status text") << "erledigt" << QStringList{"Zahnarzt"};
    QTest::newRow("description line") << "zweite" << QStringList{"Arzt"};
    // The tilde that parts stored lines is searched like any other character, so a word containing
    // it can match across two lines.
    QTest::newRow("a word across a line break") << "zeile~zweite" << QStringList{"Arzt"};
    QTest::newRow("not past the last field") << "extra" << QStringList{};
}

void TestListSearch::dateWords()
{
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    using D = DateRecord;
    ListTable table;
    // The rows get one field more than a date record has. The text "extra" sits at index
    // FieldCount, just past the limit given to wordResult, and must not be found.
    tableOf(table, D::FieldCount + 1,
            {{{D::Topic, QStringLiteral("Zahnarzt")},
              {D::DueDate, QStringLiteral("2025-03-14")},
              {D::Status, QStringLiteral("erledigt")}},
             {{D::Topic, QStringLiteral("Arzt")},
              {D::DueDate, QStringLiteral("2025-03-01")},
              {D::Description, QStringLiteral("erste Zeile~zweite Zeile")}},
             {{D::Topic, QStringLiteral("Steuer")},
              {D::DueDate, QStringLiteral("2025-05-31")},
              {D::Description, QStringLiteral("Belege von 2025-03")},
              {D::FieldCount, QStringLiteral("extra")}}});
    QCOMPARE(captions(ListSearch::wordResult(table, text, D::FieldCount)), found);
}

void TestListSearch::categories_data()
{
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("one") << QStringList{"Familie"} << QStringList{"A"};
    // One ticked name is enough, unlike words, which must all occur.
    QTest::newRow("either of two") << QStringList{"Familie", "Verein"} << QStringList{"A", "C"};
    QTest::newRow("case counts") << QStringList{"privat"} << QStringList{};
    // "Frei" is not found in "~Freizeit~": a name has to match from tilde to tilde.
    QTest::newRow("whole name only") << QStringList{"Frei"} << QStringList{};
    QTest::newRow("none") << QStringList{} << QStringList{};
}

void TestListSearch::categories()
{
    QFETCH(QStringList, ticked);
    QFETCH(QStringList, found);
    const int field = ContactRecord::Categories;
    ListTable table;
    tableOf(table, ContactRecord::FieldCount,
            {{{0, QStringLiteral("A")}, {field, QStringLiteral("~Familie~~Privat~")}},
             {{0, QStringLiteral("B")}, {field, QStringLiteral("~Privat~~Freizeit~")}},
             {{0, QStringLiteral("C")}, {field, QStringLiteral("~Verein~")}}});
    QCOMPARE(captions(ListSearch::categoryResult(table, field, ticked)), found);
}

void TestListSearch::resultInCaptionOrder()
{
    // Captions whose order every collation agrees on; equal ones told apart by their first name.
    ListTable table;
    tableOf(table, 3,
            {{{0, "delta"}, {1, "1"}},
             {{0, "alpha"}, {1, "1"}},
             {{0, "charlie"}, {1, "1"}},
             {{0, "alpha"}, {1, "2"}},
             {{0, "bravo"}, {1, "1"}},
             {{0, "alpha"}, {1, "3"}}});
    // The list itself is sorted by another column: the result does not follow it.
    table.setSortColumn(1);
    // The letter a occurs in all four different captions, so all six rows are found. Equal
    // captions keep their table order, which field 1 shows as 1, 2, 3. Following the list's own
    // sort column would put "delta" first.
    const std::vector<ListRow> rows = ListSearch::wordResult(table, u"a", 3);
    QCOMPARE(captions(rows), (QStringList{"alpha", "alpha", "alpha", "bravo", "charlie", "delta"}));
    QCOMPARE(rows[0].field(1), QStringLiteral("1"));
    QCOMPARE(rows[1].field(1), QStringLiteral("2"));
    QCOMPARE(rows[2].field(1), QStringLiteral("3"));
    // A result row carries its full number of fields, which takeOverRow needs for its comparison.
    QCOMPARE(rows[5].fieldCount(), 3);
}

void TestListSearch::takeOverChoosesTheLastEqualRow()
{
    ListTable table;
    tableOf(table, 3, {{{0, "Anna"}, {1, "x"}}, {{0, "Anna"}, {1, "y"}}, {{0, "Anna"}, {1, "x"}}, {{0, "Berta"}}});
    // Rows 0 and 2 are equal in every field, and the later index is returned.
    QCOMPARE(ListSearch::takeOverRow(table, table.row(0)), 2);
    QCOMPARE(ListSearch::takeOverRow(table, table.row(1)), 1);
    // All fields count: the "z" in field 2 is enough for no match. Case counts as well, so "anna"
    // in the next line does not find "Anna", although a word search would.
    QCOMPARE(ListSearch::takeOverRow(table, record(3, {{0, "Anna"}, {1, "x"}, {2, "z"}})), -1);
    QCOMPARE(ListSearch::takeOverRow(table, record(3, {{0, "anna"}, {1, "x"}})), -1);
}

QTEST_GUILESS_MAIN(TestListSearch)
#include "tst_listsearch.moc"
