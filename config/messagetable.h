#pragma once

#include <QString>
#include <QStringList>

// The numbers of the message lines the program shows, named by what they say.
enum class Msg : int {
    Monday = 0,
    Tuesday = 1,
    Wednesday = 2,
    Thursday = 3,
    Friday = 4,
    Saturday = 5,
    Sunday = 6,
    SeriesHeading = 7,
    NoConfigFileEnding = 8,
    StartupFailed = 9,
    ProgramEnds = 10,
    ContactsFileReadFailed = 11,
    SelectContactFirst = 13,
    LastContactNotDeletable = 14,
    NoContactSelected = 15,
    FileShowFailed = 16,
    ReadConfigFailed = 17,
    SearchFailed = 18,
    AgeCalculationFailed = 19,
    ConfigFileCreateFailed = 21,
    ContactsFileCreateFailed = 22,
    ProgramEndsSuffix = 23,
    BirthdayListShowFailed = 24,
    ManualShowFailed = 25,
    ConfigSaveFailed = 26,
    WebPageShowFailed = 28,
    BackupDonePhotosHint = 29,
    BackupError = 31,
    BackupFailed = 32,
    RestoreDonePhotosHint = 33,
    RestoreFailed = 34,
    RestoreError = 35,
    ImportFileMissing = 36,
    ImportReadFailed = 37,
    ImportDone = 38,
    FileOpenFailed = 39,
    FolderOpenFailed = 41,
    WebsiteOpenFailed = 42,
    DefineLinkFirst = 43,
    DatesFileCreateFailed = 44,
    DatesFileReadFailed = 45,
    NoDateSelected = 46,
    LastDateNotDeletable = 47,
    AlarmFailed = 48,
    EnterSearchTextFirst = 49,
    NoSearchResultChosen = 51,
    ChooseCategoryFirst = 52,
    NothingTicked = 53,
    DatesCreated = 54,
    PhonebookSearchFailed = 55,
    NoBirthdayPersonsTicked = 56,
    MailCreationFailed = 57,
    Count = 58,
    DatesSheetTitle = 59,
    Ticked = 61,
    CreateDateQuestion = 62,
    CreateDatesQuestionStart = 63,
    CreateDatesQuestionEnd = 64,
    ContactsSheetTitle = 65,
    BirthdayMailTo = 66,
    ExternalMailProgram = 67,
    MailTemplateItem = 68,
    BirthdayMailCaption = 69,
    MailWindowCancel = 71,
    NoEvents = 72,
    InternalMailComponent = 73,
    BirthdayEvent = 74,
    AnniversaryEvent = 75,
    DayOfDeathEvent = 76,
    MailSentLog = 77,
    MailSentStatus = 78,
    MailWindowClose = 79,
    MailFailedLog = 81,
    MailFailedStatus = 82,
    EarlierFileFoundStart = 83,
    EarlierFileFoundEnd = 84,
    DeleteContactQuestion = 85,
    ExportAllInformationQuestion = 86,
    PrivateContactsLabel = 87,
    BusinessContactsLabel = 88,
    SaveListQuestion = 89,
    Deceased = 91,
    BirthdayListTitle = 92,
    January = 93, // to July = 99
    August = 101, // to December = 105; 100 is a placeholder
    MailCsvHeader = 106,
    BusinessMailSuffix = 107,
    DatabaseFileFilter = 108,
    Attention = 109,
    RestoreWarning = 111,
    RestoreEndsProgram = 112,
    RestoreContinueQuestion = 113,
    ImportIntro = 114,
    ImportFormat = 115,
    ImportHeaderHint = 116,
    ImportMoreHint = 117,
    ImportQuestion = 118,
    ImportFileFilter = 119,
    DeleteDateQuestion = 121,
    AlarmOn = 122,
    AlarmOff = 123,
    PhotoFileFilter = 124,
    BirthdayLabel = 125,
    AnniversaryListShowFailed = 126,
    BirthdayKind = 127,
    AnniversaryLabel = 128,
    AnniversaryKind = 129,
    DayOfDeathLabel = 131,
    DayOfDeathKind = 132,
    DateLabel = 133,
    AnniversaryListTitle = 134,
    AllAnniversariesQuestion = 135,
    AllBirthdaysQuestion = 136,
    Confirmation = 137,
    StatusOpen = 138,
    StatusInProgress = 139,
    StatusDone = 141,
    ExportFilterQuestion = 142,
    PhoneManagerCsvHeader = 143,
    Tomorrow = 152,
    InDays = 153,
    Today = 154,
    Yesterday = 155,
    DaysAgo = 156,
    Days = 157,
    At = 158,
    // Short weekday names, Monday first (see weekdayName).
};

// The short name of a weekday, 1 (Monday) to 7 (Sunday) as QDate::dayOfWeek counts.
constexpr Msg weekdayName(int dayOfWeek)
{
    return Msg(int(Msg::Monday) + dayOfWeek - 1);
}

// The numbered message lines (0 to 160) every user message and many run-time captions are taken
// from; a language file replaces lines by number.
class MessageTable
{
public:
    static constexpr int kLineCount = 161;

    MessageTable(); // the built-in German lines

    // A number outside the table reads as empty.
    QString operator[](Msg n) const { return at(int(n)); }
    QString at(Msg n) const { return at(int(n)); }
    // By position: the language files go through the lines by index.
    QString at(int n) const { return m_lines.value(n); }
    void setLine(int n, const QString &text);
    void setLine(Msg n, const QString &text) { setLine(int(n), text); }
    const QStringList &lines() const { return m_lines; }

    static QStringList builtInLines();

private:
    QStringList m_lines;
};
