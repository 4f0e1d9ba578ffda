#pragma once

#include "platform/services.h"

class QWidget;

// The desktop services on Qt: message boxes, file dialogs and the shell's "open".
namespace DesktopServices {

// Installs the Qt services into Services; `mainWindow` parents every box and dialog, which are
// window-modal to it.
void install(QWidget *mainWindow);
QWidget *mainWindow();

// The form library's filter "Text|*.a;*.b|All|*.*" in Qt's form "Text (*.a *.b);;All (*)".
QString qtFilter(const QString &formFilter);

} // namespace DesktopServices
