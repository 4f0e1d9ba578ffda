#pragma once

#include "lists/sortgrid.h"

#include <QString>

// The folders, paths and flags the commands share. One instance lives as long as the program.
struct AppState
{
    QString ProductName = QStringLiteral("Pendrel");
    QString ProgramDir;
    QString GermanLanguageFilePath;
    QString EnglishLanguageFilePath;
    QString DataDir;
    QString UserProfileDir;
    QString SystemDriveDir;
    QString ConfigFilePath;
    QString MainCaptionBase;
    QString EventCheckCaptionBase;

    int ContactsModified = 0;
    int DatesModified = 0;
    int ButtonsEnabled = 0;
    int ContactsSortAscending = 1;
    int DatesSortAscending = 1;
    int AlarmWindowOffset = 0;
    quint8 TrayStartRequested = 0;
    quint8 LanguageChanged = 0;
    quint8 AlarmFirstRun = 1;
    quint8 StartupDataLoaded = 0;

    // Every grid sort of the program: kind detected per column, ascending, letter case ignored.
    TSortOptions GridSortOptions;

    // Whether each list holds what its file held. A list that failed to load, or whose load
    // never ran, is never saved over its file.
    bool ContactsLoaded = false;
    bool DatesLoaded = false;
};
