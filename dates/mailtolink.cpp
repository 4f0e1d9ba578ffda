/*
 * Builds a mailto: link by encoding the values one by one and joining them with literal
 * separators, so that a separator is told apart from the same character inside a value.
 */
#include "dates/mailtolink.h"

namespace MailtoLink {

QString encode(const QString &value, Value kind)
{
    static const char hex[] = "0123456789ABCDEF";
    QString encoded;
    for (const char c : value.toUtf8()) {
        // char may be signed; without the cast a byte such as 0xC3 could turn negative and miss
        // the hex table.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9')
            || byte == '@' || byte == '.' || byte == '-' || byte == '_'
            || (kind == Value::Addresses && (byte == '+' || byte == ','));
        if (plain) {
            encoded += QLatin1Char(char(byte));
        } else {
            encoded += QLatin1Char('%');
            // High digit first: "ü" is the bytes C3 BC and becomes %C3%BC.
            encoded += QLatin1Char(hex[byte >> 4]);
            encoded += QLatin1Char(hex[byte & 0xF]);
        }
    }
    return encoded;
}

QString build(const QString &to, const QString &cc, const QString &bcc, const QString &subject,
              const QStringList &bodyLines)
{
    QStringList body;
    // Lines are encoded before the join, else the "%" of "%0A" would become "%25".
    for (const QString &line : bodyLines)
        body << encode(line, Value::Text);
    return QStringLiteral("mailto:") + encode(to, Value::Addresses) + QStringLiteral("?cc=")
        + encode(cc, Value::Addresses) + QStringLiteral("&bcc=") + encode(bcc, Value::Addresses)
        + QStringLiteral("&subject=") + encode(subject, Value::Text) + QStringLiteral("&body=")
        + body.join(QStringLiteral("%0A"));
}

} // namespace MailtoLink
