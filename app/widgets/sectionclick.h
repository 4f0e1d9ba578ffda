#pragma once

class QWidget;

// Date and time fields that take a value as it is shown, clicked into or typed.
// A click into a field selects the section under the pointer (year, month, day, hour, minute), so
// that the digits typed next replace it. A section always holds a whole value, and a digit typed
// beside it would make it too long, so the field refuses it: without the selection only a section
// reached by Tab or an arrow key takes digits. A click that selects text itself (a drag, a double
// click, Shift) keeps its selection.
// Digits that fill a section move on to the next one, and a separator typed moves on too: a
// separator typed at the start of a section just reached by filling the one before counts as
// already passed, so that "1975-12-20" typed as shown gives that date, not 1975-01-12.
namespace SectionClick {

// For every date and time field in `window`.
void installIn(QWidget *window);

} // namespace SectionClick
