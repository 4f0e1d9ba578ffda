#pragma once

#include <QString>
#include <QStringList>

// Which of the main window's two views is active. Kept explicitly: while the window sits in the
// notification area no widget reports itself visible.
enum class MainView { None, Contacts, Dates };

// What the view switch shows, presses, enables and focuses for one view.
struct MainViewLayout
{
    QString panel; // shown
    QString otherPanel; // hidden
    QString toolButton; // pressed, as a check button
    QString otherToolButton; // released, as a plain button
    QStringList menusEnabled;
    QStringList menusDisabled;
    QString list; // receives the focus
};

namespace MainViews {
const MainViewLayout &layout(MainView view);
}
