#pragma once

#include <QStringList>

class QTextEdit;

// The lines of a word-wrapping memo as its user sees them. The memo wraps at a fixed width, not
// at its window's, so that the lines a record stores do not depend on the size of the window.
namespace MemoLines {

// Wraps the memo's text at `width` pixels and gives the memo the width that shows such lines
// beside its frame and its vertical scroll bar.
void setFixedWrapWidth(QTextEdit *memo, int width);

// The memo's displayed lines: each paragraph broken where the memo wraps it (a space at the break
// stays at the end of its line). A text ending in a line break counts no empty line after it;
// an empty memo has no lines.
QStringList displayedLines(const QTextEdit *memo);

// Shows `lines`, each as a paragraph of its own.
void setLines(QTextEdit *memo, const QStringList &lines);

} // namespace MemoLines
