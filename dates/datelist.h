#pragma once

#include "app/spreadsheetexport.h"

#include "app/appstate.h"
#include "app/listcommands.h"
#include "lists/listtable.h"
#include "config/settings.h"

#include <array>

// The dates list: its columns, its orders and what its commands say.
namespace DateList {

// The order of every one-column sort of the list: the rows' texts in `column` by the list text
// order.
int JvListViewTermineCompare(const ListRow &a, const ListRow &b, int column);

// Gives the table the date columns and widths, the compare handler and the self-sort on caption
// changes, sorted by the caption, ascending.
void configure(ListTable &table);

// New, copy and delete of dates.
const ListKind &kind();
// The list's workbook forms (the list export and the search result's).
SheetRoles sheetRoles();

// The three sort keys of the settings (column numbers 0 to 8) and the directions the settings
// dialog holds for them.
struct SortKeys
{
    std::array<int, 3> fields{1, 2, 3};
    std::array<bool, 3> ascending{true, true, true};
};

// The keys of the settings with the directions of the settings dialog's radio buttons; a key
// outside 0 to 8 becomes -1, a column every row reads as empty.
SortKeys sortKeys(const Settings &settings, const KonfigurationControls &controls);

// The three-key order: by the first key, rows level in it by the second, rows level in both by
// the third, each key in its own direction; rows level in all three keep their order. The same
// order as three stable one-column sorts by key 3, key 2 and key 1, in one sort. Afterwards the
// list's sort column and direction (and DatesSortAscending) are the first key's, for the
// one-column sorts that follow.
void sortByThreeKeys(ListTable &table, AppState &state, const SortKeys &keys);
// The same for rows not yet in the list: stable-sorts `order`, a permutation of the indexes of
// the rows `rowAt` gives, and leaves the list's sort column and direction as above. The load
// sorts its order of the rows so, and places them once (DataFile::LoadSteps::sortRows).
void sortByThreeKeys(ListTable &table, AppState &state, const SortKeys &keys, std::vector<int> &order,
                     const RowOrder::RowAt &rowAt);

} // namespace DateList
