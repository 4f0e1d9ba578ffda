/*
 * Return and Enter go to the focused push button first; a key it does not take reaches QDialog's
 * own handling.
 */
#include "app/widgets/pendreldialog.h"

#include "app/widgets/returnkey.h"
#include "platform/widgets/desktopservices.h"

#include <QKeyEvent>

PendrelDialog::PendrelDialog(QWidget *parent) : QDialog(parent)
{
}

int PendrelDialog::showModal()
{
    return DesktopServices::execWindowModal(*this);
}

void PendrelDialog::keyPressEvent(QKeyEvent *event)
{
    if (!ReturnKey::pressFocusedButton(this, *event))
        QDialog::keyPressEvent(event);
}
