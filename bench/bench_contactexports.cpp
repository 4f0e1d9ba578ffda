// Writes 100,000 generated contacts as the text export, the web page and the birthday list and
// prints each against its own floor: the text against encoding and atomically writing its own
// lines, the page against atomically writing its own bytes (target <= 3 x), the birthday list
// against filling the work grid and its two sorts (target <= 2 x). Medians of several runs.
//
// Then the web page of 50,000 contacts, each export in a fresh process of its own: made whole in
// memory and written at once, as the export did before, against written as it is made. Time,
// how far the peak memory rose over the memory before the export (target: at most half the
// page's size) and how much of it the process still held afterwards.

#include "benchdata.h"
#include "benchmemory.h"

#include "app/appstate.h"
#include "config/messagetable.h"
#include "contacts/birthdaylist.h"
#include "contacts/contactblock.h"
#include "contacts/contactcolumns.h"
#include "contacts/contacthtmlpage.h"
#include "contacts/contactrecord.h"
#include "lists/listtable.h"
#include "lists/sortgrid.h"
#include "platform/ansitext.h"
#include "platform/files.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace BenchData;

namespace {

constexpr int kContacts = 100000;
constexpr int kRuns = 5;
constexpr int kWebPageContacts = 50000;
constexpr int kWebPageRuns = 3;

template<class F> double medianOf(F &&f)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        f();
        times.push_back(msSince(start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void write(const QString &path, const QStringList &lines)
{
    Files::writeAtomically(path, AnsiText::encodeLines(lines));
}

void report(const char *what, double total, double floor, double target)
{
    std::printf("%-28s %8.1f ms, floor %8.1f ms: %.2f x (target <= %.0f)\n", what, total, floor, total / floor, target);
}

void fillContacts(ListTable &contacts, int count)
{
    QRandomGenerator r(20261217);
    std::vector<ListRow> rows;
    rows.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        rows.push_back(ListRow::fromFields(contactFields(r)));
    contacts.setRows(std::move(rows));
}

void writeWebPage(const QString &path, const ListTable &contacts)
{
    Files::writeAtomically(
        path, [&contacts](Files::Output &out) { ContactHtmlPage::write(out, contacts, "privat", "gesch.", true); });
}

// The web page as the export wrote it before: every line in memory, then all the bytes, then the file.
void writeWholeWebPage(const QString &path, const ListTable &contacts)
{
    QStringList lines;
    ContactHtmlPage::forEachPart(contacts, "privat", "gesch.", true,
                                 [&lines](const QStringList &part) { lines += part; });
    write(path, lines);
}

// Run in a fresh process: one export of the web page, `whole` or streamed, to `path`. Prints its
// time in ms, how far the peak memory rose above the memory before, and how much more memory the
// process holds afterwards, both in kB.
int webPageRun(const QByteArray &variant, const QString &path)
{
    ListTable contacts;
    fillContacts(contacts, kWebPageContacts);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        qFatal("The peak memory cannot be reset");
    clear.close();
    const long before = BenchMemory::statusKb("VmRSS:");
    const auto start = std::chrono::steady_clock::now();
    if (variant == "whole")
        writeWholeWebPage(path, contacts);
    else
        writeWebPage(path, contacts);
    const double ms = msSince(start);
    std::printf("%.3f %ld %ld\n", ms, BenchMemory::statusKb("VmHWM:") - before,
                BenchMemory::statusKb("VmRSS:") - before);
    return 0;
}

struct WebPageFigures
{
    double ms = 0;
    double peakMb = 0;
    double heldMb = 0;
};

// The median time and the highest peak and holding of `kWebPageRuns` fresh processes each, run
// by turns.
void reportWebPage(const QString &folder)
{
    const QList<QByteArray> variants = {"whole", "streamed"};
    QList<std::vector<double>> times(variants.size());
    QList<WebPageFigures> figures(variants.size());
    for (int run = 0; run < kWebPageRuns; ++run) {
        for (qsizetype v = 0; v < variants.size(); ++v) {
            QProcess child;
            child.start(
                QCoreApplication::applicationFilePath(),
                {QStringLiteral("--web-page"), QString::fromLatin1(variants[v]),
                 folder + QStringLiteral("/page-") + QString::fromLatin1(variants[v]) + QStringLiteral(".htm")});
            child.waitForFinished(-1);
            const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
            if (child.exitCode() != 0 || out.size() != 3)
                qFatal("The web page run %s failed", variants[v].constData());
            times[v].push_back(out[0].toDouble());
            figures[v].peakMb = std::max(figures[v].peakMb, out[1].toLong() / 1024.0);
            figures[v].heldMb = std::max(figures[v].heldMb, out[2].toLong() / 1024.0);
        }
    }
    const QString whole = folder + QStringLiteral("/page-whole.htm");
    const QString streamed = folder + QStringLiteral("/page-streamed.htm");
    const double pageMb = double(QFileInfo(streamed).size()) / (1024.0 * 1024.0);
    const bool same = Files::readAll(whole) == Files::readAll(streamed);
    std::printf("\nweb page, %d contacts: %.1f MB, the same bytes both ways: %s; fresh process each, "
                "median time of %d, highest memory\n",
                kWebPageContacts, pageMb, same ? "yes" : "NO", kWebPageRuns);
    const char *names[] = {"made whole, then written (before)", "written as it is made (now)"};
    for (qsizetype v = 0; v < variants.size(); ++v) {
        std::sort(times[v].begin(), times[v].end());
        figures[v].ms = times[v][times[v].size() / 2];
        std::printf("  %-36s %8.1f ms, peak +%7.1f MB, held afterwards +%7.1f MB\n", names[v], figures[v].ms,
                    figures[v].peakMb, figures[v].heldMb);
    }
    const double limit = pageMb / 2;
    std::printf("  peak growth now %.1f MB (target <= %.1f MB, half the page): %s\n", figures[1].peakMb, limit,
                figures[1].peakMb <= limit ? "ok" : "MISSED");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--web-page")
        return webPageRun(argv[2], QString::fromLocal8Bit(argv[3]));
    QTemporaryDir dir;

    ListTable contacts;
    fillContacts(contacts, kContacts);

    ContactBlock::Layout layout;
    for (const ListColumn &column : ContactColumns::definitions())
        layout.captions << column.caption;
    layout.categoryItems = QStringList{"Familie", "Freunde", "Arbeit"};
    layout.dateForm = ContactBlock::DateForm::Rearranged;

    const QString textPath = dir.filePath(QStringLiteral("export-contacts.txt"));
    const QStringList textLines = ContactBlock::listLines(contacts, layout, true);
    const double textFloor = medianOf([&] { write(textPath, textLines); });
    const double text = medianOf([&] { write(textPath, ContactBlock::listLines(contacts, layout, true)); });

    const QString htmlPath = dir.filePath(QStringLiteral("export-contacts.htm"));
    writeWebPage(htmlPath, contacts);
    QByteArray htmlBytes = Files::readAll(htmlPath);
    const double htmlFloor = medianOf([&] { Files::writeAtomically(htmlPath, htmlBytes); });
    htmlBytes = QByteArray();
    const double html = medianOf([&] { writeWebPage(htmlPath, contacts); });

    const MessageTable messages;
    const TSortOptions sortOptions = AppState().GridSortOptions;
    TSortGrid grid(8, 2, 1);
    const BirthdayList::Options options{messages[Msg::BirthdayListTitle], true, true, false, 2026};
    const QString listPath = dir.filePath(QStringLiteral("birthdays.txt"));
    const double gridFloor = medianOf(
        [&] { BirthdayList::fillGrid(grid, contacts, ContactRecord::Birthday, " (verstorben)", sortOptions); });
    const double list = medianOf([&] {
        BirthdayList::fillGrid(grid, contacts, ContactRecord::Birthday, " (verstorben)", sortOptions);
        write(listPath, BirthdayList::lines(grid, messages, options));
    });

    std::printf("%d contacts, medians of %d runs\n", kContacts, kRuns);
    report("text export (all):", text, textFloor, 3);
    report("web page export:", html, htmlFloor, 3);
    report("birthday list:", list, gridFloor, 2);

    reportWebPage(dir.path());
    return 0;
}
