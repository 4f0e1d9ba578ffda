#include "platform/datafolderlock.h"

#include "platform/files.h"

#include <QFile>

DataFolderLock::DataFolderLock(const QString &dataDir) : m_dataDir(dataDir), m_file(dataDir + QLatin1String(kFileName))
{
    // A lock counts as left behind only when its program is gone, never for its age: a program
    // may run for weeks.
    m_file.setStaleLockTime(0);
}

DataFolderLock::~DataFolderLock()
{
    m_file.unlock();
}

QString DataFolderLock::filePath() const
{
    return m_dataDir + QLatin1String(kFileName);
}

DataFolderLock::Result DataFolderLock::lock()
{
    if (!Files::makePath(m_dataDir)) {
        m_reason = QStringLiteral("the folder %1 cannot be created").arg(m_dataDir);
        return Result::Failed;
    }
    if (m_file.tryLock(0)) {
        // QLockFile creates it under the umask; like every file of the program it is the user's.
        QFile::setPermissions(filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return Result::Locked;
    }
    switch (m_file.error()) {
    case QLockFile::LockFailedError: return Result::InUse;
    case QLockFile::PermissionError:
        m_reason = QStringLiteral("no permission to create %1").arg(filePath());
        return Result::Failed;
    case QLockFile::NoError:
    case QLockFile::UnknownError: break;
    }
    m_reason = QStringLiteral("%1 cannot be created").arg(filePath());
    return Result::Failed;
}
