/*
 * Builds the program's errors and decides which of them stay silent. An errno value becomes a
 * platform code, the code goes into the message text, and the silencing filter later searches that
 * text for it, so the wording of the message and the filter's patterns must change together.
 */
#include "platform/errors.h"

#include <cerrno>
#include <cstring>

PendrelError::PendrelError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message)
{
}

OsError::OsError(int code, const QString &detail)
    : PendrelError(QStringLiteral("Systemfehler. Code: %1.\n%2").arg(code).arg(detail)), m_code(code)
{
}

int OsError::codeFromErrno(int err)
{
    switch (err) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return 5;
    case EBADF: return 6;
    case ENOMEM: return 8;
    case EEXIST: return 80;
    case ENOSPC: return 112;
    case EINVAL: return 87;
    case ENAMETOOLONG: return 206;
    case EBUSY: return 32;
    default: return 1117; // an I/O device error
    }
}

void OsError::raise(int err, const QString &what)
{
    // Both texts go in with one arg call, so a file name that holds "%2" is left as it is.
    throw OsError(codeFromErrno(err), QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(err))));
}

QString errorReason(const std::exception &error)
{
    const auto *own = dynamic_cast<const PendrelError *>(&error);
    return own ? own->message() : QString::fromLocal8Bit(error.what());
}

bool isSilencedError(const std::exception &error)
{
    const auto *os = dynamic_cast<const OsError *>(&error);
    if (!os)
        return false;
    // The full stop closes the number: ENOENT gives "Code: 2." and matches, while EBUSY gives
    // "Code: 32." and does not.
    static const char *const silenced[] = {
        "Code: 6.",    "Code: 5.", "Ein Aufruf einer Betriebssystemfunktion", "A call to an OS function",
        "Code: 1447.", "Code: 2.",
    };
    const QString text = os->message();
    for (const char *s : silenced) {
        if (text.contains(QLatin1String(s)))
            return true;
    }
    return false;
}
