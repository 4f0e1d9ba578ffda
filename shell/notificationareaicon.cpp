/*
 * Wraps a QSystemTrayIcon and keeps its own record of whether the icon is shown. add() must
 * succeed before modify() or remove() has any effect, and a left click comes out as the activated
 * signal. A value in g_available replaces the desktop's answer for the whole process.
 */
#include "shell/notificationareaicon.h"

#include <QSystemTrayIcon>

namespace {
std::optional<bool> g_available;
}

namespace NotificationAreaTesting {
void setAvailable(std::optional<bool> available)
{
    g_available = available;
}
} // namespace NotificationAreaTesting

NotificationAreaIcon::NotificationAreaIcon(const QIcon &icon, QMenu *menu, QObject *parent)
    : QObject(parent), m_icon(new QSystemTrayIcon(icon, this))
{
    m_icon->setContextMenu(menu);
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // A double click restores on the release of its first click already.
        if (reason == QSystemTrayIcon::Trigger)
            Q_EMIT activated();
    });
}

bool NotificationAreaIcon::isAvailable()
{
    return g_available.value_or(QSystemTrayIcon::isSystemTrayAvailable());
}

bool NotificationAreaIcon::add(const QString &tip)
{
    if (!isAvailable())
        return false;
    m_tip = tip;
    m_icon->setToolTip(tip);
    // With a value in g_available the icon merely counts as shown: m_shown and the tip change, the
    // real icon stays hidden.
    if (!g_available)
        m_icon->show();
    m_shown = true;
    return true;
}

void NotificationAreaIcon::modify(const QString &tip)
{
    if (!m_shown)
        return;
    m_tip = tip;
    m_icon->setToolTip(tip);
}

void NotificationAreaIcon::remove()
{
    if (!m_shown)
        return;
    m_icon->hide();
    m_shown = false;
}

void NotificationAreaIcon::click()
{
    Q_EMIT activated();
}
