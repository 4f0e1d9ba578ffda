/*
 * Drives the main window through its buttons, menu items, keys and wheel and checks the state,
 * widgets, boxes and files that result. init() creates the window without running its start-up, so
 * a test can still write config.ini first. Tests that need a visible, active window then call
 * showStarted(), the feature switch test calls FormShow() directly, and the rest work on the
 * window as created. Controls are looked up by object name, and m_windows holds the install, the
 * window and the recorded message boxes until cleanup().
 */
#include "app/busybracket.h"
#include "app/debugdump.h"
#include "app/widgets/commands.h"
#include "app/widgets/commandtable.h"
#include "app/widgets/focusedpage.h"
#include "config/messagetable.h"
#include "config/settings.h"
#include "contacts/widgets/contactsview.h"
#include "lists/listtable.h"
#include "platform/errors.h"
#include "shell/notificationareaicon.h"
#include "shell/okbottomdlginfo.h"
#include "support/testwindows.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

class TestMainWindowShell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void bracketSwitchesTheActionButtons_data();
    void bracketSwitchesTheActionButtons();
    void bracketDoesNotNestAndLeavesOtherControls();
    void bracketShowsTheBusyPointer();
    void failedLoadLeavesTheOrdinaryPointer();
    void viewSwitch_data();
    void viewSwitch();
    void viewSwitchWhileInTheNotificationArea();
    void pageMarksFollowTheActivePage();
    void menuItemsClickTheirButtons();
    void menuItemsWriteTheFieldBeingTypedFirst();
    void helpOpensManualAndWebPages_data();
    void helpOpensManualAndWebPages();
    void aboutBoxIsShownModally();
    void debugDumpWritesTheListsAndStops();
    void featureSwitchesHideMenuItemsAndControls_data();
    void featureSwitchesHideMenuItemsAndControls();
    void f10OpensTheMenuBar_data();
    void f10OpensTheMenuBar();
    void wheelOverAListOrMemoStaysInIt_data();
    void wheelOverAListOrMemoStaysInIt();

private:
    // Valid from init() to cleanup(); m_windows is null outside a test.
    TForm1 *form() { return m_windows->form; }
    // Gives null when no child has this name or when it is of another type, so a renamed control
    // shows up as a null pointer in the tests.
    QAbstractButton *button(const QString &name) { return form()->findChild<QAbstractButton *>(name); }
    QAction *menuItem(const char *name) { return form()->findChild<QAction *>(QString::fromLatin1(name)); }
    // Whether a menu's title is enabled or visible is held by its menuAction(), not by the QMenu
    // itself.
    QMenu *menu(const char *name) { return form()->findChild<QMenu *>(QString::fromLatin1(name)); }

    // Shows the main window and waits for its start-up, with the activation back from the
    // start-up's event-check dialog.
    void showStarted();

    std::unique_ptr<TestWindows> m_windows;
    // The start-up's event check shows a dialog; it is closed at once.
    TestDialogAnswerer m_eventCheckDialogs{kEventCheckDialogs};
};

void TestMainWindowShell::init()
{
    m_windows = std::make_unique<TestWindows>();
    m_windows->create();
}

void TestMainWindowShell::cleanup()
{
    // Withdraws the availability forced by viewSwitchWhileInTheNotificationArea(). It is set
    // through a static call, not on the window, so it would outlast the test. It stands before the
    // check, which may return early.
    NotificationAreaTesting::setAvailable(std::nullopt);
    // The local destroys the windows on leaving, also when the check below fails and returns.
    const std::unique_ptr<TestWindows> windows = std::move(m_windows);
    QVERIFY2(windows->unexpectedQuestions().isEmpty(), qPrintable(windows->unexpectedQuestions()));
}

void TestMainWindowShell::showStarted()
{
    // Connected before show(), so that a signal sent during show() is counted.
    QSignalSpy started(form(), &TForm1::startupFinished);
    form()->show();
    // wait() waits for a further signal and would time out if the start-up had already finished,
    // hence the count is looked at first.
    QVERIFY(started.count() == 1 || started.wait());
    // The start-up paints the views once at its end: it never leaves them unpainted.
    QVERIFY(form()->centralWidget()->updatesEnabled());
    form()->activateWindow();
    // The window system grants activation some time after the request, so this polls instead of
    // comparing once.
    QTRY_COMPARE(QApplication::activeWindow(), form());
}

void TestMainWindowShell::bracketSwitchesTheActionButtons_data()
{
    QTest::addColumn<int>("contactsModified");
    QTest::addColumn<int>("datesModified");
    QTest::newRow("nothing modified") << 0 << 0;
    QTest::newRow("contacts modified") << 1 << 0;
    QTest::newRow("dates modified") << 0 << 1;
    QTest::newRow("both modified") << 1 << 1;
}

// ButtonGlobalSetButtonsZuClick() closes the bracket and disables the listed buttons;
// ButtonGlobalSetButtonsAufClick() opens it and enables them again, except that a save button
// follows the modified flag of its list.
void TestMainWindowShell::bracketSwitchesTheActionButtons()
{
    QFETCH(int, contactsModified);
    QFETCH(int, datesModified);
    AppState &state = form()->state();
    // A save button enabled before the bracket comes back only for a modified list.
    button(BusyBracket::kContactsSaveButton)->setEnabled(true);
    button(BusyBracket::kDatesSaveButton)->setEnabled(true);

    form()->ButtonGlobalSetButtonsZuClick();
    QVERIFY(!state.ButtonsEnabled);
    for (const QString &name : BusyBracket::buttonNames()) {
        // A name without a button fails here with that name, before the next line would use the
        // null pointer.
        QVERIFY2(button(name), qPrintable(name));
        QVERIFY2(!button(name)->isEnabled(), qPrintable(name));
    }

    // Set while the bracket is closed, because the flags count at its opening. With 1 and 0 the
    // contacts save button comes back, while the dates one stays disabled although it was enabled
    // before.
    state.ContactsModified = contactsModified;
    state.DatesModified = datesModified;
    form()->ButtonGlobalSetButtonsAufClick();
    QVERIFY(state.ButtonsEnabled);
    for (const QString &name : BusyBracket::buttonNames()) {
        bool expected = true;
        if (name == BusyBracket::kContactsSaveButton)
            expected = contactsModified == 1;
        if (name == BusyBracket::kDatesSaveButton)
            expected = datesModified == 1;
        QVERIFY2(button(name)->isEnabled() == expected, qPrintable(name));
    }
}

// The bracket is a flag, not a counter: after two closings a single opening enables the buttons
// again. A command that runs another one inside its bracket therefore has them enabled as soon as
// the inner one ends.
void TestMainWindowShell::bracketDoesNotNestAndLeavesOtherControls()
{
    form()->ButtonGlobalSetButtonsZuClick();
    form()->ButtonGlobalSetButtonsZuClick(); // an inner command's bracket
    form()->ButtonGlobalSetButtonsAufClick();
    QVERIFY(form()->state().ButtonsEnabled);
    QVERIFY(button(QStringLiteral("ButtonKontakteNeuerKontakt"))->isEnabled());

    form()->ButtonGlobalSetButtonsZuClick();
    // Tool buttons, menu items and the hidden command buttons stay as they are.
    QVERIFY(button(QStringLiteral("ToolButtonEreignisCheck"))->isEnabled());
    QVERIFY(menuItem("MenuKontaktListeNeuerKontakt")->isEnabled());
    QVERIFY(button(QStringLiteral("ButtonKontakteJahrestagsliste"))->isEnabled());
    QVERIFY(button(QStringLiteral("ButtonTermineExportXLS"))->isEnabled());
}

// While the bracket is closed the pointer shows that the program is at work; it comes back when
// the bracket opens, or when the command ends in an error that left it closed.
void TestMainWindowShell::bracketShowsTheBusyPointer()
{
    showStarted();
    // -1 stands for no override pointer.
    QCOMPARE(overridePointer(), -1);
    form()->ButtonGlobalSetButtonsZuClick();
    QCOMPARE(overridePointer(), int(Qt::WaitCursor));
    // Qt keeps override cursors on a stack. If this second closing pushed another one, the single
    // opening below would leave the wait pointer in place.
    form()->ButtonGlobalSetButtonsZuClick(); // an inner command's bracket
    form()->ButtonGlobalSetButtonsAufClick();
    QCOMPARE(overridePointer(), -1);

    // The error skips the opening of the bracket. Commands::run() shows its text in a box and the
    // pointer is restored, but the buttons stay disabled.
    Commands::run([this] {
        form()->ButtonGlobalSetButtonsZuClick();
        throw PendrelError(QStringLiteral("Fehler im Befehl"));
    });
    QCOMPARE(m_windows->boxes->texts(), QStringList{QStringLiteral("Fehler im Befehl")});
    QVERIFY(!form()->state().ButtonsEnabled);
    QCOMPARE(overridePointer(), -1);
}

// A load that fails leaves the bracket closed, as the start-up's loads do: the buttons stay
// disabled, but the program waits for the user with the ordinary pointer.
void TestMainWindowShell::failedLoadLeavesTheOrdinaryPointer()
{
    // The dates load is the start-up's last bracket when the event check does not run.
    m_windows->install.writeConfig("[Event-Check]\r\nAutostartCheck=0\r\n");
    // A folder under the data file's name cannot be read as a file.
    QVERIFY(QDir().mkpath(m_windows->install.dataDir + QStringLiteral("dates.dtb")));
    showStarted();
    // Looks for this text among the boxes instead of comparing the whole list, so other start-up
    // messages do not matter here.
    QVERIFY(m_windows->boxes->texts().contains(form()->messages()[Msg::DatesFileReadFailed]));
    QVERIFY(!form()->state().ButtonsEnabled);
    QCOMPARE(overridePointer(), -1);
}

void TestMainWindowShell::viewSwitch_data()
{
    QTest::addColumn<bool>("toDates");
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("tool button Termine") << true << false;
    QTest::newRow("menu Termine/Aufgaben") << true << true;
    QTest::newRow("tool button Kontakte") << false << false;
    QTest::newRow("menu Kontakte") << false << true;
}

void TestMainWindowShell::viewSwitch()
{
    QFETCH(bool, toDates);
    QFETCH(bool, byMenu);
    showStarted();
    // Taken before any switch, to be compared at the end.
    const QSize startedSize = form()->size();
    // Start from the other view.
    if (toDates)
        form()->ToolButtonKontakteClick();
    else
        form()->ToolButtonTermineClick();
    // Any text will do; the switch has to clear it.
    form()->setStatusText(QStringLiteral("Kontakt-Liste erfolgreich gespeichert!"));

    if (byMenu)
        menuItem(toDates ? "MenuAnsichtTermine" : "MenuAnsichtKontakte")->trigger();
    else
        button(toDates ? QStringLiteral("ToolButtonTermine") : QStringLiteral("ToolButtonKontakte"))->click();

    QCOMPARE(form()->activeView(), toDates ? MainView::Dates : MainView::Contacts);
    QCOMPARE(form()->statusText(), QString());
    auto *shown = form()->findChild<QWidget *>(toDates ? "PanelTermine" : "PanelKontakte");
    auto *hidden = form()->findChild<QWidget *>(toDates ? "PanelKontakte" : "PanelTermine");
    QVERIFY(shown->isVisible());
    QVERIFY(!hidden->isVisible());
    auto *pressed = form()->findChild<QToolButton *>(toDates ? "ToolButtonTermine" : "ToolButtonKontakte");
    auto *released = form()->findChild<QToolButton *>(toDates ? "ToolButtonKontakte" : "ToolButtonTermine");
    // The button of the view not showing is not even checkable, so both properties change with
    // each switch.
    QVERIFY(pressed->isCheckable() && pressed->isChecked());
    QVERIFY(!released->isCheckable() && !released->isChecked());
    // The contact menus are enabled in the contacts view and the date menus in the dates view,
    // never both pairs at once.
    QCOMPARE(menu("MenuKontakt")->menuAction()->isEnabled(), !toDates);
    QCOMPARE(menu("MenuKontaktListe")->menuAction()->isEnabled(), !toDates);
    QCOMPARE(menu("MenuTermin")->menuAction()->isEnabled(), toDates);
    QCOMPARE(menu("MenuTerminListe")->menuAction()->isEnabled(), toDates);
    // The switch also moves the keyboard focus to the list of the new view.
    QCOMPARE(QApplication::focusWidget()->objectName(),
             toDates ? QStringLiteral("JvListViewTermine") : QStringLiteral("JvListViewKontakte"));
    // For a moment both views shown would make the window as tall as both, beyond the screen.
    QCoreApplication::processEvents();
    QCOMPARE(form()->size(), startedSize);
}

void TestMainWindowShell::viewSwitchWhileInTheNotificationArea()
{
    // Makes the outcome independent of whether the desktop running the test has a notification
    // area.
    NotificationAreaTesting::setAvailable(true);
    showStarted();
    form()->ToolButtonKontakteClick();
    form()->ToolButtonInfobereichClick();
    QVERIFY(form()->isInTray());
    QCoreApplication::processEvents();
    QVERIFY(!form()->isVisible());

    // The alarm window switches the view of a hidden window; the view state says which one.
    form()->ToolButtonTermineClick();
    // While the window is hidden isVisible() is false for both panels, so the view state is
    // checked here and the panels only after the window is restored.
    QCOMPARE(form()->activeView(), MainView::Dates);
    form()->RestoreFromTray();
    QVERIFY(form()->findChild<QWidget *>("PanelTermine")->isVisible());
    QVERIFY(!form()->findChild<QWidget *>("PanelKontakte")->isVisible());
}

void TestMainWindowShell::pageMarksFollowTheActivePage()
{
    auto *pages = form()->findChild<QTabWidget *>(QStringLiteral("PageControlKontakte"));
    const QImage active = QIcon(QStringLiteral(":/gui/icons/tab-active.png")).pixmap(16).toImage();
    const QImage inactive = QIcon(QStringLiteral(":/gui/icons/tab-inactive.png")).pixmap(16).toImage();
    // A missing icon gives a null image and two equal icons would match on every tab, so the
    // comparisons below need this first.
    QVERIFY(!active.isNull() && active != inactive);
    // Page 0 comes last, so it is reached by a change from page 1 whichever page was current at
    // the start.
    for (int current : {1, 0}) {
        pages->setCurrentIndex(current);
        for (int i = 0; i < pages->count(); ++i)
            QCOMPARE(pages->tabIcon(i).pixmap(16).toImage(), i == current ? active : inactive);
    }
}

void TestMainWindowShell::menuItemsClickTheirButtons()
{
    // Closes the named dialogs as they appear and notes them in answered. It has to exist before
    // the triggers, since an open dialog may hold up trigger().
    const TestDialogAnswerer searches(
        {QStringLiteral("OKBottomDlgSucheKontakte"), QStringLiteral("OKBottomDlgSucheTermine")});
    // Triggered in the opposite order to the names above, so the result shows the order of the
    // clicks and not that of the list.
    menuItem("MenuTerminListeSuche")->trigger();
    menuItem("MenuKontaktListeSuche")->trigger();
    QCOMPARE(searches.answered, (QStringList{"OKBottomDlgSucheTermine", "OKBottomDlgSucheKontakte"}));
}

void TestMainWindowShell::menuItemsWriteTheFieldBeingTypedFirst()
{
    QStringList order;
    form()->registerFieldCommitter([&] { order << QStringLiteral("field written"); });
    // Replaces the real command, so no search dialog opens and the two entries in order tell which
    // ran first.
    form()->commandTable().replaceHandler(QStringLiteral("MenuTerminListeSuche"),
                                          [&] { order << QStringLiteral("command"); });
    menuItem("MenuTerminListeSuche")->trigger();
    QCOMPARE(order, (QStringList{"field written", "command"}));
}

void TestMainWindowShell::helpOpensManualAndWebPages_data()
{
    QTest::addColumn<QString>("item");
    // <program> is replaced by the program folder in the test; the web addresses do not contain it
    // and stay as they are.
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("failureMessage");
    QTest::newRow("manual") << "MenuHilfeAnleitung"
                            << "<program>manual.pdf" << int(Msg::ManualShowFailed);
    QTest::newRow("questions and answers") << "MenuHilfeFAQImInternet"
                                           << "https://pendrel.example.org/faq" << int(Msg::WebPageShowFailed);
    QTest::newRow("home page") << "MenuHilfePendrelImInternet"
                               << "https://pendrel.example.org/" << int(Msg::WebPageShowFailed);
}

void TestMainWindowShell::helpOpensManualAndWebPages()
{
    QFETCH(QString, item);
    QFETCH(QString, target);
    QFETCH(int, failureMessage);
    // The folder ends in a slash and the file name is appended directly, giving
    // /opt/pendrel/manual.pdf.
    form()->state().ProgramDir = QStringLiteral("/opt/pendrel/");
    target.replace(QStringLiteral("<program>"), QStringLiteral("/opt/pendrel/"));
    // Takes the place of the desktop: it records each target in opened and reports result back, so
    // no viewer or browser is started.
    TestShell shell;

    menuItem(qPrintable(item))->trigger();
    QCOMPARE(shell.opened, QStringList{target});
    QVERIFY(m_windows->boxes->shown.isEmpty());

    // The same item again, now with the opening reported as failed. The first attempt left no box,
    // so exactly one text is expected.
    shell.result = false;
    menuItem(qPrintable(item))->trigger();
    QCOMPARE(m_windows->boxes->texts(), QStringList{form()->messages().at(failureMessage)});
}

void TestMainWindowShell::aboutBoxIsShownModally()
{
    bool modal = false;
    TestDialogAnswerer answerer({QStringLiteral("OKBottomDlgInfo")});
    // trigger() does not return while the box is open, so its modality can be read only from this
    // callback, which must be set beforehand. The click then closes the box.
    answerer.onShown = [&](QDialog *info) {
        modal = info->windowModality() == Qt::WindowModal;
        info->findChild<QAbstractButton *>(QStringLiteral("ButtonInfo"))->click();
    };
    menuItem("MenuHilfeInfo")->trigger();
    QCOMPARE(answerer.answered, QStringList{"OKBottomDlgInfo"});
    QVERIFY(modal);
    // The dialog object outlives its closing: the same one is found again, hidden and still
    // holding its result.
    QVERIFY(!appWindows().dialog<TOKBottomDlgInfo>()->isVisible());
    QCOMPARE(appWindows().dialog<TOKBottomDlgInfo>()->result(), int(QDialog::Accepted));
    QCOMPARE(appWindows().dialog<TOKBottomDlgInfo>()->windowTitle(), QStringLiteral("Info"));
}

void TestMainWindowShell::debugDumpWritesTheListsAndStops()
{
    QTemporaryDir data;
    // The trailing slash is needed because file names are appended to DataDir as they are.
    form()->state().DataDir = data.path() + QLatin1Char('/');
    ListTable &contacts = form()->contactsView()->table();
    contacts.setColumns({{QStringLiteral("Nachname/Firma"), 120}, {QStringLiteral("Vorname"), 120}});
    const int row = contacts.appendRow();
    // The caption fills the first column and each sub-item the next one. The text is chosen to
    // hold both the delimiter and letters outside ASCII.
    contacts.setCaption(row, QStringLiteral("Müller; Söhne"));
    contacts.addSubItem(row, QStringLiteral("Anna"));

    {
        // With this mask a file created in the ordinary way would get 0666 without 022, that is
        // 0644. The 0600 checked below therefore has to come from the dump itself and not from a
        // strict mask of the user running the test.
        const Umask umask(022);
        form()->findChild<QAbstractButton *>(QStringLiteral("ButtonGlobalDebug"))->click();
    }
    // The delimiter is ";", so a field holding it is quoted; the text is Windows-1252.
    QCOMPARE(readFile(data.filePath(DebugDump::kContactsFile)), QByteArray("\"M\xFCller; S\xF6hne\";Anna\r\n"));
    QCOMPARE(readFile(data.filePath(DebugDump::kDatesFile)), QByteArray()); // an empty list, an empty file
    // The lists' rows are the address book's: for the user's eyes only.
    QCOMPARE(fileMode(data.filePath(DebugDump::kContactsFile)), 0600);
    QCOMPARE(fileMode(data.filePath(DebugDump::kDatesFile)), 0600);

    // A dump that fails at one file keeps the files before it and writes none after it.
    QFile::remove(data.filePath(DebugDump::kContactsFile));
    QFile::remove(data.filePath(DebugDump::kDatesFile));
    QDir().mkpath(data.filePath(DebugDump::kDatesFile)); // a folder where the file should go
    form()->ButtonGlobalDebugClick();
    // Contacts are written before dates, so the failure at the dates file comes too late to affect
    // them.
    QVERIFY(QFile::exists(data.filePath(DebugDump::kContactsFile)));
    QVERIFY(QFileInfo(data.filePath(DebugDump::kDatesFile)).isDir());
}

void TestMainWindowShell::featureSwitchesHideMenuItemsAndControls_data()
{
    // The lines that follow the [Activation] header in config.ini.
    QTest::addColumn<QByteArray>("activation");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("shown");
    // With both of its entries off the backup submenu disappears as well; the next row shows that
    // it stays while one entry is left.
    QTest::newRow("both backups off") << QByteArray("FileBackupContacts=0\r\nFileBackupDates=0\r\n")
                                      << QStringList{"MenuDateiDasiKontakte", "MenuDateiDasiTermine",
                                                     "MenuDateiDatensicherung"}
                                      << QStringList{"MenuDateiDatenwiederherstellung", "MenuDateiDawiKontakte"};
    QTest::newRow("one backup off") << QByteArray("FileBackupDates=0\r\n") << QStringList{"MenuDateiDasiTermine"}
                                    << QStringList{"MenuDateiDatensicherung", "MenuDateiDasiKontakte"};
    QTest::newRow("alarm off") << QByteArray("EventsAlarm=0\r\n")
                               << QStringList{"MenuEreignisseAlarmEin", "MenuEreignisseAlarmAus", "ToolButtonAlarm"}
                               << QStringList{"MenuEreignisseEreignisCheck", "ToolButtonEreignisCheck"};
    // A switch takes away the menu item and its button together. The search in the dates list
    // stays, as neither of these two switches governs it.
    QTest::newRow("list search off") << QByteArray("ContactlistSearch=0\r\nDatelistTasklist=0\r\n")
                                     << QStringList{"MenuKontaktListeSuche", "ButtonKontakteSuche",
                                                    "MenuTerminListeAufgabenlisteErstellen",
                                                    "ButtonTermineAufgabenliste"}
                                     << QStringList{"MenuTerminListeSuche", "ButtonTermineSuche"};
    // Only the exact text 0 switches a feature off: 00, a 0 after a space and an empty value all
    // leave it on.
    QTest::newRow("only 0 switches off") << QByteArray("ViewDates=00\r\nViewContacts= 0\r\nHelpWebSW=\r\n")
                                         << QStringList{}
                                         << QStringList{"ToolButtonTermine", "MenuAnsichtTermine", "ToolButtonKontakte",
                                                        "MenuHilfePendrelImInternet"};
}

void TestMainWindowShell::featureSwitchesHideMenuItemsAndControls()
{
    QFETCH(QByteArray, activation);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, shown);
    // The switches are applied during the start-up, so the file has to be written before
    // FormShow(). The [Files] names let both data files load, and no box may appear.
    m_windows->install.writeConfig("[Files]\r\nContactsFile1=contacts.dtb\r\nDatesFile1=dates.dtb\r\n[Activation]\r\n"
                                   + activation);
    form()->FormShow();
    QCOMPARE(m_windows->boxes->shown.size(), 0);

    const auto isShown = [&](const QString &name) {
        QObject *object = form()->findChild<QObject *>(name);
        // Asked first because a QMenu is also a QWidget: a menu that is not popped up counts as
        // hidden, whatever its entry in the menu bar shows.
        if (auto *m = qobject_cast<QMenu *>(object))
            return m->menuAction()->isVisible();
        if (auto *action = qobject_cast<QAction *>(object))
            return action->isVisible();
        // The window itself is never shown in this test, so isVisible() would be false for every
        // control; isHidden() tells whether this one was hidden explicitly. A listed name must
        // exist, as a null pointer would be used here.
        return !qobject_cast<QWidget *>(object)->isHidden();
    };
    for (const QString &name : hidden)
        QVERIFY2(!isShown(name), qPrintable(name));
    for (const QString &name : shown)
        QVERIFY2(isShown(name), qPrintable(name));
}

void TestMainWindowShell::f10OpensTheMenuBar_data()
{
    // A text field and a list handle keys in their own ways, so F10 is tried from both.
    QTest::addColumn<QString>("focused");
    QTest::newRow("in a field") << "EditKontakteVorname";
    QTest::newRow("in the list") << "JvListViewKontakte";
}

// F10 opens the first menu of the menu bar from wherever the keys are, as Alt alone does not.
void TestMainWindowShell::f10OpensTheMenuBar()
{
    QFETCH(QString, focused);
    showStarted();
    auto *control = form()->findChild<QWidget *>(focused);
    control->setFocus();
    // The focus has to arrive before the key is sent, or the test would not show the case it is
    // named for.
    QTRY_COMPARE(QApplication::focusWidget(), control);
    QTest::keyClick(control, Qt::Key_F10);
    QTRY_COMPARE(QApplication::activePopupWidget(), menu("MenuDatei"));
    // Closes the menu again, so that no popup is left open when the window is destroyed.
    QTest::keyClick(menu("MenuDatei"), Qt::Key_Escape);
    QTRY_VERIFY(!menu("MenuDatei")->isVisible());
}

void TestMainWindowShell::wheelOverAListOrMemoStaysInIt_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("under");
    // True for the label alone. That row proves that the wheel event does reach the scroll area,
    // without which the false rows would pass for nothing.
    QTest::addColumn<bool>("areaScrolls");
    QTest::newRow("contacts list") << "ToolButtonKontakte"
                                   << "JvListViewKontakte" << false;
    QTest::newRow("notes memo") << "ToolButtonKontakte"
                                << "MemoKontakteSonstiges" << false;
    QTest::newRow("category list") << "ToolButtonKontakte"
                                   << "CheckListBoxKontakteKategorie" << false;
    QTest::newRow("dates list") << "ToolButtonTermine"
                                << "JvListViewTermine" << false;
    QTest::newRow("description memo") << "ToolButtonTermine"
                                      << "MemoTermineBeschreibung" << false;
    // Elsewhere the views scroll as before.
    QTest::newRow("a label") << "ToolButtonKontakte"
                             << "LabelKontakteAnzahl" << true;
}

// On a low screen the views scroll in the window. A wheel turned over a list or memo that is at
// its end (or has nothing to scroll) moves nothing else.
void TestMainWindowShell::wheelOverAListOrMemoStaysInIt()
{
    QFETCH(QString, view);
    QFETCH(QString, under);
    QFETCH(bool, areaScrolls);
    showStarted();
    button(view)->click();
    form()->resize(form()->width(), 400);
    auto *area = form()->findChild<QScrollArea *>(QStringLiteral("ViewsScrollArea"));
    // The layout follows the resize later. Without a scroll range nothing could move, and the rows
    // expecting no movement would prove nothing.
    QTRY_VERIFY(area->verticalScrollBar()->maximum() > 0);
    auto *control = form()->findChild<QWidget *>(under);
    FocusedPage::show(control);
    // In a scrolling widget the viewport is what lies under the pointer and receives the wheel,
    // not the frame around it.
    if (auto *scrolled = qobject_cast<QAbstractScrollArea *>(control))
        control = scrolled->viewport();
    area->ensureWidgetVisible(control);
    // Read after ensureWidgetVisible(), which may itself scroll the area.
    const int before = area->verticalScrollBar()->value();
    // Picks a direction in which the area still has room. At 0 of 200 the wheel turns down with
    // -120, at 200 of 200 it turns up with 120; an area already at its end would otherwise stay
    // put for the wrong reason.
    const bool down = before < area->verticalScrollBar()->maximum();

    // As the window system delivers it: to the widget under the pointer, passed on while unused.
    const QPoint at = control->rect().center();
    QWheelEvent wheel(at, control->mapToGlobal(at), QPoint(), QPoint(0, down ? -120 : 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // A constructed event does not count as coming from the window system until it is marked so.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    // notify() is called directly because sendEvent() would clear that mark; it also passes an
    // unused wheel event on to the parent widgets.
    qApp->notify(control, &wheel);

    QCOMPARE(area->verticalScrollBar()->value() != before, areaScrolls);
}

// As the Q_OBJECT class is defined in this source file, its .moc has to be included after it.
QTEST_MAIN(TestMainWindowShell)
#include "tst_mainwindowshell.moc"
