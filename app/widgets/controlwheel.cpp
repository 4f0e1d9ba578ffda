/*
 * Filters wheel events at a scroll area's viewport, where Qt delivers those that a control inside
 * has ignored. From the widget under the pointer it climbs the parents, and swallows the turn if
 * it meets another scroll area before the viewport.
 */
#include "app/widgets/controlwheel.h"

#include <QAbstractScrollArea>
#include <QWheelEvent>

namespace {

// Sees each turn that reaches the area's viewport, also one a control inside passed on.
class ControlWheelFilter : public QObject
{
public:
    explicit ControlWheelFilter(QAbstractScrollArea *area) : QObject(area), m_viewport(area->viewport())
    {
        m_viewport->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_viewport || event->type() != QEvent::Wheel)
            return QObject::eventFilter(watched, event);
        const QPoint at = static_cast<QWheelEvent *>(event)->position().toPoint();
        for (QWidget *w = m_viewport->childAt(at); w && w != m_viewport; w = w->parentWidget()) {
            if (qobject_cast<QAbstractScrollArea *>(w)) {
                // Both are needed: Qt goes on offering a wheel event to the parents unless it is
                // handled and accepted.
                event->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_viewport;
};

} // namespace

namespace ControlWheel {

void keepIn(QAbstractScrollArea *area)
{
    // The area is the filter's parent and deletes it.
    new ControlWheelFilter(area);
}

} // namespace ControlWheel
