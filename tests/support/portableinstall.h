#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A portable installation in a temporary folder: the program in <root>/a/b/app/ with
// portable.dtb beside it, its data in <root>/a/Data/. Nothing reaches the user's own data.
struct PortableInstall
{
    enum DataDir { WithoutDataDir, WithDataDir };

    explicit PortableInstall(DataDir dataDirMode = WithoutDataDir);
    ~PortableInstall();

    QTemporaryDir root;
    QString programDir;
    QString dataDir;
    QString config;

    void writeConfig(const QByteArray &bytes) const;
};

// Whole-file helpers for fixtures; a file that cannot be read reads as "<missing>", and a file
// is written with the folders it needs.
QByteArray readFile(const QString &path);
void writeFile(const QString &path, const QByteArray &bytes);
