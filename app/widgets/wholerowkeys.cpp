#include "app/widgets/wholerowkeys.h"

#include <QKeyEvent>
#include <QTableView>

namespace {

class HomeEndFilter : public QObject
{
public:
    explicit HomeEndFilter(QTableView *view) : QObject(view), m_view(view) { view->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_view && event->type() == QEvent::KeyPress && goToRow(*static_cast<QKeyEvent *>(event)))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    // Selects the first or last row for Home or End; false for any other key.
    bool goToRow(const QKeyEvent &key)
    {
        const bool home = key.key() == Qt::Key_Home;
        if ((!home && key.key() != Qt::Key_End) || (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier
            || m_view->selectionBehavior() != QAbstractItemView::SelectRows)
            return false;
        const QAbstractItemModel *model = m_view->model();
        const int rows = model ? model->rowCount(m_view->rootIndex()) : 0;
        const int column = shownColumn();
        if (rows == 0 || column < 0)
            return false;
        const QModelIndex target = model->index(home ? 0 : rows - 1, column, m_view->rootIndex());
        // Also when the row is current already but no longer highlighted (a Ctrl+click).
        m_view->setCurrentIndex(target);
        m_view->scrollTo(target);
        return true;
    }

    // The current index's column, or the leftmost one in view: the view scrolls only as far as
    // the row needs.
    int shownColumn() const
    {
        const QModelIndex current = m_view->currentIndex();
        if (current.isValid() && !m_view->isColumnHidden(current.column()))
            return current.column();
        return m_view->columnAt(0);
    }

    QTableView *m_view;
};

} // namespace

namespace WholeRowKeys {

void install(QTableView *view)
{
    new HomeEndFilter(view);
}

} // namespace WholeRowKeys
