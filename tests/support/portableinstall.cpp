/*
 * Lays out a throwaway program folder, points the program's folder lookup at it for as long as the
 * object lives, and offers the whole-file reads and writes that fixtures use.
 */
#include "support/portableinstall.h"

#include "platform/folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

PortableInstall::PortableInstall(DataDir dataDirMode)
    : programDir(root.path() + QStringLiteral("/a/b/app/")), dataDir(root.path() + QStringLiteral("/a/Data/")),
      config(dataDir + QStringLiteral("config.ini"))
{
    QDir().mkpath(programDir);
    if (dataDirMode == WithDataDir)
        QDir().mkpath(dataDir);
    // Needed even without a data folder: the marker beside the program is written in both modes.
    writeFile(programDir + QStringLiteral("portable.dtb"), QByteArray());
    Folders::Testing::setProgramDir(programDir);
}

PortableInstall::~PortableInstall()
{
    Folders::Testing::setProgramDir(QString());
}

void PortableInstall::writeConfig(const QByteArray &bytes) const
{
    writeFile(config, bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // An empty file gives an empty array, so a test can tell it from one that cannot be opened.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write test file");
}
