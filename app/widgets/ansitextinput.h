#pragma once

class ProgramTexts;
class QLineEdit;
class QTextEdit;

// Text controls whose text goes into a data or settings file. Those files are Windows-1252: text
// coming in, whether typed, pasted, dropped, composed or set by code, is composed (a letter and
// the combining mark after it become the code page's letter), a letter the file still cannot hold
// is given as its base letter where the file holds that, any other character it cannot hold is
// refused (the rest of a paste is kept), and a tool tip at the control says how many were changed
// or left out. A one-line edit shows a line break as the one blank the file will hold. A change
// made so undoes as one step, in a memo and in a one-line edit alike.
namespace AnsiTextInput {

void install(QLineEdit *edit, const ProgramTexts &texts);
void install(QTextEdit *memo, const ProgramTexts &texts);

// The edit of a record field: also without a length limit, so that a stored text of any length
// comes back whole.
void installOnField(QLineEdit *edit, const ProgramTexts &texts);

} // namespace AnsiTextInput
