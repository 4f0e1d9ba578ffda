#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// Starts the real program from a portable copy of the program folder and ends it the way the
// desktop does at log-out.
class TestSmoke : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void portableStartCreatesDataFolderAndEndsCleanly();
};

namespace {

// Whether the process `pid` ignores `signal`, as the kernel tells it.
bool ignores(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigIgn:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
}

} // namespace

void TestSmoke::portableStartCreatesDataFolderAndEndsCleanly()
{
    QTemporaryDir root;
    const QString programDir = root.path() + QStringLiteral("/stick/Pendrel/bin/");
    QVERIFY(QDir().mkpath(programDir));
    for (QDirIterator it(QStringLiteral(PENDREL_BIN_DIR), QDir::Files); it.hasNext();) {
        const QString file = it.next();
        QVERIFY(QFile::copy(file, programDir + it.fileName()));
    }
    QFile::setPermissions(programDir + QStringLiteral("pendrel"),
                          QFile::permissions(QStringLiteral(PENDREL_BIN_DIR "/pendrel")));
    QFile marker(programDir + QStringLiteral("portable.dtb"));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Started as the desktop starts it, with the kernel's default for every signal.
    program.setChildProcessModifier([] { ::signal(SIGXFSZ, SIG_DFL); });
    program.start(programDir + QStringLiteral("pendrel"));
    QVERIFY(program.waitForStarted());

    const QString dataDir = root.path() + QStringLiteral("/stick/Data/");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dataDir + QStringLiteral("config.ini")), 20000);
    QVERIFY(QFileInfo(dataDir + QStringLiteral("images")).isDir());
    QTest::qWait(500); // let the start-up finish
    // A write beyond a file-size limit fails as on a full disk instead of ending the program.
    QVERIFY(ignores(program.processId(), SIGXFSZ));

    ::kill(pid_t(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestSmoke)
#include "tst_smoke.moc"
