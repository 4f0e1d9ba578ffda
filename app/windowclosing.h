#pragma once

#include "app/appstate.h"

#include <QList>
#include <QString>

// What the main window's closing decides without looking at a window.
namespace WindowClosing {

// The widths of a list's columns in column order, each followed by "|": "200|90|".
QString columnWidthsText(const QList<int> &widths);

// The closing asks to save when a list holds unsaved changes and the user wants to be asked.
bool asksToSave(const AppState &state, int saveRequestOnClose);

} // namespace WindowClosing
