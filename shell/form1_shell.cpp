/*
 * Builds the parts of the main window that are made in code, connects menu items, buttons, timers
 * and the tray icon to their handlers, and carries out view switching, closing and the
 * notification area. setUpShell has to run first, because the status text methods and the tray
 * methods use objects it creates. Commands pass through Commands::run, and those from menu items
 * and tool buttons first commit the field being edited. Closing runs from closeEvent through
 * FormClose, which may refuse, to endProgram. m_state holds the modified marks and the busy flag,
 * m_activeView the shown view, and m_inTray whether the window is in the tray.
 */
#include "shell/form1.h"

#include "ui_contactsview.h"
#include "ui_datesview.h"
#include "ui_form1.h"

#include "app/busybracket.h"
#include "app/debugdump.h"
#include "lists/delimitedlistfile.h"
#include "app/traytip.h"
#include "config/configrules.h"
#include "config/defaultconfig.h"
#include "config/inifile.h"
#include "app/windowclosing.h"
#include "shell/appwindows.h"
#include "app/widgets/commands.h"
#include "shell/notificationareaicon.h"
#include "shell/okbottomdlginfo.h"
#include "contacts/widgets/contactsview.h"
#include "dates/widgets/datesview.h"
#include "platform/services.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

namespace {

const QString kHomePage = QStringLiteral("https://pendrel.example.org/");
const QString kFaqPage = QStringLiteral("https://pendrel.example.org/faq");

// Object name shared by setUpShell, which creates the label, and by setStatusText and statusText,
// which find it again.
const QString kStatusLabel = QStringLiteral("StatusBar1Text");

// The page marks of PageControlKontakte (ImageList1): 0 for a page, 1 for the active one.
QIcon pageMark(int index)
{
    return QIcon(index == 1 ? QStringLiteral(":/gui/icons/tab-active.png") : QStringLiteral(":/gui/icons/tab-inactive.png"));
}

// The object name is what connectCommands searches for, so it must match the name given there
// exactly. The action becomes a child of the menu, which puts it within reach of a findChild from
// the window.
QAction *addMenuItem(QMenu *menu, const char *name, const QString &text)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

// The order counts: connectCommands looks up the menu items by name and connects the tray icon and
// both timers, so all of them must exist before it is called.
void TForm1::setUpShell()
{
    contactsView()->setTable(&contactsTable);
    datesView()->setTable(&datesTable);
    // Both views exist from the start; the start-up's view switch decides which one shows.
    ui->PanelTermine->setVisible(false);

    auto *status = new QLabel(ui->StatusBar1);
    status->setObjectName(kStatusLabel);
    ui->StatusBar1->addWidget(status, 1);

    PopupMenuGlobalAlarmMenu = new QMenu(this);
    PopupMenuGlobalAlarmMenu->setObjectName(QStringLiteral("PopupMenuGlobalAlarmMenu"));
    addMenuItem(PopupMenuGlobalAlarmMenu, "PopupMenuGlobalAlarmMenuEin", QStringLiteral("Alarm einschalten"));
    addMenuItem(PopupMenuGlobalAlarmMenu, "PopupMenuGlobalAlarmMenuAus", QStringLiteral("Alarm ausschalten"))->setEnabled(false);
    ui->ToolButtonAlarm->setMenu(PopupMenuGlobalAlarmMenu);
    // In this mode the arrow part opens the menu, while a press on the button itself still emits
    // clicked and so reaches ToolButtonAlarmClick.
    ui->ToolButtonAlarm->setPopupMode(QToolButton::MenuButtonPopup);

    PopupMenuTaskbarInfobereich = new QMenu(this);
    PopupMenuTaskbarInfobereich->setObjectName(QStringLiteral("PopupMenuTaskbarInfobereich"));
    addMenuItem(PopupMenuTaskbarInfobereich, "PopupMenuTaskbarInfobereichOeffnen", QStringLiteral("Öffnen"));
    addMenuItem(PopupMenuTaskbarInfobereich, "PopupMenuTaskbarInfobereichBeenden", QStringLiteral("Beenden"));
    m_trayIcon = new NotificationAreaIcon(windowIcon(), PopupMenuTaskbarInfobereich, this);

    TimerSysTrayIconRefresh = new QTimer(this);
    TimerSysTrayIconRefresh->setObjectName(QStringLiteral("TimerSysTrayIconRefresh"));
    // In milliseconds: 600000 is ten minutes between refreshes of the tray text.
    TimerSysTrayIconRefresh->setInterval(600000);
    TimerErsterStartEventCheckInInfobereich = new QTimer(this);
    TimerErsterStartEventCheckInInfobereich->setObjectName(QStringLiteral("TimerErsterStartEventCheckInInfobereich"));
    // Only prepared here, not started. Once started it fires after 50 ms, and its handler stops it
    // again, so one start leads to one minimising.
    TimerErsterStartEventCheckInInfobereich->setInterval(50);

    connectCommands();
    // currentChanged reports later changes only, so the marks for the page open at the start are
    // set by a direct call.
    PageControlKontakteChange();
    TimerSysTrayIconRefresh->start();
}

// Three routes lead to the handlers: item finds an action by its object name, tool takes a tool
// button directly, and Commands::connect takes the other buttons. A handler for a new menu item
// therefore also needs an action with the very name passed to item.
void TForm1::connectCommands()
{
    // Menu items and tool buttons do not take the focus, so the field being typed in is written
    // into its record before their command runs.
    const auto item = [this](const char *name, void (TForm1::*handler)()) {
        // The search covers the whole window, including the popup menus made in setUpShell. A
        // misspelt name compiles and shows up only here at run time, through the assertion in
        // builds that have assertions on.
        auto *action = findChild<QAction *>(QString::fromLatin1(name));
        Q_ASSERT_X(action, "TForm1", name);
        // The handler pointer is copied into the slot, because the parameter of item is long gone
        // when the action is triggered.
        connect(action, &QAction::triggered, this, [this, handler] {
            Commands::run([&] {
                commitFocusedField();
                (this->*handler)();
            });
        });
    };
    const auto tool = [this](QToolButton *button, void (TForm1::*handler)()) {
        connect(button, &QToolButton::clicked, this, [this, handler] {
            Commands::run([&] {
                commitFocusedField();
                (this->*handler)();
            });
        });
    };

    // Shell
    tool(ui->ToolButtonKontakte, &TForm1::ToolButtonKontakteClick);
    tool(ui->ToolButtonTermine, &TForm1::ToolButtonTermineClick);
    tool(ui->ToolButtonEreignisCheck, &TForm1::ToolButtonEreignisCheckClick);
    tool(ui->ToolButtonAlarm, &TForm1::ToolButtonAlarmClick);
    tool(ui->ToolButtonInfobereich, &TForm1::ToolButtonInfobereichClick);
    item("MenuDateiBeenden", &TForm1::MenuDateiBeendenClick);
    item("MenuAnsichtKontakte", &TForm1::MenuAnsichtKontakteClick);
    item("MenuAnsichtTermine", &TForm1::MenuAnsichtTermineClick);
    item("MenuEinstellungenKonfiguration", &TForm1::MenuEinstellungenKonfigurationClick);
    item("MenuHilfeInfo", &TForm1::MenuHilfeInfoClick);
    item("MenuHilfeAnleitung", &TForm1::MenuHilfeAnleitungClick);
    item("MenuHilfeFAQImInternet", &TForm1::MenuHilfeFAQImInternetClick);
    item("MenuHilfePendrelImInternet", &TForm1::MenuHilfePendrelImInternetClick);
    item("PopupMenuTaskbarInfobereichOeffnen", &TForm1::PopupMenuTaskbarInfobereichOeffnenClick);
    item("PopupMenuTaskbarInfobereichBeenden", &TForm1::PopupMenuTaskbarInfobereichBeendenClick);
    Commands::connect(ui->ButtonGlobalBeenden, this, &TForm1::ButtonGlobalBeendenClick);
    Commands::connect(ui->ButtonGlobalDebug, this, &TForm1::ButtonGlobalDebugClick);
    // The page change, the tray icon and the two timers run their handlers without committing the
    // focused field first, unlike menu items and tool buttons.
    connect(ui->PanelKontakte->ui->PageControlKontakte, &QTabWidget::currentChanged, this,
            [this] { Commands::run([this] { PageControlKontakteChange(); }); });
    connect(m_trayIcon, &NotificationAreaIcon::activated, this, [this] { Commands::run([this] { RestoreFromTray(); }); });
    connect(TimerSysTrayIconRefresh, &QTimer::timeout, this, [this] { Commands::run([this] { TimerSysTrayIconRefreshTimer(); }); });
    connect(TimerErsterStartEventCheckInInfobereich, &QTimer::timeout, this,
            [this] { Commands::run([this] { TimerErsterStartEventCheckInInfobereichTimer(); }); });

    // Contacts
    Ui::ContactsView *c = contactsView()->ui;
    Commands::connect(c->ButtonKontakteAbspeichern, this, &TForm1::ButtonKontakteAbspeichernClick);
    Commands::connect(c->ButtonKontakteNeuerKontakt, this, &TForm1::ButtonKontakteNeuerKontaktClick);
    Commands::connect(c->ButtonKontakteKontaktKopieren, this, &TForm1::ButtonKontakteKontaktKopierenClick);
    Commands::connect(c->ButtonKontakteKontaktLoeschen, this, &TForm1::ButtonKontakteKontaktLoeschenClick);
    Commands::connect(c->ButtonKontakteExportTXT, this, &TForm1::ButtonKontakteExportTXTClick);
    Commands::connect(c->ButtonKontakteExportXLS, this, &TForm1::ButtonKontakteExportXLSClick);
    Commands::connect(c->ButtonKontakteSuche, this, &TForm1::ButtonKontakteSucheClick);
    Commands::connect(c->ButtonKontakteGeburtstagsliste, this, &TForm1::ButtonKontakteGeburtstagslisteClick);
    Commands::connect(c->ButtonKontakteSonstiges, this, &TForm1::ButtonKontakteSonstigesClick);
    Commands::connect(c->ButtonKontakteCacheEMailPrivat, this, &TForm1::ButtonKontakteCacheEMailPrivatClick);
    Commands::connect(c->ButtonKontakteCacheEMailGesch, this, &TForm1::ButtonKontakteCacheEMailGeschClick);
    Commands::connect(c->JvImgBtnKontakteCache, this, &TForm1::JvImgBtnKontakteCacheClick);
    Commands::connect(c->JvImgBtnKontakteCacheAdresse, this, &TForm1::JvImgBtnKontakteCacheAdresseClick);
    Commands::connect(c->JvImgBtnKontakteEMailSchreiben, this, &TForm1::JvImgBtnKontakteEMailSchreibenClick);
    Commands::connect(c->JvImgBtnKontakteTelefonbuchSucheImInternet, this, &TForm1::JvImgBtnKontakteTelefonbuchSucheImInternetClick);
    Commands::connect(c->JvImgBtnKontakteKartenAnzeigeImInternet, this, &TForm1::JvImgBtnKontakteKartenAnzeigeImInternetClick);
    Commands::connect(c->JvImgBtnKontakteWetterInternet, this, &TForm1::JvImgBtnKontakteWetterInternetClick);
    Commands::connect(c->JvImgBtnKontakteLinkAuswahl, this, &TForm1::JvImgBtnKontakteLinkAuswahlClick);
    Commands::connect(c->JvImgBtnKontakteLinkStarten, this, &TForm1::JvImgBtnKontakteLinkStartenClick);
    item("MenuDateiDasiKontakte", &TForm1::MenuDateiDasiKontakteClick);
    item("MenuDateiDawiKontakte", &TForm1::MenuDateiDawiKontakteClick);
    item("MenuKontaktExportTXT", &TForm1::MenuKontaktExportTXTClick);
    item("MenuKontaktDrucken", &TForm1::MenuKontaktDruckenClick);
    item("MenuKontaktZwischenablageAlles", &TForm1::MenuKontaktZwischenablageAllesClick);
    item("MenuKontaktZwischenablageAdressdaten", &TForm1::MenuKontaktZwischenablageAdressdatenClick);
    item("MenuKontaktEMailSchreiben", &TForm1::MenuKontaktEMailSchreibenClick);
    item("MenuKontaktTelefonbuchSucheImInternet", &TForm1::MenuKontaktTelefonbuchSucheImInternetClick);
    item("MenuKontaktKartenAnzeigeImInternet", &TForm1::MenuKontaktKartenAnzeigeImInternetClick);
    item("MenuKontaktWetterInternet", &TForm1::MenuKontaktWetterInternetClick);
    item("MenuKontaktListeKontakteSpeichern", &TForm1::MenuKontaktListeKontakteSpeichernClick);
    item("MenuKontaktListeNeuerKontakt", &TForm1::MenuKontaktListeNeuerKontaktClick);
    item("MenuKontaktListeKontaktKopieren", &TForm1::MenuKontaktListeKontaktKopierenClick);
    item("MenuKontaktListeKontaktLoeschen", &TForm1::MenuKontaktListeKontaktLoeschenClick);
    item("MenuKontaktListeDrucken", &TForm1::MenuKontaktListeDruckenClick);
    item("MenuKontaktListeExportTXT", &TForm1::MenuKontaktListeExportTXTClick);
    item("MenuKontaktListeExportXLS", &TForm1::MenuKontaktListeExportXLSClick);
    item("MenuKontaktListeExportHTM", &TForm1::MenuKontaktListeExportHTMClick);
    item("MenuKontaktListeExportCSVAlles", &TForm1::MenuKontaktListeExportCSVAllesClick);
    item("MenuKontaktListeExportCSVMyPhoneExplorer", &TForm1::MenuKontaktListeExportCSVMyPhoneExplorerClick);
    item("MenuKontaktListeExportCSVMail", &TForm1::MenuKontaktListeExportCSVMailClick);
    item("MenuKontaktListeImportCSVMail", &TForm1::MenuKontaktListeImportCSVMailClick);
    item("MenuKontaktListeSuche", &TForm1::MenuKontaktListeSucheClick);
    item("MenuKontaktListeGeburtstagslisteErstellen", &TForm1::MenuKontaktListeGeburtstagslisteErstellenClick);
    item("MenuKontaktListeJahrestagslisteErstellen", &TForm1::MenuKontaktListeJahrestagslisteErstellenClick);

    // Dates
    Ui::DatesView *d = datesView()->ui;
    Commands::connect(d->ButtonTermineAbspeichern, this, &TForm1::ButtonTermineAbspeichernClick);
    Commands::connect(d->ButtonTermineNeuerTermin, this, &TForm1::ButtonTermineNeuerTerminClick);
    Commands::connect(d->ButtonTermineTerminKopieren, this, &TForm1::ButtonTermineTerminKopierenClick);
    Commands::connect(d->ButtonTermineTerminAlsSerieKopieren, this, &TForm1::ButtonTermineTerminAlsSerieKopierenClick);
    Commands::connect(d->ButtonTermineTerminLoeschen, this, &TForm1::ButtonTermineTerminLoeschenClick);
    Commands::connect(d->ButtonTermineExportTXT, this, &TForm1::ButtonTermineExportTXTClick);
    Commands::connect(d->ButtonTermineSuche, this, &TForm1::ButtonTermineSucheClick);
    Commands::connect(d->ButtonTermineAufgabenliste, this, &TForm1::ButtonTermineAufgabenlisteClick);
    item("MenuDateiDasiTermine", &TForm1::MenuDateiDasiTermineClick);
    item("MenuDateiDawiTermine", &TForm1::MenuDateiDawiTermineClick);
    item("MenuTerminExportTXT", &TForm1::MenuTerminExportTXTClick);
    item("MenuTerminZwischenablage", &TForm1::MenuTerminZwischenablageClick);
    item("MenuTerminListeTermineSpeichern", &TForm1::MenuTerminListeTermineSpeichernClick);
    item("MenuTerminListeNeuerTermin", &TForm1::MenuTerminListeNeuerTerminClick);
    item("MenuTerminListeTerminKopieren", &TForm1::MenuTerminListeTerminKopierenClick);
    item("MenuTerminListeTerminAlsSerieKopieren", &TForm1::MenuTerminListeTerminAlsSerieKopierenClick);
    item("MenuTerminListeTerminLoeschen", &TForm1::MenuTerminListeTerminLoeschenClick);
    item("MenuTerminListeExportTXT", &TForm1::MenuTerminListeExportTXTClick);
    item("MenuTerminListeExportXLS", &TForm1::MenuTerminListeExportXLSClick);
    item("MenuTerminListeSuche", &TForm1::MenuTerminListeSucheClick);
    item("MenuTerminListeAufgabenlisteErstellen", &TForm1::MenuTerminListeAufgabenlisteErstellenClick);

    // Event check and alarm
    item("MenuEreignisseEreignisCheck", &TForm1::MenuEreignisseEreignisCheckClick);
    item("MenuEreignisseAlarmEin", &TForm1::MenuEreignisseAlarmEinClick);
    item("MenuEreignisseAlarmAus", &TForm1::MenuEreignisseAlarmAusClick);
    item("PopupMenuGlobalAlarmMenuEin", &TForm1::PopupMenuGlobalAlarmMenuEinClick);
    item("PopupMenuGlobalAlarmMenuAus", &TForm1::PopupMenuGlobalAlarmMenuAusClick);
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
    // The label is used without a check, so this must not be called before setUpShell has created
    // it.
    ui->StatusBar1->findChild<QLabel *>(kStatusLabel)->setText(text);
}

QString TForm1::statusText() const
{
    return ui->StatusBar1->findChild<QLabel *>(kStatusLabel)->text();
}

void TForm1::focusVisibleList()
{
    // Until the first switchView there is no active view, and so no list that could take the
    // focus.
    if (m_activeView == MainView::None)
        return;
    findChild<QWidget *>(MainViews::layout(m_activeView).list)->setFocus();
}

// Committers run in the order they were added. Whatever one captures has to stay valid for as long
// as commands can run on this window.
void TForm1::registerFieldCommitter(std::function<void()> committer)
{
    m_fieldCommitters.append(std::move(committer));
}

void TForm1::commitFocusedField()
{
    // Focus is not tested here: all registered committers are called, so each must cope with a
    // call while its own field is not the one being edited.
    for (const auto &commit : m_fieldCommitters)
        commit();
}

// --- Busy bracket ---

void TForm1::setBracketButtonsEnabled(bool closing)
{
    // The argument tells whether the busy bracket is being closed. With false, all listed buttons
    // are disabled; with true, BusyBracket decides for each name from m_state. A name it gives no
    // value for keeps the state it has.
    for (const QString &name : BusyBracket::buttonNames()) {
        auto *button = findChild<QAbstractButton *>(name);
        Q_ASSERT_X(button, "busy bracket", qPrintable(name));
        if (!closing) {
            button->setEnabled(false);
        } else if (const auto enabled = BusyBracket::enabledWhenClosed(name, m_state)) {
            // The test above asks whether there is a value, not whether it is true, so an answer
            // of false is applied too and disables the button.
            button->setEnabled(*enabled);
        }
    }
}

// Opens the busy bracket. ButtonsEnabled is a flag and not a depth: after two calls here, a single
// ButtonGlobalSetButtonsAufClick already enables the buttons again.
void TForm1::ButtonGlobalSetButtonsZuClick()
{
    m_state.ButtonsEnabled = 0;
    setBracketButtonsEnabled(false);
}

void TForm1::ButtonGlobalSetButtonsAufClick()
{
    // Set before the buttons are worked through, because enabledWhenClosed is handed m_state and
    // would otherwise get the busy value.
    m_state.ButtonsEnabled = 1;
    setBracketButtonsEnabled(true);
}

// --- View switch ---

void TForm1::switchView(MainView view)
{
    const MainViewLayout &layout = MainViews::layout(view);
    setStatusText(QString());
    auto *pressed = findChild<QToolButton *>(layout.toolButton);
    // A button ignores setChecked unless it is checkable, so this comes first. A click on the
    // button of the view already shown toggles it off before the handler runs; setChecked(true)
    // presses it in again.
    pressed->setCheckable(true);
    pressed->setChecked(true);
    auto *released = findChild<QToolButton *>(layout.otherToolButton);
    // The reverse order applies on release: the button is unchecked while it still accepts
    // setChecked, and only then made an ordinary button.
    released->setChecked(false);
    released->setCheckable(false);
    findChild<QWidget *>(layout.panel)->setVisible(true);
    findChild<QWidget *>(layout.otherPanel)->setVisible(false);
    // A menu is enabled through its menuAction, the entry seen in the menu bar. The layout lists
    // menus by object name, and the results are used unchecked, so the names must exist in the
    // window.
    for (const QString &menu : layout.menusEnabled)
        findChild<QMenu *>(menu)->menuAction()->setEnabled(true);
    for (const QString &menu : layout.menusDisabled)
        findChild<QMenu *>(menu)->menuAction()->setEnabled(false);
    // focusVisibleList reads m_activeView and focuses a list in the panel just shown, so the view
    // is recorded, and the panels are switched, before it is called.
    m_activeView = view;
    focusVisibleList();
}

void TForm1::ToolButtonKontakteClick()
{
    switchView(MainView::Contacts);
}

void TForm1::ToolButtonTermineClick()
{
    switchView(MainView::Dates);
}

void TForm1::PageControlKontakteChange()
{
    QTabWidget *pages = contactsView()->ui->PageControlKontakte;
    // All icons are set afresh, so the page that was left loses its mark without being remembered.
    // With three pages and index 1 current, the marks become 0, 1, 0.
    for (int i = 0; i < pages->count(); ++i)
        pages->setTabIcon(i, pageMark(i == pages->currentIndex() ? 1 : 0));
}

// --- Closing ---

void TForm1::closeEvent(QCloseEvent *event)
{
    // Read directly after Commands::run, so this depends on run having called the function before
    // it returns. A false from FormClose ignores the event and the window stays open.
    bool goesAhead = true;
    Commands::run([&] { goesAhead = FormClose(); });
    if (!goesAhead) {
        event->ignore();
        return;
    }
    m_closing = true;
    // Saved only after FormClose has agreed, and before endProgram takes the tray icon and the
    // other windows down.
    savePlacement();
    event->accept();
    endProgram();
}

// Returns whether the window may close. The field being edited is committed first, so that its
// text is in the record before the save question is decided. Column widths are written even if the
// user then declines to save or the closing is called off.
bool TForm1::FormClose()
{
    commitFocusedField();
    writeColumnWidthsOnClose(contactsTable, QStringLiteral("ListViewColumnWidthContacts"),
                             m_settings.ListViewColumnWidthContacts);
    writeColumnWidthsOnClose(datesTable, QStringLiteral("ListViewColumnWidthDates"), m_settings.ListViewColumnWidthDates);
    return askToSaveOnClose();
}

void TForm1::writeColumnWidthsOnClose(const ListTable &list, const QString &key, const QString &readAtStart)
{
    // Widths never read at start (the start-up stopped early) are not written over the user's.
    if (readAtStart.isEmpty())
        return;
    // A failed write is logged and goes no further, so an unwritable config.ini does not stop the
    // window from closing.
    try {
        // The list holds its view's real widths, in column order.
        const QString widths = ConfigRules::columnWidthsText(list);
        // Compared with the text read at the start, so the file is left alone when the widths have
        // not changed.
        if (widths != readAtStart)
            writeConfigValue(QStringLiteral("ListViews"), key, widths);
    } catch (const std::exception &error) {
        qWarning("Writing %s into %s failed: %s", qPrintable(key), qPrintable(m_state.ConfigFilePath), error.what());
    }
}

// True lets the window close: when there is nothing to ask, when the user declines to save, or
// when both modified marks are 0 afterwards. The save handlers report nothing back, so success is
// read from the marks alone.
bool TForm1::askToSaveOnClose()
{
    if (!WindowClosing::asksToSave(m_state, m_settings.SaveRequestOnClose))
        return true;
    try {
        // Declining returns at once with the marks still set; the changes are then given up by the
        // user's own choice.
        if (!Services::messageBoxes().question(m_messages[137], m_messages[89]))
            return true;
        // Both save buttons are clicked even where the feature switches hid them.
        if (m_state.ContactsModified == 1)
            ButtonKontakteAbspeichernClick();
        // If saving the contacts throws, this step is skipped. A DatesModified of 1 then stays 1,
        // and the check below keeps the window open.
        if (m_state.DatesModified == 1)
            ButtonTermineAbspeichernClick();
    } catch (const std::exception &error) {
        qWarning("Saving at closing failed: %s", error.what());
    }
    // Both marks must be 0. If the contacts were saved but the dates were not, the marks are 0 and
    // 1, and the window stays open with the notice.
    if (m_state.ContactsModified == 0 && m_state.DatesModified == 0)
        return true;
    // A save that failed keeps the window open: unsaved changes are never dropped silently.
    Services::processEvents();
    Services::messageBoxes().notice(QStringLiteral(
        "Die Änderungen konnten nicht gespeichert werden. Pendrel bleibt geöffnet, damit nichts verloren geht."));
    return false;
}

// Runs from closeEvent once the closing is settled. The timers are stopped so that no refresh
// reaches the tray icon after its removal.
void TForm1::endProgram()
{
    m_trayIcon->remove();
    TimerSysTrayIconRefresh->stop();
    TimerErsterStartEventCheckInInfobereich->stop();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // This window is left out because it is already inside its own closeEvent, and closing it
        // here would start that again.
        if (window != this && window->isVisible())
            window->close();
    }
    QCoreApplication::quit();
}

void TForm1::MenuDateiBeendenClick()
{
    // Goes through closeEvent like the window's own close button, so the save question is asked
    // and can still keep the program open.
    close();
}

void TForm1::ButtonGlobalBeendenClick()
{
    close();
}

// --- Help ---

void TForm1::openWithShell(const QString &target, int failureMessage)
{
    // Stays false both when the shell reports failure and when it throws, so the two cases end in
    // the same notice. The second argument is the index of that notice in m_messages.
    bool opened = false;
    try {
        opened = Services::shell().open(target);
    } catch (const std::exception &error) {
        qWarning("Opening %s failed: %s", qPrintable(target), error.what());
    }
    if (opened)
        return;
    Services::processEvents();
    Services::messageBoxes().notice(m_messages[failureMessage]);
}

void TForm1::ButtonGlobalAnleitungClick()
{
    // The file name is appended directly, so ProgramDir has to end in a separator.
    openWithShell(m_state.ProgramDir + QStringLiteral("manual.pdf"), 25);
}

void TForm1::ButtonGlobalFAQimWebClick()
{
    openWithShell(kFaqPage, 28);
}

void TForm1::ButtonGlobalPendrelimWebClick()
{
    openWithShell(kHomePage, 28);
}

void TForm1::MenuHilfeInfoClick()
{
    appWindows().OKBottomDlgInfo->showModal();
}

// --- Debug dump ---

void TForm1::ButtonGlobalDebugClick()
{
    const QChar delimiter = DebugDump::kDelimiter;
    // Each entry pairs a file name with the function that writes it to the path it is given. The
    // functions hold the delimiter by reference, so DebugDump::write has to call them before it
    // returns. The two grids write themselves; the three list tables go through DelimitedListFile.
    DebugDump::write(m_state.DataDir, {
        {DebugDump::kContactsFile, [&](const QString &path) { DelimitedListFile::save(contactsTable, path, delimiter); }},
        {DebugDump::kDatesFile, [&](const QString &path) { DelimitedListFile::save(datesTable, path, delimiter); }},
        {DebugDump::kBirthdayGridFile, [&](const QString &path) { SortGridGebtagListe.SaveRowsDelimited(path, delimiter); }},
        {DebugDump::kEventCheckGridFile, [&](const QString &path) { SortGridEreignisCheck.SaveRowsDelimited(path, delimiter); }},
        {DebugDump::kAlarmsShownFile, [&](const QString &path) { DelimitedListFile::save(alarmsShownTable, path, delimiter); }},
    });
}

// --- Notification area ---

void TForm1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // This event also comes when the window is maximised or restored, hence the isMinimized test.
    // With m_inTray already set, a further report of the minimised state starts nothing.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && !m_inTray)
        Commands::run([this] { ApplicationEvents1Minimize(); });
}

void TForm1::ApplicationEvents1Minimize()
{
    MinimizeToTray();
}

// Adds the tray icon, then hides the window in a queued call. The flag is set only after the icon
// was added, so the window is not hidden without an icon to bring it back.
void TForm1::MinimizeToTray()
{
    if (m_inTray)
        return;
    // Without a notification area the window stays an ordinary minimised window that the task
    // bar can bring back.
    if (!m_trayIcon->add(TrayTip::text(m_state.ProductName, m_settings.UserName)))
        return;
    m_inTray = true;
    // Minimising shows the window after reporting the change, so it is hidden afterwards.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // RestoreFromTray may have run before this queued call and cleared the flag. Hiding
            // regardless would take away the window the user has just brought back.
            if (m_inTray)
                hide();
        },
        Qt::QueuedConnection);
}

// The tip text is built anew, so a changed user name shows at the next tick. A failure is logged,
// and the next tick tries again.
void TForm1::RefreshTrayIcon()
{
    try {
        m_trayIcon->modify(TrayTip::text(m_state.ProductName, m_settings.UserName));
    } catch (const std::exception &error) {
        qWarning("Refreshing the notification-area icon failed: %s", error.what());
    }
}

void TForm1::RestoreFromTray()
{
    m_trayIcon->remove();
    // Cleared before the window is shown, so that a hide still waiting in the queue does nothing.
    // Left set, it would also make MinimizeToTray ignore the next minimising.
    m_inTray = false;
    // Removes the minimised bit alone: a window that was maximised before it went to the tray
    // comes back maximised.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    // Changing the window state does not make a hidden window visible, so show is still needed
    // after a stay in the tray.
    if (isHidden())
        show();
    raise();
    activateWindow();
}

void TForm1::ToolButtonInfobereichClick()
{
    // Only minimises; the state change arrives in changeEvent, which leads on to MinimizeToTray.
    // The button thus takes the same path as the title bar's minimise button.
    showMinimized();
}

void TForm1::PopupMenuTaskbarInfobereichOeffnenClick()
{
    RestoreFromTray();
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
    // A QTimer repeats until stopped. Without this the window would be minimised again every 50
    // ms.
    TimerErsterStartEventCheckInInfobereich->stop();
}

// Opens the file for this one value, with the same permissions argument as readConfiguration.
// Exceptions are left to the caller; writeColumnWidthsOnClose catches them.
void TForm1::writeConfigValue(const QString &section, const QString &key, const QString &value)
{
    IniFile(m_state.ConfigFilePath, DefaultConfig::kFilePermissions).writeValue(section, key, value);
}
