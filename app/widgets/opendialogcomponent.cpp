/*
 * Asks the platform's file dialog service for a file, converting the filter at each call, so a
 * changed title or filter applies from the next call.
 */
#include "app/widgets/opendialogcomponent.h"

#include "platform/services.h"
#include "platform/widgets/desktopservices.h"

OpenDialogComponent::OpenDialogComponent(const QString &name, QObject *parent) : QObject(parent)
{
    setObjectName(name);
}

QString OpenDialogComponent::execute(const QString &folder) const
{
    return Services::fileDialogs().openFileName(title, folder, DesktopServices::qtFilter(filter));
}
