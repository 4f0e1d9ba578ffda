// Loads and saves generated contact files of 10,000 and 100,000 rows x 45 fields through the
// line codec and prints times, MB/s and the ratios the codec must keep.

#include "benchdata.h"

#include "lists/delimitedlistfile.h"
#include "contacts/contactlist.h"
#include "platform/ansitext.h"
#include "platform/files.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

using namespace BenchData;
using Clock = std::chrono::steady_clock;

namespace {

// The row count is also the seed, so a given size has the same contents in each run.
QString writeContacts(const QString &dir, int rows)
{
    QRandomGenerator r(rows);
    QStringList lines;
    lines.reserve(rows);
    for (int i = 0; i < rows; ++i)
        lines << contactLine(r);
    const QString path = QStringLiteral("%1/contacts-%2.dtb").arg(dir).arg(rows);
    Files::writeAtomically(path, AnsiText::encodeLines(lines));
    return path;
}

// Best of three.
template<class F> double timeIt(F &&f)
{
    double best = 1e300;
    for (int i = 0; i < 3; ++i) {
        const auto start = Clock::now();
        double ms;
        // A callable that returns a double reports its own milliseconds and can so keep its set-up
        // and clean-up out of the figure; any other is timed from outside.
        if constexpr (std::is_same_v<decltype(f()), double>)
            ms = f();
        else {
            f();
            ms = msSince(start);
        }
        best = std::min(best, ms);
    }
    return best;
}

long peakRssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The label is six characters long; after it come blanks, the number and the unit, so the
        // first word of the trimmed rest is the value in kB.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

long currentRssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Run in a fresh process: loads the file and prints how far the peak memory rose above the
// memory the process had before the load.
int loadAndReportPeak(const QString &path)
{
    // The peak counts from the start of the process, so nothing large may be allocated before this
    // reading.
    const long before = currentRssKb();
    ListTable table;
    ContactList::configure(table);
    DelimitedListFile::load(table, path, u'|');
    std::printf("%ld\n", peakRssKb() - before);
    return 0;
}

// Starts this same program again in its --peak-load mode, waits without a time limit and reads the
// one number it prints.
long loadPeakKb(const QString &path)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--peak-load"), path});
    child.waitForFinished(-1);
    return child.readAllStandardOutput().trimmed().toLong();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The child's mode is handled before any measuring, or the child would run the whole benchmark
    // and start children of its own.
    if (argc == 3 && QByteArray(argv[1]) == "--peak-load")
        return loadAndReportPeak(QString::fromLocal8Bit(argv[2]));
    QTemporaryDir dir;
    double load10k = 0;
    for (const int rows : {10000, 100000}) {
        const QString path = writeContacts(dir.path(), rows);
        const double mb = QFile(path).size() / 1e6;

        // The floor for the load: reading, decoding and splitting into lines, with no table built.
        // The volatile result keeps the split from being optimised away.
        const double plain = timeIt([&] {
            const QString text = AnsiText::decode(Files::readAll(path));
            volatile auto lines = text.split(QStringLiteral("\r\n")).size();
            (void)lines;
        });
        ListTable table;
        const double load = timeIt([&] {
            // Each run loads into a new table, and its creation stays outside the inner clock. The
            // rows are then handed to the outer table, which the save below needs filled.
            auto fresh = std::make_unique<ListTable>();
            ContactList::configure(*fresh); // a self-sorting list in the list text order
            const auto start = Clock::now();
            DelimitedListFile::load(*fresh, path, u'|');
            const double ms = msSince(start);
            table.setRows(fresh->takeRows());
            return ms;
        });
        const QString out = dir.path() + QStringLiteral("/out.dtb");
        const double save = timeIt([&] { DelimitedListFile::save(table, out, u'|'); });

        std::printf("%6d rows, %6.1f MB: plain read+decode+split %7.1f ms | load %7.1f ms (%5.1f MB/s, %.2f x plain)"
                    " | save %7.1f ms (%5.1f MB/s)\n",
                    rows, mb, plain, load, mb / load * 1000, load / plain, save, mb / save * 1000);
        if (rows == 10000) {
            // The smaller size must run first, since the other branch divides by its time. Growth
            // by n log n would give 10 x 5/4 = 12.5, below the target of 16.
            load10k = load;
        } else {
            const long peakKb = loadPeakKb(path);
            // A 30 MB file may take 12 x 30 + 50 = 410 MB.
            const double limitMb = 12 * mb + 50;
            std::printf("load 100k / load 10k: %.1f x (target <= 16)\n", load / load10k);
            std::printf("load / plain read: %.2f x (target <= 6)\n", load / plain);
            std::printf("peak memory of the 100k load: %.1f MB (target < %.1f MB)\n", peakKb / 1024.0, limitMb);
        }
    }
    return 0;
}
