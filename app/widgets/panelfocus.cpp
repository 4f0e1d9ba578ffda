#include "app/widgets/panelfocus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

PanelFocus::PanelFocus(QObject *parent) : QObject(parent)
{
}

PanelFocus::~PanelFocus()
{
    for (const Handlers &h : std::as_const(m_handlers)) {
        if (h.control)
            h.control->removeEventFilter(this);
    }
}

void PanelFocus::bind(QWidget *control, std::function<void()> enter, std::function<void()> exit)
{
    Q_ASSERT(control);
    m_handlers.insert(control, {control, std::move(enter), std::move(exit)});
    control->installEventFilter(this);
    connect(control, &QObject::destroyed, this, [this](QObject *gone) { m_handlers.remove(gone); });
}

bool PanelFocus::isEnterOrExit(const Change &change)
{
    // The focus goes to a pop-up and comes back from it, or leaves with the window and comes
    // back with it: the user has not moved between controls.
    if (change.reason == Qt::PopupFocusReason || change.reason == Qt::ActiveWindowFocusReason)
        return false;
    if (!change.windowActive)
        return false;
    if (!change.gained && (change.popupOpen || change.modalOpen))
        return false;
    return true;
}

QWidget *PanelFocus::focusedControl() const
{
    for (const Handlers &h : m_handlers) {
        if (h.control && h.control->isVisible() && h.control->window()->focusWidget() == h.control)
            return h.control;
    }
    return nullptr;
}

void PanelFocus::commitFocused()
{
    QWidget *control = focusedControl();
    if (!control)
        return;
    const Handlers h = m_handlers.value(control);
    if (h.exit)
        h.exit();
}

bool PanelFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return QObject::eventFilter(watched, event);
    const auto it = m_handlers.constFind(watched);
    if (it == m_handlers.constEnd() || !it->control)
        return QObject::eventFilter(watched, event);

    QWidget *control = it->control;
    Change change;
    change.gained = event->type() == QEvent::FocusIn;
    change.reason = static_cast<QFocusEvent *>(event)->reason();
    change.popupOpen = QApplication::activePopupWidget() != nullptr;
    QWidget *modal = QApplication::activeModalWidget();
    change.modalOpen = modal && modal != control->window();
    change.windowActive = control->window()->isActiveWindow();
    if (!isEnterOrExit(change))
        return QObject::eventFilter(watched, event);

    // The handlers may show a message box or move the focus, so they run on copies.
    if (!change.gained) {
        // The control finishes its own leaving first (a date edit settles its typed text).
        const std::function<void()> exit = it->exit;
        watched->event(event);
        if (exit)
            exit();
        return true;
    }
    const std::function<void()> enter = it->enter;
    if (enter)
        enter();
    // An Enter that sent the focus elsewhere leaves the control as it was.
    return !control->hasFocus();
}
