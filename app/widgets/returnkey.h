#pragma once

class QKeyEvent;
class QWidget;

// Return and Enter on a focused push button press that button, in every window. Qt presses only
// a default or auto-default button so; any other leaves the key to its window, where a dialog
// would press its default button instead of the one the user chose.
namespace ReturnKey {

// Presses the push button of `window` that has the focus when `event` is Return or Enter (without
// Ctrl, Alt or Shift); true when it did. For the window's keyPressEvent, which a button's unused
// key reaches.
bool pressFocusedButton(QWidget *window, const QKeyEvent &event);

} // namespace ReturnKey
