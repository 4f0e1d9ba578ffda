#pragma once

#include "platform/services.h"
#include "platform/soundplayer.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <atomic>
#include <functional>
#include <thread>

#include <sys/types.h>

class QDialog;

// Test stand-ins for the desktop services. Construct one in a test to install it; the
// destructor restores the default.

// Message boxes answered in advance; what was shown is kept. A question that comes with no
// answer queued is a fault the test did not foresee: it is answered No and kept, and the fixture
// fails the test on it in cleanup() (unexpectedQuestions()).
class TestMessageBoxes final : public MessageBoxes
{
public:
    TestMessageBoxes();
    ~TestMessageBoxes() override;

    void setNextAnswer(bool yes) { m_answers.append(Answer{yes, {}}); }
    // The next question runs `whileAsked` before it is answered, as what the user does in other
    // windows while the question waits.
    void setNextAnswer(bool yes, std::function<void()> whileAsked)
    {
        m_answers.append(Answer{yes, std::move(whileAsked)});
    }
    // Empty, or a failure text naming each question that came with no answer queued.
    QString unexpectedQuestions() const;

    void notice(const QString &text) override;
    bool question(const QString &title, const QString &text) override;
    void error(const QString &text) override;

    struct Shown
    {
        QString kind; // "notice", "question" or "error"
        QString title;
        QString text;
    };
    QList<Shown> shown;
    QStringList texts() const;

private:
    struct Answer
    {
        bool yes;
        std::function<void()> whileAsked;
    };
    QList<Answer> m_answers;
    QStringList m_unexpected;
};

class TestClock final : public Clock
{
public:
    explicit TestClock(const QDateTime &now);
    ~TestClock() override;
    QDateTime now() const override { return m_now; }
    void set(const QDateTime &now) { m_now = now; }

private:
    QDateTime m_now;
};

// Pins the process's local zone (TZ, e.g. "Europe/Berlin") while it lives; local times are
// reckoned in it from the next conversion on.
class LocalZone
{
public:
    explicit LocalZone(const QByteArray &zone);
    ~LocalZone();
    LocalZone(const LocalZone &) = delete;
    LocalZone &operator=(const LocalZone &) = delete;

private:
    QByteArray m_saved;
    bool m_wasSet;
};

class TestShell final : public Shell
{
public:
    TestShell();
    ~TestShell() override;
    bool open(const QString &target) override;
    QStringList opened;
    bool result = true;
};

class TestFileDialogs final : public FileDialogs
{
public:
    TestFileDialogs();
    ~TestFileDialogs() override;
    QString openFileName(const QString &title, const QString &folder, const QString &filter) override;
    QString saveFileName(const QString &title, const QString &pathOrFolder, const QString &filter) override;
    QStringList answers; // taken in order; empty text means cancel
    QStringList titles;
    // Runs while a dialog is open, before it is answered: what the user does in other windows.
    std::function<void()> whileOpen;
};

// Keeps every sound asked for instead of playing it.
class TestSoundPlayer final : public SoundPlayer
{
public:
    void play(const QString &file) override { played << file; }
    void stop() override { ++stops; }
    QStringList played;
    int stops = 0;
};

// Runs `work` on a thread of its own while this thread's event loop goes on, as another process
// would; false when it has not ended within `timeoutMs` (it is then still waited for).
bool runOnAnotherThread(const std::function<void()> &work, int timeoutMs);

// Answers the modal dialogs the code under test opens, so that it never waits for a user: each
// dialog is handed to `onShown` once each time it shows, from its own event loop (by default it
// is closed as by its close box). Only the dialogs named in `names` are answered, or all when it
// is empty. The names of the dialogs answered are kept, in order.
class TestDialogAnswerer final : public QObject
{
public:
    explicit TestDialogAnswerer(const QStringList &names = QStringList());
    ~TestDialogAnswerer() override;
    std::function<void(QDialog *)> onShown;
    QStringList answered;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList m_names;
};

// The two dialogs of the event check that the start-up runs.
inline const QStringList kEventCheckDialogs = {QStringLiteral("OKBottomDlgEreignisCheck"),
                                               QStringLiteral("OKBottomDlgEreignisCheckLeer")};

// A real write fault for tests that run as root, whom file modes do not stop: while it lives,
// every file this process writes ends at `bytes` bytes, and a write beyond fails with EFBIG as
// on a full disk. Keep it around the write under test alone: it limits every file.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    qint64 m_previous = -1;
};

// The process's umask while it lives.
class Umask
{
public:
    explicit Umask(mode_t mask);
    ~Umask();
    Umask(const Umask &) = delete;
    Umask &operator=(const Umask &) = delete;

private:
    mode_t m_previous;
};

// The shape of the pointer the application puts over all its windows (its override cursor), -1
// while each widget shows its own.
int overridePointer();

// The permission bits of `path` itself (a link's own, not its target's), as ls -l shows them.
int fileMode(const QString &path);

// A user other than the one the tests run as (nobody).
inline constexpr uid_t kOtherUser = 65534;
// A symbolic link at `link` to `target` that belongs to `owner`: one another user planted in a
// shared folder, or one of the user's own. False when it cannot be made.
bool makeLink(const QString &target, const QString &link, uid_t owner);
// A folder every user may write in, sticky as /tmp is.
bool makeSharedFolder(const QString &path);

// A FIFO at `path` for the tests of files that are not regular files. Whoever opens it for
// reading waits for a writer, so a test of a read that must not happen would hang for good:
// while this lives, a thread opens the writing end whenever a reader waits and closes it at
// once, so that such a read ends, empty, and readerSeen() tells.
class WatchedFifo
{
public:
    explicit WatchedFifo(const QString &path);
    ~WatchedFifo();
    WatchedFifo(const WatchedFifo &) = delete;
    WatchedFifo &operator=(const WatchedFifo &) = delete;

    bool isValid() const { return m_valid; }
    bool readerSeen() const { return m_readerSeen; }

private:
    QByteArray m_path;
    bool m_valid = false;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_readerSeen{false};
    std::thread m_watch;
};

// Path of a file in tests/data.
QString testDataPath(const QString &name);

// Whether this process has loaded the shared library at `path`, as the dynamic loader says.
bool loadedInProcess(const QString &path);

// A workbook read back by Debian's openpyxl (tests/data/xlsx-dump.py): "sheets", "cells" (each
// with ref, value, type, bold, size, color, vertical, wrap), "widths" by column letter,
// "heights" by row number. Fails the test when it cannot be read.
class QJsonObject;
QJsonObject readWorkbook(const QString &path);
