#pragma once

#include "app/appstate.h"

#include <QString>
#include <QStringList>

#include <optional>

// The busy bracket: a longer command disables the action buttons of both views while it runs and
// enables them again at its end. The bracket does not nest.
namespace BusyBracket {

inline const QString kContactsSaveButton = QStringLiteral("ButtonKontakteAbspeichern");
inline const QString kDatesSaveButton = QStringLiteral("ButtonTermineAbspeichern");

// The 27 buttons, contacts first, in the order they are switched.
const QStringList &buttonNames();

// The state a button takes when the bracket closes; nullopt leaves it as it is. The two save
// buttons come back only while their list holds unsaved changes.
std::optional<bool> enabledWhenClosed(const QString &button, const AppState &state);

} // namespace BusyBracket
