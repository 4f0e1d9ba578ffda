// The contact exports and the import at 100,000 contacts: each CSV form against the data file's
// own save, the workbook against a bare libxlsxwriter write of the same texts (time and peak
// memory), and the import of 1,000 addresses against one column sort.
#include "benchdata.h"

#include "app/appstate.h"
#include "app/spreadsheetexport.h"
#include "config/messagetable.h"
#include "config/programtexts.h"
#include "contacts/contactexchange.h"
#include "contacts/contactlist.h"
#include "contacts/contactrecord.h"
#include "lists/delimitedlistfile.h"
#include "platform/files.h"
#include "platform/services.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Size of the contact list that all measurements in `main` share, so their times can be set
// against each other.
constexpr int kRows = 100000;
constexpr int kImported = 1000;
constexpr int kRuns = 5;

// The median of `kRuns` runs, each after `prepare`.
double medianMs(const std::function<void()> &prepare, const std::function<void()> &run)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Returns the number after `key` in the process status, or 0 if the file can't be opened or has no
// such line. The key includes its colon: for "VmRSS:", a line "VmRSS:   2048 kB" is cut to "2048
// kB", then to "2048".
long statusKb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// Peak resident memory that `run` adds, in MB: the peak is reset first.
double peakGrowthMb(const std::function<void()> &run)
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 makes Linux set the peak (VmHWM) back to the present resident size. Without it the
    // peak of earlier, larger work in this process would be counted as growth.
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    // Closing flushes the buffered write, so the reset takes effect before the starting size is
    // read.
    clear.close();
    const long before = statusKb("VmRSS:");
    run();
    // Peak minus starting size, from kB to MB: 240,640 kB after a start at 204,800 kB gives 35.0
    // MB. Memory that was already resident and is merely reused doesn't show up.
    return (statusKb("VmHWM:") - before) / 1024.0;
}

void report(const char *what, double ms)
{
    std::printf("%-62s %9.1f ms\n", what, ms);
}

// Prints `value` as a multiple of `base`, which must not be zero. For example 150 ms against 100
// ms with target 2 prints 1.50 x and "ok"; a value exactly on the target still passes. The verdict
// is only printed and doesn't change the exit code.
void ratio(const char *what, double value, double base, double target)
{
    std::printf("%-62s %9.2f x  (target <= %.1f x) %s\n", what, value / base, target,
                value / base <= target ? "ok" : "MISSED");
}

// Stands in for the message boxes so that no run waits for a click: questions are answered with
// yes, notices and errors are dropped.
class AlwaysYes final : public MessageBoxes
{
public:
    void notice(const QString &) override { }
    bool question(const QString &, const QString &) override { return true; }
    void error(const QString &) override { }
};

// Reports success without opening anything, so no outside program is started during the timings.
class NoOpener final : public Shell
{
public:
    bool open(const QString &) override { return true; }
};

// The same cells as the export, straight through the library in the same mode: the texts ready
// as UTF-8, no formats, no widths.
void bareWorkbook(const QString &path, const QString &folder, const std::vector<std::vector<QByteArray>> &cells)
{
    // The options take a plain character pointer, so the encoded path needs a named variable that
    // outlives the call using it.
    QByteArray tmp = folder.toLocal8Bit();
    lxw_workbook_options options = {};
    // In this mode the library keeps only the current row in memory and writes it out when a later
    // one begins. Cells must therefore arrive row by row, as the loops below deliver them.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tmp.data();
    lxw_workbook *book = workbook_new_opt(path.toLocal8Bit().constData(), &options);
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Kontakte");
    for (size_t r = 0; r < cells.size(); ++r) {
        for (size_t c = 0; c < cells[r].size(); ++c) {
            // Empty texts get no cell at all.
            if (!cells[r][c].isEmpty())
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), cells[r][c].constData(), nullptr);
        }
    }
    // Closing assembles the file and frees the workbook with its sheet, so it belongs to the timed
    // work, and neither pointer may be used afterwards.
    workbook_close(book);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // Qt reads TMPDIR for its temporary path on Unix, so this must come before any code that asks
    // for that path. Files put there vanish with `dir` at the end of `main`.
    qputenv("TMPDIR", QFile::encodeName(dir.path()));
    AlwaysYes boxes;
    NoOpener opener;
    // The services get pointers to locals of `main`, which live until all exports and imports are
    // done.
    Services::setMessageBoxes(&boxes);
    Services::setShell(&opener);
    MessageTable messages;
    AppState state;

    ListTable contacts;
    ContactList::configure(contacts);
    {
        // The fixed seed gives the same contacts each time the program runs, so results of
        // separate runs can be compared.
        QRandomGenerator random(42);
        std::vector<ListRow> rows;
        rows.reserve(kRows);
        for (int i = 0; i < kRows; ++i)
            rows.push_back(ListRow::fromFields(BenchData::contactFields(random)));
        contacts.loadRows(std::move(rows));
    }
    std::printf("contact list: %d rows x %d fields\n", kRows, ContactRecord::FieldCount);

    // ---- CSV forms against the data file's save
    const QString csv = dir.filePath(QStringLiteral("export.csv"));
    const QString dtb = dir.filePath(QStringLiteral("contacts.dtb"));
    // This time is the base for the ratios of all three CSV forms below.
    const double save = medianMs([] {}, [&] { DelimitedListFile::save(contacts, dtb, u'|'); });
    report("DelimitedListFile::save of the contact list", save);
    const CommandFeedback quiet;
    const struct
    {
        ContactExchange::CsvForm form;
        const char *name;
    } forms[] = {{ContactExchange::CsvForm::Mail, "CSV export, mail form"},
                 {ContactExchange::CsvForm::PhoneManager, "CSV export, phone-manager form"},
                 {ContactExchange::CsvForm::AllColumns, "CSV export, all columns"}};
    for (const auto &f : forms) {
        const double ms = medianMs([] {}, [&] { ContactExchange::exportCsv(f.form, contacts, csv, messages, quiet); });
        report(f.name, ms);
        ratio("  / save", ms, save, 2);
    }

    // ---- The workbook against a bare library write of the same texts
    const QString folder = SpreadsheetExport::workbookFolder();
    // The header and all rows are converted to UTF-8 here, outside the timing, so the bare write
    // is charged for the library's work alone.
    std::vector<std::vector<QByteArray>> cells;
    {
        std::vector<QByteArray> header;
        for (const ListColumn &column : contacts.columns())
            header.push_back(column.caption.toUtf8());
        cells.push_back(std::move(header));
        for (int r = 0; r < contacts.rowCount(); ++r) {
            const ListRow &row = contacts.row(r);
            std::vector<QByteArray> line;
            // Notes and categories go through the export's own conversions, so that both workbooks
            // carry the same texts; the other fields are taken as they are.
            for (int f = 0; f < row.fieldCount(); ++f) {
                if (f == ContactRecord::Notes)
                    line.push_back(SpreadsheetExport::multiLineForm(row.view(f)).toUtf8());
                else if (f == ContactRecord::Categories)
                    line.push_back(SpreadsheetExport::categoryForm(row.view(f)).toUtf8());
                else
                    line.push_back(row.view(f).toUtf8());
            }
            cells.push_back(std::move(line));
        }
    }
    // Deletes the plain files in the workbook folder and leaves subfolders alone. Used as the
    // untimed preparation, it lets each run start without the workbook of the run before.
    const auto cleanFolder = [&] {
        for (const QString &name : QDir(folder).entryList(QDir::Files))
            QFile::remove(QDir(folder).filePath(name));
    };
    const double bare =
        medianMs(cleanFolder, [&] { bareWorkbook(folder + QStringLiteral("/bare.xlsx"), folder, cells); });
    report("bare libxlsxwriter write of the same UTF-8 texts", bare);
    const double workbook =
        medianMs(cleanFolder, [&] { ContactExchange::ExportContactsToExcel(contacts, messages, quiet); });
    report("ExportContactsToExcel", workbook);
    ratio("  / bare write", workbook, bare, 1.5);
    cleanFolder();
    // Memory is measured in a run of its own, after the timed ones, so reading the process status
    // doesn't touch their times.
    const double peak = peakGrowthMb([&] { ContactExchange::ExportContactsToExcel(contacts, messages, quiet); });
    std::printf("%-62s %9.1f MB  (target <= 50 MB) %s\n", "  peak memory added by the workbook export", peak,
                peak <= 50 ? "ok" : "MISSED");
    cleanFolder();

    // ---- Import of 1,000 addresses against one column sort
    const double columnSort = medianMs(
        [&] {
            contacts.setSortColumn(0);
            contacts.sort();
        },
        [&] {
            contacts.setSortColumn(ContactRecord::City);
            contacts.sort();
        });
    // The last timed run leaves the list in City order. It is put back to column 0 before the rows
    // are copied for the import.
    contacts.setSortColumn(0);
    contacts.sort();
    report("column sort of the contact list by City", columnSort);

    const QString importFile = dir.filePath(QStringLiteral("import.csv"));
    {
        // A different seed from the list's, so the import draws its own sequence of contacts.
        QRandomGenerator random(7);
        QStringList lines{QStringLiteral("Vorname;Nachname;E-Mail-Adresse")};
        for (int i = 0; i < kImported; ++i) {
            // The header wants the first name before the last name, hence field 1 ahead of field
            // 0, then field 8 for the mail address.
            const QStringList f = BenchData::contactFields(random);
            lines << QStringLiteral("%1;%2;%3").arg(f[1], f[0], f[8]);
        }
        // `join` puts line ends only between lines, so the last one is added by hand.
        Files::writeAtomically(importFile, lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    }
    // A copy of the list as it stands before any import. Each run is reset to it, or the second
    // run would meet the addresses the first had already added.
    std::vector<ListRow> original;
    for (int r = 0; r < contacts.rowCount(); ++r)
        original.push_back(contacts.row(r));
    ListTable importTable;
    // The first step supplies the file path directly, in place of asking a user for it; the second
    // is left empty.
    ContactExchange::ImportSteps steps{[&] { return importFile; }, {}};
    const ProgramTexts texts;
    const double import =
        medianMs([&] { contacts.setRows(original); },
                 [&] { ContactExchange::importCsv(contacts, importTable, state, messages, texts, quiet, steps); });
    report("import of 1,000 addresses (core)", import);
    ratio("  / one column sort", import, columnSort, 30);
    return 0;
}
