/*
 * Fills the placeholders of a mail template and converts its body between "|"-separated text, memo
 * text and one-line text. The conversions share splitLines and joinLines and differ in the
 * separator.
 */
#include "dates/mailtemplate.h"

namespace MailTemplate {

QString fill(QString text, const QString &age, const QString &firstname, const QString &lastname)
{
    // One pass follows another over the whole text, so a "[Lastname]" inside a first name is
    // filled as well.
    text.replace(QStringLiteral("[Age]"), age, Qt::CaseInsensitive);
    text.replace(QStringLiteral("[Firstname]"), firstname, Qt::CaseInsensitive);
    text.replace(QStringLiteral("[Lastname]"), lastname, Qt::CaseInsensitive);
    return text;
}

namespace {

// The pieces between the separators; a last empty piece is no line.
QStringList splitLines(const QString &text, QChar separator)
{
    QStringList pieces = text.split(separator);
    // split returns at least one piece, even for empty text, so last() is valid. "a||" gives "a"
    // and "", while an empty text gives no lines.
    if (pieces.last().isEmpty())
        pieces.removeLast();
    return pieces;
}

// Every line followed by `end`.
QString joinLines(const QStringList &lines, QChar end)
{
    QString text;
    for (const QString &line : lines)
        text += line + end;
    return text;
}

} // namespace

QStringList lines(const QString &text)
{
    return splitLines(text, QLatin1Char('|'));
}

QString memoText(const QStringList &lines)
{
    return joinLines(lines, QLatin1Char('\n'));
}

QStringList memoLines(const QString &text)
{
    return splitLines(text, QLatin1Char('\n'));
}

QString oneLine(const QStringList &lines)
{
    return joinLines(lines, QLatin1Char(' '));
}

} // namespace MailTemplate
