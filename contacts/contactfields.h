#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The contact panel's own conversions; the shared ones are in app/fieldtext.h.
namespace ContactFields {

// The items of the salutation list.
const QStringList &salutationItems();

// What leaving the notes memo stores: its lines without the trailing empty ones, joined by "~".
QString notesText(const QStringList &memoLines);

// Days from `date` to `today`: 0 for today, 1 for yesterday, negative for a date to come.
int DaysLived(QDate date, QDate today);

// The three read-only fields beside the birthday.
struct AgeDisplay
{
    QString age; // EditKontakteAlter
    QString daysLived; // EditKontakteLebtage
    QString daysToBirthday; // EditKontakteNochTage
};
// From the dates the birthday and day-of-death pickers show: empty for no birthday, each number
// in parentheses when a day of death is set. The numbers always count to today.
AgeDisplay ageDisplay(QDate birthday, QDate dayOfDeath, QDate today);

} // namespace ContactFields
