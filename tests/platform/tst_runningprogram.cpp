#include "platform/runningprogram.h"
#include "support/testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

sockaddr_un address(const QByteArray &path)
{
    sockaddr_un a = {};
    a.sun_family = AF_UNIX;
    std::memcpy(a.sun_path, path.constData(), size_t(path.size()));
    return a;
}

} // namespace

// A second start reaches the program of its data folder through a socket of the user's own: the
// request arrives and is answered; nobody listening, a program that does not answer and another
// user all end in "not reached", and a socket a crash left behind is replaced.
class TestRunningProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void requestIsAnswered();
    void nobodyListening();
    void listenerThatDoesNotAnswer();
    void anotherUserIsNotHeard();
    void socketLeftByACrashIsReplaced();
    void eachFolderHasItsOwnSocket();

private:
    // Asks from a thread of its own, as a second process would, while this one's loop runs.
    bool askWhileRunning(const QString &dataDir, int timeoutMs);

    // The user's runtime folder, private to this test.
    std::unique_ptr<QTemporaryDir> m_runtime;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_dataDir;
};

void TestRunningProgram::initTestCase()
{
    m_runtime = std::make_unique<QTemporaryDir>();
    QVERIFY(m_runtime->isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime->path()));
}

void TestRunningProgram::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_dataDir = m_dir->filePath(QStringLiteral("Data/"));
    QVERIFY(QDir().mkpath(m_dataDir));
}

bool TestRunningProgram::askWhileRunning(const QString &dataDir, int timeoutMs)
{
    bool answered = false;
    const bool ended =
        runOnAnotherThread([&] { answered = RunningProgram::askToShowWindow(dataDir, timeoutMs); }, timeoutMs + 5000);
    return ended && answered;
}

void TestRunningProgram::requestIsAnswered()
{
    RunningProgram::Listener listener;
    QVERIFY2(listener.listen(m_dataDir), qPrintable(listener.reason()));
    QSignalSpy requests(&listener, &RunningProgram::Listener::showWindowRequested);
    const QString path = RunningProgram::socketPath(m_dataDir);
    QVERIFY(QFileInfo(path).exists());
    QCOMPARE(
        QFile::permissions(path)
            & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
        QFileDevice::Permissions());

    QVERIFY(askWhileRunning(m_dataDir, 3000));
    QCOMPARE(requests.count(), 1);
    QVERIFY(askWhileRunning(m_dataDir, 3000));
    QCOMPARE(requests.count(), 2);
}

void TestRunningProgram::nobodyListening()
{
    {
        RunningProgram::Listener ended;
        QVERIFY(ended.listen(m_dataDir));
    }
    // The program that ended took its socket along.
    QVERIFY(!QFileInfo::exists(RunningProgram::socketPath(m_dataDir)));
    QElapsedTimer took;
    took.start();
    QVERIFY(!RunningProgram::askToShowWindow(m_dataDir, 3000));
    QVERIFY(took.elapsed() < 2000);
}

// A program that hangs (here: a socket nobody accepts on) is given up after the time allowed.
void TestRunningProgram::listenerThatDoesNotAnswer()
{
    const QByteArray path = QFile::encodeName(RunningProgram::socketPath(m_dataDir));
    const int hanging = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    QVERIFY(hanging >= 0);
    const sockaddr_un at = address(path);
    ::unlink(path.constData());
    QVERIFY(::bind(hanging, reinterpret_cast<const sockaddr *>(&at), sizeof at) == 0);
    QVERIFY(::listen(hanging, 4) == 0);
    QVERIFY(!RunningProgram::askToShowWindow(m_dataDir, 300));
    ::close(hanging);
    ::unlink(path.constData());
}

// Another user on the same machine is not heard, even where the modes would let him reach the
// socket.
void TestRunningProgram::anotherUserIsNotHeard()
{
    if (::geteuid() != 0)
        QSKIP("Only root can ask as another user");
    RunningProgram::Listener listener;
    QVERIFY(listener.listen(m_dataDir));
    QSignalSpy requests(&listener, &RunningProgram::Listener::showWindowRequested);
    const QByteArray path = QFile::encodeName(RunningProgram::socketPath(m_dataDir));
    const QByteArray runtime = QFile::encodeName(m_runtime->path());
    QVERIFY(::chmod(runtime.constData(), 0711) == 0);
    QVERIFY(::chmod(path.constData(), 0777) == 0);
    const sockaddr_un at = address(path);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^A request from another user")));

    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(socket, reinterpret_cast<const sockaddr *>(&at), sizeof at) != 0)
            ::_exit(3);
        if (::send(socket, "show\n", 5, MSG_NOSIGNAL) != 5)
            ::_exit(4);
        pollfd wait = {socket, POLLIN, 0};
        char answer[8] = {};
        const bool answered = ::poll(&wait, 1, 2000) == 1 && ::read(socket, answer, sizeof answer) > 0;
        ::_exit(answered ? 1 : 0);
    }
    int status = 0;
    const bool ended = QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 10000);
    ::chmod(runtime.constData(), 0700);
    QVERIFY(ended);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(requests.count(), 0);
}

void TestRunningProgram::socketLeftByACrashIsReplaced()
{
    const QString path = RunningProgram::socketPath(m_dataDir);
    {
        // A crashed program's socket: the file stays, nobody listens.
        const QByteArray name = QFile::encodeName(path);
        const int crashed = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un at = address(name);
        ::unlink(name.constData());
        QVERIFY(::bind(crashed, reinterpret_cast<const sockaddr *>(&at), sizeof at) == 0);
        ::close(crashed);
    }
    QVERIFY(QFileInfo::exists(path));
    RunningProgram::Listener listener;
    QVERIFY2(listener.listen(m_dataDir), qPrintable(listener.reason()));
    QSignalSpy requests(&listener, &RunningProgram::Listener::showWindowRequested);
    QVERIFY(askWhileRunning(m_dataDir, 3000));
    QCOMPARE(requests.count(), 1);
}

void TestRunningProgram::eachFolderHasItsOwnSocket()
{
    const QString other = m_dir->filePath(QStringLiteral("Other/"));
    QVERIFY(QDir().mkpath(other));
    QVERIFY(RunningProgram::socketPath(m_dataDir) != RunningProgram::socketPath(other));
    // The same folder however it is written.
    QCOMPARE(RunningProgram::socketPath(m_dir->filePath(QStringLiteral("Other/../Data"))),
             RunningProgram::socketPath(m_dataDir));
    RunningProgram::Listener listener;
    QVERIFY(listener.listen(m_dataDir));
    QSignalSpy requests(&listener, &RunningProgram::Listener::showWindowRequested);
    QVERIFY(!askWhileRunning(other, 1000));
    QCOMPARE(requests.count(), 0);
}

QTEST_GUILESS_MAIN(TestRunningProgram)
#include "tst_runningprogram.moc"
