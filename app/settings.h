#pragma once

#include <QString>

// The settings of config.ini the commands share.
struct Settings
{
    QString UserName;
    quint8 SaveRequestOnClose = 1;
    QString ListViewColumnWidthContacts;
    QString ListViewColumnWidthDates;
};
