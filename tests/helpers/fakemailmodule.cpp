// A mail module that sends nothing: its transport writes down what it is asked and on which
// thread, so that a test sees what the program hands to the module and where. Built a second time
// with a factory that makes nothing.
#include "platform/mail/mailmodule.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>
#include <QtGlobal>

#include <mutex>
#include <utility>

namespace {

std::mutex g_mutex;
QStringList g_calls;

void record(const QString &call)
{
    const bool gui = QThread::currentThread() == QCoreApplication::instance()->thread();
    std::lock_guard lock(g_mutex);
    g_calls << call + (gui ? QStringLiteral(" (GUI thread)") : QStringLiteral(" (other thread)"));
}

class RecordingTransport final : public MailTransport
{
public:
    RecordingTransport() { record(QStringLiteral("create")); }
    ~RecordingTransport() override { record(QStringLiteral("destroy")); }
    Result prepareSend() override
    {
        record(QStringLiteral("prepare"));
        return {};
    }
    void popLogon(const Server &server) override { record(QStringLiteral("logon ") + server.user); }
    Result send(const Server &server, const QString &sender, const QStringList &recipients, const QByteArray &) override
    {
        record(
            QStringLiteral("send %1:%2 %3 to %4").arg(server.host).arg(server.port).arg(sender, recipients.join(',')));
        return {};
    }
    void abort() override { record(QStringLiteral("abort")); }
};

} // namespace

extern "C" Q_DECL_EXPORT MailTransport *pendrel_mail_create_transport()
{
#ifdef PENDREL_FAKE_MAIL_MAKES_NOTHING
    return nullptr;
#else
    return new RecordingTransport();
#endif
}

// Moves what every transport of this module was asked since the last call, in order, into `calls`.
extern "C" Q_DECL_EXPORT void pendrel_fake_mail_take_calls(QStringList *calls)
{
    std::lock_guard lock(g_mutex);
    *calls = std::exchange(g_calls, {});
}
