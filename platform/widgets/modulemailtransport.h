#pragma once

#include "platform/mailtransport.h"

#include <QString>

#include <atomic>
#include <memory>

// The libcurl transport from the mail module, loaded by the first prepareSend(): libcurl and the
// libraries behind it cost every start of the program, while most runs send no mail. The loading
// runs on the GUI thread before a send's thread starts; popLogon() and send() never load. Without
// the module every send fails with the reason.
class ModuleMailTransport final : public MailTransport
{
public:
    explicit ModuleMailTransport(QString modulePath = besideProgram());
    ~ModuleMailTransport() override;

    Result prepareSend() override;
    void popLogon(const Server &server) override;
    Result send(const Server &server, const QString &sender, const QStringList &recipients,
                const QByteArray &message) override;
    void abort() override;

    // Whether the module is loaded and gave its transport.
    bool isLoaded() const { return m_loaded != nullptr; }

    // The module in the program's own folder, so that the user's library path never picks it.
    static QString besideProgram();

private:
    void load();

    QString m_modulePath;
    bool m_loadTried = false;
    QString m_loadError;
    std::unique_ptr<MailTransport> m_transport;
    // The module's transport for the send's thread and abort(), set once it is ready.
    std::atomic<MailTransport *> m_loaded{nullptr};
    std::atomic<bool> m_aborted{false};
};
