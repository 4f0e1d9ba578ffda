#include "app/traytip.h"

namespace TrayTip {

QString text(const QString &productName, const QString &userName)
{
    QString tip = productName;
    if (!userName.isEmpty())
        tip += QStringLiteral("  ") + userName;
    if (tip.size() > kMaxLength) {
        tip.truncate(kMaxLength);
        // Never leave half of a surrogate pair at the cut.
        if (tip.back().isHighSurrogate())
            tip.chop(1);
    }
    return tip;
}

} // namespace TrayTip
