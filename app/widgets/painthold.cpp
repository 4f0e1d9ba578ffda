/*
 * Switches a widget's updates off and watches the events of the whole application until release()
 * switches them on again. That call comes from the owner, the destructor or the filter itself,
 * which lets each event go on to its receiver.
 */
#include "app/widgets/painthold.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

PaintHold::PaintHold(QWidget *widget) : m_widget(widget)
{
    // A widget someone else holds already stays theirs.
    if (!m_widget || !m_widget->updatesEnabled())
        return;
    m_widget->setUpdatesEnabled(false);
    m_holding = true;
    qApp->installEventFilter(this);
}

PaintHold::~PaintHold()
{
    release();
}

void PaintHold::release()
{
    if (!m_holding)
        return;
    // Cleared first, so that a second call, such as the destructor's, does nothing.
    m_holding = false;
    qApp->removeEventFilter(this);
    if (m_widget)
        m_widget->setUpdatesEnabled(true);
}

bool PaintHold::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (!widget->isWindow() || (m_widget && widget == m_widget->window()))
        return false;
    switch (event->type()) {
    case QEvent::Show: m_windowShown = true; break;
    case QEvent::Paint:
    case QEvent::Hide:
        // Paints and hides count only once a window has shown during the hold; until then,
        // repaints of windows already open leave it in place.
        if (m_windowShown)
            release();
        break;
    default: break;
    }
    return false;
}
