#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// One row of a list: the caption (field 0) and its sub-items (fields 1, 2, ...).
struct ListRow
{
    QString caption;
    QStringList subItems;

    // Field 0 is the caption; a field beyond the sub-items reads as empty.
    const QString &field(int index) const;
    int fieldCount() const { return 1 + int(subItems.size()); }
};

struct ListColumn
{
    QString caption;
    int width = 50;
};

// The in-memory table behind every list view the program reads as data: rows of a caption and
// sub-items, a selection that follows its row through sorting, and a sort under a column, a
// direction and a compare handler. With auto-sort on, setting a row's caption to a different
// text sorts the whole list stably at once; appending, deleting and changing sub-items do not.
class ListTable : public QObject
{
    Q_OBJECT

public:
    // <0, 0 or >0 as `a` stands before, level with or after `b` in ascending order of `column`.
    using CompareHandler = std::function<int(const ListRow &a, const ListRow &b, int column)>;

    explicit ListTable(QObject *parent = nullptr);
    ~ListTable() override;

    // Columns
    int columnCount() const { return int(m_columns.size()); }
    const ListColumn &column(int index) const { return m_columns.at(index); }
    const QList<ListColumn> &columns() const { return m_columns; }
    void setColumns(const QList<ListColumn> &columns);
    void setColumnCaption(int index, const QString &caption);
    void setColumnWidth(int index, int width);

    // Rows
    int rowCount() const { return int(m_rows.size()); }
    const ListRow &row(int index) const { return *m_rows.at(index); }
    QString field(int rowIndex, int fieldIndex) const { return row(rowIndex).field(fieldIndex); }
    bool isEmpty() const { return m_rows.empty(); }

    // Appends a row with an empty caption and no sub-items and returns its index.
    int appendRow();
    // Sets field 0 through setCaption, any other field through setSubItem.
    void setField(int rowIndex, int fieldIndex, const QString &text);
    void setCaption(int rowIndex, const QString &caption);
    // Sets sub-item `index` (0-based), adding empty sub-items before it where the row is shorter.
    void setSubItem(int rowIndex, int index, const QString &text);
    void addSubItem(int rowIndex, const QString &text);
    void removeRow(int rowIndex);
    void clear();

    // Replaces every row with `rows` in the order a line-by-line load gives: each row is appended
    // and its caption set before its sub-items, so that with auto-sort on every non-empty caption
    // re-sorts the list. Computed in O(n log n).
    void loadRows(std::vector<ListRow> rows);
    // Replaces every row, keeping the given order.
    void setRows(std::vector<ListRow> rows);
    std::vector<ListRow> takeRows();

    // Selection (-1: none)
    int selectedIndex() const;
    void setSelectedIndex(int rowIndex);
    const ListRow *selectedRow() const { return m_selected; }

    // Sorting
    bool autoSort() const { return m_autoSort; }
    void setAutoSort(bool on) { m_autoSort = on; }
    int sortColumn() const { return m_sortColumn; }
    void setSortColumn(int column) { m_sortColumn = column; }
    bool sortAscending() const { return m_sortAscending; }
    void setSortAscending(bool ascending) { m_sortAscending = ascending; }
    // Without a handler the list compares the sort column's text locale-aware.
    void setCompareHandler(CompareHandler handler);
    // Sorts the whole list stably under the sort column, direction and compare handler.
    void sort();
    // Sorts stably by an order of the caller's.
    void sortBy(const std::function<bool(const ListRow &, const ListRow &)> &less);
    // Puts the rows in the order of `order`, a permutation of the row indexes worked out by the
    // caller (a sort over precomputed keys); the selection follows its row.
    void reorder(const std::vector<int> &order);

    // Batches change notifications: the views hear one reset at the end.
    void beginUpdate();
    void endUpdate();

Q_SIGNALS:
    void rowsReset();
    void rowInserted(int rowIndex);
    void rowRemoved(int rowIndex);
    void rowChanged(int rowIndex);
    void columnsChanged();
    void selectionChanged(int rowIndex);

private:
    bool lessThan(const ListRow &a, const ListRow &b) const;
    void notifyReset();
    void rowsMoved();

    QList<ListColumn> m_columns;
    std::vector<std::unique_ptr<ListRow>> m_rows;
    const ListRow *m_selected = nullptr;
    mutable int m_selectedIndexCache = -1;
    bool m_autoSort = false;
    int m_sortColumn = 0;
    bool m_sortAscending = true;
    CompareHandler m_compare;
    int m_updateDepth = 0;
    bool m_resetPending = false;
};
