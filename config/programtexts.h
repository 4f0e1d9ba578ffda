#pragma once

#include <QString>

#include <array>
#include <optional>

// The texts of our own notices, which the message table does not hold, named by what they say.
enum class ProgramText : int {
    TakeOverFailed, // %1 the earlier version's file, %2 the reason, %3 the list's name
    SaveRefused, // %1 the list's name, %2 the data file
    WriteFailed, // %1 the data file, %2 the reason, %3 the list's name
    ContactsListName, // the contact list as these notices name it
    DatesListName, // the dates list as these notices name it
    CloseKeptOpen,
    RecordGone, // %1 the list's name
    CharactersLeftOut, // %1 how many characters an edit changed to their base letter or refused
    ImportCharactersLeftOut, // %1 the changed records, one a line
    LinkNotStorable, // %1 the chosen file or folder
    ConfigWriteFailed, // %1 the message table's notice, %2 the file, %3 the reason
    DataFolderInUse, // %1 the data folder, %2 its lock file
    // Names for assistive tools of inputs that no label of their window stands for.
    DueTimeInputName, // after the label of the due date
    MailBodyInputName,
    TermsOfUseInputName,
    AboutDescriptionInputName, // the about box's text below the program's name
    CopyMailAddressButtonName, // the button beside an e-mail address that copies it
    NotesEnlargeButtonName,
    NotesShrinkButtonName,
    SeriesMonthlyDayInputName,
    SeriesMonthlyIntervalInputName,
    SeriesYearlyDayInputName,
    SeriesYearlyMonthInputName,
    SeriesYearlyIntervalInputName,
    SeriesWeeklyIntervalInputName,
    // Why a mail was not sent, shown in the mail window; %1 what the server or connection said.
    MailFailedNoSenderAddress,
    MailFailedNoRecipient,
    MailFailedNoPortNumber,
    MailFailedAttachmentUnreadable,
    MailFailedNoConnection,
    MailFailedTlsNotOffered,
    MailFailedCertificateRefused,
    MailFailedLoginRefused,
    MailFailedSmtpUtf8NotOffered,
    MailFailedRefused,
    MailFailedOther,
};

// The current program texts: German as built in, replaced by the language step from the
// language file's section "ProgramTexts", one key per text named as in ProgramText.
class ProgramTexts
{
public:
    static constexpr int kCount = int(ProgramText::MailFailedOther) + 1;
    static constexpr char kSection[] = "ProgramTexts";

    ProgramTexts(); // the built-in German texts

    QString operator[](ProgramText text) const { return m_texts[size_t(text)]; }
    void setText(ProgramText text, const QString &value) { m_texts[size_t(text)] = value; }

    // The notice of a command whose record left the list named by `listName` while it waited.
    QString recordGone(ProgramText listName) const { return (*this)[ProgramText::RecordGone].arg((*this)[listName]); }

    // The text's key in a language file, its enum name ("SaveRefused").
    static QString key(ProgramText text);

    // A text as a language file holds it on one line: a line break is written as "\n".
    static QString toFileForm(const QString &text);
    static QString fromFileForm(const QString &value);

private:
    std::array<QString, kCount> m_texts;
};
