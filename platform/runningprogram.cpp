/*
 * Lets a second start of the program ask the one already running on the same data folder to show
 * its window. Both sides derive the same Unix socket path from the folder. The asker connects,
 * sends one line and waits for one line back; the listener takes the connection from Qt's event
 * loop, emits its signal and then answers. Each side checks that the other runs as the same user
 * before it trusts a line. The listener must hold the folder's lock before it listens, since it
 * removes a socket file left at that path.
 */
#include "platform/runningprogram.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <utility>

namespace {

const QByteArray kRequest = QByteArrayLiteral("show\n");
const QByteArray kAnswer = QByteArrayLiteral("done\n");
// A peer that connected but says nothing keeps the window waiting no longer than this.
constexpr int kRequestTimeoutMs = 1000;

// Fails rather than cut the path short, which would name another file. Linux has 108 bytes here,
// so at most 107 are taken and the zeroed address keeps a closing zero.
bool addressOf(const QString &path, sockaddr_un &address)
{
    const QByteArray name = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return true;
}

// The kernel supplies these credentials, not the peer, and they work from both ends of the
// connection. If they cannot be read, the answer is no.
bool isSameUser(int socket)
{
    ucred peer = {};
    socklen_t size = sizeof peer;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

// One line of at most a few bytes, or nothing when none came in time.
QByteArray readLine(int socket, int timeoutMs)
{
    QByteArray line;
    // One deadline covers the whole line: a peer that sends a byte now and then, or a signal that
    // interrupts poll, does not extend it.
    const QDeadlineTimer deadline(timeoutMs);
    // Reads byte by byte up to the newline. A peer that sends none is cut off after 16 bytes, and
    // that text equals neither the request nor the answer.
    while (!line.endsWith('\n') && line.size() < 16) {
        pollfd wait = {socket, POLLIN, 0};
        const int ready = ::poll(&wait, 1, int(deadline.remainingTime()));
        if (ready < 0 && errno == EINTR)
            continue;
        // Timeout and error both give an empty line, which the callers treat as a wrong one.
        if (ready <= 0)
            return QByteArray();
        char byte = 0;
        const ssize_t n = ::read(socket, &byte, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return QByteArray();
        line.append(byte);
    }
    return line;
}

// MSG_NOSIGNAL turns a peer that has gone into an error instead of a SIGPIPE that would end the
// program. A partial send counts as failed.
bool writeAll(int socket, const QByteArray &bytes)
{
    return ::send(socket, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
}

class Socket
{
public:
    Socket() : fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) { }
    explicit Socket(int accepted) : fd(accepted) { }
    ~Socket()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;
    // Hands the descriptor to the caller; the -1 left behind keeps the destructor from closing it.
    int release() { return std::exchange(fd, -1); }

    int fd;
};

} // namespace

namespace RunningProgram {

QString socketPath(const QString &dataDir)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    // Resolves symbolic links, so that two ways to the same folder give the same socket. The
    // result is empty for a folder that does not exist, and then the cleaned absolute path serves.
    const QString canonical = QFileInfo(dataDir).canonicalFilePath();
    const QString folderName = canonical.isEmpty() ? QDir::cleanPath(QDir(dataDir).absolutePath()) : canonical;
    // Sixteen hex digits keep the path short however deep the data folder lies: the file name with
    // its slash is 32 bytes, which leaves 75 of the 107 for the folder.
    const QByteArray key =
        QCryptographicHash::hash(QFile::encodeName(folderName), QCryptographicHash::Sha256).toHex().left(16);
    return folder + QStringLiteral("/pendrel-") + QString::fromLatin1(key) + QStringLiteral(".socket");
}

// True only when the running program has answered. With no listener, connect fails, also on a
// socket file left by a crash. The timeout covers the wait for the answer alone.
bool askToShowWindow(const QString &dataDir, int timeoutMs)
{
    sockaddr_un address;
    if (!addressOf(socketPath(dataDir), address))
        return false;
    Socket socket;
    if (socket.fd < 0 || ::connect(socket.fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return false;
    if (!isSameUser(socket.fd) || !writeAll(socket.fd, kRequest))
        return false;
    return readLine(socket.fd, timeoutMs) == kAnswer;
}

Listener::Listener(QObject *parent) : QObject(parent)
{
}

// The socket is set only after listen() has fully succeeded, so a listener that failed does not
// remove a file at that path.
Listener::~Listener()
{
    if (m_socket < 0)
        return;
    ::close(m_socket);
    ::unlink(QFile::encodeName(m_path).constData());
}

// Call it once with success at most. On failure m_reason says why, and the local Socket closes the
// descriptor on the way out.
bool Listener::listen(const QString &dataDir)
{
    Q_ASSERT(m_socket < 0);
    m_path = socketPath(dataDir);
    const QByteArray name = QFile::encodeName(m_path);
    sockaddr_un address;
    if (!addressOf(m_path, address)) {
        m_reason = QStringLiteral("the path %1 is too long for a socket").arg(m_path);
        return false;
    }
    Socket socket;
    if (socket.fd < 0) {
        m_reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Only a socket is removed, and only one no program listens on: the folder's lock is ours.
    struct stat left = {};
    // A file left by a crash has to go, as bind fails on an existing path. lstat looks at a
    // symbolic link itself, so a link is not taken for the socket it points to.
    if (::lstat(name.constData(), &left) == 0 && S_ISSOCK(left.st_mode))
        ::unlink(name.constData());
    // The mode is narrowed between bind and listen: until listen is called connections are
    // refused, so nobody gets in under the wider mode that the umask may allow.
    if (::bind(socket.fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || ::chmod(name.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(socket.fd, 4) != 0) {
        m_reason = QStringLiteral("%1: %2").arg(m_path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    m_socket = socket.release();
    m_notifier = new QSocketNotifier(m_socket, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &Listener::answer);
    return true;
}

// Serves one connection per call, on the listener's thread, and closes it on return. A wrong or
// late request gets no answer, so the asker sees a failure.
void Listener::answer()
{
    Socket peer(::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC));
    if (peer.fd < 0)
        return;
    if (!isSameUser(peer.fd)) {
        qWarning("A request from another user on %s was refused.", qPrintable(m_path));
        return;
    }
    if (readLine(peer.fd, kRequestTimeoutMs) != kRequest)
        return;
    // Emitted before the answer, so directly connected slots have finished when the asker reads
    // "done".
    Q_EMIT showWindowRequested();
    writeAll(peer.fd, kAnswer);
}

} // namespace RunningProgram
