#pragma once

#include <QString>

namespace TrayTip {

// The shell keeps at most this many characters of a notification-area tip.
constexpr int kMaxLength = 63;

// "Pendrel" alone, or "Pendrel", two blanks and the user name; cut to kMaxLength characters.
QString text(const QString &productName, const QString &userName);

} // namespace TrayTip
