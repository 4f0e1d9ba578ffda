// Writes 100,000 generated contacts as the text export, the web page and the birthday list and
// prints each against its own floor: the text and the page against encoding and atomically
// writing their own lines (target <= 3 x), the birthday list against filling the work grid and
// its two sorts (target <= 2 x). Medians of several runs.

#include "benchdata.h"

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
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace BenchData;

namespace {

constexpr int kContacts = 100000;
constexpr int kRuns = 5;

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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QRandomGenerator r(20261217);

    ListTable contacts;
    std::vector<ListRow> rows;
    rows.reserve(kContacts);
    for (int i = 0; i < kContacts; ++i)
        rows.push_back(ListRow::fromFields(contactFields(r)));
    contacts.setRows(std::move(rows));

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
    const QStringList htmlLines = ContactHtmlPage::lines(contacts, "privat", "gesch.", true);
    const double htmlFloor = medianOf([&] { write(htmlPath, htmlLines); });
    const double html = medianOf([&] { write(htmlPath, ContactHtmlPage::lines(contacts, "privat", "gesch.", true)); });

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
    return 0;
}
