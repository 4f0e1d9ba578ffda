// Timing of the data files and the list orders on 100,000 contacts and 100,000 dates, or as many
// of each as the first argument says, and of the start-up's contacts load of 50,000 contacts in a
// fresh process, with its peak memory.
#include "benchdata.h"
#include "benchmemory.h"

#include "app/datafile.h"
#include "lists/delimitedlistfile.h"
#include "lists/listtextcompare.h"
#include "contacts/contactlist.h"
#include "contacts/contactrecord.h"
#include "contacts/contactsfile.h"
#include "dates/datelist.h"
#include "dates/daterecord.h"
#include "dates/datesfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Runs within one timeMs call. timeBoth repeats its timeMs calls as often again, so there each way
// runs 2 x 2 = 4 times.
constexpr int kRepeats = 2;
// The label printed by reportStartUpLoad spells this number out, so the two must change together.
constexpr int kStartUpRows = 50000;
constexpr int kStartUpRuns = 5;

// One generator serves the contacts, the dates and the shuffles. The fixed seed repeats the same
// data only while the order of the draws stays the same: one more draw in randomContact changes
// each row made after it.
QRandomGenerator g_random(20240615);

QString pick(const QStringList &values)
{
    return BenchData::pick(g_random, values);
}

// Built as text, so leading zeros survive, as in a postal code like 04103.
QString digits(int count)
{
    QString s;
    for (int i = 0; i < count; ++i)
        s += QChar(u'0' + g_random.bounded(10));
    return s;
}

QString dateIn(int fromYear, int toYear)
{
    return BenchData::date(g_random, fromYear, toYear);
}

using BenchData::kCities;
using BenchData::kFirstNames;
using BenchData::kLastNames;
using BenchData::kStreets;

// The empty last entry leaves about one contact in eight without a state.
const QStringList kStates{"Bayern", "Hessen",  "Niedersachsen",       "Sachsen",
                          "Berlin", "Hamburg", "Nordrhein-Westfalen", ""};
// Each category stands in its own pair of tildes, so two of them meet as "~~" in the middle.
const QStringList kCategories{"", "~Familie~", "~Freunde~", "~Geschäftlich~", "~Familie~~Freunde~", "~Verein~"};
const QStringList kTopics{"Zahnarzt",
                          "Steuererklärung abgeben",
                          "Geburtstag Oma",
                          "Elternabend",
                          "Auto TÜV",
                          "Müll rausbringen",
                          "Rechnung Stadtwerke",
                          "Jahresgespräch",
                          "Urlaub buchen",
                          "Versicherung kündigen",
                          "Friseur",
                          "Chorprobe",
                          "Vereinssitzung",
                          "Ölwechsel",
                          "Heizung warten lassen",
                          "Reifen wechseln",
                          "Hochzeitstag",
                          "Arzttermin Dr. Weiß"};

// Fills part of the fields and leaves the rest empty. The shares follow from bounded(n), which is
// zero in one case of n: a value chosen when the draw is non-zero comes up in n - 1 of n rows, one
// tied to zero in one of n.
ListRow randomContact()
{
    // Creates the full number of empty strings, so that fields can be assigned by index in any
    // order.
    QStringList f(ContactRecord::FieldCount);
    const QString last = pick(kLastNames), first = pick(kFirstNames);
    f[ContactRecord::LastnameOrCompany] = last;
    f[ContactRecord::Firstname] = first;
    f[ContactRecord::Street] = pick(kStreets) + QLatin1Char(' ') + QString::number(1 + g_random.bounded(150));
    f[ContactRecord::PostalCode] = digits(5);
    f[ContactRecord::City] = pick(kCities);
    f[ContactRecord::PhonePrivate] = QStringLiteral("0") + digits(3) + QLatin1Char('/') + digits(6);
    if (g_random.bounded(2))
        f[ContactRecord::MobilePrivate] = QStringLiteral("01") + digits(2) + QLatin1Char(' ') + digits(7);
    // A contact without a first name gets "info" in its place, so the address never begins with a
    // dot.
    f[ContactRecord::EMailPrivate] = (first.isEmpty() ? QStringLiteral("info") : first.toLower()) + QLatin1Char('.')
        + QString::number(g_random.bounded(1000)) + QStringLiteral("@example.de");
    if (g_random.bounded(3) == 0) {
        f[ContactRecord::PhoneBusiness] = QStringLiteral("0") + digits(4) + QLatin1Char('-') + digits(5);
        f[ContactRecord::EMailBusiness] = QStringLiteral("kontakt@firma-") + digits(3) + QStringLiteral(".de");
    }
    // Four in five get a random birthday. The anniversary and the day of death below have the test
    // the other way round: about one in six and one in thirty get a random date, the others the
    // fixed one.
    f[ContactRecord::Birthday] = g_random.bounded(5) ? dateIn(1930, 2015) : QStringLiteral("1900-01-01");
    if (g_random.bounded(4) == 0)
        f[ContactRecord::Notes] = QStringLiteral("Kennengelernt beim Sommerfest~Mag keine Nüsse~Ruft lieber abends an");
    f[ContactRecord::BirthdayCheckOff] = g_random.bounded(10) ? QString() : QStringLiteral("x");
    f[ContactRecord::Anniversary] = g_random.bounded(6) ? QStringLiteral("1900-01-01") : dateIn(1960, 2020);
    f[ContactRecord::DayOfDeath] = g_random.bounded(30) ? QStringLiteral("1900-01-01") : dateIn(1990, 2024);
    f[ContactRecord::Categories] = pick(kCategories);
    // The number is padded to four digits: 57 gives img0057.jpg.
    if (g_random.bounded(8) == 0)
        f[ContactRecord::Photo] = QStringLiteral("img%1.jpg").arg(g_random.bounded(10000), 4, 10, QLatin1Char('0'));
    if (g_random.bounded(5) == 0)
        f[ContactRecord::WebsitePrivate] = QStringLiteral("https://www.example.de/~") + first.toLower();
    f[ContactRecord::Salutation] = pick({"", "Herr", "Frau", "Familie", "Firma", "Doktor"});
    f[ContactRecord::State] = pick(kStates);
    f[ContactRecord::Country] = g_random.bounded(10) ? QStringLiteral("Deutschland") : QStringLiteral("Österreich");
    return ListRow::fromFields(f);
}

ListRow randomDate()
{
    QStringList f(DateRecord::FieldCount);
    f[DateRecord::Topic] = pick(kTopics);
    f[DateRecord::DueDate] = dateIn(2020, 2026);
    // One date in three has no time. The others fall on a quarter of an hour from 07:00 to 18:45:
    // draws of 2 and 1 give "09:15".
    f[DateRecord::DueTime] = g_random.bounded(3) ? QStringLiteral("%1:%2")
                                                       .arg(7 + g_random.bounded(12), 2, 10, QLatin1Char('0'))
                                                       .arg(g_random.bounded(4) * 15, 2, 10, QLatin1Char('0'))
                                                 : QString();
    // The empty text is listed twice, so two dates in seven have no priority.
    f[DateRecord::Priority] = pick({"", "", "1", "2", "3", "5", "9"});
    f[DateRecord::Status] = pick({"", "offen", "in Arbeit", "erledigt"});
    f[DateRecord::CheckOff] = g_random.bounded(10) ? QString() : QStringLiteral("x");
    f[DateRecord::Categories] = pick({"", "~Privat~", "~Arbeit~", "~Privat~~Verein~"});
    f[DateRecord::Contact] = g_random.bounded(2) ? pick(kFirstNames) + QLatin1Char(' ') + pick(kLastNames) : QString();
    f[DateRecord::Description] =
        g_random.bounded(3) ? QString() : QStringLiteral("Unterlagen mitnehmen~Vorher anrufen");
    return ListRow::fromFields(f);
}

// Prepares input through the codec's own encoder, outside any timing. A failure ends the program,
// since the loads measured later need the file.
void writeFile(const QString &path, std::vector<ListRow> rows)
{
    ListTable table;
    table.setRows(std::move(rows));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(DelimitedListFile::encode(table, u'|')) < 0)
        qFatal("Cannot write %s", qPrintable(path));
}

// The fastest of a few runs, in milliseconds; `prepare` runs untimed before each.
double timeMs(const std::function<void()> &prepare, const std::function<void()> &run)
{
    // Larger than any real time, so the first run replaces it.
    double best = 1e300;
    for (int i = 0; i < kRepeats; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

// Two ways of doing one thing, run by turns so that neither inherits a better heap than the other.
std::pair<double, double> timeBoth(const std::function<void()> &prepare, const std::function<void()> &a,
                                   const std::function<void()> &b)
{
    double bestA = 1e300, bestB = 1e300;
    for (int i = 0; i < kRepeats; ++i) {
        // Each turn gives one way its repeated runs and then the other, and `prepare` goes before
        // each single run, so both start from the same state.
        bestA = std::min(bestA, timeMs(prepare, a));
        bestB = std::min(bestB, timeMs(prepare, b));
    }
    return {bestA, bestB};
}

void report(const char *what, double ms)
{
    std::printf("%-62s %9.1f ms\n", what, ms);
}

// The factor is the time divided by its base: 30 ms against 12 ms prints 2.50 x, which is ok for a
// target of 3.
void ratio(const char *what, double ms, double baseMs, double target)
{
    std::printf("%-62s %9.2f x  (target <= %.0f x) %s\n", what, ms / baseMs, target,
                ms / baseMs <= target ? "ok" : "MISSED");
}

// Run in a fresh process, where every page the load takes is new as at start-up: loads the
// contacts file as the start-up does and prints its time in ms and how far the peak memory rose
// above the memory before, in kB.
int startUpLoad(const QString &path)
{
    AppState state;
    MessageTable messages;
    const ProgramTexts texts;
    DataFilePaths paths;
    paths.file = path;
    ListTable contacts;
    ContactList::configure(contacts);
    // Read after the list is set up and just before the load. The peak printed below covers the
    // whole life of the process, which is why this runs in a process that has done nothing large
    // before.
    const long before = BenchMemory::statusKb("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    DataFile(ContactsFile::kind(), paths, contacts, state, messages, texts).load();
    const double ms = timer.nsecsElapsed() / 1e6;
    // reportStartUpLoad expects exactly these two values with one blank between them; any further
    // output on this stream would make it stop.
    std::printf("%.3f %ld\n", ms, BenchMemory::statusKb("VmHWM:") - before);
    return 0;
}

// The fastest of a few fresh-process loads and the highest peak among them.
void reportStartUpLoad(const QString &path)
{
    double best = 1e300;
    long peakKb = 0;
    for (int i = 0; i < kStartUpRuns; ++i) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--start-up-load"), path});
        // No time limit, since a slow machine may need longer than the default wait.
        child.waitForFinished(-1);
        const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
        // A child that could not start or ended early leaves no output, which splits into a single
        // empty part and ends the benchmark here. A good run such as "812.345 96512" gives the
        // milliseconds and the kB.
        if (out.size() != 2)
            qFatal("The start-up load of %s failed", qPrintable(path));
        best = std::min(best, out[0].toDouble());
        // The peak keeps its worst run while the time keeps its best, so the memory figure is an
        // upper bound of what was seen.
        peakKb = std::max(peakKb, out[1].toLong());
    }
    std::printf("%-62s %9.1f ms\n", "contacts start-up load, 50,000 rows, fresh process", best);
    std::printf("%-62s %9.1f MB\n", "  peak memory it adds", peakKb / 1024.0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Must come first: a child that went on would measure everything and start further children.
    // The argument count of three also keeps this mode apart from a plain row count.
    if (argc == 3 && QByteArray(argv[1]) == "--start-up-load")
        return startUpLoad(QString::fromLocal8Bit(argv[2]));
    // An argument of 5000 gives 5,000 contacts and as many dates. Text that is no number converts
    // to 0 and is raised to 1, so the lists are never empty.
    const int kRows = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 100000;
    QTemporaryDir dir;
    AppState state;
    // The slash is needed because the file names below are appended directly.
    state.DataDir = dir.path() + QLatin1Char('/');
    MessageTable messages;
    const ProgramTexts texts;

    // ---- Contacts
    DataFilePaths contactPaths;
    contactPaths.file = state.DataDir + QStringLiteral("contacts.dtb");
    contactPaths.backups = {state.DataDir + QStringLiteral("contacts1.bak"),
                            state.DataDir + QStringLiteral("contacts2.bak"),
                            state.DataDir + QStringLiteral("contacts3.bak")};
    {
        std::vector<ListRow> rows;
        rows.reserve(kRows);
        for (int i = 0; i < kRows; ++i)
            rows.push_back(randomContact());
        writeFile(contactPaths.file, std::move(rows));
    }
    std::printf("contacts file: %d rows x %d fields, %.1f MB\n", kRows, ContactRecord::FieldCount,
                QFileInfo(contactPaths.file).size() / 1e6);
    {
        // A file of its own with a fixed number of rows, so the start-up figure does not depend on
        // the argument and the main contacts file stays as it is.
        const QString startUpFile = state.DataDir + QStringLiteral("start-up.dtb");
        std::vector<ListRow> rows;
        rows.reserve(kStartUpRows);
        for (int i = 0; i < kStartUpRows; ++i)
            rows.push_back(randomContact());
        writeFile(startUpFile, std::move(rows));
        reportStartUpLoad(startUpFile);
    }

    ListTable contacts;
    ContactList::configure(contacts);
    // Empties the list and puts the sort column and direction back before each load, in the table
    // and in the state alike, so that no run profits from the rows or the order of the one before.
    const auto resetContacts = [&] {
        contacts.clear();
        contacts.setSortColumn(0);
        contacts.setSortAscending(true);
        state.ContactsSortAscending = true;
    };
    // Both ways fill the same table from the same file. The first is the bare codec and serves as
    // the base; the second goes through DataFile as the start-up does.
    const auto [codecLoad, contactsLoad] = timeBoth(
        resetContacts, [&] { DelimitedListFile::load(contacts, contactPaths.file, u'|'); },
        [&] { DataFile(ContactsFile::kind(), contactPaths, contacts, state, messages, texts).load(); });
    report("codec load of the contacts file (LoadFromCSV)", codecLoad);
    report("contacts start-up load (file to list, padded and sorted)", contactsLoad);
    ratio("  start-up load / codec load", contactsLoad, codecLoad, 3);

    const int column = ContactRecord::City;
    // From here on the list holds the rows of the last load, which the sorts and the save below
    // work on.
    std::vector<QString> cityValues;
    // Each run starts from the order by the first column. The plain values are collected anew as
    // well, because the previous run left them sorted and sorting them again would be too cheap a
    // base.
    const auto [columnSort, plainSort] = timeBoth(
        [&] {
            contacts.setSortColumn(0);
            contacts.setSortAscending(true);
            contacts.sort();
            cityValues.clear();
            for (int i = 0; i < contacts.rowCount(); ++i)
                cityValues.push_back(contacts.row(i).field(column));
        },
        [&] {
            contacts.setSortColumn(column);
            contacts.sort();
        },
        [&] { std::stable_sort(cityValues.begin(), cityValues.end()); });
    report("column sort of the contact list by City", columnSort);
    report("std::stable_sort of the same City values (QString <)", plainSort);
    ratio("  column sort / plain sort", columnSort, plainSort, 2);
    // The timed step calls no sort: it changes the caption of the middle row, row 50,000 of
    // 100,000, in a list that was sorted by that column beforehand.
    const double selfSort = timeMs(
        [&] {
            contacts.setSortColumn(0);
            contacts.sort();
        },
        [&] { contacts.setCaption(contacts.rowCount() / 2, QStringLiteral("Neumann-Edit")); });
    report("self-sort of the contact list on one caption change", selfSort);

    state.ContactsLoaded = true;
    // Nothing is reset between the two saves, so the second meets the files the first one left;
    // the faster one counts.
    const double contactsSave =
        timeMs([] {}, [&] { DataFile(ContactsFile::kind(), contactPaths, contacts, state, messages, texts).save(); });
    report("contacts save with the rotation of three backups", contactsSave);

    // ---- Dates
    DataFilePaths datePaths;
    datePaths.file = state.DataDir + QStringLiteral("dates.dtb");
    datePaths.backups = {state.DataDir + QStringLiteral("dates1.bak"), state.DataDir + QStringLiteral("dates2.bak"),
                         state.DataDir + QStringLiteral("dates3.bak")};
    {
        std::vector<ListRow> rows;
        rows.reserve(kRows);
        for (int i = 0; i < kRows; ++i)
            rows.push_back(randomDate());
        writeFile(datePaths.file, std::move(rows));
    }
    ListTable dates;
    DateList::configure(dates);
    const DateList::SortKeys keys; // due date, due time, priority, ascending
    const auto resetDates = [&] {
        dates.clear();
        dates.setSortColumn(0);
        dates.setSortAscending(true);
        state.DatesSortAscending = true;
    };
    std::printf("dates file: %d rows x %d fields, %.1f MB\n", kRows, DateRecord::FieldCount,
                QFileInfo(datePaths.file).size() / 1e6);
    const auto [datesCodecLoad, datesLoad] = timeBoth(
        resetDates, [&] { DelimitedListFile::load(dates, datePaths.file, u'|'); },
        [&] {
            // The sort is handed to the load as a step that reorders row numbers and reads the
            // rows through `rowAt`, so its cost falls inside the timed load. The step refers to
            // local variables and is used only during this call.
            DataFile::LoadSteps steps;
            steps.sortRows = [&](std::vector<int> &order, const RowOrder::RowAt &rowAt) {
                DateList::sortByThreeKeys(dates, state, keys, order, rowAt);
            };
            DataFile(DatesFile::kind(), datePaths, dates, state, messages, texts).load(steps);
        });
    report("codec load of the dates file (LoadFromCSV)", datesCodecLoad);
    report("dates start-up load (padded, upgraded, three-key sorted)", datesLoad);
    ratio("  dates load / codec load", datesLoad, datesCodecLoad, 4);
    // Passing no steps leaves the sort out, so the distance to the load above is what the three
    // keys cost: 900 ms against 700 ms would be 200 ms. The last run also leaves the list filled
    // for the shuffles below.
    const double datesLoadUnsorted =
        timeMs(resetDates, [&] { DataFile(DatesFile::kind(), datePaths, dates, state, messages, texts).load(); });
    report("the same load without the three-key sort", datesLoadUnsorted);

    std::vector<ListRow> shuffled;
    // Takes the rows out of the list, mixes them and puts them back, keeping a copy for the plain
    // sort. The copy must be made before the rows are moved away. The shared generator moves on,
    // so each run sorts a new order instead of one that is already sorted.
    const auto shuffleDates = [&] {
        std::vector<ListRow> rows = dates.takeRows();
        std::shuffle(rows.begin(), rows.end(), g_random);
        shuffled = rows;
        dates.setRows(std::move(rows));
    };
    const double threeKeys = timeMs(shuffleDates, [&] { DateList::sortByThreeKeys(dates, state, keys); });
    const double byTopic =
        timeMs([&] { shuffleDates(); },
               [&] {
                   // Sorts the copy and not the list, by a single column, as the base for the
                   // three-key sort.
                   std::stable_sort(shuffled.begin(), shuffled.end(), [](const ListRow &a, const ListRow &b) {
                       return DateList::JvListViewTermineCompare(a, b, DateRecord::Topic) < 0;
                   });
               });
    report("three-key re-sort of the dates", threeKeys);
    report("std::stable_sort of the rows by Topic, same compare handler", byTopic);
    ratio("  three-key re-sort / sort by Topic", threeKeys, byTopic, 4);

    state.DatesLoaded = true;
    const double datesSave =
        timeMs([] {}, [&] { DataFile(DatesFile::kind(), datePaths, dates, state, messages, texts).save(); });
    report("dates save with the rotation of three backups", datesSave);
    // A missed target is only printed and does not change the exit code.
    return 0;
}
