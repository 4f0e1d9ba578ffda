#pragma once

#include <QString>
#include <QStringList>

// The mailto: address handed to the desktop's mail program. Every value is percent-encoded, so
// that "&", "?", "#" or "%" in a subject or an address can neither cut nor add a field, and the
// address stays valid for a strict URL parser.
namespace MailtoLink {

// "mailto:" + to + "?cc=" + cc + "&bcc=" + bcc + "&subject=" + subject + "&body=" + the body
// lines joined by "%0A".
QString build(const QString &to, const QString &cc, const QString &bcc, const QString &subject,
              const QStringList &bodyLines);

// A value's UTF-8 bytes percent-encoded, all but ASCII letters, digits and "@.-_", and also
// "+" and "," for an address value.
enum class Value { Text, Addresses };
QString encode(const QString &value, Value kind);

} // namespace MailtoLink
