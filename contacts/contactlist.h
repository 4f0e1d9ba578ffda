#pragma once

#include "app/spreadsheetexport.h"

#include "app/listcommands.h"
#include "lists/listtable.h"

// The contact list: its columns, its order and what its commands say.
namespace ContactList {

// The order of every sort of the list: the rows' texts in `column` by the list text order.
int JvListViewKontakteCompare(const ListRow &a, const ListRow &b, int column);

// Gives the table the contact columns (width 120 each), the compare handler and the self-sort
// on caption changes, sorted by the caption, ascending.
void configure(ListTable &table);

// New, copy and delete of contacts; a copy shares no photo with its source.
const ListKind &kind();
// The list's workbook forms (the list export and the search result's).
SheetRoles sheetRoles();

} // namespace ContactList
