#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

// File operations of data and settings files. Errors are raised as OsError.
//
// Every file the program creates is readable and writable by its owner only; a file that is
// written anew keeps its mode, so a file the user chose to share stays shared. A symbolic link
// is written through only when it belongs to the user or to root: another user's link (one
// planted in a shared folder such as /tmp) fails the write, and nothing is written.
namespace Files {

// A file that is not a regular file (a FIFO, a device, a folder) is refused without being opened:
// opening a FIFO for reading waits for a writer that may never come.
QByteArray readAll(const QString &path);
// Hands the file's bytes to `use`, read into memory that is populated in bulk (a load's fresh
// memory costs more than the read) and freed when `use` returns, so `use` must not keep the
// bytes. Raises OsError as readAll does.
void withContents(const QString &path, const std::function<void(QByteArrayView bytes)> &use);

// Takes a file's bytes in order as a writer makes them; raises OsError when they cannot be written.
class Output
{
public:
    virtual void write(QByteArrayView bytes) = 0;

protected:
    ~Output() = default;
};

// Makes a file's bytes into an Output part by part, so that a big file is never whole in memory.
using Writer = std::function<void(Output &out)>;

// Writes the bytes `writer` makes to a temporary file beside `path` and renames it over `path`
// only when every byte is on disk, so a failed write (or an exception from `writer`) leaves the
// previous file intact; then syncs the folder, so the rename survives a power loss. A symbolic
// link at `path` stays a link: the file it points to is written (its temporary file lies beside
// that one). What earlier writes of the same file left when they were killed halfway goes first
// (as removeLeftovers does).
// `beforeCommit` runs after the data is safely written and before the rename (backup rotation).
void writeAtomically(const QString &path, const Writer &writer, const std::function<void()> &beforeCommit = {});
// The same for bytes made beforehand.
void writeAtomically(const QString &path, const QByteArray &data, const std::function<void()> &beforeCommit = {});

// The mode a copy gets. A backup holds what its source holds, so it is exactly as readable as
// the source (`SourceMode`); a file that a copy replaces keeps its own mode, and a new one is
// private, as with writeAtomically (`TargetMode`).
enum class CopyMode { SourceMode, TargetMode };

// Copies `from` over `to` through a temporary file. Copying a file onto itself (same canonical
// path) does nothing and returns false.
bool copyOverwriting(const QString &from, const QString &to, CopyMode mode);

// Creates `path` as a new, empty file of its own; false when anything stands there already.
bool createNew(const QString &path);

// Removes what writes of `paths` that were killed halfway left: their temporary files beside the
// files written. Only the user's own regular files named as such a write names them go; a failure
// is logged.
void removeLeftovers(const QStringList &paths);
// The same for every file written in `folders`: whatever file a temporary file there was for, it
// goes when it is the user's own regular file named as a write names it.
void removeLeftoversIn(const QStringList &folders);

// Makes a write beyond the process's file-size limit (ulimit -f, a quota) fail as a full disk does,
// with EFBIG, rather than end the program with SIGXFSZ. The program calls it as it starts.
void failWritesBeyondSizeLimit();

bool exists(const QString &path);

// Creates `dir` with every missing parent; folders created get mode 0700. Returns success.
bool makePath(const QString &dir);

// Time of last modification, invalid when the file does not exist.
QDateTime modificationTime(const QString &path);
// Sets the time of last modification of an existing file.
void setModificationTime(const QString &path, const QDateTime &time);

namespace Testing {
// Makes every following atomic write fail after `bytes` bytes (negative: never fail).
void failWritesAfter(qint64 bytes);
} // namespace Testing

} // namespace Files
