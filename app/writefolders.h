#pragma once

#include <QStringList>

struct AppState;
struct Settings;

// Where the program writes its files: the folders in which a write killed at an earlier run may
// have left its temporary file, which the start removes.
namespace WriteFolders {

// The data folder, its photos and the folder of every file the settings name (data files,
// backups, exports, lists), each once.
QStringList of(const AppState &state, const Settings &settings);

} // namespace WriteFolders
