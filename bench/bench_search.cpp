// Runs the search's word filter over 100,000 generated contacts and prints its times, medians of
// several runs, against a plain case-sensitive scan of each word over every field of every
// contact (and, for a word in every contact, the sort of all captions the result needs).
//
// Targets: "anna berlin" (few found) at most 3 x the plain scan; "-" (found in every contact) at
// most 2 x the plain scan plus a stable sort of the 100,000 captions by localeAwareCompare.

#include "benchdata.h"

#include "app/listsearch.h"
#include "contacts/contactrecord.h"
#include "lists/listtable.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace BenchData;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kContacts = 100000;
constexpr int kRuns = 7;

double median(const std::function<void()> &run)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = Clock::now();
        run();
        times.push_back(msSince(start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Each word over every field of every contact, letter case counting.
qsizetype plainScan(const ListTable &table, const QStringList &words)
{
    qsizetype hits = 0;
    for (int r = 0; r < table.rowCount(); ++r) {
        const ListRow &row = table.row(r);
        for (const QString &word : words) {
            for (int f = 0; f < ContactRecord::FieldCount; ++f)
                hits += row.view(f).contains(word);
        }
    }
    return hits;
}

bool report(const ListTable &table, const QString &text, bool addSort)
{
    const QStringList words = ListSearch::words(text);
    qsizetype hits = 0;
    const double plain = median([&] { hits += plainScan(table, words); });
    double sort = 0;
    if (addSort) {
        QStringList captions;
        for (int r = 0; r < table.rowCount(); ++r)
            captions << table.row(r).caption();
        sort = median([&] {
            QStringList copy = captions;
            std::stable_sort(copy.begin(), copy.end(),
                             [](const QString &a, const QString &b) { return QString::localeAwareCompare(a, b) < 0; });
        });
    }
    std::size_t found = 0;
    const double filter =
        median([&] { found = ListSearch::wordResult(table, text, ContactRecord::FieldCount).size(); });
    const double limit = addSort ? 2 * plain + sort : 3 * plain;
    const bool ok = filter <= limit;
    std::printf("\"%s\": %zu found; filter %.1f ms, plain scan %.1f ms%s; limit %.1f ms: %s\n", qPrintable(text), found,
                filter, plain, addSort ? qPrintable(QStringLiteral(", caption sort %1 ms").arg(sort, 0, 'f', 1)) : "",
                limit, ok ? "ok" : "MISSED");
    return ok && hits >= 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QRandomGenerator random(16);
    std::vector<ListRow> rows;
    rows.reserve(kContacts);
    for (int i = 0; i < kContacts; ++i)
        rows.push_back(ListRow::fromFields(contactFields(random)));
    ListTable table;
    table.setRows(std::move(rows));

    const bool few = report(table, QStringLiteral("anna berlin"), false);
    const bool all = report(table, QStringLiteral("-"), true);
    return few && all ? 0 : 1;
}
