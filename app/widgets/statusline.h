#pragma once

class QLabel;
class QString;

// A label that tells the outcome of a command, which a listener hears: it can take the focus
// (its text readable from the keyboard), and a command's outcome put there moves the focus to it,
// so that assistive tools read it out, also when the text is the same as before.
namespace StatusLine {

void install(QLabel *line);

// Shows `text`, with `details` as what assistive tools read after it, and moves the focus there.
void announce(QLabel *line, const QString &text, const QString &details);

} // namespace StatusLine
