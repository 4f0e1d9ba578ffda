#pragma once

#include "support/testwindows.h"

#include <QApplication>
#include <QDateTime>
#include <QTest>

// The program's windows after a start-up of a private portable installation (TestWindows), the
// main window shown and active, message boxes and the clock replaced. Tests that need real focus
// changes (the panels' Enter and Exit) work on it.
class StartedWindow : public TestWindows
{
public:
    explicit StartedWindow(const QDateTime &now = QDateTime(QDate(2024, 6, 15), QTime(10, 0))) : clock(now) { }

    // The windows go before the clock and the dialog answerer they may still use.
    ~StartedWindow() { destroy(); }

    // Creates the windows, shows the main window and waits for its start-up. Files put into
    // `install.dataDir` before are read by it.
    bool start()
    {
        create();
        bool started = false;
        QObject::connect(form, &TForm1::startupFinished, form, [&started] { started = true; });
        form->show();
        if (!QTest::qWaitFor([&] { return started; }, 5000))
            return false;
        // The start-up's event-check dialog, answered at once, may have kept the activation.
        form->activateWindow();
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == form; }, 5000);
    }

    TestClock clock;
    TestDialogAnswerer eventCheckDialogs{kEventCheckDialogs};
};
