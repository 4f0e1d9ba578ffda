/*
 * Parses the typed minutes only to judge them: "007" comes back unchanged, "0" becomes "010".
 */
#include "app/settingsdialogrules.h"

namespace SettingsDialogRules {

QString minutesOnLeave(const QString &text)
{
    bool ok = false;
    const int minutes = text.toInt(&ok);
    if (ok && minutes >= 1 && minutes <= 999)
        return text;
    return QStringLiteral("010");
}

} // namespace SettingsDialogRules
