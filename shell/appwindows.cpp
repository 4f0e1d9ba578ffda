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
#include "platform/widgets/curlmailtransport.h"
#include "platform/widgets/desktopservices.h"

AppWindows &appWindows()
{
    static AppWindows windows;
    return windows;
}

void AppWindows::createAll()
{
    Form1 = new TForm1;
    DesktopServices::install(Form1);
    OKBottomDlgEreignisCheck =
        new TOKBottomDlgEreignisCheck(*Form1, Form1->eventCheck().grid(), Form1->records(), Form1);
    OKBottomDlgEreignisCheckLeer = new TOKBottomDlgEreignisCheckLeer(*Form1, Form1);
    Form1->eventCheck().setDialogs(OKBottomDlgEreignisCheck, OKBottomDlgEreignisCheckLeer);
    FormGeburtstagsMailIntern = new TFormGeburtstagsMailIntern(
        *Form1, std::make_unique<CurlMailTransport>(), [] { appWindows().OKBottomDlgKonfiguration->showModal(); },
        Form1);
    Form1->contactsView()->setMailWindow(FormGeburtstagsMailIntern);
    OKBottomDlgInfo = new TOKBottomDlgInfo(Form1);
    OKBottomDlgKonfiguration = new TOKBottomDlgKonfiguration(Form1->settingsController(), Form1);
    OKBottomDlgSucheKontakte = new TOKBottomDlgSucheKontakte(Form1);
    OKBottomDlgGeburtstagslisteOption = new TOKBottomDlgGeburtstagslisteOption(Form1);
    OKBottomDlgKontakteGeburtstagsMailVorlage = new TOKBottomDlgKontakteGeburtstagsMailVorlage(*Form1, Form1);
    OKBottomDlgEreignisCheck->setMailWindows(OKBottomDlgKontakteGeburtstagsMailVorlage, FormGeburtstagsMailIntern);
    OKBottomDlgTelefonbuchSuche = new TOKBottomDlgTelefonbuchSuche(Form1);
    OKBottomDlgAlarmAnzeige = new TOKBottomDlgAlarmAnzeige(Form1);
    OKBottomDlgTerminserie = new TOKBottomDlgTerminserie(Form1);
    OKBottomDlgSucheTermine = new TOKBottomDlgSucheTermine(Form1);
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
