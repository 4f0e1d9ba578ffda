/*
 * Checks that Parallel::run runs each part once, keeps part 0 on the calling thread and passes on
 * a part's exception only after the other parts have ended. The row-driven test then checks how
 * partsFor turns a size and a grain into a number of parts between one and the processor count.
 */
#include "platform/parallel.h"

#include <QTest>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

// Work split into parts that run side by side.
class TestParallel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyPartRunsOnce();
    void aPartsExceptionIsRaisedAfterEveryPartEnded();
    void partsFollowTheSizeUpToTheProcessors_data();
    void partsFollowTheSizeUpToTheProcessors();
};

void TestParallel::everyPartRunsOnce()
{
    // Atomic, since several threads may count at the same time.
    std::vector<std::atomic<int>> runs(6);
    std::thread::id firstPartThread;
    Parallel::run(6, [&](int part) {
        ++runs[size_t(part)];
        if (part == 0)
            firstPartThread = std::this_thread::get_id();
    });
    for (const std::atomic<int> &count : runs)
        QCOMPARE(count.load(), 1);
    QCOMPARE(firstPartThread, std::this_thread::get_id());
}

void TestParallel::aPartsExceptionIsRaisedAfterEveryPartEnded()
{
    std::atomic<int> ended = 0;
    const auto work = [&](int part) {
        // Part 3 ends 50 ms late, so a run that gave up at part 1's exception would leave ended at
        // 3.
        std::this_thread::sleep_for(std::chrono::milliseconds(part == 3 ? 50 : 0));
        ++ended;
        if (part == 1 || part == 3)
            throw std::runtime_error(part == 1 ? "one" : "three");
    };
    try {
        Parallel::run(4, work);
        QFAIL("no exception");
    } catch (const std::runtime_error &error) {
        // Parts 1 and 3 both throw, but only one exception can come out: part 1's.
        QCOMPARE(QByteArray(error.what()), QByteArray("one"));
    }
    QCOMPARE(ended.load(), 4);
}

void TestParallel::partsFollowTheSizeUpToTheProcessors_data()
{
    // hardware_concurrency() may return 0 when the count is unknown.
    const qint64 processors = std::max(1u, std::thread::hardware_concurrency());
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("grain");
    QTest::addColumn<int>("parts");
    QTest::newRow("nothing") << qint64(0) << qint64(100) << 1;
    QTest::newRow("less than a grain") << qint64(99) << qint64(100) << 1;
    QTest::newRow("two grains") << qint64(200) << qint64(100) << int(std::min<qint64>(2, processors));
    QTest::newRow("no grain") << qint64(1) << qint64(0) << 1;
    // 2^40 grains of 1 would overflow an int; the processor count caps them.
    QTest::newRow("huge") << (qint64(1) << 40) << qint64(1) << int(processors);
}

void TestParallel::partsFollowTheSizeUpToTheProcessors()
{
    QFETCH(qint64, size);
    QFETCH(qint64, grain);
    QFETCH(int, parts);
    QCOMPARE(Parallel::partsFor(size, grain), parts);
}

QTEST_GUILESS_MAIN(TestParallel)
#include "tst_parallel.moc"
