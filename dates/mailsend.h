#pragma once

#include "dates/mailmessage.h"
#include "platform/mailtransport.h"

#include <optional>

class ProgramTexts;
struct KonfigurationControls;

// One send of the mail window, from copies of everything it needs, so that it can run on a
// worker thread.
namespace MailSend {

struct Job
{
    MailTransport::Server server;
    MailMessage message;
    QDateTime date; // the Date header
};

// The SMTP server of the mail settings; none when `SMTP-Port` is not a whole number 1 to 65535.
std::optional<MailTransport::Server> smtpServer(const KonfigurationControls &settings);

// The sender and reply-to of the mail settings and the fields as typed.
MailMessage message(const KonfigurationControls &settings, const QString &to, const QString &cc, const QString &bcc,
                    const QString &subject, const QStringList &bodyLines, const QList<MailAttachment> &attachments);

// The POP3 logon, then the composed message to the SMTP server. No sender address, no recipient
// or an attachment that cannot be read fails the send before anything is sent.
MailTransport::Result run(MailTransport &transport, const Job &job);

// Why a failed send failed, in the program's language, with what the server or the connection
// said where that tells more; empty for a send that went out.
QString failureText(const MailTransport::Result &result, const ProgramTexts &texts);

} // namespace MailSend
