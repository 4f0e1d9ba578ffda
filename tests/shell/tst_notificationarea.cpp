#include "app/folders.h"
#include "app/traytip.h"
#include "shell/appwindows.h"
#include "shell/form1.h"
#include "config/messagetable.h"
#include "config/settings.h"
#include "lists/listtable.h"
#include "shell/notificationareaicon.h"
#include "support/portableinstall.h"
#include "support/testsupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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

private:
    TForm1 *form() { return appWindows().Form1; }
    QAction *item(const char *name) { return form()->findChild<QAction *>(QString::fromLatin1(name)); }
    void showStarted();

    PortableInstall *m_install = nullptr;
    TestMessageBoxes *m_boxes = nullptr;
    // The start-up's event check shows a dialog; it is closed at once.
    TestDialogAnswerer m_eventCheckDialogs{kEventCheckDialogs};
};

void TestNotificationArea::init()
{
    m_install = new PortableInstall;
    appWindows().createAll();
    m_boxes = new TestMessageBoxes;
    NotificationAreaTesting::setAvailable(true);
}

void TestNotificationArea::cleanup()
{
    NotificationAreaTesting::setAvailable(std::nullopt);
    appWindows().destroyAll();
    delete m_boxes;
    delete m_install;
}

// Shows the main window and lets its start-up run.
void TestNotificationArea::showStarted()
{
    form()->show();
    QVERIFY(QTest::qWaitForWindowExposed(form()));
    QCoreApplication::processEvents();
}

void TestNotificationArea::tip_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("tip");
    QTest::newRow("no user name") << "" << "Pendrel";
    QTest::newRow("user name") << "Anna Berger" << "Pendrel  Anna Berger";
    QTest::newRow("cut to 63") << QString(70, QLatin1Char('x')) << QStringLiteral("Pendrel  ") + QString(54, QLatin1Char('x'));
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
    QCoreApplication::processEvents();
    QVERIFY(!form()->isVisible());
}

void TestNotificationArea::leftClickAndOeffnenRestore()
{
    showStarted();
    for (const bool byMenu : {false, true}) {
        form()->ToolButtonInfobereichClick();
        QCoreApplication::processEvents();
        QVERIFY(!form()->isVisible());
        if (byMenu)
            item("PopupMenuTaskbarInfobereichOeffnen")->trigger();
        else
            form()->trayIcon()->click();
        QVERIFY(form()->isVisible());
        QVERIFY(!form()->isMinimized());
        QVERIFY(!form()->isInTray());
        QVERIFY(!form()->trayIcon()->isShown());
    }
}

void TestNotificationArea::restoreOutsideTheNotificationAreaIsHarmless()
{
    showStarted();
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
    form()->state().ContactsModified = 1;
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
    // The start-up check's result dialog asks for it while the start-up lets the queue run.
    QTimer::singleShot(0, form(), [this] { form()->state().TrayStartRequested = 1; });
    form()->FormShow();
    QTimer *timer = form()->findChild<QTimer *>(QStringLiteral("TimerErsterStartEventCheckInInfobereich"));
    QCOMPARE(timer->interval(), 50);
    QVERIFY(timer->isActive());
    QCOMPARE(form()->state().TrayStartRequested, quint8(0));

    form()->show();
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

QTEST_MAIN(TestNotificationArea)
#include "tst_notificationarea.moc"
