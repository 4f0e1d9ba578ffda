/*
 * Gives each view the names of the widgets and menus to switch. The two tables mirror each other:
 * what one shows, presses and enables, the other hides, releases and disables, so a change to one
 * needs its counterpart.
 */
#include "app/mainview.h"

namespace MainViews {

const MainViewLayout &layout(MainView view)
{
    // Built on first use and kept until exit, so the returned reference stays valid.
    static const MainViewLayout contacts = {
        QStringLiteral("PanelKontakte"),
        QStringLiteral("PanelTermine"),
        QStringLiteral("ToolButtonKontakte"),
        QStringLiteral("ToolButtonTermine"),
        {QStringLiteral("MenuKontakt"), QStringLiteral("MenuKontaktListe")},
        {QStringLiteral("MenuTermin"), QStringLiteral("MenuTerminListe")},
        QStringLiteral("JvListViewKontakte"),
    };
    static const MainViewLayout dates = {
        QStringLiteral("PanelTermine"),
        QStringLiteral("PanelKontakte"),
        QStringLiteral("ToolButtonTermine"),
        QStringLiteral("ToolButtonKontakte"),
        {QStringLiteral("MenuTermin"), QStringLiteral("MenuTerminListe")},
        {QStringLiteral("MenuKontakt"), QStringLiteral("MenuKontaktListe")},
        QStringLiteral("JvListViewTermine"),
    };
    // MainView::None gets the contacts layout as well.
    return view == MainView::Dates ? dates : contacts;
}

} // namespace MainViews
