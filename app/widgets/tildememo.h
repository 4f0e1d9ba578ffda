#pragma once

#include <QStringList>

class QTextEdit;

// A memo whose text is stored as TildeText. The memo wraps words, and what is stored are the lines
// it displays, so a long typed line is stored as its wrapped pieces. The wrap therefore depends
// only on a fixed font and a fixed wrap width, never on the window's size or style: the same text
// is stored the same way on every screen.
namespace TildeMemo {

// Plain text, the fixed font, wrapping at word boundaries (a word longer than a line anywhere)
// at `wrapWidth` pixels, a vertical scroll bar. The memo's width fits the wrap width.
void configure(QTextEdit *memo, int wrapWidth);

// Replaces the memo's text with `lines` and scrolls to the first line.
void setLines(QTextEdit *memo, const QStringList &lines);

// The lines as the memo displays them: each wrapped piece of a long line is a line of its own
// (the blank a line breaks at stays at the end of its piece), and so is each line ended by a line
// break typed with Shift.
QStringList displayedLines(const QTextEdit *memo);

// Deletes the memo's trailing empty lines; a line holding blanks is not empty.
void removeTrailingEmptyLines(QTextEdit *memo);

void scrollToTop(QTextEdit *memo);

} // namespace TildeMemo
