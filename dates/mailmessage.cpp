/*
 * Builds a complete mail as bytes, along with the envelope's sender and recipients. Address text
 * is split into entries, each parsed into name and address, and the envelope and the headers both
 * pass addresses through the same domain conversion, so they agree. The composer then writes the
 * headers, a quoted-printable body and, when there are attachments, a multipart message with
 * base64 parts. Bcc recipients appear only in the envelope, never in the headers.
 */
#include "dates/mailmessage.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <stdexcept>

namespace {

// Header values never carry a line break: a pasted one would start a header of its own.
QString singleLine(QString text)
{
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

// Control characters other than tab also fail, so text holding them takes the encoded path instead
// of going out raw.
bool isAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 126 || (c.unicode() < 32 && c.unicode() != '\t'))
            return false;
    }
    return true;
}

// A name as typed: a quoted-string loses its quotes and its backslash escapes.
QString unquoted(QString name)
{
    name = name.trimmed();
    if (name.size() < 2 || !name.startsWith(QLatin1Char('"')) || !name.endsWith(QLatin1Char('"')))
        return name;
    QString plain;
    bool escaped = false;
    for (const QChar c : QStringView(name).mid(1, name.size() - 2)) {
        // A backslash is dropped only when it starts an escape; a second one directly after it is
        // kept, so two typed backslashes give one.
        escaped = !escaped && c == QLatin1Char('\\');
        if (!escaped)
            plain += c;
    }
    return plain;
}

// RFC 5322's specials, which a name written as words may not hold.
bool holdsSpecial(const QString &text)
{
    static const QString specials = QStringLiteral("()<>[]:;@\\,.\"");
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return specials.contains(c); });
}

// Cuts the base64 into lines of 76 characters, MIME's limit. 100 bytes encode to 136 characters
// and give lines of 76 and 60; empty data gives no line.
QByteArray base64Lines(const QByteArray &data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + "\r\n";
    return out;
}

// The C locale keeps day and month names English, as the header requires. The sign is written
// apart from the digits: an offset of -210 minutes gives "-0330".
QByteArray rfc2822Date(const QDateTime &date)
{
    const int offsetMinutes = date.offsetFromUtc() / 60;
    const int absolute = qAbs(offsetMinutes);
    return QLocale::c().toString(date, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1()
        + (offsetMinutes < 0 ? '-' : '+') + QByteArray::number(absolute / 60).rightJustified(2, '0')
        + QByteArray::number(absolute % 60).rightJustified(2, '0');
}

} // namespace

MailAddress MailAddress::parse(const QString &text)
{
    const QString trimmed = singleLine(text).trimmed();
    // The last brackets are taken, so a "<" inside a quoted name does not start the address.
    // Without a proper pair the whole text is the address and the name stays empty.
    const qsizetype open = trimmed.lastIndexOf(QLatin1Char('<'));
    const qsizetype close = trimmed.lastIndexOf(QLatin1Char('>'));
    if (open >= 0 && close > open)
        return {unquoted(trimmed.left(open)), trimmed.mid(open + 1, close - open - 1).trimmed()};
    return {QString(), trimmed};
}

// Splits at commas outside quotes and angle brackets, so "Muster, Eva" in quotes stays one name.
// Quotes and backslashes are kept in each entry because parse() removes them later. Blank entries
// are dropped, and an unclosed quote keeps the rest of the text in one entry.
QList<MailAddress> MailAddress::parseList(const QString &text)
{
    QList<MailAddress> list;
    QString current;
    bool inQuotes = false;
    bool escaped = false;
    bool inAngle = false;
    auto flush = [&] {
        if (!current.trimmed().isEmpty())
            list << parse(current);
        current.clear();
    };
    for (const QChar c : text) {
        // Inside quotes a backslash takes the next character as it is, a quote or a comma too.
        if (escaped)
            escaped = false;
        else if (inQuotes && c == QLatin1Char('\\'))
            escaped = true;
        else if (c == QLatin1Char('"'))
            inQuotes = !inQuotes;
        else if (!inQuotes && c == QLatin1Char('<'))
            inAngle = true;
        else if (!inQuotes && c == QLatin1Char('>'))
            inAngle = false;
        if (c == QLatin1Char(',') && !inQuotes && !inAngle)
            flush();
        else
            current += c;
    }
    flush();
    return list;
}

// Only the path, the bare file name and the type are stored; the content is read when the message
// is composed, so the file must still exist then.
MailAttachment MailAttachment::forFile(const QString &path)
{
    return {path, QFileInfo(path).fileName(), QMimeDatabase().mimeTypeForFile(path).name()};
}

QStringList MailMessage::envelopeRecipients() const
{
    QStringList recipients;
    for (const QString *list : {&to, &cc, &bcc}) {
        for (const MailAddress &entry : MailAddress::parseList(*list)) {
            const QString address = MailComposer::addressOnWire(entry.address);
            // Duplicates are compared in wire form, so a domain typed in Unicode and the same one
            // in ASCII form count once. The order stays to, cc, bcc.
            if (!address.isEmpty() && !recipients.contains(address))
                recipients << address;
        }
    }
    return recipients;
}

QString MailMessage::envelopeSender() const
{
    return MailComposer::addressOnWire(MailAddress::parse(fromAddress).address);
}

namespace MailComposer {

// Only the part after the last "@" is converted to its ASCII form; the part before it stays as
// typed, even with non-ASCII characters.
QString addressOnWire(const QString &address)
{
    const QString bare = singleLine(address).trimmed();
    const qsizetype at = bare.lastIndexOf(QLatin1Char('@'));
    if (at < 0 || isAscii(bare.mid(at + 1)))
        return bare;
    const QByteArray ace = QUrl::toAce(bare.mid(at + 1));
    // A domain that is no valid international name stays as typed; it then needs SMTPUTF8.
    return ace.isEmpty() ? bare : bare.left(at + 1) + QString::fromLatin1(ace);
}

QByteArray headerText(const QString &text)
{
    const QString value = singleLine(text);
    if (isAscii(value))
        return value.toLatin1();
    // Encoded words of at most 75 characters: "=?UTF-8?B?" + base64 + "?=" leaves 63 for the
    // base64, that is 45 bytes, cut only between characters.
    constexpr int kMaxBytes = 45;
    // 45 bytes give 60 base64 characters, 72 with the 12 around them; a 46th byte would make it
    // 76, one over the limit.
    QList<QByteArray> words;
    QByteArray chunk;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A surrogate pair is taken as one unit, since its halves cannot be converted to UTF-8
        // separately.
        qsizetype length = value.at(i).isHighSurrogate() && i + 1 < value.size() ? 2 : 1;
        const QByteArray bytes = value.mid(i, length).toUtf8();
        i += length - 1;
        if (chunk.size() + bytes.size() > kMaxBytes) {
            words << chunk;
            chunk.clear();
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty())
        words << chunk;
    QByteArray out;
    for (const QByteArray &word : words) {
        // The break and space fold the header. Readers drop white space between neighbouring
        // encoded words, so the text joins up without a gap.
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + word.toBase64() + "?=";
    }
    return out;
}

QByteArray headerAddress(const MailAddress &address)
{
    const QByteArray bare = addressOnWire(address.address).toUtf8();
    const QString name = singleLine(address.name);
    if (name.isEmpty())
        return bare;
    QByteArray phrase;
    if (!isAscii(name)) {
        // Encoded words carry every special encoded; they may not stand inside quotes.
        phrase = headerText(name);
    } else if (holdsSpecial(name)) {
        QString quoted = name;
        // Backslashes are doubled before quotes are escaped; the other way round, the backslashes
        // added for the quotes would be doubled too.
        quoted.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
        quoted.replace(QStringLiteral("\""), QStringLiteral("\\\""));
        phrase = '"' + quoted.toLatin1() + '"';
    } else {
        phrase = name.toLatin1();
    }
    return phrase + " <" + bare + '>';
}

// Works on UTF-8 bytes, so "ü" becomes "=C3=BC" and "=" becomes "=3D". A space or tab at the end
// of a line is encoded too, because mail transport may strip it. An empty line gives just CR LF.
QByteArray quotedPrintable(const QStringList &lines)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    for (const QString &line : lines) {
        const QByteArray bytes = line.toUtf8();
        QByteArray encodedLine;
        int column = 0;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const auto byte = static_cast<unsigned char>(bytes.at(i));
            const bool last = i + 1 == bytes.size();
            QByteArray piece;
            if ((byte >= 33 && byte <= 126 && byte != '=') || ((byte == ' ' || byte == '\t') && !last))
                piece = QByteArray(1, char(byte));
            else
                piece = QByteArray("=") + hex[byte >> 4] + hex[byte & 0xF];
            // A soft line break keeps every encoded line within 76 characters.
            if (column + piece.size() > 75) {
                encodedLine += "=\r\n";
                column = 0;
            }
            encodedLine += piece;
            column += int(piece.size());
        }
        out += encodedLine + "\r\n";
    }
    return out;
}

// The boundary must not occur as a delimiter line within a part, or readers would end that part
// early. An attachment that cannot be read throws, so no message lacking a file is returned.
QByteArray compose(const MailMessage &message, const QDateTime &date, const QString &boundary)
{
    QByteArray head;
    head += "From: " + headerAddress({message.fromName, message.envelopeSender()}) + "\r\n";
    auto addressHeader = [&head](const char *name, const QString &list) {
        // Entries are collected first so that an empty list writes no header at all; several are
        // folded one per line after the comma.
        QList<QByteArray> entries;
        for (const MailAddress &entry : MailAddress::parseList(list))
            entries << headerAddress(entry);
        if (!entries.isEmpty())
            head += QByteArray(name) + ": " + entries.join(",\r\n ") + "\r\n";
    };
    addressHeader("To", message.to);
    addressHeader("Cc", message.cc);
    addressHeader("Reply-To", message.replyTo);
    head += "Subject: " + headerText(message.subject) + "\r\n";
    head += "Date: " + rfc2822Date(date) + "\r\n";
    // The Message-ID needs an ASCII right-hand side, hence the fixed word when the sender has no
    // domain or its domain could not be converted.
    const QString domain = message.envelopeSender().section(QLatin1Char('@'), 1);
    head += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@'
        + (domain.isEmpty() || !isAscii(domain) ? QByteArray("pendrel") : domain.toLatin1()) + ">\r\n";
    head += "MIME-Version: 1.0\r\n";

    const QByteArray textHeaders =
        "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: quoted-printable\r\n";
    const QByteArray body = quotedPrintable(message.bodyLines);
    // Without attachments the text headers join the main header block directly, and the boundary
    // goes unused.
    if (message.attachments.isEmpty())
        return head + textHeaders + "\r\n" + body;

    const QByteArray marker = "--" + boundary.toLatin1();
    QByteArray out = head + "Content-Type: multipart/mixed; boundary=\"" + boundary.toLatin1() + "\"\r\n\r\n";
    out += marker + "\r\n" + textHeaders + "\r\n" + body;
    for (const MailAttachment &attachment : message.attachments) {
        QFile file(attachment.path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read the attachment " + attachment.path.toStdString() + ": "
                                     + file.errorString().toStdString());
        const QByteArray data = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw std::runtime_error("cannot read the attachment " + attachment.path.toStdString());
        const QString name = singleLine(attachment.fileName);
        QByteArray nameParameter;
        // A quote or backslash would break the quoted form, so such names, like non-ASCII ones,
        // are percent-encoded as UTF-8 in the extended parameter.
        if (isAscii(name) && !name.contains(QLatin1Char('"')) && !name.contains(QLatin1Char('\\')))
            nameParameter = "filename=\"" + name.toLatin1() + '"';
        else
            nameParameter = "filename*=UTF-8''" + QUrl::toPercentEncoding(name);
        // The line break before a delimiter belongs to the delimiter, not to the part.
        out += "\r\n" + marker + "\r\nContent-Type: " + attachment.mimeType.toLatin1()
            + "\r\nContent-Disposition: attachment; " + nameParameter + "\r\nContent-Transfer-Encoding: base64\r\n\r\n"
            + base64Lines(data);
    }
    // The two dashes after the marker close the multipart; without them the message would look cut
    // off.
    out += "\r\n" + marker + "--\r\n";
    return out;
}

} // namespace MailComposer
