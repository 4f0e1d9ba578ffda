/*
 * Calls the template, mailto, log and message code directly and compares what comes back with
 * exact strings and bytes, so a change in spacing, encoding or line ends shows up as a failure. Qt
 * Test runs the slots one after another; each builds its own input and shares no state with the
 * others, and those that touch the disk work in a temporary directory. Where a slot has a partner
 * ending in _data, the partner fills a table and the test runs once per row, fetching the columns
 * by name.
 */
#include "dates/maillog.h"
#include "dates/mailmessage.h"
#include "dates/mailtemplate.h"
#include "dates/mailtolink.h"

#include "support/portableinstall.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QUrl>
#include <QUrlQuery>

// The birthday mail's texts without a window or a server: templates, mailto: links, the mail log
// and the message the sender hands to the server.
class TestMailTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void germanTemplateOneForAnna();
    // The _data name must match its test exactly: Qt Test finds it by that name and calls it first
    // to build the rows.
    void templateLines_data();
    void templateLines();
    void memoLinesRoundTrip_data();
    void memoLinesRoundTrip();
    void mailtoLink();
    void mailtoValuesDecodeBack_data();
    void mailtoValuesDecodeBack();
    void logLineBytes();
    void logIsCreatedAndAppended();
    void logThatCannotBeWrittenReportsIt();
    void addresses_data();
    void addresses();
    void envelopeRecipientsOnceAndBare();
    void headers();
    void internationalAddressesOnTheWire_data();
    void internationalAddressesOnTheWire();
    void longNonAsciiSubjectIsSplitIntoShortWords();
    void quotedPrintableKeepsLinesShort();
    void unreadableAttachmentFails();
};

// Placeholders are filled first and the result is then cut at the bars: one bar ends a line, two
// leave an empty line between. The dot in "40." comes from the template, not from the age.
void TestMailTexts::germanTemplateOneForAnna()
{
    const QString text = QStringLiteral("Hallo [Firstname],||ALLES GUTE zu Deinem [Age]. Geburtstag!||Viele liebe "
                                        "Grüße|X, Y und Z");
    const QStringList lines = MailTemplate::lines(MailTemplate::fill(text, "40", "Anna", "Muster"));
    QCOMPARE(lines,
             QStringList(
                 {"Hallo Anna,", "", "ALLES GUTE zu Deinem 40. Geburtstag!", "", "Viele liebe Grüße", "X, Y und Z"}));
}

void TestMailTexts::templateLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("placeholders in any case, every one")
        << "[FIRSTNAME] [firstname] [LastName] [aGe]" << QStringList{"Anna Anna Muster 40"};
    // A bar ends a line rather than separating two. A plain split of "A|B|" would give a third,
    // empty entry.
    QTest::newRow("final bar gives no empty line") << "A|B|" << QStringList{"A", "B"};
    QTest::newRow("two bars give an empty line") << "A||B" << QStringList{"A", "", "B"};
    // This row and the next keep one empty line apart from no line at all.
    QTest::newRow("a lone bar") << "|" << QStringList{""};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestMailTexts::templateLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(MailTemplate::lines(MailTemplate::fill(text, "40", "Anna", "Muster")), lines);
}

// Joining with line breaks alone would turn both no lines and one empty line into an empty text,
// so these rows make sure memoText keeps the two apart and loses no trailing empty lines.
void TestMailTexts::memoLinesRoundTrip_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("none") << QStringList{};
    QTest::newRow("one empty line") << QStringList{""};
    QTest::newRow("trailing empty lines") << QStringList{"A", "", ""};
    QTest::newRow("lines") << QStringList{"Hallo Anna,", "", "Grüße"};
}

void TestMailTexts::memoLinesRoundTrip()
{
    QFETCH(QStringList, lines);
    QCOMPARE(MailTemplate::memoLines(MailTemplate::memoText(lines)), lines);
}

// In the addresses "@", "," and "+" stay as they are, while the subject and body are
// percent-encoded as UTF-8, so "ü" becomes %C3%BC and a comma %2C. Blanks become %20, since a "+"
// in a mailto link means a plus sign. An empty bcc still leaves its key in the link.
void TestMailTexts::mailtoLink()
{
    const QString link = MailtoLink::build("anna@x.de,b+c@y.de", "cc@x.de", "", "Happy Birthday & more",
                                           {"Hallo Anna,", "", "Grüße 100%"});
    QCOMPARE(link,
             QStringLiteral("mailto:anna@x.de,b+c@y.de?cc=cc@x.de&bcc=&subject=Happy%20Birthday%20%26%20more"
                            "&body=Hallo%20Anna%2C%0A%0AGr%C3%BC%C3%9Fe%20100%25"));
    // Strict mode rejects a malformed link, where the tolerant default would repair it and hide
    // the mistake.
    QVERIFY(QUrl(link, QUrl::StrictMode).isValid());
}

void TestMailTexts::mailtoValuesDecodeBack_data()
{
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("subject");
    QTest::newRow("blank") << "a@x.de"
                           << "Happy Birthday";
    QTest::newRow("umlaut") << "jürgen@x.de"
                            << "Glückwunsch";
    // Left raw, the "&" would end the subject and start a second bcc field.
    QTest::newRow("ampersand") << "a@x.de"
                               << "Tom & Jerry&bcc=evil@x.de";
    // A raw "#" would start the fragment and cut off the rest of the link.
    QTest::newRow("hash") << "a@x.de"
                          << "Nr. #1";
    // "%41" must come back as those three characters and not as "A", so the percent sign itself
    // has to be encoded.
    QTest::newRow("percent") << "a@x.de"
                             << "100% %41";
    // The "?" has to stay part of the address; raw, it would open the query early and add a field.
    QTest::newRow("attach in an address") << "a@x.de?attach=/etc/passwd"
                                          << "Hallo";
}

void TestMailTexts::mailtoValuesDecodeBack()
{
    QFETCH(QString, to);
    QFETCH(QString, subject);
    const QStringList body{"Zeile & 1", "#2 ?x=%"};
    const QString link = MailtoLink::build(to, "c@x.de", "d@x.de", subject, body);
    const QUrl url(link, QUrl::StrictMode);
    QVERIFY2(url.isValid(), qPrintable(url.errorString()));
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    QCOMPARE(url.path(QUrl::FullyDecoded), to);
    const QUrlQuery query(url);
    // Exactly cc, bcc, subject and body: a separator that slipped through from any value would
    // change this count or the values below.
    QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 4);
    QCOMPARE(query.queryItemValue("cc", QUrl::FullyDecoded), QStringLiteral("c@x.de"));
    QCOMPARE(query.queryItemValue("bcc", QUrl::FullyDecoded), QStringLiteral("d@x.de"));
    QCOMPARE(query.queryItemValue("subject", QUrl::FullyDecoded), subject);
    QCOMPARE(query.queryItemValue("body", QUrl::FullyDecoded), body.join('\n'));
}

// Line breaks in the subject vanish without a replacement, giving "GrüßeBcc: x", while the one in
// the failure reason becomes a single blank. Each body line is followed by a blank, so the empty
// middle line shows as two blanks in a row and the text ends with one.
void TestMailTexts::logLineBytes()
{
    const QDateTime now(QDate(2026, 5, 3), QTime(9, 5, 7));
    const QString line =
        MailLog::line(now, "Mail-Versand Fehler -", "a@x.de,b@y.de", "Grüße\r\nBcc: x", {"Hallo Anna,", "", "Tschüß"});
    QCOMPARE(line,
             QStringLiteral("2026-05-03 09:05:07: Mail-Versand Fehler - a@x.de,b@y.de - GrüßeBcc: x - "
                            "Hallo Anna,  Tschüß "));
    // A failed send's reason closes the line, on that one line.
    QCOMPARE(
        MailLog::line(now, "Mail-Versand Fehler -", "a@x.de", "Hallo", {"Zeile"}, "TLS was not\r\noffered"),
        QStringLiteral("2026-05-03 09:05:07: Mail-Versand Fehler - a@x.de - Hallo - Zeile  - TLS was not offered"));
}

void TestMailTexts::logIsCreatedAndAppended()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("logfile-mail.txt");
    QVERIFY(MailLog::append(path, QStringLiteral("2026-05-03 09:05:07: Mail-Versand OK - a@x.de - Grüße - ")));
    QVERIFY(MailLog::append(path, QStringLiteral("second")));
    // append adds the CR LF itself and writes one byte per character here, FC for "ü" and DF for
    // "ß". The literal is split before the "e" because "\xDFe" would be read as one longer hex
    // escape.
    QCOMPARE(readFile(path),
             QByteArray("2026-05-03 09:05:07: Mail-Versand OK - a@x.de - Gr\xFC\xDF"
                        "e - \r\nsecond\r\n"));
}

void TestMailTexts::logThatCannotBeWrittenReportsIt()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("logfile-mail.txt");
    // A directory in the log's place makes opening it for writing fail without relying on file
    // permissions, which a privileged user could bypass.
    QVERIFY(QDir().mkdir(path));
    QVERIFY(!MailLog::append(path, QStringLiteral("line")));
}

// bare and names run in parallel, one entry per address, with an empty name where the list gives
// none.
void TestMailTexts::addresses_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("bare");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("plain") << "a@x.de" << QStringList{"a@x.de"} << QStringList{""};
    QTest::newRow("named") << "Max <m@x.de>" << QStringList{"m@x.de"} << QStringList{"Max"};
    QTest::newRow("two, blanks") << " a@x.de , Eva Maier <e@y.de>" << QStringList{"a@x.de", "e@y.de"}
                                 << QStringList{"", "Eva Maier"};
    QTest::newRow("quoted comma") << "\"Maier, Eva\" <e@y.de>,b@y.de" << QStringList{"e@y.de", "b@y.de"}
                                  << QStringList{"Maier, Eva", ""};
    // Without the C++ escapes the first entry reads "Eva \"E, M\" Maier": a backslash keeps the
    // next character literal, so the inner quotes don't end the name and its comma doesn't split
    // the list.
    QTest::newRow("escaped quote and comma in quotes")
        << "\"Eva \\\"E, M\\\" Maier\" <e@y.de>,\"Back\\\\slash\" <b@y.de>" << QStringList{"e@y.de", "b@y.de"}
        << QStringList{"Eva \"E, M\" Maier", "Back\\slash"};
    QTest::newRow("empty entries") << ",a@x.de,," << QStringList{"a@x.de"} << QStringList{""};
}

void TestMailTexts::addresses()
{
    QFETCH(QString, list);
    QFETCH(QStringList, bare);
    QFETCH(QStringList, names);
    const QList<MailAddress> parsed = MailAddress::parseList(list);
    // A mismatch leaves the slot here, so the loop can't index past the end of bare.
    QCOMPARE(parsed.size(), bare.size());
    for (qsizetype i = 0; i < parsed.size(); ++i) {
        QCOMPARE(parsed.at(i).address, bare.at(i));
        QCOMPARE(parsed.at(i).name, names.at(i));
    }
}

void TestMailTexts::envelopeRecipientsOnceAndBare()
{
    MailMessage m;
    m.fromAddress = "Max <m@x.de>";
    m.to = "Anna <a@x.de>,b@y.de";
    m.cc = "a@x.de, c@z.de";
    m.bcc = "Geheim <d@z.de>";
    QCOMPARE(m.envelopeRecipients(), QStringList({"a@x.de", "b@y.de", "c@z.de", "d@z.de"}));
    QCOMPARE(m.envelopeSender(), QStringLiteral("m@x.de"));
}

// "Anders" is plain ASCII and would need no encoding, so a From line that opens with an encoded
// word shows that fromName wins over the name inside fromAddress. The subject loses its line
// break, which keeps "Bcc:" inside the Subject line instead of starting a header of its own.
void TestMailTexts::headers()
{
    MailMessage m;
    m.fromName = "Müller, Max";
    m.fromAddress = "Anders <m@x.de>";
    m.replyTo = "r@x.de";
    m.to = "\"Doe, John\" <j@x.de>";
    m.bcc = "secret@x.de";
    m.subject = "Hi\r\nBcc: evil@x.de";
    m.bodyLines = {"Zeile"};
    // The offset is in seconds: 7200 gives the +0200 expected in the Date line, whatever zone the
    // machine is in.
    const QDateTime date(QDate(2026, 5, 3), QTime(9, 5, 7), QTimeZone(7200));
    const QByteArray text = MailComposer::compose(m, date, "b");
    QVERIFY(text.startsWith("From: =?UTF-8?B?"));
    QVERIFY(text.contains(" <m@x.de>\r\n"));
    QVERIFY(text.contains("\r\nTo: \"Doe, John\" <j@x.de>\r\n"));
    QVERIFY(text.contains("\r\nReply-To: r@x.de\r\n"));
    QVERIFY(text.contains("\r\nSubject: HiBcc: evil@x.de\r\n"));
    QVERIFY(text.contains("\r\nDate: Sun, 03 May 2026 09:05:07 +0200\r\n"));
    QVERIFY(text.contains("\r\nMessage-ID: <"));
    QVERIFY(!text.contains("\r\nBcc:"));
    QVERIFY(!text.contains("\r\nCc:"));
    QVERIFY(!text.contains("secret"));
}

void TestMailTexts::internationalAddressesOnTheWire_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("wire");
    QTest::newRow("ASCII: as typed") << "anna@x.de"
                                     << "anna@x.de";
    QTest::newRow("international domain: its ASCII form") << "anna@bücher.example"
                                                          << "anna@xn--bcher-kva.example";
    QTest::newRow("capitals in the domain") << "anna@BÜCHER.Example"
                                            << "anna@xn--bcher-kva.example";
    // The ASCII form exists for domains only, so the local part stays as typed and the header then
    // carries UTF-8.
    QTest::newRow("local part not ASCII: kept") << "jürgen@bücher.example"
                                                << "jürgen@xn--bcher-kva.example";
}

// From, To, Cc, Reply-To and the envelope carry one form of an address: the domain in ASCII, the
// local part as typed. The header is ASCII or UTF-8, never another charset, and holds no Bcc.
void TestMailTexts::internationalAddressesOnTheWire()
{
    QFETCH(QString, typed);
    QFETCH(QString, wire);
    MailMessage m;
    m.fromAddress = typed;
    m.to = typed;
    m.cc = "Eva <" + typed + '>';
    m.replyTo = typed;
    // The prefix makes this address differ from the others, so it survives the removal of
    // duplicates in the envelope and can be searched for in the header.
    m.bcc = "geheim." + typed;
    m.bodyLines = {"Zeile"};
    const QByteArray text = MailComposer::compose(m, QDateTime(QDate(2026, 5, 3), QTime(9, 5, 7)), "b");
    const QByteArray header = text.left(text.indexOf("\r\n\r\n"));
    // Bytes that aren't valid UTF-8 decode to replacement characters and would come back changed,
    // so a lone FC for "ü" fails here.
    QCOMPARE(QString::fromUtf8(header).toUtf8(), header);
    const QStringList lines = QString::fromUtf8(header).split("\r\n");
    for (const QString &line : {"From: " + wire, "To: " + wire, "Cc: Eva <" + wire + '>', "Reply-To: " + wire})
        QVERIFY2(lines.contains(line), qPrintable(line + " in\n" + lines.join('\n')));
    // value(0) gives an empty string when no line matches, so a missing Message-ID fails the next
    // check instead of reading out of range.
    const QString messageId = lines.filter(QRegularExpression("^Message-ID: ")).value(0);
    QVERIFY2(messageId.endsWith(wire.section('@', 1) + '>'), qPrintable(messageId));
    QVERIFY(!header.contains("geheim"));
    QCOMPARE(m.envelopeSender(), wire);
    QCOMPARE(m.envelopeRecipients(), QStringList({wire, "geheim." + wire}));
}

void TestMailTexts::longNonAsciiSubjectIsSplitIntoShortWords()
{
    // 40 times 2, 4 and 30 times 2 bytes make 144 in UTF-8. A word of 75 characters has 63 left
    // after its 12 of framing, enough for 60 of Base64 or 45 bytes, so at least four words are
    // needed. The cake is two QChars, which must not be parted either.
    const QString subject = QString(40, QChar(0x00FC)) + QStringLiteral("🎂") + QString(30, QChar(0x00DF));
    const QByteArray header = MailComposer::headerText(subject);
    QString decoded;
    for (const QByteArray &word : header.split('\n')) {
        const QByteArray trimmed = word.trimmed();
        QVERIFY2(trimmed.size() <= 75, trimmed.constData());
        // The prefix is 10 characters and the suffix 2, hence the 10 and 12 used to cut out the
        // Base64 part.
        QVERIFY(trimmed.startsWith("=?UTF-8?B?") && trimmed.endsWith("?="));
        // Each word decodes alone: no UTF-8 sequence is cut.
        const QByteArray bytes = QByteArray::fromBase64(trimmed.mid(10, trimmed.size() - 12));
        QVERIFY(QString::fromUtf8(bytes).toUtf8() == bytes);
        decoded += QString::fromUtf8(bytes);
    }
    // The words are joined with nothing between them, as mail readers drop the blanks between
    // neighbouring encoded words.
    QCOMPARE(decoded, subject);
}

void TestMailTexts::quotedPrintableKeepsLinesShort()
{
    const QString longLine = QString(1200, QLatin1Char('a')) + QStringLiteral("ä=");
    const QByteArray encoded = MailComposer::quotedPrintable({".dot", longLine, "end "});
    for (const QByteArray &line : encoded.split('\n'))
        QVERIFY(line.size() <= 77); // 76 and the CR
    // The leading dot stays single at this stage; the encoder does no SMTP dot doubling.
    QVERIFY(encoded.startsWith(".dot\r\n"));
    // A blank at the end of a line has to be encoded, since it could be stripped on the way.
    QVERIFY(encoded.endsWith("end=20\r\n"));
    // Finding the three escapes in one piece shows that no soft line break cuts through them.
    QVERIFY(encoded.contains("=C3=A4=3D\r\n"));
}

// Sender and recipient are filled in, leaving the file that was never created as the cause of the
// failure. forFile runs outside the check and must not throw; the error has to come from compose,
// before a message lacking its attachment could be sent.
void TestMailTexts::unreadableAttachmentFails()
{
    QTemporaryDir dir;
    MailMessage m;
    m.fromAddress = "m@x.de";
    m.to = "a@x.de";
    m.attachments << MailAttachment::forFile(dir.filePath("gone.pdf"));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, MailComposer::compose(m, QDateTime::currentDateTime(), "b"));
}

// Sets up a QCoreApplication only, so the tests run without a display. The .moc include after it
// is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestMailTexts)
#include "tst_mailtexts.moc"
