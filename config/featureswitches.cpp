/*
 * Maps each feature switch to the menu items and controls that disappear with it, and turns a list
 * of switched-off keys into the object names to hide. One constant table holds the mapping; the
 * key list and the hide list are both computed from it on each call, so a new row reaches both
 * without further edits. The code works on strings alone: the caller supplies the keys that are
 * off and applies the returned names. The only shared state is the table, which does not change
 * once it is built.
 */
#include "config/featureswitches.h"

namespace FeatureSwitches {

// The table is handed out by reference, so calling this in a loop copies nothing. The reference
// stays valid until the program's static objects are destroyed.
const QList<Switch> &all()
{
    // Built on the first call; the language guarantees that a local static is initialised once
    // even when threads arrive together. Nothing here checks the strings against the windows or
    // the settings file, so a mistyped object name or key still compiles. A row may carry any
    // number of names: EventsAlarm has three, two menu entries and a tool button, while
    // OthersSaveRequestOnClose has none, so it appears in keys() but never adds a name to hide.
    // The row order is also the order of both derived lists.
    static const QList<Switch> switches = {
        {QStringLiteral("FileBackupContacts"), {QStringLiteral("MenuDateiDasiKontakte")}},
        {QStringLiteral("FileBackupDates"), {QStringLiteral("MenuDateiDasiTermine")}},
        {QStringLiteral("FileRestoreContacts"), {QStringLiteral("MenuDateiDawiKontakte")}},
        {QStringLiteral("FileRestoreDates"), {QStringLiteral("MenuDateiDawiTermine")}},
        {QStringLiteral("FileClose"), {QStringLiteral("MenuDateiBeenden"), QStringLiteral("ButtonGlobalBeenden")}},
        {QStringLiteral("ViewContacts"), {QStringLiteral("MenuAnsichtKontakte"), QStringLiteral("ToolButtonKontakte")}},
        {QStringLiteral("ViewDates"), {QStringLiteral("MenuAnsichtTermine"), QStringLiteral("ToolButtonTermine")}},
        {QStringLiteral("ContactExportTXT"), {QStringLiteral("MenuKontaktExportTXT")}},
        {QStringLiteral("ContactPrint"), {QStringLiteral("MenuKontaktDrucken")}},
        {QStringLiteral("ContactCacheAllInfos"),
         {QStringLiteral("MenuKontaktZwischenablageAlles"), QStringLiteral("JvImgBtnKontakteCache")}},
        {QStringLiteral("ContactCacheAddressOnly"),
         {QStringLiteral("MenuKontaktZwischenablageAdressdaten"), QStringLiteral("JvImgBtnKontakteCacheAdresse")}},
        {QStringLiteral("ContactEMail"),
         {QStringLiteral("MenuKontaktEMailSchreiben"), QStringLiteral("JvImgBtnKontakteEMailSchreiben")}},
        {QStringLiteral("ContactPhonebookSearch"),
         {QStringLiteral("MenuKontaktTelefonbuchSucheImInternet"),
          QStringLiteral("JvImgBtnKontakteTelefonbuchSucheImInternet")}},
        {QStringLiteral("ContactMap"),
         {QStringLiteral("MenuKontaktKartenAnzeigeImInternet"),
          QStringLiteral("JvImgBtnKontakteKartenAnzeigeImInternet")}},
        {QStringLiteral("ContactWeather"),
         {QStringLiteral("MenuKontaktWetterInternet"), QStringLiteral("JvImgBtnKontakteWetterInternet")}},
        {QStringLiteral("ContactLinkBrowse"), {QStringLiteral("JvImgBtnKontakteLinkAuswahl")}},
        {QStringLiteral("ContactLinkStart"), {QStringLiteral("JvImgBtnKontakteLinkStarten")}},
        {QStringLiteral("ContactlistSave"),
         {QStringLiteral("MenuKontaktListeKontakteSpeichern"), QStringLiteral("ButtonKontakteAbspeichern")}},
        {QStringLiteral("ContactlistNewContact"),
         {QStringLiteral("MenuKontaktListeNeuerKontakt"), QStringLiteral("ButtonKontakteNeuerKontakt")}},
        {QStringLiteral("ContactlistCopyContact"),
         {QStringLiteral("MenuKontaktListeKontaktKopieren"), QStringLiteral("ButtonKontakteKontaktKopieren")}},
        {QStringLiteral("ContactlistDeleteContact"),
         {QStringLiteral("MenuKontaktListeKontaktLoeschen"), QStringLiteral("ButtonKontakteKontaktLoeschen")}},
        {QStringLiteral("ContactlistPrint"), {QStringLiteral("MenuKontaktListeDrucken")}},
        {QStringLiteral("ContactlistExportTXT"),
         {QStringLiteral("MenuKontaktListeExportTXT"), QStringLiteral("ButtonKontakteExportTXT")}},
        {QStringLiteral("ContactlistExportXLS"),
         {QStringLiteral("MenuKontaktListeExportXLS"), QStringLiteral("ButtonKontakteExportXLS")}},
        {QStringLiteral("ContactlistExportHTM"), {QStringLiteral("MenuKontaktListeExportHTM")}},
        {QStringLiteral("ContactlistExportCSVAll"), {QStringLiteral("MenuKontaktListeExportCSVAlles")}},
        {QStringLiteral("ContactlistExportCSVMyPhoneExplorer"),
         {QStringLiteral("MenuKontaktListeExportCSVMyPhoneExplorer")}},
        {QStringLiteral("ContactlistExportCSV"), {QStringLiteral("MenuKontaktListeExportCSVMail")}},
        {QStringLiteral("ContactlistImportCSV"), {QStringLiteral("MenuKontaktListeImportCSVMail")}},
        {QStringLiteral("ContactlistSearch"),
         {QStringLiteral("MenuKontaktListeSuche"), QStringLiteral("ButtonKontakteSuche")}},
        {QStringLiteral("ContactlistBirthdaylist"),
         {QStringLiteral("MenuKontaktListeGeburtstagslisteErstellen"),
          QStringLiteral("ButtonKontakteGeburtstagsliste")}},
        {QStringLiteral("ContactlistAnniversarylist"),
         {QStringLiteral("MenuKontaktListeJahrestagslisteErstellen"), QStringLiteral("ButtonKontakteJahrestagsliste")}},
        {QStringLiteral("DateExportTXT"), {QStringLiteral("MenuTerminExportTXT")}},
        {QStringLiteral("DateCache"), {QStringLiteral("MenuTerminZwischenablage")}},
        {QStringLiteral("DatelistSave"),
         {QStringLiteral("MenuTerminListeTermineSpeichern"), QStringLiteral("ButtonTermineAbspeichern")}},
        {QStringLiteral("DatelistNewDate"),
         {QStringLiteral("MenuTerminListeNeuerTermin"), QStringLiteral("ButtonTermineNeuerTermin")}},
        {QStringLiteral("DatelistCopyDate"),
         {QStringLiteral("MenuTerminListeTerminKopieren"), QStringLiteral("ButtonTermineTerminKopieren")}},
        {QStringLiteral("DatelistCopyDateAsSequence"),
         {QStringLiteral("MenuTerminListeTerminAlsSerieKopieren"),
          QStringLiteral("ButtonTermineTerminAlsSerieKopieren")}},
        {QStringLiteral("DatelistDeleteDate"),
         {QStringLiteral("MenuTerminListeTerminLoeschen"), QStringLiteral("ButtonTermineTerminLoeschen")}},
        {QStringLiteral("DatelistExportTXT"),
         {QStringLiteral("MenuTerminListeExportTXT"), QStringLiteral("ButtonTermineExportTXT")}},
        {QStringLiteral("DatelistExportXLS"),
         {QStringLiteral("MenuTerminListeExportXLS"), QStringLiteral("ButtonTermineExportXLS")}},
        {QStringLiteral("DatelistSearch"),
         {QStringLiteral("MenuTerminListeSuche"), QStringLiteral("ButtonTermineSuche")}},
        {QStringLiteral("DatelistTasklist"),
         {QStringLiteral("MenuTerminListeAufgabenlisteErstellen"), QStringLiteral("ButtonTermineAufgabenliste")}},
        {QStringLiteral("EventsEventCheck"),
         {QStringLiteral("MenuEreignisseEreignisCheck"), QStringLiteral("ToolButtonEreignisCheck")}},
        {QStringLiteral("EventsAlarm"),
         {QStringLiteral("MenuEreignisseAlarmEin"), QStringLiteral("MenuEreignisseAlarmAus"),
          QStringLiteral("ToolButtonAlarm")}},
        {QStringLiteral("SettingsConfiguration"),
         {QStringLiteral("MenuEinstellungenKonfiguration"),
          QStringLiteral("ButtonGeburtstagsMailInternKonfiguration")}},
        {QStringLiteral("HelpInfo"), {QStringLiteral("MenuHilfeInfo")}},
        {QStringLiteral("HelpDocumentation"), {QStringLiteral("MenuHilfeAnleitung")}},
        {QStringLiteral("HelpWebFAQ"), {QStringLiteral("MenuHilfeFAQImInternet")}},
        {QStringLiteral("HelpWebSW"), {QStringLiteral("MenuHilfePendrelImInternet")}},
        {QStringLiteral("OthersEventCheckBirthdayMail"), {QStringLiteral("ButtonEreignisCheckEMail")}},
        {QStringLiteral("OthersShowLivingDays"),
         {QStringLiteral("LabelKontakteLebtage"), QStringLiteral("EditKontakteLebtage")}},
        {QStringLiteral("OthersSaveRequestOnClose"), {}},
    };
    return switches;
}

// Takes the keys from the table instead of keeping a second list, so the two cannot drift apart.
// Rows that hide nothing are included.
QStringList keys()
{
    QStringList result;
    for (const Switch &s : all())
        result << s.key;
    return result;
}

// Works in two passes: first the names listed in the rows that are off, then the parent menus that
// would be left without entries. The parents are in no row because no single switch decides about
// them.
QStringList hiddenObjects(const QStringList &offKeys)
{
    QStringList names;
    // The loop runs over the table and not over the given keys. The result therefore follows the
    // table's order whatever order the caller uses, a key passed twice adds its names once, and a
    // key the table does not know is ignored.
    for (const Switch &s : all()) {
        // The comparison respects letter case: "fileclose" does not switch off FileClose. Keys
        // must be passed in the spelling that keys() returns.
        if (offKeys.contains(s.key))
            names << s.hides;
    }
    // Looks in the caller's list and not in the table, so the two key texts must be kept equal to
    // their rows by hand when a key is renamed. It captures the list by reference, which is fine
    // because it is used only within this call.
    const auto bothOff = [&](const char *a, const char *b) {
        return offKeys.contains(QLatin1String(a)) && offKeys.contains(QLatin1String(b));
    };
    // With both backup keys off the result is MenuDateiDasiKontakte, MenuDateiDasiTermine and then
    // MenuDateiDatensicherung. With only one of them off the parent stays out of the result, since
    // hiding it would also take away the entry that is still on. A third entry in this menu would
    // need its key added to the condition.
    if (bothOff("FileBackupContacts", "FileBackupDates"))
        names << QStringLiteral("MenuDateiDatensicherung");
    // The same rule for the restore menu, tested separately: switching off both backup keys has no
    // effect on it.
    if (bothOff("FileRestoreContacts", "FileRestoreDates"))
        names << QStringLiteral("MenuDateiDatenwiederherstellung");
    // Empty when no key is off, or when the only key off is one whose row lists no names.
    return names;
}

} // namespace FeatureSwitches
