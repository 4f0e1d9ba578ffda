#pragma once

class QWidget;

// A click into a date or time field selects the section under the pointer (year, month, day,
// hour, minute), so that the digits typed next replace it. A section always holds a whole value,
// and a digit typed beside it would make it too long, so the field refuses it: without the
// selection only a section reached by Tab or an arrow key takes digits. A click that selects
// text itself (a drag, a double click, Shift) keeps its selection.
namespace SectionClick {

// For every date and time field in `window`.
void installIn(QWidget *window);

} // namespace SectionClick
