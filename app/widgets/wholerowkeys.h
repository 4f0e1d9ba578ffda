#pragma once

class QTableView;

// Home and End in a table view that selects whole rows go to its first and last row, as in a
// list of records, instead of to the first and last column of the current row. The row is
// selected through the view as a click selects it, so whatever follows the view's selection
// (a list's selected row, an editing panel) follows these keys too.
namespace WholeRowKeys {

void install(QTableView *view);

} // namespace WholeRowKeys
