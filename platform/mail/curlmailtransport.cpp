/*
 * Sends mail through libcurl's blocking easy interface, with an optional POP3 logon before it.
 * Each send uses a new handle that feeds the message from memory, while the handle of the last
 * POP3 logon is kept so that its connection stays open. Both kinds share one set of options for
 * time limits, certificates, TLS and login, and both poll the abort flag through the progress
 * callback. When an address is not ASCII, a debug callback reads the server's EHLO reply and a
 * second callback stops the send before MAIL FROM if SMTPUTF8 is missing.
 */
#include "platform/mail/curlmailtransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Read position in a message that is only referred to, so the message must outlive the transfer.
// The position stays between 0 and the size.
struct Upload
{
    const QByteArray &data;
    qsizetype position = 0;
};

// Copies the next piece, at most what the buffer holds. Once the message is used up it returns 0,
// which libcurl takes as the end of the upload.
size_t readUpload(char *buffer, size_t size, size_t count, void *userData)
{
    auto *upload = static_cast<Upload *>(userData);
    const size_t left = size_t(upload->data.size() - upload->position);
    const size_t n = std::min(size * count, left);
    std::memcpy(buffer, upload->data.constData() + upload->position, n);
    upload->position += qsizetype(n);
    return n;
}

// Claims to have taken all bytes: a smaller count would make libcurl end the transfer with a write
// error.
size_t discard(char *, size_t size, size_t count, void *)
{
    return size * count;
}

struct SlistFree
{
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

// The cast matters where char is signed: the byte 0xC3 would be negative there and pass as less
// than 0x80.
bool isAscii(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// What makes a send need SMTPUTF8 (RFC 6531, 6532), if anything: the first envelope address that
// is not ASCII, else the first header line that is not.
struct SmtpUtf8Need
{
    QString what; // empty: nothing
    // libcurl declares SMTPUTF8 in MAIL FROM only for an envelope address.
    bool inEnvelope = false;

    // The envelope is looked at first, so a message with both an address and a header line that
    // are not ASCII is reported with inEnvelope set, and send() goes on with it.
    static SmtpUtf8Need of(const QString &sender, const QStringList &recipients, const QByteArray &message)
    {
        for (const QString &address : QStringList(sender) + recipients) {
            if (!isAscii(address.toUtf8()))
                return {address, true};
        }
        // The header ends at the first empty line; a message without one is searched whole. Body
        // text does not count.
        const qsizetype headerEnd = message.indexOf("\r\n\r\n");
        for (const QByteArray &line : message.left(headerEnd < 0 ? message.size() : headerEnd).split('\n')) {
            if (!isAscii(line))
                return {QString::fromUtf8(line.trimmed()), false};
        }
        return {};
    }
};

// libcurl does not tell the server's capabilities: this watches the replies to EHLO for
// SMTPUTF8 (the one after STARTTLS counts), and fails the send before MAIL FROM without it.
struct SmtpUtf8Watch
{
    // True from an outgoing EHLO until the next command goes out, so that reply lines to other
    // commands are not searched.
    bool inEhloReply = false;
    bool offered = false;

    static int debug(CURL *, curl_infotype type, char *data, size_t size, void *self)
    {
        auto *watch = static_cast<SmtpUtf8Watch *>(self);
        const QByteArray line = QByteArray(data, qsizetype(size)).trimmed();
        if (type == CURLINFO_HEADER_OUT) {
            // A new EHLO clears what an earlier reply offered: after STARTTLS only the list given
            // over TLS is left.
            watch->inEhloReply = line.toUpper().startsWith("EHLO ");
            if (watch->inEhloReply)
                watch->offered = false;
        } else if (type == CURLINFO_HEADER_IN && watch->inEhloReply && line.size() > 4) {
            // Cuts off the reply code and its separator: "250-SMTPUTF8" and "250 SMTPUTF8" both
            // leave "SMTPUTF8". Once found, the lines that follow do not undo it.
            watch->offered = watch->offered || line.mid(4).toUpper() == "SMTPUTF8";
        }
        return 0;
    }
    // libcurl calls this when the connection and the logon are done and the transfer is about to
    // begin, so the EHLO reply has been seen by then. Refusing makes curl_easy_perform return
    // CURLE_ABORTED_BY_CALLBACK.
    static int beforeMail(void *self, char *, char *, int, int)
    {
        return static_cast<SmtpUtf8Watch *>(self)->offered ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
    }
};

using Failure = MailTransport::Failure;

// Sorts libcurl's codes into the few reasons the program tells apart. A send ended by abort() has
// no case of its own and comes out as Other.
Failure failureOf(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_GOT_NOTHING: return Failure::NoConnection;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE: return Failure::CertificateRefused;
    case CURLE_LOGIN_DENIED: return Failure::LoginRefused;
    case CURLE_SEND_ERROR: // libcurl's answer to a refused MAIL FROM, RCPT TO or DATA
    case CURLE_WEIRD_SERVER_REPLY: return Failure::Refused;
    default: return Failure::Other;
    }
}

} // namespace

CurlMailTransport::CurlMailTransport(Limits limits, int pop3Port, QString caFile)
    : m_limits(limits), m_pop3Port(pop3Port), m_caFile(caFile.toLocal8Bit())
{
}

bool CurlMailTransport::initGlobal()
{
    // Once per process, on the thread that makes the first transport, before any send's thread.
    static const CURLcode code = [] {
        const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (result != CURLE_OK)
            qWarning("libcurl could not start: %s", curl_easy_strerror(result));
        return result;
    }();
    // The result of the first call is kept, so a failed start is not tried again in this process.
    return code == CURLE_OK;
}

// The kept handle holds a pointer to this object for its progress callback, so it goes while the
// object is still whole.
CurlMailTransport::~CurlMailTransport()
{
    closePop();
}

// Only sets a flag, which nothing here clears again: a running transfer sees it at its next
// progress call, and a later send() returns before it connects.
void CurlMailTransport::abort()
{
    m_abort = true;
}

// Any value but 0 makes libcurl end the transfer. libcurl calls this even while nothing moves,
// about once a second, so a silent server does not hold up an abort.
int CurlMailTransport::progress(void *self, long long, long long, long long, long long)
{
    return static_cast<CurlMailTransport *>(self)->m_abort ? 1 : 0;
}

void CurlMailTransport::setCommonOptions(void *handle, const Server &server) const
{
    CURL *curl = static_cast<CURL *>(handle);
    // Keeps libcurl from using signals for its timeouts, which does not go with transfers on
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(m_limits.connectSeconds));
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(m_limits.replySeconds));
    // A stalled transfer ends after the reply limit; a slow one that moves goes on.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(m_limits.replySeconds));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 asks that the certificate be made out for the host name in the URL.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, m_caFile.constData());
    // Progress is off by default, and then the callback below would not be called and abort()
    // could not end a transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CurlMailTransport::progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<CurlMailTransport *>(this));
    // A login goes over TLS or not at all, so that no one on the way reads the password or strips
    // the server's offer of TLS; without one TLS is taken where offered.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(server.user.isEmpty() ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    if (!server.user.isEmpty()) {
        // libcurl copies string options, so these temporaries may go at the end of the line.
        curl_easy_setopt(curl, CURLOPT_USERNAME, server.user.toUtf8().constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, server.password.toUtf8().constData());
    }
}

void CurlMailTransport::closePop()
{
    std::lock_guard lock(m_popMutex);
    if (m_pop) {
        // Cleaning up the handle says QUIT on the connection it kept.
        curl_easy_cleanup(static_cast<CURL *>(m_pop));
        m_pop = nullptr;
    }
}

// Replaces the kept connection by a new logon. Only the exchange of the handle is locked, not the
// network traffic, and closePop() has released the mutex before it is taken again below, as
// std::mutex cannot be locked twice by one thread.
void CurlMailTransport::popLogon(const Server &server)
{
    closePop();
    CURL *curl = curl_easy_init();
    if (!curl)
        return;
    const QByteArray url = "pop3://" + server.host.toUtf8() + ':' + QByteArray::number(m_pop3Port) + '/';
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    setCommonOptions(curl, server);
    // NOOP replaces the listing of the mailbox that libcurl would ask for with this URL, and
    // NOBODY tells it that no lines follow the reply.
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "NOOP");
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &discard);
    curl_easy_perform(curl); // the SMTP step decides; a failed logon changes nothing
    std::lock_guard lock(m_popMutex);
    // Kept even after a failed logon; the next closePop() frees it.
    m_pop = curl;
}

// Checks what can be refused without a connection first, then sets up one handle, runs it and
// turns libcurl's code into a Result. The call blocks until the transfer has ended.
MailTransport::Result CurlMailTransport::send(const Server &server, const QString &sender,
                                              const QStringList &recipients, const QByteArray &message)
{
    if (m_abort)
        return {QStringLiteral("aborted")};
    const SmtpUtf8Need international = SmtpUtf8Need::of(sender, recipients, message);
    // Raw "ü" in a subject with plain ASCII addresses ends here, before connecting. A subject in
    // the encoded form "=?UTF-8?...?=" is ASCII and passes.
    if (!international.what.isEmpty() && !international.inEnvelope)
        return {QStringLiteral("\"%1\" needs SMTPUTF8, which is declared only for a sender or recipient "
                               "that is not ASCII")
                    .arg(international.what)};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return {QStringLiteral("libcurl could not start")};
    // On port 465 TLS starts with the first byte; on other ports the connection begins in plain
    // text and changes over by STARTTLS, as CURLOPT_USE_SSL demands.
    const bool implicitTls = server.port == 465;
    const QByteArray url =
        (implicitTls ? "smtps://" : "smtp://") + server.host.toUtf8() + ':' + QByteArray::number(server.port);
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.constData());
    setCommonOptions(curl.get(), server);
    SmtpUtf8Watch watch;
    if (!international.what.isEmpty()) {
        curl_easy_setopt(curl.get(), CURLOPT_VERBOSE, 1L); // the debug function sees nothing otherwise
        curl_easy_setopt(curl.get(), CURLOPT_DEBUGFUNCTION, &SmtpUtf8Watch::debug);
        curl_easy_setopt(curl.get(), CURLOPT_DEBUGDATA, &watch);
        curl_easy_setopt(curl.get(), CURLOPT_PREREQFUNCTION, &SmtpUtf8Watch::beforeMail);
        curl_easy_setopt(curl.get(), CURLOPT_PREREQDATA, &watch);
    }
    // Limits the login to the LOGIN mechanism; otherwise libcurl chooses among those the server
    // offers.
    if (!server.user.isEmpty())
        curl_easy_setopt(curl.get(), CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    const QByteArray from = '<' + sender.toUtf8() + '>';
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_FROM, from.constData());
    curl_slist *list = nullptr;
    for (const QString &recipient : recipients)
        list = curl_slist_append(list, ('<' + recipient.toUtf8() + '>').constData());
    // libcurl keeps only the pointer to this list, so the list has to live until curl_easy_perform
    // has returned.
    std::unique_ptr<curl_slist, SlistFree> rcpt(list);
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_RCPT, rcpt.get());
    Upload upload{message};
    curl_easy_setopt(curl.get(), CURLOPT_READFUNCTION, &readUpload);
    curl_easy_setopt(curl.get(), CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl.get(), CURLOPT_UPLOAD, 1L);
    // With the size known, libcurl can announce it in MAIL FROM to servers that support SIZE.
    curl_easy_setopt(curl.get(), CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
    // Starts out empty, so that a failure for which libcurl writes no text can be told below and
    // gets the general text of its code.
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, errorText);
    const CURLcode code = curl_easy_perform(curl.get());
    if (code == CURLE_USE_SSL_FAILED)
        return {QStringLiteral("TLS was not offered (STARTTLS), so the login was not sent (%1)")
                    .arg(QString::fromUtf8(errorText)),
                Failure::TlsNotOffered};
    // Both beforeMail() and progress() end with this code. It means a missing SMTPUTF8 only if the
    // send needed it, the server did not offer it and nobody called abort().
    if (code == CURLE_ABORTED_BY_CALLBACK && !international.what.isEmpty() && !watch.offered && !m_abort)
        return {QStringLiteral("the server does not offer SMTPUTF8, which %1 needs").arg(international.what),
                Failure::SmtpUtf8NotOffered};
    if (code != CURLE_OK)
        return {QString::fromUtf8(*errorText ? errorText : curl_easy_strerror(code)), failureOf(code)};
    return {};
}
