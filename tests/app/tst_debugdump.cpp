/*
 * Checks that DebugDump::write runs its parts in list order, returns how many succeeded and stops
 * at the first failure. Both tests build their parts with the part() helper, whose callbacks
 * record their file name and then write that name as the file's content, so call order and results
 * on disk can be compared separately.
 */
#include "app/debugdump.h"
#include "platform/files.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

class TestDebugDump : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesEveryPartInOrder();
    void failedPartEndsTheDumpAndIsLogged();
};

namespace {

// The callback keeps the raw order pointer, so the list must outlive the part; with null, nothing
// is recorded.
DebugDump::Part part(const QString &fileName, QStringList *order = nullptr)
{
    return {fileName, [fileName, order](const QString &path) {
                // Recorded before the write, so a part whose write fails still appears in the
                // list.
                if (order)
                    *order << fileName;
                Files::writeAtomically(path, fileName.toLatin1());
            }};
}

} // namespace

void TestDebugDump::writesEveryPartInOrder()
{
    QTemporaryDir dir;
    // File names are appended directly, so the path needs its trailing slash.
    const QString dataDir = dir.path() + QLatin1Char('/');
    QStringList order;
    const QList<DebugDump::Part> parts{part(DebugDump::kContactsFile, &order), part(DebugDump::kDatesFile, &order),
                                       part(DebugDump::kAlarmsShownFile, &order)};
    QCOMPARE(DebugDump::write(dataDir, parts), 3);
    QCOMPARE(order, (QStringList{DebugDump::kContactsFile, DebugDump::kDatesFile, DebugDump::kAlarmsShownFile}));
    for (const QString &name : order)
        QCOMPARE(Files::readAll(dataDir + name), name.toLatin1());
}

void TestDebugDump::failedPartEndsTheDumpAndIsLogged()
{
    QTemporaryDir dir;
    const QString dataDir = dir.path() + QLatin1Char('/');
    const QString blocked = dataDir + DebugDump::kDatesFile;
    QVERIFY(QDir().mkpath(blocked)); // a folder where the file should go
    QStringList order;
    const QList<DebugDump::Part> parts{part(DebugDump::kContactsFile, &order), part(DebugDump::kDatesFile, &order),
                                       part(DebugDump::kAlarmsShownFile, &order)};

    // No message box: the file's path and the reason go to the log.
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("^Debug dump stopped at %1: .*%1: %2$")
                               .arg(QRegularExpression::escape(blocked),
                                    QRegularExpression::escape(QString::fromLocal8Bit(std::strerror(EISDIR)))),
                           QRegularExpression::DotMatchesEverythingOption));
    // Contacts succeeds, dates hits the folder and alarms is not run, hence 1. The warning
    // expected above must be registered before this call, and the test fails if it doesn't arrive.
    QCOMPARE(DebugDump::write(dataDir, parts), 1);

    // The part before stays written; the dump ends at the failed one.
    QCOMPARE(order, (QStringList{DebugDump::kContactsFile, DebugDump::kDatesFile}));
    QCOMPARE(Files::readAll(dataDir + DebugDump::kContactsFile), DebugDump::kContactsFile.toLatin1());
    // The failed write must not replace or remove the blocking folder.
    QVERIFY(QFileInfo(blocked).isDir());
    QVERIFY(!Files::exists(dataDir + DebugDump::kAlarmsShownFile));
}

QTEST_GUILESS_MAIN(TestDebugDump)
#include "tst_debugdump.moc"
