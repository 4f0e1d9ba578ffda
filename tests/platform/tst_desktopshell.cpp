#include "platform/files.h"
#include "platform/services.h"
#include "platform/widgets/desktopservices.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The shell's "open" of a local file asks the desktop's table of default programs first: the
// opener itself says yes as soon as it starts, also when no program takes the file.
class TestDesktopShell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void fileNoProgramTakesIsNotOpened();
    void missingFileIsNotOpened();

private:
    QTemporaryDir m_dir;
};

void TestDesktopShell::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A desktop whose table knows no program for any type; it notes what it was asked.
    const QString bin = m_dir.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    const QString xdgMime = bin + QStringLiteral("/xdg-mime");
    Files::writeAtomically(xdgMime, "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/asked\"\n");
    QVERIFY(QFile::setPermissions(xdgMime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    qputenv("PATH", QFile::encodeName(bin) + ":" + qgetenv("PATH"));
    DesktopServices::install(nullptr);
}

void TestDesktopShell::fileNoProgramTakesIsNotOpened()
{
    const QString path = m_dir.filePath(QStringLiteral("Kontakte-20260101-120000.xlsx"));
    Files::writeAtomically(path, "PK");
    QVERIFY(!Services::shell().open(path));
    QCOMPARE(Files::readAll(m_dir.filePath(QStringLiteral("bin/asked"))).trimmed(),
             QByteArray("query default application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"));
}

void TestDesktopShell::missingFileIsNotOpened()
{
    QVERIFY(!Services::shell().open(m_dir.filePath(QStringLiteral("fehlt.csv"))));
}

QTEST_MAIN(TestDesktopShell)
#include "tst_desktopshell.moc"
