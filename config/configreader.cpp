/*
 * Turns the sections of a settings file into two parallel sets of values: the settings the program
 * works with and the values the settings dialog shows. Each reading step fetches its section,
 * applies the parsing rules and fallbacks, and fills the controls, the settings or both. At start
 * the steps also use the shared state, which supplies the data folder and the language file paths.
 * Reading back after a cancelled dialog goes through the same inner helpers, but with other rules
 * for a few switches and without the steps whose results must stay.
 */
#include "config/configreader.h"

#include "app/appstate.h"
#include "config/configrules.h"
#include "config/defaultconfig.h"
#include "config/featureswitches.h"
#include "platform/folders.h"
#include "config/inifile.h"
#include "lists/listtable.h"
#include "config/passwordcipher.h"

namespace {

using ConfigRules::switchIsOn;
using ConfigRules::SwitchRule;

// Stands in when the CSV export key is missing or empty. A newly written default file names
// export-contacts.csv instead, so this name appears only for a file without a value there.
const QString kDefaultCsvName = QStringLiteral("mail-datensaetze.csv");

// Text that is no colour leaves the target as it is, so a misspelt setting keeps the colour the
// control already holds.
void readColor(const IniSection &s, const char *key, ColorText::Color &target)
{
    if (const auto color = ColorText::fromText(s.value(QLatin1String(key))))
        target = *color;
}

} // namespace

// Only references are kept: the file, the state and both value sets must outlive the reader, and
// every reading method writes straight into the caller's objects.
ConfigReader::ConfigReader(const IniFile &file, AppState &state, Settings &settings, KonfigurationControls &controls)
    : m_file(file), m_state(state), m_settings(settings), m_controls(controls)
{
}

// Fetches the section anew on each call and returns it by value, so the reading methods share no
// section between them.
IniSection ConfigReader::section(const char *name) const
{
    return m_file.section(QLatin1String(name));
}

// Shared by the start and by readBack(). LanguageChanged is only ever raised here, never lowered;
// whoever acts on it has to reset it.
void ConfigReader::readGeneralControls(const IniSection &s)
{
    m_controls.Name = s.value(QStringLiteral("Name"));
    m_controls.StartContacts = switchIsOn(s.value(QStringLiteral("StartTabsheetContacts")), SwitchRule::OnUnlessZero);
    const bool english = ConfigRules::choosesEnglish(s.value(QStringLiteral("Language")));
    // Checking a language button from code counts as choosing it, so the next OK applies the
    // language file again.
    if (english != m_controls.LanguageEnglish)
        m_state.LanguageChanged = true;
    // Stored after the comparison above, which needs the previous choice; the other way round no
    // change would ever be noticed.
    m_controls.LanguageEnglish = english;
}

void ConfigReader::readGeneral()
{
    const IniSection s = section("General");
    m_settings.UserName = s.value(QStringLiteral("Name"));
    readGeneralControls(s);
    // Chosen from the control that readGeneralControls() has just filled, so that call must come
    // first. readBack() leaves this step out, and the path in use survives a cancelled dialog.
    m_settings.LanguageFilePath =
        m_controls.LanguageEnglish ? m_state.EnglishLanguageFilePath : m_state.GermanLanguageFilePath;
}

namespace {

// A file setting: the edit shows the text as read, or `whenEmpty` for an empty one; the path
// resolves it against the data folder.
void readFileSetting(const IniSection &section, const char *key, const QString &dataDir, QString &edit, QString &path,
                     const QString &whenEmpty = QString())
{
    edit = section.value(QLatin1String(key));
    if (edit.isEmpty())
        edit = whenEmpty;
    // Resolved after the fallback has been filled in, so the edit and the path name the same file.
    // With "contacts.dtb" as fallback, an empty key shows that name and resolves it too.
    path = Folders::resolveFileSetting(edit, dataDir);
}

} // namespace

// Kept apart from the data files because readBack() reads these names again, while the data file
// paths must stay as they were at start. An empty export name stays empty in its edit, except the
// CSV one, which gets its own fallback.
void ConfigReader::readExportFiles(const IniSection &s)
{
    const QString &dir = m_state.DataDir;
    const auto read = [&](const char *key, QString &edit, QString &path) { readFileSetting(s, key, dir, edit, path); };
    read("ExportContactsFile1", m_controls.ExportContactsFile1, m_settings.SingleContactTxtPath);
    read("ExportContactsFile2", m_controls.ExportContactsFile2, m_settings.AllContactsTxtPath);
    read("ExportContactsFile3", m_controls.ExportContactsFile3, m_settings.AllContactsHtmPath);
    read("ExportContactsFile4", m_controls.ExportContactsFile4, m_settings.BirthdayListPath);
    readFileSetting(s, "ExportContactsFile5", dir, m_controls.ExportContactsFile5, m_settings.ContactsCsvPath,
                    kDefaultCsvName);
    read("ExportContactsFile6", m_controls.ExportContactsFile6, m_settings.AnniversaryListPath);
    read("ExportDatesFile1", m_controls.ExportDatesFile1, m_settings.SingleDateTxtPath);
    read("ExportDatesFile2", m_controls.ExportDatesFile2, m_settings.AllDatesTxtPath);
}

void ConfigReader::readFiles()
{
    const IniSection s = section("Files");
    const QString &dir = m_state.DataDir;
    // A data file's key that is missing or empty (a config.ini the settings dialog wrote anew after
    // the file was deleted holds none) stands for its default name: taken as it stands, it would
    // name the data folder itself, and neither the file nor a backup could be read or written.
    const auto read = [&](const char *key, QString &edit, QString &path) {
        // Each key used with this helper must stand in the default file table, since
        // defaultFileName() asserts on an unknown one.
        readFileSetting(s, key, dir, edit, path, DefaultConfig::defaultFileName(QLatin1String(key)));
    };
    read("ContactsFile1", m_controls.ContactsFile1, m_settings.ContactsFilePath);
    read("ContactsFile2", m_controls.ContactsFile2, m_settings.ContactsBackupPath1);
    read("ContactsFile3", m_controls.ContactsFile3, m_settings.ContactsBackupPath2);
    read("ContactsFile4", m_controls.ContactsFile4, m_settings.ContactsBackupPath3);
    read("DatesFile1", m_controls.DatesFile1, m_settings.DatesFilePath);
    read("DatesFile2", m_controls.DatesFile2, m_settings.DatesBackupPath1);
    read("DatesFile3", m_controls.DatesFile3, m_settings.DatesBackupPath2);
    read("DatesFile4", m_controls.DatesFile4, m_settings.DatesBackupPath3);
    readExportFiles(s);
}

// Records what is switched off rather than what is on: a key that is missing, or holds anything
// but exactly "0", leaves its feature active. A feature added to FeatureSwitches::keys() is
// therefore active with older settings files.
void ConfigReader::readActivation()
{
    const IniSection s = section("Activation");
    // The loop below only appends, so without clearing, a second reading would keep old entries
    // and double the others.
    m_settings.DeactivatedFeatures.clear();
    for (const QString &key : FeatureSwitches::keys()) {
        if (!switchIsOn(s.value(key), SwitchRule::OnUnlessZero))
            m_settings.DeactivatedFeatures << key;
    }
    m_settings.SaveRequestOnClose = switchIsOn(s.value(FeatureSwitches::kSaveRequestOnClose), SwitchRule::OnUnlessZero);
}

void ConfigReader::readDelimiter()
{
    const IniSection s = section("Delimiter");
    // Only the first character is compared, so a longer setting keeps its whole text: ";x"
    // delimits with ";" and stays ";x" in the setting and the edit. An empty setting, or one
    // starting with a double quote, turns into "|" in all three targets. The emptiness test has to
    // come first, because at(0) needs a character.
    const auto read = [&](const char *key, QString &setting, QString &edit, QChar &delimiter) {
        setting = s.value(QLatin1String(key));
        delimiter = ConfigRules::delimiterChar(setting);
        // A setting whose first character cannot delimit is shown and kept as the bar it stands for.
        if (setting.isEmpty() || setting.at(0) != delimiter)
            setting = QString(delimiter);
        edit = setting;
    };
    read("DelimiterContactsFile", m_settings.DelimiterContactsFile, m_controls.DelimiterContactsFile,
         m_settings.ContactsDelimiter);
    read("DelimiterDatesFile", m_settings.DelimiterDatesFile, m_controls.DelimiterDatesFile, m_settings.DatesDelimiter);
}

// Fills setting and control with the same value for each key, so the dialog opens with what the
// program uses. A missing switch counts as off here, unlike the switches in General and
// Activation.
void ConfigReader::readEventCheck()
{
    const IniSection s = section("Event-Check");
    m_settings.AutostartCheck = switchIsOn(s.value(QStringLiteral("AutostartCheck")));
    m_controls.AutostartCheck = m_settings.AutostartCheck;

    const QString option = s.value(QStringLiteral("AutostartCheckOption"));
    // Compared as text, so "02", "5" and a missing key all fall back to option 1. The setting
    // keeps the option as text, the control as a number.
    if (option == QLatin1String("2") || option == QLatin1String("3") || option == QLatin1String("4")) {
        m_settings.AutostartCheckOption = option;
        m_controls.AutostartCheckOption = option.toInt();
    } else {
        m_settings.AutostartCheckOption = QStringLiteral("1");
        m_controls.AutostartCheckOption = 1;
    }

    m_settings.ContactsActivated = switchIsOn(s.value(QStringLiteral("ContactsActivated")));
    m_controls.ContactsActivated = m_settings.ContactsActivated;
    // The fallbacks, 10 days before and 4 after, apply when the text is missing or no number. Any
    // number that fits an int is taken as it stands, including 0.
    m_settings.LimitContactsDaysBefore = ConfigRules::toIntOr(s.value(QStringLiteral("LimitContactsDaysBefore")), 10);
    m_controls.LimitContactsDaysBefore = m_settings.LimitContactsDaysBefore;
    m_settings.LimitContactsDaysAfter = ConfigRules::toIntOr(s.value(QStringLiteral("LimitContactsDaysAfter")), 4);
    m_controls.LimitContactsDaysAfter = m_settings.LimitContactsDaysAfter;

    m_settings.DatesActivated = switchIsOn(s.value(QStringLiteral("DatesActivated")));
    m_controls.DatesActivated = m_settings.DatesActivated;
    m_settings.LimitDatesDaysBefore = ConfigRules::toIntOr(s.value(QStringLiteral("LimitDatesDaysBefore")), 10);
    m_controls.LimitDatesDaysBefore = m_settings.LimitDatesDaysBefore;
    m_settings.LimitDatesDaysAfter = ConfigRules::toIntOr(s.value(QStringLiteral("LimitDatesDaysAfter")), 4);
    m_controls.LimitDatesDaysAfter = m_settings.LimitDatesDaysAfter;
}

void ConfigReader::readAlarm()
{
    const IniSection s = section("Alarm");
    const auto read = [&](const char *key, bool &setting, bool &box) {
        setting = switchIsOn(s.value(QLatin1String(key)));
        box = setting;
    };
    read("AutostartAlarm", m_settings.AutostartAlarm, m_controls.AutostartAlarm);
    read("ContactsAlarmActivated", m_settings.ContactsAlarmActivated, m_controls.ContactsAlarmActivated);
    read("DatesAlarmActivated", m_settings.DatesAlarmActivated, m_controls.DatesAlarmActivated);
    read("AlarmAudioSignal", m_settings.AlarmAudioSignal, m_controls.AlarmAudioSignal);
    read("AlarmAudioSignalRepeat", m_settings.AlarmAudioSignalRepeat, m_controls.AlarmAudioSignalRepeat);
    // Depends on the sound switch read above, so it must follow that read. The repeat switch keeps
    // its own value even while its box is disabled.
    m_controls.AlarmAudioSignalRepeatEnabled = m_controls.AlarmAudioSignal;
    read("ShowAlsoOldAlarmsOfTheDayAtProgramstart", m_settings.ShowAlsoOldAlarmsOfTheDayAtProgramstart,
         m_controls.ShowAlsoOldAlarmsOfTheDayAtProgramstart);
    m_settings.AlarmMinutesBefore = ConfigRules::toIntOr(s.value(QStringLiteral("AlarmMinutesBefore")), 10);
    // The setting keeps the number and the control the padded text: 10 shows as "010", while 1200
    // stays 1200 in the setting but shows as "999".
    m_controls.AlarmMinutesBefore = ConfigRules::minutesDisplay(m_settings.AlarmMinutesBefore);
}

// Fills the controls only; no setting is written here. The rule passed in affects just the last
// switch: with its key missing, the start reads it as on and readBack() as off.
void ConfigReader::readMailControls(SwitchRule mailtoRule)
{
    const IniSection s = section("Mail-Configuration");
    m_controls.NameFrom = s.value(QStringLiteral("Name_From"));
    m_controls.MailAddressFrom = s.value(QStringLiteral("Mail-Address_From"));
    m_controls.MailAddressesReplyTo = s.value(QStringLiteral("Mail-Addresses_ReplyTo"));
    m_controls.SMTPHostname = s.value(QStringLiteral("SMTP-Hostname"));
    m_controls.SMTPPort = s.value(QStringLiteral("SMTP-Port"));
    m_controls.UserID = s.value(QStringLiteral("UserID"));
    // The file holds the password enciphered; from here on the control carries the deciphered
    // text.
    m_controls.Password = PasswordCipher::Decrypt(s.value(QStringLiteral("Password")));
    m_controls.MailAddressesCC = s.value(QStringLiteral("Mail-Addresses_CC"));
    m_controls.MailAddressesBCC = s.value(QStringLiteral("Mail-Addresses_BCC"));
    m_controls.Subject = s.value(QStringLiteral("Subject"));
    // The keys count from 1 and the array from 0: i = 0 reads Body-Template_1 and i = 4 reads
    // Body-Template_5.
    for (int i = 0; i < 5; ++i)
        m_controls.BodyTemplates[i] = s.value(QStringLiteral("Body-Template_%1").arg(i + 1));
    m_controls.ExternalStandardMailProgram =
        switchIsOn(s.value(QStringLiteral("External-Standard-Mail-Program")), mailtoRule);
}

void ConfigReader::readMailConfiguration()
{
    readMailControls(SwitchRule::OnUnlessZero);
}

void ConfigReader::readAdditionalControls(const IniSection &s, bool debugFromFile)
{
    m_controls.SearchOnTyping = switchIsOn(s.value(QStringLiteral("Contacts-SearchOnTyping")));
    m_controls.RemovedColumnsInSearchresult = s.value(QStringLiteral("Contacts-RemovedColumnsInSearchresult"));
    const bool debug = switchIsOn(s.value(QStringLiteral("Debug")));
    // At start the file can only switch the box on: if it is already ticked and the file says "0",
    // it stays ticked. When reading back, the file decides, and the same "0" clears it.
    if (debugFromFile || debug)
        m_controls.Debug = debug;
    m_controls.ContactsURLPhonebookStandardSearch = s.value(QStringLiteral("Contacts-URLPhonebookStandardSearch"));
    m_controls.ContactsURLPhonebookReverseSearch = s.value(QStringLiteral("Contacts-URLPhonebookReverseSearch"));
    m_controls.ContactsURLMap = s.value(QStringLiteral("Contacts-URLMap"));
    m_controls.ContactsURLWeather = s.value(QStringLiteral("Contacts-URLWeather"));
    readColor(s, "ColorContactsLeft", m_controls.ColorContactsLeft);
    readColor(s, "ColorContactsRight", m_controls.ColorContactsRight);
    readColor(s, "ColorDatesLeft", m_controls.ColorDatesLeft);
    readColor(s, "ColorDatesRight", m_controls.ColorDatesRight);
    m_controls.ContactCategories = s.value(QStringLiteral("ContactCategories"));
    m_controls.DateCategories = s.value(QStringLiteral("DateCategories"));
}

void ConfigReader::readAdditional()
{
    const IniSection s = section("Additional");
    readAdditionalControls(s, false);
    // Copies from the controls, so they must be filled first; called earlier, it would apply the
    // values from before the reading.
    ConfigRules::applyAdditional(m_controls, m_settings);
    // Tests the control rather than the file's text, so a box ticked before the reading switches
    // the mode on as well.
    if (m_controls.Debug)
        m_settings.DebugMode = true;
}

void ConfigReader::readSortKeys(const IniSection &s)
{
    // Pointers let one loop fill three separate members; their order must match the number in the
    // key.
    const std::array<int *, 3> fields = {&m_settings.ListViewSortDates1Field, &m_settings.ListViewSortDates2Field,
                                         &m_settings.ListViewSortDates3Field};
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        *fields[i] = ConfigRules::toIntOr(s.value(QStringLiteral("ListViewSortDates%1Field").arg(n)), i + 1);
        m_controls.SortField[i] = *fields[i];
        m_controls.SortAscending[i] =
            switchIsOn(s.value(QStringLiteral("ListViewSortDates%1Ascending").arg(n)), SwitchRule::OnUnlessZero);
    }
}

void ConfigReader::readListViews(ListTable &contacts, ListTable &dates)
{
    const IniSection s = section("ListViews");
    m_settings.ListViewColumnWidthContacts = s.value(QStringLiteral("ListViewColumnWidthContacts"));
    // The default text also replaces the empty setting, so the stored text and the widths applied
    // to the list belong together.
    if (m_settings.ListViewColumnWidthContacts.isEmpty())
        m_settings.ListViewColumnWidthContacts = DefaultConfig::contactsColumnWidths();
    ConfigRules::applyColumnWidths(m_settings.ListViewColumnWidthContacts, contacts);
    m_settings.ListViewColumnWidthDates = s.value(QStringLiteral("ListViewColumnWidthDates"));
    if (m_settings.ListViewColumnWidthDates.isEmpty())
        m_settings.ListViewColumnWidthDates = DefaultConfig::kDatesColumnWidths;
    ConfigRules::applyColumnWidths(m_settings.ListViewColumnWidthDates, dates);

    // Emptied first so that another reading does not append the captions twice. They are copied as
    // they are now, so the dates list needs its columns and final captions before this runs.
    m_controls.SortFieldItems.clear();
    for (const ListColumn &column : dates.columns())
        m_controls.SortFieldItems << column.caption;
    readSortKeys(s);
}

// Applies nothing to windows or lists. Data file paths, activated features, column widths and the
// language file path keep their values from the start.
void ConfigReader::readBack()
{
    // If the control's language differs from the file's, this raises LanguageChanged here too.
    readGeneralControls(section("General"));
    m_settings.UserName = m_controls.Name;
    readExportFiles(section("Files"));
    // Writes the settings as well as the controls, as do the event check, the alarm and the sort
    // fields below.
    readDelimiter();
    readEventCheck();
    readAlarm();
    readMailControls(SwitchRule::OnWhenOne);
    readAdditionalControls(section("Additional"), true);
    readSortKeys(section("ListViews"));
}
