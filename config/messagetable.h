#pragma once

#include <QString>
#include <QStringList>

// The numbered message lines (0 to 160) every user message and many run-time captions are taken
// from; a language file replaces lines by number.
class MessageTable
{
public:
    static constexpr int kLineCount = 161;

    MessageTable(); // the built-in German lines

    // Message [n]; a number outside the table reads as empty.
    QString operator[](int n) const { return at(n); }
    QString at(int n) const;
    void setLine(int n, const QString &text);
    const QStringList &lines() const { return m_lines; }

    static QStringList builtInLines();

private:
    QStringList m_lines;
};
