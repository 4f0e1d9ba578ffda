#include "app/datafile.h"
#include "dates/datelist.h"
#include "dates/daterecord.h"
#include "dates/datesfile.h"
#include "support/portableinstall.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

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
        state.DataDir = dir.path() + QStringLiteral("/");
        DateList::configure(table);
        paths.file = state.DataDir + QStringLiteral("dates.dtb");
        paths.backups = {state.DataDir + QStringLiteral("dates1.bak"), state.DataDir + QStringLiteral("dates2.bak"),
                         state.DataDir + QStringLiteral("dates3.bak")};
    }

    DataFile file()
    {
        return DataFile(DatesFile::kind(), paths, table, state, messages, texts,
                        CommandFeedback{[this](const QString &s) { statuses << s; }, {}});
    }

    DataFile::LoadSteps sortedLoad(const DateList::SortKeys &keys = {})
    {
        DataFile::LoadSteps steps;
        steps.sortRows = [this, keys] { DateList::sortByThreeKeys(table, state, keys); };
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
    void aFailingSortDoesNotFailTheLoad();
};

void TestDatesFile::pathsFromTheSettings()
{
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
    QCOMPARE(f.table.row(3).fieldCount(), DateRecord::FieldCount + 1);
    QCOMPARE(f.table.field(3, DateRecord::Description), QStringLiteral("Ziegel~prüfen"));

    // The upgrade is no change of the user's: nothing to save, and the file stays as it is.
    QVERIFY(!f.state.DatesModified);
    QCOMPARE(readFile(f.paths.file), onDisk);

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
    QCOMPARE(f.topics(), (QStringList{"Frueh", "Prio", "Alpha", "beta", "Mitte", "Zeta", "Spaeter"}));
    QCOMPARE(f.table.selectedIndex(), 0);
    QCOMPARE(f.table.sortColumn(), int(DateRecord::DueDate));
    QVERIFY(f.table.sortAscending());

    // Latest date first, then by time and priority ascending.
    Fixture g;
    writeFile(g.paths.file, readFile(f.paths.file));
    DateList::SortKeys keys;
    keys.ascending = {false, true, true};
    QVERIFY(g.file().load(g.sortedLoad(keys)));
    QCOMPARE(g.topics(), (QStringList{"Prio", "Alpha", "beta", "Mitte", "Zeta", "Spaeter", "Frueh"}));
    QVERIFY(!g.state.DatesSortAscending);
}

void TestDatesFile::aFailingSortDoesNotFailTheLoad()
{
    Fixture f;
    writeFile(f.paths.file, "B\r\nA\r\n");
    TestMessageBoxes boxes;
    DataFile::LoadSteps steps;
    steps.sortRows = [] { throw std::runtime_error("sort failed"); };
    QVERIFY(f.file().load(steps));
    QCOMPARE(f.topics(), (QStringList{"A", "B"}));
    QCOMPARE(f.table.selectedIndex(), 0);
    QVERIFY(f.state.DatesLoaded);
    QVERIFY(boxes.shown.isEmpty());
}

QTEST_GUILESS_MAIN(TestDatesFile)
#include "tst_datesfile.moc"
