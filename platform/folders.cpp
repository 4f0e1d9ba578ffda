/*
 * Works out where the program's folder, its data folder and the user's files lie. A marker file
 * beside the program selects data kept near it; otherwise the environment decides. Program and
 * data folders are passed on with a slash at the end, because names are appended to them directly
 * and the climb to the portable data counts slashes.
 */
#include "platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString g_programDirOverride;

QString withSlash(QString dir)
{
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

QString cutAtLastSlash(const QString &text)
{
    const qsizetype slash = text.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : text.left(slash);
}

// $XDG_DATA_HOME, or ~/.local/share when it is unset or relative: the desktop's base-directory
// rules call a relative one invalid, and taken as it stands it would name a folder below wherever
// the program happened to be started.
QString desktopDataHome(const Folders::Environment &env)
{
    const QString xdg = env("XDG_DATA_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return env("HOME") + QStringLiteral("/.local/share");
}

} // namespace

namespace Folders {

QString systemEnvironment(const char *name)
{
    return qEnvironmentVariable(name);
}

QString programDir(const QString &executablePath)
{
    return withSlash(QFileInfo(executablePath).absolutePath());
}

QString runningProgramDir()
{
    if (!g_programDirOverride.isEmpty())
        return g_programDirOverride;
    return programDir(QCoreApplication::applicationFilePath());
}

bool isPortable(const QString &programDir)
{
    return QFileInfo::exists(programDir + QStringLiteral("portable.dtb"));
}

QString portableDataDir(const QString &programDir)
{
    // The slash at the end uses up the first cut: "/stick/App/bin/" becomes "/stick/App/bin",
    // "/stick/App", then "/stick", which gives "/stick/Data/". A path with too few levels runs
    // empty and gives "/Data/".
    QString dir = programDir;
    for (int i = 0; i < 3; ++i)
        dir = cutAtLastSlash(dir);
    return dir + QStringLiteral("/Data/");
}

QString installedDataDir(const Environment &env)
{
    QString base = env("APPDATA");
    if (base.isEmpty())
        base = desktopDataHome(env);
    return withSlash(base) + kProductName + QLatin1Char('/');
}

QString dataDir(const QString &programDir, const Environment &env)
{
    return isPortable(programDir) ? portableDataDir(programDir) : installedDataDir(env);
}

QString userProfileDir(const Environment &env)
{
    QString home = env("USERPROFILE");
    if (home.isEmpty())
        home = env("HOME");
    // With neither variable set this gives "/", since an empty path gets its slash too.
    return withSlash(home);
}

QString systemDriveDir(const Environment &env)
{
    const QString drive = env("SystemDrive");
    return drive.isEmpty() ? QStringLiteral("/") : withSlash(drive);
}

QString resolveFileSetting(const QString &value, const QString &dataDir)
{
    // A value with either kind of slash is returned as it stands, even a relative one. A bare name
    // lands in the data folder, and an empty value gives that folder itself.
    if (value.contains(QLatin1Char('/')) || value.contains(QLatin1Char('\\')))
        return value;
    return dataDir + value;
}

namespace Testing {
void setProgramDir(const QString &dir)
{
    g_programDirOverride = dir.isEmpty() ? QString() : withSlash(dir);
}
} // namespace Testing

} // namespace Folders
