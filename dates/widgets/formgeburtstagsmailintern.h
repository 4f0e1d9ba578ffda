#pragma once

#include "app/widgets/pendreldialog.h"
#include "dates/mailmessage.h"
#include "platform/mailtransport.h"

#include <QPointer>

#include <functional>
#include <memory>

class OpenDialogComponent;
class QThread;
class ShellHost;

namespace Ui {
class TFormGeburtstagsMailIntern;
}

// The program's own mail window: recipients, copies, subject, body and attachments, sent through
// the SMTP server of the mail settings after a POP3 logon; each send appends a line to the mail
// log. The send runs on a worker thread: the program goes on painting and ringing alarms, while
// the window's buttons stay locked, its fields read-only and its closing refused.
class TFormGeburtstagsMailIntern : public PendrelDialog
{
    Q_OBJECT

public:
    // `showSettings` shows the settings dialog modally.
    TFormGeburtstagsMailIntern(ShellHost &host, std::unique_ptr<MailTransport> transport,
                               std::function<void()> showSettings, QWidget *parent = nullptr);
    // Aborts a running send and waits for it.
    ~TFormGeburtstagsMailIntern() override;

    Ui::TFormGeburtstagsMailIntern *ui;
    OpenDialogComponent *OpenDialog1;

    // What a caller sets before showing the window: the caption, the status and "Abbrechen"
    // reset, the fields, no attachments, the body.
    void prepare(const QString &caption, const QString &to, const QString &cc, const QString &bcc,
                 const QString &subject, const QStringList &bodyLines);
    void removeAllAttachments();
    const QList<MailAttachment> &attachments() const { return m_attachments; }
    bool sending() const { return m_worker != nullptr; }
    QString logPath() const { return m_logPath; }

    void FormShow();
    void ButtonGeburtstagsMailInternMailSendenClick();
    void ButtonGeburtstagsMailInternAbbrechenClick();
    void ButtonGeburtstagsMailInternKonfigurationClick();
    void ButtonGeburtstagsMailInternDateiHinzufuegenClick();
    void ButtonGeburtstagsMailInternDateiLoeschenClick();
    void RefreshAttachmentList();
    void ButtonGeburtstagsMailInternZuClick();
    void ButtonGeburtstagsMailInternAufClick();

    static QString emptyStatus();

Q_SIGNALS:
    // A send has ended and its outcome is shown and logged.
    void sendFinished();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void setFieldsReadOnly(bool readOnly);
    void setButtonsEnabled(bool enabled);
    // Why a send failed, below the status line; hidden while there is no reason.
    void showReason(const QString &reason);
    // Shows the outcome, logs it (a failure's reason too) and unlocks the window.
    void finishSend(const MailTransport::Result &result, const MailMessage &message);
    void stopSend();

    ShellHost &m_host;
    std::unique_ptr<MailTransport> m_transport;
    std::function<void()> m_showSettings;
    QList<MailAttachment> m_attachments;
    QString m_logPath;
    QThread *m_worker = nullptr;
    // The button that held the focus when the buttons were locked, and where the focus went then.
    QPointer<QWidget> m_focusBeforeLock;
    QPointer<QWidget> m_focusWhileLocked;
};
