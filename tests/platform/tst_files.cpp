#include "platform/errors.h"
#include "platform/files.h"
#include "support/testsupport.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

// What every file the program writes or reads goes by: files that are not regular files.
class TestFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileThatIsNoRegularFileIsNotRead_data();
    void fileThatIsNoRegularFileIsNotRead();
};

namespace {

QString failureOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const OsError &error) {
        return error.message();
    }
    return QStringLiteral("<no error>");
}

} // namespace

void TestFiles::fileThatIsNoRegularFileIsNotRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("device") << "device";
}

// Opening a FIFO for reading waits for a writer that may never come: every reader refuses such a
// file, as it refuses one it may not read, without opening it.
void TestFiles::fileThatIsNoRegularFileIsNotRead()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = kind == u"fifo" ? dir.filePath(QStringLiteral("contacts.dtb")) : QStringLiteral("/dev/null");
    std::unique_ptr<WatchedFifo> fifo;
    if (kind == u"fifo") {
        fifo = std::make_unique<WatchedFifo>(path);
        QVERIFY(fifo->isValid());
    }
    const QList<std::pair<const char *, std::function<void()>>> readers{
        {"readAll", [&] { Files::readAll(path); }},
        {"withContents", [&] { Files::withContents(path, [](QByteArrayView) {}); }},
        {"copyOverwriting", [&] { Files::copyOverwriting(path, dir.filePath(QStringLiteral("copy"))); }},
        {"setModificationTime", [&] { Files::setModificationTime(path, QDateTime::currentDateTime()); }},
    };
    for (const auto &[name, read] : readers) {
        const QString failure = failureOf(read);
        QVERIFY2(failure.contains(path) && failure.contains(QStringLiteral("keine gewöhnliche Datei")),
                 qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name), failure)));
        QVERIFY2(!fifo || !fifo->readerSeen(), name);
    }
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("copy"))));
}

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
