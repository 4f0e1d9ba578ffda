#pragma once

#include "app/appstate.h"
#include "app/mainview.h"
#include "app/widgets/shellhost.h"
#include "config/messagetable.h"

#include <QMainWindow>

#include <exception>
#include <functional>
#include <memory>

class AlarmSwitch;
class CommandTable;
class ContactsView;
class DatesView;
class EventCheckCommand;
class ListTable;
class NotificationAreaIcon;
class QAbstractButton;
class QMenu;
class QTimer;
class RecordSelector;
class SettingsController;
struct CommandBinding;

namespace Ui {
class TForm1;
}

// The main window, the shell around the two views: the start-up sequence, the view switch, the
// busy bracket, the status bar, the notification area, the closing, help and the debug dump. The
// views, the event check, the alarm and the settings own their commands; the command table
// connects the menus, the tool bar and the buttons to them.
class TForm1 : public QMainWindow, public ShellHost
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The start-up script; runs once, after the message loop has started.
    void FormShow();
    void AppExceptionHandler(const std::exception &error);
    // Whether a close was requested and went ahead (the start-up then runs no further step).
    bool isClosing() const { return m_closing; }

    // --- What the views and dialogs may ask (ShellHost) ---
    AppState &state() override { return m_state; }
    MessageTable &messages() override;
    ProgramTexts &programTexts() override;
    Settings &settings() override;
    KonfigurationControls &konfigurationControls() override;
    void setStatusText(const QString &text) override;
    void ButtonGlobalSetButtonsZuClick() override;
    void ButtonGlobalSetButtonsAufClick() override;
    void registerFieldCommitter(std::function<void()> committer) override;
    void commitFocusedField() override;
    MainView activeView() const override { return m_activeView; }
    void showView(MainView view) override;
    void focusVisibleList() override;
    void closeMainWindow() override;
    void RestoreFromTray() override;
    void windowCreated(QWidget *window) override;
    void ExportListToExcel(const ListTable &list, const QString &title, const SheetRoles &roles) override;

    QString statusText() const;

    // --- The parts the window is made of ---
    ContactsView *contactsView() const;
    DatesView *datesView() const;
    EventCheckCommand &eventCheck() { return *m_eventCheck; }
    AlarmSwitch &alarmSwitch() { return *m_alarmSwitch; }
    SettingsController &settingsController() { return *m_settingsController; }
    RecordSelector &records() { return *m_records; }
    // The menus', tool bar's and buttons' commands.
    CommandTable &commandTable() { return *m_commands; }

    // --- Shell commands ---
    void ToolButtonKontakteClick();
    void ToolButtonTermineClick();
    // The closing: column widths, the save question. False when the window is to stay open.
    bool FormClose();
    void ButtonGlobalBeendenClick();
    void ButtonGlobalDebugClick();
    void ToolButtonInfobereichClick();
    void TimerSysTrayIconRefreshTimer();
    void TimerErsterStartEventCheckInInfobereichTimer();
    bool isInTray() const { return m_inTray; }
    NotificationAreaIcon *trayIcon() const { return m_trayIcon; }

Q_SIGNALS:
    // Emitted once the start-up script has run (whether or not it completed).
    void startupFinished();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();
    void runStartupSteps();
    void setUpShell();
    void openMenuBar();
    QList<CommandBinding> commandBindings();
    void setBracketButtonsEnabled(bool closing);
    void writeColumnWidthsOnClose(const ListTable &list, const QString &key, const QString &readAtStart);
    bool askToSaveOnClose();
    void endProgram();
    void openWithShell(const QString &target, Msg failureMessage);

    // Help
    void MenuHilfeInfoClick();
    void ButtonGlobalAnleitungClick();
    void ButtonGlobalFAQimWebClick();
    void ButtonGlobalPendrelimWebClick();

    // Notification area
    void MinimizeToTray();
    void RefreshTrayIcon();
    void ApplicationEvents1Minimize();
    void PopupMenuTaskbarInfobereichBeendenClick();

    Ui::TForm1 *ui;
    AppState m_state;
    bool m_shown = false;
    bool m_closing = false;
    MainView m_activeView = MainView::None;
    bool m_inTray = false;
    NotificationAreaIcon *m_trayIcon = nullptr;
    QTimer *TimerSysTrayIconRefresh = nullptr;
    QTimer *TimerErsterStartEventCheckInInfobereich = nullptr;
    QMenu *PopupMenuTaskbarInfobereich = nullptr;
    QList<std::function<void()>> m_fieldCommitters;
    QList<QAbstractButton *> m_bracketButtons; // in the order of BusyBracket::buttonNames()
    std::unique_ptr<SettingsController> m_settingsController;
    std::unique_ptr<RecordSelector> m_records;
    std::unique_ptr<EventCheckCommand> m_eventCheck;
    std::unique_ptr<AlarmSwitch> m_alarmSwitch;
    std::unique_ptr<CommandTable> m_commands;
};
