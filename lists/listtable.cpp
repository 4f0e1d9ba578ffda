#include "lists/listtable.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <numeric>

namespace {

class LocaleAwareOrder : public RowOrder
{
public:
    int compare(const ListRow &a, const ListRow &b, int column) const override
    {
        return QString::localeAwareCompare(a.view(column), b.view(column));
    }
    bool comparesColumnTextOnly() const override { return true; }
};

// Serials are unique across every list, so that a handle never resolves in another list.
std::atomic<quint64> g_nextHandleSerial{1};

class HandlerOrder : public RowOrder
{
public:
    explicit HandlerOrder(ListTable::CompareHandler handler) : m_handler(std::move(handler)) { }
    int compare(const ListRow &a, const ListRow &b, int column) const override { return m_handler(a, b, column); }

private:
    ListTable::CompareHandler m_handler;
};

} // namespace

void RowOrder::stableSort(std::vector<int> &order, const RowAt &rowAt, int column, bool ascending,
                          std::vector<bool> *levelWithPrevious) const
{
    const auto compareAt = [&](int a, int b) {
        return ascending ? compare(rowAt(a), rowAt(b), column) : compare(rowAt(b), rowAt(a), column);
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compareAt(a, b) < 0; });
    if (levelWithPrevious) {
        levelWithPrevious->assign(order.size(), false);
        for (size_t k = 1; k < order.size(); ++k)
            (*levelWithPrevious)[k] = compareAt(order[k - 1], order[k]) >= 0;
    }
}

ListTable::ListTable(QObject *parent) : QObject(parent), m_order(std::make_shared<LocaleAwareOrder>())
{
}

ListTable::~ListTable()
{
    releaseRows();
}

void ListTable::setColumns(const QList<ListColumn> &columns)
{
    m_columns = columns;
    Q_EMIT columnsChanged();
}

void ListTable::setColumnCaption(int index, const QString &caption)
{
    m_columns[index].caption = caption;
    Q_EMIT columnsChanged();
}

void ListTable::setColumnWidth(int index, int width)
{
    m_columns[index].width = width;
    Q_EMIT columnsChanged();
}

int ListTable::appendRow()
{
    return appendRow(ListRow());
}

int ListTable::appendRow(ListRow row)
{
    auto added = std::make_unique<ListRow>(std::move(row));
    m_rows.push_back(added.get());
    added.release();
    const int index = rowCount() - 1;
    if (m_updateDepth > 0)
        m_resetPending = true;
    else
        Q_EMIT rowInserted(index);
    return index;
}

void ListTable::setField(int rowIndex, int fieldIndex, QStringView text)
{
    if (fieldIndex == 0)
        setCaption(rowIndex, text);
    else
        setSubItem(rowIndex, fieldIndex - 1, text);
}

void ListTable::setCaption(int rowIndex, QStringView caption)
{
    ListRow &r = *m_rows.at(rowIndex);
    if (r.view(0) == caption)
        return;
    r.setField(0, caption);
    if (m_autoSort) {
        sort();
        return;
    }
    if (m_updateDepth > 0)
        m_resetPending = true;
    else
        Q_EMIT rowChanged(rowIndex);
}

// Stable sorts compose: a stable sort of a sorted list with rows appended gives the order of a
// stable sort of the list as it was with those rows appended. So the rows up to the last one
// whose caption sorts take one sort with the list, and the rows after it stay at the end.
int ListTable::addRows(std::vector<ListRow> rows)
{
    if (rows.empty())
        return -1;
    // Everything that may fail comes before the list changes.
    std::vector<std::unique_ptr<ListRow>> added;
    added.reserve(rows.size());
    for (ListRow &row : rows)
        added.push_back(std::make_unique<ListRow>(std::move(row)));
    size_t sorted = 0;
    if (m_autoSort) {
        for (size_t i = added.size(); i > 0; --i) {
            if (!added[i - 1]->view(0).isEmpty()) {
                sorted = i;
                break;
            }
        }
    }
    std::vector<ListRow *> placed;
    placed.reserve(m_rows.size() + added.size());
    placed.assign(m_rows.begin(), m_rows.end());
    for (size_t i = 0; i < sorted; ++i)
        placed.push_back(added[i].get());
    if (sorted > 0) {
        std::vector<int> order(placed.size());
        std::iota(order.begin(), order.end(), 0);
        stableSort(order, [&placed](int i) -> const ListRow & { return *placed[size_t(i)]; });
        std::vector<ListRow *> inOrder;
        inOrder.reserve(m_rows.size() + added.size());
        for (const int i : order)
            inOrder.push_back(placed[size_t(i)]);
        placed = std::move(inOrder);
    }
    for (size_t i = sorted; i < added.size(); ++i)
        placed.push_back(added[i].get());

    m_rows = std::move(placed);
    const ListRow *last = added.back().get();
    for (std::unique_ptr<ListRow> &row : added)
        row.release();
    m_selectedIndexCache = -1;
    notifyReset();
    return sorted == added.size() ? indexOf(last) : rowCount() - 1;
}

void ListTable::setSubItem(int rowIndex, int index, QStringView text)
{
    m_rows.at(rowIndex)->setField(index + 1, text);
    if (m_updateDepth > 0)
        m_resetPending = true;
    else
        Q_EMIT rowChanged(rowIndex);
}

void ListTable::addSubItem(int rowIndex, QStringView text)
{
    setSubItem(rowIndex, m_rows.at(rowIndex)->fieldCount() - 1, text);
}

void ListTable::removeRow(int rowIndex)
{
    ListRow *removed = m_rows.at(rowIndex);
    if (removed == m_selected) {
        m_selected = nullptr;
        Q_EMIT selectionChanged(-1);
    }
    m_rows.erase(m_rows.begin() + rowIndex);
    releaseRow(removed);
    m_selectedIndexCache = -1;
    if (m_updateDepth > 0)
        m_resetPending = true;
    else
        Q_EMIT rowRemoved(rowIndex);
}

void ListTable::clear()
{
    const bool hadSelection = m_selected;
    releaseRows();
    m_selected = nullptr;
    m_selectedIndexCache = -1;
    notifyReset();
    if (hadSelection)
        Q_EMIT selectionChanged(-1);
}

void ListTable::setRows(std::vector<ListRow> rows)
{
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    setRows(std::move(rows), order);
}

void ListTable::setRows(std::vector<ListRow> rows, const std::vector<int> &order)
{
    Q_ASSERT(order.size() == rows.size());
    clear();
    if (!rows.empty()) {
        m_rowArray.reset(new ListRow[rows.size()]);
        m_rowArrayEnd = m_rowArray.get() + rows.size();
        m_rows.reserve(rows.size());
        for (size_t k = 0; k < order.size(); ++k) {
            m_rowArray[k] = std::move(rows[size_t(order[k])]);
            m_rows.push_back(&m_rowArray[k]);
        }
    }
    notifyReset();
}

std::vector<ListRow> ListTable::takeRows()
{
    std::vector<ListRow> rows;
    rows.reserve(m_rows.size());
    for (ListRow *r : m_rows)
        rows.push_back(std::move(*r));
    clear();
    return rows;
}

bool ListTable::inRowArray(const ListRow *row) const
{
    return !std::less<const ListRow *>()(row, m_rowArray.get()) && std::less<const ListRow *>()(row, m_rowArrayEnd);
}

void ListTable::releaseRow(ListRow *row)
{
    if (!m_handled.isEmpty())
        m_handled.remove(row);
    if (inRowArray(row))
        *row = ListRow();
    else
        delete row;
}

void ListTable::releaseRows()
{
    m_handled.clear();
    for (ListRow *r : m_rows) {
        if (!inRowArray(r))
            delete r;
    }
    m_rows.clear();
    m_rowArray.reset();
    m_rowArrayEnd = nullptr;
}

void ListTable::loadRows(std::vector<ListRow> rows)
{
    const std::vector<int> order = loadOrder(rows);
    setRows(std::move(rows), order);
}

// A line-by-line load appends each row, sets its caption (which, when not empty, sorts the whole
// list while the new row has no sub-items yet) and then its sub-items. Replaying that costs one
// sort per row; the same order follows from one sort:
//  - L is the last row with a non-empty caption; rows after it stay at the end in file order.
//  - Rows 0..L stand in the order of the last sort, where row L was still caption-only and every
//    earlier row complete.
//  - Rows that compare level there were last ordered by an earlier sort in which one of them was
//    caption-only: a row that sorted before its complete self at its own sort stands before
//    every earlier level row. So within a level group those rows come first, latest first, and
//    the others follow in file order.
std::vector<int> ListTable::loadOrder(const std::vector<ListRow> &rows) const
{
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    int last = -1;
    if (m_autoSort) {
        for (int i = int(rows.size()) - 1; i >= 0; --i) {
            if (!rows[i].view(0).isEmpty()) {
                last = i;
                break;
            }
        }
    }
    if (last < 0)
        return order;

    const auto captionOnly = [](const ListRow &r) { return ListRow(r.view(0)); };
    const ListRow lastAtSort = captionOnly(rows[last]);
    const auto sortKey = [&](int i) -> const ListRow & { return i == last ? lastAtSort : rows[i]; };

    order.resize(size_t(last) + 1);
    std::vector<bool> level;
    stableSort(order, sortKey, &level);

    // A row overtook its earlier peers when, still caption-only at its own sort, it sorted before
    // its complete self. An order of column texts needs no caption-only copy for that: in the
    // caption's column both rows read alike (so no row is read: a big list lies all over the
    // heap), in any other the copy reads as the empty row.
    const ListRow emptyRow;
    const bool byColumnText = m_order->comparesColumnTextOnly();
    const auto overtook = [&](int i) {
        if (i == last || (byColumnText && m_sortColumn == 0) || rows[i].view(0).isEmpty())
            return false;
        if (byColumnText)
            return lessThan(emptyRow, rows[i]);
        return lessThan(captionOnly(rows[i]), rows[i]);
    };

    // Reorder each level group: rows that overtook their earlier peers first, latest first.
    std::vector<int> ahead, behind;
    for (size_t start = 0; start < order.size();) {
        size_t end = start + 1;
        while (end < order.size() && level[end])
            ++end;
        if (end - start > 1) {
            ahead.clear();
            behind.clear();
            for (size_t k = start; k < end; ++k)
                (overtook(order[k]) ? ahead : behind).push_back(order[k]);
            std::reverse(ahead.begin(), ahead.end());
            std::copy(ahead.begin(), ahead.end(), order.begin() + start);
            std::copy(behind.begin(), behind.end(), order.begin() + start + ahead.size());
        }
        start = end;
    }

    for (size_t i = size_t(last) + 1; i < rows.size(); ++i)
        order.push_back(int(i));
    return order;
}

int ListTable::selectedIndex() const
{
    if (!m_selected)
        return -1;
    if (m_selectedIndexCache >= 0 && m_selectedIndexCache < rowCount() && m_rows[m_selectedIndexCache] == m_selected)
        return m_selectedIndexCache;
    m_selectedIndexCache = indexOf(m_selected);
    return m_selectedIndexCache;
}

int ListTable::indexOf(const ListRow *row) const
{
    for (int i = 0; i < rowCount(); ++i) {
        if (m_rows[i] == row)
            return i;
    }
    return -1;
}

ListRowHandle ListTable::handle(int rowIndex) const
{
    if (rowIndex < 0 || rowIndex >= rowCount())
        return {};
    const ListRow *row = m_rows[rowIndex];
    auto kept = m_handled.find(row);
    if (kept == m_handled.end())
        kept = m_handled.insert(row, g_nextHandleSerial++);
    return {row, kept.value()};
}

int ListTable::indexOf(const ListRowHandle &handle) const
{
    if (handle.isNull() || m_handled.value(handle.m_row) != handle.m_serial)
        return -1;
    return handle.m_row == m_selected ? selectedIndex() : indexOf(handle.m_row);
}

void ListTable::setSelectedIndex(int rowIndex)
{
    const ListRow *row = rowIndex >= 0 && rowIndex < rowCount() ? m_rows[rowIndex] : nullptr;
    if (row == m_selected)
        return;
    m_selected = row;
    m_selectedIndexCache = row ? rowIndex : -1;
    Q_EMIT selectionChanged(row ? rowIndex : -1);
}

void ListTable::setCompareHandler(CompareHandler handler)
{
    setRowOrder(std::make_shared<HandlerOrder>(std::move(handler)));
}

void ListTable::setRowOrder(std::shared_ptr<const RowOrder> order)
{
    m_order = order ? std::move(order) : std::make_shared<LocaleAwareOrder>();
}

bool ListTable::lessThan(const ListRow &a, const ListRow &b) const
{
    return m_sortAscending ? m_order->compare(a, b, m_sortColumn) < 0 : m_order->compare(b, a, m_sortColumn) < 0;
}

void ListTable::stableSort(std::vector<int> &order, const RowOrder::RowAt &rowAt,
                           std::vector<bool> *levelWithPrevious) const
{
    m_order->stableSort(order, rowAt, m_sortColumn, m_sortAscending, levelWithPrevious);
}

void ListTable::sort()
{
    std::vector<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    stableSort(order, [this](int i) -> const ListRow & { return *m_rows[i]; });
    reorder(order);
}

void ListTable::reorder(const std::vector<int> &order)
{
    Q_ASSERT(order.size() == m_rows.size());
    std::vector<ListRow *> rows;
    rows.reserve(m_rows.size());
    for (int i : order)
        rows.push_back(m_rows.at(i));
    m_rows = std::move(rows);
    rowsMoved();
}

void ListTable::rowsMoved()
{
    m_selectedIndexCache = -1;
    notifyReset();
}

void ListTable::beginUpdate()
{
    ++m_updateDepth;
}

void ListTable::endUpdate()
{
    if (m_updateDepth > 0 && --m_updateDepth == 0 && m_resetPending)
        notifyReset();
}

void ListTable::notifyReset()
{
    if (m_updateDepth > 0) {
        m_resetPending = true;
        return;
    }
    m_resetPending = false;
    Q_EMIT rowsReset();
}
