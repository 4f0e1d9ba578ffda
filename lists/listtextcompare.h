#pragma once

#include "lists/listtable.h"

#include <QStringView>

#include <span>

// The text order of both data lists: the letters a to z count as A to Z, every other character
// by its Windows-1252 byte; a text that is the start of another is the smaller.
namespace ListTextCompare {

// <0, 0 or >0 as `a` stands before, level with or after `b`.
int compareText(QStringView a, QStringView b);

// The text a row shows in `column` (0: the caption, n: sub-item n - 1); empty for a column the
// row does not have, so that a hand-edited sort key or a short row never fails.
inline QStringView columnText(const ListRow &row, int column)
{
    return row.view(column);
}

// A compare handler for ListTable: the rows' texts in `column`, always in ascending sense (the
// table swaps the rows for a descending sort).
inline int compareRows(const ListRow &a, const ListRow &b, int column)
{
    return compareText(columnText(a, column), columnText(b, column));
}

// A text's place in the list text order as far as its first 16 characters tell, their order
// bytes packed into two integers, so that most comparisons of a sort read no text at all.
class PackedText
{
public:
    explicit PackedText(QStringView text);
    // compareText's sign for the two texts.
    static int compare(const PackedText &a, const PackedText &b);

private:
    static constexpr qsizetype kPacked = 16;

    quint64 m_high = 0;
    quint64 m_low = 0;
    QStringView m_text;
};

// The order of a list whose compare handler compares the rows' texts in the column by the list
// text order. Its sorts rank the column's texts once (sortByColumns), so that a long list sorts
// about as fast as a plain list of numbers.
class TextRowOrder : public RowOrder
{
public:
    // `handler` must order rows as compareRows does.
    explicit TextRowOrder(ListTable::CompareHandler handler) : m_handler(std::move(handler)) { }

    int compare(const ListRow &a, const ListRow &b, int column) const override { return m_handler(a, b, column); }
    void stableSort(std::vector<int> &order, const RowAt &rowAt, int column, bool ascending,
                    std::vector<bool> *levelWithPrevious) const override;
    bool comparesColumnTextOnly() const override { return true; }

private:
    ListTable::CompareHandler m_handler;
};

// One key of a sort by several columns.
struct ColumnKey
{
    int column = 0;
    bool ascending = true;
};

// Stable-sorts `order`, indexes of the rows `rowAt` gives, by the texts of several columns: by
// the first key, rows level in it by the second, and so on, each key in its own direction; rows
// level in every key keep their order. Each column's distinct texts are ordered once and the
// rows then go by their texts' ranks, so that a column of many repeats (names, dates, times,
// priorities) costs about a pass over the rows, and only indexes move. A big list is ranked in
// parts side by side, so `rowAt` may be called from several threads at once. When
// `levelWithPrevious` is given, it receives for each place whether its row is level with the one
// before in every key.
void sortByColumns(std::vector<int> &order, const RowOrder::RowAt &rowAt, std::span<const ColumnKey> keys,
                   std::vector<bool> *levelWithPrevious = nullptr);

// Sets a data list up: its columns, the text order under `compare` as its handler, self-sort on,
// sorted by the caption ascending.
void configureDataList(ListTable &table, const QList<ListColumn> &columns, ListTable::CompareHandler compare);

} // namespace ListTextCompare
