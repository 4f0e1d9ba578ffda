#pragma once

#include <QString>

// Rules of the settings dialog's controls that do not depend on a window.
namespace SettingsDialogRules {

// The alarm's lead time as its edit keeps it when left: a whole number from 1 to 999 stays as
// typed, anything else becomes "010".
QString minutesOnLeave(const QString &text);

} // namespace SettingsDialogRules
