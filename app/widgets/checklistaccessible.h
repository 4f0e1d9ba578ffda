#pragma once

#include <QAccessibleWidget>
#include <QHash>

class QListView;

// A list view as assistive tools see it, whose items that can be ticked are check boxes. Qt's own
// list items carry no "checkable" state over AT-SPI, and a screen reader reads the tick of a list
// item neither when the item is reached unticked nor when Space changes it; a check box's it
// reads both times.
class CheckListAccessible final : public QAccessibleWidget
{
public:
    explicit CheckListAccessible(QListView *view);
    ~CheckListAccessible() override;

    // The list views this interface is for: QListView and QListWidget themselves, not classes
    // derived from them (a drop-down's list).
    static bool isFor(const QObject *object);

    // Tells a tick set or cleared in `view`'s model as its item's change of state, once per view.
    static void tellTicks(QListView *view);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

private:
    QListView *view() const;

    // Row → the item interface made for it; one whose row moved is made anew when asked for.
    mutable QHash<int, QAccessible::Id> m_items;
};
