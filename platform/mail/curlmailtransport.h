#pragma once

#include "platform/mailtransport.h"

#include <atomic>
#include <mutex>

struct MailTransportLimits
{
    int connectSeconds = 30; // connecting and logging on
    int replySeconds = 60; // any reply, or a transfer that stalls
};

// MailTransport through libcurl: SMTP and POP3 with TLS (STARTTLS or STLS; implicit TLS on SMTP
// port 465), which a login requires and is otherwise taken when offered, certificates checked,
// AUTH LOGIN; SMTPUTF8 where an address needs it; POP3 logon by a NOOP whose connection is kept
// until the next logon or the end. initGlobal() must have run (the mail module's factory runs it).
// It lives in the mail module (mailmodule.h), which alone links libcurl.
class CurlMailTransport final : public MailTransport
{
public:
    // `caFile`: the certificates to trust instead of the system store (empty: the system's).
    using Limits = MailTransportLimits;

    explicit CurlMailTransport(Limits limits = Limits(), int pop3Port = 110, QString caFile = QString());
    ~CurlMailTransport() override;
    CurlMailTransport(const CurlMailTransport &) = delete;
    CurlMailTransport &operator=(const CurlMailTransport &) = delete;

    // curl_global_init, once, before the first transport is made; false (and logged) when it failed.
    static bool initGlobal();

    void popLogon(const Server &server) override;
    Result send(const Server &server, const QString &sender, const QStringList &recipients,
                const QByteArray &message) override;
    void abort() override;

private:
    void closePop();
    // The options both protocols share.
    void setCommonOptions(void *curl, const Server &server) const;
    static int progress(void *self, long long, long long, long long, long long);

    Limits m_limits;
    int m_pop3Port;
    QByteArray m_caFile;
    std::mutex m_popMutex;
    void *m_pop = nullptr; // the CURL handle that keeps the POP3 connection
    std::atomic<bool> m_abort{false};
};
