/*
 * Drives the main window into the notification area and back, and checks its visibility, the icon
 * and the tip text after each step. init() builds fresh windows for each test and forces the
 * answer that a notification area exists; a test that needs the opposite changes it afterwards.
 * Most tests run showStarted() first and then use the same handlers, menu actions and icon click
 * as a user would. Pending events are processed before a check that the window is hidden. The last
 * test adds a second start that asks the running window to come back.
 */
#include "app/traytip.h"
#include "platform/datafolderlock.h"
#include "platform/runningprogram.h"
#include "shell/application.h"
#include "config/settings.h"
#include "shell/notificationareaicon.h"
#include "support/testwindows.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// The notification-area icon. The offscreen desktop has no notification area, so the tests say
// whether there is one.
class TestNotificationArea : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void tip_data();
    void tip();
    void minimiseMovesIntoTheNotificationArea();
    void leftClickAndOeffnenRestore();
    void restoreOutsideTheNotificationAreaIsHarmless();
    void beendenClosesThroughTheClosing();
    void refreshFollowsTheUserNameButNeverAdds();
    void startInTheNotificationArea();
    void withoutANotificationAreaMinimisingStaysOrdinary();
    void closingRemovesTheIcon();
    void secondStartBringsTheWindowBack_data();
    void secondStartBringsTheWindowBack();

private:
    TForm1 *form() { return m_windows->form; }
    QAction *item(const char *name) { return form()->findChild<QAction *>(QString::fromLatin1(name)); }
    void showStarted();

    // Owns the windows. m_boxes points into this object, so it is valid only from init() until
    // cleanup() lets the windows go.
    std::unique_ptr<TestWindows> m_windows;
    TestMessageBoxes *m_boxes = nullptr;
    // The start-up's event check shows a dialog; it is closed at once.
    TestDialogAnswerer m_eventCheckDialogs{kEventCheckDialogs};
};

void TestNotificationArea::init()
{
    m_windows = std::make_unique<TestWindows>();
    m_windows->create();
    m_boxes = m_windows->boxes.get();
    // The answerer lives as long as the test object, so a handler or names left by the test before
    // are dropped here. startInTheNotificationArea() compares the list of names exactly.
    m_eventCheckDialogs.onShown = nullptr;
    m_eventCheckDialogs.answered.clear();
    NotificationAreaTesting::setAvailable(true);
}

void TestNotificationArea::cleanup()
{
    NotificationAreaTesting::setAvailable(std::nullopt);
    // Held in a local, the windows are destroyed on leaving this function even if the check fails,
    // since QVERIFY2 returns at once.
    const std::unique_ptr<TestWindows> windows = std::move(m_windows);
    QVERIFY2(windows->unexpectedQuestions().isEmpty(), qPrintable(windows->unexpectedQuestions()));
}

// Shows the main window and waits for its start-up.
void TestNotificationArea::showStarted()
{
    // The spy has to exist before show(): start-up may finish while the window is still being
    // exposed. The count covers that case, wait() the one where the signal is yet to come.
    QSignalSpy started(form(), &TForm1::startupFinished);
    form()->show();
    QVERIFY(QTest::qWaitForWindowExposed(form()));
    QVERIFY(started.count() == 1 || started.wait());
}

void TestNotificationArea::tip_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("tip");
    QTest::newRow("no user name") << ""
                                  << "Pendrel";
    // Two blanks join the caption and the user name; without a name the caption stands alone, with
    // no blanks after it.
    QTest::newRow("user name") << "Anna Berger"
                               << "Pendrel  Anna Berger";
    // "Pendrel" and the two blanks take 9 of the 63 characters, which leaves 54 of the 70 for the
    // name.
    QTest::newRow("cut to 63") << QString(70, QLatin1Char('x'))
                               << QStringLiteral("Pendrel  ") + QString(54, QLatin1Char('x'));
    // The emoji takes two UTF-16 units. After 9 + 53 = 62 units only its first half would fit, so
    // both halves go and the tip ends at 62.
    QTest::newRow("no half character at the cut") << QString(53, QLatin1Char('x')) + QStringLiteral("\U0001F600")
                                                  << QStringLiteral("Pendrel  ") + QString(53, QLatin1Char('x'));
}

void TestNotificationArea::tip()
{
    QFETCH(QString, userName);
    QFETCH(QString, tip);
    QCOMPARE(TrayTip::text(QStringLiteral("Pendrel"), userName), tip);
    QVERIFY(TrayTip::text(QStringLiteral("Pendrel"), userName).size() <= TrayTip::kMaxLength);
}

void TestNotificationArea::minimiseMovesIntoTheNotificationArea()
{
    showStarted();
    form()->settings().UserName = QStringLiteral("Anna");
    // The window's own minimise button.
    form()->setWindowState(form()->windowState() | Qt::WindowMinimized);
    QVERIFY(form()->isInTray());
    QVERIFY(form()->trayIcon()->isShown());
    QCOMPARE(form()->trayIcon()->tip(), QStringLiteral("Pendrel  Anna"));
    // The icon is expected at once, the hiding of the window only after the pending events have
    // run.
    QCoreApplication::processEvents();
    QVERIFY(!form()->isVisible());
}

void TestNotificationArea::leftClickAndOeffnenRestore()
{
    showStarted();
    // One window takes both ways back in turn, so the second round also shows that a restored
    // window can be put away again.
    for (const bool byMenu : {false, true}) {
        form()->ToolButtonInfobereichClick();
        QCoreApplication::processEvents();
        QVERIFY(!form()->isVisible());
        if (byMenu)
            item("PopupMenuTaskbarInfobereichOeffnen")->trigger();
        else
            form()->trayIcon()->click();
        // No events are processed before these checks: the click or the menu action must have
        // restored the window by the time it returns.
        QVERIFY(form()->isVisible());
        QVERIFY(!form()->isMinimized());
        QVERIFY(!form()->isInTray());
        QVERIFY(!form()->trayIcon()->isShown());
    }
}

void TestNotificationArea::restoreOutsideTheNotificationAreaIsHarmless()
{
    showStarted();
    // Maximised beforehand, so that a restore that brought the window back at its normal size
    // would be noticed.
    form()->showMaximized();
    item("PopupMenuTaskbarInfobereichOeffnen")->trigger();
    QVERIFY(form()->isVisible());
    QVERIFY(form()->isMaximized());
    QVERIFY(!form()->trayIcon()->isShown());
}

void TestNotificationArea::beendenClosesThroughTheClosing()
{
    showStarted();
    form()->ToolButtonInfobereichClick();
    QCoreApplication::processEvents();
    // The unsaved change gives the closing something to ask. The answer is No, and the window
    // closes all the same.
    form()->state().ContactsModified = true;
    m_boxes->setNextAnswer(false);
    item("PopupMenuTaskbarInfobereichBeenden")->trigger();
    // The closing asked, although the window was hidden.
    QCOMPARE(m_boxes->shown.size(), 1);
    QVERIFY(form()->isClosing());
    QVERIFY(!form()->trayIcon()->isShown());
}

void TestNotificationArea::refreshFollowsTheUserNameButNeverAdds()
{
    showStarted();
    // The interval is ten minutes in milliseconds, so the test calls the timer's handler itself
    // instead of waiting.
    QCOMPARE(form()->findChild<QTimer *>(QStringLiteral("TimerSysTrayIconRefresh"))->interval(), 600000);
    QVERIFY(form()->findChild<QTimer *>(QStringLiteral("TimerSysTrayIconRefresh"))->isActive());
    form()->TimerSysTrayIconRefreshTimer();
    QVERIFY(!form()->trayIcon()->isShown());

    form()->ToolButtonInfobereichClick();
    QCOMPARE(form()->trayIcon()->tip(), QStringLiteral("Pendrel"));
    form()->settings().UserName = QStringLiteral("Bert");
    form()->TimerSysTrayIconRefreshTimer();
    QCOMPARE(form()->trayIcon()->tip(), QStringLiteral("Pendrel  Bert"));
}

void TestNotificationArea::startInTheNotificationArea()
{
    // The first start's check finds no events; its dialog's "Im Infobereich ablegen" asks for it.
    m_eventCheckDialogs.onShown = [](QDialog *dialog) {
        dialog->findChild<QAbstractButton *>(QStringLiteral("ButtonEreignisCheckLeerInfobereich"))->click();
    };
    // The dialog opens and is answered inside this call, so the request for the notification area
    // is already with the timer when it returns.
    form()->FormShow();
    QCOMPARE(m_eventCheckDialogs.answered, QStringList{"OKBottomDlgEreignisCheckLeer"});
    QTimer *timer = form()->findChild<QTimer *>(QStringLiteral("TimerErsterStartEventCheckInInfobereich"));
    QCOMPARE(timer->interval(), 50);
    QVERIFY(timer->isActive());
    QVERIFY(!form()->state().TrayStartRequested);

    form()->show();
    // Called by hand to save the wait. The timer must be stopped afterwards, or it would fire once
    // more later.
    form()->TimerErsterStartEventCheckInInfobereichTimer();
    QVERIFY(form()->isInTray());
    QVERIFY(!timer->isActive());
}

void TestNotificationArea::withoutANotificationAreaMinimisingStaysOrdinary()
{
    NotificationAreaTesting::setAvailable(false);
    showStarted();
    form()->ToolButtonInfobereichClick();
    QCoreApplication::processEvents();
    QVERIFY(!form()->isInTray());
    QVERIFY(!form()->trayIcon()->isShown());
    QVERIFY(form()->isVisible()); // minimised, and so still on the task bar
    QVERIFY(form()->isMinimized());
    // The window was never in the notification area here, so the restore has to undo an ordinary
    // minimising as well.
    form()->RestoreFromTray();
    QVERIFY(!form()->isMinimized());
}

void TestNotificationArea::closingRemovesTheIcon()
{
    showStarted();
    form()->ToolButtonInfobereichClick();
    QVERIFY(form()->trayIcon()->isShown());
    QVERIFY(form()->close());
    QVERIFY(!form()->trayIcon()->isShown());
    QVERIFY(!form()->findChild<QTimer *>(QStringLiteral("TimerSysTrayIconRefresh"))->isActive());
}

void TestNotificationArea::secondStartBringsTheWindowBack_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("in the notification area") << "tray";
    QTest::newRow("minimised, without a notification area") << "minimised";
    QTest::newRow("behind another program's window") << "behind";
    // The window itself would not take the keys.
    QTest::newRow("a dialog open on it") << "dialog";
}

// A start on the same data folder brings the running program's window back, raised and active:
// the keys go to it, or to the dialog open on it.
void TestNotificationArea::secondStartBringsTheWindowBack()
{
    QFETCH(QString, where);
    showStarted();
    // Declared before the listener that is made from it, so the listener is destroyed first and
    // the lock outlives it.
    DataFolderLock lock(m_windows->install.dataDir);
    QCOMPARE(lock.lock(), DataFolderLock::Result::Locked);
    const std::unique_ptr<RunningProgram::Listener> listener = PendrelApplication::listenForSecondStarts(lock, *form());
    QVERIFY(listener);

    QWidget otherProgram;
    // A child of the form that lives on the stack. It is destroyed at the end of this test, before
    // cleanup() deletes the form, and so is not deleted twice.
    QDialog openDialog(form());
    QWidget *takesTheKeys = form();
    if (where == QLatin1String("tray")) {
        form()->ToolButtonInfobereichClick();
        QCoreApplication::processEvents();
        QVERIFY(!form()->isVisible());
    } else if (where == QLatin1String("minimised")) {
        NotificationAreaTesting::setAvailable(false);
        form()->ToolButtonInfobereichClick();
        QVERIFY(form()->isMinimized());
    } else {
        // In both remaining cases another window takes the activation first, so that the second
        // start has something to undo.
        if (where == QLatin1String("dialog")) {
            openDialog.setWindowModality(Qt::WindowModal);
            openDialog.show();
            takesTheKeys = &openDialog;
        }
        otherProgram.show();
        otherProgram.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &otherProgram);
    }

    bool answered = false;
    // The listener belongs to this thread, which must stay free to answer; the request therefore
    // comes from another one, as it would from a second process.
    QVERIFY(runOnAnotherThread([&] { answered = RunningProgram::askToShowWindow(m_windows->install.dataDir); }, 10000));
    QVERIFY(answered);
    QVERIFY(form()->isVisible());
    QVERIFY(!form()->isMinimized());
    QVERIFY(!form()->isInTray());
    QVERIFY(!form()->trayIcon()->isShown());
    // The window the keys go to (the offscreen platform never takes the activation from a
    // window it hides, so Qt's own active window may lag behind).
    QTRY_COMPARE(QGuiApplication::focusWindow(), takesTheKeys->windowHandle());
}

QTEST_MAIN(TestNotificationArea)
#include "tst_notificationarea.moc"
