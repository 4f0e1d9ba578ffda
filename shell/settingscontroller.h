#pragma once

#include "config/messagetable.h"
#include "config/programtexts.h"
#include "config/qttranslation.h"
#include "config/settings.h"
#include "shell/windowsettingslog.h"

#include <QString>

class ContactsView;
class DatesView;
class QMainWindow;
class QWidget;
class ShellHost;
struct AppState;

// config.ini, the language files, the window placement and the feature switches: reads the
// settings at start and applies them to the windows, writes the default file and the settings
// dialog's values, and holds the settings, the settings dialog's control values and the message
// table. The settings dialog talks to it.
class SettingsController
{
public:
    SettingsController(ShellHost &host, AppState &state, QMainWindow &window, ContactsView &contacts, DatesView &dates);

    Settings &settings() { return m_settings; }
    KonfigurationControls &konfigurationControls() { return m_konfigurationControls; }
    MessageTable &messages() { return m_messages; }
    ProgramTexts &programTexts() { return m_programTexts; }

    // Writes config.ini with its defaults; a failure closes the main window.
    void ButtonGlobalCreateConfigIniClick();
    // Steps 6 to 15 of the start-up: config.ini into the settings and the settings dialog.
    void readConfiguration();
    // The main window's caption and the event-check dialog's, each its base and the user name.
    void setCaptionsWithUserName();
    // A dialog created on its first use gets what the settings gave the windows so far.
    void windowCreated(QWidget *window);

    // The language file to every window and the message table; Qt's own words follow the language.
    void ApplyLanguageFile();
    void WriteLanguageOutputFile();
    void ButtonGlobalLanguageOutputClick();

    // Opens the settings dialog inside the busy bracket.
    void ButtonGlobalKonfigurationClick();
    // The dialog's OK: checks and saves its values and applies them.
    void ButtonGlobalWriteKonfigClick();
    // The dialog's Abbrechen: reads config.ini back into the controls.
    void ButtonGlobalReadKonfigClick();
    // However the dialog closes, the copy of its controls follows them.
    void takeDialogControls();
    // A language radio button was clicked.
    void languageClicked();

    // conf-formplacement.ini
    void restorePlacement(const QString &placementFile);
    void savePlacement();

private:
    // Applies `apply` to every window that exists and keeps it for the dialogs created later
    // (WindowSettingsLog::keep).
    void applyToWindows(const QString &key, const WindowSettingsLog::Apply &apply);
    // What the start reader sets in windows other than the settings dialog.
    void applyFeatureSwitches();
    void applyAdditionalSettings();
    void fillDateStatusItems();
    void applyGradients();
    void fillCategoryList(const QString &name, const QStringList &items, const QString &ticked = QString());
    void setSearchResultColumns(bool resetWidths);
    // Writes the dialog's keys into config.ini in one save; false, after a notice naming the file
    // and the reason, when it could not be written.
    bool writeDialogKeys(const KonfigurationControls &controls);

    ShellHost &m_host;
    AppState &m_state;
    QMainWindow &m_window;
    ContactsView &m_contacts;
    DatesView &m_dates;
    MessageTable m_messages;
    ProgramTexts m_programTexts;
    Settings m_settings;
    KonfigurationControls m_konfigurationControls;
    QString m_placementFile;
    WindowSettingsLog m_windowSettings;
    QtTranslation m_qtTranslation;
};
