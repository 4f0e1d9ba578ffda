#pragma once

class QLabel;
class QString;

// A label that tells the outcome of a command, which a listener hears: it can take the focus
// (its text readable from the keyboard), and a command's outcome put there moves the focus to it,
// so that assistive tools read it out, also when the text is the same as before. A screen reader
// reads a label's name alone (never its description), and a change of text only where the focus
// arrives: the outcome must find the focus elsewhere.
namespace StatusLine {

void install(QLabel *line);

// A command whose outcome comes later: the focus leaves the window's controls meanwhile, rather
// than wait on the line, where the outcome would arrive unheard.
void await(QLabel *line);

// Shows `text`; assistive tools read `details` after it. Moves the focus there.
void announce(QLabel *line, const QString &text, const QString &details);

} // namespace StatusLine
