/*
 * Checks how the data folder and the file settings are turned into paths. The row-driven tests
 * hand folder names and an environment lookup straight to Folders and compare the returned text,
 * so the folders they name need not exist. One test works in a real temporary folder, because
 * there the presence of a file decides between the two rules that the others check one by one.
 */
#include "platform/folders.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

class TestFolders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void portableDataDir_data();
    void portableDataDir();
    void installedDataDir_data();
    void installedDataDir();
    void portableMarkerDecides();
    void resolveFileSetting_data();
    void resolveFileSetting();
};

void TestFolders::portableDataDir_data()
{
    QTest::addColumn<QString>("programDir");
    QTest::addColumn<QString>("dataDir");
    // The last two folders of the program's path give way to Data/: /opt/a/b/app/ loses app and b.
    QTest::newRow("two levels up") << "/opt/a/b/app/"
                                   << "/opt/a/Data/";
    QTest::newRow("stick") << "/media/stick/Pendrel/bin/"
                           << "/media/stick/Data/";
    QTest::newRow("two below the root") << "/A/B/"
                                        << "/Data/";
    // Only one level can be climbed here, so the result stops at the root.
    QTest::newRow("one below the root") << "/Tools/"
                                        << "/Data/";
}

void TestFolders::portableDataDir()
{
    QFETCH(QString, programDir);
    QFETCH(QString, dataDir);
    QCOMPARE(Folders::portableDataDir(programDir), dataDir);
}

void TestFolders::installedDataDir_data()
{
    QTest::addColumn<QString>("appData");
    QTest::addColumn<QString>("xdg");
    QTest::addColumn<QString>("dataDir");
    QTest::newRow("APPDATA set") << "/srv/appdata"
                                 << "/x"
                                 << "/srv/appdata/Pendrel/";
    QTest::newRow("APPDATA with slash") << "/srv/appdata/"
                                        << ""
                                        << "/srv/appdata/Pendrel/";
    QTest::newRow("XDG fallback") << ""
                                  << "/home/u/.data"
                                  << "/home/u/.data/Pendrel/";
    // With both variables empty the folder comes from HOME, so the result is not /Pendrel/ at the
    // root.
    QTest::newRow("never the root") << ""
                                    << ""
                                    << "/home/u/.local/share/Pendrel/";
    // A relative XDG_DATA_HOME is invalid: it would name a folder below the current one.
    QTest::newRow("relative XDG ignored") << ""
                                          << "data"
                                          << "/home/u/.local/share/Pendrel/";
    QTest::newRow("dot-relative XDG ignored") << ""
                                              << "./share"
                                              << "/home/u/.local/share/Pendrel/";
    // APPDATA comes first and, unlike XDG_DATA_HOME, is taken even when relative.
    QTest::newRow("APPDATA as it stands") << "appdata"
                                          << "data"
                                          << "appdata/Pendrel/";
}

void TestFolders::installedDataDir()
{
    QFETCH(QString, appData);
    QFETCH(QString, xdg);
    QFETCH(QString, dataDir);
    // An empty entry plays an unset variable; a name missing from the map gives an empty string as
    // well.
    const QMap<QString, QString> env{{"APPDATA", appData}, {"XDG_DATA_HOME", xdg}, {"HOME", "/home/u"}};
    QCOMPARE(Folders::installedDataDir([&](const char *name) { return env.value(QString::fromLatin1(name)); }),
             dataDir);
}

void TestFolders::portableMarkerDecides()
{
    QTemporaryDir root;
    const QString programDir = root.path() + QStringLiteral("/x/y/app/");
    // The folder must exist first: opening the marker for writing creates the file but no folders.
    QDir().mkpath(programDir);
    const auto env = [](const char *name) {
        return QString::fromLatin1(name) == QLatin1String("APPDATA") ? QStringLiteral("/ad") : QString();
    };
    QCOMPARE(Folders::dataDir(programDir, env), QStringLiteral("/ad/Pendrel/"));
    QFile marker(programDir + QStringLiteral("portable.dtb"));
    // Opening for writing is enough to create the file. It stays empty, so its presence alone
    // changes the result: program folder and lookup are the same in both comparisons.
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();
    QCOMPARE(Folders::dataDir(programDir, env), root.path() + QStringLiteral("/x/Data/"));
}

void TestFolders::resolveFileSetting_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("path");
    QTest::newRow("plain name") << "contacts.dtb"
                                << "/d/contacts.dtb";
    QTest::newRow("absolute") << "/srv/c.dtb"
                              << "/srv/c.dtb";
    QTest::newRow("backslash kept as is") << "C:\\c.dtb"
                                          << "C:\\c.dtb";
    // Only a bare name is put below the base folder; a slash is enough to leave the value alone,
    // even in a relative path.
    QTest::newRow("relative with slash") << "sub/c.dtb"
                                         << "sub/c.dtb";
}

void TestFolders::resolveFileSetting()
{
    QFETCH(QString, value);
    QFETCH(QString, path);
    QCOMPARE(Folders::resolveFileSetting(value, QStringLiteral("/d/")), path);
}

QTEST_GUILESS_MAIN(TestFolders)
#include "tst_folders.moc"
