/*
 * Carries one mail from the settings and the typed fields to the SMTP server and puts a failure
 * into words. smtpServer and message read the settings into plain values that make up a Job; run
 * then works from that Job alone, without going back to the settings. It checks and composes
 * before it hands the text to the transport, and its Result goes to failureText for display.
 */
#include "dates/mailsend.h"

#include "config/programtexts.h"
#include "config/settings.h"

#include <QUuid>

#include <exception>

namespace MailSend {

std::optional<MailTransport::Server> smtpServer(const KonfigurationControls &settings)
{
    bool isNumber = false;
    // Blanks around the number are allowed: " 587 " gives 587. Empty text leaves isNumber false,
    // while 0 and 65536 parse and then fail on the range.
    const int port = settings.SMTPPort.trimmed().toInt(&isNumber);
    if (!isNumber || port < 1 || port > 65535)
        return std::nullopt;
    return MailTransport::Server{settings.SMTPHostname.trimmed(), port, settings.UserID, settings.Password};
}

MailMessage message(const KonfigurationControls &settings, const QString &to, const QString &cc, const QString &bcc,
                    const QString &subject, const QStringList &bodyLines, const QList<MailAttachment> &attachments)
{
    MailMessage m;
    m.fromName = settings.NameFrom;
    m.fromAddress = settings.MailAddressFrom;
    m.replyTo = settings.MailAddressesReplyTo;
    m.to = to;
    m.cc = cc;
    m.bcc = bcc;
    m.subject = subject;
    m.bodyLines = bodyLines;
    m.attachments = attachments;
    return m;
}

MailTransport::Result run(MailTransport &transport, const Job &job)
{
    // The logon comes ahead of the checks, so a job without a sender or recipient has made it too.
    transport.popLogon(job.server);
    // An empty MAIL FROM would pass for a bounce, and the receiver could not answer.
    if (job.message.envelopeSender().isEmpty())
        return {QStringLiteral("no sender address (Mail-Address_From)"), MailTransport::Failure::NoSenderAddress};
    QByteArray text;
    try {
        // A fresh id gives each message its own boundary. Its "=_" cannot occur in
        // quoted-printable, where "=" is followed by a hex digit or a line end, nor in base64.
        text = MailComposer::compose(job.message, job.date,
                                     QStringLiteral("=_pendrel_") + QUuid::createUuid().toString(QUuid::Id128));
    } catch (const std::exception &error) {
        // compose throws on an unreadable attachment; as a Result the caller learns of it the same
        // way as of a refusal.
        return {QString::fromStdString(error.what()), MailTransport::Failure::AttachmentUnreadable};
    }
    const QStringList recipients = job.message.envelopeRecipients();
    if (recipients.isEmpty())
        return {QStringLiteral("no recipient"), MailTransport::Failure::NoRecipient};
    return transport.send(job.server, job.message.envelopeSender(), recipients, text);
}

QString failureText(const MailTransport::Result &result, const ProgramTexts &texts)
{
    using F = MailTransport::Failure;
    static constexpr struct
    {
        F failure;
        ProgramText text;
    } kTexts[] = {
        {F::NoSenderAddress, ProgramText::MailFailedNoSenderAddress},
        {F::NoRecipient, ProgramText::MailFailedNoRecipient},
        {F::NoPortNumber, ProgramText::MailFailedNoPortNumber},
        {F::AttachmentUnreadable, ProgramText::MailFailedAttachmentUnreadable},
        {F::NoConnection, ProgramText::MailFailedNoConnection},
        {F::TlsNotOffered, ProgramText::MailFailedTlsNotOffered},
        {F::CertificateRefused, ProgramText::MailFailedCertificateRefused},
        {F::LoginRefused, ProgramText::MailFailedLoginRefused},
        {F::SmtpUtf8NotOffered, ProgramText::MailFailedSmtpUtf8NotOffered},
        {F::Refused, ProgramText::MailFailedRefused},
    };
    if (result.ok())
        return QString();
    // Stands for a failure that has no entry in kTexts.
    ProgramText text = ProgramText::MailFailedOther;
    for (const auto &entry : kTexts) {
        if (entry.failure == result.failure)
            text = entry.text;
    }
    // A text without a place for the detail ignores it.
    const QString shown = texts[text];
    return shown.contains(QLatin1String("%1")) ? shown.arg(result.error) : shown;
}

} // namespace MailSend
