#pragma once

#include <QByteArray>
#include <QFile>

#include <cstring>

namespace BenchMemory {

// A figure of /proc/self/status in kB ("VmRSS:", "VmHWM:"), or -1.
inline long statusKb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qsizetype(std::strlen(key))).trimmed().split(' ').first().toLong();
    }
    return -1;
}

} // namespace BenchMemory
