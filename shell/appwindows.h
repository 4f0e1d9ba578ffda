#pragma once

#include <QList>

class QWidget;

class TForm1;
class TOKBottomDlgEreignisCheck;
class TOKBottomDlgEreignisCheckLeer;
class TFormGeburtstagsMailIntern;
class TOKBottomDlgInfo;
class TOKBottomDlgKonfiguration;
class TOKBottomDlgSucheKontakte;
class TOKBottomDlgGeburtstagslisteOption;
class TOKBottomDlgKontakteGeburtstagsMailVorlage;
class TOKBottomDlgTelefonbuchSuche;
class TOKBottomDlgAlarmAnzeige;
class TOKBottomDlgTerminserie;
class TOKBottomDlgSucheTermine;

// The program's thirteen windows, created once in this order and living as long as the program.
struct AppWindows
{
    TForm1 *Form1 = nullptr;
    TOKBottomDlgEreignisCheck *OKBottomDlgEreignisCheck = nullptr;
    TOKBottomDlgEreignisCheckLeer *OKBottomDlgEreignisCheckLeer = nullptr;
    TFormGeburtstagsMailIntern *FormGeburtstagsMailIntern = nullptr;
    TOKBottomDlgInfo *OKBottomDlgInfo = nullptr;
    TOKBottomDlgKonfiguration *OKBottomDlgKonfiguration = nullptr;
    TOKBottomDlgSucheKontakte *OKBottomDlgSucheKontakte = nullptr;
    TOKBottomDlgGeburtstagslisteOption *OKBottomDlgGeburtstagslisteOption = nullptr;
    TOKBottomDlgKontakteGeburtstagsMailVorlage *OKBottomDlgKontakteGeburtstagsMailVorlage = nullptr;
    TOKBottomDlgTelefonbuchSuche *OKBottomDlgTelefonbuchSuche = nullptr;
    TOKBottomDlgAlarmAnzeige *OKBottomDlgAlarmAnzeige = nullptr;
    TOKBottomDlgTerminserie *OKBottomDlgTerminserie = nullptr;
    TOKBottomDlgSucheTermine *OKBottomDlgSucheTermine = nullptr;

    // Creates the windows in order (the main window hidden) and installs the desktop services.
    void createAll();
    // Deletes them in reverse order.
    void destroyAll();
    // The windows that exist, in creation order.
    QList<QWidget *> all() const;
};

AppWindows &appWindows();
