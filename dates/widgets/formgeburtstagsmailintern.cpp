/*
 * Builds a mail from the window's fields and sends it on a worker thread while the window stays
 * locked. A caller fills the fields with prepare, showing the window sets the log path, and the
 * send handler copies fields and settings into a job for the thread. Failures found before the
 * thread starts and the thread's own result both end in finishSend, which logs, unlocks and
 * reports. m_worker carries the state: while it is set a send counts as running, and closing,
 * rejecting and a second send are refused.
 */
#include "dates/widgets/formgeburtstagsmailintern.h"

#include "ui_formgeburtstagsmailintern.h"

#include "app/appstate.h"
#include "app/widgets/commands.h"
#include "app/widgets/opendialogcomponent.h"
#include "app/widgets/shellhost.h"
#include "app/widgets/statusline.h"
#include "config/messagetable.h"
#include "config/settings.h"
#include "dates/maillog.h"
#include "dates/mailsend.h"
#include "dates/mailtemplate.h"
#include "platform/mailtransport.h"
#include "platform/services.h"

#include <QCloseEvent>
#include <QThread>

#include <memory>

TFormGeburtstagsMailIntern::TFormGeburtstagsMailIntern(ShellHost &host, std::unique_ptr<MailTransport> transport,
                                                       std::function<void()> showSettings, QWidget *parent)
    : PendrelDialog(parent), ui(new Ui::TFormGeburtstagsMailIntern),
      OpenDialog1(new OpenDialogComponent(QStringLiteral("OpenDialog1"), this)), m_host(host),
      m_transport(std::move(transport)), m_showSettings(std::move(showSettings))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    ui->lvFiles->setColumnWidth(0, 245);
    StatusLine::install(ui->LabelGeburtstagsMailInternStatus);
    using W = TFormGeburtstagsMailIntern;
    Commands::connect(ui->ButtonGeburtstagsMailInternMailSenden, this, &W::ButtonGeburtstagsMailInternMailSendenClick);
    Commands::connect(ui->ButtonGeburtstagsMailInternAbbrechen, this, &W::ButtonGeburtstagsMailInternAbbrechenClick);
    Commands::connect(ui->ButtonGeburtstagsMailInternKonfiguration, this,
                      &W::ButtonGeburtstagsMailInternKonfigurationClick);
    Commands::connect(ui->ButtonGeburtstagsMailInternDateiHinzufuegen, this,
                      &W::ButtonGeburtstagsMailInternDateiHinzufuegenClick);
    Commands::connect(ui->ButtonGeburtstagsMailInternDateiLoeschen, this,
                      &W::ButtonGeburtstagsMailInternDateiLoeschenClick);
    // These two handlers are also called directly by the other handlers, as the lock and unlock
    // around their work.
    Commands::connect(ui->ButtonGeburtstagsMailInternZu, this, &W::ButtonGeburtstagsMailInternZuClick);
    Commands::connect(ui->ButtonGeburtstagsMailInternAuf, this, &W::ButtonGeburtstagsMailInternAufClick);
}

TFormGeburtstagsMailIntern::~TFormGeburtstagsMailIntern()
{
    // The worker uses m_transport through a raw pointer, so it has to end before the members are
    // destroyed.
    stopSend();
    delete ui;
}

QString TFormGeburtstagsMailIntern::emptyStatus()
{
    return QStringLiteral("Status: -----------------------------");
}

// Gives up a running send, blocking until the thread's function has returned; only then may the
// thread object be deleted. With m_worker null, a finished signal that is still queued does
// nothing.
void TFormGeburtstagsMailIntern::stopSend()
{
    if (!m_worker)
        return;
    m_transport->abort();
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
}

void TFormGeburtstagsMailIntern::prepare(const QString &caption, const QString &to, const QString &cc,
                                         const QString &bcc, const QString &subject, const QStringList &bodyLines)
{
    setWindowTitle(caption);
    ui->LabelGeburtstagsMailInternStatus->setText(emptyStatus());
    showReason(QString());
    // A successful send relabels this button for closing, so a window used again needs its cancel
    // text back.
    ui->ButtonGeburtstagsMailInternAbbrechen->setText(m_host.messages()[Msg::MailWindowCancel]);
    ui->LabeledEditGeburtstagsMailInternAn->setText(to);
    ui->LabeledEditGeburtstagsMailInternKopie->setText(cc);
    ui->LabeledEditGeburtstagsMailInternBlindkopie->setText(bcc);
    ui->LabeledEditGeburtstagsMailInternBetreff->setText(subject);
    removeAllAttachments();
    ui->MemoGeburtstagsMailInternBody->clear();
    ui->MemoGeburtstagsMailInternBody->setPlainText(MailTemplate::memoText(bodyLines));
}

void TFormGeburtstagsMailIntern::removeAllAttachments()
{
    m_attachments.clear();
    RefreshAttachmentList();
}

void TFormGeburtstagsMailIntern::showEvent(QShowEvent *event)
{
    PendrelDialog::showEvent(event);
    FormShow();
}

void TFormGeburtstagsMailIntern::FormShow()
{
    // The path is empty until the window is first shown and is taken anew at each show. The two
    // parts are joined as they are, so DataDir has to end with a separator.
    m_logPath = m_host.state().DataDir + QLatin1String(MailLog::kFileName);
}

void TFormGeburtstagsMailIntern::closeEvent(QCloseEvent *event)
{
    // A running send keeps the window; at the program's end the destructor gives the send up.
    if (sending()) {
        event->ignore();
        return;
    }
    PendrelDialog::closeEvent(event);
}

// Escape reaches a QDialog through reject without a close event, so the refusal in closeEvent is
// repeated here.
void TFormGeburtstagsMailIntern::reject()
{
    if (!sending())
        PendrelDialog::reject();
}

void TFormGeburtstagsMailIntern::ButtonGeburtstagsMailInternAbbrechenClick()
{
    close();
}

void TFormGeburtstagsMailIntern::ButtonGeburtstagsMailInternKonfigurationClick()
{
    ButtonGeburtstagsMailInternZuClick();
    // An exception from the settings dialog is held here so that the unlock below still runs.
    try {
        if (m_showSettings)
            m_showSettings();
    } catch (const std::exception &error) {
        qWarning("The settings dialog failed: %s", error.what());
    }
    ButtonGeburtstagsMailInternAufClick();
}

void TFormGeburtstagsMailIntern::ButtonGeburtstagsMailInternDateiHinzufuegenClick()
{
    ButtonGeburtstagsMailInternZuClick();
    const QString path = OpenDialog1->execute(m_host.state().DataDir);
    // An empty path means no file was chosen and leaves the attachments unchanged.
    if (!path.isEmpty()) {
        m_attachments << MailAttachment::forFile(path);
        RefreshAttachmentList();
    }
    ButtonGeburtstagsMailInternAufClick();
}

void TFormGeburtstagsMailIntern::ButtonGeburtstagsMailInternDateiLoeschenClick()
{
    ButtonGeburtstagsMailInternZuClick();
    // A tree can have a current row that isn't selected; only a row that is both is removed.
    if (const QTreeWidgetItem *item = ui->lvFiles->currentItem(); item && item->isSelected()) {
        const QString name = item->text(0);
        // The row holds just name and type, so the name is the key: all attachments with an equal
        // file name go together.
        m_attachments.removeIf([&name](const MailAttachment &a) { return a.fileName == name; });
        RefreshAttachmentList();
    }
    ButtonGeburtstagsMailInternAufClick();
}

// Rebuilds the rows from m_attachments, which is the list that gets sent. The name has to stay in
// column 0, where the delete handler reads it. The tree owns the new items and deletes them on the
// next clear.
void TFormGeburtstagsMailIntern::RefreshAttachmentList()
{
    ui->lvFiles->clear();
    for (const MailAttachment &attachment : std::as_const(m_attachments))
        new QTreeWidgetItem(ui->lvFiles, {attachment.fileName, attachment.mimeType});
}

void TFormGeburtstagsMailIntern::ButtonGeburtstagsMailInternZuClick()
{
    setButtonsEnabled(false);
}

void TFormGeburtstagsMailIntern::ButtonGeburtstagsMailInternAufClick()
{
    setButtonsEnabled(true);
}

// Locks or unlocks the buttons and carries the focus across. Example: the send button has the
// focus and is locked, so it is remembered and Qt moves the focus, say to the body field, which is
// remembered too. If the body field still has the focus at the unlock, the send button gets it
// back; if the user has moved to the subject, it stays there.
void TFormGeburtstagsMailIntern::setButtonsEnabled(bool enabled)
{
    const QList<QPushButton *> buttons = {
        ui->ButtonGeburtstagsMailInternAbbrechen, ui->ButtonGeburtstagsMailInternDateiHinzufuegen,
        ui->ButtonGeburtstagsMailInternDateiLoeschen, ui->ButtonGeburtstagsMailInternKonfiguration,
        ui->ButtonGeburtstagsMailInternMailSenden};
    // A locked button hands the focus on to the next control; unlocked, it takes it back, unless
    // the user has gone elsewhere meanwhile.
    if (!enabled)
        m_focusBeforeLock = buttons.contains(focusWidget()) ? focusWidget() : nullptr;
    // Disabling moves the focus, so the old holder is read before this loop and the new one after
    // it. On unlocking, the loop comes first because a disabled widget can't take the focus.
    for (QPushButton *button : buttons)
        button->setEnabled(enabled);
    if (!enabled) {
        m_focusWhileLocked = focusWidget();
    } else if (m_focusBeforeLock && focusWidget() == m_focusWhileLocked) {
        m_focusBeforeLock->setFocus(Qt::OtherFocusReason);
        m_focusBeforeLock = nullptr;
    }
}

void TFormGeburtstagsMailIntern::setFieldsReadOnly(bool readOnly)
{
    ui->LabeledEditGeburtstagsMailInternAn->setReadOnly(readOnly);
    ui->LabeledEditGeburtstagsMailInternKopie->setReadOnly(readOnly);
    ui->LabeledEditGeburtstagsMailInternBlindkopie->setReadOnly(readOnly);
    ui->LabeledEditGeburtstagsMailInternBetreff->setReadOnly(readOnly);
    ui->MemoGeburtstagsMailInternBody->setReadOnly(readOnly);
}

void TFormGeburtstagsMailIntern::ButtonGeburtstagsMailInternMailSendenClick()
{
    if (sending())
        return;
    // The locked button leaves the focus to no field; the outcome takes it.
    StatusLine::await(ui->LabelGeburtstagsMailInternStatus);
    ButtonGeburtstagsMailInternZuClick();
    ui->LabelGeburtstagsMailInternStatus->setText(emptyStatus());
    showReason(QString());
    const KonfigurationControls &settings = m_host.konfigurationControls();
    // The message is built here because widgets may be read only on the GUI thread. The log later
    // uses this same copy.
    const MailMessage message = MailSend::message(
        settings, ui->LabeledEditGeburtstagsMailInternAn->text(), ui->LabeledEditGeburtstagsMailInternKopie->text(),
        ui->LabeledEditGeburtstagsMailInternBlindkopie->text(), ui->LabeledEditGeburtstagsMailInternBetreff->text(),
        MailTemplate::memoLines(ui->MemoGeburtstagsMailInternBody->toPlainText()), m_attachments);
    const std::optional<MailTransport::Server> server = MailSend::smtpServer(settings);
    if (!server) {
        // No thread exists yet, so finishSend is called directly; it also undoes the lock taken
        // above.
        finishSend({QStringLiteral("SMTP-Port is no port number"), MailTransport::Failure::NoPortNumber}, message);
        return;
    }
    // Here, not on the send's thread: the transport may load its module first.
    if (const MailTransport::Result ready = m_transport->prepareSend(); !ready.ok()) {
        finishSend(ready, message);
        return;
    }
    // Shared by the thread's function and the finished handler. The worker writes it before
    // finished is emitted and the handler reads it afterwards, so no lock is needed.
    auto result = std::make_shared<MailTransport::Result>();
    // The job carries the time at which the send starts; the log line takes its own time at the
    // end.
    const MailSend::Job job{*server, message, Services::clock().now()};
    MailTransport *transport = m_transport.get();
    setFieldsReadOnly(true);
    m_worker = QThread::create([transport, job, result] { *result = MailSend::run(*transport, job); });
    // With the window as context, the handler runs on the window's thread and may touch widgets.
    // It is connected before the start so that a quick send can't finish unnoticed.
    connect(m_worker, &QThread::finished, this, [this, result, message] {
        if (!m_worker)
            return; // given up at the end of the program
        m_worker->deleteLater();
        // Cleared before finishSend, so that sending() is already false when sendFinished reaches
        // its receivers.
        m_worker = nullptr;
        finishSend(*result, message);
    });
    m_worker->start();
}

void TFormGeburtstagsMailIntern::finishSend(const MailTransport::Result &result, const MailMessage &message)
{
    const bool sent = result.ok();
    if (!sent)
        qWarning("Sending the mail failed: %s", qPrintable(result.error));
    const MessageTable &messages = m_host.messages();
    if (sent)
        ui->ButtonGeburtstagsMailInternAbbrechen->setText(messages[Msg::MailWindowClose]);
    const QString outcome = messages[sent ? Msg::MailSentLog : Msg::MailFailedLog];
    MailLog::append(m_logPath,
                    MailLog::line(Services::clock().now(), outcome, message.to, message.subject, message.bodyLines,
                                  sent ? QString() : result.error));
    // Does nothing after an early failure, where the fields were never made read-only.
    setFieldsReadOnly(false);
    ButtonGeburtstagsMailInternAufClick();
    const QString reason = MailSend::failureText(result, m_host.programTexts());
    showReason(reason);
    StatusLine::announce(ui->LabelGeburtstagsMailInternStatus,
                         messages[sent ? Msg::MailSentStatus : Msg::MailFailedStatus], reason);
    // Emitted last, so that receivers find the log written, the window unlocked and the outcome on
    // display.
    Q_EMIT sendFinished();
}

void TFormGeburtstagsMailIntern::showReason(const QString &reason)
{
    ui->LabelGeburtstagsMailInternGrund->setText(reason);
    ui->LabelGeburtstagsMailInternGrund->setVisible(!reason.isEmpty());
}
