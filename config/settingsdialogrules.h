#pragma once

#include "config/settings.h"

#include <QString>

struct AppState;
class IniFile;

// What the settings dialog makes of its controls' values, apart from any window.
namespace SettingsDialogRules {

// The alarm's lead time as its edit keeps it when left: a whole number from 1 to 999 stays as
// typed, anything else becomes "010".
QString minutesOnLeave(const QString &text);

// OK checks every value before it saves any: a day limit or a sort key without a selection
// keeps the current setting, a lead time that is no whole number from 1 to 999 becomes "010".
// Nothing is refused, so OK never stops half-way.
KonfigurationControls checkedForSaving(KonfigurationControls controls, const Settings &current);

// The settings that OK sets from the checked controls: the user name, the language file, the
// export paths, the event-check, alarm and additional settings and the dates sort keys.
void applySaved(const KonfigurationControls &controls, const AppState &state, Settings &settings);

// The keys OK writes, in their order, into `file` (in memory; the caller saves it).
void writeSaved(const KonfigurationControls &controls, IniFile &file);

} // namespace SettingsDialogRules
