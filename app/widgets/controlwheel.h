#pragma once

class QAbstractScrollArea;

// A wheel turned over a list or memo that lies in a scroll area scrolls that control alone: a
// turn the control cannot use (at its end, or with nothing to scroll) goes nowhere, rather than
// on to the scroll area around it, which would move the whole window's content.
namespace ControlWheel {

// For every list and memo inside `area`; a turn over anything else still scrolls the area.
void keepIn(QAbstractScrollArea *area);

} // namespace ControlWheel
