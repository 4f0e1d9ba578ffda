#include "platform/widgets/modulesoundplayer.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>

// The program loads the sound module at the first sound, from its own folder; without the module
// the alarm stays silent and goes on.
class TestModuleSoundPlayer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stopBeforePlayLoadsNothing();
    void forwardsToTheModule();
    void withoutTheModuleItPlaysNothing_data();
    void withoutTheModuleItPlaysNothing();
    void theBuiltModuleLoads();
    void theModuleLiesBesideTheProgram();
};

namespace {

const QString kFakeModule = QStringLiteral(PENDREL_FAKE_SOUND_MODULE);
const QString kSound = QStringLiteral(PENDREL_BIN_DIR "/notify.wav");
const QRegularExpression
    kNoSoundWarning(QStringLiteral("^The alarm plays no sound: the sound module .* cannot be loaded"));

// What the stand-in module's players were asked, as long as the module is loaded.
QStringList fakeModuleCalls()
{
    void *module = ::dlopen(QFile::encodeName(kFakeModule).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (!module)
        return {QStringLiteral("<module not loaded>")};
    using Calls = const QStringList *(*)();
    const auto calls = reinterpret_cast<Calls>(::dlsym(module, "pendrel_fake_sound_calls"));
    const QStringList result = calls ? *calls() : QStringList{QStringLiteral("<no record>")};
    ::dlclose(module);
    return result;
}

} // namespace

void TestModuleSoundPlayer::stopBeforePlayLoadsNothing()
{
    {
        ModuleSoundPlayer player(kFakeModule);
        player.stop();
        player.stop();
        QVERIFY(!player.isLoaded());
    }
    QVERIFY(!loadedInProcess(kFakeModule));
}

void TestModuleSoundPlayer::forwardsToTheModule()
{
    {
        ModuleSoundPlayer player(kFakeModule);
        player.play(QStringLiteral("/a/first.wav"));
        QVERIFY(player.isLoaded());
        QVERIFY(loadedInProcess(kFakeModule));
        player.stop();
        player.play(QStringLiteral("/a/second.wav"));
    }
    // One player for the whole life of ours, and it goes with ours.
    QCOMPARE(fakeModuleCalls(),
             (QStringList{QStringLiteral("create"), QStringLiteral("play /a/first.wav"), QStringLiteral("stop"),
                          QStringLiteral("play /a/second.wav"), QStringLiteral("destroy")}));
}

void TestModuleSoundPlayer::withoutTheModuleItPlaysNothing_data()
{
    QTest::addColumn<QString>("copyOf"); // the file in the module's place, or nothing when empty
    QTest::addColumn<bool>("folder"); // else a folder there
    QTest::newRow("missing") << QString() << false;
    QTest::newRow("a folder") << QString() << true;
    QTest::newRow("not a library") << kSound << false;
    QTest::newRow("a library without the factory")
        << QStringLiteral(PENDREL_FAKE_SOUND_MODULE_WITHOUT_FACTORY) << false;
}

void TestModuleSoundPlayer::withoutTheModuleItPlaysNothing()
{
    QFETCH(QString, copyOf);
    QFETCH(bool, folder);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pendrel-sound.so"));
    if (folder)
        QVERIFY(QDir().mkdir(path));
    if (!copyOf.isEmpty())
        QVERIFY(QFile::copy(copyOf, path));

    ModuleSoundPlayer player(path);
    QTest::ignoreMessage(QtWarningMsg, kNoSoundWarning);
    player.play(kSound);
    QVERIFY(!player.isLoaded());
    // Said once: the alarm rings every minute.
    QTest::failOnWarning(kNoSoundWarning);
    player.play(kSound);
    player.stop();
    QVERIFY(!player.isLoaded());
    // A library that did not fit is let go.
    QVERIFY(!loadedInProcess(path));
}

void TestModuleSoundPlayer::theBuiltModuleLoads()
{
    const QString module = QStringLiteral(PENDREL_SOUND_MODULE_BUILT);
    QTest::failOnWarning(kNoSoundWarning);
    ModuleSoundPlayer player(module);
    player.play(kSound);
    QVERIFY(player.isLoaded());
    QVERIFY(loadedInProcess(module));
    player.stop();
}

void TestModuleSoundPlayer::theModuleLiesBesideTheProgram()
{
    // The tests are programs of their own folder and find the module there, as the program does.
    const QString beside = ModuleSoundPlayer::besideProgram();
    QCOMPARE(QFileInfo(beside).absolutePath(), QCoreApplication::applicationDirPath());
    QCOMPARE(QFileInfo(beside).fileName(), QFileInfo(QStringLiteral(PENDREL_SOUND_MODULE_BUILT)).fileName());
    QVERIFY(QFileInfo(beside).isFile());
    QVERIFY(QFileInfo(beside).isAbsolute());
}

QTEST_MAIN(TestModuleSoundPlayer)
#include "tst_modulesoundplayer.moc"
