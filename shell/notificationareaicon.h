#pragma once

#include <QIcon>
#include <QObject>

#include <optional>

class QMenu;
class QSystemTrayIcon;

// The program's icon in the desktop's notification area: a left click reports `activated`, a
// right click opens the menu.
class NotificationAreaIcon : public QObject
{
    Q_OBJECT

public:
    NotificationAreaIcon(const QIcon &icon, QMenu *menu, QObject *parent = nullptr);

    // Whether the desktop offers a notification area.
    static bool isAvailable();
    bool isShown() const { return m_shown; }
    QString tip() const { return m_tip; }

    // Shows the icon with `tip`; false (and nothing shown) where there is no notification area.
    bool add(const QString &tip);
    // Changes the tip of a shown icon; never shows it.
    void modify(const QString &tip);
    void remove();

    // Simulates a click on the icon.
    void click();

Q_SIGNALS:
    void activated();

private:
    QSystemTrayIcon *m_icon;
    bool m_shown = false;
    QString m_tip;
};

namespace NotificationAreaTesting {
// Makes isAvailable() answer `available`; nullopt asks the desktop again.
void setAvailable(std::optional<bool> available);
} // namespace NotificationAreaTesting
