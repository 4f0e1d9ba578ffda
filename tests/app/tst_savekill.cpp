#include "support/contactsfilefixture.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>

#include <csignal>

// A save killed at any instant leaves complete files: a helper process saves a contacts file of
// 20,000 records again and again, and is killed with SIGKILL at random moments.
class TestSaveKill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedSavesLeaveCompleteFiles();
};

namespace {

constexpr int kRows = 20000;
constexpr int kKills = 200;
constexpr quint32 kSeed = 19190;
const QStringList kDataFiles = {QStringLiteral("contacts.dtb"), QStringLiteral("contacts.bak1"),
                                QStringLiteral("contacts.bak2"), QStringLiteral("contacts.bak3")};

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file as the helper writes it after its n-th save: only the first record's notes differ.
QByteArray generation(const QByteArray &first, int n)
{
    QByteArray bytes = first;
    return bytes.replace("Generation 0|", "Generation " + QByteArray::number(n) + '|');
}

// Empty when `bytes` is one of the complete generations, else what is wrong.
QString incompleteness(const QByteArray &first, const QByteArray &bytes)
{
    static const QRegularExpression number(QStringLiteral("Generation (\\d+)\\|"));
    const QRegularExpressionMatch match = number.match(QString::fromLatin1(bytes.left(4096)));
    if (!match.hasMatch())
        return QStringLiteral("no generation in its first record (%1 bytes)").arg(bytes.size());
    const int n = match.captured(1).toInt();
    if (bytes != generation(first, n))
        return QStringLiteral("generation %1 is not complete (%2 bytes)").arg(n).arg(bytes.size());
    return QString();
}

} // namespace

void TestSaveKill::killedSavesLeaveCompleteFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QCOMPARE(QProcess::execute(QStringLiteral(PENDREL_SAVEHELPER),
                               {QStringLiteral("make"), dir.path(), QString::number(kRows)}),
             0);
    const QByteArray first = bytesOf(dir.filePath(QStringLiteral("contacts.dtb")));
    QVERIFY(first.contains("Generation 0|"));

    QRandomGenerator random(kSeed);
    qInfo("Seed %u, %d kills", kSeed, kKills);
    int savesSeen = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        QProcess helper;
        helper.start(QStringLiteral(PENDREL_SAVEHELPER), {QStringLiteral("loop"), dir.path()});
        QVERIFY(helper.waitForStarted());
        while (!helper.canReadLine())
            QVERIFY2(helper.waitForReadyRead(60000), "the helper did not load");
        QCOMPARE(helper.readLine().trimmed(), QByteArray("loaded"));
        // Past the load, into the saves: several of them fit into the longest delay.
        const int delay = int(random.bounded(400));
        QThread::msleep(ulong(delay));
        ::kill(pid_t(helper.processId()), SIGKILL);
        QVERIFY(helper.waitForFinished());
        savesSeen += int(helper.readAllStandardOutput().count("saved"));

        for (const QString &name : kDataFiles) {
            const QString path = dir.filePath(name);
            if (name != kDataFiles.first() && !QFile::exists(path))
                continue;
            const QString wrong = incompleteness(first, bytesOf(path));
            QVERIFY2(wrong.isEmpty(),
                     qPrintable(QStringLiteral("kill %1 after %2 ms: %3: %4").arg(kill).arg(delay).arg(name, wrong)));
        }
        // What a kill leaves beside them are the save's temporary files, which no start reads.
        for (const QString &name : QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (kDataFiles.contains(name))
                continue;
            const QString base = name.section(QLatin1Char('.'), 0, -2);
            QVERIFY2(kDataFiles.contains(base), qPrintable(QStringLiteral("unexpected file ") + name));
        }
    }
    qInfo("%d saves completed between the kills", savesSeen);
    QVERIFY(savesSeen > 0);

    ContactsFileFixture f(dir.filePath(kDataFiles[0]),
                          {dir.filePath(kDataFiles[1]), dir.filePath(kDataFiles[2]), dir.filePath(kDataFiles[3])});
    QVERIFY(f.file.load());
    QCOMPARE(f.boxes.texts(), QStringList());
    QCOMPARE(f.table.rowCount(), kRows);
    // The start removed whatever the kills left.
    for (const QString &name : QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        QVERIFY2(kDataFiles.contains(name), qPrintable(QStringLiteral("left behind: ") + name));
}

QTEST_GUILESS_MAIN(TestSaveKill)
#include "tst_savekill.moc"
