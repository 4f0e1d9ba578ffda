#include "shell/appwindows.h"

#include "dates/widgets/eventcheckcommand.h"
#include "shell/form1.h"
#include "shell/okbottomdlginfo.h"
#include "shell/okbottomdlgkonfiguration.h"
#include "contacts/widgets/okbottomdlggeburtstagslisteoption.h"
#include "contacts/widgets/okbottomdlgsuchekontakte.h"
#include "contacts/widgets/okbottomdlgtelefonbuchsuche.h"
#include "dates/widgets/formgeburtstagsmailintern.h"
#include "dates/widgets/okbottomdlgalarmanzeige.h"
#include "dates/widgets/okbottomdlgereignischeck.h"
#include "dates/widgets/okbottomdlgereignischeckleer.h"
#include "dates/widgets/okbottomdlgkontaktegeburtstagsmailvorlage.h"
#include "dates/widgets/okbottomdlgsuchetermine.h"
#include "dates/widgets/okbottomdlgterminserie.h"
#include "contacts/widgets/contactsview.h"
#include "dates/widgets/datesview.h"
#include "dates/widgets/recordselector.h"
#include "platform/widgets/modulemailtransport.h"
#include "platform/widgets/desktopservices.h"
#include "platform/widgets/qtprinter.h"

#include <QListWidget>

AppWindows &appWindows()
{
    static AppWindows windows;
    return windows;
}

void AppWindows::createAll()
{
    Form1 = new TForm1;
    DesktopServices::install(Form1);
    QtPrinter::install();
    OKBottomDlgEreignisCheck =
        new TOKBottomDlgEreignisCheck(*Form1, Form1->eventCheck().grid(), Form1->records(), Form1);
    OKBottomDlgEreignisCheckLeer = new TOKBottomDlgEreignisCheckLeer(*Form1, Form1);
    Form1->eventCheck().setDialogs(OKBottomDlgEreignisCheck, OKBottomDlgEreignisCheckLeer);
    FormGeburtstagsMailIntern = new TFormGeburtstagsMailIntern(
        *Form1, std::make_unique<ModuleMailTransport>(), [] { appWindows().OKBottomDlgKonfiguration->showModal(); },
        Form1);
    Form1->contactsView()->setMailWindow(FormGeburtstagsMailIntern);
    OKBottomDlgInfo = new TOKBottomDlgInfo(Form1);
    OKBottomDlgKonfiguration = new TOKBottomDlgKonfiguration(Form1->settingsController(), Form1);
    OKBottomDlgSucheKontakte = new TOKBottomDlgSucheKontakte(
        *Form1, Form1->contactsView()->table(),
        Form1->findChild<QListWidget *>(QStringLiteral("CheckListBoxKontakteKategorie")),
        [records = &Form1->records()](int row) { records->select(MainView::Contacts, row); }, Form1);
    Form1->contactsView()->setSearchDialog(OKBottomDlgSucheKontakte);
    OKBottomDlgGeburtstagslisteOption = new TOKBottomDlgGeburtstagslisteOption(Form1);
    Form1->contactsView()->setBirthdayListOptions(OKBottomDlgGeburtstagslisteOption);
    OKBottomDlgKontakteGeburtstagsMailVorlage = new TOKBottomDlgKontakteGeburtstagsMailVorlage(*Form1, Form1);
    OKBottomDlgEreignisCheck->setMailWindows(OKBottomDlgKontakteGeburtstagsMailVorlage, FormGeburtstagsMailIntern);
    OKBottomDlgTelefonbuchSuche = new TOKBottomDlgTelefonbuchSuche(*Form1, Form1);
    Form1->contactsView()->setPhonebookDialog(OKBottomDlgTelefonbuchSuche);
    OKBottomDlgAlarmAnzeige = new TOKBottomDlgAlarmAnzeige(Form1);
    OKBottomDlgTerminserie = new TOKBottomDlgTerminserie(*Form1, Form1);
    Form1->datesView()->setSeriesDialog(OKBottomDlgTerminserie);
    OKBottomDlgSucheTermine = new TOKBottomDlgSucheTermine(
        *Form1, Form1->datesView()->table(),
        Form1->findChild<QListWidget *>(QStringLiteral("CheckListBoxTermineKategorie")),
        [records = &Form1->records()](int row) { records->select(MainView::Dates, row); }, Form1);
    Form1->datesView()->setSearchDialog(OKBottomDlgSucheTermine);
}

void AppWindows::destroyAll()
{
    delete Form1; // owns the dialogs
    *this = AppWindows();
}

QList<QWidget *> AppWindows::all() const
{
    const QList<QWidget *> windows = {
        Form1,
        OKBottomDlgEreignisCheck,
        OKBottomDlgEreignisCheckLeer,
        FormGeburtstagsMailIntern,
        OKBottomDlgInfo,
        OKBottomDlgKonfiguration,
        OKBottomDlgSucheKontakte,
        OKBottomDlgGeburtstagslisteOption,
        OKBottomDlgKontakteGeburtstagsMailVorlage,
        OKBottomDlgTelefonbuchSuche,
        OKBottomDlgAlarmAnzeige,
        OKBottomDlgTerminserie,
        OKBottomDlgSucheTermine,
    };
    QList<QWidget *> existing;
    for (QWidget *window : windows) {
        if (window)
            existing << window;
    }
    return existing;
}
