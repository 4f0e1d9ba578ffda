#pragma once

#include "app/listtable.h"

#include <QStringView>

// The text order of both data lists: the letters a to z count as A to Z, every other character
// by its Windows-1252 byte; a text that is the start of another is the smaller.
namespace ListTextCompare {

// <0, 0 or >0 as `a` stands before, level with or after `b`.
int compareText(QStringView a, QStringView b);

// The text a row shows in `column` (0: the caption, n: sub-item n - 1); empty for a column the
// row does not have, so that a hand-edited sort key or a short row never fails.
inline QStringView columnText(const ListRow &row, int column)
{
    if (column == 0)
        return row.caption;
    if (column < 1 || column > row.subItems.size())
        return {};
    return row.subItems.at(column - 1);
}

// A compare handler for ListTable: the rows' texts in `column`, always in ascending sense (the
// table swaps the rows for a descending sort).
inline int compareRows(const ListRow &a, const ListRow &b, int column)
{
    return compareText(columnText(a, column), columnText(b, column));
}

// Sorts the whole list stably under its sort column and direction in the list text order: the
// order ListTable::sort gives with compareRows as its handler, over the column's texts gathered
// once, so that a long list sorts about as fast as a plain list of those texts.
void sortByColumn(ListTable &table);

// Sets a data list up: its columns, `compare` as its handler, self-sort on, sorted by the caption
// ascending.
void configureDataList(ListTable &table, const QList<ListColumn> &columns, ListTable::CompareHandler compare);

} // namespace ListTextCompare
