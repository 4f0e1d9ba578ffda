#include "platform/files.h"

#include "platform/errors.h"
#include "platform/freshmemory.h"
#include "platform/parallel.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

qint64 g_failAfterBytes = -1;

// Below this a file is read on one thread.
constexpr qint64 kBytesPerReadPart = qint64(1) << 20;

int errnoOr(int fallback)
{
    return errno != 0 ? errno : fallback;
}

// Why an existing `path` could not be opened: Qt refuses a folder itself, without an errno.
int openError(const QString &path)
{
    return QFileInfo(path).isDir() ? EISDIR : errnoOr(EACCES);
}

void writeAll(QSaveFile &file, const QByteArray &data, const QString &path)
{
    constexpr qint64 chunk = 1 << 20;
    qint64 written = 0;
    while (written < data.size()) {
        qint64 n = std::min(chunk, data.size() - written);
        if (g_failAfterBytes >= 0 && written + n > g_failAfterBytes) {
            file.cancelWriting();
            OsError::raise(ENOSPC, path);
        }
        errno = 0;
        if (file.write(data.constData() + written, n) != n) {
            const int err = errnoOr(EIO);
            file.cancelWriting();
            OsError::raise(err, path);
        }
        written += n;
    }
}

// The file a write to `path` lands in: a symbolic link (a data file kept in a synced folder, say)
// is written through, as QSaveFile does it, so the link stays a link.
QString writtenFile(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

// Makes the rename of a new file durable: without it a power loss right after a save can bring
// back the old file's contents under its name although the backups already moved on.
void syncFolderOf(const QString &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(writtenFile(path)).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        OsError::raise(errnoOr(EIO), path);
    const int result = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    if (result != 0)
        OsError::raise(err, path);
}

// Opens `path` for reading when it is a regular file.
void openForReading(QFile &file, const QString &path)
{
    struct stat status = {};
    errno = 0;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        OsError::raise(errnoOr(ENOENT), path);
    if (S_ISDIR(status.st_mode))
        OsError::raise(EISDIR, path);
    if (!S_ISREG(status.st_mode))
        throw OsError(OsError::codeFromErrno(EACCES), QStringLiteral("%1 ist keine gewöhnliche Datei.").arg(path));
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        OsError::raise(errnoOr(EACCES), path);
}

// Reads up to `length` bytes at `offset`; fewer only where the file ends.
qint64 readAt(int fd, char *data, qint64 length, qint64 offset, const QString &path)
{
    qint64 got = 0;
    while (got < length) {
        const ssize_t n = ::pread(fd, data + got, std::size_t(length - got), off_t(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            OsError::raise(errnoOr(EIO), path);
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

QByteArray readFrom(QFile &file, const QString &path)
{
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        OsError::raise(errnoOr(EIO), path);
    return data;
}

} // namespace

namespace Files {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    openForReading(file, path);
    return readFrom(file, path);
}

// Read into memory populated in bulk rather than mapped: a mapped file that another program
// shortens meanwhile would end the program with SIGBUS, where a read only comes out short.
void withContents(const QString &path, const std::function<void(QByteArrayView bytes)> &use)
{
    QFile file(path);
    openForReading(file, path);
    const qint64 size = file.size();
    // Files without a size (those of /proc) are read as they come.
    if (size <= 0) {
        use(readFrom(file, path));
        return;
    }
    // A big file is read in parts side by side, each populating its own stretch of the buffer.
    const FreshMemory::Block buffer = FreshMemory::allocate(std::size_t(size), FreshMemory::Population::Later);
    char *data = reinterpret_cast<char *>(buffer.get());
    const int parts = Parallel::partsFor(size, kBytesPerReadPart);
    std::vector<qint64> got;
    got.resize(size_t(parts));
    Parallel::run(parts, [&](int k) {
        const qint64 begin = Parallel::partStart(size, k, parts);
        const qint64 length = Parallel::partStart(size, k + 1, parts) - begin;
        FreshMemory::populate(data + begin, std::size_t(length));
        got[size_t(k)] = readAt(file.handle(), data + begin, length, begin, path);
    });
    // A file that shrank meanwhile reads as its bytes up to the first part that came out short.
    qint64 read = 0;
    for (int k = 0; k < parts; ++k) {
        read += got[size_t(k)];
        if (read < Parallel::partStart(size, k + 1, parts))
            break;
    }
    if (!file.seek(read))
        OsError::raise(errnoOr(EIO), path);
    // A file that grew since its size was taken is read whole after all.
    if (read == size && !file.atEnd()) {
        QByteArray whole = QByteArray(data, read) + readFrom(file, path);
        use(whole);
        return;
    }
    use(QByteArrayView(data, read));
}

void writeAtomically(const QString &path, const QByteArray &data, const std::function<void()> &beforeCommit,
                     QFileDevice::Permissions newFilePermissions)
{
    const bool existed = QFileInfo::exists(path);
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        OsError::raise(openError(path), path);
    writeAll(file, data, path);
    if (!file.flush()) {
        const int err = errnoOr(EIO);
        file.cancelWriting();
        OsError::raise(err, path);
    }
    if (beforeCommit)
        beforeCommit();
    errno = 0;
    if (!file.commit())
        OsError::raise(errnoOr(EIO), path);
    syncFolderOf(path);
    if (!existed)
        QFile::setPermissions(path, newFilePermissions);
}

bool copyOverwriting(const QString &from, const QString &to)
{
    const QString canonicalFrom = QFileInfo(from).canonicalFilePath();
    if (canonicalFrom.isEmpty())
        OsError::raise(ENOENT, from);
    if (canonicalFrom == QFileInfo(to).canonicalFilePath())
        return false;
    const QByteArray data = readAll(from);
    writeAtomically(to, data, {}, QFile::permissions(from));
    return true;
}

bool exists(const QString &path)
{
    return QFileInfo::exists(path);
}

bool makePath(const QString &dir)
{
    QDir d(dir);
    if (d.exists())
        return true;
    // Create one level at a time so that every folder we make is private to the user.
    const QString absolute = d.absolutePath();
    QString built;
    const QStringList parts = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        built += QLatin1Char('/') + part;
        if (QFileInfo(built).isDir())
            continue;
        if (!QDir().mkdir(built))
            return false;
        QFile::setPermissions(built, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return true;
}

QDateTime modificationTime(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() ? info.lastModified() : QDateTime();
}

void setModificationTime(const QString &path, const QDateTime &time)
{
    QFile file(path);
    openForReading(file, path);
    errno = 0;
    if (!file.setFileTime(time, QFileDevice::FileModificationTime))
        OsError::raise(errnoOr(EPERM), path);
}

namespace Testing {
void failWritesAfter(qint64 bytes)
{
    g_failAfterBytes = bytes;
}
} // namespace Testing

} // namespace Files
