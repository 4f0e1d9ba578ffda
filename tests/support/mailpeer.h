#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTest>

#include <functional>

// tests/support/mailpeer.py, a real SMTP server (aiosmtpd) and a POP3 responder on 127.0.0.1,
// run by Debian's python3. Its events come back as JSON objects, in the order they happened.
class MailPeer
{
public:
    explicit MailPeer(const QStringList &options = {})
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        QStringList{QStringLiteral("-W"), QStringLiteral("ignore"),
                                    QStringLiteral(PENDREL_TEST_DATA "/../support/mailpeer.py")}
                            + options);
    }
    ~MailPeer()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    MailPeer(const MailPeer &) = delete;
    MailPeer &operator=(const MailPeer &) = delete;

    // Waits for the ports; false when the peer did not start.
    bool waitReady()
    {
        if (!waitFor([](const QJsonObject &e) { return e.value("event") == QLatin1String("ready"); }))
            return false;
        const QJsonObject ready = m_events.first();
        smtpPort = ready.value("smtp").toInt();
        pop3Port = ready.value("pop3").toInt();
        return smtpPort > 0 && pop3Port > 0;
    }

    // Every event so far.
    const QList<QJsonObject> &events()
    {
        read();
        return m_events;
    }
    QList<QJsonObject> eventsOf(const QString &kind)
    {
        QList<QJsonObject> found;
        for (const QJsonObject &e : events()) {
            if (e.value("event").toString() == kind)
                found << e;
        }
        return found;
    }
    // Index of the first event matching, -1 when none.
    int indexOf(const std::function<bool(const QJsonObject &)> &match)
    {
        const QList<QJsonObject> &all = events();
        for (int i = 0; i < all.size(); ++i) {
            if (match(all.at(i)))
                return i;
        }
        return -1;
    }
    bool waitFor(const std::function<bool(const QJsonObject &)> &match, int ms = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (indexOf(match) < 0) {
            if (timer.elapsed() > ms)
                return false;
            m_process.waitForReadyRead(100);
        }
        return true;
    }

    int smtpPort = 0;
    int pop3Port = 0;

private:
    void read()
    {
        while (m_process.canReadLine()) {
            const QJsonDocument doc = QJsonDocument::fromJson(m_process.readLine());
            if (doc.isObject())
                m_events << doc.object();
        }
    }

    QProcess m_process;
    QList<QJsonObject> m_events;
};
