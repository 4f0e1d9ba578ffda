/*
 * Runs the main window, which is also the host that the views and controllers work through. The
 * constructor builds the controllers and connects their commands; the first show queues FormShow,
 * whose numbered steps prepare the folders, read the settings, load both lists and, if set, begin
 * the event check and the alarms. The parts share m_state, and settings and texts come from the
 * settings controller. Closing goes through FormClose, which may refuse; once it agrees, m_closing
 * makes a start-up still under way stop at its next check.
 */
#include "shell/form1.h"

#include "ui_form1.h"

#include "app/busybracket.h"
#include "app/debugdump.h"
#include "app/spreadsheetexport.h"
#include "platform/folders.h"
#include "app/traytip.h"
#include "app/windowclosing.h"
#include "app/widgets/commands.h"
#include "app/widgets/controlwheel.h"
#include "app/widgets/commandtable.h"
#include "app/widgets/namedchildren.h"
#include "app/widgets/painthold.h"
#include "app/widgets/returnkey.h"
#include "app/writefolders.h"
#include "config/configrules.h"
#include "config/defaultconfig.h"
#include "config/inifile.h"
#include "config/languagefile.h"
#include "config/programtexts.h"
#include "contacts/widgets/contactsview.h"
#include "dates/widgets/alarmswitch.h"
#include "dates/widgets/datesview.h"
#include "dates/widgets/eventcheckcommand.h"
#include "dates/widgets/recordselector.h"
#include "lists/delimitedlistfile.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/services.h"
#include "platform/widgets/busycursor.h"
#include "shell/appwindows.h"
#include "shell/notificationareaicon.h"
#include "dates/widgets/okbottomdlgereignischeck.h"
#include "shell/okbottomdlginfo.h"
#include "shell/settingscontroller.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

namespace {

const QColor kLime(0, 255, 0);
const QColor kRed(255, 0, 0);

const QString kHomePage = QStringLiteral("https://pendrel.example.org/");
const QString kFaqPage = QStringLiteral("https://pendrel.example.org/faq");

// The object name by which setStatusText and statusText find the label that setUpShell creates.
const QString kStatusLabel = QStringLiteral("StatusBar1Text");

void setPanelColour(QWidget *panel, const QColor &colour)
{
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
}

// The item's object name also stands in commandBindings(), which ties it to its handler; change
// both together.
QAction *addMenuItem(QMenu *menu, const char *name, const QString &text)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

TForm1::TForm1(QWidget *parent) : QMainWindow(parent), ui(new Ui::TForm1)
{
    // The pictures live in a static library, whose unreferenced initialiser the linker drops.
    Q_INIT_RESOURCE(gui);
    ui->setupUi(this);
    setPanelColour(ui->PanelUntenFarbe, kLime);

    // Both views are placed by setupUi, so they can be reached only after it.
    ContactsView &contacts = *contactsView();
    DatesView &dates = *datesView();
    // Built before the views are attached: settings(), messages() and programTexts() of this host
    // read from it and would meet a null pointer.
    m_settingsController = std::make_unique<SettingsController>(*this, m_state, *this, contacts, dates);
    contacts.attach(*this);
    dates.attach(*this);
    m_records = std::make_unique<RecordSelector>(*this, contacts, dates);
    m_eventCheck = std::make_unique<EventCheckCommand>(*this, contacts, dates);
    m_alarmSwitch = std::make_unique<AlarmSwitch>(*this, this, *m_records);
    // Has to come before connectAll, because it creates the notification-area menu items that
    // commandBindings() names.
    setUpShell();

    m_commands = std::make_unique<CommandTable>([this] { commitFocusedField(); });
    m_commands->add(commandBindings());
    m_commands->add(contacts.commandBindings());
    m_commands->add(dates.commandBindings());
    m_commands->add(m_eventCheck->commandBindings());
    m_commands->add(m_alarmSwitch->commandBindings());
    m_commands->connectAll(this);

    // Last, because it processes events, and their handlers may use any of the members built
    // above.
    FormCreate();
}

TForm1::~TForm1()
{
    // The alarm windows and the timers go before the views whose lists they read.
    m_alarmSwitch.reset();
    // Frees only the form's table of pointers. The widgets are children of the window and go in
    // the base class destructor, after the controllers held by the members.
    delete ui;
}

QList<CommandBinding> TForm1::commandBindings()
{
    SettingsController *settings = m_settingsController.get();
    // Binds a method of the settings controller, as command() does for one of this window. The
    // captured pointer stays good because the controller is created once and kept until the window
    // goes.
    const auto settingsCommand = [settings](const char *name, void (SettingsController::*handler)()) {
        return CommandBinding{QString::fromLatin1(name), nullptr, [settings, handler] { (settings->*handler)(); }};
    };
    return {
        command("ToolButtonKontakte", this, &TForm1::ToolButtonKontakteClick),
        command("ToolButtonTermine", this, &TForm1::ToolButtonTermineClick),
        command("ToolButtonInfobereich", this, &TForm1::ToolButtonInfobereichClick),
        command("MenuDateiBeenden", this, &TForm1::ButtonGlobalBeendenClick),
        command("ButtonGlobalBeenden", this, &TForm1::ButtonGlobalBeendenClick),
        command("ButtonGlobalDebug", this, &TForm1::ButtonGlobalDebugClick),
        command("MenuAnsichtKontakte", this, &TForm1::ToolButtonKontakteClick),
        command("MenuAnsichtTermine", this, &TForm1::ToolButtonTermineClick),
        command("MenuHilfeInfo", this, &TForm1::MenuHilfeInfoClick),
        command("MenuHilfeAnleitung", this, &TForm1::ButtonGlobalAnleitungClick),
        command("MenuHilfeFAQImInternet", this, &TForm1::ButtonGlobalFAQimWebClick),
        command("MenuHilfePendrelImInternet", this, &TForm1::ButtonGlobalPendrelimWebClick),
        command("PopupMenuTaskbarInfobereichOeffnen", this, &TForm1::RestoreFromTray),
        command("PopupMenuTaskbarInfobereichBeenden", this, &TForm1::PopupMenuTaskbarInfobereichBeendenClick),
        settingsCommand("MenuEinstellungenKonfiguration", &SettingsController::ButtonGlobalKonfigurationClick),
        settingsCommand("ButtonGlobalLanguageOutput", &SettingsController::ButtonGlobalLanguageOutputClick),
    };
}

MessageTable &TForm1::messages()
{
    return m_settingsController->messages();
}

void TForm1::windowCreated(QWidget *window)
{
    m_settingsController->windowCreated(window);
}

ProgramTexts &TForm1::programTexts()
{
    return m_settingsController->programTexts();
}

Settings &TForm1::settings()
{
    return m_settingsController->settings();
}

KonfigurationControls &TForm1::konfigurationControls()
{
    return m_settingsController->konfigurationControls();
}

void TForm1::closeMainWindow()
{
    close();
}

// Runs inside the constructor, before the window shows. The data folder is worked out locally
// because m_state.DataDir is filled only in the start-up steps.
void TForm1::FormCreate()
{
    Commands::setErrorHandler([this](const std::exception &error) { AppExceptionHandler(error); });
    m_state.ProductName = Folders::kProductName;
    const QString programDir = Folders::runningProgramDir();
    m_settingsController->restorePlacement(Folders::dataDir(programDir) + QStringLiteral("conf-formplacement.ini"));
    Services::processEvents();
}

void TForm1::AppExceptionHandler(const std::exception &error)
{
    // A silenced error reaches the log alone; other errors open a message box.
    if (isSilencedError(error)) {
        qWarning("Silenced error: %s", error.what());
        return;
    }
    Services::messageBoxes().error(errorReason(error));
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The window is shown again whenever it returns from the notification area, and the start-up
    // must not run a second time.
    if (m_shown)
        return;
    m_shown = true;
    // After the message loop has started, so that a close in the start-up ends the program.
    QTimer::singleShot(0, this, [this] {
        Commands::run([this] { FormShow(); });
        // Also sent after a start-up that stopped early or failed, since FormShow catches the
        // exception itself.
        Q_EMIT startupFinished();
    });
}

void TForm1::FormShow()
{
    // The steps change the views many times over; they are painted once, when the start-up's
    // result shows or the steps end.
    PaintHold hold(centralWidget());
    // A step that throws skips those after it, but the window stays open with whatever was set up
    // so far.
    try {
        runStartupSteps();
    } catch (const std::exception &error) {
        Services::processEvents();
        qWarning("Start-up failed: %s", error.what());
        Services::messageBoxes().notice(messages()[Msg::StartupFailed]);
    }
}

// The order matters: later steps read fields that earlier ones fill, such as DataDir for
// ConfigFilePath. Wherever events are processed the user can close the window, hence the checks of
// m_closing between the later steps.
void TForm1::runStartupSteps()
{
    AppState &s = m_state;

    // 1
    s.ProgramStartTime = Services::clock().now();
    Commands::setErrorHandler([this](const std::exception &error) { AppExceptionHandler(error); });
    s.ProductName = Folders::kProductName;
    s.ProgramDir = Folders::runningProgramDir();
    s.TrayStartRequested = false;
    s.LanguageChanged = false;
    // Paths are joined without a separator, so ProgramDir has to end in a slash; DataDir follows
    // the same rule below.
    s.GermanLanguageFilePath = s.ProgramDir + Language::kGermanFile;
    s.EnglishLanguageFilePath = s.ProgramDir + Language::kEnglishFile;

    // 2
    if (Folders::isPortable(s.ProgramDir)) {
        // Done before step 17 copies the window title, so the suffix becomes part of
        // MainCaptionBase.
        setWindowTitle(windowTitle() + QStringLiteral(" - Portable Version"));
        setPanelColour(ui->PanelUntenFarbe, kRed);
    }
    s.DataDir = Folders::dataDir(s.ProgramDir);

    // 3
    s.UserProfileDir = Folders::userProfileDir();
    s.SystemDriveDir = Folders::systemDriveDir();

    // 4
    Files::makePath(s.DataDir + QStringLiteral("images/"));
    s.ConfigFilePath = s.DataDir + QStringLiteral("config.ini");

    // 5
    if (!Files::exists(s.ConfigFilePath)) {
        m_settingsController->ButtonGlobalCreateConfigIniClick();
        // The file itself is the test of success. Without it there is nothing to read settings
        // from, so the program closes before the lists are touched.
        if (!Files::exists(s.ConfigFilePath)) {
            Services::processEvents();
            Services::messageBoxes().notice(messages()[Msg::NoConfigFileEnding]);
            close();
            return;
        }
    }

    // 6 to 15
    m_settingsController->readConfiguration();
    // What writes killed at the last run left goes before the files are read or written again.
    Files::removeLeftoversIn(WriteFolders::of(s, settings()));

    // 16
    if (konfigurationControls().StartContacts)
        ToolButtonKontakteClick();
    else
        ToolButtonTermineClick();

    // 17
    s.MainCaptionBase = windowTitle();
    // Needs appWindows().Form1 to be set. That holds because these steps start from the message
    // loop, after AppWindows::create() has returned.
    s.EventCheckCaptionBase = appWindows().dialog<TOKBottomDlgEreignisCheck>()->windowTitle();
    m_settingsController->setCaptionsWithUserName();

    // 18
    s.AlarmWindowOffset = 0;
    s.AlarmFirstRun = true;
    // askToSaveOnClose goes by these two flags, so they start out clear, before the lists are
    // loaded.
    s.ContactsModified = false;
    s.DatesModified = false;
    s.ButtonsEnabled = false;
    s.DatesSortAscending = true;
    s.ContactsSortAscending = true;
    Services::processEvents();

    // 19
    contactsView()->ButtonKontakteDatenEinlesenClick();
    datesView()->ButtonTermineDatenEinlesenClick();
    s.StartupDataLoaded = true;
    // The window may have been closed during the events processed so far; going on would start the
    // check and the alarms in a program that is ending.
    if (m_closing)
        return;

    // 20
    m_eventCheck->setEventCheckStartupMode(true);
    if (settings().AutostartCheck)
        m_eventCheck->ButtonGlobalEreignisCheckClick();
    Services::processEvents();
    m_eventCheck->setEventCheckStartupMode(false);
    if (m_closing)
        return;

    // 21
    if (settings().AutostartAlarm)
        m_alarmSwitch->ButtonGlobalAlarmEinClick();
    Services::processEvents();
    if (m_closing)
        return;

    // 22
    if (s.TrayStartRequested) {
        // The timer minimises the window about 50 ms later and then stops itself. The request is
        // used up here.
        TimerErsterStartEventCheckInInfobereich->start();
        s.TrayStartRequested = false;
    }
    Services::processEvents();
}

void TForm1::setUpShell()
{
    // Both views exist from the start; the start-up's view switch decides which one shows.
    ui->PanelTermine->setVisible(false);

    // Texts go into a label of its own, stretched over the bar, and stay until the next
    // setStatusText. It has to exist before the first showView, which clears the text.
    auto *status = new QLabel(ui->StatusBar1);
    status->setObjectName(kStatusLabel);
    ui->StatusBar1->addWidget(status, 1);

    PopupMenuTaskbarInfobereich = new QMenu(this);
    PopupMenuTaskbarInfobereich->setObjectName(QStringLiteral("PopupMenuTaskbarInfobereich"));
    addMenuItem(PopupMenuTaskbarInfobereich, "PopupMenuTaskbarInfobereichOeffnen", QStringLiteral("Öffnen"));
    addMenuItem(PopupMenuTaskbarInfobereich, "PopupMenuTaskbarInfobereichBeenden", QStringLiteral("Beenden"));
    m_trayIcon = new NotificationAreaIcon(windowIcon(), PopupMenuTaskbarInfobereich, this);

    TimerSysTrayIconRefresh = new QTimer(this);
    TimerSysTrayIconRefresh->setObjectName(QStringLiteral("TimerSysTrayIconRefresh"));
    // 600000 ms are ten minutes.
    TimerSysTrayIconRefresh->setInterval(600000);
    TimerErsterStartEventCheckInInfobereich = new QTimer(this);
    TimerErsterStartEventCheckInInfobereich->setObjectName(QStringLiteral("TimerErsterStartEventCheckInInfobereich"));
    TimerErsterStartEventCheckInInfobereich->setInterval(50);

    // Going through Commands::run, an exception from these handlers ends in AppExceptionHandler
    // instead of leaving a Qt slot.
    connect(m_trayIcon, &NotificationAreaIcon::activated, this,
            [this] { Commands::run([this] { RestoreFromTray(); }); });
    connect(TimerSysTrayIconRefresh, &QTimer::timeout, this,
            [this] { Commands::run([this] { TimerSysTrayIconRefreshTimer(); }); });
    connect(TimerErsterStartEventCheckInInfobereich, &QTimer::timeout, this,
            [this] { Commands::run([this] { TimerErsterStartEventCheckInInfobereichTimer(); }); });
    // Only the refresh timer starts here; the other one waits for a start into the notification
    // area.
    TimerSysTrayIconRefresh->start();

    // F10 opens the menu bar, as on the original platform and on Linux desktops.
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this, &TForm1::openMenuBar);
    // On a low screen the views scroll, but a turn over a list or memo stays in that control.
    ControlWheel::keepIn(ui->ViewsScrollArea);
}

void TForm1::openMenuBar()
{
    // showView disables some menus with each view, so the first one that is visible and enabled is
    // opened. When there is none, the key does nothing.
    const QList<QAction *> menus = ui->MainMenu1->actions();
    for (QAction *menu : menus) {
        if (menu->isVisible() && menu->isEnabled()) {
            ui->MainMenu1->setActiveAction(menu);
            return;
        }
    }
}

ContactsView *TForm1::contactsView() const
{
    return ui->PanelKontakte;
}

DatesView *TForm1::datesView() const
{
    return ui->PanelTermine;
}

// --- Status bar and focus ---

void TForm1::setStatusText(const QString &text)
{
    ui->StatusBar1->findChild<QLabel *>(kStatusLabel)->setText(text);
}

void TForm1::ExportListToExcel(const ListTable &list, const QString &title, const SheetRoles &roles)
{
    const CommandFeedback feedback{[this](const QString &text) { setStatusText(text); }, {}};
    SpreadsheetExport::ExportListToExcel(list, title, roles, feedback, messages());
}

QString TForm1::statusText() const
{
    return ui->StatusBar1->findChild<QLabel *>(kStatusLabel)->text();
}

void TForm1::focusVisibleList()
{
    // Before the first showView no view is active, and there is no list to focus.
    if (m_activeView == MainView::None)
        return;
    findChild<QWidget *>(MainViews::layout(m_activeView).list)->setFocus();
}

void TForm1::registerFieldCommitter(std::function<void()> committer)
{
    // Committers are never removed, so whatever one captures has to live as long as this window
    // uses it.
    m_fieldCommitters.append(std::move(committer));
}

void TForm1::commitFocusedField()
{
    // All of them run, in the order of registration and whichever field has the focus, so each has
    // to cope with a field that has nothing to commit.
    for (const auto &commit : m_fieldCommitters)
        commit();
}

// --- Busy bracket ---

void TForm1::setBracketButtonsEnabled(bool closing)
{
    // Here closing means the end of the bracket: with false the buttons are switched off, with
    // true they come back as far as the state allows.
    const QStringList &names = BusyBracket::buttonNames();
    // Every command opens and closes the bracket: its buttons are looked up once.
    if (m_bracketButtons.isEmpty()) {
        const NamedChildren named(*this);
        for (const QString &name : names) {
            // The button at position i belongs to the name at position i; the loop below relies on
            // both lists having the same order.
            m_bracketButtons.append(named.find<QAbstractButton>(name));
            Q_ASSERT_X(m_bracketButtons.back(), "busy bracket", qPrintable(name));
        }
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString &name = names[i];
        QAbstractButton *button = m_bracketButtons[i];
        if (!closing) {
            button->setEnabled(false);
        } else if (const auto enabled = BusyBracket::enabledWhenClosed(name, m_state)) {
            // A button for which the rules give no value is left as it is, which after the opening
            // means disabled.
            button->setEnabled(*enabled);
        }
    }
}

// Opens the bracket. Without a later ButtonGlobalSetButtonsAufClick the buttons stay disabled and
// the busy cursor stays on.
void TForm1::ButtonGlobalSetButtonsZuClick()
{
    m_state.ButtonsEnabled = false;
    setBracketButtonsEnabled(false);
    BusyCursor::show();
}

void TForm1::ButtonGlobalSetButtonsAufClick()
{
    // Set before the buttons are updated, because enabledWhenClosed receives m_state and should
    // see the new value.
    m_state.ButtonsEnabled = true;
    setBracketButtonsEnabled(true);
    BusyCursor::hide();
}

// --- View switch ---

void TForm1::showView(MainView view)
{
    const MainViewLayout &layout = MainViews::layout(view);
    setStatusText(QString());
    auto *pressed = findChild<QToolButton *>(layout.toolButton);
    // A button that is not checkable ignores setChecked. So this one is made checkable first,
    // while the other is unchecked before it loses the property.
    pressed->setCheckable(true);
    pressed->setChecked(true);
    auto *released = findChild<QToolButton *>(layout.otherToolButton);
    released->setChecked(false);
    released->setCheckable(false);
    // The other view goes first: for a moment both shown, the window would grow to hold both.
    findChild<QWidget *>(layout.otherPanel)->setVisible(false);
    findChild<QWidget *>(layout.panel)->setVisible(true);
    for (const QString &menu : layout.menusEnabled)
        findChild<QMenu *>(menu)->menuAction()->setEnabled(true);
    for (const QString &menu : layout.menusDisabled)
        findChild<QMenu *>(menu)->menuAction()->setEnabled(false);
    // Stored before the call below, which looks up the list of the active view.
    m_activeView = view;
    focusVisibleList();
}

void TForm1::ToolButtonKontakteClick()
{
    showView(MainView::Contacts);
}

void TForm1::ToolButtonTermineClick()
{
    showView(MainView::Dates);
}

void TForm1::keyPressEvent(QKeyEvent *event)
{
    // The Return key is offered to the focused button first; whatever is not used there gets the
    // usual handling.
    if (!ReturnKey::pressFocusedButton(this, *event))
        QMainWindow::keyPressEvent(event);
}

// --- Closing ---

void TForm1::closeEvent(QCloseEvent *event)
{
    // Starts as true, so if FormClose fails without giving an answer the window still closes and
    // the user is not locked in.
    bool goesAhead = true;
    Commands::run([&] { goesAhead = FormClose(); });
    if (!goesAhead) {
        event->ignore();
        return;
    }
    // Set only once closing is certain: a refused close leaves the window working and a running
    // start-up going on.
    m_closing = true;
    m_settingsController->savePlacement();
    event->accept();
    // Needed because the application is set not to quit when its last window closes.
    endProgram();
}

bool TForm1::FormClose()
{
    // Comes first, so that text still being edited counts as a change when the question about
    // saving is decided.
    commitFocusedField();
    writeColumnWidthsOnClose(contactsView()->table(), QStringLiteral("ListViewColumnWidthContacts"),
                             settings().ListViewColumnWidthContacts);
    writeColumnWidthsOnClose(datesView()->table(), QStringLiteral("ListViewColumnWidthDates"),
                             settings().ListViewColumnWidthDates);
    return askToSaveOnClose();
}

void TForm1::writeColumnWidthsOnClose(const ListTable &list, const QString &key, const QString &readAtStart)
{
    // Widths never read at start (the start-up stopped early) are not written over the user's.
    if (readAtStart.isEmpty())
        return;
    try {
        // The list holds its view's real widths, in column order.
        const QString widths = ConfigRules::columnWidthsText(list);
        // Written only when the widths differ from those read at the start, so a close without
        // changes leaves the file alone.
        if (widths != readAtStart)
            IniFile(m_state.ConfigFilePath).writeValue(QStringLiteral("ListViews"), key, widths);
    } catch (const std::exception &error) {
        // Lost widths are no reason to keep the program open, so the failure goes to the log and
        // closing continues.
        qWarning("Writing %s into %s failed: %s", qPrintable(key), qPrintable(m_state.ConfigFilePath), error.what());
    }
}

bool TForm1::askToSaveOnClose()
{
    // A result of true lets the window close. That is so when no question is needed, when the user
    // declines to save, or when both lists end up saved.
    if (!WindowClosing::asksToSave(m_state, settings().SaveRequestOnClose))
        return true;
    try {
        if (!Services::messageBoxes().question(messages()[Msg::Confirmation], messages()[Msg::SaveListQuestion]))
            return true;
        // Both save buttons are clicked even where the feature switches hid them.
        if (m_state.ContactsModified)
            contactsView()->ButtonKontakteAbspeichernClick();
        if (m_state.DatesModified)
            datesView()->ButtonTermineAbspeichernClick();
    } catch (const std::exception &error) {
        // If saving the contacts throws, the dates are not tried. Their flag stays set, and the
        // test below keeps the window open.
        qWarning("Saving at closing failed: %s", error.what());
    }
    // The flags decide, not the return of the save calls, so a save that reported its failure
    // without throwing is noticed too.
    if (!m_state.ContactsModified && !m_state.DatesModified)
        return true;
    // A save that failed keeps the window open: unsaved changes are never dropped silently.
    Services::processEvents();
    Services::messageBoxes().notice(programTexts()[ProgramText::CloseKeptOpen]);
    return false;
}

void TForm1::endProgram()
{
    // Removed along with the stopped timers, so that neither a click on the icon nor a tick
    // reaches a window that is closing.
    m_trayIcon->remove();
    TimerSysTrayIconRefresh->stop();
    TimerErsterStartEventCheckInInfobereich->stop();
    // Dialogs are children of this window but still top-level widgets, so they appear in this
    // list; hidden ones are left alone.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible())
            window->close();
    }
    QCoreApplication::quit();
}

void TForm1::ButtonGlobalBeendenClick()
{
    close();
}

// --- Help ---

void TForm1::openWithShell(const QString &target, Msg failureMessage)
{
    // A refusal and an exception end in the same notice; only the exception's reason is logged.
    bool opened = false;
    try {
        opened = Services::shell().open(target);
    } catch (const std::exception &error) {
        qWarning("Opening %s failed: %s", qPrintable(target), error.what());
    }
    if (opened)
        return;
    Services::processEvents();
    Services::messageBoxes().notice(messages()[failureMessage]);
}

void TForm1::ButtonGlobalAnleitungClick()
{
    openWithShell(m_state.ProgramDir + QStringLiteral("manual.pdf"), Msg::ManualShowFailed);
}

void TForm1::ButtonGlobalFAQimWebClick()
{
    openWithShell(kFaqPage, Msg::WebPageShowFailed);
}

void TForm1::ButtonGlobalPendrelimWebClick()
{
    openWithShell(kHomePage, Msg::WebPageShowFailed);
}

void TForm1::MenuHilfeInfoClick()
{
    appWindows().dialog<TOKBottomDlgInfo>()->showModal();
}

// --- Debug dump ---

void TForm1::ButtonGlobalDebugClick()
{
    const QChar delimiter = DebugDump::kDelimiter;
    // Each entry pairs a file name with the function that writes it. These functions capture
    // locals by reference, so they may run only until this call returns.
    DebugDump::write(
        m_state.DataDir,
        {
            {DebugDump::kContactsFile,
             [&](const QString &path) { DelimitedListFile::save(contactsView()->table(), path, delimiter); }},
            {DebugDump::kDatesFile,
             [&](const QString &path) { DelimitedListFile::save(datesView()->table(), path, delimiter); }},
            {DebugDump::kBirthdayGridFile,
             [&](const QString &path) { contactsView()->birthdayGrid().SaveRowsDelimited(path, delimiter); }},
            {DebugDump::kEventCheckGridFile,
             [&](const QString &path) { m_eventCheck->grid().SaveRowsDelimited(path, delimiter); }},
            {DebugDump::kAlarmsShownFile,
             [&](const QString &path) { DelimitedListFile::save(m_alarmSwitch->alarmsShownTable(), path, delimiter); }},
        });
}

// --- Notification area ---

void TForm1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Every way of minimising arrives here, be it the title bar, the button or the start-up timer.
    // The flag keeps a window already in the notification area from being sent there again.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && !m_inTray)
        Commands::run([this] { ApplicationEvents1Minimize(); });
}

void TForm1::ApplicationEvents1Minimize()
{
    MinimizeToTray();
}

void TForm1::MinimizeToTray()
{
    if (m_inTray)
        return;
    // Without a notification area the window stays an ordinary minimised window that the task
    // bar can bring back.
    if (!m_trayIcon->add(TrayTip::text(m_state.ProductName, settings().UserName)))
        return;
    // Set before the hiding is queued, since the queued call checks it.
    m_inTray = true;
    // Minimising shows the window after reporting the change, so it is hidden afterwards.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The window may have been restored before this runs; hiding it then would leave it
            // with no icon to bring it back.
            if (m_inTray)
                hide();
        },
        Qt::QueuedConnection);
}

void TForm1::RefreshTrayIcon()
{
    // Called by the ten-minute timer, so a failure is only logged; a message box would keep coming
    // back.
    try {
        m_trayIcon->modify(TrayTip::text(m_state.ProductName, settings().UserName));
    } catch (const std::exception &error) {
        qWarning("Refreshing the notification-area icon failed: %s", error.what());
    }
}

// Also works when the window is not in the notification area, as a second start may ask for it at
// any time.
void TForm1::RestoreFromTray()
{
    m_trayIcon->remove();
    // Cleared before the window is shown, so that a hide still waiting in the queue does nothing.
    m_inTray = false;
    // Only the minimised bit is taken away; a window that was maximised before comes back
    // maximised.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    if (isHidden())
        show();
    raise();
    activateWindow();
    // A dialog open on the window takes the keys, which the window itself would not.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != this) {
        modal->raise();
        modal->activateWindow();
    }
}

void TForm1::ToolButtonInfobereichClick()
{
    // Minimising is enough: the state change leads through changeEvent to MinimizeToTray, as with
    // the title bar's button.
    showMinimized();
}

void TForm1::PopupMenuTaskbarInfobereichBeendenClick()
{
    Services::processEvents();
    close();
}

void TForm1::TimerSysTrayIconRefreshTimer()
{
    RefreshTrayIcon();
}

void TForm1::TimerErsterStartEventCheckInInfobereichTimer()
{
    showMinimized();
    // The timer repeats by default, and without this the window would be minimised again every 50
    // ms.
    TimerErsterStartEventCheckInInfobereich->stop();
}
