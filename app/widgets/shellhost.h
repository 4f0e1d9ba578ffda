#pragma once

#include "app/mainview.h"

#include <functional>

class ListTable;
class QString;
class MessageTable;
class ProgramTexts;
class QWidget;
struct AppState;
struct KonfigurationControls;
struct Settings;
struct SheetRoles;

// What the views, their commands and the dialogs may ask of the main window. They reach the
// shell only through this: the shared state and settings, the status bar, the busy bracket,
// the typed field's commit, the view switch and the window's closing.
class ShellHost
{
public:
    virtual ~ShellHost() = default;

    virtual AppState &state() = 0;
    virtual MessageTable &messages() = 0;
    // Our own notices that the message table does not hold.
    virtual ProgramTexts &programTexts() = 0;
    virtual Settings &settings() = 0;
    // The values of the settings dialog's controls as the readers or the dialog left them.
    virtual KonfigurationControls &konfigurationControls() = 0;

    virtual void setStatusText(const QString &text) = 0;
    // The busy bracket: disables the views' action buttons and shows the busy pointer, and gives
    // them back.
    virtual void ButtonGlobalSetButtonsZuClick() = 0;
    virtual void ButtonGlobalSetButtonsAufClick() = 0;

    // An editing panel registers a function that writes the value of its focused field into its
    // record; commands that take no focus run them all first.
    virtual void registerFieldCommitter(std::function<void()> committer) = 0;
    virtual void commitFocusedField() = 0;

    // The view the commands work in; kept while the window sits in the notification area.
    virtual MainView activeView() const = 0;
    // The view switch of the tool buttons.
    virtual void showView(MainView view) = 0;
    // Gives the focus to the list of the active view.
    virtual void focusVisibleList() = 0;

    // Closes the main window the ordinary way (the closing may still ask to save).
    virtual void closeMainWindow() = 0;
    // Brings the main window back from the notification area or the task bar, raised and active
    // (a dialog open on it takes the keys).
    virtual void RestoreFromTray() = 0;

    // A window made after the start (an alarm window) gets what the settings gave the windows so
    // far, the language file's texts among them, as if it had been there from the start.
    virtual void windowCreated(QWidget *window) = 0;

    // --- Spreadsheet export ---
    // ExportListToExcel: `list` into a new workbook that the spreadsheet program shows, with the
    // main window's status bar; raises on failure for the caller to report.
    virtual void ExportListToExcel(const ListTable &list, const QString &title, const SheetRoles &roles) = 0;

protected:
    ShellHost() = default;
    ShellHost(const ShellHost &) = delete;
    ShellHost &operator=(const ShellHost &) = delete;
};
