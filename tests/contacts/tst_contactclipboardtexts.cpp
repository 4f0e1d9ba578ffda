/*
 * Checks the texts that a contact yields for the clipboard and the mail recipients. A contact is a
 * map of stored field values, handed over as two functions, one giving a field's value and one its
 * caption. The code under test returns a list of lines, which it can join as plain text or as
 * HTML. The expected lists fix both the order of the lines and which fields are left out.
 */
#include "contacts/contactclipboardtexts.h"
#include "contacts/contactcolumns.h"

#include <QTest>

#include <map>

namespace {

using F = ContactRecord::Field;

// A contact as the panel shows it, captions from the built-in columns unless renamed.
struct Contact
{
    // A field without an entry reads as empty, so a test lists only the fields it needs.
    std::map<F, QString> values;
    std::map<F, QString> renamed;

    // Both functions capture this, so the Contact must outlive the returned Source. The tests keep
    // the contact in a local variable and use the source within a single call.
    ContactClipboardTexts::Source source() const
    {
        return {[this](F field) {
                    const auto it = values.find(field);
                    return it == values.end() ? QString() : it->second;
                },
                [this](F field) {
                    const auto it = renamed.find(field);
                    // The field's number is its index in the list of column definitions, which
                    // supplies the caption unless the test has set another.
                    return it != renamed.end() ? it->second : ContactColumns::definitions().at(field).caption;
                }};
    }
};

} // namespace

class TestContactClipboardTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addressText_data();
    void addressText();
    void fullText();
    void notes_data();
    void notes();
    void noDatesLeaveNoLines();
    void renamedCaption();
    void html();
    void mailRecipients_data();
    void mailRecipients();
};

void TestContactClipboardTexts::addressText_data()
{
    QTest::addColumn<QString>("street");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QStringList>("lines");
    // First and last name share a line, as do postal code and city, and an empty line comes before
    // the postal code.
    QTest::newRow("full") << "Hauptstr. 1"
                          << "Stuttgart"
                          << QStringList{"Frau", "Anna Muster", "Hauptstr. 1", "", "70173 Stuttgart", "BW", "DE"};
    QTest::newRow("no street: the empty line follows the name")
        << ""
        << "Stuttgart" << QStringList{"Frau", "Anna Muster", "", "70173 Stuttgart", "BW", "DE"};
    // Without a city the postal code stands alone, with no space after it.
    QTest::newRow("postal code alone") << ""
                                       << "" << QStringList{"Frau", "Anna Muster", "", "70173", "BW", "DE"};
}

void TestContactClipboardTexts::addressText()
{
    QFETCH(QString, street);
    QFETCH(QString, city);
    QFETCH(QStringList, lines);
    Contact c;
    // The phone number is filled in only to show that it stays out of the address.
    c.values = {{F::Salutation, "Frau"}, {F::Firstname, "Anna"},   {F::LastnameOrCompany, "Muster"},
                {F::Street, street},     {F::PostalCode, "70173"}, {F::City, city},
                {F::State, "BW"},        {F::Country, "DE"},       {F::PhonePrivate, "0711"}};
    QCOMPARE(ContactClipboardTexts::addressText(c.source()), lines);
}

// The name comes first without a caption, then one line per filled field as caption and value.
// Stored dates turn from 1970-05-03 into 03.05.1970, and the categories "~Familie~~Arbeit~" into
// "Familie, Arbeit". The anniversary 1900-01-01 counts as no date. The check-off mark, the photo
// and the export mark give no line although they are set.
void TestContactClipboardTexts::fullText()
{
    Contact c;
    c.values = {{F::LastnameOrCompany, "Muster AG"},
                {F::PhonePrivate, "0711 1"},
                {F::EMailBusiness, "info@muster.de"},
                {F::Birthday, "1970-05-03"},
                {F::Notes, "eine Zeile"},
                {F::Link, "https://muster.de"},
                {F::Anniversary, "1900-01-01"},
                {F::DayOfDeath, "2020-12-24"},
                {F::Field22, "x22"},
                {F::Field45, "x45"},
                {F::Categories, "~Familie~~Arbeit~"},
                {F::BirthdayCheckOff, "x"},
                {F::Photo, "muster.jpg"},
                {F::HideInExports, "x"}};
    const QStringList lines = ContactClipboardTexts::fullText(c.source());
    // Collected in the order of the definitions, so a field can serve directly as the index.
    const QStringList captions = [] {
        QStringList list;
        for (const ListColumn &column : ContactColumns::definitions())
            list << column.caption;
        return list;
    }();
    QCOMPARE(lines,
             QStringList({
                 "Muster AG",
                 captions[F::PhonePrivate] + ": 0711 1",
                 captions[F::EMailBusiness] + ": info@muster.de",
                 captions[F::Birthday] + ": 03.05.1970",
                 captions[F::Notes] + ": eine Zeile",
                 captions[F::Link] + ": https://muster.de",
                 captions[F::DayOfDeath] + ": 24.12.2020",
                 captions[F::Field22] + ": x22",
                 captions[F::Field45] + ": x45",
                 captions[F::Categories] + ": Familie, Arbeit",
             }));
}

// A '~' in the stored notes separates lines. Several lines go below the caption, while a single
// one follows it on the same line.
void TestContactClipboardTexts::notes_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("three lines") << "eins~zwei~drei" << QStringList{"Sonstiges:", "eins", "zwei", "drei"};
    // Splitting gives "eins", "", "drei" and "". The empty piece in the middle stays as an empty
    // line, and the one after the last '~' is dropped.
    QTest::newRow("empty piece and empty last piece") << "eins~~drei~" << QStringList{"Sonstiges:", "eins", "", "drei"};
    QTest::newRow("one line") << "eins" << QStringList{"Sonstiges: eins"};
}

void TestContactClipboardTexts::notes()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, lines);
    Contact c;
    c.values = {{F::Notes, stored}};
    QCOMPARE(ContactClipboardTexts::fullText(c.source()), lines);
}

void TestContactClipboardTexts::noDatesLeaveNoLines()
{
    Contact c;
    // Two forms of "no date": the stored day 1900-01-01 and an empty value. Neither may leave a
    // caption without a value.
    c.values = {{F::Birthday, "1900-01-01"}, {F::Anniversary, ""}, {F::Firstname, "Anna"}};
    QCOMPARE(ContactClipboardTexts::fullText(c.source()), QStringList{"Anna"});
}

void TestContactClipboardTexts::renamedCaption()
{
    Contact c;
    c.values = {{F::PhonePrivate, "0711"}};
    c.renamed = {{F::PhonePrivate, "Phone (private)"}};
    QCOMPARE(ContactClipboardTexts::fullText(c.source()), QStringList{"Phone (private): 0711"});
}

// Three lines give two break tags in the HTML, which stand only between lines, but three line ends
// in the plain text, where the last line has one too. Only the HTML form escapes special
// characters.
void TestContactClipboardTexts::html()
{
    const QStringList lines{"Müller & <Söhne>", "", "x"};
    QCOMPARE(ContactClipboardTexts::html(lines), QStringLiteral("Müller &amp; &lt;Söhne&gt;<br><br>x"));
    QCOMPARE(ContactClipboardTexts::plainText(lines), QStringLiteral("Müller & <Söhne>\n\nx\n"));
}

// The private address comes first, and the comma appears only when both are filled, so a single
// address has no comma before or after it.
void TestContactClipboardTexts::mailRecipients_data()
{
    QTest::addColumn<QString>("privateAddress");
    QTest::addColumn<QString>("businessAddress");
    QTest::addColumn<QString>("recipients");
    QTest::newRow("both") << "a@x.de"
                          << "b@y.de"
                          << "a@x.de,b@y.de";
    QTest::newRow("business only") << ""
                                   << "b@y.de"
                                   << "b@y.de";
    QTest::newRow("private only") << "a@x.de"
                                  << ""
                                  << "a@x.de";
    QTest::newRow("none") << ""
                          << ""
                          << "";
}

void TestContactClipboardTexts::mailRecipients()
{
    QFETCH(QString, privateAddress);
    QFETCH(QString, businessAddress);
    QFETCH(QString, recipients);
    QCOMPARE(ContactClipboardTexts::mailRecipients(privateAddress, businessAddress), recipients);
}

// The texts need no window, so a main() without a GUI is enough.
QTEST_GUILESS_MAIN(TestContactClipboardTexts)
#include "tst_contactclipboardtexts.moc"
