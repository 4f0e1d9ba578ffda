/*
 * Calls the contact export and import functions directly on tables in memory, with no main window,
 * and compares exact bytes, rows, messages and status texts. The export tests fill m_contacts
 * through addContact() and look at the bytes, the file or the workbook written from it. The import
 * tests either parse bytes with importRows() alone or run importCsv() on a file in m_dir, which
 * reads into m_import, adds to m_contacts and reports through m_feedback, m_boxes and m_state. The
 * tables, boxes, state and recorded texts are renewed for each test, while the folder and the
 * callbacks last for the whole run. Box answers have to be queued before the call that asks.
 */
#include "app/appstate.h"
#include "config/messagetable.h"
#include "config/programtexts.h"
#include "contacts/contactexchange.h"
#include "contacts/contactlist.h"
#include "contacts/contactrecord.h"
#include "lists/delimitedlistfile.h"
#include "platform/files.h"
#include "support/recordrows.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using F = ContactRecord::Field;

// The contacts' three CSV forms byte for byte, the CSV import and the contacts' workbook.
class TestContactExchange : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void csvForms_data();
    void csvForms();
    void csvExportAsksTheFilterAfterItsStatus();
    void failedCsvExportSaysSo();
    void importRows_data();
    void importRows();
    void importTakesQuotedValues_data();
    void importTakesQuotedValues();
    void importAddsSelectsAndMarksModified();
    void importEndsAsRowByRowInsertions_data();
    void importEndsAsRowByRowInsertions();
    void importStopsWhereTheUserSaysNo();
    void importLeavesOutWhatTheFileCannotHoldAndNamesTheRecords();
    void importNamesAtMostTwentyChangedRecords();
    void importLeavesOutControlCharactersAndNamesTheRecords();
    void importRefusesAFileThatIsNotText_data();
    void importRefusesAFileThatIsNotText();
    void importOfUtf16WritesTheLettersToTheContactsFile_data();
    void importOfUtf16WritesTheLettersToTheContactsFile();
    void importReportsMissingAndUnreadableFiles_data();
    void importReportsMissingAndUnreadableFiles();
    void contactsWorkbookAsksFirstAndLeavesHiddenRowsEmpty();

private:
    void addContact(const RecordRows::Fields &fields);
    QString importQuestion() const;
    // Writes `bytes` to the file `name` and imports it, answering the question with Yes.
    ContactExchange::ImportResult importFile(const QString &name, const QByteArray &bytes);
    // "first,last,address" of each contact in list order.
    QStringList contactAddresses() const;

    // Shared by the whole run and removed at its end. Files written by one test are still there
    // for the next, which is why tests use different file names.
    QTemporaryDir m_dir;
    MessageTable m_messages;
    ProgramTexts m_texts;
    ListTable *m_contacts = nullptr;
    // Receives the rows of the CSV file as read, header included. It is left without the contacts'
    // configuration.
    ListTable *m_import = nullptr;
    TestMessageBoxes *m_boxes = nullptr;
    AppState m_state;
    // Filled by the callbacks in m_feedback in the order of the calls, so comparing the lists also
    // checks the sequence of the messages.
    QStringList m_statuses;
    QStringList m_counts;
    CommandFeedback m_feedback;
};

void TestContactExchange::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // On Unix, Qt takes the temporary folder from TMPDIR, so files created there during the run
    // land in m_dir and go away with it.
    qputenv("TMPDIR", QFile::encodeName(m_dir.path()));
    // The first callback receives the status texts, the second the texts of the count label. Both
    // look up the member lists when called, so they keep working after init() has cleared them.
    m_feedback = {[this](const QString &t) { m_statuses << t; }, [this](const QString &t) { m_counts << t; }};
}

// Runs before each test and each data row. The callbacks in m_feedback are not set again here, so
// one that a test replaces stays in place for the tests after it unless that test puts it back.
void TestContactExchange::init()
{
    m_contacts = new ListTable(this);
    ContactList::configure(*m_contacts);
    m_import = new ListTable(this);
    m_boxes = new TestMessageBoxes;
    m_state = AppState();
    m_statuses.clear();
    m_counts.clear();
}

void TestContactExchange::cleanup()
{
    // The text is fetched while the boxes still exist, and checked after the deletions. A failing
    // QVERIFY2 returns at once and would otherwise leave the tables behind.
    const QString unexpected = m_boxes->unexpectedQuestions();
    delete m_boxes;
    delete m_contacts;
    delete m_import;
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
}

// Takes the rows out, adds one and puts them back. Nothing sorts here, so contacts stand in the
// order they were added, and the bytes csvForms() expects rely on that.
void TestContactExchange::addContact(const RecordRows::Fields &fields)
{
    std::vector<ListRow> rows = m_contacts->takeRows();
    rows.push_back(RecordRows::record(ContactRecord::FieldCount, fields));
    m_contacts->setRows(std::move(rows));
}

// Builds the question from its single messages as the import shows it. The breaks are LF followed
// by CR, in that order, and the text is compared exactly.
QString TestContactExchange::importQuestion() const
{
    return m_messages[Msg::ImportIntro] + "\n\r" + m_messages[Msg::ImportFormat] + "\n\r"
        + m_messages[Msg::ImportHeaderHint] + "\n\r\n\r" + m_messages[Msg::ImportMoreHint] + "\n\r\n\r"
        + m_messages[Msg::ImportQuestion];
}

ContactExchange::ImportResult TestContactExchange::importFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    Files::writeAtomically(path, bytes);
    m_boxes->setNextAnswer(true);
    // The steps hold the function that supplies the path. The second one is left empty, so this
    // helper also covers an import without a callback after the insertion.
    return ContactExchange::importCsv(*m_contacts, *m_import, m_state, m_messages, m_texts, m_feedback,
                                      {[&] { return path; }, {}});
}

QStringList TestContactExchange::contactAddresses() const
{
    QStringList contacts;
    for (int r = 0; r < m_contacts->rowCount(); ++r)
        contacts << m_contacts->field(r, F::Firstname) + "," + m_contacts->field(r, F::LastnameOrCompany) + ","
                + m_contacts->field(r, F::EMailPrivate);
    return contacts;
}

void TestContactExchange::csvForms_data()
{
    // The form travels as an int and is cast back in the test, so the enum needs no registration
    // with Qt's meta-type system.
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("filterOn");
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray mailHeader = "Vorname;Nachname;E-Mail-Adresse\r\n";
    // The mail form writes a line for each address, not for each contact: Müller has two and gets
    // two lines, the business one with " (gesch)" after the first name. Without a first name that
    // suffix stands alone, its leading space included. "Ohne Adresse" has no address and gets no
    // line. The unfiltered form still lists the hidden contact.
    QTest::newRow("mail") << int(ContactExchange::CsvForm::Mail) << false
                          << mailHeader
            + "J\xfcrgen;M\xfcller;jm@x.de\r\n"
              "J\xfcrgen (gesch);M\xfcller;j@firma.de\r\n"
              " (gesch);Euro \x80 GmbH;info@euro.de\r\n"
              "Anna;\"Kern; Partner\";\"a\"\"b\"\"@x.de\"\r\n"
              "Versteckt;Hidden;h@x.de\r\n";
    QTest::newRow("mail filtered") << int(ContactExchange::CsvForm::Mail) << true
                                   << mailHeader
            + "J\xfcrgen;M\xfcller;jm@x.de\r\n"
              "J\xfcrgen (gesch);M\xfcller;j@firma.de\r\n"
              " (gesch);Euro \x80 GmbH;info@euro.de\r\n"
              "Anna;\"Kern; Partner\";\"a\"\"b\"\"@x.de\"\r\n";

    // Builds one line of the phone manager form from the six values that vary. The other twelve of
    // its 18 columns are empty here. Values go in as they are, so a quote in an argument has to be
    // doubled already.
    const auto phone = [](const QByteArray &last, const QByteArray &first, const QByteArray &mail,
                          const QByteArray &business, const QByteArray &notes, const QByteArray &group) {
        return "\"" + last + "\";\"" + first + "\";\"\";\"\";\"\";\"\";\"\";\"\";\"" + mail + "\";\"\";\"\";\""
            + business + "\";\"\";\"" + notes + "\";\"" + group + "\";\"\";\"\";\"\"\r\n";
    };
    // The literal is broken after \xdf and \xe4 because the letters that follow, e and f, are hex
    // digits and would be read as part of the escape.
    const QByteArray phoneHeader = "\"Nachname\";\"Vorname\";\"Stra\xdf"
                                   "e\";\"PLZ\";\"Ort\";\"Zuhause\";\"Mobil\";"
                                   "\"Fax\";\"e-mail\";\"Gesch\xe4"
                                   "ftlich\";\"Andere\";\"e-mail 2\";\"Geburtstag\";"
                                   "\"Info\";\"Gruppe\";\"Web\";\"Bundesland\";\"Land\"\r\n";
    // One line for each contact, with both addresses in it and no address required. The categories
    // "~Privat~~Verwandtschaft~" become "Privat, Verwandtschaft", while the ~ in the notes stays
    // as it is.
    QTest::newRow("phone manager filtered") << int(ContactExchange::CsvForm::PhoneManager) << true
                                            << phoneHeader
            + phone("M\xfcller", "J\xfcrgen", "jm@x.de", "j@firma.de", "Zeile~zwei", "Privat, Verwandtschaft")
            + phone("Euro \x80 GmbH", "", "", "info@euro.de", "", "")
            + phone("Kern; Partner", "Anna", "a\"\"b\"\"@x.de", "", "", "") + phone("Ohne Adresse", "", "", "", "", "");
}

void TestContactExchange::csvForms()
{
    QFETCH(int, form);
    QFETCH(bool, filterOn);
    QFETCH(QByteArray, bytes);
    addContact({{F::LastnameOrCompany, "Müller"},
                {F::Firstname, "Jürgen"},
                {F::EMailPrivate, "jm@x.de"},
                {F::EMailBusiness, "j@firma.de"},
                {F::Notes, "Zeile~zwei"},
                {F::Categories, "~Privat~~Verwandtschaft~"}});
    addContact({{F::LastnameOrCompany, "Euro € GmbH"}, {F::EMailBusiness, "info@euro.de"}});
    addContact({{F::LastnameOrCompany, "Kern; Partner"}, {F::Firstname, "Anna"}, {F::EMailPrivate, "a\"b\"@x.de"}});
    // The hidden mark is a capital X here and a small x in other tests; the filter has to accept
    // both.
    addContact({{F::LastnameOrCompany, "Hidden"},
                {F::Firstname, "Versteckt"},
                {F::EMailPrivate, "h@x.de"},
                {F::HideInExports, "X"}});
    addContact({{F::LastnameOrCompany, "Ohne Adresse"}});
    const QByteArray written =
        ContactExchange::csvBytes(ContactExchange::CsvForm(form), *m_contacts, m_messages, filterOn);
    // Header plus four contacts make five line ends. Counting first gives a clearer failure than a
    // long comparison of bytes when a contact is missing or one too many is written.
    if (ContactExchange::CsvForm(form) == ContactExchange::CsvForm::PhoneManager) {
        // Every contact but the hidden one, also the one without an address.
        QCOMPARE(written.count("\r\n"), 5);
    }
    QCOMPARE(written, bytes);
}

void TestContactExchange::csvExportAsksTheFilterAfterItsStatus()
{
    addContact({{F::LastnameOrCompany, "Meier"}, {F::Firstname, "Eva"}, {F::HideInExports, "x"}});
    addContact({{F::LastnameOrCompany, "Zorn"}, {F::Notes, "a\"b"}});
    const QString path = m_dir.filePath("export-contacts.csv");
    m_boxes->setNextAnswer(true);
    // Adds the number of boxes shown so far to each status. The first text ends in 0 and the
    // second in 1, which places the filter question between them.
    m_feedback.status = [this](const QString &t) { m_statuses << t + QString::number(m_boxes->shown.size()); };
    QVERIFY(
        ContactExchange::exportCsv(ContactExchange::CsvForm::AllColumns, *m_contacts, path, m_messages, m_feedback));
    // The plain callback is put back at once, because m_feedback outlives this test.
    m_feedback.status = [this](const QString &t) { m_statuses << t; };
    QCOMPARE(m_statuses,
             QStringList({"Datensätze werden nach " + path + " gespeichert!0",
                          "Datensätze erfolgreich nach " + path + " gespeichert!1"}));
    QCOMPARE(m_boxes->shown.first().title, m_messages[Msg::Confirmation]);
    QCOMPARE(m_boxes->shown.first().text, m_messages[Msg::ExportFilterQuestion]);
    // Splitting at LF leaves the CR at the end of each line, so the expected Zorn line ends in \r.
    // The LF after the last line gives an empty third part.
    const QList<QByteArray> lines = Files::readAll(path).split('\n');
    QCOMPARE(lines.size(), 3); // header, Zorn, and the end
    QVERIFY(lines[0].startsWith("\"Nachname/Firma\";\"Vorname\";\"Stra\xdf"
                                "e\";"));
    // One separator fewer than there are columns: no line ends with a trailing semicolon.
    QCOMPARE(lines[0].count(';'), ContactRecord::FieldCount - 1);
    // Field 0 is the name, fields 1 to 13 are empty and field 14 holds the notes with their quote
    // doubled. The fields left over are FieldCount - 16 with a separator and one last without.
    QCOMPARE(lines[1],
             "\"Zorn\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"a\"\"b\";"
                 + QByteArray("\"\";").repeated(ContactRecord::FieldCount - 16) + "\"\"\r");
}

void TestContactExchange::failedCsvExportSaysSo()
{
    addContact({{F::LastnameOrCompany, "Meier"}, {F::EMailPrivate, "m@x.de"}});
    const QString path = m_dir.filePath("in-the-way.csv");
    // A folder with the name of the target makes the write fail on any account, without relying on
    // file permissions.
    QVERIFY(QDir().mkpath(path));
    // The filter question comes before the write, so it needs an answer although the export is
    // going to fail.
    m_boxes->setNextAnswer(false);
    QVERIFY(!ContactExchange::exportCsv(ContactExchange::CsvForm::Mail, *m_contacts, path, m_messages, m_feedback));
    QCOMPARE(m_statuses.last(), QStringLiteral("Abbruch beim Export der Mail-Datensätze!"));
    QVERIFY(QFileInfo(path).isDir());
}

namespace {

// `text` with its byte-order mark, in UTF-16 LE as spreadsheet programs save "Unicode" text unless
// told otherwise.
QByteArray withMark(const QString &text, QStringConverter::Encoding encoding = QStringConverter::Utf16LE)
{
    // Without the WriteBom flag the encoder would leave out the mark. Returning a QByteArray turns
    // the encoder's lazy result into bytes while the local encoder still exists.
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

// The bytes of a literal, NUL bytes included.
template<size_t N> QByteArray bytesOf(const char (&literal)[N])
{
    // N comes from the array's type and counts the closing NUL, hence N - 1. Building the array
    // from a plain pointer would stop at the first NUL inside the literal.
    return QByteArray(literal, N - 1);
}

} // namespace

void TestContactExchange::importRows_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("rows"); // first|last|mail per row, header included

    // The parser returns the header as row 0 and does not interpret it. Leaving it out is the
    // business of whoever inserts the contacts.
    const QStringList header{"Vorname|Nachname|E-Mail"};
    QTest::newRow("header only") << QByteArray("Vorname;Nachname;E-Mail\r\n") << header;
    QTest::newRow("one field") << QByteArray("Vorname;Nachname;E-Mail\r\nAnna\r\n") << header + QStringList{"Anna||"};
    // Empty lines give no row, wherever they stand. The next case differs: a line with just a
    // semicolon is a record with empty values and does give one.
    QTest::newRow("blank lines") << QByteArray("\r\nVorname;Nachname;E-Mail\r\n\r\nA;B;c@d\r\n\r\n")
                                 << header + QStringList{"A|B|c@d"};
    QTest::newRow("semicolon alone") << QByteArray("Vorname;Nachname;E-Mail\r\n;\r\n") << header + QStringList{"||"};
    QTest::newRow("fully quoted") << QByteArray(
        "\"Vorname\";\"Nachname\";\"E-Mail\"\r\n\"Anna\";\"Kern\";\"anna@x.de\"\r\n")
                                  << header + QStringList{"Anna|Kern|anna@x.de"};
    QTest::newRow("doubled quote inside") << QByteArray("V;N;E\r\n\"Anna \"\"Ann\"\"\";\"Kern; GmbH\";a@x\r\n")
                                          << QStringList{"V|N|E", "Anna \"Ann\"|Kern; GmbH|a@x"};
    // The quote after Bob is not followed by a delimiter or line end, so the field does not count
    // as enclosed and keeps both quotes.
    QTest::newRow("quote opening a field")
        << QByteArray("V;N;E\r\n\"Bob\" Jr;Builder;b@x.de\r\n") << QStringList{"V|N|E", "\"Bob\" Jr|Builder|b@x.de"};
    QTest::newRow("four fields") << QByteArray("V;N;E;X\r\nA;B;c@d;weg\r\n") << QStringList{"V|N|E", "A|B|c@d"};
    QTest::newRow("utf-8 with mark") << QByteArray("\xef\xbb\xbfV;N;E\r\nJ\xc3\xbcrgen;M\xc3\xbcller;j@x\r\n")
                                     << QStringList{"V|N|E", "Jürgen|Müller|j@x"};
    // Without a mark, bytes that are valid UTF-8 are read as UTF-8. The windows-1252 case below
    // holds FC before an r, which is not valid UTF-8, and is read in that code page instead.
    QTest::newRow("utf-8 without mark") << QByteArray("V;N;E\r\n\xe2\x82\xac;\xc3\x9f;x\r\n")
                                        << QStringList{"V|N|E", "€|ß|x"};
    // A base letter followed by a combining accent is joined into one character: e and U+0301
    // become é. The contacts then match names typed the usual way.
    QTest::newRow("utf-8 decomposed") << QStringLiteral("V;N;E\r\nRene\u0301;Mu\u0308ller;r@x.de\r\n").toUtf8()
                                      << QStringList{"V|N|E", "René|Müller|r@x.de"};
    QTest::newRow("windows-1252") << QByteArray("V;N;E\r\nJ\xfcrgen;\x80;x\r\n") << QStringList{"V|N|E", "Jürgen|€|x"};
    QTest::newRow("lf only") << QByteArray("V;N;E\nA;B;c\nD;E;f") << QStringList{"V|N|E", "A|B|c", "D|E|f"};
    // Byte 26 ends the text, so the line D;E;f after it is not read. The literal is split there
    // because D would otherwise continue the hex escape.
    QTest::newRow("ctrl+z ends") << QByteArray("V;N;E\r\nA;B;c\r\n\x1a"
                                               "D;E;f\r\n")
                                 << QStringList{"V|N|E", "A|B|c"};

    // Holds Ł, which windows-1252 lacks, a quoted value with a semicolon and an empty last field.
    // Both byte orders have to give the same rows.
    const QString unicode =
        QStringLiteral("Vorname;Nachname;E-Mail-Adresse\r\nJürgen;Müller;j@x\r\nŁukasz;\"Nowak; Sp.\";\r\n");
    const QStringList unicodeRows{"Vorname|Nachname|E-Mail-Adresse", "Jürgen|Müller|j@x", "Łukasz|Nowak; Sp.|"};
    QTest::newRow("utf-16 le with mark") << withMark(unicode) << unicodeRows;
    QTest::newRow("utf-16 be with mark") << withMark(unicode, QStringConverter::Utf16BE) << unicodeRows;
    QTest::newRow("utf-16 decomposed") << withMark(QStringLiteral("V;N;E\r\nRene\u0301;Mu\u0308ller;r@x.de\r\n"))
                                       << QStringList{"V|N|E", "René|Müller|r@x.de"};
    // Ě is 1A 01 in UTF-16 LE: only the character Ctrl+Z ends the file.
    QTest::newRow("utf-16, a letter holding byte 26") << withMark(QStringLiteral("V;N;E\nĚmil;B;c\n\x1a"
                                                                                 "D;E;f\n"))
                                                      << QStringList{"V|N|E", "Ěmil|B|c"};

    // Lines end at CR LF, LF or a lone CR, as spreadsheet programs read them.
    QTest::newRow("cr only") << QByteArray("V;N;E\rDrei;CR;3@x.de\rVier;CRCR;4@x.de\r")
                             << QStringList{"V|N|E", "Drei|CR|3@x.de", "Vier|CRCR|4@x.de"};
    // After G;H;i comes CR and then CR LF. The first CR ends that line, the CR LF ends an empty
    // one, and the empty one gives no row. J;K;l at the end needs no line end.
    QTest::newRow("cr lf, lf and cr mixed") << QByteArray("V;N;E\r\nA;B;c\nD;E;f\rG;H;i\r\r\nJ;K;l")
                                            << QStringList{"V|N|E", "A|B|c", "D|E|f", "G|H|i", "J|K|l"};
    // Inside an enclosed field a line end is part of the value.
    QTest::newRow("line ends inside quotes")
        << QByteArray("V;N;E\r\n\"Anna\r\nMaria\";\"Kern\rX\";\"a\n@x\"\r\nB;C;d\r\n")
        << QStringList{"V|N|E", "Anna\r\nMaria|Kern\rX|a\n@x", "B|C|d"};
    // The doubled quotes before the line break are part of the value and do not close it. The
    // quote after the break does, so the CR LF is kept in the name.
    QTest::newRow("line end inside quotes, doubled quotes")
        << QByteArray("V;N;E\r\n\"Der \"\"Boss\"\"\r\n\";B;c\r\n") << QStringList{"V|N|E", "Der \"Boss\"\r\n|B|c"};
    // A quote that no quote closes encloses no line end: the line ends where it would.
    QTest::newRow("opening quote without a close") << QByteArray("V;N;E\r\n\"Anna;Kern;a@x\rB;\"C;d\"\r\n\"0221\r\n")
                                                   << QStringList{"V|N|E", "\"Anna|Kern|a@x", "B|C;d|", "\"0221||"};
}

void TestContactExchange::importRows()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, rows);
    QStringList read;
    // Three fields are compared for each row. The separator | does not occur in the test values,
    // so a shifted field shows up in the text.
    for (const ListRow &row : ContactExchange::importRows(file))
        read << row.field(0) + "|" + row.field(1) + "|" + row.field(2);
    QCOMPARE(read, rows);
}

void TestContactExchange::importTakesQuotedValues_data()
{
    QTest::addColumn<QByteArray>("written"); // the field as the file holds it
    QTest::addColumn<QString>("value");

    // As a mail program writes a field: enclosed, its quotes doubled.
    QTest::newRow("enclosed, quoted name first") << QByteArray(R"("""Bob"" Jr")") << R"("Bob" Jr)";
    // Raw strings keep the quotes readable: the value is what stands between R"( and )", with no
    // backslashes.
    QTest::newRow("enclosed, delimiter inside") << QByteArray(R"("Kern; GmbH")") << "Kern; GmbH";
    QTest::newRow("enclosed, quotes around delimiter") << QByteArray(R"("a"";""b")") << R"(a";"b)";
    // The outer pair of quotes is removed and the doubled pair at the start becomes one quote. The
    // semicolon that follows is still inside the enclosure and does not split the field.
    QTest::newRow("enclosed, quote, then delimiter") << QByteArray(R"("""a;b")") << R"("a;b)";
    // For a field of quotes alone, two enclose it and the rest count in pairs: four quotes give
    // one, six give two and eight give three.
    QTest::newRow("enclosed quote alone") << QByteArray(R"("""")") << R"(")";
    QTest::newRow("enclosed two quotes") << QByteArray(R"("""""")") << R"("")";
    QTest::newRow("enclosed only quotes") << QByteArray(R"("""""""")") << R"(""")";
    QTest::newRow("enclosed plain") << QByteArray(R"("Anna")") << "Anna";
    QTest::newRow("enclosed empty") << QByteArray(R"("")") << "";

    // Written as typed: a quote that opens a field without a quote closing it is a character.
    QTest::newRow("quoted name first") << QByteArray(R"("Bob" Jr)") << R"("Bob" Jr)";
    QTest::newRow("opening quote only") << QByteArray(R"("0221)") << R"("0221)";
    QTest::newRow("quote alone") << QByteArray(R"(")") << R"(")";
    // The field does not start with a quote, so it is not enclosed and its doubled quotes are not
    // reduced.
    QTest::newRow("two quotes inside") << QByteArray(R"(a""b)") << R"(a""b)";
    QTest::newRow("quoted word inside") << QByteArray(R"(Firma "XY" GmbH)") << R"(Firma "XY" GmbH)";
    QTest::newRow("closing quote only") << QByteArray(R"(5")") << R"(5")";
    // Enclosed with the quotes inside as they stand.
    QTest::newRow("enclosed, single quotes inside") << QByteArray(R"("Der "Boss"")") << R"(Der "Boss")";
    // Doubled quotes are reduced to one, and the single quote between x and y stays, since no
    // delimiter follows it.
    QTest::newRow("enclosed, single and doubled quotes inside")
        << QByteArray(R"("Der ""Boss"" x"y")") << R"(Der "Boss" x"y)";
}

// Each field as the first name, the last name and the address; the other fields keep theirs.
void TestContactExchange::importTakesQuotedValues()
{
    QFETCH(QByteArray, written);
    QFETCH(QString, value);
    const QStringList others{"Anna", "Kern", "a@x.de"};
    // The value is tried in first, middle and last place, because a field ends at a semicolon in
    // the first two and at the line end in the third.
    for (int at = 0; at < 3; ++at) {
        QList<QByteArray> fields{"Anna", "Kern", "a@x.de"};
        fields[at] = written;
        QStringList expected = others;
        expected[at] = value;
        const std::vector<ListRow> rows = ContactExchange::importRows("V;N;E\r\n" + fields.join(';') + "\r\n");
        QCOMPARE(rows.size(), size_t(2));
        // Compares the whole list of fields, so the row must have exactly three, and a quoted
        // value must not swallow or split its neighbours.
        QCOMPARE(rows[1].fields(), expected);
    }
}

void TestContactExchange::importAddsSelectsAndMarksModified()
{
    addContact({{F::LastnameOrCompany, "Bauer"}});
    const QString path = m_dir.filePath("import.csv");
    // Two named contacts and one line with just a semicolon, which is imported as an empty
    // contact.
    Files::writeAtomically(path, "\"Vorname\";\"Nachname\";\"E-Mail\"\r\nAnna;Zander;a@x\r\nBen;Abel;b@x\r\n;\r\n");
    m_boxes->setNextAnswer(true);
    int inserted = 0;
    ContactExchange::ImportSteps steps{[&] { return path; }, [&] { ++inserted; }};
    QCOMPARE(ContactExchange::importCsv(*m_contacts, *m_import, m_state, m_messages, m_texts, m_feedback, steps),
             ContactExchange::ImportResult::Imported);
    // The callback runs once for the whole import, not once for each of the three contacts.
    QCOMPARE(inserted, 1);
    QCOMPARE(m_boxes->shown.first().text, importQuestion());
    QCOMPARE(m_boxes->shown.first().title, m_messages[Msg::Confirmation]);
    QCOMPARE(m_boxes->shown.last().text, m_messages[Msg::ImportDone]);
    // The import table holds the header and three records. The contacts, also four, are Bauer and
    // the three records without the header.
    QCOMPARE(m_import->rowCount(), 4);
    QCOMPARE(m_contacts->rowCount(), 4);
    // The empty contact has no caption and stays where it was added: last, and selected.
    QStringList order;
    for (int r = 0; r < m_contacts->rowCount(); ++r)
        order << m_contacts->field(r, F::LastnameOrCompany) + "," + m_contacts->field(r, F::Firstname) + ","
                + m_contacts->field(r, F::EMailPrivate);
    // Ascending by last name, Abel and Zander are sorted around the existing Bauer.
    QCOMPARE(order, QStringList({"Abel,Ben,b@x", "Bauer,,", "Zander,Anna,a@x", ",,"}));
    QCOMPARE(m_contacts->selectedIndex(), 3);
    // The file gives three values, but an imported contact gets the full number of fields like any
    // other record.
    QCOMPARE(m_contacts->row(3).fieldCount(), ContactRecord::FieldCount);
    QVERIFY(m_state.ContactsModified);
    QCOMPARE(m_statuses.first(), QStringLiteral("Import wird gestartet."));
    QCOMPARE(m_statuses.mid(1, 2),
             QStringList({"Neuer Datensatz wird eingefügt!", "Neuer Datensatz erfolgreich eingefügt!"}));
    QCOMPARE(m_statuses.last(), QStringLiteral("Import wurde durchgeführt."));
    // For each record the label first loses its number and then gets the new one. The first
    // insertion makes Bauer and one more, hence 2.
    QCOMPARE(m_counts.mid(0, 2), QStringList({"Anzahl:", "Anzahl: 2"}));
    QCOMPARE(m_counts.last(), QStringLiteral("Anzahl: 4"));
}

namespace {

// What an import leaves: the rows in order, the selected one, the texts and the Modified flag.
struct ImportOutcome
{
    QStringList rows;
    int selected = -1;
    QStringList statuses;
    QStringList counts;
    bool modified = false;
};

// Joins all fields of a row, so two tables match here only if the values, the number of fields and
// the order of rows agree.
QStringList rowTexts(const ListTable &table)
{
    QStringList rows;
    for (int r = 0; r < table.rowCount(); ++r)
        rows << table.row(r).fields().join(u'|');
    return rows;
}

// The import's insertion of one contact after another, each by the steps of a new record: the
// empty record appended, first name and address set, then its last name as the caption, which
// sorts the list when it is not empty, and the new row selected. `failedRow` fails before it is
// added.
ImportOutcome insertRowByRow(ListTable &table, const std::vector<ListRow> &lines, int failedRow,
                             const MessageTable &messages)
{
    ImportOutcome outcome;
    const QString count = messages[Msg::Count];
    // Starts at 1 because row 0 is the header.
    for (int r = 1; r < int(lines.size()); ++r) {
        outcome.statuses << "Neuer Datensatz wird eingefügt!";
        outcome.counts << count;
        // A failed row still shows the count again, unchanged, and reports the abort. It adds
        // nothing, leaves the modified flag alone and does not stop the rows after it.
        if (r == failedRow) {
            outcome.counts << count + " " + QString::number(table.rowCount());
            outcome.statuses << "Abbruch beim Einfügen eines neuen Datensatzes!";
            continue;
        }
        const int index = table.appendRow();
        // Sub-item numbers are one below field numbers, so this is the last field of the record.
        // Setting it, even to an empty text, gives the row its full length.
        table.setSubItem(index, ContactRecord::FieldCount - 2, QString());
        table.setSubItem(index, F::Firstname - 1, lines[size_t(r)].view(0));
        table.setSubItem(index, F::EMailPrivate - 1, lines[size_t(r)].view(2));
        // The row is remembered by its address, because setCaption() may sort it to another place
        // and make index stale. indexOf() then finds where it went.
        const ListRow *added = &table.row(index);
        // The caption comes last because it triggers the sort. When the list is sorted by first
        // name or address, those values have to be in the row by then.
        table.setCaption(index, lines[size_t(r)].view(1));
        table.setSelectedIndex(table.indexOf(added));
        outcome.counts << count + " " + QString::number(table.rowCount());
        outcome.modified = true;
        outcome.statuses << "Neuer Datensatz erfolgreich eingefügt!";
    }
    outcome.rows = rowTexts(table);
    outcome.selected = table.selectedIndex();
    return outcome;
}

} // namespace

void TestContactExchange::importEndsAsRowByRowInsertions_data()
{
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<bool>("outOfOrder"); // a first name changed after the list was sorted
    QTest::addColumn<QStringList>("lines"); // first;last;address
    QTest::addColumn<int>("failedRow"); // the data row whose contact cannot be made; -1: none

    // Equal keys in the list and in the file, an empty line, rows without a last name before and
    // after the last one that sorts.
    const QStringList lines{"alt;Meier;m1@x", "neu;;n1@x",     "",         "alt;abel;a1@x", "Zorn;Meier;m2@x",
                            "neu;Zorn;z1@x",  "alt;Abel;a2@x", "neu;;n2@x"};
    // The empty line gives no row, so the data rows are numbered 1 to 7. Row 4 is Zorn;Meier, row
    // 6 is alt;Abel, the last with a last name, and row 7 is neu without one. The failing cases
    // below refer to these numbers.
    QTest::newRow("by last name") << int(F::LastnameOrCompany) << true << false << lines << -1;
    QTest::newRow("by last name, descending") << int(F::LastnameOrCompany) << false << false << lines << -1;
    QTest::newRow("by first name") << int(F::Firstname) << true << false << lines << -1;
    QTest::newRow("by first name, out of order") << int(F::Firstname) << true << true << lines << -1;
    QTest::newRow("by address, descending") << int(F::EMailPrivate) << false << false << lines << -1;
    QTest::newRow("a failed row") << int(F::LastnameOrCompany) << true << false << lines << 4;
    // With rows 6 and 7 out of the sorting, row 5 is the last that sorts the list. Row 7 has no
    // last name and is added after that.
    QTest::newRow("the last row that sorts failed") << int(F::Firstname) << true << true << lines << 6;
    QTest::newRow("the last row failed") << int(F::LastnameOrCompany) << true << false << lines << 7;
    // Nothing is inserted here, so the list, its selection and the modified flag have to stay as
    // they were.
    QTest::newRow("the only row failed") << int(F::LastnameOrCompany) << true << false << QStringList{"a;b;c"} << 1;
    // Without a last name no record triggers a sort, so a list that was out of order has to stay
    // so. The line "c" has one field, and the missing ones are read as empty.
    QTest::newRow("no last names") << int(F::LastnameOrCompany) << true << true << QStringList{"a;;", "b;;", "c"} << -1;
    QTest::newRow("header only") << int(F::LastnameOrCompany) << true << false << QStringList() << -1;
}

// The import ends as the row-by-row steps do, but the list is placed once and the last contact
// alone is selected.
void TestContactExchange::importEndsAsRowByRowInsertions()
{
    QFETCH(int, sortColumn);
    QFETCH(bool, ascending);
    QFETCH(bool, outOfOrder);
    QFETCH(QStringList, lines);
    QFETCH(int, failedRow);
    // Meier and meier, and the first name alt given twice, provide equal keys. The comparison
    // therefore also checks the order in which ties are left.
    for (const auto &[last, first] : {std::pair{"Abel", "Zora"}, {"Meier", "alt"}, {"meier", "Bert"}, {"Zorn", "alt"}})
        addContact({{F::LastnameOrCompany, last}, {F::Firstname, first}, {F::EMailPrivate, "x@x"}});
    addContact({}); // a new contact, its last name not yet given
    m_contacts->setSortColumn(sortColumn);
    m_contacts->setSortAscending(ascending);
    m_contacts->sort();
    // setSubItem() changes the first name without sorting. The first row is then in the wrong
    // place until something sorts the list.
    if (outOfOrder)
        m_contacts->setSubItem(0, F::Firstname - 1, QStringLiteral("zzz"));
    m_contacts->setSelectedIndex(1);
    ListTable reference;
    ContactList::configure(reference);
    reference.setSortColumn(sortColumn);
    reference.setSortAscending(ascending);
    // The rows are copied as they stand now and the reference is not sorted. It thus starts with
    // the same ties and the same misplaced row as the list under test.
    std::vector<ListRow> before;
    for (int r = 0; r < m_contacts->rowCount(); ++r)
        before.push_back(m_contacts->row(r));
    reference.setRows(std::move(before));
    reference.setSelectedIndex(1);

    const QByteArray file = ("Vorname;Nachname;E-Mail\r\n" + lines.join("\r\n") + "\r\n").toUtf8();
    // The reference takes its lines from importRows() too, so a difference can come from the
    // insertion alone and not from the parsing.
    const ImportOutcome expected = insertRowByRow(reference, ContactExchange::importRows(file), failedRow, m_messages);

    const QString path = m_dir.filePath("rows.csv");
    Files::writeAtomically(path, file);
    m_boxes->setNextAnswer(true);
    // The spies are created after the list has been set up and sorted, so they count the signals
    // of the import and nothing before it.
    QSignalSpy resets(m_contacts, &ListTable::rowsReset);
    QSignalSpy selections(m_contacts, &ListTable::selectionChanged);
    QSignalSpy changes(m_contacts, &ListTable::rowChanged);
    QSignalSpy inserts(m_contacts, &ListTable::rowInserted);
    int inserted = 0;
    ContactExchange::Testing::failContactOfRow(failedRow);
    const ContactExchange::ImportResult result = ContactExchange::importCsv(
        *m_contacts, *m_import, m_state, m_messages, m_texts, m_feedback, {[&] { return path; }, [&] { ++inserted; }});
    // The failure switch is not part of the table or of any object renewed in init(). It is reset
    // before the first comparison, because a failing QCOMPARE returns and would leave it set for
    // later tests.
    ContactExchange::Testing::failContactOfRow(-1);
    QCOMPARE(result, ContactExchange::ImportResult::Imported);

    QCOMPARE(rowTexts(*m_contacts), expected.rows);
    QCOMPARE(m_contacts->selectedIndex(), expected.selected);
    QCOMPARE(m_statuses,
             QStringList{"Import wird gestartet."} + expected.statuses + QStringList{"Import wurde durchgeführt."});
    QCOMPARE(m_counts, expected.counts);
    QCOMPARE(m_state.ContactsModified, expected.modified);
    QCOMPARE(m_boxes->texts(), QStringList({importQuestion(), m_messages[Msg::ImportDone]}));
    // Placed at once, the last contact alone selected, the panel's step once.
    const bool anyInserted = expected.modified;
    // However many contacts are added, the table reports one reset and one change of selection. If
    // none was added, it reports neither.
    QCOMPARE(resets.size(), anyInserted ? 1 : 0);
    QCOMPARE(selections.size(), anyInserted ? 1 : 0);
    // No signal for a single row may appear, since that would mean the contacts were placed one at
    // a time.
    QCOMPARE(changes.size() + inserts.size(), 0);
    // The callback depends on the file having data rows, not on success: it also runs when the
    // only row failed, and it does not run for a file with just a header.
    QCOMPARE(inserted, lines.isEmpty() ? 0 : 1);
}

void TestContactExchange::importStopsWhereTheUserSaysNo()
{
    m_boxes->setNextAnswer(false);
    bool asked = false;
    // The path function records that it was called and returns an empty path, which stands for a
    // cancelled file dialog.
    ContactExchange::ImportSteps steps{[&] {
                                           asked = true;
                                           return QString();
                                       },
                                       {}};
    QCOMPARE(ContactExchange::importCsv(*m_contacts, *m_import, m_state, m_messages, m_texts, m_feedback, steps),
             ContactExchange::ImportResult::Declined);
    // After No, the import must not go on to ask for a file.
    QVERIFY(!asked);
    m_boxes->setNextAnswer(true);
    QCOMPARE(ContactExchange::importCsv(*m_contacts, *m_import, m_state, m_messages, m_texts, m_feedback, steps),
             ContactExchange::ImportResult::Cancelled);
    QVERIFY(asked);
    // Both ways out come before the import starts, so no status text appears and the two questions
    // are the only boxes.
    QVERIFY(m_statuses.isEmpty());
    QCOMPARE(m_boxes->shown.size(), 2);
    QVERIFY(!m_state.ContactsModified);
}

void TestContactExchange::importLeavesOutWhatTheFileCannotHoldAndNamesTheRecords()
{
    const QString path = m_dir.filePath("utf8.csv");
    Files::writeAtomically(path,
                           QStringLiteral("Vorname;Nachname;E-Mail\r\n"
                                          "Łukasz;Nowak;lukasz@example.pl\r\n"
                                          "Zoë;Ørsted;z@x.dk\r\n"
                                          "Jan;Kowalski;jan@łódź.pl\r\n"
                                          // Composed: only what the file truly cannot hold is left out.
                                          "Rene\u0301;Weiß;r@x.de\r\n"
                                          "Karel;C\u030Capek;\r\n"
                                          // A letter the file lacks keeps its base letter where the file holds it.
                                          "Șimleu;Dvořák;\r\n")
                               .toUtf8());
    m_boxes->setNextAnswer(true);
    QCOMPARE(ContactExchange::importCsv(*m_contacts, *m_import, m_state, m_messages, m_texts, m_feedback,
                                        {[&] { return path; }, {}}),
             ContactExchange::ImportResult::Imported);

    QStringList contacts;
    for (int r = 0; r < m_contacts->rowCount(); ++r)
        contacts << m_contacts->field(r, F::Firstname) + "," + m_contacts->field(r, F::LastnameOrCompany) + ","
                + m_contacts->field(r, F::EMailPrivate);
    // Letters the contacts file lacks lose their accent where they have a base letter: Č becomes
    // C, ź becomes z. Ł has no such decomposition and is dropped, so Łukasz becomes ukasz. Zoë,
    // Ørsted, René and Weiß stay as they are.
    QCOMPARE(contacts,
             QStringList({"Karel,Capek,", "Simleu,Dvorák,", "Jan,Kowalski,jan@ódz.pl", "ukasz,Nowak,lukasz@example.pl",
                          "René,Weiß,r@x.de", "Zoë,Ørsted,z@x.dk"}));
    // An encoder usually writes ? for a character it cannot represent. None may appear, because
    // the import has already replaced or removed such characters.
    QVERIFY(!DelimitedListFile::encode(*m_contacts, u'|').contains('?'));

    // After the import's own notice, the records it changed, as read and as imported.
    QCOMPARE(m_boxes->texts().size(), 3);
    QCOMPARE(m_boxes->texts().at(1), m_messages[Msg::ImportDone]);
    // The notice lists the changed records in file order, not in the sorted order of the list. Zoë
    // and René were not changed and are missing from it, and so are the angle brackets where there
    // is no address.
    QCOMPARE(m_boxes->texts().at(2),
             m_texts[ProgramText::ImportCharactersLeftOut].arg(
                 QStringLiteral("Łukasz Nowak <lukasz@example.pl> → ukasz Nowak <lukasz@example.pl>\n"
                                "Jan Kowalski <jan@łódź.pl> → Jan Kowalski <jan@ódz.pl>\n"
                                "Karel Čapek → Karel Capek\n"
                                "Șimleu Dvořák → Simleu Dvorák")));
    QVERIFY(m_boxes->texts().at(2).startsWith(
        QStringLiteral("In diesen Datensätzen wurden Zeichen, die Pendrel nicht speichern kann, ersetzt")));
}

void TestContactExchange::importNamesAtMostTwentyChangedRecords()
{
    QStringList lines{QStringLiteral("Vorname;Nachname;E-Mail")};
    // The number is padded to two digits, 01 to 25, so the names sort in the same order as they
    // are numbered. Each record holds an Ł and would need a line in the notice.
    for (int i = 1; i <= 25; ++i)
        lines << QStringLiteral("Łukasz;Nowak %1;").arg(i, 2, 10, QLatin1Char('0'));
    const QString path = m_dir.filePath("many.csv");
    Files::writeAtomically(path, lines.join(QStringLiteral("\r\n")).toUtf8());
    m_boxes->setNextAnswer(true);
    ContactExchange::importCsv(*m_contacts, *m_import, m_state, m_messages, m_texts, m_feedback,
                               {[&] { return path; }, {}});
    QCOMPARE(m_contacts->rowCount(), 25);
    const QStringList shown = m_boxes->texts().last().split(u'\n');
    QCOMPARE(shown.size(), 1 + 20 + 1);
    QCOMPARE(shown.at(1), QStringLiteral("Łukasz Nowak 01 → ukasz Nowak 01"));
    QCOMPARE(shown.at(20), QStringLiteral("Łukasz Nowak 20 → ukasz Nowak 20"));
    QCOMPARE(shown.last(), QStringLiteral("… (+5)"));
}

// A control character other than a tab is left out of an imported value, and the notice names the
// record, as for a letter the contacts file cannot hold; a tab stays.
void TestContactExchange::importLeavesOutControlCharactersAndNamesTheRecords()
{
    // In the first name, \a is the bell character and not a letter, so the file holds A, that
    // character and nna. Removing it leaves Anna.
    QCOMPARE(importFile("controls.csv",
                        QStringLiteral("Vorname;Nachname;E-Mail\r\n"
                                       "A\anna;Ke\x01rn;a\x1b@x.de\r\n"
                                       "Tab\tbed;Del\x7f;t@x\r\n"
                                       "\"Zwei\r\nZeilen\";C1\u0081;c@x\r\n"
                                       "Ohne;Zeichen;o@x\r\n")
                            .toUtf8()),
             ContactExchange::ImportResult::Imported);
    // The line break inside the quoted first name becomes a single space, where the other control
    // characters disappear without a trace. The tab in the second record is kept.
    QCOMPARE(contactAddresses(),
             QStringList({"Zwei Zeilen,C1,c@x", "Tab\tbed,Del,t@x", "Anna,Kern,a@x.de", "Ohne,Zeichen,o@x"}));
    const QByteArray written = DelimitedListFile::encode(*m_contacts, u'|');
    // The cast matters: where char is signed, a byte from 80 up, such as an accented letter, would
    // be negative and count as less than 0x20.
    QVERIFY(std::none_of(written.begin(), written.end(),
                         [](char c) { return uchar(c) < 0x20 && c != '\t' && c != '\r' && c != '\n'; }));

    // The record as read shows where characters were left out, the line break too.
    QCOMPARE(m_boxes->texts().last(),
             m_texts[ProgramText::ImportCharactersLeftOut].arg(
                 QStringLiteral("A\uFFFDnna Ke\uFFFDrn <a\uFFFD@x.de> → Anna Kern <a@x.de>\n"
                                "Tab\tbed Del\uFFFD <t@x> → Tab\tbed Del <t@x>\n"
                                "Zwei\uFFFD\uFFFDZeilen C1\uFFFD <c@x> → Zwei Zeilen C1 <c@x>")));
}

void TestContactExchange::importRefusesAFileThatIsNotText_data()
{
    QTest::addColumn<QByteArray>("file");
    // A valid header comes first, so the refusal has to come from the bytes after it and not from
    // a missing header.
    QByteArray allBytes = "Vorname;Nachname;E-Mail\r\n";
    for (int b = 0; b < 256; ++b)
        allBytes += char(b);
    QTest::newRow("bytes 0 to 255") << allBytes;
    // These cases go through bytesOf(), since a QByteArray made from the plain literal would end
    // before the NUL.
    QTest::newRow("NUL in a value") << bytesOf("V;N;E\r\nNu\0ll;B;c\r\n");
    QTest::newRow("NUL in a UTF-8 value") << bytesOf("V;N;E\r\nN\xc3\xbc\0ll;B;c\r\n");
    // A picture: Ctrl+Z comes before its first NUL.
    QTest::newRow("PNG picture") << bytesOf("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10");
    QTest::newRow("NUL in a UTF-16 value")
        << withMark(QStringLiteral("V;N;E\r\nNu") + QChar(0) + QStringLiteral("ll;B;c\r\n"));
    // Dropping the two bytes of the mark leaves UTF-16 that nothing announces. Read byte by byte,
    // its plain letters each carry a NUL, which is what gives the file away.
    QTest::newRow("UTF-16 without its mark") << withMark(QStringLiteral("V;N;E\r\nA;B;c\r\n")).sliced(2);
    // The UTF-32 LE mark starts with the same two bytes as the UTF-16 LE one. Taken for UTF-16,
    // the text holds the character NUL and is refused for that.
    QTest::newRow("UTF-32 with its mark") << withMark(QStringLiteral("V;N;E\r\nA;B;c\r\n"), QStringConverter::Utf32LE);
}

// A file holding a NUL (in UTF-16: the character NUL) is not text: the import says it could not
// read it and changes no contact.
void TestContactExchange::importRefusesAFileThatIsNotText()
{
    QFETCH(QByteArray, file);
    addContact({{F::LastnameOrCompany, "Bauer"}});
    // The user has agreed and chosen a file by then, so the result is a failed read and not a
    // cancelled import.
    QCOMPARE(importFile("binary.csv", file), ContactExchange::ImportResult::ReadFailed);
    QCOMPARE(m_boxes->texts().last(), m_messages[Msg::ImportReadFailed]);
    QVERIFY(!m_boxes->texts().contains(m_messages[Msg::ImportDone]));
    QCOMPARE(m_statuses, QStringList({"Import wird gestartet.", "Abbruch beim Import!"}));
    QCOMPARE(m_contacts->rowCount(), 1);
    // Compares every field of the existing contact with a freshly built record, so a partly
    // applied import would be noticed.
    QCOMPARE(m_contacts->row(0).fields(),
             RecordRows::record(ContactRecord::FieldCount, {{F::LastnameOrCompany, "Bauer"}}).fields());
    QVERIFY(!m_state.ContactsModified);
}

void TestContactExchange::importOfUtf16WritesTheLettersToTheContactsFile_data()
{
    QTest::addColumn<int>("encoding");
    QTest::newRow("utf-16 le") << int(QStringConverter::Utf16LE);
    QTest::newRow("utf-16 be") << int(QStringConverter::Utf16BE);
}

// A spreadsheet program's "Unicode" text: its contacts reach the contacts file as the letters they
// are, without a NUL byte.
void TestContactExchange::importOfUtf16WritesTheLettersToTheContactsFile()
{
    QFETCH(int, encoding);
    // The header's third title differs from the other tests' E-Mail, and the import goes by
    // position, not by title.
    QCOMPARE(importFile("unicode.csv",
                        withMark(QStringLiteral("Vorname;Nachname;E-Mail-Adresse\r\n"
                                                "Jürgen;Müller;jm@x.de\r\n"
                                                "Zoë;Ørsted;z@x.dk\r\n"),
                                 QStringConverter::Encoding(encoding))),
             ContactExchange::ImportResult::Imported);
    QCOMPARE(m_boxes->texts().size(), 2); // the question and [38]: nothing left out
    const QByteArray written = DelimitedListFile::encode(*m_contacts, u'|');
    QVERIFY(!written.contains('\0'));
    // The address is field 8, hence seven separators after the first name and then the empty
    // fields. Letters are single bytes in the contacts file: ü is FC, Ø is D8 and ë is EB.
    QCOMPARE(written,
             "M\xfcller|J\xfcrgen|||||||jm@x.de" + QByteArray(36, '|')
                 + "\r\n"
                   "\xd8rsted|Zo\xeb|||||||z@x.dk"
                 + QByteArray(36, '|') + "\r\n");
}

void TestContactExchange::importReportsMissingAndUnreadableFiles_data()
{
    // A folder under the file's name exists but cannot be read as a file. This separates the
    // unreadable case from the missing one.
    QTest::addColumn<bool>("folderInPlace");
    QTest::addColumn<int>("message");
    QTest::addColumn<int>("result");
    QTest::newRow("missing") << false << int(Msg::ImportFileMissing) << int(ContactExchange::ImportResult::FileMissing);
    QTest::newRow("unreadable") << true << int(Msg::ImportReadFailed) << int(ContactExchange::ImportResult::ReadFailed);
}

void TestContactExchange::importReportsMissingAndUnreadableFiles()
{
    QFETCH(bool, folderInPlace);
    QFETCH(int, message);
    QFETCH(int, result);
    const QString path = m_dir.filePath(folderInPlace ? "folder.csv" : "missing.csv");
    if (folderInPlace)
        QVERIFY(QDir().mkpath(path));
    // The question is asked before the file is looked at, so even a missing file needs a Yes
    // first.
    m_boxes->setNextAnswer(true);
    QCOMPARE(int(ContactExchange::importCsv(*m_contacts, *m_import, m_state, m_messages, m_texts, m_feedback,
                                            {[&] { return path; }, {}})),
             result);
    QCOMPARE(m_boxes->texts().last(), m_messages.at(message));
    QVERIFY(!m_boxes->texts().contains(m_messages[Msg::ImportDone]));
    // The start is announced before the file is checked, and both failures end with the same
    // status. The message box alone tells them apart.
    QCOMPARE(m_statuses, QStringList({"Import wird gestartet.", "Abbruch beim Import!"}));
    QCOMPARE(m_contacts->rowCount(), 0);
}

void TestContactExchange::contactsWorkbookAsksFirstAndLeavesHiddenRowsEmpty()
{
    TestShell shell;
    addContact({{F::LastnameOrCompany, "Abel"},
                {F::MobilePrivate, "0171~1"},
                {F::EMailPrivate, "a@x"},
                {F::Notes, "eins~zwei"},
                {F::Categories, "~Privat~~Arbeit~"}});
    addContact({{F::LastnameOrCompany, "Versteckt"}, {F::HideInExports, "x"}});
    addContact({{F::LastnameOrCompany, "Zorn"}});
    m_boxes->setNextAnswer(true);
    // The number of boxes is added to each status again. Here the first text already ends in 1:
    // the workbook export asks its question before it reports anything, unlike the CSV export.
    m_feedback.status = [this](const QString &t) { m_statuses << t + QString::number(m_boxes->shown.size()); };
    const QString path = ContactExchange::ExportContactsToExcel(*m_contacts, m_messages, m_feedback);
    QCOMPARE(m_statuses.first(), QStringLiteral("Excel wird gestartet....1"));
    QVERIFY(path.contains("/Kontakte-"));
    const QJsonObject book = readWorkbook(path);
    QCOMPARE(book["sheets"].toArray().first().toString(), QStringLiteral("Kontakte"));
    QMap<QString, QString> cells;
    // Cells without a value are left out of the map, so contains() below tells whether a cell
    // holds something and not just whether it is listed.
    for (const QJsonValue &c : book["cells"].toArray()) {
        if (!c["value"].isNull())
            cells[c["ref"].toString()] = c["value"].toString();
    }
    // Row 1 is above the contacts, so the first contact is in row 2. Columns follow the field
    // numbers: A is field 0, G field 6 and AC field 28.
    QCOMPARE(cells.value("A2"), QStringLiteral("Abel"));
    QCOMPARE(cells.value("G2"), QStringLiteral("0171~1")); // sub-item 5 unchanged
    QCOMPARE(cells.value("I2"), QStringLiteral("a@x")); // sub-item 7 unchanged
    // Each ~ in the notes becomes a CR LF in the cell, and a CR ends the text. The phone number
    // above keeps its ~, so the change applies to the notes and not to every field.
    QCOMPARE(cells.value("O2"), QStringLiteral("eins\r\nzwei\r")); // notes: sub-item 13
    QCOMPARE(cells.value("AC2"), QStringLiteral("Privat, Arbeit")); // categories: sub-item 27
    // The hidden contact's row stays empty and the next contact does not move up: Zorn is in row
    // 4, as it would be without the filter.
    QVERIFY(!cells.contains("A3"));
    QCOMPARE(cells.value("A4"), QStringLiteral("Zorn"));
}

// Runs with a QCoreApplication, since these tests create no widgets and need no display.
QTEST_GUILESS_MAIN(TestContactExchange)
#include "tst_contactexchange.moc"
