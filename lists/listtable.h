#pragma once

#include "lists/listrow.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// How a list orders its rows under a column.
class RowOrder
{
public:
    // Only reads: a sort may call it from several threads at once.
    using RowAt = std::function<const ListRow &(int index)>;

    virtual ~RowOrder() = default;
    // <0, 0 or >0 as `a` stands before, level with or after `b` in ascending order of `column`.
    virtual int compare(const ListRow &a, const ListRow &b, int column) const = 0;
    // Stable-sorts `order`, indexes of the rows `rowAt` gives, into the order compare() gives;
    // descending compares the rows the other way round. An order that can compare keys gathered
    // once does so here, which makes a long list sort far faster. When `levelWithPrevious` is
    // given, it receives for each place whether its row compares level with the one before.
    virtual void stableSort(std::vector<int> &order, const RowAt &rowAt, int column, bool ascending,
                            std::vector<bool> *levelWithPrevious) const;
    // Whether compare() looks at nothing but the two rows' texts in the column.
    virtual bool comparesColumnTextOnly() const { return false; }
};

// A row of a ListTable kept by its identity instead of its place: it follows its row through
// every sort, and once the row has left the list (removed, or every row replaced) it stays gone,
// also where another row later lies at the same address. For a command that waits for an answer
// and must then act on the row it asked about, whatever is selected by then.
class ListRowHandle
{
public:
    ListRowHandle() = default;
    bool isNull() const { return m_row == nullptr; }

private:
    friend class ListTable;
    ListRowHandle(const ListRow *row, quint64 serial) : m_row(row), m_serial(serial) { }

    const ListRow *m_row = nullptr;
    quint64 m_serial = 0;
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
    // The index of `row` in the list; -1 when it is no row of this list.
    int indexOf(const ListRow *row) const;
    // A handle on row `rowIndex`; a null handle for an index outside the list.
    ListRowHandle handle(int rowIndex) const;
    // The present index of the handle's row; -1 when that row is no longer in this list.
    int indexOf(const ListRowHandle &handle) const;

    // Appends a row with an empty caption and no sub-items and returns its index.
    int appendRow();
    // Appends a whole row as it stands, without sorting, and returns its index.
    int appendRow(ListRow row);
    // Sets field 0 through setCaption, any other field through setSubItem.
    void setField(int rowIndex, int fieldIndex, QStringView text);
    void setCaption(int rowIndex, QStringView caption);
    // Sets sub-item `index` (0-based), adding empty sub-items before it where the row is shorter.
    void setSubItem(int rowIndex, int index, QStringView text);
    void addSubItem(int rowIndex, QStringView text);
    void removeRow(int rowIndex);
    void clear();

    // Adds `rows` in their order as if each were appended with its sub-items and then given its
    // caption (field 0) through setCaption: with auto-sort on, every caption that is not empty
    // sorts the whole list. The list is placed once, and the views hear one reset. Returns the
    // index of the last row added; -1 when `rows` is empty. The list is unchanged when it throws.
    int addRows(std::vector<ListRow> rows);

    // Replaces every row with `rows` in the order a line-by-line load gives: each row is appended
    // and its caption set before its sub-items, so that with auto-sort on every non-empty caption
    // re-sorts the list. Computed in O(n log n).
    void loadRows(std::vector<ListRow> rows);
    // The order loadRows would give `rows` under the list's present sort, as their indexes.
    std::vector<int> loadOrder(const std::vector<ListRow> &rows) const;
    // Replaces every row, keeping the given order.
    void setRows(std::vector<ListRow> rows);
    // Replaces every row with `rows` in the order of `order`, a permutation of their indexes.
    void setRows(std::vector<ListRow> rows, const std::vector<int> &order);
    std::vector<ListRow> takeRows();

    // Selection (-1: none)
    int selectedIndex() const;
    void setSelectedIndex(int rowIndex);
    const ListRow *selectedRow() const { return m_selected; }
    // A handle on the selected row; null without a selection.
    ListRowHandle selectedHandle() const { return handle(selectedIndex()); }

    // Sorting
    bool autoSort() const { return m_autoSort; }
    void setAutoSort(bool on) { m_autoSort = on; }
    int sortColumn() const { return m_sortColumn; }
    void setSortColumn(int column) { m_sortColumn = column; }
    bool sortAscending() const { return m_sortAscending; }
    void setSortAscending(bool ascending) { m_sortAscending = ascending; }
    // Without a handler or an order the list compares the sort column's text locale-aware.
    void setCompareHandler(CompareHandler handler);
    void setRowOrder(std::shared_ptr<const RowOrder> order);
    // Sorts the whole list stably under the sort column, direction and order.
    void sort();
    // Puts the rows in the order of `order`, a permutation of the row indexes worked out by the
    // caller (a sort over precomputed keys); the selection follows its row.
    void reorder(const std::vector<int> &order);

    // Batches change notifications: the views hear one reset at the end.
    void beginUpdate();
    void endUpdate();

    // Holds the notifications for a scope, also when it is left by an exception.
    class UpdateBracket
    {
    public:
        explicit UpdateBracket(ListTable &table) : m_table(table) { m_table.beginUpdate(); }
        ~UpdateBracket() { m_table.endUpdate(); }
        UpdateBracket(const UpdateBracket &) = delete;
        UpdateBracket &operator=(const UpdateBracket &) = delete;

    private:
        ListTable &m_table;
    };

Q_SIGNALS:
    void rowsReset();
    void rowInserted(int rowIndex);
    void rowRemoved(int rowIndex);
    void rowChanged(int rowIndex);
    void columnsChanged();
    void selectionChanged(int rowIndex);

private:
    bool lessThan(const ListRow &a, const ListRow &b) const;
    void stableSort(std::vector<int> &order, const RowOrder::RowAt &rowAt,
                    std::vector<bool> *levelWithPrevious = nullptr) const;
    void notifyReset();
    void rowsMoved();
    bool inRowArray(const ListRow *row) const;
    // Frees a row object that is no longer in m_rows; one in m_rowArray only lets go of its fields.
    void releaseRow(ListRow *row);
    void releaseRows();

    QList<ListColumn> m_columns;
    // The rows in their order. Each row object keeps its address however the rows are ordered,
    // so that the selection follows its row. The rows given at once (setRows, a load) lie in one
    // array, every row added later in an allocation of its own.
    std::vector<ListRow *> m_rows;
    std::unique_ptr<ListRow[]> m_rowArray;
    ListRow *m_rowArrayEnd = nullptr;
    const ListRow *m_selected = nullptr;
    mutable int m_selectedIndexCache = -1;
    // The rows a handle was taken on, with the serial their handles carry. A row leaves it when it
    // leaves the list, so that no handle finds a later row at its address.
    mutable QHash<const ListRow *, quint64> m_handled;
    bool m_autoSort = false;
    int m_sortColumn = 0;
    bool m_sortAscending = true;
    std::shared_ptr<const RowOrder> m_order;
    int m_updateDepth = 0;
    bool m_resetPending = false;
};
