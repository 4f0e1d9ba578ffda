#pragma once

#include "config/configrules.h"
#include "config/settings.h"

struct AppState;
class IniFile;
class IniSection;
class ListTable;

// Reads config.ini into the shared settings and the values of the settings dialog's controls,
// one section at a time. At start every section is read with all its targets (the caller applies
// the language file between General and Files); when the dialog is cancelled, readBack() reads
// the file again into fewer targets, leaving what was applied at start as it is.
class ConfigReader
{
public:
    ConfigReader(const IniFile &file, AppState &state, Settings &settings, KonfigurationControls &controls);

    // Start, in this order.
    void readGeneral();
    void readFiles();
    void readActivation();
    void readDelimiter();
    void readEventCheck();
    void readAlarm();
    void readMailConfiguration();
    void readAdditional();
    // Widths into both lists; the dates list's column captions become the sort boxes' items.
    void readListViews(ListTable &contacts, ListTable &dates);

    // Cancelling the dialog: every section but Activation, the data-file keys and the widths,
    // into the controls and the settings they stand for; what the start applied to windows
    // (language, search-on-typing, search columns, debug button, web addresses, gradients,
    // category lists) stays.
    void readBack();

private:
    IniSection section(const char *name) const;
    // The controls of General; sets LanguageChanged when the language choice changes.
    void readGeneralControls(const IniSection &s);
    void readExportFiles(const IniSection &s);
    void readMailControls(ConfigRules::SwitchRule mailtoRule);
    void readAdditionalControls(const IniSection &s, bool debugFromFile);
    void readSortKeys(const IniSection &s);

    const IniFile &m_file;
    AppState &m_state;
    Settings &m_settings;
    KonfigurationControls &m_controls;
};
