#pragma once

#include "shell/appwindows.h"
#include "shell/form1.h"
#include "support/portableinstall.h"
#include "support/testsupport.h"

#include <memory>

// The main window's twelve dialogs by objectName, in their fixed order.
inline const QStringList kDialogNames = {"OKBottomDlgEreignisCheck",
                                         "OKBottomDlgEreignisCheckLeer",
                                         "FormGeburtstagsMailIntern",
                                         "OKBottomDlgInfo",
                                         "OKBottomDlgKonfiguration",
                                         "OKBottomDlgSucheKontakte",
                                         "OKBottomDlgGeburtstagslisteOption",
                                         "OKBottomDlgKontakteGeburtstagsMailVorlage",
                                         "OKBottomDlgTelefonbuchSuche",
                                         "OKBottomDlgAlarmAnzeige",
                                         "OKBottomDlgTerminserie",
                                         "OKBottomDlgSucheTermine"};

// The program's windows in a private portable installation: the main window reads and writes
// config.ini and conf-formplacement.ini of that installation, never those of the user running
// the tests. Message boxes and file dialogs are the tests' stand-ins; the start-up has not run.
class TestWindows
{
public:
    explicit TestWindows(PortableInstall::DataDir dataDirMode = PortableInstall::WithoutDataDir) : install(dataDirMode)
    {
    }

    ~TestWindows() { destroy(); }

    TestWindows(const TestWindows &) = delete;
    TestWindows &operator=(const TestWindows &) = delete;

    // Creates the windows (files put into the installation before are theirs). The stand-ins
    // come after them, as the windows install the desktop's own services, and live on through
    // a destroy() and the next create().
    TForm1 *create()
    {
        appWindows().create();
        form = appWindows().Form1;
        if (boxes) {
            Services::setMessageBoxes(boxes.get());
            Services::setFileDialogs(dialogs.get());
        } else {
            boxes = std::make_unique<TestMessageBoxes>();
            dialogs = std::make_unique<TestFileDialogs>();
        }
        return form;
    }

    void destroy()
    {
        appWindows().destroy();
        form = nullptr;
    }

    // Empty, or a failure text naming the questions that came with no answer queued; fixtures
    // fail on it in cleanup().
    QString unexpectedQuestions() const { return boxes ? boxes->unexpectedQuestions() : QString(); }

    PortableInstall install;
    std::unique_ptr<TestMessageBoxes> boxes;
    std::unique_ptr<TestFileDialogs> dialogs;
    TForm1 *form = nullptr;
};
