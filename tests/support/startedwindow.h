#pragma once

#include "app/folders.h"
#include "shell/appwindows.h"
#include "shell/form1.h"
#include "config/messagetable.h"
#include "config/settings.h"
#include "lists/listtable.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The program's windows after a start-up of a portable installation in a temporary folder, the
// main window shown and active, message boxes and the clock replaced. Tests that need real focus
// changes (the panels' Enter and Exit) work on it.
class StartedWindow
{
public:
    explicit StartedWindow(const QDateTime &now = QDateTime(QDate(2024, 6, 15), QTime(10, 0)))
        : clock(now)
    {
        programDir = root.path() + QStringLiteral("/a/b/app/");
        dataDir = root.path() + QStringLiteral("/a/Data/");
        QDir().mkpath(programDir);
        QFile marker(programDir + QStringLiteral("portable.dtb"));
        if (!marker.open(QIODevice::WriteOnly))
            qFatal("cannot write the portable marker");
        Folders::Testing::setProgramDir(programDir);
    }

    ~StartedWindow()
    {
        appWindows().destroyAll();
        boxes.reset();
        dialogs.reset();
        Folders::Testing::setProgramDir(QString());
    }

    // Creates the windows, shows the main window and waits for its start-up. Files put into
    // `dataDir` before are read by it.
    bool start()
    {
        appWindows().createAll();
        form = appWindows().Form1;
        // After the windows, which install the desktop's own services.
        boxes = std::make_unique<TestMessageBoxes>();
        dialogs = std::make_unique<TestFileDialogs>();
        bool started = false;
        QObject::connect(form, &TForm1::startupFinished, form, [&started] { started = true; });
        form->show();
        if (!QTest::qWaitFor([&] { return started; }, 5000))
            return false;
        // The start-up's event-check dialog, answered at once, may have kept the activation.
        form->activateWindow();
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == form; }, 5000);
    }

    QTemporaryDir root;
    QString programDir;
    QString dataDir;
    TestClock clock;
    std::unique_ptr<TestMessageBoxes> boxes;
    std::unique_ptr<TestFileDialogs> dialogs;
    TestDialogAnswerer eventCheckDialogs{kEventCheckDialogs};
    TForm1 *form = nullptr;
};
