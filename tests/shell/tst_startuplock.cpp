#include "platform/datafolderlock.h"
#include "shell/application.h"
#include "support/portableinstall.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <csignal>
#include <sys/stat.h>

// One program per data folder, with real starts of the program: a second start against a
// running one asks it to show its window and ends, or, when it gets no answer, ends after a
// notice; either way it writes nothing. A lock left by a killed program is taken over without a
// word; the lock goes with the program's end.
class TestStartupLock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void secondStartBringsTheRunningProgramBack();
    void secondStartThatGetsNoAnswerFindsTheFolderInUse_data();
    void secondStartThatGetsNoAnswerFindsTheFolderInUse();
    void lockOfAKilledProgramIsTakenOver();
    void lockOfTheStartItself_data();
    void lockOfTheStartItself();

private:
    // Starts the program of the installation and waits until it holds the lock and has made
    // the folders of its start-up.
    bool startFirst();
    qint64 lockHolder() const;

    std::unique_ptr<PortableInstall> m_install;
    QString m_lockFile;
    QProcess m_first;
};

namespace {

const QString kProgram = QStringLiteral(PENDREL_PROGRAM);
constexpr int kStartTimeoutMs = 30000;

// Every file and folder below `dir` with its size and modification time to the nanosecond.
QStringList listing(const QString &dir)
{
    QStringList entries;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st = {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            continue;
        entries << QStringLiteral("%1 %2 %3.%4")
                       .arg(QDir(dir).relativeFilePath(path))
                       .arg(qint64(st.st_size))
                       .arg(qint64(st.st_mtim.tv_sec))
                       .arg(qint64(st.st_mtim.tv_nsec), 9, 10, QLatin1Char('0'));
    }
    entries.sort();
    return entries;
}

} // namespace

void TestStartupLock::init()
{
    m_install = std::make_unique<PortableInstall>(PortableInstall::WithDataDir);
    m_lockFile = m_install->dataDir + QLatin1String(DataFolderLock::kFileName);
    // The program itself in the installation (a link would be resolved to the build's folder).
    QVERIFY(QFile::copy(kProgram, m_install->programDir + QStringLiteral("pendrel")));
    // Neither event check nor alarm: once started, the program writes nothing until it closes.
    m_install->writeConfig("[General]\r\nName=Erste\r\n\r\n[Files]\r\nContactsFile1=contacts.dtb\r\n"
                           "DatesFile1=dates.dtb\r\n");
    writeFile(m_install->dataDir + QStringLiteral("contacts.dtb"), "Adler|Eva" + QByteArray(43, '|') + "\r\n");
    writeFile(m_install->dataDir + QStringLiteral("dates.dtb"), "Zahnarzt|2024-06-20|||||||\r\n");
}

void TestStartupLock::cleanup()
{
    if (m_first.state() != QProcess::NotRunning) {
        ::kill(pid_t(m_first.processId()), SIGCONT);
        m_first.kill();
        m_first.waitForFinished();
    }
    m_install.reset();
}

bool TestStartupLock::startFirst()
{
    m_first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_first.start(m_install->programDir + QStringLiteral("pendrel"), QStringList());
    return m_first.waitForStarted()
        && QTest::qWaitFor(
               [this] {
                   return QFileInfo::exists(m_lockFile)
                       && QFileInfo(m_install->dataDir + QStringLiteral("images")).isDir();
               },
               kStartTimeoutMs);
}

qint64 TestStartupLock::lockHolder() const
{
    qint64 pid = 0;
    QString host;
    QString application;
    return QLockFile(m_lockFile).getLockInfo(&pid, &host, &application) ? pid : 0;
}

void TestStartupLock::secondStartBringsTheRunningProgramBack()
{
    QVERIFY(startFirst());
    const QStringList before = listing(m_install->dataDir);

    // The start-up path of this process: the running program answers, no notice.
    {
        TestMessageBoxes boxes;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("shows its window; this start ends")));
        QVERIFY(!PendrelApplication::lockDataFolder());
        QCOMPARE(boxes.texts(), QStringList());
    }

    // A second real start ends by itself.
    QProcess second;
    second.start(m_install->programDir + QStringLiteral("pendrel"), QStringList());
    QVERIFY(second.waitForFinished(kStartTimeoutMs));
    const QByteArray said = second.readAllStandardError();
    QVERIFY2(said.contains("shows its window; this start ends"), said.constData());
    QVERIFY2(!said.contains("is in use by another program"), said.constData());

    QCOMPARE(listing(m_install->dataDir), before);
    QCOMPARE(m_first.state(), QProcess::Running);
    QCOMPARE(lockHolder(), m_first.processId());
}

void TestStartupLock::secondStartThatGetsNoAnswerFindsTheFolderInUse_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QString>("notice");
    QTest::newRow("German, as built in")
        << QByteArray()
        << QStringLiteral("Pendrel arbeitet bereits mit dem Datenordner <data>.\n\nEin zweites Pendrel mit denselben "
                          "Daten würde die Änderungen des ersten überschreiben; es wird daher nicht gestartet.\n\n"
                          "Wurde Pendrel auf einem anderen Rechner mit diesem Ordner nicht ordnungsgemäß beendet, "
                          "löschen Sie die Datei <lock> und starten Sie Pendrel erneut.");
    // The running program's settings choose the language file of the notice.
    QTest::newRow("English, from the language file")
        << QByteArray("[ProgramTexts]\r\nDataFolderInUse=Pendrel is already working with %1.\\nLock: %2\r\n")
        << QStringLiteral("Pendrel is already working with <data>.\nLock: <lock>");
}

// The running program holds the lock but cannot answer (here: stopped), or is one that does not
// listen: the start says the folder is in use.
void TestStartupLock::secondStartThatGetsNoAnswerFindsTheFolderInUse()
{
    QFETCH(QByteArray, language);
    QFETCH(QString, notice);
    if (!language.isEmpty()) {
        m_install->writeConfig("[General]\r\nLanguage=English\r\n\r\n[Files]\r\nContactsFile1=contacts.dtb\r\n"
                               "DatesFile1=dates.dtb\r\n");
        writeFile(m_install->programDir + QStringLiteral("language-english.ini"), language);
    }
    QVERIFY(startFirst());
    QCOMPARE(lockHolder(), m_first.processId());
    const QStringList before = listing(m_install->dataDir);
    QVERIFY(::kill(pid_t(m_first.processId()), SIGSTOP) == 0);

    // The start-up path of this process: a notice naming the folder, no lock.
    {
        TestMessageBoxes boxes;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is in use by another program")));
        QVERIFY(!PendrelApplication::lockDataFolder());
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown.first().kind, QStringLiteral("notice"));
        QCOMPARE(boxes.shown.first().text,
                 QString(notice)
                     .replace(QStringLiteral("<data>"), m_install->dataDir)
                     .replace(QStringLiteral("<lock>"), m_lockFile));
    }

    // A second real start: it stops at its notice, before its windows exist.
    QProcess second;
    second.start(m_install->programDir + QStringLiteral("pendrel"), QStringList());
    QVERIFY(second.waitForStarted());
    QByteArray said;
    QVERIFY(QTest::qWaitFor(
        [&] {
            said += second.readAllStandardError();
            return said.contains("is in use by another program") || second.state() == QProcess::NotRunning;
        },
        kStartTimeoutMs));
    QVERIFY2(said.contains("is in use by another program"), said.constData());
    QTest::qWait(300);
    QCOMPARE(second.state(), QProcess::Running); // waiting at its notice
    second.kill();
    second.waitForFinished();

    QCOMPARE(listing(m_install->dataDir), before);
    QCOMPARE(lockHolder(), m_first.processId());

    // The first program ends the ordinary way and lets the folder go.
    QVERIFY(::kill(pid_t(m_first.processId()), SIGCONT) == 0);
    m_first.terminate();
    QVERIFY(m_first.waitForFinished(kStartTimeoutMs));
    QCOMPARE(m_first.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_first.exitCode(), 0);
    QVERIFY(!QFileInfo::exists(m_lockFile));
}

// A program killed on this machine leaves its lock behind, naming a process that is gone: the
// next start takes it over without a question.
void TestStartupLock::lockOfAKilledProgramIsTakenOver()
{
    QVERIFY(startFirst());
    const qint64 killed = m_first.processId();
    m_first.kill();
    QVERIFY(m_first.waitForFinished());
    QVERIFY(QFileInfo::exists(m_lockFile));
    QCOMPARE(lockHolder(), killed);

    TestMessageBoxes boxes;
    std::unique_ptr<DataFolderLock> lock = PendrelApplication::lockDataFolder();
    QVERIFY(lock);
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(lockHolder(), QCoreApplication::applicationPid());
    QCOMPARE(QFile::permissions(m_lockFile),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    lock.reset();
    QVERIFY(!QFileInfo::exists(m_lockFile));
}

void TestStartupLock::lockOfTheStartItself_data()
{
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<bool>("fileInItsPlace");
    QTest::newRow("folder there") << true << false;
    QTest::newRow("first start: the folder is made") << false << false;
    // No lock can be made: the start goes on, and its writes there report their own failures.
    QTest::newRow("a file in the folder's place") << false << true;
}

void TestStartupLock::lockOfTheStartItself()
{
    QFETCH(bool, folderExists);
    QFETCH(bool, fileInItsPlace);
    const QString dataDir = m_install->dataDir;
    QVERIFY(QDir(dataDir).removeRecursively());
    if (folderExists)
        QVERIFY(QDir().mkpath(dataDir));
    if (fileInItsPlace) {
        writeFile(dataDir.chopped(1), "no folder");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Started without a lock")));
    }

    TestMessageBoxes boxes;
    std::unique_ptr<DataFolderLock> lock = PendrelApplication::lockDataFolder();
    QVERIFY(lock);
    QCOMPARE(boxes.texts(), QStringList());
    if (fileInItsPlace) {
        QCOMPARE(readFile(dataDir.chopped(1)), QByteArray("no folder"));
        return;
    }
    QCOMPARE(QDir(dataDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QLatin1String(DataFolderLock::kFileName)});
    QCOMPARE(lockHolder(), QCoreApplication::applicationPid());
    QCOMPARE(QFile::permissions(dataDir + QLatin1String(DataFolderLock::kFileName)),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    lock.reset();
    QVERIFY(QDir(dataDir).isEmpty());
}

QTEST_MAIN(TestStartupLock)
#include "tst_startuplock.moc"
