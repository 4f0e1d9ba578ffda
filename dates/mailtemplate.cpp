#include "dates/mailtemplate.h"

namespace MailTemplate {

QString fill(QString text, const QString &age, const QString &firstname, const QString &lastname)
{
    text.replace(QStringLiteral("[Age]"), age, Qt::CaseInsensitive);
    text.replace(QStringLiteral("[Firstname]"), firstname, Qt::CaseInsensitive);
    text.replace(QStringLiteral("[Lastname]"), lastname, Qt::CaseInsensitive);
    return text;
}

QStringList lines(const QString &text)
{
    QStringList pieces = text.split(QLatin1Char('|'));
    if (pieces.last().isEmpty())
        pieces.removeLast();
    return pieces;
}

QString memoText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1Char('\n');
    return text;
}

QStringList memoLines(const QString &text)
{
    QStringList pieces = text.split(QLatin1Char('\n'));
    if (pieces.last().isEmpty())
        pieces.removeLast();
    return pieces;
}

QString oneLine(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1Char(' ');
    return text;
}

} // namespace MailTemplate
