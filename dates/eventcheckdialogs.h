#pragma once

#include <QString>

#include <optional>

class ListRow;
class ListTable;
class TSortGrid;

// What the two dialogs after the event check decide, kept apart from their widgets.
namespace EventCheckDialog {

enum class RecordList { Contacts, Dates };

// Where "Zum Programm" goes for a result item: the view to show and the row to select.
struct RecordTarget
{
    RecordList list = RecordList::Contacts;
    int row = -1; // -1: column ListViewIndex names no row of that list; show the view, select nothing
};

// The record of result item `item` (grid row item + 1); none when no such item is selected.
std::optional<RecordTarget> recordOfItem(const TSortGrid &grid, int item, const ListTable &contacts,
                                         const ListTable &dates);

// Ctrl+click card of a contact: the names, then phones and mail addresses, each line ended by
// LF CR. Plain text; may be empty.
QString contactCardText(const ListRow &contact);
// The card of result item `item`; none for a date, a missing item or a row the list lacks.
std::optional<QString> contactCardOfItem(const TSortGrid &grid, int item, const ListTable &contacts);

} // namespace EventCheckDialog

// The no-events dialog: at start-up it may decide by itself after a delay, as
// AutostartCheckOption says; a check run later simply closes its message.
namespace NoEventsDialog {

constexpr int kDecisionDelayMs = 5000;

// Whether the dialog's timer runs when it is shown: always once start-up has loaded the data.
bool timerStartsOnShow(bool startupDataLoaded);

enum class Decision {
    Wait, // leave the message until the user answers
    ZumProgramm, // click "Zum Programm"
    Infobereich, // click "Im Infobereich ablegen"
    Beenden, // click "Beenden"
};

// The decision when the timer fires. `startupCheck`: the dialog shows "Beenden" (the check of
// the start-up); option "2", "3", "4" then go to the program, the notification area or end;
// "1" and anything else wait. A later check always goes to the program.
Decision decisionAfterDelay(bool startupCheck, const QString &autostartCheckOption);

} // namespace NoEventsDialog
