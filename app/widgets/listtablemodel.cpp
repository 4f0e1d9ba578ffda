#include "app/widgets/listtablemodel.h"

#include "app/widgets/wholerowkeys.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

ListTableModel::ListTableModel(ListTable *table, QObject *parent)
    : QAbstractTableModel(parent), m_table(table), m_rowCount(table->rowCount()), m_columnCount(table->columnCount())
{
    // The list reports a change after making it; the counts the view sees change between the
    // begin and end calls only.
    connect(table, &ListTable::rowsReset, this, &ListTableModel::reset);
    connect(table, &ListTable::rowInserted, this, [this](int row) {
        beginInsertRows({}, row, row);
        m_rowCount = m_table->rowCount();
        endInsertRows();
    });
    connect(table, &ListTable::rowRemoved, this, [this](int row) {
        beginRemoveRows({}, row, row);
        m_rowCount = m_table->rowCount();
        endRemoveRows();
    });
    connect(table, &ListTable::rowChanged, this,
            [this](int row) { Q_EMIT dataChanged(index(row, 0), index(row, qMax(0, m_columnCount - 1))); });
    connect(table, &ListTable::columnsChanged, this, &ListTableModel::columnsChanged);
}

void ListTableModel::reset()
{
    beginResetModel();
    m_rowCount = m_table->rowCount();
    m_columnCount = m_table->columnCount();
    endResetModel();
    Q_EMIT rowsReplaced();
}

void ListTableModel::columnsChanged()
{
    if (m_table->columnCount() != m_columnCount) {
        reset();
        return;
    }
    if (m_columnCount > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, m_columnCount - 1);
}

int ListTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int ListTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columnCount;
}

QVariant ListTableModel::data(const QModelIndex &index, int role) const
{
    if (!m_table || !index.isValid() || index.row() >= m_table->rowCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_table->field(index.row(), index.column());
    return {};
}

QVariant ListTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !m_table || section >= m_table->columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_table->column(section).caption;
}

namespace ListTableView {

namespace {

void applyWidths(QTableView *view, ListTable *table)
{
    QHeaderView *header = view->horizontalHeader();
    const QSignalBlocker blocker(header);
    for (int i = 0; i < table->columnCount() && i < header->count(); ++i) {
        if (header->sectionSize(i) != table->column(i).width)
            header->resizeSection(i, table->column(i).width);
    }
}

void showSelection(QTableView *view, ListTable *table)
{
    QItemSelectionModel *selection = view->selectionModel();
    const int row = table->selectedIndex();
    const QSignalBlocker blocker(selection);
    if (row < 0) {
        selection->clearSelection();
        selection->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    } else {
        const QModelIndex index = view->model()->index(row, 0);
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view->scrollTo(index);
    }
    view->viewport()->update();
}

} // namespace

void bind(QTableView *view, ListTable *table)
{
    auto *model = new ListTableModel(table, view);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSortingEnabled(false);
    // A table view takes Tab from cell to cell by default: a list of records leaves it to the
    // window's focus chain, and the arrow keys move within it.
    view->setTabKeyNavigation(false);
    WholeRowKeys::install(view);

    QHeaderView *header = view->horizontalHeader();
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setMinimumSectionSize(0);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionsMovable(false);
    // Rows as high as their text, so that a list shows as many records as it can.
    view->verticalHeader()->setMinimumSectionSize(view->fontMetrics().height() + 4);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    applyWidths(view, table);

    QObject::connect(header, &QHeaderView::sectionResized, table, [table](int column, int, int size) {
        if (column < table->columnCount() && table->column(column).width != size)
            table->setColumnWidth(column, size);
    });
    QObject::connect(table, &ListTable::columnsChanged, view, [view, table] { applyWidths(view, table); });
    QObject::connect(model, &ListTableModel::rowsReplaced, view, [view, table] {
        applyWidths(view, table);
        showSelection(view, table);
    });
    QObject::connect(table, &ListTable::selectionChanged, view, [view, table] { showSelection(view, table); });
    // The list follows the highlighted row, not the current one: a click below the rows or a
    // Ctrl+click clears the highlight but leaves the current row, and then no command may act on it.
    QItemSelectionModel *selection = view->selectionModel();
    QObject::connect(selection, &QItemSelectionModel::selectionChanged, table, [selection, table] {
        const QItemSelection highlighted = selection->selection();
        table->setSelectedIndex(highlighted.isEmpty() ? -1 : highlighted.constFirst().top());
    });
}

} // namespace ListTableView
