/*
 * Sends mails from the mail window through libcurl to a MailPeer and compares three things: what
 * the window shows, what its log holds and what the peer recorded. A sending test starts the peer
 * with options, waits until it is ready, hands its POP3 port to the fixture and its SMTP port to
 * the settings, and then calls prepare(), show() and the send. The peer's events keep their order
 * and are the evidence for the sequence of commands, the use of TLS and the content of the
 * message. The TLS tests share one certificate, made before the first of them runs.
 */
#include "platform/mail/curlmailtransport.h"

#include "config/programtexts.h"

#include "support/mailpeer.h"
#include "support/mailwindow.h"

#include <QAccessible>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>

namespace {

const QString kUser = MailWindowFixture::user();
const QString kPassword = MailWindowFixture::password();

// The mail window sending through libcurl itself.
struct MailFixture : MailWindowFixture
{
    // The POP3 port goes to the transport here, while the SMTP port is read from the settings and
    // has to be set by each test. With an empty caFile the peer's self-signed certificate is not
    // accepted, which the SelfSignedTls case of failures() relies on.
    explicit MailFixture(int pop3Port, const QString &caFile = QString(), MailTransportLimits limits = {})
        : MailWindowFixture(std::make_unique<CurlMailTransport>(limits, pop3Port, caFile))
    {
    }
};

// Has the openssl program write key.pem and cert.pem into the folder and returns the path of the
// certificate, or an empty string if openssl ends with an error.
QString makeSelfSignedCertificate(const QString &folder)
{
    QProcess openssl;
    // The peer is reached by its IP address, so the certificate has to name that address as
    // subjectAltName for the host check to succeed. -nodes leaves the key without a passphrase, so
    // the peer can load it unattended.
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-addext",
                   "subjectAltName=IP:127.0.0.1", "-days", "2", "-keyout", folder + "/key.pem", "-out",
                   folder + "/cert.pem"});
    openssl.waitForFinished(60000);
    return openssl.exitCode() == 0 ? folder + "/cert.pem" : QString();
}

// An address as the user types it into an address field: the name quoted, \ and " escaped.
QString typedAddress(const QString &name, const QString &address)
{
    // Backslashes are doubled before quotes are escaped. The name a"b becomes a\"b; in the reverse
    // order the backslash just added would be doubled too, and the quote would end the name early.
    QString quoted = name;
    quoted.replace(QStringLiteral("\\"), QStringLiteral("\\\\")).replace(QStringLiteral("\""), QStringLiteral("\\\""));
    return QLatin1Char('"') + quoted + QStringLiteral("\" <") + address + QLatin1Char('>');
}

} // namespace

// The mail window against a real SMTP and POP3 server on the loopback interface.
class TestMailSend : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sendsTheMailAsTyped();
    void namesReachTheReceiverAsTyped_data();
    void namesReachTheReceiverAsTyped();
    void failures_data();
    void failures();
    void loginOnlyOverTls_data();
    void loginOnlyOverTls();
    void internationalAddresses_data();
    void internationalAddresses();
    void silentServerKeepsTheProgramGoing();
    void programEndGivesUpARunningSend();
    void attachmentsGoneAtTheNextPrepare();

private:
    // The peer's options for a login over TLS: STARTTLS and STLS with a certificate the fixture
    // trusts (m_certificate).
    QStringList tlsPeer() const
    {
        return {"--user", kUser,         "--password", kPassword,
                "--cert", m_certificate, "--key",      m_certificateDir.filePath("key.pem")};
    }

    // The directory is deleted with this object, so key and certificate last as long as the test
    // object and serve every peer started in between.
    QTemporaryDir m_certificateDir;
    QString m_certificate;
};

void TestMailSend::initTestCase()
{
    m_certificate = makeSelfSignedCertificate(m_certificateDir.path());
    // When initTestCase() fails, Qt Test runs none of the test slots, so without a certificate the
    // run stops here instead of failing test by test.
    QVERIFY(!m_certificate.isEmpty());
}

void TestMailSend::sendsTheMailAsTyped()
{
    MailPeer peer(tlsPeer());
    // The port numbers of the peer are used after this point.
    QVERIFY(peer.waitReady());
    MailFixture f(peer.pop3Port, m_certificate);
    f.form->konfigurationControls().SMTPPort = QString::number(peer.smtpPort);

    QTemporaryDir files;
    // The length is given because the bytes are no plain text: 12 characters up to the line feed,
    // then 1, 2 and 255, make 15. Any treatment as text on the way would change them.
    const QByteArray cardBytes("Alles Gute!\n\x01\x02\xFF", 15);
    writeFile(files.filePath("karte.txt"), cardBytes);
    // Longer than the 998 characters that the mail standard allows in a line, so it arrives intact
    // only if the body is encoded.
    const QString longLine(1200, QLatin1Char('x'));
    // Each line is a case of its own: SMTP gives a leading period a special meaning, an empty line
    // must not get lost, and the last line is not ASCII.
    const QStringList body{"Hallo Anna,", ".Punkt am Anfang", longLine, "", "Grüße"};
    f.window->prepare("E-Mail", "anna@x.de,Bob <bob@y.de>", "cc@x.de", "Geheim <bcc@x.de>",
                      "Alles Gute, Anna – 40 Jahre", body);
    f.window->show();
    // The answer for the file dialog is queued before the click that opens it.
    f.windows.dialogs->answers << files.filePath("karte.txt");
    f.window->ButtonGeburtstagsMailInternDateiHinzufuegenClick();
    QTreeWidget *list = f.child<QTreeWidget>("lvFiles");
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("karte.txt"));

    // Meanwhile the focus rests on no control, so that the outcome's arrival on the status line
    // is a move of the focus, which a screen reader reads.
    auto *sendButton = f.child<QPushButton>("ButtonGeburtstagsMailInternMailSenden");
    sendButton->setFocus();
    // The spy is attached before the click, so that it cannot miss the signal.
    QSignalSpy finished(f.window.get(), &TFormGeburtstagsMailIntern::sendFinished);
    sendButton->click();
    // The click returns while the send is still running; the outcome comes through the event loop,
    // which wait() below keeps turning.
    QCOMPARE(finished.count(), 0);
    QCOMPARE(f.window->focusWidget(), nullptr);
    QVERIFY(finished.wait(20000));
    QCOMPARE(f.status(), f.message(Msg::MailSentStatus));
    // The outcome is where the focus is, with no reason to give.
    QCOMPARE(f.window->focusWidget(), f.child<QLabel>("LabelGeburtstagsMailInternStatus"));
    QVERIFY(!f.child<QLabel>("LabelGeburtstagsMailInternGrund")->isVisible());
    QCOMPARE(f.child<QPushButton>("ButtonGeburtstagsMailInternAbbrechen")->text(), f.message(Msg::MailWindowClose));
    QVERIFY(f.child<QPushButton>("ButtonGeburtstagsMailInternMailSenden")->isEnabled());
    QVERIFY(!f.child<QLineEdit>("LabeledEditGeburtstagsMailInternAn")->isReadOnly());

    // POP3 logon over TLS before SMTP, then AUTH LOGIN with the settings' account.
    const int user = peer.indexOf([](const QJsonObject &e) { return e["command"] == QLatin1String("USER"); });
    const int pass = peer.indexOf([](const QJsonObject &e) { return e["command"] == QLatin1String("PASS"); });
    const int ehlo = peer.indexOf([](const QJsonObject &e) { return e["command"] == QLatin1String("EHLO"); });
    // The positions in the event list give the order: the POP3 logon is complete before the SMTP
    // session opens. A missing command has no valid position and fails the comparison as well.
    QVERIFY(user >= 0 && pass > user && ehlo > pass);
    QCOMPARE(peer.events().at(user)["argument"].toString(), kUser);
    QVERIFY(peer.events().at(pass)["tls"].toBool());
    const QList<QJsonObject> auth = peer.eventsOf("auth");
    // The POP3 logon shows up as USER and PASS commands, so the single auth event is the SMTP
    // login.
    QCOMPARE(auth.size(), 1);
    QCOMPARE(auth.first()["mechanism"].toString(), QStringLiteral("LOGIN"));
    QVERIFY(auth.first()["ok"].toBool());

    const QList<QJsonObject> messages = peer.eventsOf("message");
    QCOMPARE(messages.size(), 1);
    const QJsonObject m = messages.first();
    QCOMPARE(m["mail_from"].toString(), QStringLiteral("sender@x.de"));
    // The envelope lists the recipients of To, Cc and Bcc in this order, as bare addresses without
    // their names.
    QCOMPARE(m["rcpt_tos"].toArray().toVariantList(), QVariantList({"anna@x.de", "bob@y.de", "cc@x.de", "bcc@x.de"}));
    QCOMPARE(m["from_name"].toString(), QStringLiteral("Jürgen Müller"));
    QCOMPARE(m["from_address"].toString(), QStringLiteral("sender@x.de"));
    // The hidden recipient appears in the envelope alone. A Bcc header would show it to all the
    // others.
    QVERIFY(m["bcc"].isNull());
    QCOMPARE(m["reply_to"].toString(), QStringLiteral("reply@x.de"));
    QCOMPARE(m["cc"].toString(), QStringLiteral("cc@x.de"));
    QCOMPARE(m["subject"].toString(), QStringLiteral("Alles Gute, Anna – 40 Jahre"));
    QVERIFY(!m["date"].toString().isEmpty());
    QVERIFY(!m["message_id"].toString().isEmpty());
    // The body travels with CR LF line ends and gains one after its last line. The comparison
    // folds them to LF and expects that final one.
    QCOMPARE(m["body"].toString().replace("\r\n", "\n"), body.join('\n') + '\n');
    const QJsonArray attachments = m["attachments"].toArray();
    QCOMPARE(attachments.size(), 1);
    QCOMPARE(attachments.at(0)["name"].toString(), QStringLiteral("karte.txt"));
    QCOMPARE(attachments.at(0)["type"].toString(), f.window->attachments().first().mimeType);
    QCOMPARE(QByteArray::fromBase64(attachments.at(0)["data"].toString().toLatin1()), cardBytes);

    const QStringList log = f.logLines();
    QCOMPARE(log.size(), 1);
    // The log line opens with date and time to the second, followed by a colon and a blank.
    QVERIFY2(log.first().contains(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d: ")),
             qPrintable(log.first()));
    // In the log each body line is followed by a blank instead of a line break. The empty line
    // adds a blank of its own, hence two of them before "Grüße". The recipients are given as typed
    // in the To field; Cc and Bcc do not appear there.
    QVERIFY(log.first().endsWith(f.message(Msg::MailSentLog)
                                 + " anna@x.de,Bob <bob@y.de> - Alles Gute, Anna – 40 "
                                   "Jahre - Hallo Anna, .Punkt am Anfang "
                                 + longLine + "  Grüße "));

    // Sending again closes the first POP3 connection (QUIT; the server's end of TLS may come
    // later) before the next logon, again over TLS.
    QVERIFY(f.send());
    QCOMPARE(peer.eventsOf("message").size(), 2);
    // The id numbers the connections, so id 1 is the logon of the first send and id 2 that of the
    // second.
    const int quit = peer.indexOf(
        [](const QJsonObject &e) { return e["command"] == QLatin1String("QUIT") && e["id"].toInt() == 1; });
    const int second = peer.indexOf(
        [](const QJsonObject &e) { return e["command"] == QLatin1String("CONNECT") && e["id"].toInt() == 2; });
    QVERIFY(quit >= 0 && second > quit);
    // The end of the first connection may be recorded after the send has finished, so it is
    // awaited rather than looked up.
    QVERIFY(peer.waitFor(
        [](const QJsonObject &e) { return e["command"] == QLatin1String("CLOSED") && e["id"].toInt() == 1; }));
    QVERIFY(peer.waitFor([](const QJsonObject &e) {
        return e["command"] == QLatin1String("PASS") && e["id"].toInt() == 2 && e["tls"].toBool();
    }));
    QCOMPARE(f.logLines().size(), 2);
}

void TestMailSend::namesReachTheReceiverAsTyped_data()
{
    QTest::addColumn<QString>("name");
    // Empty where the parsed name is the whole test. Where it is given, it pins down how much is
    // quoted: a plain name goes without quotes, a semicolon brings them, and a quote or backslash
    // inside gets a backslash in front.
    QTest::addColumn<QByteArray>("fromHeader"); // the header line as sent, when it matters
    QTest::newRow("plain: unchanged") << "Hans Meier" << QByteArray("From: Hans Meier <sender@x.de>\r\n");
    QTest::newRow("semicolon") << "Meier; Hans" << QByteArray("From: \"Meier; Hans\" <sender@x.de>\r\n");
    QTest::newRow("colon") << "Team: Pendrel" << QByteArray();
    QTest::newRow("period") << "Dr. Hans Meier" << QByteArray();
    QTest::newRow("quote") << "a\"b" << QByteArray("From: \"a\\\"b\" <sender@x.de>\r\n");
    QTest::newRow("backslash") << "Back\\slash" << QByteArray("From: \"Back\\\\slash\" <sender@x.de>\r\n");
    QTest::newRow("brackets, at, not ASCII") << "Hans (Büro) <Chef> [IT] @Home" << QByteArray();
    QTest::newRow("ASCII brackets, at") << "Hans (Office) <Boss> [IT] @Home" << QByteArray();
    QTest::newRow("comma, not ASCII") << "Müller, Jörg" << QByteArray();
    QTest::newRow("specials, not ASCII") << "Jörg; \"Team\": Süd\\Nord <x>" << QByteArray();
}

// Every header that carries a name (From from the settings, To, Cc and Reply-To as typed) reads
// back in a standard parser as exactly the one address with exactly that name.
void TestMailSend::namesReachTheReceiverAsTyped()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, fromHeader);
    MailPeer peer(tlsPeer());
    QVERIFY(peer.waitReady());
    MailFixture f(peer.pop3Port, m_certificate);
    KonfigurationControls &settings = f.form->konfigurationControls();
    settings.SMTPPort = QString::number(peer.smtpPort);
    // The settings hold the bare name, so the program has to do the quoting for From. The other
    // three fields get the name already quoted by typedAddress(), the way a user enters it.
    settings.NameFrom = name;
    settings.MailAddressesReplyTo = typedAddress(name, "reply@x.de");
    f.window->prepare("E-Mail", typedAddress(name, "anna@x.de"), typedAddress(name, "cc@x.de"), "", "Hallo", {"Zeile"});
    f.window->show();
    QVERIFY(f.send());
    QCOMPARE(f.status(), f.message(Msg::MailSentStatus));

    const QList<QJsonObject> messages = peer.eventsOf("message");
    QCOMPARE(messages.size(), 1);
    const QJsonObject m = messages.first();
    QCOMPARE(m["rcpt_tos"].toArray().toVariantList(), QVariantList({"anna@x.de", "cc@x.de"}));
    const QJsonObject parsed = m["parsed"].toObject();
    const QList<std::pair<QString, QString>> headers{
        {"from", "sender@x.de"}, {"to", "anna@x.de"}, {"cc", "cc@x.de"}, {"reply-to", "reply@x.de"}};
    for (const auto &[header, address] : headers) {
        const QJsonObject h = parsed[header].toObject();
        const QByteArray shown = QJsonDocument(h).toJson(QJsonDocument::Compact);
        const QJsonArray mailboxes = h["mailboxes"].toArray();
        // An unprotected comma splits one mailbox into two: "Müller, Jörg" would be read as the
        // entries Müller and Jörg.
        QVERIFY2(mailboxes.size() == 1, shown.constData());
        const QJsonObject mailbox = mailboxes.first().toObject();
        // In an address header an unprotected colon opens a group, so "Team: Pendrel" would be
        // read as a group called Team. A null group shows that the colon stayed part of the name.
        QVERIFY2(mailbox["group"].isNull(), shown.constData());
        QCOMPARE(mailbox["name"].toString(), name);
        QCOMPARE(mailbox["address"].toString(), address);
        QVERIFY2(h["defects"].toArray().isEmpty(), shown.constData());
    }
    // startsWith() also demands that From is the first header line.
    if (!fromHeader.isEmpty())
        QVERIFY2(m["raw_headers"].toString().toLatin1().startsWith(fromHeader),
                 qPrintable(m["raw_headers"].toString()));
}

// Each value stands for one departure from a setup that would succeed; failures() applies it to
// the peer, to the fixture or to the settings before it sends.
enum class Fault {
    RefusedConnection,
    WrongPassword,
    RefusedRecipient,
    BadPort,
    UnreadableAttachment,
    SelfSignedTls,
    NoTlsForTheLogin,
    NoSender
};

void TestMailSend::failures_data()
{
    QTest::addColumn<Fault>("fault");
    // Inserted into regular expressions, so it may use a pattern such as ".*" where the path of a
    // temporary file differs from run to run.
    QTest::addColumn<QString>("reason"); // the logged reason, a pattern
    QTest::addColumn<ProgramText>("shown"); // why, as the window says it
    QTest::newRow("refused connection") << Fault::RefusedConnection << "Failed to connect"
                                        << ProgramText::MailFailedNoConnection;
    QTest::newRow("wrong password") << Fault::WrongPassword << "Login denied" << ProgramText::MailFailedLoginRefused;
    QTest::newRow("one recipient refused")
        << Fault::RefusedRecipient << "RCPT failed: 550" << ProgramText::MailFailedRefused;
    QTest::newRow("port is no number") << Fault::BadPort << "SMTP-Port is no port number"
                                       << ProgramText::MailFailedNoPortNumber;
    QTest::newRow("unreadable attachment") << Fault::UnreadableAttachment << "cannot read the attachment .*weg.txt"
                                           << ProgramText::MailFailedAttachmentUnreadable;
    QTest::newRow("STARTTLS, self-signed certificate")
        << Fault::SelfSignedTls << "SSL certificate problem" << ProgramText::MailFailedCertificateRefused;
    QTest::newRow("login, no TLS offered")
        << Fault::NoTlsForTheLogin << "TLS was not offered" << ProgramText::MailFailedTlsNotOffered;
    QTest::newRow("no sender address") << Fault::NoSender << "no sender address"
                                       << ProgramText::MailFailedNoSenderAddress;
}

// Each fault shows the failure, logs the usual line and says why; nothing reaches the receiver.
void TestMailSend::failures()
{
    QFETCH(Fault, fault);
    QFETCH(QString, reason);
    QFETCH(ProgramText, shown);
    QTemporaryDir files;
    // Without a certificate the peer cannot offer TLS, which brings about the NoTlsForTheLogin
    // case.
    QStringList options =
        fault == Fault::NoTlsForTheLogin ? QStringList{"--user", kUser, "--password", kPassword} : tlsPeer();
    if (fault == Fault::RefusedRecipient)
        options << "--refuse"
                << "bob@y.de";
    MailPeer peer(options);
    QVERIFY(peer.waitReady());
    MailFixture f(peer.pop3Port, fault == Fault::SelfSignedTls ? QString() : m_certificate);
    KonfigurationControls &settings = f.form->konfigurationControls();
    settings.SMTPPort = QString::number(peer.smtpPort);
    // Port 1 normally has no server listening, so the connection is refused at once instead of
    // running into a time limit.
    if (fault == Fault::RefusedConnection)
        settings.SMTPPort = QStringLiteral("1");
    // "25x" begins with digits, so a conversion that stopped at the first letter would wrongly
    // accept it as 25.
    if (fault == Fault::BadPort)
        settings.SMTPPort = QStringLiteral("25x");
    if (fault == Fault::WrongPassword)
        settings.Password = QStringLiteral("falsch");
    // A name with empty angle brackets: the field is filled, yet there is no address in it.
    if (fault == Fault::NoSender)
        settings.MailAddressFrom = QStringLiteral("Anders <>");

    f.window->prepare("E-Mail", "anna@x.de,bob@y.de", "", "", "Hallo", {"Zeile"});
    f.window->show();
    if (fault == Fault::UnreadableAttachment) {
        writeFile(files.filePath("weg.txt"), "bald weg");
        f.windows.dialogs->answers << files.filePath("weg.txt");
        f.window->ButtonGeburtstagsMailInternDateiHinzufuegenClick();
        QVERIFY(QFile::remove(files.filePath("weg.txt"))); // read at send time
    }
    // Announced before the send, because Qt Test compares messages as they arrive. If the warning
    // does not come, the test fails, so this line is a check as well.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Sending the mail failed: " + reason));
    QVERIFY(f.send());
    QCOMPARE(f.status(), f.message(Msg::MailFailedStatus));
    // The window says why, in the program's language, below the status line; the focus is on the
    // status line, whose name, which a screen reader reads, tells both.
    auto *status = f.child<QLabel>("LabelGeburtstagsMailInternStatus");
    auto *why = f.child<QLabel>("LabelGeburtstagsMailInternGrund");
    const QString text = f.form->programTexts()[shown];
    QVERIFY2(why->isVisible(), qPrintable(why->text()));
    // The shown text may carry a detail in place of %1, so the comparison stops there. Without %1,
    // indexOf() gives -1 and left(-1) returns the whole string, which makes the same line compare
    // the full texts.
    QCOMPARE(why->text().left(text.indexOf(QLatin1String("%1"))), text.left(text.indexOf(QLatin1String("%1"))));
    QVERIFY(!why->text().contains(QLatin1String("%1")));
    QCOMPARE(f.window->focusWidget(), status);
    QAccessibleInterface *line = QAccessible::queryAccessibleInterface(status);
    QCOMPARE(line->text(QAccessible::Name), f.message(Msg::MailFailedStatus) + QLatin1Char(' ') + why->text());
    // Both are readable whole at the window's size.
    QTRY_VERIFY(status->fontMetrics().horizontalAdvance(status->text()) <= status->contentsRect().width());
    QTRY_VERIFY(why->height() >= why->heightForWidth(why->width()));
    const QStringList log = f.logLines();
    QCOMPARE(log.size(), 1);
    // The parts are joined by " - ": recipients, subject, body and finally the reason. The blank
    // after the body line comes on top of the separator's, hence two blanks behind "Zeile".
    QVERIFY(log.first().contains(": " + f.message(Msg::MailFailedLog) + " anna@x.de,bob@y.de - Hallo - Zeile  - "));
    QVERIFY2(log.first().contains(QRegularExpression(" - Zeile  - " + reason)), qPrintable(log.first()));
    QVERIFY(peer.eventsOf("message").isEmpty());
    if (fault == Fault::SelfSignedTls)
        QVERIFY(peer.eventsOf("auth").isEmpty()); // the password never went out
    // The missing sender is noticed before the SMTP session begins.
    if (fault == Fault::NoSender)
        QVERIFY(peer.eventsOf("smtp").isEmpty());
    QVERIFY(f.child<QPushButton>("ButtonGeburtstagsMailInternMailSenden")->isEnabled());
}

void TestMailSend::loginOnlyOverTls_data()
{
    QTest::addColumn<bool>("login"); // user name and password set
    QTest::addColumn<bool>("offered"); // the servers offer STARTTLS and STLS
    QTest::addColumn<bool>("sent");
    QTest::newRow("login, TLS offered: sent over TLS") << true << true << true;
    // The one combination that must fail: there is a password to send and no TLS to protect it.
    QTest::newRow("login, no TLS offered: refused") << true << false << false;
    QTest::newRow("no login, no TLS offered: sent") << false << false << true;
    QTest::newRow("no login, TLS offered: taken") << false << true << true;
}

// A password goes out only over TLS, to the SMTP and the POP3 server alike; without a login TLS
// is taken where offered.
void TestMailSend::loginOnlyOverTls()
{
    QFETCH(bool, login);
    QFETCH(bool, offered);
    QFETCH(bool, sent);
    QStringList options{"--user", kUser, "--password", kPassword};
    if (offered)
        options = tlsPeer();
    // Without a login in the settings, the peer has to accept mail from a client that does not
    // authenticate.
    if (!login)
        options << "--open";
    MailPeer peer(options);
    QVERIFY(peer.waitReady());
    MailFixture f(peer.pop3Port, m_certificate);
    KonfigurationControls &settings = f.form->konfigurationControls();
    settings.SMTPPort = QString::number(peer.smtpPort);
    if (!login) {
        // Both are emptied, since the fixture's settings come with an account.
        settings.UserID.clear();
        settings.Password.clear();
    }
    f.window->prepare("E-Mail", "anna@x.de", "", "", "Hallo", {"Zeile"});
    f.window->show();
    // Announced for the failing row alone; in the others an announced warning that did not come
    // would fail the test.
    if (!sent)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Sending the mail failed: .*TLS was not offered"));
    QVERIFY(f.send());

    QCOMPARE(f.status(), f.message(sent ? Msg::MailSentStatus : Msg::MailFailedStatus));
    QVERIFY(
        f.logLines().last().contains(": " + f.message(sent ? Msg::MailSentLog : Msg::MailFailedLog) + " anna@x.de"));
    QCOMPARE(f.logLines().last().contains("TLS was not offered"), !sent);
    QCOMPARE(peer.eventsOf("message").size(), sent ? 1 : 0);
    const QList<QJsonObject> auth = peer.eventsOf("auth");
    // A refused send must not get as far as a login, and an empty account must not try one.
    QCOMPARE(auth.size(), login && sent ? 1 : 0);
    const QList<QJsonObject> ehlo = peer.eventsOf("smtp");
    // Even the refused send opens an SMTP session, because a client learns from the answer to EHLO
    // whether STARTTLS is offered.
    QVERIFY(!ehlo.isEmpty());
    // After STARTTLS a client greets the server a second time, so the last recorded greeting tells
    // whether the session moved to TLS.
    QCOMPARE(ehlo.last()["tls"].toBool(), offered);
    // The POP3 logon: with TLS, or not at all when a login would go in the clear.
    const int pass = peer.indexOf([](const QJsonObject &e) { return e["command"] == QLatin1String("PASS"); });
    const int user = peer.indexOf([](const QJsonObject &e) { return e["command"] == QLatin1String("USER"); });
    // No POP3 logon takes place without an account, and with one but no TLS not even the user name
    // is sent.
    QCOMPARE(pass >= 0, login && offered);
    QCOMPARE(user >= 0, login && offered);
    if (pass >= 0)
        QVERIFY(peer.events().at(pass)["tls"].toBool());
}

void TestMailSend::internationalAddresses_data()
{
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("replyTo");
    QTest::addColumn<bool>("smtpUtf8"); // the server offers SMTPUTF8
    QTest::addColumn<QString>("toHeader"); // the To line as sent; empty: nothing sent
    QTest::addColumn<QString>("recipient"); // RCPT TO as sent, or the address the reason names
    // A domain has an ASCII form, so bücher.example becomes xn--bcher-kva.example and any server
    // can take it. The name in front and the local part are left as they are.
    QTest::newRow("international domain: its ASCII form")
        << "Anna <anna@bücher.example>"
        << "reply@x.de" << false << "To: Anna <anna@xn--bcher-kva.example>"
        << "anna@xn--bcher-kva.example";
    // The part before the @ has no ASCII form. It can travel solely as UTF-8, and for that the
    // server must offer SMTPUTF8; the domain is converted here as well.
    QTest::newRow("local part not ASCII, SMTPUTF8 offered: UTF-8")
        << "jürgen@bücher.example"
        << "reply@x.de" << true << "To: jürgen@xn--bcher-kva.example"
        << "jürgen@xn--bcher-kva.example";
    QTest::newRow("local part not ASCII, no SMTPUTF8: refused") << "jürgen@bücher.example"
                                                                << "reply@x.de" << false << ""
                                                                << "jürgen@xn--bcher-kva.example";
    // The declaration goes with the envelope: a reply-to address alone cannot carry it.
    QTest::newRow("reply-to alone not ASCII: refused") << "anna@x.de"
                                                       << "jürgen@bücher.example" << true << ""
                                                       << "Reply-To: jürgen@xn--bcher-kva.example";
}

// Every address header reaches the receiver valid: an international domain in its ASCII form as
// in the envelope, a local part that is not ASCII in UTF-8 under SMTPUTF8, else nothing at all.
void TestMailSend::internationalAddresses()
{
    QFETCH(QString, to);
    QFETCH(QString, replyTo);
    QFETCH(bool, smtpUtf8);
    QFETCH(QString, toHeader);
    QFETCH(QString, recipient);
    // This peer has no certificate and takes mail without a login. The account is emptied below,
    // because a login without TLS would fail for that reason and hide the one tested here.
    QStringList options{"--open"};
    if (smtpUtf8)
        options << "--smtputf8";
    MailPeer peer(options);
    QVERIFY(peer.waitReady());
    MailFixture f(peer.pop3Port);
    KonfigurationControls &settings = f.form->konfigurationControls();
    settings.SMTPPort = QString::number(peer.smtpPort);
    settings.UserID.clear();
    settings.Password.clear();
    settings.MailAddressesReplyTo = replyTo;
    f.window->prepare("E-Mail", to, "", "", "Hallo", {"Zeile"});
    f.window->show();
    const bool sent = !toHeader.isEmpty();
    // The lookahead requires SMTPUTF8 somewhere in the message without using up any text, so the
    // address may stand before or after it. escape() keeps the periods in the address from
    // matching any character.
    if (!sent)
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression("^Sending the mail failed: (?=.*SMTPUTF8).*" + QRegularExpression::escape(recipient)));
    QVERIFY(f.send());
    QCOMPARE(f.status(), f.message(sent ? Msg::MailSentStatus : Msg::MailFailedStatus));
    QVERIFY(f.logLines().last().contains(": " + f.message(sent ? Msg::MailSentLog : Msg::MailFailedLog) + ' ' + to));
    if (!sent)
        QVERIFY2(f.logLines().last().contains(" - Zeile  - ") && f.logLines().last().contains(recipient),
                 qPrintable(f.logLines().last()));
    const QList<QJsonObject> messages = peer.eventsOf("message");
    if (!sent) {
        QVERIFY(messages.isEmpty());
        // The rest looks into the received message, which does not exist in the refused cases.
        return;
    }
    QCOMPARE(messages.size(), 1);
    const QJsonObject m = messages.first();
    QCOMPARE(m["rcpt_tos"].toArray().toVariantList(), QVariantList({recipient}));
    const QString headers = m["raw_headers"].toString();
    // The headers are split into lines and one of them must equal the expected line, so an
    // addition at its end would not pass.
    QVERIFY2(headers.split("\r\n").contains(toHeader), qPrintable(headers));
    // Looks at the text before the first @. "Anna <anna" is ASCII, so that mail counts as ASCII
    // although its domain was typed with an umlaut; "jürgen" is not.
    const bool ascii = !to.section('@', 0, 0).contains(QRegularExpression("[^\\x00-\\x7F]"));
    QCOMPARE(m["headers_ascii"].toBool(), ascii);
    // SMTPUTF8 is requested just where the local part needs it, not merely because the server
    // offers it.
    QCOMPARE(m["mail_options"].toArray().contains(QStringLiteral("SMTPUTF8")), !ascii);
    const QJsonArray mailboxes = m["parsed"].toObject()["to"].toObject()["mailboxes"].toArray();
    QCOMPARE(mailboxes.size(), 1);
    QCOMPARE(mailboxes.first().toObject()["address"].toString(), recipient);
}

void TestMailSend::silentServerKeepsTheProgramGoing()
{
    MailPeer peer({"--silent"});
    QVERIFY(peer.waitReady());
    // Small limits make the send give up by itself well within the 20 seconds waited below.
    MailFixture f(peer.pop3Port, QString(), MailTransportLimits{2, 2});
    f.form->konfigurationControls().SMTPPort = QString::number(peer.smtpPort);
    f.window->prepare("E-Mail", "anna@x.de", "", "", "Hallo", {"Zeile"});
    f.window->show();
    QSignalSpy finished(f.window.get(), &TFormGeburtstagsMailIntern::sendFinished);
    int ticks = 0;
    QTimer timer;
    // The timer belongs to the window's own thread. Its ticks during the send prove that the event
    // loop keeps running and is not blocked by the waiting transfer.
    connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(50);
    f.child<QPushButton>("ButtonGeburtstagsMailInternMailSenden")->click();
    QVERIFY(f.window->sending());
    // During the send the cancel button is off and the text cannot be edited.
    QVERIFY(!f.child<QPushButton>("ButtonGeburtstagsMailInternAbbrechen")->isEnabled());
    QVERIFY(f.child<QPlainTextEdit>("MemoGeburtstagsMailInternBody")->isReadOnly());
    QTRY_VERIFY(ticks >= 3);
    // close() returns false when the window refuses. Escape is tried as a second way out, and the
    // window has to survive both.
    QVERIFY(!f.window->close());
    QTest::keyClick(f.window.get(), Qt::Key_Escape);
    QVERIFY(f.window->isVisible());
    QVERIFY(finished.wait(20000));
    QCOMPARE(f.status(), f.message(Msg::MailFailedStatus));
    QCOMPARE(f.logLines().size(), 1);
    // Once the outcome is there, the same call closes the window.
    QVERIFY(f.window->close());
}

void TestMailSend::programEndGivesUpARunningSend()
{
    MailPeer peer({"--silent"});
    QVERIFY(peer.waitReady());
    // Limits far beyond the test's time: only the abort can end the send.
    MailFixture f(peer.pop3Port, QString(), MailTransportLimits{600, 600});
    f.form->konfigurationControls().SMTPPort = QString::number(peer.smtpPort);
    f.window->prepare("E-Mail", "anna@x.de", "", "", "Hallo", {"Zeile"});
    f.window->show();
    f.child<QPushButton>("ButtonGeburtstagsMailInternMailSenden")->click();
    QVERIFY(f.window->sending());
    // Gives the transfer time to get under way, so that the end of the window meets a send that is
    // really waiting for the server.
    QTest::qWait(300);
    QElapsedTimer ending;
    ending.start();
    // Destroying the window is the step under test: it has to abort the transfer instead of
    // waiting for it.
    f.window.reset();
    // 30 seconds leave room for a slow machine and are still far below the limits of 600.
    QVERIFY2(ending.elapsed() < 30000, "the send was not given up");
}

void TestMailSend::attachmentsGoneAtTheNextPrepare()
{
    // Nothing is sent in this test, so no peer is started and the port number plays no part.
    MailFixture f(1);
    QTemporaryDir files;
    writeFile(files.filePath("a.txt"), "a");
    writeFile(files.filePath("b.txt"), "b");
    // The same file is chosen twice, and the list takes it as a second entry instead of dropping
    // it.
    f.windows.dialogs->answers << files.filePath("a.txt") << files.filePath("b.txt") << files.filePath("a.txt");
    for (int i = 0; i < 3; ++i)
        f.window->ButtonGeburtstagsMailInternDateiHinzufuegenClick();
    QTreeWidget *list = f.child<QTreeWidget>("lvFiles");
    QCOMPARE(list->topLevelItemCount(), 3);
    // "Datei löschen" removes every attachment of the selected name.
    list->setCurrentItem(list->topLevelItem(0));
    f.window->ButtonGeburtstagsMailInternDateiLoeschenClick();
    // One deletion brings three entries down to one, since both entries named a.txt go together.
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("b.txt"));
    // The window is reused for the next mail, and prepare() has to clear the list on screen and
    // the stored attachments alike, or old files would go out with a new mail.
    f.window->prepare("E-Mail", "", "", "", "", {});
    QCOMPARE(list->topLevelItemCount(), 0);
    QVERIFY(f.window->attachments().isEmpty());
    QCOMPARE(f.status(), TFormGeburtstagsMailIntern::emptyStatus());
}

// Written out instead of using QTEST_MAIN, because libcurl's global setup has to succeed before
// the first transfer. If it fails, the program ends with 1 and runs no test.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!CurlMailTransport::initGlobal())
        return 1;
    TestMailSend test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_mailsend.moc"
