/*
 * Holds the fixed list of buttons a longer command switches off and the rule for switching them
 * back on. The rule keeps no state: it reads the modified flags at the moment of the call, so a
 * command that saves or changes a list has to set its flag before the bracket closes.
 */
#include "app/busybracket.h"

namespace BusyBracket {

const QStringList &buttonNames()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList names = {
        QStringLiteral("JvImgBtnKontakteCache"),
        QStringLiteral("JvImgBtnKontakteCacheAdresse"),
        QStringLiteral("JvImgBtnKontakteEMailSchreiben"),
        QStringLiteral("ButtonKontakteCacheEMailPrivat"),
        QStringLiteral("ButtonKontakteCacheEMailGesch"),
        QStringLiteral("JvImgBtnKontakteTelefonbuchSucheImInternet"),
        QStringLiteral("JvImgBtnKontakteKartenAnzeigeImInternet"),
        QStringLiteral("JvImgBtnKontakteWetterInternet"),
        QStringLiteral("ButtonKontakteSonstiges"),
        QStringLiteral("JvImgBtnKontakteLinkStarten"),
        QStringLiteral("JvImgBtnKontakteLinkAuswahl"),
        kContactsSaveButton,
        QStringLiteral("ButtonKontakteNeuerKontakt"),
        QStringLiteral("ButtonKontakteKontaktKopieren"),
        QStringLiteral("ButtonKontakteKontaktLoeschen"),
        QStringLiteral("ButtonKontakteExportTXT"),
        QStringLiteral("ButtonKontakteExportXLS"),
        QStringLiteral("ButtonKontakteSuche"),
        QStringLiteral("ButtonKontakteGeburtstagsliste"),
        kDatesSaveButton,
        QStringLiteral("ButtonTermineNeuerTermin"),
        QStringLiteral("ButtonTermineTerminKopieren"),
        QStringLiteral("ButtonTermineTerminAlsSerieKopieren"),
        QStringLiteral("ButtonTermineTerminLoeschen"),
        QStringLiteral("ButtonTermineExportTXT"),
        QStringLiteral("ButtonTermineSuche"),
        QStringLiteral("ButtonTermineAufgabenliste"),
    };
    return names;
}

// The result is true or nullopt, never false. With ContactsModified false, the contacts save
// button gets nullopt and stays as the bracket's opening left it.
std::optional<bool> enabledWhenClosed(const QString &button, const AppState &state)
{
    if (button == kContactsSaveButton)
        return state.ContactsModified ? std::optional<bool>(true) : std::nullopt;
    if (button == kDatesSaveButton)
        return state.DatesModified ? std::optional<bool>(true) : std::nullopt;
    // The name is not checked against buttonNames(): an unknown one gets true as well.
    return true;
}

} // namespace BusyBracket
