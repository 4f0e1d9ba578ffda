/*
 * Forwards mail calls to a transport that a separately loaded module creates. The first
 * prepareSend() loads the module and later calls reuse the outcome, so it has to precede
 * popLogon() and send(). Those two and abort() reach the transport through an atomic pointer,
 * which stays null until loading succeeds.
 */
#include "platform/widgets/modulemailtransport.h"

#include "platform/mail/mailmodule.h"
#include "platform/pluginmodule.h"

#include <utility>

ModuleMailTransport::ModuleMailTransport(QString modulePath) : m_modulePath(std::move(modulePath))
{
}

// The module stays loaded until the process ends: the transport's code lives in it.
ModuleMailTransport::~ModuleMailTransport() = default;

QString ModuleMailTransport::besideProgram()
{
    return PluginModule::besideProgram(QStringLiteral(PENDREL_MAIL_MODULE));
}

MailTransport::Result ModuleMailTransport::prepareSend()
{
    if (!m_loadTried)
        load();
    if (!m_transport)
        return {m_loadError};
    return m_transport->prepareSend();
}

void ModuleMailTransport::load()
{
    // Set before the attempt, so a failed load is not repeated: later calls return the stored
    // error.
    m_loadTried = true;
    QString reason;
    m_transport = PluginModule::create<MailTransport>(m_modulePath, kMailModuleFactory, reason);
    if (!m_transport) {
        m_loadError = QStringLiteral("the mail module %1 cannot be loaded (%2)").arg(m_modulePath, reason);
        return;
    }
    // Published before the abort flag is read, while abort() sets the flag before it reads the
    // pointer. Whichever way the two threads interleave, at least one of them passes the abort on.
    m_loaded = m_transport.get();
    // An abort that came before the module holds for its transport too.
    if (m_aborted)
        m_transport->abort();
}

void ModuleMailTransport::popLogon(const Server &server)
{
    if (MailTransport *transport = m_loaded)
        transport->popLogon(server);
}

MailTransport::Result ModuleMailTransport::send(const Server &server, const QString &sender,
                                                const QStringList &recipients, const QByteArray &message)
{
    MailTransport *transport = m_loaded;
    if (!transport)
        return {QStringLiteral("the mail module is not loaded")};
    return transport->send(server, sender, recipients, message);
}

void ModuleMailTransport::abort()
{
    m_aborted = true;
    if (MailTransport *transport = m_loaded)
        transport->abort();
}
