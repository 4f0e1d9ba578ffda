/*
 * Builds a mail window on top of a private main window and lets a test press its send button and
 * look at the result. The constructor fills the main form's settings after the window exists.
 * Status, message texts and log are then read back from the window, the form and the data folder.
 */
#pragma once

#include "config/messagetable.h"
#include "config/settings.h"
#include "dates/widgets/formgeburtstagsmailintern.h"
#include "platform/ansitext.h"
#include "platform/mailtransport.h"
#include "support/testwindows.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

// The mail window of a private installation, sending through a transport of the test's making to
// an SMTP server on 127.0.0.1 (MailPeer), with the mail settings of a test account.
struct MailWindowFixture
{
    static QString user() { return QStringLiteral("anna.user"); }
    static QString password() { return QStringLiteral("gëheim"); }

    // `windows` must stand before `form`, whose initializer calls create() on it.
    TestWindows windows{PortableInstall::WithDataDir};
    TForm1 *form = windows.create();
    std::unique_ptr<TFormGeburtstagsMailIntern> window;

    explicit MailWindowFixture(std::unique_ptr<MailTransport> transport)
    {
        form->state().DataDir = windows.install.dataDir;
        window = std::make_unique<TFormGeburtstagsMailIntern>(*form, std::move(transport), std::function<void()>());
        KonfigurationControls &settings = form->konfigurationControls();
        settings.NameFrom = QStringLiteral("Jürgen Müller");
        settings.MailAddressFrom = QStringLiteral("Anders <sender@x.de>");
        settings.MailAddressesReplyTo = QStringLiteral("reply@x.de");
        settings.SMTPHostname = QStringLiteral("127.0.0.1");
        settings.UserID = user();
        settings.Password = password();
    }
    // The window was built with a reference to the main form, so it goes before `windows` is torn
    // down.
    ~MailWindowFixture() { window.reset(); }

    template<class T> T *child(const char *name) const { return window->findChild<T *>(QLatin1String(name)); }
    QString status() const { return child<QLabel>("LabelGeburtstagsMailInternStatus")->text(); }
    QString message(Msg n) const { return form->messages()[n]; }
    QStringList logLines() const
    {
        // With no log written yet, readFile() gives "<missing>", which comes back as a single
        // line. The break that ends a log adds no empty entry: "a\r\nb\r\n" gives two lines.
        const QByteArray log = readFile(windows.install.dataDir + QStringLiteral("logfile-mail.txt"));
        return AnsiText::decode(log).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    // Clicks "E-Mail versenden" and waits for the outcome.
    bool send(int timeoutMs = 20000)
    {
        // The spy is in place before the click, so an outcome signalled during the click itself is
        // counted and wait() is skipped.
        QSignalSpy finished(window.get(), &TFormGeburtstagsMailIntern::sendFinished);
        child<QPushButton>("ButtonGeburtstagsMailInternMailSenden")->click();
        return finished.count() > 0 || finished.wait(timeoutMs);
    }
};
