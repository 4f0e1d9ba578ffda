#pragma once

class ProgramTexts;
class QLineEdit;
class QTextEdit;

// Text controls whose text goes into a data or settings file. Those files are Windows-1252, so a
// character outside it is refused as it is typed, pasted, dropped or composed (the rest of a paste
// is kept), and a tool tip at the control says how many characters were left out. A text set by
// code goes through the same filter.
namespace AnsiTextInput {

void install(QLineEdit *edit, const ProgramTexts &texts);
void install(QTextEdit *memo, const ProgramTexts &texts);

// The edit of a record field: also without a length limit, so that a stored text of any length
// comes back whole.
void installOnField(QLineEdit *edit, const ProgramTexts &texts);

} // namespace AnsiTextInput
