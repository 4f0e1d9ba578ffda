#include "platform/mail/curlmailtransport.h"

#include <curl/curl.h>

#include <cstring>
#include <memory>

namespace {

struct Upload
{
    const QByteArray &data;
    qsizetype position = 0;
};

size_t readUpload(char *buffer, size_t size, size_t count, void *userData)
{
    auto *upload = static_cast<Upload *>(userData);
    const size_t left = size_t(upload->data.size() - upload->position);
    const size_t n = std::min(size * count, left);
    std::memcpy(buffer, upload->data.constData() + upload->position, n);
    upload->position += qsizetype(n);
    return n;
}

size_t discard(char *, size_t size, size_t count, void *)
{
    return size * count;
}

struct SlistFree
{
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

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
    return code == CURLE_OK;
}

CurlMailTransport::~CurlMailTransport()
{
    closePop();
}

void CurlMailTransport::abort()
{
    m_abort = true;
}

int CurlMailTransport::progress(void *self, long long, long long, long long, long long)
{
    return static_cast<CurlMailTransport *>(self)->m_abort ? 1 : 0;
}

void CurlMailTransport::setCommonOptions(void *handle, const Server &server) const
{
    CURL *curl = static_cast<CURL *>(handle);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(m_limits.connectSeconds));
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(m_limits.replySeconds));
    // A stalled transfer ends after the reply limit; a slow one that moves goes on.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(m_limits.replySeconds));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, m_caFile.constData());
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CurlMailTransport::progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<CurlMailTransport *>(this));
    if (!server.user.isEmpty()) {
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

void CurlMailTransport::popLogon(const Server &server)
{
    closePop();
    CURL *curl = curl_easy_init();
    if (!curl)
        return;
    const QByteArray url = "pop3://" + server.host.toUtf8() + ':' + QByteArray::number(m_pop3Port) + '/';
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    setCommonOptions(curl, server);
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "NOOP");
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &discard);
    curl_easy_perform(curl); // the SMTP step decides; a failed logon changes nothing
    std::lock_guard lock(m_popMutex);
    m_pop = curl;
}

MailTransport::Result CurlMailTransport::send(const Server &server, const QString &sender,
                                              const QStringList &recipients, const QByteArray &message)
{
    if (m_abort)
        return {QStringLiteral("aborted")};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return {QStringLiteral("libcurl could not start")};
    const bool implicitTls = server.port == 465;
    const QByteArray url =
        (implicitTls ? "smtps://" : "smtp://") + server.host.toUtf8() + ':' + QByteArray::number(server.port);
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.constData());
    setCommonOptions(curl.get(), server);
    if (!implicitTls)
        curl_easy_setopt(curl.get(), CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    if (!server.user.isEmpty())
        curl_easy_setopt(curl.get(), CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    const QByteArray from = '<' + sender.toUtf8() + '>';
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_FROM, from.constData());
    curl_slist *list = nullptr;
    for (const QString &recipient : recipients)
        list = curl_slist_append(list, ('<' + recipient.toUtf8() + '>').constData());
    std::unique_ptr<curl_slist, SlistFree> rcpt(list);
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_RCPT, rcpt.get());
    Upload upload{message};
    curl_easy_setopt(curl.get(), CURLOPT_READFUNCTION, &readUpload);
    curl_easy_setopt(curl.get(), CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl.get(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, errorText);
    const CURLcode code = curl_easy_perform(curl.get());
    if (code != CURLE_OK)
        return {QString::fromUtf8(*errorText ? errorText : curl_easy_strerror(code))};
    return {};
}
