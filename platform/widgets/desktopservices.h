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

// Runs `dialog` modally and returns its result. While it is open it belongs to the window it opens
// from (the program's active window, else the main window) and is window-modal to it: the alarm
// windows, which have no parent, stay usable. When it closes, the keys go back to that window, to
// the control it was opened from.
int execWindowModal(QDialog &dialog);

// The form library's filter "Text|*.a;*.b|All|*.*" in Qt's form "Text (*.a *.b);;All (*)".
QString qtFilter(const QString &formFilter);

} // namespace DesktopServices
