#include "app/widgets/pendreldialog.h"

#include "platform/widgets/desktopservices.h"

PendrelDialog::PendrelDialog(QWidget *parent) : QDialog(parent)
{
}

int PendrelDialog::showModal()
{
    return DesktopServices::execWindowModal(*this);
}
