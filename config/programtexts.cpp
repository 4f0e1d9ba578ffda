/*
 * Holds the built-in German wording and the language file key of each program text in one
 * compile-time table. The constructor copies the wording into the object, where setText() can
 * later replace it, while key() reads the table directly. Compile-time checks tie the table to the
 * enum, because key() uses the enum value as an index. The two file form functions turn line
 * breaks into a one-line spelling and back.
 */
#include "config/programtexts.h"

#include <iterator>

namespace {

// One row per text. The strings are literals, so the pointers stay valid for the whole run.
struct Entry
{
    ProgramText text;
    // Looked up by this exact spelling in language files. After a rename, files with the old key
    // no longer match and the built-in German text stays in use.
    const char *key;
    const char *german; // UTF-8
};

// The markers %1 to %3 are filled in when a notice is made, so a translation has to keep them. For
// example, recordGone(DatesListName) puts "Termin-Liste" in place of %1 in RecordGone.
constexpr Entry kEntries[] = {
    {ProgramText::TakeOverFailed, "TakeOverFailed",
     "Die Datei %1 konnte nicht übernommen werden:\n%2\n\nSie bleibt unverändert; die %3 beginnt leer."},
    {ProgramText::SaveRefused, "SaveRefused",
     "Die %1 wurde nicht fehlerfrei eingelesen. Sie wird nicht gespeichert, damit die Datei %2 nicht überschrieben "
     "wird."},
    {ProgramText::WriteFailed, "WriteFailed",
     "Fehler beim Daten schreiben! Die Datei %1 konnte nicht geschrieben werden:\n%2\n\nDie bisherige Datei ist "
     "unverändert; die %3 ist noch nicht gespeichert."},
    {ProgramText::ContactsListName, "ContactsListName", "Kontakt-Liste"},
    {ProgramText::DatesListName, "DatesListName", "Termin-Liste"},
    {ProgramText::CloseKeptOpen, "CloseKeptOpen",
     "Die Änderungen konnten nicht gespeichert werden. Pendrel bleibt geöffnet, damit nichts verloren geht."},
    {ProgramText::RecordGone, "RecordGone",
     "Der Datensatz, für den der Befehl gegeben wurde, ist nicht mehr in der %1. Es wurde nichts geändert."},
    {ProgramText::CharactersLeftOut, "CharactersLeftOut",
     "%1 Zeichen durch den Grundbuchstaben ersetzt oder ausgelassen (in Pendrels Dateien nicht speicherbar)."},
    {ProgramText::ImportCharactersLeftOut, "ImportCharactersLeftOut",
     "In diesen Datensätzen wurden Zeichen, die Pendrel nicht speichern kann, ersetzt oder ausgelassen:\n%1"},
    {ProgramText::LinkNotStorable, "LinkNotStorable",
     "Der Name %1 enthält Zeichen, die Pendrel nicht speichern kann. Der Link bleibt, wie er war; benennen Sie "
     "die Datei oder den Ordner um, um sie zu verknüpfen."},
    {ProgramText::ConfigWriteFailed, "ConfigWriteFailed", "%1\n\nDie Datei %2 konnte nicht geschrieben werden:\n%3"},
    {ProgramText::DataFolderInUse, "DataFolderInUse",
     "Pendrel arbeitet bereits mit dem Datenordner %1.\n\nEin zweites Pendrel mit denselben Daten würde die "
     "Änderungen des ersten überschreiben; es wird daher nicht gestartet.\n\nWurde Pendrel auf einem anderen "
     "Rechner mit diesem Ordner nicht ordnungsgemäß beendet, löschen Sie die Datei %2 und starten Sie Pendrel "
     "erneut."},
    {ProgramText::DueTimeInputName, "DueTimeInputName", "Uhrzeit"},
    {ProgramText::MailBodyInputName, "MailBodyInputName", "Nachricht"},
    {ProgramText::TermsOfUseInputName, "TermsOfUseInputName", "Nutzungsbedingungen"},
    {ProgramText::AboutDescriptionInputName, "AboutDescriptionInputName", "Beschreibung"},
    {ProgramText::CopyMailAddressButtonName, "CopyMailAddressButtonName", "E-Mail-Adresse kopieren"},
    {ProgramText::NotesEnlargeButtonName, "NotesEnlargeButtonName", "Feld Sonstiges vergrößern"},
    {ProgramText::NotesShrinkButtonName, "NotesShrinkButtonName", "Feld Sonstiges verkleinern"},
    {ProgramText::SeriesMonthlyDayInputName, "SeriesMonthlyDayInputName", "Tag des Monats (monatlich)"},
    {ProgramText::SeriesMonthlyIntervalInputName, "SeriesMonthlyIntervalInputName", "Abstand in Monaten"},
    {ProgramText::SeriesYearlyDayInputName, "SeriesYearlyDayInputName", "Tag (jährlich)"},
    {ProgramText::SeriesYearlyMonthInputName, "SeriesYearlyMonthInputName", "Monat (jährlich)"},
    {ProgramText::SeriesYearlyIntervalInputName, "SeriesYearlyIntervalInputName", "Abstand in Jahren"},
    {ProgramText::SeriesWeeklyIntervalInputName, "SeriesWeeklyIntervalInputName", "Abstand in Wochen"},
    {ProgramText::MailFailedNoSenderAddress, "MailFailedNoSenderAddress",
     "Grund: In der Mail-Konfiguration fehlt die Mail-Adresse des Absenders."},
    {ProgramText::MailFailedNoRecipient, "MailFailedNoRecipient", "Grund: Es ist kein Empfänger angegeben."},
    {ProgramText::MailFailedNoPortNumber, "MailFailedNoPortNumber",
     "Grund: Der SMTP-Server-Port in der Mail-Konfiguration ist keine Zahl von 1 bis 65535."},
    {ProgramText::MailFailedAttachmentUnreadable, "MailFailedAttachmentUnreadable",
     "Grund: Ein Dateianhang konnte nicht gelesen werden (%1)."},
    {ProgramText::MailFailedNoConnection, "MailFailedNoConnection", "Grund: Keine Verbindung zum SMTP-Server (%1)."},
    {ProgramText::MailFailedTlsNotOffered, "MailFailedTlsNotOffered",
     "Grund: Der Server bietet keine verschlüsselte Verbindung (STARTTLS) an; Kontoname und Kennwort wurden "
     "nicht gesendet."},
    {ProgramText::MailFailedCertificateRefused, "MailFailedCertificateRefused",
     "Grund: Das Zertifikat des Servers wurde nicht anerkannt (%1)."},
    {ProgramText::MailFailedLoginRefused, "MailFailedLoginRefused",
     "Grund: Der Server hat die Anmeldung abgelehnt; prüfen Sie Kontoname und Kennwort."},
    {ProgramText::MailFailedSmtpUtf8NotOffered, "MailFailedSmtpUtf8NotOffered",
     "Grund: Der Server nimmt keine Adressen mit Umlauten oder anderen Sonderzeichen an (%1)."},
    {ProgramText::MailFailedRefused, "MailFailedRefused", "Grund: Der Server hat die E-Mail abgelehnt (%1)."},
    {ProgramText::MailFailedOther, "MailFailedOther", "Grund: %1"},
};
// kCount is derived from MailFailedOther, so that enumerator must stay the last one; a new text
// goes before it, with its row at the same place in the table.
static_assert(std::size(kEntries) == size_t(ProgramTexts::kCount), "every program text has an entry");

// Compares each row's enum value with its index. If the rows of ContactsListName (3) and
// DatesListName (4) were swapped, the count would still be right, but key(ContactsListName) would
// return "DatesListName". The check runs at compile time, so such a slip stops the build.
constexpr bool entriesInEnumOrder()
{
    for (size_t i = 0; i < std::size(kEntries); ++i) {
        if (kEntries[i].text != ProgramText(i))
            return false;
    }
    return true;
}
static_assert(entriesInEnumOrder(), "entries stand in the order of ProgramText");

const QString kLineBreak = QStringLiteral("\n");
// Two characters, a backslash and an n, not a line break.
const QString kLineBreakInFile = QStringLiteral("\\n");

} // namespace

ProgramTexts::ProgramTexts()
{
    // Places each text by its enum value rather than by row number. Every slot is filled, since
    // the checks above guarantee one row per value.
    for (const Entry &e : kEntries)
        m_texts[size_t(e.text)] = QString::fromUtf8(e.german);
}

QString ProgramTexts::key(ProgramText text)
{
    // Indexes the table without a range check, so the value must be a real enumerator. Keys are
    // read as Latin-1, which the plain ASCII names satisfy.
    return QLatin1String(kEntries[size_t(text)].key);
}

// An INI value ends with its line, so a text with breaks has to be folded before it is written.
// "a", two line breaks and "b" become the single line a\n\nb.
QString ProgramTexts::toFileForm(const QString &text)
{
    return QString(text).replace(kLineBreak, kLineBreakInFile);
}

QString ProgramTexts::fromFileForm(const QString &value)
{
    // replace() changes the string in place, so it works on a copy and the caller's value stays as
    // it was.
    return QString(value).replace(kLineBreakInFile, kLineBreak);
}
