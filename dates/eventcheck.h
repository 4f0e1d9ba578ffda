#pragma once

#include "lists/sortgrid.h"

#include <QDate>
#include <QString>

#include <vector>

class ListTable;
class MessageTable;
struct Settings;

// The event check: which birthdays, anniversaries and days of death of the contacts and which
// due dates of the dates list lie within a window of days around today. It fills the result grid
// (SortGridEreignisCheck) and says how each row shows in the result list; it changes no record.
namespace EventCheck {

// The result grid: 11 text columns, one header row; grid row r is result item r - 1.
constexpr int kGridColumns = 11;
enum GridColumn {
    ColDisplay = 0, // "Anzeige": the item's text
    ColFirstname = 1, // "Vorname"
    ColDays = 2, // "Tage": signed distance, "-4" to "10"
    ColYears = 3, // "Alter": age, anniversary count or years since the death
    ColMail = 4, // "E-Mail": private and business address joined by ","
    ColDay = 5, // "Geburtstag": weekday DD.MM, for dates with " um HH:MM"
    ColLastname = 6, // "Nachname": last name or company, for dates the topic
    ColKind = 7, // "Kategorie": one of the kind tags below
    ColListViewIndex = 8, // "ListViewIndex": row in the contact or dates list
};

inline constexpr char KindBirthday[] = "[KONTAKT-GEBURTSTAG]";
inline constexpr char KindBirthdayDeceased[] = "[KONTAKT-GEBURTSTAG-VERSTORBEN]";
inline constexpr char KindAnniversary[] = "[KONTAKT-JAHRESTAG]";
inline constexpr char KindAnniversaryDeceased[] = "[KONTAKT-JAHRESTAG-VERSTORBEN]";
inline constexpr char KindDayOfDeath[] = "[KONTAKT-TODESTAG]";
inline constexpr char KindDate[] = "[TERMIN]";

// Status-bar texts of the command.
inline constexpr char StatusStarted[] = "Ereignis-Check gestartet!";
inline constexpr char StatusFinished[] = "Ereignis-Check beendet!";
inline constexpr char StatusAborted[] = "Abbruch beim Ereignis-Check!";

// The settings of section Event-Check the check reads. A side runs only when its switch is on;
// a limit of 0 or below switches off its direction (today is always reported).
struct Options
{
    bool ContactsActivated = false;
    int LimitContactsDaysBefore = 10; // days ahead
    int LimitContactsDaysAfter = 4; // days back
    bool DatesActivated = false;
    int LimitDatesDaysBefore = 10;
    int LimitDatesDaysAfter = 4;

    static Options fromSettings(const ::Settings &settings);
};

// The current captions of the contact list's columns Birthday, Anniversary and DayOfDeath, the
// labels of the contact events (a language file may have changed them).
struct ContactCaptions
{
    QString Birthday = QStringLiteral("Geburtstag");
    QString Anniversary = QStringLiteral("Jahrestag");
    QString DayOfDeath = QStringLiteral("Todestag");

    // The captions of `contacts`' columns 13, 17 and 19 where it has them.
    static ContactCaptions fromList(const ListTable &contacts);
};

// How one result row shows in the result list.
struct Item
{
    QString text; // column 0
    quint32 colour = 0; // blue-green-red (ColorText): clRed today, clGreen past, clBlue coming
    bool enabled = true; // can be ticked for a birthday mail: living contacts' birthdays and anniversaries
};

struct Result
{
    bool found = false; // false: show the no-events dialog
    std::vector<Item> items; // item k belongs to grid row k + 1
};

// Runs the check into `grid` (which keeps its column count, at least kGridColumns): the header
// row, one row per event, sorted by distance with `sortOptions` (GridSortOptions). Contacts
// run when options.ContactsActivated is on (birthdays, anniversaries, days of death), dates
// when options.DatesActivated is on. `today` is read once by the caller for the whole run.
// Events whose date is not a valid date are dropped; other errors propagate, and the grid keeps
// the rows written so far.
Result run(TSortGrid &grid, const ListTable &contacts, const ListTable &dates, const Options &options,
           const ContactCaptions &captions, const MessageTable &messages, const TSortOptions &sortOptions, QDate today);

// The result list's items for the rows of `grid`, in row order.
std::vector<Item> itemsOfGrid(const TSortGrid &grid);

namespace Testing {
// run() with every dated row taken through the full date arithmetic, without first passing over
// the rows whose month and day cannot lie in the window.
Result runWithoutMonthDayTable(TSortGrid &grid, const ListTable &contacts, const ListTable &dates,
                               const Options &options, const ContactCaptions &captions, const MessageTable &messages,
                               const TSortOptions &sortOptions, QDate today);
} // namespace Testing

} // namespace EventCheck
