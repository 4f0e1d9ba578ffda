#pragma once

#include <QString>

#include <stdexcept>

// An error a command raises for its caller to report.
class PendrelError : public std::runtime_error
{
public:
    explicit PendrelError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// An operating-system error. Its text carries "Code: N." with the code the original platform
// used for the same condition, so that the application's error filter can recognise it.
class OsError : public PendrelError
{
public:
    OsError(int code, const QString &detail);

    int code() const { return m_code; }

    // Maps an errno value to the platform code (ENOENT 2, EACCES/EPERM 5, EBADF 6, ...).
    static int codeFromErrno(int err);
    // Raises the error for errno `err`; `what` names the file or the action.
    [[noreturn]] static void raise(int err, const QString &what);

private:
    int m_code;
};

// What a notice says of an error: our own error's message, or another exception's text.
QString errorReason(const std::exception &error);

// Whether the application's error filter drops this error without a word.
bool isSilencedError(const std::exception &error);
