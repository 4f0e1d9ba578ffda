/*
 * Gives assistive tools a tree of one list and its rows, built on demand: child() makes a row's
 * interface at the first request, registers it with QAccessible and keeps the id in m_items for
 * later ones. Row interfaces store no text or state; they read the model through a persistent
 * index at each query, so answers stay current when rows move. In the other direction, the model's
 * dataChanged signal becomes state change events on those same row interfaces.
 */
#include "app/widgets/checklistaccessible.h"

#include <QItemSelectionModel>
#include <QListView>
#include <QListWidget>
#include <QPersistentModelIndex>
#include <QPointer>

namespace {

const char *const kTicksTold = "accessibleTicksTold";

// One item of a list: a check box when the user can tick it, else a list item.
class CheckListItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    CheckListItemAccessible(QListView *view, const QModelIndex &index) : m_view(view), m_index(index) { }

    // Follows the row as others are inserted or removed above it, and is -1 once the row itself is
    // gone; child() and indexOfChild() compare it with their key to find moved items.
    int row() const { return m_index.row(); }

    bool isValid() const override { return m_view && m_index.isValid(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }

    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        switch (t) {
        case QAccessible::Name: {
            const QString text = m_index.data(Qt::AccessibleTextRole).toString();
            return text.isEmpty() ? m_index.data(Qt::DisplayRole).toString() : text;
        }
        case QAccessible::Description: return m_index.data(Qt::AccessibleDescriptionRole).toString();
        default: return QString();
        }
    }
    void setText(QAccessible::Text, const QString &) override { }

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        // visualRect() answers in viewport coordinates, so the corner is mapped through the
        // viewport and not through the view, whose frame would shift it.
        const QRect shown = m_view->visualRect(m_index);
        return QRect(m_view->viewport()->mapToGlobal(shown.topLeft()), shown.size());
    }

    QAccessible::Role role() const override { return tickable() ? QAccessible::CheckBox : QAccessible::ListItem; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const Qt::ItemFlags flags = m_index.flags();
        s.disabled = !(flags & Qt::ItemIsEnabled);
        s.focusable = true;
        s.focused = m_view->hasFocus() && m_view->currentIndex() == m_index;
        s.selectable = flags.testFlag(Qt::ItemIsSelectable);
        s.selected = m_view->selectionModel() && m_view->selectionModel()->isSelected(m_index);
        s.checkable = tickable();
        const QVariant tick = m_index.data(Qt::CheckStateRole);
        s.checked = tick.isValid() && tick.value<Qt::CheckState>() == Qt::Checked;
        s.checkStateMixed = tick.isValid() && tick.value<Qt::CheckState>() == Qt::PartiallyChecked;
        s.invisible = !m_view->viewport()->rect().intersects(m_view->visualRect(m_index));
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: with two base classes the action part lies at another address than
        // `this`, and a void pointer can no longer be adjusted.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return tickable() ? QStringList{toggleAction()} : QStringList(); }

    void doAction(const QString &action) override
    {
        // tickable() is false for a destroyed view or a removed row too, so m_view can be used
        // below.
        if (action != toggleAction() || !tickable() || !(m_index.flags() & Qt::ItemIsEnabled))
            return;
        // As the Space key does: the model hears it as the user's tick.
        const bool ticked = m_index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
        // Only a full tick is cleared: a partly checked row becomes Checked, as an unticked one
        // does.
        m_view->model()->setData(m_index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    bool tickable() const { return isValid() && m_index.flags().testFlag(Qt::ItemIsUserCheckable); }

    QPointer<QListView> m_view;
    QPersistentModelIndex m_index;
};

} // namespace

CheckListAccessible::CheckListAccessible(QListView *view) : QAccessibleWidget(view, QAccessible::List)
{
}

CheckListAccessible::~CheckListAccessible()
{
    // The item interfaces are held in QAccessible's registry, so they are released by id here;
    // otherwise they would outlive their list.
    for (QAccessible::Id id : std::as_const(m_items))
        QAccessible::deleteAccessibleInterface(id);
}

bool CheckListAccessible::isFor(const QObject *object)
{
    // Compares the addresses of the class names, not their letters: a derived class with its own
    // Q_OBJECT has its own name and fails, while one without the macro reports its base's name and
    // passes.
    const char *className = object->metaObject()->className();
    return className == QListView::staticMetaObject.className()
        || className == QListWidget::staticMetaObject.className();
}

void CheckListAccessible::tellTicks(QListView *view)
{
    // A view without a model is not marked, so a later call can still connect it; a marked one
    // returns here, or each tick would be told twice.
    if (!view->model() || view->property(kTicksTold).toBool())
        return;
    view->setProperty(kTicksTold, true);
    QObject::connect(view->model(), &QAbstractItemModel::dataChanged, view,
                     [view](const QModelIndex &from, const QModelIndex &to, const QList<int> &roles) {
                         // An empty role list means that anything may have changed, so it counts
                         // as a possible tick.
                         if (!roles.isEmpty() && !roles.contains(Qt::CheckStateRole))
                             return;
                         QAccessibleInterface *list = QAccessible::queryAccessibleInterface(view);
                         QAccessible::State checked;
                         // The state in the event names what changed, not its new value: `checked`
                         // is set for a cleared tick too, and the listener reads the value from
                         // the item.
                         checked.checked = true;
                         for (int row = from.row(); list && row <= to.row(); ++row) {
                             QAccessibleInterface *item = list->child(row);
                             if (item && item->state().checkable) {
                                 QAccessibleStateChangeEvent event(item, checked);
                                 QAccessible::updateAccessibility(&event);
                             }
                         }
                     });
}

QListView *CheckListAccessible::view() const
{
    return static_cast<QListView *>(widget());
}

int CheckListAccessible::childCount() const
{
    return view()->model() ? view()->model()->rowCount(view()->rootIndex()) : 0;
}

QAccessibleInterface *CheckListAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    if (const auto known = m_items.constFind(index); known != m_items.constEnd()) {
        auto *item = static_cast<CheckListItemAccessible *>(QAccessible::accessibleInterface(*known));
        // An item is reused only while it still stands at the row asked for. With a row inserted
        // above row 2, the item kept under 2 reports row 3, so child(2) deletes it and registers a
        // new one for the row now there.
        if (item && item->isValid() && item->row() == index)
            return item;
        QAccessible::deleteAccessibleInterface(*known);
        m_items.erase(known);
    }
    const QModelIndex modelIndex = view()->model()->index(index, view()->modelColumn(), view()->rootIndex());
    auto *item = new CheckListItemAccessible(view(), modelIndex);
    m_items.insert(index, QAccessible::registerAccessibleInterface(item));
    return item;
}

int CheckListAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    for (auto it = m_items.constBegin(); it != m_items.constEnd(); ++it) {
        // The pointer is matched before the cast, so only an interface made by this list is
        // treated as its item. One whose row has moved gives -1 rather than an outdated key.
        if (QAccessible::accessibleInterface(it.value()) == child)
            return static_cast<const CheckListItemAccessible *>(child)->row() == it.key() ? it.key() : -1;
    }
    return -1;
}

QAccessibleInterface *CheckListAccessible::childAt(int x, int y) const
{
    const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface *CheckListAccessible::focusChild() const
{
    const QModelIndex current = view()->currentIndex();
    return view()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
}
