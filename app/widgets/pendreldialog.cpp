#include "app/widgets/pendreldialog.h"

#include "platform/widgets/desktopservices.h"

#include <QKeyEvent>
#include <QPushButton>

PendrelDialog::PendrelDialog(QWidget *parent) : QDialog(parent)
{
}

int PendrelDialog::showModal()
{
    return DesktopServices::execWindowModal(*this);
}

void PendrelDialog::keyPressEvent(QKeyEvent *event)
{
    // A button that is neither default nor auto-default leaves Return to the dialog, which would
    // press the default button instead of the one the user chose.
    const bool returnKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    auto *button = qobject_cast<QPushButton *>(focusWidget());
    if (returnKey && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && button && button->isVisible()
        && button->isEnabled() && button->window() == this) {
        button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
