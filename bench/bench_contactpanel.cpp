// Selecting a contact in a list of 100,000 and filling the editing panel, painting included:
// one selection must fit in a frame (16 ms).
#include "benchdata.h"
#include "benchprogram.h"

#include "platform/folders.h"
#include "shell/appwindows.h"
#include "shell/form1.h"
#include "config/messagetable.h"
#include "config/settings.h"
#include "lists/listtable.h"
#include "contacts/widgets/contactsview.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr int kSelections = 300;

std::vector<ListRow> contacts()
{
    // The fixed seed gives the same contacts in each run, so timings of different runs compare.
    QRandomGenerator random(20240615);
    std::vector<ListRow> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        rows.push_back(ListRow::fromFields(BenchData::contactLine(random).split(QLatin1Char('|'))));
    }
    return rows;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir root;
    TForm1 *form = BenchProgram::startPortable(root);

    std::vector<ListRow> rows = contacts();
    // The rows are generated before the clock starts; processing the events afterwards brings the
    // pending painting into the measured time.
    const auto loadStart = std::chrono::steady_clock::now();
    form->contactsView()->table().loadRows(std::move(rows));
    QApplication::processEvents();
    std::printf("list of %d contacts shown in %.1f ms\n", kRows, BenchData::msSince(loadStart));

    QRandomGenerator random(7);
    std::vector<double> times;
    std::vector<double> fills;
    times.reserve(kSelections);
    for (int i = 0; i < kSelections; ++i) {
        const int row = random.bounded(kRows);
        const auto start = std::chrono::steady_clock::now();
        form->contactsView()->table().setSelectedIndex(row);
        // Read before the events are processed, so this is the selection and what it triggers
        // directly. The second reading below uses the same start and therefore contains this time
        // plus the repaint.
        fills.push_back(BenchData::msSince(start));
        // The list and the panel repaint before the next frame.
        QApplication::processEvents();
        times.push_back(BenchData::msSince(start));
    }
    std::sort(times.begin(), times.end());
    std::sort(fills.begin(), fills.end());
    // With 300 sorted samples the median is the one at index 150 and the 95% value the one at
    // index 285, which leaves 14 samples after it.
    std::printf("fill alone: median %.2f ms, 95%% %.2f ms\n", fills[fills.size() / 2], fills[fills.size() * 95 / 100]);
    const double median = times[times.size() / 2];
    const double p95 = times[times.size() * 95 / 100];
    std::printf("select a row and fill the panel (%d selections): median %.2f ms, 95%% %.2f ms, max %.2f ms\n",
                kSelections, median, p95, times.back());
    // The windows must go while the application object still exists.
    appWindows().destroy();
    Folders::Testing::setProgramDir(QString());
    // The exit code tells whether the 95% value stays under a frame; the few slower selections
    // after it do not fail the run.
    return p95 < 16.0 ? 0 : 1;
}
