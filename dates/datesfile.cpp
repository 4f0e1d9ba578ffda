/*
 * Describes the dates file to the shared data file code: kind() holds the fixed part, built on the
 * first call, while paths() reads the settings anew on each call.
 */
#include "dates/datesfile.h"

#include "dates/daterecord.h"

namespace DatesFile {

const DataFileKind &kind()
{
    static const DataFileKind k = [] {
        DataFileKind d;
        d.fieldCount = DateRecord::FieldCount;
        // The three state entries are pointers to members, through which the shared code finds the
        // dates' flags in an AppState.
        d.modified = &AppState::DatesModified;
        d.sortAscending = &AppState::DatesSortAscending;
        d.loaded = &AppState::DatesLoaded;
        d.upgradedCategoriesField = DateRecord::Categories;
        d.fileTitle = QStringLiteral("Termin-Datenbank-Datei ");
        d.listTitle = QStringLiteral("Datensatz-Liste");
        d.listName = ProgramText::DatesListName;
        d.loadFailedMessage = Msg::DatesFileReadFailed;
        d.createFailedMessage = Msg::DatesFileCreateFailed;
        return d;
    }();
    return k;
}

DataFilePaths paths(const Settings &settings)
{
    DataFilePaths p;
    p.file = settings.DatesFilePath;
    p.backups = {settings.DatesBackupPath1, settings.DatesBackupPath2, settings.DatesBackupPath3};
    p.delimiter = settings.DatesDelimiter;
    return p;
}

} // namespace DatesFile
