#pragma once

#include <QDateTime>
#include <QString>

// "alarm-lastruntime.txt" in the data folder: its modification time is the time of the last
// completed alarm run. Outside debug mode it is empty; in debug mode it gains a line per run.
class AlarmStampFile
{
public:
    static inline const QString kFileName = QStringLiteral("alarm-lastruntime.txt");

    explicit AlarmStampFile(const QString &dataDir);

    const QString &path() const { return m_path; }

    // The time of the last completed run; invalid when the file does not exist.
    QDateTime lastRun() const;

    // Marks a run completed at `now`: in debug mode appends its log line, else leaves the file
    // empty; either way its modification time becomes `now`. The file is replaced atomically, so
    // a failed write leaves the old one with its time. False when that failed; the run then
    // simply starts from the older time next time.
    bool markRun(const QDateTime &now, bool debugMode, const QString &log) const;

    // "YYYY-MM-DD HH:mm:ss: " + log
    static QString logLine(const QDateTime &now, const QString &log);

private:
    QString m_path;
};
