/*
 * Passes clicks from the menus, the popup menu and the tool bar on to the handlers of the matching
 * buttons, so that a command has one implementation however it is started. Each method makes a
 * single call and keeps no state, checks nothing and catches nothing; that is left to the handler.
 * The handlers are called directly and not through QAbstractButton::click(), so a disabled button
 * does not by itself block its menu item. A change to a button's handler therefore reaches its
 * menu item as well.
 */
#include "shell/form1.h"

// Menu items that only click their command's button.

// Contacts

void TForm1::MenuDateiDasiKontakteClick()
{
    // Dasi leads to the Datensicherung handler and Dawi, one letter apart, to
    // Datenwiederherstellung; both have the same signature, so the compiler would not notice a
    // swap.
    ButtonKontakteDatensicherungClick();
}

void TForm1::MenuDateiDawiKontakteClick()
{
    ButtonKontakteDatenwiederherstellungClick();
}

void TForm1::MenuKontaktExportTXTClick()
{
    ButtonKontakteKontaktExportTXTClick();
}

void TForm1::MenuKontaktDruckenClick()
{
    // The handler for the single contact; the list's print item calls
    // ButtonKontakteAusdruckenClick, without the second "Kontakt".
    ButtonKontakteKontaktAusdruckenClick();
}

void TForm1::MenuKontaktZwischenablageAllesClick()
{
    // The "Alles" item uses the handler without a suffix, while the address data has a handler of
    // its own.
    JvImgBtnKontakteCacheClick();
}

void TForm1::MenuKontaktZwischenablageAdressdatenClick()
{
    JvImgBtnKontakteCacheAdresseClick();
}

void TForm1::MenuKontaktEMailSchreibenClick()
{
    JvImgBtnKontakteEMailSchreibenClick();
}

void TForm1::MenuKontaktTelefonbuchSucheImInternetClick()
{
    JvImgBtnKontakteTelefonbuchSucheImInternetClick();
}

void TForm1::MenuKontaktKartenAnzeigeImInternetClick()
{
    JvImgBtnKontakteKartenAnzeigeImInternetClick();
}

void TForm1::MenuKontaktWetterInternetClick()
{
    JvImgBtnKontakteWetterInternetClick();
}

void TForm1::MenuKontaktListeKontakteSpeichernClick()
{
    ButtonKontakteAbspeichernClick();
}

void TForm1::MenuKontaktListeNeuerKontaktClick()
{
    ButtonKontakteNeuerKontaktClick();
}

void TForm1::MenuKontaktListeKontaktKopierenClick()
{
    ButtonKontakteKontaktKopierenClick();
}

void TForm1::MenuKontaktListeKontaktLoeschenClick()
{
    ButtonKontakteKontaktLoeschenClick();
}

void TForm1::MenuKontaktListeDruckenClick()
{
    ButtonKontakteAusdruckenClick();
}

void TForm1::MenuKontaktListeExportTXTClick()
{
    ButtonKontakteExportTXTClick();
}

void TForm1::MenuKontaktListeExportXLSClick()
{
    ButtonKontakteExportXLSClick();
}

void TForm1::MenuKontaktListeExportHTMClick()
{
    ButtonKontakteExportHTMClick();
}

void TForm1::MenuKontaktListeExportCSVAllesClick()
{
    ButtonKontakteExportCSVAllesClick();
}

void TForm1::MenuKontaktListeExportCSVMyPhoneExplorerClick()
{
    ButtonKontakteExportCSVMyPhoneClick();
}

void TForm1::MenuKontaktListeExportCSVMailClick()
{
    // Of the three CSV exports, the mail one is the handler without a suffix; the other two end in
    // Alles and MyPhone.
    ButtonKontakteExportCSVClick();
}

void TForm1::MenuKontaktListeImportCSVMailClick()
{
    ButtonKontakteImportCSVClick();
}

void TForm1::MenuKontaktListeSucheClick()
{
    ButtonKontakteSucheClick();
}

void TForm1::MenuKontaktListeGeburtstagslisteErstellenClick()
{
    ButtonKontakteGeburtstagslisteClick();
}

void TForm1::MenuKontaktListeJahrestagslisteErstellenClick()
{
    ButtonKontakteJahrestagslisteClick();
}


// Dates

void TForm1::MenuDateiDasiTermineClick()
{
    ButtonTermineDatensicherungClick();
}

void TForm1::MenuDateiDawiTermineClick()
{
    ButtonTermineDatenwiederherstellungClick();
}

void TForm1::MenuTerminExportTXTClick()
{
    // The single date's export, told apart from the list's ButtonTermineExportTXTClick only by the
    // extra "Termin".
    ButtonTermineTerminExportTXTClick();
}

void TForm1::MenuTerminZwischenablageClick()
{
    ButtonTermineTerminInZwischenablageClick();
}

void TForm1::MenuTerminListeTermineSpeichernClick()
{
    ButtonTermineAbspeichernClick();
}

void TForm1::MenuTerminListeNeuerTerminClick()
{
    ButtonTermineNeuerTerminClick();
}

void TForm1::MenuTerminListeTerminKopierenClick()
{
    ButtonTermineTerminKopierenClick();
}

void TForm1::MenuTerminListeTerminAlsSerieKopierenClick()
{
    // Copying as a series has its own handler, separate from the plain copy above.
    ButtonTermineTerminAlsSerieKopierenClick();
}

void TForm1::MenuTerminListeTerminLoeschenClick()
{
    ButtonTermineTerminLoeschenClick();
}

void TForm1::MenuTerminListeExportTXTClick()
{
    ButtonTermineExportTXTClick();
}

void TForm1::MenuTerminListeExportXLSClick()
{
    ButtonTermineExportXLSClick();
}

void TForm1::MenuTerminListeSucheClick()
{
    ButtonTermineSucheClick();
}

void TForm1::MenuTerminListeAufgabenlisteErstellenClick()
{
    ButtonTermineAufgabenlisteClick();
}


// Event check

void TForm1::MenuEreignisseEreignisCheckClick()
{
    ButtonGlobalEreignisCheckClick();
}

// Shares its handler with the menu item above, so both start the same event check.
void TForm1::ToolButtonEreignisCheckClick()
{
    ButtonGlobalEreignisCheckClick();
}


// Alarm

void TForm1::MenuEreignisseAlarmEinClick()
{
    ButtonGlobalAlarmEinClick();
}

// The popup menu and the main menu switch the alarm on through the same handler; switching off is
// paired in the same way below.
void TForm1::PopupMenuGlobalAlarmMenuEinClick()
{
    ButtonGlobalAlarmEinClick();
}

void TForm1::MenuEreignisseAlarmAusClick()
{
    ButtonGlobalAlarmAusClick();
}

void TForm1::PopupMenuGlobalAlarmMenuAusClick()
{
    ButtonGlobalAlarmAusClick();
}


// Shell

void TForm1::MenuAnsichtKontakteClick()
{
    // The view items go to the tool buttons' handlers, as the view switch has no ButtonGlobal
    // handler here.
    ToolButtonKontakteClick();
}

void TForm1::MenuAnsichtTermineClick()
{
    ToolButtonTermineClick();
}

void TForm1::MenuHilfeAnleitungClick()
{
    ButtonGlobalAnleitungClick();
}

void TForm1::MenuHilfeFAQImInternetClick()
{
    ButtonGlobalFAQimWebClick();
}

void TForm1::MenuHilfePendrelImInternetClick()
{
    ButtonGlobalPendrelimWebClick();
}

void TForm1::MenuEinstellungenKonfigurationClick()
{
    // The busy bracket and the error handling for the dialog are in this handler, so the menu item
    // needs neither.
    ButtonGlobalKonfigurationClick();
}
