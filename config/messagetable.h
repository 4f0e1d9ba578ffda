#pragma once

#include <QString>
#include <QStringList>

// The numbers of the message lines the program shows, named by what they say.
enum class Msg : int {
    // Short weekday names, Monday first (see weekdayName).
    Monday = 0,
    Tuesday = 1,
    Wednesday = 2,
    Thursday = 3,
    Friday = 4,
    Saturday = 5,
    Sunday = 6,
    NoConfigFileEnding = 8,
    StartupFailed = 9,
    ProgramEnds = 10,
    ContactsFileReadFailed = 11,
    SelectContactFirst = 13,
    LastContactNotDeletable = 14,
    NoContactSelected = 15,
    ReadConfigFailed = 17,
    AgeCalculationFailed = 19,
    ConfigFileCreateFailed = 21,
    ContactsFileCreateFailed = 22,
    ProgramEndsSuffix = 23,
    ManualShowFailed = 25,
    ConfigSaveFailed = 26,
    WebPageShowFailed = 28,
    BackupDonePhotosHint = 29,
    BackupError = 31,
    BackupFailed = 32,
    RestoreDonePhotosHint = 33,
    RestoreFailed = 34,
    RestoreError = 35,
    DatesFileCreateFailed = 44,
    DatesFileReadFailed = 45,
    NoDateSelected = 46,
    LastDateNotDeletable = 47,
    AlarmFailed = 48,
    NoBirthdayPersonsTicked = 56,
    MailCreationFailed = 57,
    Count = 58,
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
    SaveListQuestion = 89,
    Deceased = 91,
    DatabaseFileFilter = 108,
    Attention = 109,
    RestoreWarning = 111,
    RestoreEndsProgram = 112,
    RestoreContinueQuestion = 113,
    DeleteDateQuestion = 121,
    AlarmOn = 122,
    AlarmOff = 123,
    BirthdayLabel = 125,
    BirthdayKind = 127,
    AnniversaryLabel = 128,
    AnniversaryKind = 129,
    DayOfDeathLabel = 131,
    DayOfDeathKind = 132,
    DateLabel = 133,
    Confirmation = 137,
    StatusOpen = 138,
    StatusInProgress = 139,
    StatusDone = 141,
    Tomorrow = 152,
    InDays = 153,
    Today = 154,
    Yesterday = 155,
    DaysAgo = 156,
    Days = 157,
    At = 158,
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
