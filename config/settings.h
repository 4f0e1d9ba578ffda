#pragma once

#include "config/colortext.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The settings of config.ini the commands share, as the readers left them: switches are on or
// off by ConfigRules::switchIsOn, text settings hold the text as read, number settings the
// converted number, file settings their resolved path. Settings held only in the settings
// dialog's controls are in KonfigurationControls.
struct Settings
{
    // General
    QString UserName;
    QString LanguageFilePath;

    // Files: the resolved paths
    QString ContactsFilePath;
    QString ContactsBackupPath1;
    QString ContactsBackupPath2;
    QString ContactsBackupPath3;
    QString DatesFilePath;
    QString DatesBackupPath1;
    QString DatesBackupPath2;
    QString DatesBackupPath3;
    QString SingleContactTxtPath;
    QString AllContactsTxtPath;
    QString AllContactsHtmPath;
    QString BirthdayListPath;
    QString ContactsCsvPath;
    QString AnniversaryListPath;
    QString SingleDateTxtPath;
    QString AllDatesTxtPath;

    // Activation: the keys whose value is exactly "0"
    QStringList DeactivatedFeatures;
    bool SaveRequestOnClose = true;

    // Delimiter
    QString DelimiterContactsFile = QStringLiteral("|");
    QString DelimiterDatesFile = QStringLiteral("|");
    QChar ContactsDelimiter = QLatin1Char('|');
    QChar DatesDelimiter = QLatin1Char('|');

    // Event-Check
    bool AutostartCheck = false;
    QString AutostartCheckOption = QStringLiteral("1");
    bool ContactsActivated = false;
    int LimitContactsDaysBefore = 10;
    int LimitContactsDaysAfter = 4;
    bool DatesActivated = false;
    int LimitDatesDaysBefore = 10;
    int LimitDatesDaysAfter = 4;

    // Alarm
    bool AutostartAlarm = false;
    bool ContactsAlarmActivated = false;
    bool DatesAlarmActivated = false;
    bool AlarmAudioSignal = false;
    bool AlarmAudioSignalRepeat = false;
    bool ShowAlsoOldAlarmsOfTheDayAtProgramstart = false;
    int AlarmMinutesBefore = 10;

    // Additional
    bool SearchOnTyping = false;
    // 0-based columns of the contact search result that have width 0.
    QList<int> SearchResultHiddenColumns;
    // Whether ButtonGlobalDebug is shown (debug mode).
    bool DebugMode = false;
    QString ContactsURLPhonebookStandardSearch;
    QString ContactsURLPhonebookReverseSearch;
    QString ContactsURLMap;
    QString ContactsURLWeather;
    // The items of the two category check lists.
    QStringList ContactCategoryItems;
    QStringList DateCategoryItems;

    // ListViews
    QString ListViewColumnWidthContacts;
    QString ListViewColumnWidthDates;
    int ListViewSortDates1Field = 1;
    int ListViewSortDates2Field = 2;
    int ListViewSortDates3Field = 3;
};

// The values the settings dialog's controls hold, named by the key each control shows. For the
// mail settings, the sort directions of the dates, the colours and the start view these are the
// only copy in memory. Defaults are the controls' built-in states.
struct KonfigurationControls
{
    // Allgemeines
    QString Name;
    bool StartContacts = true; // "Kontakte" checked, else "Termine"
    bool LanguageEnglish = false; // "Englisch (English)" checked, else "Deutsch (German)"
    bool Debug = false;

    // Files: the edits' texts as read (the data-file edits are read-only)
    QString ContactsFile1;
    QString ContactsFile2;
    QString ContactsFile3;
    QString ContactsFile4;
    QString DatesFile1;
    QString DatesFile2;
    QString DatesFile3;
    QString DatesFile4;
    QString ExportContactsFile1;
    QString ExportContactsFile2;
    QString ExportContactsFile3;
    QString ExportContactsFile4;
    QString ExportContactsFile5;
    QString ExportContactsFile6;
    QString ExportDatesFile1;
    QString ExportDatesFile2;

    // Delimiter (read-only edits)
    QString DelimiterContactsFile;
    QString DelimiterDatesFile;

    // Ereignis-Check
    bool AutostartCheck = true;
    int AutostartCheckOption = 1; // the checked option radio button, 1 to 4
    bool ContactsActivated = true;
    // Selected indices of the day combo boxes (items "0" to "40" or "0" to "20"); an index
    // outside the items shows no selection.
    int LimitContactsDaysBefore = 10;
    int LimitContactsDaysAfter = 4;
    bool DatesActivated = true;
    int LimitDatesDaysBefore = 10;
    int LimitDatesDaysAfter = 4;

    // Alarm
    bool AutostartAlarm = true;
    bool ContactsAlarmActivated = true;
    bool DatesAlarmActivated = true;
    bool AlarmAudioSignal = true;
    bool AlarmAudioSignalRepeat = false;
    bool AlarmAudioSignalRepeatEnabled = true; // enabled only while the audio box is checked
    bool ShowAlsoOldAlarmsOfTheDayAtProgramstart = false;
    QString AlarmMinutesBefore = QStringLiteral("010");

    // Mailing
    bool ExternalStandardMailProgram = true;
    QString NameFrom;
    QString MailAddressFrom;
    QString MailAddressesReplyTo;
    QString SMTPHostname;
    QString SMTPPort;
    QString UserID;
    QString Password; // plain text; shown masked
    QString MailAddressesCC;
    QString MailAddressesBCC;
    QString Subject;
    std::array<QString, 5> BodyTemplates;

    // Additional
    bool SearchOnTyping = false;
    QString RemovedColumnsInSearchresult;
    QString ContactsURLPhonebookStandardSearch;
    QString ContactsURLPhonebookReverseSearch;
    QString ContactsURLMap;
    QString ContactsURLWeather;
    ColorText::Color ColorContactsLeft = kDefaultColorContactsLeft;
    ColorText::Color ColorContactsRight = kDefaultColorContactsRight;
    ColorText::Color ColorDatesLeft = kDefaultColorDatesLeft;
    ColorText::Color ColorDatesRight = kDefaultColorDatesRight;
    QString ContactCategories;
    QString DateCategories;

    // Termine: the sort combo boxes' items and selected indices, and the directions
    QStringList SortFieldItems;
    std::array<int, 3> SortField = {-1, -1, -1};
    std::array<bool, 3> SortAscending = {true, true, true};

    // What "Standard wiederherstellen" puts back into the colour boxes.
    static constexpr ColorText::Color kDefaultColorContactsLeft = ColorText::clYellow;
    static constexpr ColorText::Color kDefaultColorContactsRight = 0x000080FF;
    static constexpr ColorText::Color kDefaultColorDatesLeft = ColorText::clYellow;
    static constexpr ColorText::Color kDefaultColorDatesRight = 0x0040FF00;
};
