#pragma once

#include "lists/sortgrid.h"

#include <QDateTime>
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

    bool ContactsModified = false;
    bool DatesModified = false;
    bool ButtonsEnabled = false;
    bool ContactsSortAscending = true;
    bool DatesSortAscending = true;
    int AlarmWindowOffset = 0;
    bool TrayStartRequested = false;
    bool LanguageChanged = false;
    bool AlarmFirstRun = true;
    bool StartupDataLoaded = false;
    // When the start-up began: the alarm's first run looks from here, however long the
    // start-up's event check stayed open.
    QDateTime ProgramStartTime;

    // Every grid sort of the program: kind detected per column, ascending, letter case ignored.
    TSortOptions GridSortOptions;

    // Whether each list holds what its file held. A list that failed to load, or whose load
    // never ran, is never saved over its file.
    bool ContactsLoaded = false;
    bool DatesLoaded = false;
};
