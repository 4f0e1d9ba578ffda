#include "dates/alarmstampfile.h"

#include "platform/ansitext.h"
#include "platform/files.h"

#include <exception>

AlarmStampFile::AlarmStampFile(const QString &dataDir) : m_path(dataDir + kFileName)
{
}

QDateTime AlarmStampFile::lastRun() const
{
    return Files::modificationTime(m_path);
}

bool AlarmStampFile::markRun(const QDateTime &now, bool debugMode, const QString &log) const
{
    try {
        // Replaced whole and atomically: a write that fails leaves the old log and time.
        QByteArray data;
        if (debugMode) {
            if (Files::exists(m_path))
                data = Files::readAll(m_path);
            data += AnsiText::encodeLines({logLine(now, log)});
        }
        Files::writeAtomically(m_path, data);
        // The clock, not the file system, says when the run was: the two agree in use, and tests
        // run on a clock of their own.
        Files::setModificationTime(m_path, now);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

QString AlarmStampFile::logLine(const QDateTime &now, const QString &log)
{
    return now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(": ") + log;
}
