#pragma once

#include "app/appstate.h"
#include "app/listtable.h"
#include "app/messagetable.h"
#include "app/settings.h"
#include "app/sortgrid.h"
#include "dates/eventcheck.h"

#include <QMainWindow>

#include <exception>

namespace Ui {
class TForm1;
}

// The main window: the two views, the menus and tool bar, the status bar and the hidden command
// buttons. Its handlers are the program's commands.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    Ui::TForm1 *ui;

    AppState &state() { return m_state; }
    MessageTable &messages() { return m_messages; }
    Settings &settings() { return m_settings; }
    // The values of the settings dialog's controls as the readers left them.
    KonfigurationControls &konfigurationControls() { return m_konfigurationControls; }

    // The start-up script; runs once, after the message loop has started.
    void FormShow();
    void AppExceptionHandler(const std::exception &error);

    // Whether a close was requested and went ahead (the start-up then runs no further step).
    bool isClosing() const { return m_closing; }

    // Handlers are grouped by area; each group's definitions live in its own source file
    // (form1.cpp, form1_settings.cpp, contacts/widgets/form1_contacts.cpp,
    // dates/widgets/form1_dates.cpp, form1_eventcheck.cpp, form1_alarm.cpp).

    // --- Configuration and language ---
    void ButtonGlobalCreateConfigIniClick();
    void ApplyLanguageFile();
    void WriteLanguageOutputFile();
    void ButtonGlobalLanguageOutputClick();

    // --- Main window shell ---
    // The data tables behind JvListViewKontakte and JvListViewTermine (children of the window
    // with those names).
    ListTable contactsTable;
    ListTable datesTable;
    void ToolButtonKontakteClick();
    void ToolButtonTermineClick();

    // --- Contacts ---
    void ButtonKontakteDatenEinlesenClick();

    // --- Dates ---
    void ButtonTermineDatenEinlesenClick();

    // --- Event check ---
    // The hidden work grids: the birthday and anniversary lists' (8 columns), and the event
    // check's result, whose row r is item r - 1 of the result dialog. The debug dump writes both.
    TSortGrid SortGridGebtagListe{8, 2, 1};
    TSortGrid SortGridEreignisCheck{EventCheck::kGridColumns, 2, 1};
    void ButtonGlobalEreignisCheckClick();
    // The dialogs of the check in step 20 of the start-up offer to end the program or go to the
    // notification area; afterwards those two buttons are hidden for good.
    void setEventCheckStartupMode(bool on);

    // --- Alarm ---
    void ButtonGlobalAlarmEinClick();

Q_SIGNALS:
    // Emitted once the start-up script has run (whether or not it completed).
    void startupFinished();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void runStartupSteps();
    // Steps 6 to 15: config.ini into the settings and the settings dialog.
    void readConfiguration();
    // What the start reader sets in windows other than the settings dialog.
    void applyFeatureSwitches();
    void applyAdditionalSettings();
    void fillDateStatusItems();
    void restorePlacement();
    void savePlacement();
    bool startViewIsContacts() const;
    void setCaptionsWithUserName();

    AppState m_state;
    MessageTable m_messages;
    Settings m_settings;
    KonfigurationControls m_konfigurationControls;
    QString m_placementFile;
    bool m_shown = false;
    bool m_closing = false;
};
