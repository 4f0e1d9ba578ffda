// Times the program's start as a user sees it: from exec until the X server maps a window titled
// "Ereignis-Check" (the start-up event check's result), against a minimal Qt Widgets program that
// shows a main window and a dialog of that title. Each program runs in a portable installation
// with generated data: 10 contacts, and 50,000 contacts with 50,000 dates. The runs interleave
// (minimal, small, large, minimal, ...) after one warm-up round; medians, ratios and the peak
// memory of each process follow.
//
// Run it through bench/startup.sh, which provides the X server and the session bus:
//   bench_startup [--runs N] PROGRAM MINIMAL_PROGRAM
// For profiling a start by hand, it also lays out one installation and says where the copy of
// the program is:
//   bench_startup --install DIR PROGRAM CONTACTS DATES

#include "benchdata.h"

#include "config/defaultconfig.h"
#include "platform/ansitext.h"
#include "platform/files.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

using namespace BenchData;
using Clock = std::chrono::steady_clock;

namespace {

const QByteArray kTitle = QByteArrayLiteral("Ereignis-Check");
constexpr int kTimeoutMs = 30000;

struct RunResult
{
    double ms = 0;
    long peakKb = 0;
};

// Birthdays walk the days of the year from today, so that the check finds events at any size.
QStringList contactLines(int count, QRandomGenerator &r, QDate today)
{
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        QStringList f = contactFields(r);
        const QDate day = today.addDays(i % 365);
        f[13] = QDate(r.bounded(1930, 2016), day.month(), std::min(day.day(), 28)).toString(Qt::ISODate);
        lines << f.join(u'|');
    }
    return lines;
}

QStringList dateLines(int count, QRandomGenerator &r, QDate today)
{
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines << dateFields(r, today, i).join(u'|');
    return lines;
}

// A portable installation: the program folder's files copied into <root>/a/b/app/ beside
// portable.dtb, its data and the default config.ini in <root>/a/Data/.
QString makeInstall(const QString &root, const QString &program, int contacts, int dates, qint64 &dataBytes)
{
    const QString programDir = root + QStringLiteral("/a/b/app/");
    const QString dataDir = root + QStringLiteral("/a/Data/");
    QDir().mkpath(programDir);
    QDir().mkpath(dataDir);
    const QDir source = QFileInfo(program).absoluteDir();
    for (const QFileInfo &file : source.entryInfoList(QDir::Files)) {
        if (!QFile::copy(file.absoluteFilePath(), programDir + file.fileName())) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(file.absoluteFilePath()));
            std::exit(2);
        }
    }
    Files::writeAtomically(programDir + QStringLiteral("portable.dtb"), QByteArray());
    DefaultConfig::write(dataDir + QStringLiteral("config.ini"), programDir);
    const QDate today = QDate::currentDate();
    QRandomGenerator r(2026);
    Files::writeAtomically(dataDir + QStringLiteral("contacts.dtb"),
                           AnsiText::encodeLines(contactLines(contacts, r, today)));
    Files::writeAtomically(dataDir + QStringLiteral("dates.dtb"), AnsiText::encodeLines(dateLines(dates, r, today)));
    dataBytes = QFileInfo(dataDir + QStringLiteral("contacts.dtb")).size()
        + QFileInfo(dataDir + QStringLiteral("dates.dtb")).size();
    return programDir + QFileInfo(program).fileName();
}

// Watches the X server for mapped top-level windows.
class MapWatcher
{
public:
    MapWatcher()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection)) {
            std::fprintf(stderr, "cannot connect to the X server (DISPLAY=%s)\n", std::getenv("DISPLAY"));
            std::exit(2);
        }
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, root, XCB_CW_EVENT_MASK, &mask);
        m_netWmName = atom("_NET_WM_NAME");
        xcb_flush(m_connection);
    }
    ~MapWatcher() { xcb_disconnect(m_connection); }

    // Waits until a window whose title starts with `title` is mapped; false on timeout.
    bool waitForTitle(const QByteArray &title, Clock::time_point deadline)
    {
        for (;;) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                const bool found = (event->response_type & 0x7f) == XCB_MAP_NOTIFY
                    && this->title(reinterpret_cast<xcb_map_notify_event_t *>(event)->window).startsWith(title);
                std::free(event);
                if (found)
                    return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return false;
            pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            ::poll(&fd, 1, int(left));
        }
    }

private:
    xcb_atom_t atom(const char *name)
    {
        const auto cookie = xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name);
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(m_connection, cookie, nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return result;
    }

    QByteArray property(xcb_window_t window, xcb_atom_t name)
    {
        const auto cookie = xcb_get_property(m_connection, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
        xcb_get_property_reply_t *reply = xcb_get_property_reply(m_connection, cookie, nullptr);
        QByteArray value;
        if (reply)
            value = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
        std::free(reply);
        return value;
    }

    QByteArray title(xcb_window_t window)
    {
        const QByteArray name = property(window, m_netWmName);
        return name.isEmpty() ? property(window, xcb_atom_t(XCB_ATOM_WM_NAME)) : name;
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_atom_t m_netWmName = XCB_ATOM_NONE;
};

// The process's own high-water mark: the rusage of a spawned child would also count the memory
// of this process, which the child shared until its exec.
long peakMemoryKb(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

std::optional<RunResult> timeStart(MapWatcher &watcher, const QString &program)
{
    const QByteArray path = program.toLocal8Bit();
    char *argv[] = {const_cast<char *>(path.constData()), nullptr};
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, path.constData(), nullptr, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", path.constData());
        std::exit(2);
    }
    const bool shown = watcher.waitForTitle(kTitle, start + std::chrono::milliseconds(kTimeoutMs));
    const double ms = msSince(start);
    const long peakKb = peakMemoryKb(pid);
    ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    if (!shown) {
        std::fprintf(stderr, "%s showed no \"%s\" window within %d s\n", path.constData(), kTitle.constData(),
                     kTimeoutMs / 1000);
        return std::nullopt;
    }
    return RunResult{ms, peakKb};
}

template<class T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Series
{
    const char *name;
    QString program;
    qint64 dataBytes = 0;
    std::vector<double> ms;
    std::vector<long> peakKb;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() == 5 && args[0] == QStringLiteral("--install")) {
        qint64 dataBytes = 0;
        const QString copy = makeInstall(args[1], args[2], args[3].toInt(), args[4].toInt(), dataBytes);
        std::printf("%s\n", qPrintable(copy));
        return 0;
    }
    int runs = 9;
    if (args.size() >= 2 && args[0] == QStringLiteral("--runs")) {
        runs = std::max(1, args[1].toInt());
        args = args.mid(2);
    }
    if (args.size() != 2) {
        std::fprintf(stderr,
                     "usage: bench_startup [--runs N] PROGRAM MINIMAL_PROGRAM\n"
                     "       bench_startup --install DIR PROGRAM CONTACTS DATES\n");
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);

    QTemporaryDir root;
    Series minimal{"minimal Qt program", args[1], 0, {}, {}};
    Series small{"10 contacts", {}, 0, {}, {}};
    Series large{"50,000 contacts + 50,000 dates", {}, 0, {}, {}};
    small.program = makeInstall(root.filePath(QStringLiteral("small")), args[0], 10, 10, small.dataBytes);
    large.program = makeInstall(root.filePath(QStringLiteral("large")), args[0], 50000, 50000, large.dataBytes);

    MapWatcher watcher;
    Series *const order[] = {&minimal, &small, &large};
    for (int round = 0; round <= runs; ++round) {
        for (Series *series : order) {
            const std::optional<RunResult> result = timeStart(watcher, series->program);
            if (!result)
                return 1;
            if (round == 0)
                continue; // warm-up
            series->ms.push_back(result->ms);
            series->peakKb.push_back(result->peakKb);
        }
    }

    const double base = median(minimal.ms);
    std::printf("start until the \"Ereignis-Check\" window is mapped, median of %d interleaved runs\n", runs);
    for (const Series *series : order) {
        const auto [lowest, highest] = std::minmax_element(series->ms.begin(), series->ms.end());
        std::printf("  %-32s %7.1f ms (%.1f-%.1f)  %.2f x minimal  peak %6.1f MB\n", series->name, median(series->ms),
                    *lowest, *highest, median(series->ms) / base, double(median(series->peakKb)) / 1024);
    }
    std::printf("targets: 10 contacts <= 1.4 x, 50,000 <= 2.0 x minimal\n");
    const double memoryLimitMb = double(large.dataBytes) * 3 / (1024 * 1024) + double(median(minimal.peakKb)) / 1024;
    std::printf("peak memory at 50,000: %.1f MB, target <= %.1f MB (data files %.1f MB x 3 + minimal)\n",
                double(median(large.peakKb)) / 1024, memoryLimitMb, double(large.dataBytes) / (1024 * 1024));
    return 0;
}
