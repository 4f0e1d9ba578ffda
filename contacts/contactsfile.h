#pragma once

#include "app/datafile.h"
#include "platform/folders.h"
#include "config/settings.h"

// The contacts data file: a DataFile of ContactRecord lines, which takes over an earlier
// version's file "daten.dtb" when there is none yet.
namespace ContactsFile {

const DataFileKind &kind();

// The places of an earlier version's contacts file, in the order they are looked at: the
// program folder, two places under the user profile, and the application-data folder.
QStringList earlierVersionFiles(const AppState &state, const Folders::Environment &env = Folders::systemEnvironment);

// The contacts file, its backups and its delimiter as the settings give them, with the earlier
// version's places.
DataFilePaths paths(const Settings &settings, const AppState &state,
                    const Folders::Environment &env = Folders::systemEnvironment);

} // namespace ContactsFile
