#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// One address of an address list: "Name <a@x.de>", "<a@x.de>" or "a@x.de".
struct MailAddress
{
    QString name;
    QString address;

    static MailAddress parse(const QString &text);
    // The entries of a comma-separated list; commas inside quotes or angle brackets do not split.
    // A quoted name loses its quotes and backslash escapes ("a\"b" is a"b).
    static QList<MailAddress> parseList(const QString &text);
};

struct MailAttachment
{
    QString path; // read when the message is composed
    QString fileName; // the base name the list and the message show
    QString mimeType;

    // An attachment for the file at `path`, its type from its name and content.
    static MailAttachment forFile(const QString &path);
};

// What the mail window sends: the fields as typed, the sender from the settings.
struct MailMessage
{
    QString fromName;
    QString fromAddress; // the setting; a name in it is dropped, the bare address kept
    QString replyTo;
    QString to;
    QString cc;
    QString bcc;
    QString subject;
    QStringList bodyLines;
    QList<MailAttachment> attachments;

    // Every address of To, Cc and Bcc once, bare and as on the wire, in that order.
    QStringList envelopeRecipients() const;
    // Empty when the setting holds no address.
    QString envelopeSender() const;
};

// Builds the message text handed to the SMTP server: headers (From, To, Cc and Reply-To when set,
// Subject, Date, Message-ID; no Bcc), the body as UTF-8 quoted-printable and the attachments in
// base64 in a multipart/mixed message. Lines end in CR LF; dot-stuffing is left to the transport.
// The header is ASCII but for a local part that is not, which stands in UTF-8 and so needs the
// server's SMTPUTF8 (RFC 6531, 6532).
namespace MailComposer {

// A bare address as header and envelope carry it: an international domain in its ASCII form
// (IDNA), the local part as it is.
QString addressOnWire(const QString &address);

// Raises std::runtime_error when an attachment cannot be read.
QByteArray compose(const MailMessage &message, const QDateTime &date, const QString &boundary);

// A header value's text as it may stand in a header: CR and LF removed, and non-ASCII text as
// RFC 2047 encoded words of at most 75 characters.
QByteArray headerText(const QString &text);
// An address for a header, so that it reads back as exactly this one name and address: a name
// holding one of RFC 5322's specials as a quoted-string (\ and " escaped), a name that is not
// ASCII as encoded words; the address as on the wire, in UTF-8.
QByteArray headerAddress(const MailAddress &address);
QByteArray quotedPrintable(const QStringList &lines);

} // namespace MailComposer
