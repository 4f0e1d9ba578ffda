/*
 * Loads the built-in message lines from an embedded resource and lets single lines be replaced by
 * number, ignoring numbers outside the table.
 */
#include "config/messagetable.h"

#include <QFile>

MessageTable::MessageTable() : m_lines(builtInLines())
{
}

void MessageTable::setLine(int n, const QString &text)
{
    if (n >= 0 && n < m_lines.size())
        m_lines[n] = text;
}

static void initCoreResources()
{
    // The core is a static library: its resources are registered on first use.
    Q_INIT_RESOURCE(core);
}

QStringList MessageTable::builtInLines()
{
    initCoreResources();
    QFile file(QStringLiteral(":/messages.txt"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The built-in message table is missing from the program");
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Fixes the size: a closing line break yields an extra empty entry, which is cut.
    lines.resize(kLineCount);
    return lines;
}
