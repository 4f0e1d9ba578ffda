#include "shell/form1.h"

#include "app/widgets/pendingcommands.h"

// Commands whose work is built elsewhere. Each is connected to its buttons and menu items
// already; until its work lands it only notes that it was reached. Whoever builds a command
// removes it here.
#define PENDING(handler) \
    void TForm1::handler() \
    { \
        PendingCommands::reached(#handler); \
    }

// Contacts
PENDING(ButtonKontakteKontaktAusdruckenClick)
PENDING(ButtonKontakteAusdruckenClick)
PENDING(ButtonKontakteKontaktExportTXTClick)
PENDING(ButtonKontakteExportTXTClick)
PENDING(ButtonKontakteExportXLSClick)
PENDING(ButtonKontakteExportHTMClick)
PENDING(ButtonKontakteExportCSVAllesClick)
PENDING(ButtonKontakteExportCSVMyPhoneClick)
PENDING(ButtonKontakteExportCSVClick)
PENDING(ButtonKontakteImportCSVClick)
PENDING(ButtonKontakteSucheClick)
PENDING(ButtonKontakteGeburtstagslisteClick)
PENDING(ButtonKontakteJahrestagslisteClick)
PENDING(ButtonKontakteCacheEMailPrivatClick)
PENDING(ButtonKontakteCacheEMailGeschClick)
PENDING(JvImgBtnKontakteCacheClick)
PENDING(JvImgBtnKontakteCacheAdresseClick)
PENDING(JvImgBtnKontakteEMailSchreibenClick)
PENDING(JvImgBtnKontakteTelefonbuchSucheImInternetClick)
PENDING(JvImgBtnKontakteKartenAnzeigeImInternetClick)
PENDING(JvImgBtnKontakteWetterInternetClick)
PENDING(JvImgBtnKontakteLinkAuswahlClick)
PENDING(JvImgBtnKontakteLinkStartenClick)

// Dates
PENDING(ButtonTermineTerminAlsSerieKopierenClick)
PENDING(ButtonTermineTerminExportTXTClick)
PENDING(ButtonTermineTerminInZwischenablageClick)
PENDING(ButtonTermineExportTXTClick)
PENDING(ButtonTermineExportXLSClick)
PENDING(ButtonTermineSucheClick)
PENDING(ButtonTermineAufgabenlisteClick)
