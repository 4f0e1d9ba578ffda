#include "platform/webaddress.h"

#include <QUrl>

namespace WebAddress {

namespace {

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// QUrl's tolerant parsing escapes every "%" of an address as soon as one of them starts no
// escape, which would turn the escapes already in it (a look-up's encoded values) into %2520 and
// the like; so each lone "%" is escaped on its own first.
QString withLonePercentsEscaped(const QString &address)
{
    QString result;
    result.reserve(address.size());
    for (qsizetype i = 0; i < address.size(); ++i) {
        result += address.at(i);
        if (address.at(i) == QLatin1Char('%')
            && !(i + 2 < address.size() && isHexDigit(address.at(i + 1)) && isHexDigit(address.at(i + 2))))
            result += QLatin1String("25");
    }
    return result;
}

} // namespace

QString forOpener(const QString &address)
{
    const QUrl url(withLonePercentsEscaped(address), QUrl::TolerantMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return QString();
    return url.toString(QUrl::FullyEncoded);
}

} // namespace WebAddress
