/*
 * Gathers the folders as absolute paths, so that a relative and an absolute spelling of one folder
 * compare equal and it is listed once.
 */
#include "app/writefolders.h"

#include "app/appstate.h"
#include "config/settings.h"

#include <QDir>
#include <QFileInfo>

namespace WriteFolders {

QStringList of(const AppState &state, const Settings &settings)
{
    const QStringList files = {
        settings.ContactsFilePath,    settings.ContactsBackupPath1, settings.ContactsBackupPath2,
        settings.ContactsBackupPath3, settings.DatesFilePath,       settings.DatesBackupPath1,
        settings.DatesBackupPath2,    settings.DatesBackupPath3,    settings.SingleContactTxtPath,
        settings.AllContactsTxtPath,  settings.AllContactsHtmPath,  settings.BirthdayListPath,
        settings.ContactsCsvPath,     settings.AnniversaryListPath, settings.SingleDateTxtPath,
        settings.AllDatesTxtPath,
    };
    // DataDir must end with a slash, because the subfolder's name is appended to it directly.
    QStringList folders{QDir(state.DataDir).absolutePath(),
                        QDir(state.DataDir + QStringLiteral("images")).absolutePath()};
    for (const QString &file : files) {
        // An empty setting names no file, so it contributes no folder.
        if (file.isEmpty())
            continue;
        const QString folder = QFileInfo(file).absolutePath();
        if (!folders.contains(folder))
            folders << folder;
    }
    return folders;
}

} // namespace WriteFolders
