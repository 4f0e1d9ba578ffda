#include "app/widgets/pendreldialog.h"

#include "platform/widgets/desktopservices.h"

PendrelDialog::PendrelDialog(QWidget *parent)
    : QDialog(parent)
{
}

int PendrelDialog::showModal()
{
    if (!parentWidget() && DesktopServices::mainWindow())
        setParent(DesktopServices::mainWindow(), windowFlags());
    setWindowModality(Qt::WindowModal);
    return exec();
}
