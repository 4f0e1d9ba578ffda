#include "dates/alarmstampfile.h"

#include "platform/ansitext.h"
#include "platform/files.h"

#include <QFile>

AlarmStampFile::AlarmStampFile(const QString &dataDir)
    : m_path(dataDir + kFileName)
{
}

QDateTime AlarmStampFile::lastRun() const
{
    return Files::modificationTime(m_path);
}

bool AlarmStampFile::markRun(const QDateTime &now, bool debugMode, const QString &log) const
{
    QFile file(m_path);
    if (!file.open(debugMode ? (QIODevice::WriteOnly | QIODevice::Append) : (QIODevice::WriteOnly | QIODevice::Truncate)))
        return false;
    bool ok = true;
    if (debugMode)
        ok = file.write(AnsiText::encodeLines({logLine(now, log)})) >= 0 && file.flush();
    // The clock, not the file system, says when the run was: the two agree in use, and tests
    // run on a clock of their own.
    ok = file.setFileTime(now, QFileDevice::FileModificationTime) && ok;
    file.close();
    return ok;
}

QString AlarmStampFile::logLine(const QDateTime &now, const QString &log)
{
    return now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(": ") + log;
}
