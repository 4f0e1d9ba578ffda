#include "platform/webaddress.h"

#include <QUrl>

namespace WebAddress {

QString forOpener(const QString &address)
{
    const QUrl url(address, QUrl::TolerantMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return QString();
    return url.toString(QUrl::FullyEncoded);
}

} // namespace WebAddress
