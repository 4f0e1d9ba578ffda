/*
 * Carries the settings dialog's values to their two destinations: the Settings the running program
 * uses and the keys of the ini file. checkedForSaving has to come first, because applySaved and
 * writeSaved copy the selections and the lead time without checking them again. Both should then
 * be given the same checked controls, or memory and file would disagree. No state is kept here
 * between calls; everything passes through the parameters.
 */
#include "config/settingsdialogrules.h"

#include "app/appstate.h"
#include "config/colortext.h"
#include "config/configrules.h"
#include "platform/folders.h"
#include "config/inifile.h"
#include "config/passwordcipher.h"

namespace SettingsDialogRules {

using ConfigRules::switchText;

namespace {

// Kept as text because the control and the ini key hold the lead time as typed, leading zero
// included. The numeric fallback in applySaved is 10 as well, so change the two together.
const QString kDefaultMinutes = QStringLiteral("010");
// Used only when the path in memory is resolved; writeSaved still writes the empty edit as an
// empty value.
const QString kDefaultCsvName = QStringLiteral("mail-datensaetze.csv");

} // namespace

QString minutesOnLeave(const QString &text)
{
    // The pointer-like result is tested before it is read, so text that is no number falls through
    // to the default. "5" stays "5", while "0", "1000" and "abc" all become "010".
    const auto minutes = ConfigRules::toInt(text);
    return minutes && *minutes >= 1 && *minutes <= 999 ? text : kDefaultMinutes;
}

KonfigurationControls checkedForSaving(KonfigurationControls c, const Settings &current)
{
    // A negative index means nothing is selected: with -1 selected and a current setting of 10,
    // the result is 10. An index beyond the last item is not caught here and passes through
    // unchanged.
    const auto keep = [](int &selected, int setting) {
        if (selected < 0)
            selected = setting;
    };
    keep(c.LimitContactsDaysBefore, current.LimitContactsDaysBefore);
    keep(c.LimitContactsDaysAfter, current.LimitContactsDaysAfter);
    keep(c.LimitDatesDaysBefore, current.LimitDatesDaysBefore);
    keep(c.LimitDatesDaysAfter, current.LimitDatesDaysAfter);
    // The sort fields start at -1 in the controls, so boxes that were never given a selection keep
    // the current sort keys. Index and setting share one numbering, hence no offset.
    keep(c.SortField[0], current.ListViewSortDates1Field);
    keep(c.SortField[1], current.ListViewSortDates2Field);
    keep(c.SortField[2], current.ListViewSortDates3Field);
    // Repeats the check made on leaving the edit, so that applySaved and writeSaved both start
    // from the corrected text.
    c.AlarmMinutesBefore = minutesOnLeave(c.AlarmMinutesBefore);
    return c;
}

// Changes an existing Settings in place. No line here assigns the data-file paths, the delimiters
// or the column widths, so the caller has to pass the settings in use and not a fresh object.
void applySaved(const KonfigurationControls &c, const AppState &state, Settings &s)
{
    s.UserName = c.Name;
    s.LanguageFilePath = c.LanguageEnglish ? state.EnglishLanguageFilePath : state.GermanLanguageFilePath;

    // Settings gets the resolved path, while writeSaved stores the edit's own text. The ini file
    // therefore keeps what was typed and is not tied to the present data folder.
    const auto path = [&](const QString &edit) { return Folders::resolveFileSetting(edit, state.DataDir); };
    s.SingleContactTxtPath = path(c.ExportContactsFile1);
    s.AllContactsTxtPath = path(c.ExportContactsFile2);
    s.AllContactsHtmPath = path(c.ExportContactsFile3);
    s.BirthdayListPath = path(c.ExportContactsFile4);
    s.ContactsCsvPath = path(c.ExportContactsFile5.isEmpty() ? kDefaultCsvName : c.ExportContactsFile5);
    s.AnniversaryListPath = path(c.ExportContactsFile6);
    s.SingleDateTxtPath = path(c.ExportDatesFile1);
    s.AllDatesTxtPath = path(c.ExportDatesFile2);

    s.AutostartCheck = c.AutostartCheck;
    // An option outside 1 to 4 leaves the earlier choice standing. writeSaved has the same
    // condition, and the two must stay alike. The setting is text, so option 3 is stored as "3".
    if (c.AutostartCheckOption >= 1 && c.AutostartCheckOption <= 4)
        s.AutostartCheckOption = QString::number(c.AutostartCheckOption);
    s.ContactsActivated = c.ContactsActivated;
    // The combo boxes list the numbers from "0" upwards, so the selected index is itself the
    // number of days: index 10 means ten days. Items that started at another number would need a
    // conversion here and in writeSaved.
    s.LimitContactsDaysBefore = c.LimitContactsDaysBefore;
    s.LimitContactsDaysAfter = c.LimitContactsDaysAfter;
    s.DatesActivated = c.DatesActivated;
    s.LimitDatesDaysBefore = c.LimitDatesDaysBefore;
    s.LimitDatesDaysAfter = c.LimitDatesDaysAfter;

    s.AutostartAlarm = c.AutostartAlarm;
    s.ContactsAlarmActivated = c.ContactsAlarmActivated;
    s.DatesAlarmActivated = c.DatesAlarmActivated;
    s.AlarmAudioSignal = c.AlarmAudioSignal;
    s.AlarmAudioSignalRepeat = c.AlarmAudioSignalRepeat;
    s.ShowAlsoOldAlarmsOfTheDayAtProgramstart = c.ShowAlsoOldAlarmsOfTheDayAtProgramstart;
    // After checkedForSaving the text is known to convert; the fallback matters only for controls
    // that skipped that step.
    s.AlarmMinutesBefore = ConfigRules::toIntOr(c.AlarmMinutesBefore, 10);

    ConfigRules::applyAdditional(c, s);
    s.DebugMode = c.Debug;

    // Only the sort fields go over, as Settings has no members for the directions; writeSaved
    // takes those straight from the controls.
    s.ListViewSortDates1Field = c.SortField[0];
    s.ListViewSortDates2Field = c.SortField[1];
    s.ListViewSortDates3Field = c.SortField[2];
}

// The data-file paths and the delimiters are left out, since their edits are read-only; this
// function never sets their keys.
void writeSaved(const KonfigurationControls &c, IniFile &file)
{
    // The key is taken as Latin-1, here and in the section helpers below, so key names have to
    // stay plain ASCII. An umlaut in a UTF-8 source would arrive as two wrong characters.
    const auto general = [&](const char *key, const QString &value) {
        file.setValue(QStringLiteral("General"), QLatin1String(key), value);
    };
    general("Name", c.Name);
    general("StartTabsheetContacts", switchText(c.StartContacts));
    // The language is stored as a fixed English word and not as a switch, whichever language the
    // program is showing.
    general("Language", c.LanguageEnglish ? QStringLiteral("English") : QStringLiteral("German"));

    const auto files = [&](const char *key, const QString &value) {
        file.setValue(QStringLiteral("Files"), QLatin1String(key), value);
    };
    files("ExportContactsFile1", c.ExportContactsFile1);
    files("ExportContactsFile2", c.ExportContactsFile2);
    files("ExportContactsFile3", c.ExportContactsFile3);
    files("ExportContactsFile4", c.ExportContactsFile4);
    files("ExportContactsFile5", c.ExportContactsFile5);
    files("ExportContactsFile6", c.ExportContactsFile6);
    files("ExportDatesFile1", c.ExportDatesFile1);
    files("ExportDatesFile2", c.ExportDatesFile2);

    const auto check = [&](const char *key, const QString &value) {
        file.setValue(QStringLiteral("Event-Check"), QLatin1String(key), value);
    };
    check("AutostartCheck", switchText(c.AutostartCheck));
    // Without a valid option the key is not touched, so the file keeps the value it had.
    if (c.AutostartCheckOption >= 1 && c.AutostartCheckOption <= 4)
        check("AutostartCheckOption", QString::number(c.AutostartCheckOption));
    check("ContactsActivated", switchText(c.ContactsActivated));
    check("LimitContactsDaysBefore", QString::number(c.LimitContactsDaysBefore));
    check("LimitContactsDaysAfter", QString::number(c.LimitContactsDaysAfter));
    check("DatesActivated", switchText(c.DatesActivated));
    check("LimitDatesDaysBefore", QString::number(c.LimitDatesDaysBefore));
    check("LimitDatesDaysAfter", QString::number(c.LimitDatesDaysAfter));

    const auto alarm = [&](const char *key, const QString &value) {
        file.setValue(QStringLiteral("Alarm"), QLatin1String(key), value);
    };
    alarm("AutostartAlarm", switchText(c.AutostartAlarm));
    alarm("ContactsAlarmActivated", switchText(c.ContactsAlarmActivated));
    alarm("DatesAlarmActivated", switchText(c.DatesAlarmActivated));
    alarm("AlarmAudioSignal", switchText(c.AlarmAudioSignal));
    alarm("AlarmAudioSignalRepeat", switchText(c.AlarmAudioSignalRepeat));
    alarm("ShowAlsoOldAlarmsOfTheDayAtProgramstart", switchText(c.ShowAlsoOldAlarmsOfTheDayAtProgramstart));
    // Written as text and not as the converted number, so "010" keeps its leading zero in the
    // file.
    alarm("AlarmMinutesBefore", c.AlarmMinutesBefore);

    const auto mail = [&](const char *key, const QString &value) {
        file.setValue(QStringLiteral("Mail-Configuration"), QLatin1String(key), value);
    };
    mail("Name_From", c.NameFrom);
    mail("Mail-Address_From", c.MailAddressFrom);
    mail("Mail-Addresses_ReplyTo", c.MailAddressesReplyTo);
    mail("SMTP-Hostname", c.SMTPHostname);
    mail("SMTP-Port", c.SMTPPort);
    mail("UserID", c.UserID);
    // The control holds the password in plain text, so it has to pass through the cipher before it
    // reaches the file object. Code that reads this key needs the matching decryption.
    mail("Password", PasswordCipher::Encrypt(c.Password));
    mail("Mail-Addresses_CC", c.MailAddressesCC);
    mail("Mail-Addresses_BCC", c.MailAddressesBCC);
    mail("Subject", c.Subject);
    // The array counts from 0 and the keys from 1: BodyTemplates[0] goes to Body-Template_1. The
    // bound has to match the array's size of five.
    for (int i = 0; i < 5; ++i)
        file.setValue(QStringLiteral("Mail-Configuration"), QStringLiteral("Body-Template_%1").arg(i + 1),
                      c.BodyTemplates[i]);
    mail("External-Standard-Mail-Program", switchText(c.ExternalStandardMailProgram));

    const auto additional = [&](const char *key, const QString &value) {
        file.setValue(QStringLiteral("Additional"), QLatin1String(key), value);
    };
    additional("Contacts-SearchOnTyping", switchText(c.SearchOnTyping));
    additional("Contacts-RemovedColumnsInSearchresult", c.RemovedColumnsInSearchresult);
    // The debug box belongs to the general values of the controls, but its key lives in the
    // Additional section.
    additional("Debug", switchText(c.Debug));
    additional("Contacts-URLPhonebookStandardSearch", c.ContactsURLPhonebookStandardSearch);
    additional("Contacts-URLPhonebookReverseSearch", c.ContactsURLPhonebookReverseSearch);
    additional("Contacts-URLMap", c.ContactsURLMap);
    additional("Contacts-URLWeather", c.ContactsURLWeather);
    additional("ColorContactsLeft", ColorText::toText(c.ColorContactsLeft));
    additional("ColorContactsRight", ColorText::toText(c.ColorContactsRight));
    additional("ColorDatesLeft", ColorText::toText(c.ColorDatesLeft));
    additional("ColorDatesRight", ColorText::toText(c.ColorDatesRight));
    additional("ContactCategories", c.ContactCategories);
    additional("DateCategories", c.DateCategories);

    const QString listViews = QStringLiteral("ListViews");
    // Index 0 becomes ListViewSortDates1Field. Fields and directions have separate loops so that
    // all three field keys are set before the first direction key.
    for (int i = 0; i < 3; ++i)
        file.setValue(listViews, QStringLiteral("ListViewSortDates%1Field").arg(i + 1),
                      QString::number(c.SortField[i]));
    for (int i = 0; i < 3; ++i)
        file.setValue(listViews, QStringLiteral("ListViewSortDates%1Ascending").arg(i + 1),
                      switchText(c.SortAscending[i]));
}

} // namespace SettingsDialogRules
