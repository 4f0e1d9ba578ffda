#pragma once

#include <QString>

#include <functional>

// Where the program's folders are. Every folder value uses "/" and ends in "/".
namespace Folders {

using Environment = std::function<QString(const char *name)>;
// The process environment.
QString systemEnvironment(const char *name);

inline const QString kProductName = QStringLiteral("Pendrel");

// Folder of the program file, with its trailing "/".
QString programDir(const QString &executablePath);
// Folder of the running program (tests put it elsewhere, see Testing).
QString runningProgramDir();
// Portable mode: "portable.dtb" lies beside the program.
bool isPortable(const QString &programDir);
// The folder "Data" two levels above the program's folder: /opt/a/b/app/ gives /opt/a/Data/.
QString portableDataDir(const QString &programDir);
// $APPDATA/Pendrel/ (APPDATA as it stands); without APPDATA the desktop's data folder
// ($XDG_DATA_HOME when it is an absolute path, else ~/.local/share), never the root of the file
// system.
QString installedDataDir(const Environment &env = systemEnvironment);
QString dataDir(const QString &programDir, const Environment &env = systemEnvironment);

// USERPROFILE is the home folder here, SystemDrive the root.
QString userProfileDir(const Environment &env = systemEnvironment);
QString systemDriveDir(const Environment &env = systemEnvironment);

// A file name from config.ini holding neither "/" nor "\" lies in the data folder; one that
// holds either is used as it stands.
QString resolveFileSetting(const QString &value, const QString &dataDir);

namespace Testing {
// Makes runningProgramDir() answer `dir` (with its trailing "/"); empty restores the real one.
void setProgramDir(const QString &dir);
} // namespace Testing

} // namespace Folders
