// Loads a generated contacts file of 50,000 contacts (birthdays spread over the year) and a
// dates file, runs the event check on them and prints the times against a plain read, decode
// and split of the contacts file. The check is timed once cold (the process's first check, as at
// start-up) and then as the best of five warm runs.
//
//   bench_eventcheck                  the benchmark
//   bench_eventcheck --remind FILE    also writes the same birthdays as reminder lines to FILE
//                                     and prints "check-ms <load+check> <check>" last

#include "benchdata.h"

#include "lists/delimitedlistfile.h"
#include "lists/listtable.h"
#include "config/messagetable.h"
#include "lists/sortgrid.h"
#include "contacts/contactlist.h"
#include "dates/datelist.h"
#include "dates/eventcheck.h"
#include "platform/ansitext.h"
#include "platform/files.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace BenchData;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kContacts = 50000;
constexpr int kDates = 5000;

struct Contact
{
    QString line;
    QDate birthday;
    QString name;
};

// Contacts as the other benchmarks make them, with birthdays that walk the days of the year and
// one in twenty switched off.
std::vector<Contact> makeContacts(QRandomGenerator &r)
{
    std::vector<Contact> contacts;
    contacts.reserve(kContacts);
    for (int i = 0; i < kContacts; ++i) {
        QStringList f = contactFields(r);
        const QDate birthday = QDate(r.bounded(1930, 2016), 1, 1).addDays(i % 365);
        f[13] = birthday.toString(Qt::ISODate);
        f[15] = r.bounded(20) == 0 ? QStringLiteral("x") : QString();
        contacts.push_back({f.join(u'|'), birthday, f[1] + u' ' + f[0]});
    }
    return contacts;
}

QStringList makeDates(QRandomGenerator &r, QDate today)
{
    QStringList lines;
    for (int i = 0; i < kDates; ++i) {
        lines << dateFields(r, today, i).join(u'|');
    }
    return lines;
}

// Best of `runs`; `f` returns its own time in ms when it must leave work out of the timing.
template<class F> double bestOf(int runs, F &&f)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        double ms;
        if constexpr (std::is_same_v<decltype(f()), double>) {
            ms = f();
        } else {
            f();
            ms = msSince(start);
        }
        best = std::min(best, ms);
    }
    return best;
}

// Both lists as the program sets them up: columns, compare handler, self-sort.
void loadContacts(ListTable &table, const QString &path)
{
    ContactList::configure(table);
    DelimitedListFile::load(table, path, u'|');
}

void loadDates(ListTable &table, const QString &path)
{
    DateList::configure(table);
    DelimitedListFile::load(table, path, u'|');
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString remindFile =
        argc == 3 && QByteArray(argv[1]) == "--remind" ? QString::fromLocal8Bit(argv[2]) : QString();

    const QDate today = QDate::currentDate();
    QRandomGenerator r(2026);
    const std::vector<Contact> contacts = makeContacts(r);
    QTemporaryDir dir;
    const QString contactsPath = dir.filePath(QStringLiteral("contacts.dtb"));
    const QString datesPath = dir.filePath(QStringLiteral("dates.dtb"));
    QStringList lines;
    for (const Contact &c : contacts)
        lines << c.line;
    Files::writeAtomically(contactsPath, AnsiText::encodeLines(lines));
    Files::writeAtomically(datesPath, AnsiText::encodeLines(makeDates(r, today)));

    if (!remindFile.isEmpty()) {
        static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        QStringList reminders;
        for (const Contact &c : contacts)
            reminders << QStringLiteral("REM %1 %2 +14 MSG %3")
                             .arg(c.birthday.day())
                             .arg(QLatin1String(months[c.birthday.month() - 1]), c.name);
        Files::writeAtomically(remindFile, reminders.join(u'\n').toUtf8() + '\n');
    }

    const double plain = bestOf(5, [&] {
        const QString text = AnsiText::decode(Files::readAll(contactsPath));
        volatile auto count = text.split(QStringLiteral("\r\n")).size();
        (void)count;
    });

    const double loadContactsMs = bestOf(5, [&] {
        ListTable c;
        const auto start = Clock::now();
        loadContacts(c, contactsPath);
        return msSince(start); // without freeing the list
    });
    const double loadDatesMs = bestOf(5, [&] {
        ListTable d;
        const auto start = Clock::now();
        loadDates(d, datesPath);
        return msSince(start);
    });

    ListTable contactList, dateList;
    loadContacts(contactList, contactsPath);
    loadDates(dateList, datesPath);
    EventCheck::Options settings;
    settings.ContactsActivated = settings.DatesActivated = true;
    const MessageTable messages;
    TSortGrid grid(EventCheck::kGridColumns, 2, 1);
    size_t events = 0;
    const auto coldStart = Clock::now();
    EventCheck::run(grid, contactList, dateList, settings, {}, messages, TSortOptions{}, today);
    const double cold = msSince(coldStart);
    const double check = bestOf(5, [&] {
        const EventCheck::Result result =
            EventCheck::run(grid, contactList, dateList, settings, {}, messages, TSortOptions{}, today);
        events = result.items.size();
    });

    std::printf("%d contacts (%.1f MB), %d dates; %zu events found\n", kContacts,
                double(QFileInfo(contactsPath).size()) / 1e6, kDates, events);
    std::printf("plain read+decode+split of the contacts: %7.1f ms\n", plain);
    std::printf("load of the contacts:                    %7.1f ms\n", loadContactsMs);
    std::printf("load of the dates:                       %7.1f ms\n", loadDatesMs);
    std::printf("event check:                             %7.1f ms (%.2f x plain)\n", check, check / plain);
    std::printf("event check, cold first run:             %7.1f ms\n", cold);
    std::printf("contacts load + check:                   %7.1f ms (%.2f x plain, target <= 6)\n",
                loadContactsMs + check, (loadContactsMs + check) / plain);
    if (!remindFile.isEmpty())
        std::printf("check-ms %.1f %.1f\n", loadContactsMs + loadDatesMs + check, check);
    return 0;
}
