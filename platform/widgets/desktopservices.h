#pragma once

#include "platform/services.h"

class QDialog;
class QWidget;

// The desktop services on Qt: message boxes, file dialogs and the shell's "open".
namespace DesktopServices {

// Installs the Qt services into Services; `mainWindow` parents every box and dialog, which are
// window-modal to it.
void install(QWidget *mainWindow);
QWidget *mainWindow();

// Runs `dialog` modally, window-modal to its parent, which is the main window when it has none:
// the alarm windows, which have no parent, stay usable while it is open. Returns its result.
int execWindowModal(QDialog &dialog);

// The form library's filter "Text|*.a;*.b|All|*.*" in Qt's form "Text (*.a *.b);;All (*)".
QString qtFilter(const QString &formFilter);

} // namespace DesktopServices
