#pragma once

#include <QString>
#include <QStringList>

// The body templates of the birthday mail: one line of text in which "|" stands for a line break
// and "[Age]", "[Firstname]", "[Lastname]" for the person's values.
namespace MailTemplate {

// Replaces every "[Age]", then "[Firstname]", then "[Lastname]", in any letter case.
QString fill(QString text, const QString &age, const QString &firstname, const QString &lastname);

// The body lines of a template: every piece before a "|" is a line (an empty one too); the rest
// after the last "|" is a line only when it is not empty.
QStringList lines(const QString &text);

// A memo's text for `lines`: each line followed by a line break.
QString memoText(const QStringList &lines);
// The lines of a memo's text: split at line breaks, one final empty piece dropped, so that
// memoLines(memoText(x)) == x and an empty memo has no lines.
QStringList memoLines(const QString &text);

// The body on one line, as the mail log writes it: each line followed by a blank.
QString oneLine(const QStringList &lines);

} // namespace MailTemplate
