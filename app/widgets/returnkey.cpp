/*
 * Turns Return or Enter into a click on the focused push button; false leaves the key to the
 * caller.
 */
#include "app/widgets/returnkey.h"

#include <QKeyEvent>
#include <QPushButton>

namespace ReturnKey {

bool pressFocusedButton(QWidget *window, const QKeyEvent &event)
{
    const bool returnKey = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    // Keypad Enter carries KeypadModifier, so that flag alone is ignored.
    if (!returnKey || (event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto *button = qobject_cast<QPushButton *>(window->focusWidget());
    if (!button || !button->isVisible() || !button->isEnabled() || button->window() != window)
        return false;
    button->click();
    return true;
}

} // namespace ReturnKey
