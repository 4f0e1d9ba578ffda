#include "platform/files.h"

#include "platform/errors.h"
#include "platform/freshmemory.h"
#include "platform/parallel.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

qint64 g_failAfterBytes = -1;

// Below this a file is read on one thread.
constexpr qint64 kBytesPerReadPart = qint64(1) << 20;
// What a write gathers before it goes to the file, and the most one system call writes.
constexpr qsizetype kWriteBufferSize = qsizetype(1) << 20;

// Read and write for the owner alone: the mode of every file the program creates.
constexpr mode_t kPrivateMode = S_IRUSR | S_IWUSR;
constexpr mode_t kPermissionBits = S_IRWXU | S_IRWXG | S_IRWXO;

// How many symbolic links one write follows, as many as the kernel does.
constexpr int kMaxLinks = 40;

// A write's temporary file is named "<file>.pendrel-" and six letters or digits: no user names a
// file of their own so, and what a killed write left can be told from everything else. (Qt's
// "<file>." and six letters cannot: "contacts.dtb.backup" is one.)
const QString kTemporaryInfix = QStringLiteral(".pendrel-");
constexpr int kTemporarySuffixLength = 6;
constexpr int kTemporaryNameAttempts = 100;

int errnoOr(int fallback)
{
    return errno != 0 ? errno : fallback;
}

QByteArray nativeName(const QString &path)
{
    return QFile::encodeName(path);
}

// The file a write to `path` lands in: a symbolic link (a data file kept in a synced folder, say)
// is written through, so the link stays a link. Only the user's own links and root's are
// followed, as the kernel's protected_symlinks does in shared folders, but everywhere.
QString writtenFile(const QString &path)
{
    QString current = path;
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat status = {};
        if (::lstat(nativeName(current).constData(), &status) != 0 || !S_ISLNK(status.st_mode))
            return current;
        if (status.st_uid != ::geteuid() && status.st_uid != 0)
            throw OsError(OsError::codeFromErrno(EACCES),
                          QStringLiteral("%1 ist ein symbolischer Verweis eines anderen Benutzers; er wird nicht "
                                         "verfolgt.")
                              .arg(current));
        current = QFileInfo(current).symLinkTarget();
    }
    OsError::raise(ELOOP, path);
}

QString randomSuffix()
{
    static const char kCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < kTemporarySuffixLength; ++i)
        suffix += QLatin1Char(kCharacters[QRandomGenerator::global()->bounded(int(sizeof kCharacters) - 1)]);
    return suffix;
}

bool isTemporarySuffix(QStringView suffix)
{
    return suffix.size() == kTemporarySuffixLength
        && std::all_of(suffix.begin(), suffix.end(), [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 128; });
}

// The name of the file whose write a temporary file named `name` belongs to; empty when `name` is
// not named as a write's temporary file.
QStringView writtenFileOf(QStringView name)
{
    const qsizetype stemLength = name.size() - kTemporarySuffixLength - kTemporaryInfix.size();
    if (stemLength <= 0 || !name.sliced(stemLength).startsWith(kTemporaryInfix)
        || !isTemporarySuffix(name.last(kTemporarySuffixLength)))
        return {};
    return name.first(stemLength);
}

// Removes the entries of `folder` that `isLeftover` picks by name, as far as they are the user's
// own regular files: a folder, a link or another user's file of such a name is no leftover of ours.
void removeLeftoversAmong(const QString &folder, const std::function<bool(QStringView name)> &isLeftover)
{
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        if (!isLeftover(entries.fileName()))
            continue;
        const QByteArray leftover = nativeName(entries.filePath());
        struct stat status = {};
        if (::lstat(leftover.constData(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid())
            continue;
        if (::unlink(leftover.constData()) != 0)
            qWarning("Removing the leftover %s failed: %s", leftover.constData(), std::strerror(errno));
    }
}

// What killed writes of `target` left beside it.
void removeLeftoversOf(const QString &target)
{
    const QFileInfo written(target);
    removeLeftoversAmong(written.absolutePath(),
                         [file = written.fileName()](QStringView name) { return writtenFileOf(name) == file; });
}

// Creates the file `name`, which must not exist yet (a link there is not followed), opens it for
// writing and gives it `mode`; -1 with errno set when it cannot be created.
int createExclusively(const QByteArray &name, mode_t mode)
{
    // Private from the first moment: whoever opened it before the mode was set would keep
    // reading what is written.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateMode);
    // Exactly `mode`, whatever the umask took. A file system without modes (FAT) refuses the
    // change and shows the mode its mount gives, which is all it can.
    if (fd >= 0)
        (void)::fchmod(fd, mode);
    return fd;
}

// A file written under a temporary name beside its target and renamed over it once every byte is
// on disk; removed again unless it was committed. Small writes gather in a buffer, so that a writer
// may hand over its bytes a line at a time.
class TemporaryFile final : public Files::Output
{
public:
    // `path` is the name the user knows, which errors name.
    TemporaryFile(const QString &target, mode_t mode, const QString &path) : m_target(target), m_path(path)
    {
        for (int attempt = 0; m_fd < 0; ++attempt) {
            m_name = nativeName(target + kTemporaryInfix + randomSuffix());
            errno = 0;
            m_fd = createExclusively(m_name, mode);
            if (m_fd < 0 && (errno != EEXIST || attempt + 1 == kTemporaryNameAttempts))
                OsError::raise(errnoOr(EIO), path);
        }
    }

    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_committed)
            ::unlink(m_name.constData());
    }

    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    void write(QByteArrayView bytes) override
    {
        if (m_buffer.size() + bytes.size() > kWriteBufferSize)
            flush();
        if (bytes.size() >= kWriteBufferSize)
            writeOut(bytes);
        else
            m_buffer.append(bytes);
    }

    // Puts every byte on disk and closes the file.
    void finish()
    {
        flush();
        // File systems that cannot sync say EINVAL: their data is where it goes.
        if (::fdatasync(m_fd) != 0 && errno != EINVAL)
            OsError::raise(errnoOr(EIO), m_path);
        const int result = ::close(m_fd);
        m_fd = -1;
        if (result != 0 && errno != EINTR)
            OsError::raise(errnoOr(EIO), m_path);
    }

    // The rename replaces whatever stands at the target's name and never follows a link there.
    void commit()
    {
        if (::rename(m_name.constData(), nativeName(m_target).constData()) != 0)
            OsError::raise(errnoOr(EIO), m_path);
        m_committed = true;
    }

private:
    void flush()
    {
        writeOut(m_buffer);
        m_buffer.resize(0);
    }

    void writeOut(QByteArrayView bytes)
    {
        const char *next = bytes.data();
        qint64 left = bytes.size();
        while (left > 0) {
            qint64 n = std::min<qint64>(left, kWriteBufferSize);
            if (g_failAfterBytes >= 0 && m_written + n > g_failAfterBytes)
                OsError::raise(ENOSPC, m_path);
            errno = 0;
            n = ::write(m_fd, next, size_t(n));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                OsError::raise(errnoOr(EIO), m_path);
            next += n;
            left -= n;
            m_written += n;
        }
    }

    QString m_target;
    QString m_path;
    QByteArray m_name;
    int m_fd = -1;
    bool m_committed = false;
    QByteArray m_buffer;
    qint64 m_written = 0;
};

// Makes the rename of a new file durable: without it a power loss right after a save can bring
// back the old file's contents under its name although the backups already moved on.
void syncFolderOf(const QString &target, const QString &path)
{
    const QByteArray folder = nativeName(QFileInfo(target).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        OsError::raise(errnoOr(EIO), path);
    const int result = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    if (result != 0)
        OsError::raise(err, path);
}

// Writes as writeAtomically does; the file gets `mode`, or else keeps the mode it has, and a new
// file is private.
void writeFile(const QString &path, const Files::Writer &writer, const std::function<void()> &beforeCommit,
               std::optional<mode_t> mode)
{
    const QString target = writtenFile(path);
    const QByteArray name = nativeName(target);
    struct stat status = {};
    const bool existed = ::stat(name.constData(), &status) == 0;
    if (existed && S_ISDIR(status.st_mode))
        OsError::raise(EISDIR, path);
    // A file its owner made read-only is not replaced behind its back.
    if (existed && ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0)
        OsError::raise(errnoOr(EACCES), path);
    removeLeftoversOf(target);
    TemporaryFile file(target, mode.value_or(existed ? status.st_mode & kPermissionBits : kPrivateMode), path);
    writer(file);
    file.finish();
    if (beforeCommit)
        beforeCommit();
    file.commit();
    syncFolderOf(target, path);
}

Files::Writer bytesWriter(const QByteArray &data)
{
    return [&data](Files::Output &out) { out.write(data); };
}

// Opens `path` for reading when it is a regular file; returns its permission bits.
mode_t openForReading(QFile &file, const QString &path)
{
    struct stat status = {};
    errno = 0;
    if (::stat(nativeName(path).constData(), &status) != 0)
        OsError::raise(errnoOr(ENOENT), path);
    if (S_ISDIR(status.st_mode))
        OsError::raise(EISDIR, path);
    if (!S_ISREG(status.st_mode))
        throw OsError(OsError::codeFromErrno(EACCES), QStringLiteral("%1 ist keine gewöhnliche Datei.").arg(path));
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        OsError::raise(errnoOr(EACCES), path);
    return status.st_mode & kPermissionBits;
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

void writeAtomically(const QString &path, const Writer &writer, const std::function<void()> &beforeCommit)
{
    writeFile(path, writer, beforeCommit, std::nullopt);
}

void writeAtomically(const QString &path, const QByteArray &data, const std::function<void()> &beforeCommit)
{
    writeAtomically(path, bytesWriter(data), beforeCommit);
}

bool copyOverwriting(const QString &from, const QString &to, CopyMode mode)
{
    const QString canonicalFrom = QFileInfo(from).canonicalFilePath();
    if (canonicalFrom.isEmpty())
        OsError::raise(ENOENT, from);
    if (canonicalFrom == QFileInfo(to).canonicalFilePath())
        return false;
    QFile source(from);
    const mode_t sourceMode = openForReading(source, from);
    const QByteArray data = readFrom(source, from);
    source.close();
    writeFile(to, bytesWriter(data), {},
              mode == CopyMode::SourceMode ? std::optional<mode_t>(sourceMode) : std::nullopt);
    return true;
}

bool createNew(const QString &path)
{
    errno = 0;
    const int fd = createExclusively(nativeName(path), kPrivateMode);
    if (fd < 0 && errno == EEXIST)
        return false;
    if (fd < 0)
        OsError::raise(errnoOr(EIO), path);
    ::close(fd);
    return true;
}

void removeLeftovers(const QStringList &paths)
{
    // The files written in each folder: each folder is listed once.
    QHash<QString, QSet<QString>> filesByFolder;
    for (const QString &path : paths) {
        try {
            const QFileInfo written(writtenFile(path));
            filesByFolder[written.absolutePath()].insert(written.fileName());
        } catch (const std::exception &error) {
            qWarning("Looking for leftovers of %s failed: %s", qPrintable(path), error.what());
        }
    }
    for (auto it = filesByFolder.cbegin(); it != filesByFolder.cend(); ++it) {
        const QSet<QString> &files = it.value();
        removeLeftoversAmong(it.key(), [&files](QStringView name) {
            const QStringView file = writtenFileOf(name);
            return !file.isEmpty() && files.contains(file.toString());
        });
    }
}

void removeLeftoversIn(const QStringList &folders)
{
    QStringList listed;
    for (const QString &folder : folders) {
        const QString absolute = QDir(folder).absolutePath();
        if (listed.contains(absolute))
            continue;
        listed << absolute;
        removeLeftoversAmong(absolute, [](QStringView name) { return !writtenFileOf(name).isEmpty(); });
    }
}

void failWritesBeyondSizeLimit()
{
    std::signal(SIGXFSZ, SIG_IGN);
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
