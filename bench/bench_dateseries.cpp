// The date series at its widest: the weekly series of the pickers' whole range (about 438,000
// dates) computed (target 0.2 s) and shown in the series dialog's list (target 3 s), and 1,000
// copies of a date with a topic appended to a list of 100,000 dates (target: three sorts of that
// list by one column). Medians of several runs.
#include "benchdata.h"
#include "benchprogram.h"

#include "app/fieldtext.h"
#include "dates/dateseries.h"
#include "dates/datelist.h"
#include "dates/daterecord.h"
#include "dates/seriesdatelist.h"
#include "dates/widgets/okbottomdlgterminserie.h"
#include "lists/listtable.h"
#include "platform/folders.h"
#include "shell/appwindows.h"
#include "shell/form1.h"

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using BenchData::msSince;
using Clock = std::chrono::steady_clock;

namespace {

// An odd count, so the median is a time that was really measured: with 5 runs it is the sorted
// element at index 2.
constexpr int kRuns = 5;
constexpr int kListRows = 100000;
constexpr int kCopies = 1000;

// Takes the vector by value, so sorting leaves the caller's list alone. It must hold at least one
// time; with an even number the upper of the two middle ones is returned.
double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Median of `kRuns` runs of `run`, each after `prepare` (not timed).
double medianOf(const std::function<void()> &prepare, const std::function<void()> &run)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        prepare();
        const auto start = Clock::now();
        run();
        times.push_back(msSince(start));
    }
    return median(times);
}

// Builds the big list from a fixed seed, so the rows are the same on every run of the program. The
// dates come in random order, which gives a later sort real work.
std::vector<ListRow> dates()
{
    QRandomGenerator random(20260310);
    std::vector<ListRow> rows;
    rows.reserve(kListRows);
    for (int i = 0; i < kListRows; ++i) {
        rows.push_back(ListRow(BenchData::pick(random, BenchData::kLastNames) + QStringLiteral(" Termin"),
                               {BenchData::date(random, 2000, 2030), QStringLiteral("09:30"), QString(), QString(),
                                QString(), QStringLiteral("~Termin~"), QString(), QString()}));
    }
    return rows;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QDate first = FieldText::earliestPickerDate();
    const QDate last = FieldText::latestPickerDate();
    bool ok = true;

    qsizetype count = 0;
    // The lambda leaves the number of dates in `count`, which later serves as the expected length
    // of the dialog's list.
    const double compute = medianOf([] {}, [&] { count = DateSeries::weekly(1, first, last).size(); });
    std::printf("widest weekly series (%lld dates) computed: median %.1f ms (target 200 ms)\n",
                static_cast<long long>(count), compute);
    ok = ok && compute < 200.0;

    QTemporaryDir root;
    BenchProgram::startPortable(root);
    TOKBottomDlgTerminserie *dialog = appWindows().dialog<TOKBottomDlgTerminserie>();
    dialog->show();
    // Finds a picker by its object name. `findChild` returns null for an unknown name and the
    // callers use the result directly, so the names must match those in the form.
    const auto picker = [dialog](const char *name) { return dialog->findChild<QDateEdit *>(QLatin1String(name)); };
    dialog->findChild<QRadioButton *>(QStringLiteral("RadioButtonTerminserieWoechentlich"))->setChecked(true);
    const double fill = medianOf(
        [&] {
            // Undoes the previous run's result and sets the full range again. The events this
            // raises are handled here, before the clock starts, so that they don't count towards
            // the fill.
            dialog->resetComputedDates();
            picker("DateTimePickerTerminserieBeginn")->setDate(first);
            picker("DateTimePickerTerminserieEnde")->setDate(last);
            QApplication::processEvents();
        },
        [&] {
            dialog->ButtonTerminserieTermineErmittelnClick();
            QApplication::processEvents(); // painted
        });
    std::printf("widest weekly series shown in the dialog (%d items): median %.1f ms (target 3000 ms)\n",
                dialog->dates().count(), fill);
    // Checks the result as well as the speed: a fast fill with a different number of dates than
    // the computed series also fails.
    ok = ok && fill < 3000.0 && dialog->dates().count() == count;
    dialog->hide();
    // The windows go while the application object and the temporary folder still exist; only then
    // is the program folder reset.
    appWindows().destroy();
    Folders::Testing::setProgramDir(QString());

    const std::vector<ListRow> rows = dates();
    ListTable table;
    DateList::configure(table);
    table.setSortColumn(DateRecord::DueDate);
    // Due dates one week apart from 15 March 2026: i = 1 gives 22 March 2026 and i = 999, 6,993
    // days on, gives 7 May 2045.
    QStringList dueDates;
    for (int i = 0; i < kCopies; ++i)
        dueDates << FieldText::dateText(QDate(2026, 3, 15).addDays(7 * i));
    // Setting the rows again restores the unsorted order before each run; otherwise all runs after
    // the first would sort a list already in order.
    const double sort = medianOf([&] { table.setRows(rows); }, [&] { table.sort(); });
    // Each run starts again from 100,000 rows, or the copies of earlier runs would pile up. The
    // row to copy is selected after the rows are set, because the timed part dereferences
    // `selectedRow()`.
    const double create = medianOf(
        [&] {
            table.setRows(rows);
            table.setSelectedIndex(kListRows / 2);
        },
        [&] { DateSeries::appendCopies(table, *table.selectedRow(), dueDates); });
    std::printf("%d copies appended to %d dates: median %.1f ms; one sort by the due date: median %.1f ms "
                "(target 3 sorts, %.1f ms)\n",
                kCopies, kListRows, create, sort, 3 * sort);
    ok = ok && create <= 3 * sort;
    return ok ? 0 : 1;
}
