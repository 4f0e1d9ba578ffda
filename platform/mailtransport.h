#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Hands a composed mail to an SMTP server, after a POP3 logon. The GUI implements it with
// libcurl in the mail module; tests run it against a server on the loopback interface.
class MailTransport
{
public:
    struct Server
    {
        QString host;
        int port = 0;
        QString user; // empty: no logon
        QString password;
    };

    // Why a send failed, as far as the program can tell.
    enum class Failure {
        Other,
        NoSenderAddress,
        NoRecipient,
        NoPortNumber,
        AttachmentUnreadable,
        NoConnection,
        TlsNotOffered,
        CertificateRefused,
        LoginRefused,
        SmtpUtf8NotOffered,
        Refused, // the server refused the sender, a recipient or the message
    };

    // Empty when the server accepted the mail, else what went wrong (for the log) and why.
    struct Result
    {
        QString error;
        Failure failure = Failure::Other;
        bool ok() const { return error.isEmpty(); }
    };

    virtual ~MailTransport() = default;

    // Readies the transport on the GUI thread before a send's thread starts (a transport from a
    // module loads it here, never on the send's thread); an error fails the send.
    virtual Result prepareSend() { return {}; }
    // Logs on to the POP3 server at `server.host` (the POP3 port is the transport's), closing the
    // connection an earlier logon left open first. Errors are ignored: the send decides. A login
    // goes only over TLS; without it there is no logon.
    virtual void popLogon(const Server &server) = 0;
    // Sends `message` from `sender` to every address of `recipients` (bare addresses). A refused
    // recipient fails the whole send, and so does a server without TLS when there is a login, or
    // without SMTPUTF8 when an address or the message's header is not ASCII.
    virtual Result send(const Server &server, const QString &sender, const QStringList &recipients,
                        const QByteArray &message) = 0;
    // Makes a running popLogon or send end soon with an error, and every later one at once (the
    // program is ending); safe from any thread.
    virtual void abort() = 0;
};
