#pragma once

#include "lists/listtable.h"

#include <QAbstractTableModel>
#include <QPointer>

class QTableView;

// Shows a ListTable in a table view: one row per list row, one column per list column, the
// column captions as headers.
class ListTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ListTableModel(ListTable *table, QObject *parent = nullptr);

    ListTable *table() const { return m_table; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // After the rows were replaced or re-ordered; the view selects the table's row again.
    void rowsReplaced();

private:
    void reset();
    void columnsChanged();

    QPointer<ListTable> m_table;
    int m_rowCount = 0;
    int m_columnCount = 0;
};

// Connects a table view to a list: the model, header widths both ways (the list's widths are
// the view's, an untouched view gives back exactly what it was given) and the selection both
// ways (the row the view highlights is the list's selected row, none when it highlights none; a
// row the list selects is shown selected and current). Home and End select the first and the
// last row (WholeRowKeys); Tab leaves the view.
namespace ListTableView {
void bind(QTableView *view, ListTable *table);
} // namespace ListTableView
