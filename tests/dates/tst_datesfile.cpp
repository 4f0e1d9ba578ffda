/*
 * Tests how a dates file is loaded, sorted, upgraded and saved, working on real files in a
 * temporary directory. A test writes bytes to the path of its Fixture, lets a DataFile load them
 * into the fixture's table, and then compares rows, sort settings, flags and, after a save, the
 * bytes on disk. The three-key sort is handed to the load as a step, so the same load can run with
 * it, without it or with a step that throws. Where a test chooses the list's sort column and
 * remembered direction, it does so before the load, because they decide the order of rows level in
 * all three keys.
 */
#include "app/datafile.h"
#include "dates/datelist.h"
#include "dates/daterecord.h"
#include "dates/datesfile.h"
#include "support/portableinstall.h"
#include "support/testsupport.h"

#include "platform/ansitext.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// One dates file with a directory, table and state of its own, so two fixtures in one test can
// load the same bytes in two ways without touching each other. The status callback and the sort
// step hold the fixture's address, so it has to outlive the DataFile and the load steps made from
// it.
struct Fixture
{
    QTemporaryDir dir;
    AppState state;
    MessageTable messages;
    ProgramTexts texts;
    ListTable table;
    QStringList statuses;
    DataFilePaths paths;

    Fixture()
    {
        // The file names are appended without a separator, so the directory has to end in a slash.
        state.DataDir = dir.path() + QStringLiteral("/");
        DateList::configure(table);
        paths.file = state.DataDir + QStringLiteral("dates.dtb");
        paths.backups = {state.DataDir + QStringLiteral("dates1.bak"), state.DataDir + QStringLiteral("dates2.bak"),
                         state.DataDir + QStringLiteral("dates3.bak")};
    }

    // Gives a new DataFile at each call: a load and a later save in the same test meet only in the
    // fixture's members and the files on disk.
    DataFile file()
    {
        return DataFile(DatesFile::kind(), paths, table, state, messages, texts,
                        CommandFeedback{[this](const QString &s) { statuses << s; }, {}});
    }

    // The step sorts the row order the load hands it, not the table. The keys are captured by
    // value, since the default argument is a temporary that is gone when the load calls the step.
    DataFile::LoadSteps sortedLoad(const DateList::SortKeys &keys = {})
    {
        DataFile::LoadSteps steps;
        steps.sortRows = [this, keys](std::vector<int> &order, const RowOrder::RowAt &rowAt) {
            DateList::sortByThreeKeys(table, state, keys, order, rowAt);
        };
        return steps;
    }

    QStringList topics() const
    {
        QStringList t;
        for (int i = 0; i < table.rowCount(); ++i)
            t << table.row(i).caption();
        return t;
    }
};

// A dates file of few values in every field, so that the load's order and every key have many
// ties: topics level by case or alike beyond sixteen characters, categories an older file holds
// bare, short and long lines, lines without a topic (some at the end) and empty lines.
QByteArray tiedDatesFile(int count, quint32 seed)
{
    // The same seed has to give the same bytes in both fixtures of a comparison. That holds for
    // the fields as well, because a braced list evaluates its elements from left to right.
    QRandomGenerator random(seed);
    const auto pick = [&random](const QStringList &values) { return values.at(random.bounded(int(values.size()))); };
    const QStringList topics{"Arzt",
                             "arzt",
                             "ARZT",
                             "Bank",
                             "",
                             "Ärger",
                             "Zahnarzt Dr. Müller, Praxis",
                             "zahnarzt dr. müller, praxis",
                             "Zahnarzt Dr. Müller, Praxis 2"};
    const QStringList dates{"2024-05-01", "2024-05-01", "2024-04-30", "", "1900-01-01"};
    const QStringList times{"10:00", "10:00", "", "09:30"};
    const QStringList priorities{"", "1", "1", "9"};
    const QStringList categories{"", "Privat", "~Privat~", "privat", "~Verein~~Privat~", "Arbeit"};
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        if (random.bounded(25) == 0) {
            lines << QString();
            continue;
        }
        QStringList fields{i >= count - 3 ? QString() : pick(topics),
                           pick(dates),
                           pick(times),
                           pick(priorities),
                           pick({"", "offen"}),
                           pick({"", "x"}),
                           pick(categories),
                           pick({"", "Anna Meier"}),
                           pick({"", "Unterlagen mitnehmen~Vorher anrufen"})};
        // With nine fields, bounded(8) gives 0 to 7, so a short line keeps one to eight of them
        // and lacks at least one. About one in ten of the others gets a tenth field.
        if (random.bounded(6) == 0)
            fields = fields.mid(0, 1 + random.bounded(DateRecord::FieldCount - 1));
        else if (random.bounded(10) == 0)
            fields << QStringLiteral("extra");
        lines << fields.join(u'|');
    }
    return AnsiText::encodeLines(lines);
}

} // namespace

// What only the dates file does: its categories of older files, and the three-key order after the
// load. The file commands both data files share are tested in tests/app/tst_datafile.cpp.
class TestDatesFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pathsFromTheSettings();
    void shortRowsArePaddedAndCategoriesUpgraded();
    void loadEndsInThreeKeyOrderWithTiesInCaptionOrder();
    // Qt Test finds the data function by its name plus "_data", so the two have to be renamed
    // together.
    void loadSortsOnceAsLoadThenThreeKeySort_data();
    void loadSortsOnceAsLoadThenThreeKeySort();
    void loadOrderReadsTheFilesCategoriesAndTheKeysTheUpgradedOnes();
    void aFailingSortDoesNotFailTheLoad();
};

void TestDatesFile::pathsFromTheSettings()
{
    // Each path differs from the others, so that two swapped backups would show.
    Settings settings;
    settings.DatesFilePath = QStringLiteral("/d/t.dtb");
    settings.DatesBackupPath1 = QStringLiteral("/d/1.bak");
    settings.DatesBackupPath2 = QStringLiteral("/d/2.bak");
    settings.DatesBackupPath3 = QStringLiteral("/d/3.bak");
    settings.DatesDelimiter = u';';
    const DataFilePaths p = DatesFile::paths(settings);
    QCOMPARE(p.file, settings.DatesFilePath);
    QCOMPARE(p.backups[0], settings.DatesBackupPath1);
    QCOMPARE(p.backups[1], settings.DatesBackupPath2);
    QCOMPARE(p.backups[2], settings.DatesBackupPath3);
    QCOMPARE(p.delimiter, QChar(u';'));
    QVERIFY(p.earlierVersionFiles.isEmpty()); // no takeover for dates
}

void TestDatesFile::shortRowsArePaddedAndCategoriesUpgraded()
{
    Fixture f;
    // The text is split after \xfc because a hex escape takes in all hex digits that follow: the
    // "fe" of "fen" would become part of the character. The byte is the ANSI code of "ü".
    const QByteArray onDisk = "Arzt|2024-03-05|09:30\r\n"
                              "Bank|2024-03-06|||||Privat||\r\n"
                              "Chor|2024-03-07|||||~Verein~~Privat~||\r\n"
                              "Dach|2024-03-08||||||Herr Maier|Ziegel~pr\xfc"
                              "fen|extra\r\n";
    writeFile(f.paths.file, onDisk);
    TestMessageBoxes boxes;
    QVERIFY(f.file().load(f.sortedLoad()));

    QCOMPARE(f.topics(), (QStringList{"Arzt", "Bank", "Chor", "Dach"}));
    QCOMPARE(f.table.row(0).fieldCount(), DateRecord::FieldCount);
    QCOMPARE(f.table.field(0, DateRecord::DueTime), QStringLiteral("09:30"));
    QCOMPARE(f.table.field(0, DateRecord::Categories), QString());
    QCOMPARE(f.table.field(1, DateRecord::Categories), QStringLiteral("~Privat~"));
    QCOMPARE(f.table.field(2, DateRecord::Categories), QStringLiteral("~Verein~~Privat~"));
    // The tenth value is kept, not cut off, and the save below writes it back.
    QCOMPARE(f.table.row(3).fieldCount(), DateRecord::FieldCount + 1);
    QCOMPARE(f.table.field(3, DateRecord::Description), QStringLiteral("Ziegel~prüfen"));

    // The upgrade is no change of the user's: nothing to save, and the file stays as it is.
    QVERIFY(!f.state.DatesModified);
    QCOMPARE(readFile(f.paths.file), onDisk);

    // A save asked for directly writes the file even though nothing is marked as modified, and it
    // is this save that brings the padded rows and "~Privat~" to disk.
    QCOMPARE(f.file().save(), DataFile::SaveResult::Saved);
    QCOMPARE(readFile(f.paths.file),
             QByteArray("Arzt|2024-03-05|09:30||||||\r\n"
                        "Bank|2024-03-06|||||~Privat~||\r\n"
                        "Chor|2024-03-07|||||~Verein~~Privat~||\r\n"
                        "Dach|2024-03-08||||||Herr Maier|Ziegel~pr\xfc"
                        "fen|extra\r\n"));
    QCOMPARE(readFile(f.paths.backups[0]), onDisk);
}

void TestDatesFile::loadEndsInThreeKeyOrderWithTiesInCaptionOrder()
{
    Fixture f;
    writeFile(f.paths.file,
              "Zeta|2024-05-01|10:00|1\r\n"
              "Mitte|2024-05-01|10:00|1\r\n"
              "Spaeter|2024-05-01|11:00|\r\n"
              "beta|2024-05-01|10:00|1\r\n"
              "Frueh|2024-04-01|||\r\n"
              "Alpha|2024-05-01|10:00|1\r\n"
              "Prio|2024-05-01|10:00|\r\n");
    TestMessageBoxes boxes;
    QVERIFY(f.file().load(f.sortedLoad()));
    // "Frueh" has the earliest date, "Prio" an empty priority that sorts before "1", and "Spaeter"
    // the later time. The four between are level in all keys and follow their captions regardless
    // of case; by character codes "beta" would come after "Zeta".
    QCOMPARE(f.topics(), (QStringList{"Frueh", "Prio", "Alpha", "beta", "Mitte", "Zeta", "Spaeter"}));
    QCOMPARE(f.table.selectedIndex(), 0);
    // The list shows the first of the three keys as its sort column, and its direction is the one
    // remembered in the state.
    QCOMPARE(f.table.sortColumn(), int(DateRecord::DueDate));
    QVERIFY(f.table.sortAscending());

    // Latest date first, then by time and priority ascending.
    Fixture g;
    writeFile(g.paths.file, readFile(f.paths.file));
    DateList::SortKeys keys;
    keys.ascending = {false, true, true};
    QVERIFY(g.file().load(g.sortedLoad(keys)));
    // Only the dates are reversed: "Frueh" moves to the end, while times, priorities and the level
    // captions still run upwards.
    QCOMPARE(g.topics(), (QStringList{"Prio", "Alpha", "beta", "Mitte", "Zeta", "Spaeter", "Frueh"}));
    QVERIFY(!g.state.DatesSortAscending);
}

void TestDatesFile::loadSortsOnceAsLoadThenThreeKeySort_data()
{
    QTest::addColumn<int>("loadColumn");
    QTest::addColumn<bool>("loadAscending");
    QTest::addColumn<QList<int>>("fields");
    QTest::addColumn<QList<bool>>("ascending");

    // The numbers are field indexes. -1 names no field; it stands in the middle of the last set so
    // that a key after the gap is tried too. With three load columns, two load directions and four
    // key directions this makes 72 data rows.
    const QList<QList<int>> keySets{{1, 2, 3}, {6, 0, 2}, {0, -1, 6}};
    const QList<QList<bool>> directions{
        {true, true, true}, {false, false, false}, {false, true, false}, {true, false, true}};
    for (int loadColumn : {0, 1, 6}) {
        for (bool loadAscending : {true, false}) {
            for (const QList<int> &fields : keySets) {
                for (const QList<bool> &ascending : directions) {
                    QTest::addRow("load by %d %s, keys %d %d %d, %s %s %s", loadColumn, loadAscending ? "up" : "down",
                                  fields[0], fields[1], fields[2], ascending[0] ? "up" : "down",
                                  ascending[1] ? "up" : "down", ascending[2] ? "up" : "down")
                        << loadColumn << loadAscending << fields << ascending;
                }
            }
        }
    }
}

// The load sorts the rows once, where they were once placed in the load's own order and then
// sorted again: the same rows in the same order, rows level in all three keys in the order the
// load's self-sort (by the list's sort column and the remembered direction) gives them.
void TestDatesFile::loadSortsOnceAsLoadThenThreeKeySort()
{
    QFETCH(int, loadColumn);
    QFETCH(bool, loadAscending);
    QFETCH(QList<int>, fields);
    QFETCH(QList<bool>, ascending);
    DateList::SortKeys keys;
    keys.fields = {fields[0], fields[1], fields[2]};
    keys.ascending = {ascending[0], ascending[1], ascending[2]};
    TestMessageBoxes boxes;

    for (quint32 seed = 1; seed <= 3; ++seed) {
        Fixture once, twice;
        for (Fixture *f : {&once, &twice}) {
            writeFile(f->paths.file, tiedDatesFile(150, seed));
            // Column and direction have to stand before the load, which reads them for its own
            // sort.
            f->table.setSortColumn(loadColumn);
            f->state.DatesSortAscending = loadAscending;
        }
        // The reference: a load without the step, followed by a separate sort of the finished
        // table.
        QVERIFY(twice.file().load());
        DateList::sortByThreeKeys(twice.table, twice.state, keys);

        // The spy is set up before the load so that it catches each reset. Two resets would mean
        // that the rows were placed in the table and then sorted there again.
        QSignalSpy resets(&once.table, &ListTable::rowsReset);
        QVERIFY(once.file().load(once.sortedLoad(keys)));
        QCOMPARE(resets.count(), 1);
        QCOMPARE(once.table.rowCount(), twice.table.rowCount());
        for (int i = 0; i < once.table.rowCount(); ++i)
            QCOMPARE(once.table.row(i).fields(), twice.table.row(i).fields());
        QCOMPARE(once.table.selectedIndex(), 0);
        QCOMPARE(once.table.sortColumn(), keys.fields[0]);
        QCOMPARE(once.table.sortAscending(), keys.ascending[0]);
        QCOMPARE(once.state.DatesSortAscending, keys.ascending[0]);
        QVERIFY(!once.state.DatesModified);
    }
    QVERIFY(boxes.shown.isEmpty());
}

// The line-by-line load sorted by the categories as the lines hold them; they were upgraded
// only afterwards, before the three-key sort.
void TestDatesFile::loadOrderReadsTheFilesCategoriesAndTheKeysTheUpgradedOnes()
{
    TestMessageBoxes boxes;
    Fixture f;
    writeFile(f.paths.file,
              "A||||||Privat||\r\n"
              "B||||||~Privat~||\r\n"
              "C||||||Privat||\r\n"
              "D||||||||\r\n");
    f.table.setSortColumn(DateRecord::Categories);
    f.state.DatesSortAscending = true;
    // No row has a date, time or priority: the three keys keep the load's order, where "Privat"
    // stands before "~Privat~" (upgraded, the three would be level: D, C, B, A).
    QVERIFY(f.file().load(f.sortedLoad()));
    // "D" has no category and comes first, then the two "Privat", then "~Privat~". "A" and "C" are
    // level in the load's sort as well and come out with the later line first.
    QCOMPARE(f.topics(), (QStringList{"D", "C", "A", "B"}));

    // "Zoo" stands before "~Arbeit~", but "~Zoo~" after it.
    Fixture g;
    writeFile(g.paths.file, "X||||||Zoo||\r\nY||||||~Arbeit~||\r\n");
    DateList::SortKeys keys;
    keys.fields = {DateRecord::Categories, DateRecord::Topic, -1};
    QVERIFY(g.file().load(g.sortedLoad(keys)));
    // The keys compare "~Arbeit~" with "~Zoo~", which puts "Y" first; on the categories as the
    // file holds them "X" would lead.
    QCOMPARE(g.topics(), (QStringList{"Y", "X"}));
    QCOMPARE(g.table.field(1, DateRecord::Categories), QStringLiteral("~Zoo~"));
}

void TestDatesFile::aFailingSortDoesNotFailTheLoad()
{
    Fixture f;
    writeFile(f.paths.file, "B\r\nA\r\n");
    TestMessageBoxes boxes;
    DataFile::LoadSteps steps;
    // Changes the order before it throws, so the load can't count on finding it untouched after a
    // failure.
    steps.sortRows = [](std::vector<int> &order, const RowOrder::RowAt &) {
        std::reverse(order.begin(), order.end()); // half done
        throw std::runtime_error("sort failed");
    };
    QVERIFY(f.file().load(steps));
    // The rows stand in the load's own order by topic, not in the order of the file, and the load
    // still counts as done.
    QCOMPARE(f.topics(), (QStringList{"A", "B"}));
    QCOMPARE(f.table.selectedIndex(), 0);
    QVERIFY(f.state.DatesLoaded);
    QVERIFY(boxes.shown.isEmpty());
}

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestDatesFile)
#include "tst_datesfile.moc"
