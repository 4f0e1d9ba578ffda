#pragma once

#include <QLockFile>
#include <QString>

// One program per data folder: a lock file in the folder, held from before anything in the folder
// is read or written until the program ends. A lock whose program is gone on this machine (a crash,
// a kill) is taken over; a live one never is, however old, and neither is one taken on another
// machine (a portable stick used elsewhere).
class DataFolderLock
{
public:
    static constexpr char kFileName[] = "pendrel.lock";

    explicit DataFolderLock(const QString &dataDir);
    // Releases the lock: the file is removed.
    ~DataFolderLock();

    DataFolderLock(const DataFolderLock &) = delete;
    DataFolderLock &operator=(const DataFolderLock &) = delete;

    enum class Result {
        Locked, // the folder is ours until the end
        InUse, // another program holds the lock
        Failed, // no lock file could be made (see reason())
    };
    // Creates the folder when it does not exist yet, then takes the lock without waiting.
    Result lock();

    // Whether the folder is ours (Locked).
    bool isLocked() const { return m_file.isLocked(); }
    const QString &dataDir() const { return m_dataDir; }
    QString filePath() const;
    // Why the lock could not be made (Failed).
    const QString &reason() const { return m_reason; }

private:
    QString m_dataDir;
    QLockFile m_file;
    QString m_reason;
};
