#include "support/testsupport.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPointer>
#include <QTest>

#include <atomic>
#include <chrono>
#include <csignal>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

TestMessageBoxes::TestMessageBoxes()
{
    Services::setMessageBoxes(this);
}
TestMessageBoxes::~TestMessageBoxes()
{
    Services::setMessageBoxes(nullptr);
}

void TestMessageBoxes::notice(const QString &text)
{
    shown.append({QStringLiteral("notice"), QStringLiteral("Pendrel"), text});
}

// With no answer queued, the question counts as answered no and is kept for unexpectedQuestions(),
// so the test goes on and can report it later.
bool TestMessageBoxes::question(const QString &title, const QString &text)
{
    shown.append({QStringLiteral("question"), title, text});
    if (m_answers.isEmpty()) {
        m_unexpected << title + QStringLiteral(": ") + text;
        return false;
    }
    // The answer leaves the queue before its callback runs, so a question asked from within the
    // callback gets the next one.
    const Answer answer = m_answers.takeFirst();
    if (answer.whileAsked)
        answer.whileAsked();
    return answer.yes;
}

QString TestMessageBoxes::unexpectedQuestions() const
{
    if (m_unexpected.isEmpty())
        return QString();
    return QStringLiteral("Asked with no answer queued: ") + m_unexpected.join(QStringLiteral(" / "));
}

void TestMessageBoxes::error(const QString &text)
{
    shown.append({QStringLiteral("error"), QStringLiteral("Pendrel"), text});
}

QStringList TestMessageBoxes::texts() const
{
    QStringList result;
    for (const Shown &s : shown)
        result << s.text;
    return result;
}

TestClock::TestClock(const QDateTime &now) : m_now(now)
{
    Services::setClock(this);
}
TestClock::~TestClock()
{
    Services::setClock(nullptr);
}

// An unset TZ and an empty one both read as an empty array, so m_wasSet keeps them apart for the
// destructor.
LocalZone::LocalZone(const QByteArray &zone) : m_saved(qgetenv("TZ")), m_wasSet(qEnvironmentVariableIsSet("TZ"))
{
    qputenv("TZ", zone);
}

LocalZone::~LocalZone()
{
    if (m_wasSet)
        qputenv("TZ", m_saved);
    else
        qunsetenv("TZ");
}

TestShell::TestShell()
{
    Services::setShell(this);
}
TestShell::~TestShell()
{
    Services::setShell(nullptr);
}
bool TestShell::open(const QString &target)
{
    opened << target;
    return result;
}

TestFileDialogs::TestFileDialogs()
{
    Services::setFileDialogs(this);
}
TestFileDialogs::~TestFileDialogs()
{
    Services::setFileDialogs(nullptr);
}
QString TestFileDialogs::openFileName(const QString &title, const QString &, const QString &)
{
    titles << title;
    // The callback runs before the queue is looked at, so it may still add the answer. An empty
    // queue acts like a cancelled dialog.
    if (whileOpen)
        whileOpen();
    return answers.isEmpty() ? QString() : answers.takeFirst();
}
QString TestFileDialogs::saveFileName(const QString &title, const QString &, const QString &)
{
    titles << title;
    if (whileOpen)
        whileOpen();
    return answers.isEmpty() ? QString() : answers.takeFirst();
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    // Without this the kernel ends the process instead of failing the write.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        qFatal("getrlimit failed");
    m_previous = qint64(limit.rlim_cur);
    // Just the soft limit is lowered. The hard limit stays, which lets the destructor raise the
    // soft one again without privileges.
    limit.rlim_cur = rlim_t(bytes);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        qFatal("setrlimit failed");
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_previous);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        qFatal("setrlimit failed");
}

// The mask belongs to the whole process, so files made by other threads are affected too while
// this object lives.
Umask::Umask(mode_t mask) : m_previous(::umask(mask))
{
}

Umask::~Umask()
{
    ::umask(m_previous);
}

int overridePointer()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor ? int(cursor->shape()) : -1;
}

// Looks at a link itself, not its target, and gives -1 when the path cannot be examined. The mask
// drops the file type bits: 0100644 becomes 0644.
int fileMode(const QString &path)
{
    struct stat status = {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return int(status.st_mode & 07777);
}

bool makeLink(const QString &target, const QString &link, uid_t owner)
{
    // lchown changes the owner of the link and leaves its target alone; a group of -1 means
    // unchanged.
    return QFile::link(target, link) && ::lchown(QFile::encodeName(link).constData(), owner, gid_t(-1)) == 0;
}

bool makeSharedFolder(const QString &path)
{
    // chmod sets the mode afterwards because the one given at creation would be cut by the umask.
    // The leading 1 is the sticky bit, as on /tmp.
    return QDir().mkpath(path) && ::chmod(QFile::encodeName(path).constData(), 01777) == 0;
}

WatchedFifo::WatchedFifo(const QString &path) : m_path(QFile::encodeName(path))
{
    m_valid = ::mkfifo(m_path.constData(), 0600) == 0;
    if (!m_valid)
        return;
    // A reader blocked in opening the fifo is released by this thread's open and meets end of file
    // after the close, so the code under test does not hang. m_readerSeen stays set once a reader
    // was met.
    m_watch = std::thread([this] {
        while (!m_stop) {
            // Opening the writing end without blocking succeeds only while a reader has it open.
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_readerSeen = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
}

WatchedFifo::~WatchedFifo()
{
    m_stop = true;
    // When mkfifo failed no thread was started, and there is nothing to join.
    if (m_watch.joinable())
        m_watch.join();
}

QString testDataPath(const QString &name)
{
    return QStringLiteral(PENDREL_TEST_DATA "/") + name;
}

bool loadedInProcess(const QString &path)
{
    // RTLD_NOLOAD yields a handle only for a library already loaded, but still adds a reference,
    // which the dlclose gives back.
    void *handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        ::dlclose(handle);
    return handle != nullptr;
}

bool runOnAnotherThread(const std::function<void()> &work, int timeoutMs)
{
    std::atomic<bool> done{false};
    std::thread thread([&] {
        work();
        done = true;
    });
    // Events keep being handled during the wait, so the work may depend on this thread's event
    // loop.
    const bool inTime = QTest::qWaitFor([&] { return done.load(); }, timeoutMs);
    // The thread uses `work` and `done` by reference, so it must end before this returns. The
    // timeout therefore decides the result, not how long the call can take: work that never ends
    // blocks here.
    thread.join();
    return inTime;
}

TestDialogAnswerer::TestDialogAnswerer(const QStringList &names) : m_names(names)
{
    QCoreApplication::instance()->installEventFilter(this);
}

TestDialogAnswerer::~TestDialogAnswerer()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool TestDialogAnswerer::eventFilter(QObject *watched, QEvent *event)
{
    auto *shown = event->type() == QEvent::Show ? qobject_cast<QDialog *>(watched) : nullptr;
    if (shown && shown->isWindow() && (m_names.isEmpty() || m_names.contains(shown->objectName()))) {
        // The answer is queued so that showing the dialog finishes first. By then it may be
        // deleted, hidden or non-modal, and is left alone; the QPointer detects the deletion.
        QMetaObject::invokeMethod(
            this,
            [this, dialog = QPointer<QDialog>(shown)] {
                if (!dialog || !dialog->isVisible() || dialog->windowModality() == Qt::NonModal)
                    return;
                answered << dialog->objectName();
                if (onShown)
                    onShown(dialog);
                else
                    dialog->reject();
            },
            Qt::QueuedConnection);
    }
    // The event is passed on, so the dialog still gets its Show event.
    return false;
}

QJsonObject readWorkbook(const QString &path)
{
    QProcess python;
    // The first python3 on the path may lack Debian's modules.
    python.start(QStringLiteral("/usr/bin/python3"), {testDataPath(QStringLiteral("xlsx-dump.py")), path});
    // A script that does not finish in 60 seconds or exits with an error gives an empty object,
    // with its error output in the warning.
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning("openpyxl could not read %s: %s", qPrintable(path), python.readAllStandardError().constData());
        return QJsonObject();
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}
