#include "app/datafile.h"
#include "config/messagetable.h"
#include "contacts/contactrecord.h"
#include "platform/files.h"
#include "support/contactsfilefixture.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// Saves under real write faults of the kernel, and a data file kept as a symbolic link.
class TestSaveSafety : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writeFaultLosesNothing_data();
    void writeFaultLosesNothing();
    void sizeLimitFailsTheWriteAndTheProgramGoesOn_data();
    void sizeLimitFailsTheWriteAndTheProgramGoesOn();
    void dataFileKeptAsLinkStaysALink();
    void leftoverOfAKilledSaveGoesNextTime_data();
    void leftoverOfAKilledSaveGoesNextTime();
};

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct HelperRun
{
    bool finished = false;
    bool exitedNormally = false;
    int exitCode = -1;
    QString errors;
    // What it printed as key=value lines.
    QMultiMap<QString, QString> said;
};

// Runs the save helper with `args`, in a mount namespace of its own when asked. It starts as a
// program does, with the kernel's default for SIGXFSZ, whatever this process set.
HelperRun runHelper(QStringList args, bool ownMountNamespace = false)
{
    QString program = QStringLiteral(PENDREL_SAVEHELPER);
    if (ownMountNamespace) {
        args.prepend(program);
        args.prepend(QStringLiteral("-m"));
        program = QStringLiteral("unshare");
    }
    QProcess helper;
    helper.setChildProcessModifier([] { ::signal(SIGXFSZ, SIG_DFL); });
    helper.start(program, args);
    HelperRun run;
    run.finished = helper.waitForFinished(120000);
    run.exitedNormally = helper.exitStatus() == QProcess::NormalExit;
    run.exitCode = helper.exitCode();
    run.errors = QString::fromUtf8(helper.readAllStandardError());
    for (const QString &line : QString::fromUtf8(helper.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (!line.isEmpty())
            run.said.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return run;
}

} // namespace

void TestSaveSafety::writeFaultLosesNothing_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("ownMountNamespace");
    QTest::newRow("file too large") << QStringLiteral("file-too-large") << false;
    QTest::newRow("no space left") << QStringLiteral("no-space") << true;
    QTest::newRow("folder in the data file's place") << QStringLiteral("folder") << false;
    QTest::newRow("read-only target") << QStringLiteral("read-only") << true;
}

// The helper saves once under the fault and once after it is removed, and tells what it saw.
void TestSaveSafety::writeFaultLosesNothing()
{
    QFETCH(QString, fault);
    QFETCH(bool, ownMountNamespace);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkdir(folder));
    const HelperRun run = runHelper({QStringLiteral("fault"), fault, folder}, ownMountNamespace);
    QVERIFY(run.finished);
    if (ownMountNamespace && run.exitCode != 0 && run.errors.contains(QLatin1String("unshare")))
        QSKIP(qPrintable(QStringLiteral("no mount namespace here: ") + run.errors.trimmed()));
    QVERIFY2(run.exitedNormally && run.exitCode == 0, qPrintable(run.errors));

    const QMultiMap<QString, QString> &said = run.said;
    if (said.contains(QStringLiteral("skip")))
        QSKIP(qPrintable(said.value(QStringLiteral("skip"))));
    QCOMPARE(said.value(QStringLiteral("result")), QStringLiteral("failed"));
    const QStringList notices = said.values(QStringLiteral("notice"));
    QCOMPARE(notices.size(), 1);
    QVERIFY2(notices.first().contains(folder + QStringLiteral("/contacts.dtb")), qPrintable(notices.first()));
    QCOMPARE(said.value(QStringLiteral("modified")), QStringLiteral("1"));
    QCOMPARE(said.value(QStringLiteral("unchanged")), QStringLiteral("1"));
    QCOMPARE(said.value(QStringLiteral("second")), QStringLiteral("saved"));
    QCOMPARE(said.value(QStringLiteral("modified-after-second")), QStringLiteral("0"));
}

// A data file kept elsewhere through a link (a synced folder, say): the save writes the link's
// target and keeps the link; the backups are ordinary files beside the link.
void TestSaveSafety::sizeLimitFailsTheWriteAndTheProgramGoesOn_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("status"); // the command's failure status, or its last one
    QTest::addColumn<int>("notice");
    QTest::newRow("save") << QStringLiteral("save") << QStringLiteral("Abbruch beim Speichern der Kontakt-Liste!")
                          << -1;
    QTest::newRow("backup") << QStringLiteral("backup") << QStringLiteral("Sichere Datenbankdatei.")
                            << int(Msg::BackupFailed);
    QTest::newRow("export") << QStringLiteral("export") << QStringLiteral("Abbruch beim Export der Datensätze!") << -1;
}

// A file-size limit (a quota, the largest file of the medium) ends no write with SIGXFSZ: the
// write fails as on a full disk, with the command's failure, the old file whole and nothing left
// beside it, and the next write without the limit goes through.
void TestSaveSafety::sizeLimitFailsTheWriteAndTheProgramGoesOn()
{
    QFETCH(QString, command);
    QFETCH(QString, status);
    QFETCH(int, notice);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const HelperRun run = runHelper({QStringLiteral("size-limit"), command, dir.path()});
    QVERIFY(run.finished);
    QVERIFY2(run.exitedNormally && run.exitCode == 0,
             qPrintable(QStringLiteral("exit %1: %2").arg(run.exitCode).arg(run.errors)));
    const QMultiMap<QString, QString> &said = run.said;
    QCOMPARE(said.value(QStringLiteral("result")), QStringLiteral("failed"));
    QVERIFY2(said.values(QStringLiteral("status")).contains(status),
             qPrintable(said.values(QStringLiteral("status")).join(QLatin1String(" | "))));
    const QStringList notices = said.values(QStringLiteral("notice"));
    if (notice >= 0) {
        QVERIFY2(notices.contains(MessageTable()[Msg(notice)]), qPrintable(notices.join(QLatin1String(" | "))));
    } else if (command == QLatin1String("save")) {
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices.first().contains(dir.filePath(QStringLiteral("contacts.dtb")))
                     && notices.first().contains(QStringLiteral("File too large")),
                 qPrintable(notices.first()));
    }
    QCOMPARE(said.value(QStringLiteral("unchanged")), QStringLiteral("1"));
    QCOMPARE(said.value(QStringLiteral("leftovers")), QStringLiteral("0"));
    QCOMPARE(said.value(QStringLiteral("second")), QStringLiteral("done"));
    QCOMPARE(said.value(QStringLiteral("changed-after-second")), QStringLiteral("1"));
}

void TestSaveSafety::dataFileKeptAsLinkStaysALink()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir root(dir.path());
    QVERIFY(root.mkdir(QStringLiteral("synced")) && root.mkdir(QStringLiteral("data")));
    const QString target = dir.filePath(QStringLiteral("synced/contacts.dtb"));
    const QString link = dir.filePath(QStringLiteral("data/contacts.dtb"));
    const QByteArray before = "Adler|Eva" + QByteArray(43, '|') + "\r\n";
    Files::writeAtomically(target, before);
    QVERIFY(QFile::link(QStringLiteral("../synced/contacts.dtb"), link));

    ContactsFileFixture f(link,
                          {dir.filePath(QStringLiteral("data/contacts.bak1")),
                           dir.filePath(QStringLiteral("data/contacts.bak2")),
                           dir.filePath(QStringLiteral("data/contacts.bak3"))});
    QVERIFY(f.file.load());
    for (int save = 1; save <= 2; ++save) {
        f.table.setField(0, ContactRecord::Firstname, QStringLiteral("Eva %1").arg(save));
        f.state.ContactsModified = true;
        QCOMPARE(f.file.save(), DataFile::SaveResult::Saved);
    }
    QCOMPARE(f.boxes.texts(), QStringList());

    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), target);
    const QByteArray written = bytesOf(target);
    QVERIFY(written.startsWith("Adler|Eva 2|"));
    QCOMPARE(QDir(dir.filePath(QStringLiteral("synced"))).entryList(QDir::Files | QDir::System | QDir::Hidden),
             QStringList{QStringLiteral("contacts.dtb")});
    for (const QString &backup : {f.paths.backups[0], f.paths.backups[1]}) {
        QVERIFY2(QFileInfo(backup).isFile() && !QFileInfo(backup).isSymLink(), qPrintable(backup));
    }
    QVERIFY(bytesOf(f.paths.backups[0]).startsWith("Adler|Eva 1|"));
    QCOMPARE(bytesOf(f.paths.backups[1]), before);
}

void TestSaveSafety::leftoverOfAKilledSaveGoesNextTime_data()
{
    QTest::addColumn<bool>("bySave");
    QTest::newRow("by the start") << false;
    QTest::newRow("by the next save") << true;
}

// A save killed halfway through the data file leaves its temporary file, private to the user; the
// next start or save removes it, and the user's own files of similar names stay.
void TestSaveSafety::leftoverOfAKilledSaveGoesNextTime()
{
    QFETCH(bool, bySave);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir folder(dir.filePath(QStringLiteral("data")));
    QVERIFY(QDir().mkdir(folder.path()));
    QProcess helper;
    helper.start(QStringLiteral(PENDREL_SAVEHELPER), {QStringLiteral("killed"), folder.path()});
    QVERIFY(helper.waitForFinished(120000));
    QCOMPARE(helper.exitStatus(), QProcess::CrashExit);

    const QString data = folder.filePath(QStringLiteral("contacts.dtb"));
    const auto entries = [&folder] {
        return folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    QStringList left = entries();
    QCOMPARE(left.size(), 2);
    left.removeOne(QStringLiteral("contacts.dtb"));
    const QString leftover = folder.filePath(left.value(0));
    QVERIFY2(leftover.startsWith(data + QLatin1Char('.')), qPrintable(leftover));
    QVERIFY(QFileInfo(leftover).size() < QFileInfo(data).size());
    QCOMPARE(fileMode(leftover), 0600);
    const QStringList users{leftover + QLatin1Char('x'), leftover.chopped(1), data + QStringLiteral(".backup")};
    for (const QString &path : users)
        QVERIFY(QFile::copy(leftover, path));

    ContactsFileFixture f(data,
                          {folder.filePath(QStringLiteral("contacts.bak1")),
                           folder.filePath(QStringLiteral("contacts.bak2")),
                           folder.filePath(QStringLiteral("contacts.bak3"))});
    if (bySave) {
        // The leftover comes back as if the start had not seen it.
        QVERIFY(f.file.load());
        QVERIFY(QFile::copy(users.first(), leftover));
        QCOMPARE(f.file.save(), DataFile::SaveResult::Saved);
    } else {
        QVERIFY(f.file.load());
    }
    QCOMPARE(f.table.rowCount(), 2000);
    QVERIFY(!QFileInfo::exists(leftover));
    for (const QString &path : users)
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    QCOMPARE(entries().size(), bySave ? 5 : 4);
    QCOMPARE(f.boxes.texts(), QStringList());
}

QTEST_GUILESS_MAIN(TestSaveSafety)
#include "tst_savesafety.moc"
