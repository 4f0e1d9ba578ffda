#pragma once

#include "app/appstate.h"

// What the main window's closing decides without looking at a window.
namespace WindowClosing {

// The closing asks to save when a list holds unsaved changes and the user wants to be asked.
bool asksToSave(const AppState &state, bool saveRequestOnClose);

} // namespace WindowClosing
