#include "config/settings.h"
#include "contacts/contactrecord.h"
#include "contacts/widgets/contactsview.h"
#include "support/startedwindow.h"
#include "support/testsupport.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <unistd.h>

// What a write killed halfway (a kill -9, a crash) left beside its file, the temporary file
// "<file>.pendrel-" and six letters or digits, goes at the next start, wherever the program
// writes (the data folder, its photos, the folders of the data files, backups and exports the
// settings name), and with the next write of the same file. Files of other names, and those not
// the user's own regular files, stay.
class TestLeftoverFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startRemovesWhatKilledWritesLeft();
    void nextExportRemovesItsOwnLeftovers();
};

namespace {

QByteArray contactLine(const QByteArray &lastName)
{
    return lastName + QByteArray(ContactRecord::FieldCount - 1, '|') + "\r\n";
}

// A leftover as a killed write leaves it: part of a page, private to the user.
void leaveBehind(const QString &path)
{
    writeFile(path, QByteArray(100000, 'x'));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QStringList missing(const QStringList &paths)
{
    QStringList gone;
    for (const QString &path : paths) {
        if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink())
            gone << path;
    }
    return gone;
}

QStringList present(const QStringList &paths)
{
    QStringList there;
    for (const QString &path : paths) {
        if (QFileInfo(path).exists())
            there << path;
    }
    return there;
}

} // namespace

void TestLeftoverFiles::startRemovesWhatKilledWritesLeft()
{
    StartedWindow s;
    const QString data = s.install.dataDir;
    const QString exports = s.install.root.filePath(QStringLiteral("exports/"));
    const QString backups = s.install.root.filePath(QStringLiteral("backups/"));
    s.install.writeConfig("[Files]\r\nContactsFile1=contacts.dtb\r\nContactsFile2=" + backups.toUtf8()
                          + "contacts1.bak\r\nExportContactsFile3=" + exports.toUtf8() + "seite.htm\r\n");
    writeFile(data + QStringLiteral("contacts.dtb"), contactLine("Adler"));
    const QStringList leftovers{
        data + QStringLiteral("contacts.dtb.pendrel-Ab3dE9"),
        data + QStringLiteral("config.ini.pendrel-x1Y2z3"),
        data + QStringLiteral("dates.dtb.pendrel-QWERTY"),
        data + QStringLiteral("export-contacts.txt.pendrel-000000"),
        data + QStringLiteral("alarm-lastruntime.txt.pendrel-aaaaaa"),
        data + QStringLiteral("images/img0000001.jpg.pendrel-Zz9Zz9"),
        backups + QStringLiteral("contacts1.bak.pendrel-B4ck0p"),
        exports + QStringLiteral("seite.htm.pendrel-Ab3dE9"),
        exports + QStringLiteral("seite.htm.pendrel-9dE3bA"),
        // A backup the user chose to copy there, killed halfway.
        exports + QStringLiteral("sicherung.dtb.pendrel-S1cher"),
    };
    for (const QString &path : leftovers)
        leaveBehind(path);
    const QString anothersLeftover = exports + QStringLiteral("seite.htm.pendrel-Other1");
    const QString aFolder = exports + QStringLiteral("seite.htm.pendrel-Folder");
    const QStringList kept{
        data + QStringLiteral("contacts.dtb.backup"),
        data + QStringLiteral("contacts.dtb.pendrel-Ab3dE"),
        exports + QStringLiteral("seite.htm"),
        exports + QStringLiteral("seite.htm.pendrel-Ab3dE9x"),
        exports + QStringLiteral("unterordner/seite.htm.pendrel-Ab3dE9"),
        // A folder the program writes nothing into.
        s.install.root.filePath(QStringLiteral("anderswo/seite.htm.pendrel-Ab3dE9")),
        anothersLeftover,
    };
    for (const QString &path : kept)
        writeFile(path, "kept");
    QVERIFY(::chown(QFile::encodeName(anothersLeftover).constData(), kOtherUser, gid_t(-1)) == 0);
    QVERIFY(QDir().mkpath(aFolder));

    QVERIFY(s.start());
    QCOMPARE(s.form->contactsView()->table().rowCount(), 1);
    QCOMPARE(present(leftovers), QStringList());
    QCOMPARE(missing(kept + QStringList{aFolder}), QStringList());
    QCOMPARE(s.boxes->texts(), QStringList());
}

// The web page is written as it is made, so a kill during the export leaves its temporary file;
// the next export removes it, and leaves another file's to the next start.
void TestLeftoverFiles::nextExportRemovesItsOwnLeftovers()
{
    StartedWindow s;
    writeFile(s.install.dataDir + QStringLiteral("contacts.dtb"), contactLine("Adler"));
    QVERIFY(s.start());
    const QString page = s.form->settings().AllContactsHtmPath;
    const QStringList own{page + QStringLiteral(".pendrel-Ab3dE9"), page + QStringLiteral(".pendrel-zZ09aQ")};
    const QString anothers = s.form->settings().BirthdayListPath + QStringLiteral(".pendrel-Ab3dE9");
    for (const QString &path : own + QStringList{anothers})
        leaveBehind(path);
    TestShell shell;

    s.boxes->setNextAnswer(false);
    auto *item = s.form->findChild<QAction *>(QStringLiteral("MenuKontaktListeExportHTM"));
    QVERIFY(item);
    item->trigger();
    QCOMPARE(s.form->statusText(), QStringLiteral("Datensätze erfolgreich in Webdatei exportiert!"));
    QVERIFY(readFile(page).contains("Adler"));
    QCOMPARE(present(own), QStringList());
    QVERIFY(QFileInfo::exists(anothers));
    QCOMPARE(QDir(s.install.dataDir).entryList({QStringLiteral("*.pendrel-*")}, QDir::Files),
             QStringList{QFileInfo(anothers).fileName()});
}

QTEST_MAIN(TestLeftoverFiles)
#include "tst_leftoverfiles.moc"
