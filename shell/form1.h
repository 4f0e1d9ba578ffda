#pragma once

#include "app/appstate.h"
#include "lists/listtable.h"
#include "app/mainview.h"
#include "config/messagetable.h"
#include "config/programtexts.h"
#include "config/settings.h"
#include "lists/sortgrid.h"
#include "dates/eventcheck.h"

#include <QMainWindow>

#include <exception>
#include <functional>
#include <memory>

class AlarmController;
class AlarmWindows;
class ContactsView;
class DatesView;
class NotificationAreaIcon;
class QMenu;
class QTimer;
class SoundPlayer;
struct AlarmOptions;
struct AlarmTarget;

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
    ProgramTexts &programTexts() { return m_programTexts; }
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
    void MenuEinstellungenKonfigurationClick();
    void ButtonGlobalKonfigurationClick();
    void ButtonGlobalWriteKonfigClick();
    void ButtonGlobalReadKonfigClick();

    // --- Main window shell ---
    // The data tables behind JvListViewKontakte and JvListViewTermine (children of the window
    // with those names).
    ListTable contactsTable;
    ListTable datesTable;
    void ToolButtonKontakteClick();
    void ToolButtonTermineClick();
    void MenuAnsichtKontakteClick();
    void MenuAnsichtTermineClick();
    void ButtonGlobalSetButtonsZuClick();
    void ButtonGlobalSetButtonsAufClick();
    void PageControlKontakteChange();
    // The closing: column widths, the save question. False when the window is to stay open.
    bool FormClose();
    void MenuDateiBeendenClick();
    void ButtonGlobalBeendenClick();
    void MenuHilfeInfoClick();
    void MenuHilfeAnleitungClick();
    void MenuHilfeFAQImInternetClick();
    void MenuHilfePendrelImInternetClick();
    void ButtonGlobalAnleitungClick();
    void ButtonGlobalFAQimWebClick();
    void ButtonGlobalPendrelimWebClick();
    void ButtonGlobalDebugClick();

    // The view the commands work in; kept while the window sits in the notification area.
    MainView activeView() const { return m_activeView; }
    // Gives the focus to the list of the active view.
    void focusVisibleList();
    void setStatusText(const QString &text);
    QString statusText() const;

    // An editing panel registers a function that writes the value of its focused field into
    // the selected record. Menu items, tool buttons and the closing run them first, so that a
    // value being typed is not lost to a command that does not take the focus.
    void registerFieldCommitter(std::function<void()> committer);
    void commitFocusedField();

    ContactsView *contactsView() const;
    DatesView *datesView() const;

    // --- Notification area ---
    void MinimizeToTray();
    void RefreshTrayIcon();
    void RestoreFromTray();
    void ApplicationEvents1Minimize();
    void ToolButtonInfobereichClick();
    void PopupMenuTaskbarInfobereichOeffnenClick();
    void PopupMenuTaskbarInfobereichBeendenClick();
    void TimerSysTrayIconRefreshTimer();
    void TimerErsterStartEventCheckInInfobereichTimer();
    bool isInTray() const { return m_inTray; }
    NotificationAreaIcon *trayIcon() const { return m_trayIcon; }
    QTimer *TimerSysTrayIconRefresh = nullptr;
    QTimer *TimerErsterStartEventCheckInInfobereich = nullptr;
    QMenu *PopupMenuTaskbarInfobereich = nullptr;

    // --- Contacts ---
    void ButtonKontakteDatenEinlesenClick();
    void ButtonKontakteCreateDBFileClick();
    void ButtonKontakteDatenSchreibenClick();
    void ButtonKontakteAbspeichernClick();
    void ButtonKontakteDatensicherungClick();
    void ButtonKontakteDatenwiederherstellungClick();
    void ButtonKontakteNeuerKontaktClick();
    void ButtonKontakteKontaktKopierenClick();
    void ButtonKontakteKontaktLoeschenClick();
    void ButtonKontakteKontaktAusdruckenClick();
    void ButtonKontakteAusdruckenClick();
    void ButtonKontakteKontaktExportTXTClick();
    void ButtonKontakteExportTXTClick();
    void ButtonKontakteExportXLSClick();
    void ButtonKontakteExportHTMClick();
    void ButtonKontakteExportCSVAllesClick();
    void ButtonKontakteExportCSVMyPhoneClick();
    void ButtonKontakteExportCSVClick();
    void ButtonKontakteImportCSVClick();
    void ButtonKontakteSucheClick();
    void ButtonKontakteGeburtstagslisteClick();
    void ButtonKontakteJahrestagslisteClick();
    void ButtonKontakteAlterClick();
    void ButtonKontakteSonstigesClick();
    void ButtonKontakteCacheEMailPrivatClick();
    void ButtonKontakteCacheEMailGeschClick();
    void JvImgBtnKontakteCacheClick();
    void JvImgBtnKontakteCacheAdresseClick();
    void JvImgBtnKontakteEMailSchreibenClick();
    void JvImgBtnKontakteTelefonbuchSucheImInternetClick();
    void JvImgBtnKontakteKartenAnzeigeImInternetClick();
    void JvImgBtnKontakteWetterInternetClick();
    void JvImgBtnKontakteLinkAuswahlClick();
    void JvImgBtnKontakteLinkStartenClick();
    void MenuDateiDasiKontakteClick();
    void MenuDateiDawiKontakteClick();
    void MenuKontaktExportTXTClick();
    void MenuKontaktDruckenClick();
    void MenuKontaktZwischenablageAllesClick();
    void MenuKontaktZwischenablageAdressdatenClick();
    void MenuKontaktEMailSchreibenClick();
    void MenuKontaktTelefonbuchSucheImInternetClick();
    void MenuKontaktKartenAnzeigeImInternetClick();
    void MenuKontaktWetterInternetClick();
    void MenuKontaktListeKontakteSpeichernClick();
    void MenuKontaktListeNeuerKontaktClick();
    void MenuKontaktListeKontaktKopierenClick();
    void MenuKontaktListeKontaktLoeschenClick();
    void MenuKontaktListeDruckenClick();
    void MenuKontaktListeExportTXTClick();
    void MenuKontaktListeExportXLSClick();
    void MenuKontaktListeExportHTMClick();
    void MenuKontaktListeExportCSVAllesClick();
    void MenuKontaktListeExportCSVMyPhoneExplorerClick();
    void MenuKontaktListeExportCSVMailClick();
    void MenuKontaktListeImportCSVMailClick();
    void MenuKontaktListeSucheClick();
    void MenuKontaktListeGeburtstagslisteErstellenClick();
    void MenuKontaktListeJahrestagslisteErstellenClick();
    // Fills the editing panel from the row the list selected (-1: none, the panel stays).
    void JvListViewKontakteSelectItem(int row);
    void JvListViewKontakteColumnClick(int column);
    // Also run by the commands that read the selected contact's notes.
    void MemoKontakteSonstigesExit();
    void DateTimePickerKontakteGeburtstagChnge();

    // --- Dates ---
    void ButtonTermineDatenEinlesenClick();
    void ButtonTermineCreateDBFileClick();
    void ButtonTermineDatenSchreibenClick();
    void ButtonTermineAbspeichernClick();
    void ButtonTermineDatensicherungClick();
    void ButtonTermineDatenwiederherstellungClick();
    void ButtonTermineNeuerTerminClick();
    void ButtonTermineTerminKopierenClick();
    void ButtonTermineTerminAlsSerieKopierenClick();
    void ButtonTermineTerminLoeschenClick();
    void ButtonTermineTerminExportTXTClick();
    void ButtonTermineTerminInZwischenablageClick();
    void ButtonTermineExportTXTClick();
    void ButtonTermineExportXLSClick();
    void ButtonTermineSucheClick();
    void ButtonTermineAufgabenlisteClick();
    void ButtonTermineCompareListviewClick();
    // The dates list's events: a row was selected (fills the editing panel), a column header
    // was clicked (sorts by that column).
    void JvListViewTermineSelectItem();
    void JvListViewTermineColumnClick(int column);
    // The date panel's controls. Enter marks the dates modified; Exit writes the control's
    // value into the record the panel shows and, for most fields, re-sorts by the three keys.
    void EditTermineThemaEnter();
    void DateTimePickerTermineFaelligkeitsdatumEnter();
    void DateTimePickerTermineFaelligkeitszeitEnter();
    void ComboBoxTerminePrioEnter();
    void ComboBoxTermineStatusEnter();
    void CheckBoxTerminDeaktiviertEnter();
    void CheckListBoxTermineKategorieEnter();
    void EditTermineKontaktEnter();
    void MemoTermineBeschreibungEnter();
    void EditTermineThemaExit();
    void DateTimePickerTermineFaelligkeitsdatumExit();
    void DateTimePickerTermineFaelligkeitszeitExit();
    void ComboBoxTerminePrioExit();
    void ComboBoxTermineStatusExit();
    void CheckBoxTerminDeaktiviertExit();
    void CheckListBoxTermineKategorieExit();
    void EditTermineKontaktExit();
    void MemoTermineBeschreibungExit();
    void MenuDateiDasiTermineClick();
    void MenuDateiDawiTermineClick();
    void MenuTerminExportTXTClick();
    void MenuTerminZwischenablageClick();
    void MenuTerminListeTermineSpeichernClick();
    void MenuTerminListeNeuerTerminClick();
    void MenuTerminListeTerminKopierenClick();
    void MenuTerminListeTerminAlsSerieKopierenClick();
    void MenuTerminListeTerminLoeschenClick();
    void MenuTerminListeExportTXTClick();
    void MenuTerminListeExportXLSClick();
    void MenuTerminListeSucheClick();
    void MenuTerminListeAufgabenlisteErstellenClick();

    // --- Event check ---
    // The hidden work grids: the birthday and anniversary lists' (8 columns), and the event
    // check's result, whose row r is item r - 1 of the result dialog. The debug dump writes both.
    TSortGrid SortGridGebtagListe{8, 2, 1};
    TSortGrid SortGridEreignisCheck{EventCheck::kGridColumns, 2, 1};
    void ButtonGlobalEreignisCheckClick();
    void MenuEreignisseEreignisCheckClick();
    void ToolButtonEreignisCheckClick();
    // The dialogs of the check in step 20 of the start-up offer to end the program or go to the
    // notification area; afterwards those two buttons are hidden for good.
    void setEventCheckStartupMode(bool on);

    // --- Alarm ---
    void ButtonGlobalAlarmEinClick();
    void ButtonGlobalAlarmAusClick();
    void MenuEreignisseAlarmEinClick();
    void MenuEreignisseAlarmAusClick();
    void PopupMenuGlobalAlarmMenuEinClick();
    void PopupMenuGlobalAlarmMenuAusClick();
    void ToolButtonAlarmClick();
    QMenu *PopupMenuGlobalAlarmMenu = nullptr;
    // "Öffnen" of an alarm window: the alarm's record selected in its view, the window back from
    // the notification area.
    void openAlarmRecord(const AlarmTarget &target);
    // The switch and TimerAlarm.
    AlarmController &alarm() { return *m_alarm; }
    // The alarm windows opened since start.
    AlarmWindows &alarmWindows() { return *m_alarmWindows; }
    // JvListViewAlarmBereitsAngezeigt: the alarms shown since start.
    ListTable alarmsShownTable;

Q_SIGNALS:
    // Emitted once the start-up script has run (whether or not it completed).
    void startupFinished();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Shell set-up, in form1_shell.cpp.
    void setUpShell();
    // The dates list's order and events and the date panel's controls, in form1_dates.cpp.
    void setUpDates();
    void connectCommands();
    void switchView(MainView view);
    void setBracketButtonsEnabled(bool closing);
    void writeColumnWidthsOnClose(const ListTable &list, const QString &key, const QString &readAtStart);
    bool askToSaveOnClose();
    void endProgram();
    // Writes one key into config.ini, keeping the rest of the file.
    void writeConfigValue(const QString &section, const QString &key, const QString &value);
    void openWithShell(const QString &target, int failureMessage);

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

    // Alarm, in form1_alarm.cpp.
    void setUpAlarm();
    // The tool button's caption and the menu entries as the switch stands.
    void applyAlarmSwitchState();

    // Contacts view, in contacts/widgets/form1_contacts.cpp.
    void setUpContacts();
    // The Enter and Exit rules of every field control of the contact panel.
    void contactFieldEnter();
    void contactFieldExit(const QWidget *control);
    // The control's value in its stored form into row `row`.
    void storeContactField(int row, const QWidget *control);
    // Enables the save button for a modified list outside a busy bracket.
    void contactsMarkedModified();

    AppState m_state;
    MessageTable m_messages;
    ProgramTexts m_programTexts;
    Settings m_settings;
    KonfigurationControls m_konfigurationControls;
    QString m_placementFile;
    bool m_shown = false;
    bool m_closing = false;
    MainView m_activeView = MainView::None;
    bool m_inTray = false;
    NotificationAreaIcon *m_trayIcon = nullptr;
    QList<std::function<void()>> m_fieldCommitters;
    // Declared in this order so that the switch goes before the windows it opens.
    std::unique_ptr<SoundPlayer> m_sound;
    std::unique_ptr<AlarmWindows> m_alarmWindows;
    std::unique_ptr<AlarmController> m_alarm;
};
