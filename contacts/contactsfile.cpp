/*
 * Describes the contacts file to the shared data file code: kind() gives the field count, texts
 * and state members, paths() the places taken from the settings. Nothing here opens a file or
 * checks that one exists.
 */
#include "contacts/contactsfile.h"

#include "contacts/contactrecord.h"

#include <QDir>

namespace ContactsFile {

const DataFileKind &kind()
{
    static const DataFileKind k = [] {
        DataFileKind d;
        d.fieldCount = ContactRecord::FieldCount;
        // The same members as in ContactList::kind(), so the list's commands and the file code
        // work on one modified flag and one sort direction.
        d.modified = &AppState::ContactsModified;
        d.sortAscending = &AppState::ContactsSortAscending;
        d.loaded = &AppState::ContactsLoaded;
        d.fileTitle = QStringLiteral("Datenbank-Datei ");
        d.listTitle = QStringLiteral("Kontakt-Liste");
        d.listName = ProgramText::ContactsListName;
        d.loadFailedMessage = Msg::ContactsFileReadFailed;
        d.createFailedMessage = Msg::ContactsFileCreateFailed;
        return d;
    }();
    return k;
}

QStringList earlierVersionFiles(const AppState &state, const Folders::Environment &env)
{
    const QString name = QStringLiteral("Quillane/daten.dtb");
    const QString virtualStore = state.UserProfileDir + QStringLiteral("AppData/Local/VirtualStore/");
    // The folder that holds our own installed data folder.
    const QString appData = QDir::cleanPath(Folders::installedDataDir(env) + QStringLiteral("..")) + QLatin1Char('/');
    // ProgramDir and UserProfileDir are joined without a separator and so must end in one. The
    // installed data folder must too, as ".." is appended to it: C:/A/B/ becomes C:/A, and the
    // slash that cleanPath() drops is put back.
    return {
        state.ProgramDir + QStringLiteral("daten.dtb"),
        virtualStore + QStringLiteral("Program Files (x86)/") + name,
        virtualStore + QStringLiteral("Program Files/") + name,
        appData + name,
    };
}

DataFilePaths paths(const Settings &settings, const AppState &state, const Folders::Environment &env)
{
    DataFilePaths p;
    p.file = settings.ContactsFilePath;
    p.backups = {settings.ContactsBackupPath1, settings.ContactsBackupPath2, settings.ContactsBackupPath3};
    p.delimiter = settings.ContactsDelimiter;
    p.earlierVersionFiles = earlierVersionFiles(state, env);
    return p;
}

} // namespace ContactsFile
