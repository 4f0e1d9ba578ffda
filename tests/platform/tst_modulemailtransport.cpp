#include "platform/widgets/modulemailtransport.h"
#include "support/mailpeer.h"
#include "support/mailwindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>

// The program loads the mail module on the GUI thread before its first send, from its own folder;
// without the module every send fails as a failed send does, and the reason is logged.
class TestModuleMailTransport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sendingNeverLoadsTheModule();
    void forwardsToTheModule();
    void anEarlierAbortHoldsForTheModule();
    void withoutTheModuleEverySendFails_data();
    void withoutTheModuleEverySendFails();
    void theWindowLoadsBeforeTheSendsThread();
    void aMissingModuleFailsTheWindowsSend();
    void theBuiltModuleSends();
    void theModuleLiesBesideTheProgram();
};

namespace {

const QString kFakeModule = QStringLiteral(PENDREL_FAKE_MAIL_MODULE);
const QString kBuiltModule = QStringLiteral(PENDREL_MAIL_MODULE_BUILT);
const MailTransport::Server kServer{QStringLiteral("127.0.0.1"), 25, QStringLiteral("anna"), QStringLiteral("pw")};
// The parentheses must hold some text, so a warning without a reason does not match.
const QRegularExpression
    kFailedLoad(QStringLiteral("^Sending the mail failed: the mail module .* cannot be loaded \\(.+\\)$"));

// What the stand-in module's transports were asked since the last look, and on which thread.
QStringList takeFakeModuleCalls()
{
    // RTLD_NOLOAD gives a handle only if the library is already in the process, so looking at the
    // record cannot load the module by itself. The handle still counts as a reference, which the
    // dlclose() below gives back.
    void *module = ::dlopen(QFile::encodeName(kFakeModule).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (!module)
        return {QStringLiteral("<module not loaded>")};
    using Take = void (*)(QStringList *);
    // Looked up by its plain name, so the signature in Take is not checked by the compiler and
    // must agree with the library's function. If the name is not found, the placeholder text stays
    // in the list and the caller's comparison shows it.
    const auto take = reinterpret_cast<Take>(::dlsym(module, "pendrel_fake_mail_take_calls"));
    QStringList calls{QStringLiteral("<no record>")};
    if (take)
        take(&calls);
    ::dlclose(module);
    return calls;
}

MailTransport::Result sendOne(MailTransport &transport)
{
    return transport.send(kServer, QStringLiteral("sender@x.de"), {QStringLiteral("anna@x.de")},
                          "Subject: Hallo\r\n\r\nZeile\r\n");
}

bool libcurlLoaded()
{
    // Asks only whether the library is there already. Loading it here would spoil the before and
    // after checks of the test that uses this.
    void *curl = ::dlopen("libcurl.so.4", RTLD_LAZY | RTLD_NOLOAD);
    if (curl)
        ::dlclose(curl);
    // The handle is closed by now and serves only for the comparison with null.
    return curl != nullptr;
}

} // namespace

void TestModuleMailTransport::sendingNeverLoadsTheModule()
{
    {
        // The send's thread never loads: without prepareSend() a send fails.
        ModuleMailTransport transport(kFakeModule);
        transport.popLogon(kServer);
        QVERIFY(!sendOne(transport).ok());
        transport.abort();
        QVERIFY(!transport.isLoaded());
    }
    // Looked at after the transport's scope has ended, so its destructor is covered too.
    QVERIFY(!loadedInProcess(kFakeModule));
}

void TestModuleMailTransport::forwardsToTheModule()
{
    {
        // The inner scope ends the transport before the record is read; otherwise the closing
        // "destroy" entry would be absent.
        ModuleMailTransport transport(kFakeModule);
        QVERIFY(transport.prepareSend().ok());
        QVERIFY(transport.isLoaded());
        QVERIFY(loadedInProcess(kFakeModule));
        // A second call finds the module loaded: the record has one "create" but two "prepare"
        // entries.
        QVERIFY(transport.prepareSend().ok());
        transport.popLogon(kServer);
        QVERIFY(sendOne(transport).ok());
        transport.abort();
    }
    // One transport for the whole life of ours, and it goes with ours.
    QCOMPARE(takeFakeModuleCalls(),
             (QStringList{QStringLiteral("create (GUI thread)"), QStringLiteral("prepare (GUI thread)"),
                          QStringLiteral("prepare (GUI thread)"), QStringLiteral("logon anna (GUI thread)"),
                          QStringLiteral("send 127.0.0.1:25 sender@x.de to anna@x.de (GUI thread)"),
                          QStringLiteral("abort (GUI thread)"), QStringLiteral("destroy (GUI thread)")}));
}

void TestModuleMailTransport::anEarlierAbortHoldsForTheModule()
{
    {
        ModuleMailTransport transport(kFakeModule);
        // Nothing is loaded yet, so the abort has to be remembered. The record shows it handed on
        // right after "create" and before "prepare".
        transport.abort();
        QVERIFY(transport.prepareSend().ok());
    }
    QCOMPARE(takeFakeModuleCalls(),
             (QStringList{QStringLiteral("create (GUI thread)"), QStringLiteral("abort (GUI thread)"),
                          QStringLiteral("prepare (GUI thread)"), QStringLiteral("destroy (GUI thread)")}));
}

void TestModuleMailTransport::withoutTheModuleEverySendFails_data()
{
    QTest::addColumn<QString>("copyOf"); // the file in the module's place, or nothing when empty
    QTest::addColumn<bool>("folder"); // else a folder there
    QTest::addColumn<QString>("reason"); // part of the reason given
    // The first three reasons are pieces of the dynamic loader's own error text; the last two rows
    // get past loading and fail at the factory.
    QTest::newRow("missing") << QString() << false << QStringLiteral("No such file");
    QTest::newRow("a folder") << QString() << true << QStringLiteral("directory");
    QTest::newRow("not a library") << QStringLiteral(PENDREL_BIN_DIR "/notify.wav") << false << QStringLiteral("ELF");
    QTest::newRow("a library without the factory")
        << QStringLiteral(PENDREL_FAKE_SOUND_MODULE) << false << QStringLiteral("pendrel_mail_create_transport");
    QTest::newRow("a module that makes no transport")
        << QStringLiteral(PENDREL_FAKE_MAIL_MODULE_MAKING_NOTHING) << false << QStringLiteral("made nothing");
}

void TestModuleMailTransport::withoutTheModuleEverySendFails()
{
    QFETCH(QString, copyOf);
    QFETCH(bool, folder);
    QFETCH(QString, reason);
    // A fresh folder for each row gives the module a path of its own, so the final check cannot be
    // answered by a library from another row.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pendrel-mail.so"));
    if (folder)
        QVERIFY(QDir().mkdir(path));
    if (!copyOf.isEmpty())
        QVERIFY(QFile::copy(copyOf, path));

    ModuleMailTransport transport(path);
    const MailTransport::Result ready = transport.prepareSend();
    QVERIFY(!ready.ok());
    // This is the bare reason with the path in it. The warning expected in the window's test has
    // "Sending the mail failed: " in front of it.
    QVERIFY2(ready.error.startsWith(QStringLiteral("the mail module ") + path + QStringLiteral(" cannot be loaded (")),
             qPrintable(ready.error));
    QVERIFY2(ready.error.contains(reason), qPrintable(ready.error));
    // Every later send fails too.
    QVERIFY(!transport.prepareSend().ok());
    // Gives no result to check, but must get by without a module behind it.
    transport.popLogon(kServer);
    QVERIFY(!sendOne(transport).ok());
    QVERIFY(!transport.isLoaded());
    // A library that did not fit is let go.
    QVERIFY(!loadedInProcess(path));
}

void TestModuleMailTransport::theWindowLoadsBeforeTheSendsThread()
{
    // Empties the record left by earlier tests, so that the list below starts with this window's
    // transport. The result does not matter, not even when the module is not loaded yet.
    takeFakeModuleCalls();
    MailWindowFixture f(std::make_unique<ModuleMailTransport>(kFakeModule));
    f.form->konfigurationControls().SMTPPort = QStringLiteral("2525");
    f.window->prepare("E-Mail", "anna@x.de", "", "", "Hallo", {"Zeile"});
    f.window->show();
    QVERIFY(f.send());
    QCOMPARE(f.status(), f.message(Msg::MailSentStatus));
    // Loading and preparing happen on the GUI thread, logon and send on the other one. There is no
    // "destroy" entry, as the fixture still holds the transport.
    QCOMPARE(takeFakeModuleCalls(),
             (QStringList{QStringLiteral("create (GUI thread)"), QStringLiteral("prepare (GUI thread)"),
                          QStringLiteral("logon anna.user (other thread)"),
                          QStringLiteral("send 127.0.0.1:2525 sender@x.de to anna@x.de (other thread)")}));
}

void TestModuleMailTransport::aMissingModuleFailsTheWindowsSend()
{
    // A working server is at hand, so the send can fail only for want of the module, and the peer
    // can show that nothing reached it.
    MailPeer peer({"--user", MailWindowFixture::user(), "--password", MailWindowFixture::password()});
    QVERIFY(peer.waitReady());
    QTemporaryDir dir;
    MailWindowFixture f(std::make_unique<ModuleMailTransport>(dir.filePath(QStringLiteral("pendrel-mail.so"))));
    f.form->konfigurationControls().SMTPPort = QString::number(peer.smtpPort);
    f.window->prepare("E-Mail", "anna@x.de", "", "", "Hallo", {"Zeile"});
    f.window->show();
    // The second round shows that a failed send leaves the window fit for another try, and that
    // the failure is reported again.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        // Covers a single message, so it is set anew in each round. It also demands the warning:
        // the test fails if none matches.
        QTest::ignoreMessage(QtWarningMsg, kFailedLoad);
        QVERIFY(f.send());
        QVERIFY(!f.window->sending());
        QCOMPARE(f.status(), f.message(Msg::MailFailedStatus));
        QCOMPARE(f.child<QPushButton>("ButtonGeburtstagsMailInternAbbrechen")->text(),
                 f.message(Msg::MailWindowCancel));
        const QStringList log = f.logLines();
        // One log line for each attempt: 1 after the first round, 2 after the second.
        QCOMPARE(log.size(), attempt);
        QVERIFY2(log.last().contains(": " + f.message(Msg::MailFailedLog) + " anna@x.de - Hallo - Zeile "),
                 qPrintable(log.last()));
        QVERIFY(f.child<QPushButton>("ButtonGeburtstagsMailInternMailSenden")->isEnabled());
        QVERIFY(!f.child<QLineEdit>("LabeledEditGeburtstagsMailInternAn")->isReadOnly());
    }
    QVERIFY(peer.eventsOf("smtp").isEmpty());
    QVERIFY(peer.eventsOf("pop3").isEmpty());
    QVERIFY(peer.eventsOf("message").isEmpty());
}

void TestModuleMailTransport::theBuiltModuleSends()
{
    // Without a login: the module trusts only the system's certificates, which the peer's are not.
    MailPeer peer({"--open"});
    QVERIFY(peer.waitReady());
    // Turns the warning into a failure, so that the reason for a failed load or send appears in
    // the test's output.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^Sending the mail failed")));
    // The transport the program makes: the module beside the program (here the test).
    auto made = std::make_unique<ModuleMailTransport>();
    // Taken before the move, which empties the pointer but leaves the transport where it is. The
    // reference is good as long as the fixture keeps the transport.
    const ModuleMailTransport &transport = *made;
    MailWindowFixture f(std::move(made));
    KonfigurationControls &settings = f.form->konfigurationControls();
    settings.SMTPPort = QString::number(peer.smtpPort);
    settings.UserID.clear();
    settings.Password.clear();
    f.window->prepare("E-Mail", "anna@x.de", "", "", "Hallo", {"Zeile"});
    f.window->show();
    // Neither the windows nor the tests' libraries bring libcurl: only the module does.
    QVERIFY(!libcurlLoaded());
    QVERIFY(f.send());
    // Together with the check before the send, this ties libcurl's arrival to the loading of the
    // module.
    QVERIFY(transport.isLoaded());
    QVERIFY(loadedInProcess(ModuleMailTransport::besideProgram()));
    QVERIFY(libcurlLoaded());
    QCOMPARE(f.status(), f.message(Msg::MailSentStatus));
    const QList<QJsonObject> messages = peer.eventsOf("message");
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first()["rcpt_tos"].toArray().toVariantList(), QVariantList({"anna@x.de"}));
    QCOMPARE(messages.first()["subject"].toString(), QStringLiteral("Hallo"));
}

void TestModuleMailTransport::theModuleLiesBesideTheProgram()
{
    // The tests are programs of their own folder and find the module there, as the program does.
    const QString beside = ModuleMailTransport::besideProgram();
    QCOMPARE(QFileInfo(beside).absolutePath(), QCoreApplication::applicationDirPath());
    // Only the names are compared, since the build may leave its module in another folder than the
    // tests.
    QCOMPARE(QFileInfo(beside).fileName(), QFileInfo(kBuiltModule).fileName());
    QVERIFY(QFileInfo(beside).isFile());
    // The folder check above would also accept a relative path when the current folder happens to
    // be the program's; this one rules that out.
    QVERIFY(QFileInfo(beside).isAbsolute());
}

QTEST_MAIN(TestModuleMailTransport)
#include "tst_modulemailtransport.moc"
