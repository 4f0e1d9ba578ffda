/*
 * Runs the settings dialog from the main window and hides menus, actions and widgets by object
 * name. While the dialog is open the status bar carries a text, and the calls that bracket it run
 * in a fixed order around the modal loop.
 */
#include "app/widgets/form1.h"

#include "app/widgets/appwindows.h"
#include "app/widgets/okbottomdlgkonfiguration.h"

#include <QAction>
#include <QMenu>

void TForm1::ButtonGlobalKonfigurationClick()
{
    ButtonGlobalSetButtonsZuClick();
    // A standard exception ends here, so the two calls after the block run on success and failure
    // alike; the failure text stays in the status bar.
    try {
        setStatusText(QStringLiteral("Konfigurationsmenü!"));
        appWindows().OKBottomDlgKonfiguration->showModal();
        setStatusText(QString());
    } catch (const std::exception &error) {
        qWarning("Settings dialog failed: %s", error.what());
        setStatusText(QStringLiteral("Abbruch beim Starten des Konfigurationsmenüs!"));
    }
    ButtonGlobalSetButtonsAufClick();
    focusVisibleList();
}

void TForm1::ButtonGlobalWriteKonfigClick()
{
}

void TForm1::ButtonGlobalReadKonfigClick()
{
}

void TForm1::hideFeatures(const QStringList &objectNames)
{
    for (const QString &name : objectNames) {
        // The windows are children of the main window, so one search covers them all; a
        // control that does not exist (yet) is skipped.
        for (QObject *object : findChildren<QObject *>(name)) {
            // A menu is a widget too, so it is tested first: its entry in the menu above belongs
            // to its menuAction, and hiding the menu widget would leave that entry visible.
            if (auto *menu = qobject_cast<QMenu *>(object))
                menu->menuAction()->setVisible(false);
            else if (auto *action = qobject_cast<QAction *>(object))
                action->setVisible(false);
            else if (auto *widget = qobject_cast<QWidget *>(object))
                widget->setVisible(false);
        }
    }
}
