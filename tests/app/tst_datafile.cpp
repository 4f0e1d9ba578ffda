/*
 * Runs DataFile's commands against real files in a temporary folder: creating, loading, saving
 * with three rotating backups, backing up to a chosen path and restoring. A Kind describes one
 * list, addKindRows makes a test row of each, and a Fixture holds the folders, the program state
 * and the table. Fixture::file() builds a new DataFile for each command, so what one command
 * leaves for the next is in the fixture or on disk. A save is expected to be refused until a load
 * has succeeded. Answers for TestMessageBoxes and TestFileDialogs are queued before the command
 * that asks, and the boxes shown are checked afterwards.
 */
#include "app/datafile.h"
#include "app/listcommands.h"
#include "contacts/contactlist.h"
#include "contacts/contactrecord.h"
#include "contacts/contactsfile.h"
#include "dates/datelist.h"
#include "dates/daterecord.h"
#include "dates/datesfile.h"
#include "platform/files.h"
#include "support/portableinstall.h"
#include "support/quotedvalues.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// The file commands of both data lists, each case run for the contacts file and the dates file.
// What only one of them does (the earlier version's takeover, the dates' categories and their
// three-key order after the load) is tested in tst_contactsfile and tst_datesfile.
class TestDataFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void noFileCreatesOneEmptyRecord_data();
    void noFileCreatesOneEmptyRecord();
    void loadPadsShortRowsKeepsLongOnesDropsEmptyOnes_data();
    void loadPadsShortRowsKeepsLongOnesDropsEmptyOnes();
    void loadedRowsChangedCopiedDeletedAndSaved_data();
    void loadedRowsChangedCopiedDeletedAndSaved();
    void quotedValuesSurviveSaveAndLoad_data();
    void quotedValuesSurviveSaveAndLoad();
    void linesOfTheEarlierWriterKeepTheirFields_data();
    void linesOfTheEarlierWriterKeepTheirFields();
    void fileWithCrLineEndsKeepsItsRecords_data();
    void fileWithCrLineEndsKeepsItsRecords();
    void fileOfEmptyLinesEndsAsOneModifiedEmptyRecord_data();
    void fileOfEmptyLinesEndsAsOneModifiedEmptyRecord();
    void failedCreationIsReported_data();
    void failedCreationIsReported();
    void saveRotatesThreeBackups_data();
    void saveRotatesThreeBackups();
    void failedWriteKeepsFileAndBackupsAndModifiedFlag_data();
    void failedWriteKeepsFileAndBackupsAndModifiedFlag();
    void failedLoadRefusesToSave_data();
    void failedLoadRefusesToSave();
    void listNeverLoadedIsNeverSaved_data();
    void listNeverLoadedIsNeverSaved();
    void backupCopiesTheFileOnDisk_data();
    void backupCopiesTheFileOnDisk();
    void restoreReplacesTheFileAndEndsTheList_data();
    void restoreReplacesTheFileAndEndsTheList();
    void restoreAnsweredNoOrFailing_data();
    void restoreAnsweredNoOrFailing();
    void newestExistingFile();
    void filesArePrivateUnderAnyUmask_data();
    void filesArePrivateUnderAnyUmask();
    void sharedFileStaysSharedAndBackupsFollowIt_data();
    void sharedFileStaysSharedAndBackupsFollowIt();
    void linkOfAnotherUserIsNotWrittenThrough_data();
    void linkOfAnotherUserIsNotWrittenThrough();
    void fileThatIsNoRegularFileIsNotRead_data();
    void fileThatIsNoRegularFileIsNotRead();
    void leftoversOfKilledWritesAreRemoved_data();
    void leftoversOfKilledWritesAreRemoved();
};

namespace {

// One data list as the tests see it: its file's kind and the texts it shows, as the user reads
// them.
struct Kind
{
    // A reference, not a copy: restoreReplacesTheFileAndEndsTheList tells the lists apart by the
    // address of this object.
    const DataFileKind &file;
    // Sets the table up for this list; the Fixture calls it before any command runs.
    void (*configure)(ListTable &);
    // The number of fields a short row is filled up to on loading. A longer row keeps its extra
    // ones.
    int fieldCount;
    QString fileName;
    QString createdTitle; // starts the creation's status texts
    QString listTitle; // the save's status texts
    QString listName; // our own notices
    Msg loadFailedMessage;
    Msg createFailedMessage;
};

// Any name other than "contacts" gives the dates. Both objects are static, so the reference a
// Fixture keeps stays valid.
const Kind &kindOf(const QString &name)
{
    static const Kind contacts{ContactsFile::kind(),
                               ContactList::configure,
                               ContactRecord::FieldCount,
                               QStringLiteral("contacts.dtb"),
                               QStringLiteral("Datenbank-Datei "),
                               QStringLiteral("Kontakt-Liste"),
                               QStringLiteral("Kontakt-Liste"),
                               Msg::ContactsFileReadFailed,
                               Msg::ContactsFileCreateFailed};
    static const Kind dates{DatesFile::kind(),
                            DateList::configure,
                            DateRecord::FieldCount,
                            QStringLiteral("dates.dtb"),
                            QStringLiteral("Termin-Datenbank-Datei "),
                            QStringLiteral("Datensatz-Liste"),
                            QStringLiteral("Termin-Liste"),
                            Msg::DatesFileReadFailed,
                            Msg::DatesFileCreateFailed};
    return name == QLatin1String("contacts") ? contacts : dates;
}

// A row for each kind; the test reads it with QFETCH(QString, kind).
void addKindRows(const char *what = nullptr)
{
    // Without `what` the row is named after the kind alone; with it the text follows the kind
    // after a comma.
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"contacts", "dates"}) {
        if (what)
            QTest::addRow("%s, %s", kind, what) << QString::fromLatin1(kind);
        else
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
}

// A data folder and a system drive in a temporary folder, and the list with the status texts
// and count labels it shows.
struct Fixture
{
    const Kind &kind;
    // Its destructor removes the folder with all that the test wrote in it.
    QTemporaryDir dir;
    AppState state;
    MessageTable messages;
    ProgramTexts texts;
    ListTable table;
    QStringList statuses;
    QStringList counts;
    DataFilePaths paths;

    explicit Fixture(const QString &kindName) : kind(kindOf(kindName))
    {
        // The paths are put together by plain concatenation, so each folder has to end with a
        // slash.
        const QString root = dir.path() + QLatin1Char('/');
        state.DataDir = root + QStringLiteral("data/");
        state.SystemDriveDir = root + QStringLiteral("drive/");
        // A new temporary folder is empty, so both subfolders are made before anything is written
        // to them.
        QDir().mkpath(state.DataDir);
        QDir().mkpath(state.SystemDriveDir);
        kind.configure(table);
        paths.file = state.DataDir + kind.fileName;
        // "contacts.dtb" gives "contacts1.bak", "contacts2.bak" and "contacts3.bak". The backup at
        // index 0 is the newest.
        const QString base = QFileInfo(kind.fileName).completeBaseName();
        for (int i = 0; i < 3; ++i)
            paths.backups[size_t(i)] = state.DataDir + base + QString::number(i + 1) + QStringLiteral(".bak");
    }

    // Takes the paths as they are at this call, so a test that changes `paths` has to do so
    // before. The two callbacks hold `this` and collect the status texts and count labels in the
    // fixture.
    DataFile file()
    {
        return DataFile(
            kind.file, paths, table, state, messages, texts,
            CommandFeedback{[this](const QString &s) { statuses << s; }, [this](const QString &c) { counts << c; }});
    }

    // The kind holds pointers to members of AppState, so these accessors reach the flags of the
    // list under test and leave the other list's alone.
    bool modified() const { return state.*kind.file.modified != 0; }
    void setModified() { state.*kind.file.modified = 1; }
    bool loaded() const { return state.*kind.file.loaded; }

    // A line of the file: the caption, the other fields empty.
    QByteArray line(const QString &caption, QChar delimiter = u'|') const
    {
        // One delimiter fewer than there are fields: with 5 fields and the caption "B" the line is
        // "B||||" and CR LF.
        return caption.toLatin1() + QByteArray(kind.fieldCount - 1, char(delimiter.unicode())) + "\r\n";
    }

    // In the order of the table, so comparing the result checks the sorting as well as the
    // content.
    QStringList captions() const
    {
        QStringList c;
        for (int i = 0; i < table.rowCount(); ++i)
            c << table.row(i).caption();
        return c;
    }
};

} // namespace

// Runs after each row. The setting belongs to no Fixture, so it would outlive the test that made
// it.
void TestDataFile::cleanup()
{
    Files::Testing::failWritesAfter(-1);
}

void TestDataFile::noFileCreatesOneEmptyRecord_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QChar>("delimiter");
    for (const char *kind : {"contacts", "dates"}) {
        QTest::addRow("%s, bar", kind) << QString::fromLatin1(kind) << QChar(u'|');
        QTest::addRow("%s, semicolon", kind) << QString::fromLatin1(kind) << QChar(u';');
    }
}

// A load that finds no file creates one and then goes on to read it, so a single call must leave
// the file, the record in the table and the loaded flag.
void TestDataFile::noFileCreatesOneEmptyRecord()
{
    QFETCH(QString, kind);
    QFETCH(QChar, delimiter);
    Fixture f(kind);
    // Has to come before f.file(), which hands the paths to the DataFile.
    f.paths.delimiter = delimiter;
    TestMessageBoxes boxes;
    QVERIFY(f.file().load());

    QCOMPARE(readFile(f.paths.file), f.line(QString(), delimiter));
    QCOMPARE(f.statuses,
             (QStringList{f.kind.createdTitle + f.paths.file + QStringLiteral("  wird erstellt!"),
                          f.kind.createdTitle + f.paths.file + QStringLiteral(" wurde erfolgreich erstellt!")}));
    QCOMPARE(f.table.rowCount(), 1);
    QCOMPARE(f.table.row(0).fieldCount(), f.kind.fieldCount);
    QVERIFY(f.table.row(0).caption().isEmpty());
    QCOMPARE(f.table.selectedIndex(), 0);
    // The empty record is already on disk, so there is nothing to save; compare
    // fileOfEmptyLinesEndsAsOneModifiedEmptyRecord, where it is not.
    QVERIFY(!f.modified());
    QVERIFY(f.loaded());
    // The label is shown without a number first and gets its count at the end.
    QCOMPARE(f.counts.first(), QStringLiteral("Anzahl:"));
    QCOMPARE(f.counts.last(), QStringLiteral("Anzahl: 1"));
    QVERIFY(boxes.shown.isEmpty());
}

void TestDataFile::loadPadsShortRowsKeepsLongOnesDropsEmptyOnes_data()
{
    addKindRows();
}

void TestDataFile::loadPadsShortRowsKeepsLongOnesDropsEmptyOnes()
{
    QFETCH(QString, kind);
    Fixture f(kind);
    const int fields = f.kind.fieldCount;
    // All the regular fields, empty after the caption, and two more: the row comes to fields + 2.
    const QByteArray longLine = "A" + QByteArray(fields - 1, '|') + "|extra1|extra2";
    // Six lines in no order: short ones, an empty one, one too long, one whose caption is three
    // blanks and one with an empty caption.
    writeFile(f.paths.file,
              "C|1|2\r\n"
              "\r\n"
                  + longLine
                  + "\r\n"
                    "   \r\n"
                    "|zweites\r\n"
                    "B\r\n");
    TestMessageBoxes boxes;
    QVERIFY(f.file().load());

    // The empty caption read before the last caption is sorted in, first; the empty line is gone.
    QCOMPARE(f.captions(), (QStringList{"", "   ", "A", "B", "C"}));
    QCOMPARE(f.table.field(0, 1), QStringLiteral("zweites"));
    // Row 2 is the long line "A" and is checked on its own below.
    for (int row : {0, 1, 3, 4})
        QCOMPARE(f.table.row(row).fieldCount(), fields);
    QCOMPARE(f.table.row(2).fieldCount(), fields + 2);
    // "C|1|2" is sorted to row 4. Its third field is read from the file, and the fourth, which the
    // line lacks, is filled in empty.
    QCOMPARE(f.table.field(4, 2), QStringLiteral("2"));
    QCOMPARE(f.table.field(4, 3), QString());
    // Padding, sorting and dropping the empty line do not count as a change by the user.
    QVERIFY(!f.modified());
    QCOMPARE(f.table.selectedIndex(), 0);
    // Six lines were in the file; the empty one does not count, the one of three blanks does.
    QCOMPARE(f.counts.last(), QStringLiteral("Anzahl: 5"));

    QVERIFY(f.file().write());
    const QList<QByteArray> lines = readFile(f.paths.file).split('\n');
    QCOMPARE(lines.size(), 6); // five lines and the end
    // Splitting at LF leaves the CR on each line, so it is added to the expected text. The two
    // extra fields are written back unchanged.
    QCOMPARE(lines.at(2), longLine + "\r");
    // "B" was alone on its line and is now written with all its delimiters. chopped(1) takes off
    // the LF that the split removed.
    QCOMPARE(lines.at(3), f.line(QStringLiteral("B")).chopped(1));
}

void TestDataFile::loadedRowsChangedCopiedDeletedAndSaved_data()
{
    addKindRows();
}

// The rows of a load share one block of memory: one of them changed, one copied by the copy
// command (which clears the contact's photo) and one deleted, the file saved holds exactly that.
void TestDataFile::loadedRowsChangedCopiedDeletedAndSaved()
{
    QFETCH(QString, kind);
    Fixture f(kind);
    const ListKind &commandKind = kind == QLatin1String("contacts") ? ContactList::kind() : DateList::kind();
    // The field the copy command empties. A value of 0 or below is treated here as a list that
    // clears none.
    const int cleared = commandKind.fieldClearedInCopy;
    // Builds a line from the fields given by index; the others stay empty.
    const auto line = [&](const QMap<int, QByteArray> &fields) {
        QList<QByteArray> values(f.kind.fieldCount);
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            values[it.key()] = it.value();
        return values.join('|') + "\r\n";
    };
    // chopped(2) takes off the CR LF so that one field beyond the regular ones can be added. It
    // has to come through the load and the save.
    const QByteArray anna = line({{0, "Anna"}, {1, "a1"}}).chopped(2) + "|extra\r\n";
    // The picture goes into the field the copy clears, or into field 2 for a list that clears
    // none. The lower bound of 2 also keeps it apart from "c1" in field 1.
    const QByteArray carl = line({{0, "Carl"}, {1, "c1"}, {std::max(cleared, 2), "bild.jpg"}});
    QByteArray carlCopy = carl;
    if (cleared > 0)
        carlCopy = line({{0, "Carl"}, {1, "c1"}});
    // Unsorted on purpose, with two short lines, so the rows in memory stand in another order than
    // in the file.
    writeFile(f.paths.file, "Dora|d1\r\nBert|b1\r\n" + anna + carl);
    TestMessageBoxes boxes;
    QVERIFY(f.file().load());
    QCOMPARE(f.captions(), (QStringList{"Anna", "Bert", "Carl", "Dora"}));

    ListCommands commands(commandKind, f.table, f.state, f.messages, f.texts);
    // Sub-item 1 is field 2, since the caption is field 0 and sub-item 0 follows it: Bert keeps
    // "b1" and gets "b2" behind it.
    f.table.setSubItem(1, 1, QStringLiteral("b2"));
    // Row 2 is Carl. His copy comes in behind him, which moves Dora from row 3 to row 4, the row
    // selected next for deletion.
    f.table.setSelectedIndex(2);
    QCOMPARE(commands.copyRecord(), ListCommands::Result::Done);
    f.table.setSelectedIndex(4);
    // The deletion asks first, so the yes has to be queued before the command runs.
    boxes.setNextAnswer(true);
    QCOMPARE(commands.deleteRecord(), ListCommands::Result::Done);
    QCOMPARE(f.captions(), (QStringList{"Anna", "Bert", "Carl", "Carl"}));

    QCOMPARE(f.file().save(), DataFile::SaveResult::Saved);
    // The changed row, the untouched ones and the copy each have to hold their own values; a
    // change that reached a neighbour through shared memory would show here.
    QCOMPARE(readFile(f.paths.file), anna + line({{0, "Bert"}, {1, "b1"}, {2, "b2"}}) + carl + carlCopy);
    QCOMPARE(boxes.unexpectedQuestions(), QString());
}

// Crosses both kinds with the shared list of quoted values. The last field has its own expected
// bytes, since a value may be written differently there.
void TestDataFile::quotedValuesSurviveSaveAndLoad_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("writtenLast");
    for (const char *kind : {"contacts", "dates"}) {
        for (const QuotedValue &v : quotedValues())
            QTest::addRow("%s, %s", kind, v.name) << QString::fromLatin1(kind) << v.value << v.written << v.writtenLast;
    }
}

// A value typed into the caption, a middle field and the last field is saved and loaded back as
// it was, and the fields around it keep theirs: a date keeps its due date.
void TestDataFile::quotedValuesSurviveSaveAndLoad()
{
    QFETCH(QString, kind);
    QFETCH(QString, value);
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, writtenLast);
    Fixture f(kind);
    TestMessageBoxes boxes;
    QVERIFY(f.file().load());
    const int last = f.kind.fieldCount - 1;
    QList<QByteArray> line(f.kind.fieldCount);
    // Puts the value into the table and its expected bytes into the line together, so the two
    // cannot drift apart. Plain fields stand between the quoted ones to show a value that spills
    // over.
    const auto set = [&](int field, const QString &text, const QByteArray &bytes) {
        f.table.setField(0, field, text);
        line[field] = bytes;
    };
    set(0, value, written);
    set(1, QStringLiteral("2024-05-01"), "2024-05-01");
    set(2, value, written);
    set(3, QStringLiteral("10:00"), "10:00");
    set(last, value, writtenLast);
    // Taken before the save, as the record to compare the reloaded one with.
    const QStringList fields = f.table.row(0).fields();

    QCOMPARE(f.file().save(), DataFile::SaveResult::Saved);
    QCOMPARE(readFile(f.paths.file), line.join('|') + "\r\n");
    // Empties the table so that the comparison sees rows from the second load and none left from
    // before.
    f.table.clear();
    QVERIFY(f.file().load());
    QCOMPARE(f.table.rowCount(), 1);
    QCOMPARE(f.table.row(0).fields(), fields);
    QVERIFY(boxes.shown.isEmpty());
}

void TestDataFile::linesOfTheEarlierWriterKeepTheirFields_data()
{
    addKindRows();
}

// Values beginning with a quote that an earlier version wrote as they stand (one ending with a
// quote later in the line does not close them: the record would be short of its fields), and a
// value with quotes and the delimiter that it enclosed, load into their own fields and are saved
// so that they load so again.
void TestDataFile::linesOfTheEarlierWriterKeepTheirFields()
{
    QFETCH(QString, kind);
    Fixture f(kind);
    // Puts the given values in front and leaves the rest empty. There must be no more of them than
    // the kind has fields, or the copy would run past the list.
    const auto line = [&](const QList<QByteArray> &fields) {
        QList<QByteArray> values(f.kind.fieldCount);
        std::copy(fields.begin(), fields.end(), values.begin());
        return values.join('|') + "\r\n";
    };
    writeFile(f.paths.file,
              line({R"(Firma "XY" GmbH)", "2024-06-01", R"("a"b|c")", R"(5")", R"("Haus "A"|B")"})
                  + line({R"("Projekt" Start)", "2024-05-01", R"("0221)", "10:00", "x", R"(5")"}));
    TestMessageBoxes boxes;
    QVERIFY(f.file().load());
    // In the order of the list, not of the file.
    const QList<QStringList> expected{
        {R"("Projekt" Start)", "2024-05-01", R"("0221)", "10:00", "x", R"(5")"},
        {R"(Firma "XY" GmbH)", "2024-06-01", R"(a"b|c)", R"(5")", R"(Haus "A"|B)"},
    };
    // Two rows show that no quote left open has swallowed a line end and joined the records.
    QCOMPARE(f.table.rowCount(), 2);
    for (int r = 0; r < 2; ++r)
        QCOMPARE(f.table.row(r).fields().first(expected[r].size()), expected[r]);

    // A value that begins with a quote is now enclosed and its inner quotes are doubled, so the
    // next load can tell where it ends. Firma "XY" GmbH and 5" do not begin with one and hold no
    // delimiter, so they are written as they stand.
    const QByteArray saved = line({R"("""Projekt"" Start")", "2024-05-01", R"("""0221")", "10:00", "x", R"(5")"})
        + line({R"(Firma "XY" GmbH)", "2024-06-01", R"("a""b|c")", R"(5")", R"("Haus ""A""|B")"});
    QCOMPARE(f.file().save(), DataFile::SaveResult::Saved);
    QCOMPARE(readFile(f.paths.file), saved);
    f.table.clear();
    QVERIFY(f.file().load());
    for (int r = 0; r < 2; ++r)
        QCOMPARE(f.table.row(r).fields().first(expected[r].size()), expected[r]);
    QVERIFY(boxes.shown.isEmpty());
}

void TestDataFile::fileWithCrLineEndsKeepsItsRecords_data()
{
    addKindRows();
}

// A file whose lines end in CR alone, as an old Mac tool or a line-end conversion leaves it, loads
// its records one by one, and a save without an edit writes them back as records of their own.
void TestDataFile::fileWithCrLineEndsKeepsItsRecords()
{
    QFETCH(QString, kind);
    Fixture f(kind);
    // Takes the line end as a parameter: CR for the file to load, CR LF for the one expected after
    // the save.
    const auto line = [&](const QList<QByteArray> &fields, const QByteArray &end) {
        QList<QByteArray> values(f.kind.fieldCount);
        std::copy(fields.begin(), fields.end(), values.begin());
        return values.join('|') + end;
    };
    // The quoted caption holds the delimiter, so the reader has to handle quotes and the lone CR
    // together. The extra CR makes an empty line, which must not become a record.
    writeFile(f.paths.file,
              line({"C", "2024-01-03"}, "\r") + line({"\"A|a\"", "2024-01-01"}, "\r") + "\r" + line({"B"}, "\r"));
    TestMessageBoxes boxes;
    QVERIFY(f.file().load());
    QCOMPARE(f.captions(), (QStringList{"A|a", "B", "C"}));
    QCOMPARE(f.table.field(0, 1), QStringLiteral("2024-01-01"));
    QCOMPARE(f.table.field(2, 1), QStringLiteral("2024-01-03"));
    for (int row = 0; row < 3; ++row)
        QCOMPARE(f.table.row(row).fieldCount(), f.kind.fieldCount);
    // Other line ends in the file do not mark the list as changed, though the save below writes CR
    // LF.
    QVERIFY(!f.modified());

    QCOMPARE(f.file().save(), DataFile::SaveResult::Saved);
    QCOMPARE(readFile(f.paths.file),
             line({"\"A|a\"", "2024-01-01"}, "\r\n") + line({"B"}, "\r\n") + line({"C", "2024-01-03"}, "\r\n"));
    f.table.clear();
    QVERIFY(f.file().load());
    QCOMPARE(f.captions(), (QStringList{"A|a", "B", "C"}));
    QVERIFY(boxes.shown.isEmpty());
}

void TestDataFile::fileOfEmptyLinesEndsAsOneModifiedEmptyRecord_data()
{
    addKindRows();
}

// Every line is dropped, so the load adds an empty record of its own. The file does not hold that
// record, hence the modified flag, unlike after a creation.
void TestDataFile::fileOfEmptyLinesEndsAsOneModifiedEmptyRecord()
{
    QFETCH(QString, kind);
    Fixture f(kind);
    writeFile(f.paths.file, "\r\n\r\n\r\n");
    TestMessageBoxes boxes;
    QVERIFY(f.file().load());
    QCOMPARE(f.table.rowCount(), 1);
    QCOMPARE(f.table.row(0).fieldCount(), f.kind.fieldCount);
    QCOMPARE(f.table.selectedIndex(), 0);
    QVERIFY(f.modified());
    QCOMPARE(f.counts.last(), QStringLiteral("Anzahl: 1"));
}

void TestDataFile::failedCreationIsReported_data()
{
    addKindRows();
}

void TestDataFile::failedCreationIsReported()
{
    QFETCH(QString, kind);
    Fixture f(kind);
    TestMessageBoxes boxes;
    // The full text of the box: the message, the path and the suffix about the program's end.
    const QString notice =
        f.messages[f.kind.createFailedMessage] + QLatin1Char(' ') + f.paths.file + f.messages[Msg::ProgramEndsSuffix];
    // Starts with the wrong outcome, so the check passes only if the call itself reports the
    // failure.
    bool created = true;
    {
        // With a limit of 0 bytes no file can take any content. The limit ends with the block, so
        // the checks and their output run without it.
        FileSizeLimit fullDisk(0);
        created = f.file().create();
    }
    QVERIFY(!created);
    QCOMPARE(boxes.texts(), QStringList{notice});
    // A failed creation must not leave an empty or partial file, which the next load would take
    // for the data.
    QVERIFY(!Files::exists(f.paths.file));

    // The load that clicks the creation then reports its own failure.
    boxes.shown.clear();
    bool loaded = true;
    {
        FileSizeLimit fullDisk(0);
        loaded = f.file().load();
    }
    QVERIFY(!loaded);
    // Two boxes in this order: the creation inside the load reports first, then the load itself.
    QCOMPARE(boxes.texts(), (QStringList{notice, f.messages[f.kind.loadFailedMessage]}));
    QVERIFY(!f.loaded());
}

void TestDataFile::saveRotatesThreeBackups_data()
{
    addKindRows();
}

void TestDataFile::saveRotatesThreeBackups()
{
    QFETCH(QString, kind);
    Fixture f(kind);
    writeFile(f.paths.file, f.line(QStringLiteral("Gen0")));
    TestMessageBoxes boxes;
    QVERIFY(f.file().load());

    // Newest first: after each save the file's content is put in front, so backup b should equal
    // entry b + 1.
    QList<QByteArray> generations{readFile(f.paths.file)};
    for (int n = 1; n <= 4; ++n) {
        f.table.setCaption(0, QStringLiteral("Gen%1").arg(n));
        // Set by hand so that the check after the save shows that the save cleared it.
        f.setModified();
        f.statuses.clear();
        QCOMPARE(f.file().save(), DataFile::SaveResult::Saved);
        QCOMPARE(f.statuses,
                 (QStringList{f.kind.listTitle + QStringLiteral(" wird gespeichert!"),
                              f.kind.listTitle + QStringLiteral(" erfolgreich gespeichert!")}));
        QVERIFY(!f.modified());
        generations.prepend(readFile(f.paths.file));
        QCOMPARE(generations.first(), f.line(QStringLiteral("Gen%1").arg(n)));
        for (int b = 0; b < 3; ++b) {
            // After the first save the list is Gen1, Gen0: backup 0 holds Gen0 and the other two
            // are missing, for which readFile gives "<missing>". After the fourth the backups hold
            // Gen3, Gen2 and Gen1, and Gen0 is gone.
            const QByteArray expected = b + 1 < generations.size() ? generations.at(b + 1) : QByteArray("<missing>");
            QCOMPARE(readFile(f.paths.backups[size_t(b)]), expected);
        }
    }
    QVERIFY(boxes.shown.isEmpty());
}

void TestDataFile::failedWriteKeepsFileAndBackupsAndModifiedFlag_data()
{
    addKindRows();
}

void TestDataFile::failedWriteKeepsFileAndBackupsAndModifiedFlag()
{
    QFETCH(QString, kind);
    Fixture f(kind);
    writeFile(f.paths.file, f.line(QStringLiteral("Alt")));
    TestMessageBoxes boxes;
    QVERIFY(f.file().load());
    // The list is unchanged since the load and is written all the same: save() does not go by the
    // modified flag.
    QCOMPARE(f.file().save(), DataFile::SaveResult::Saved); // the first backup exists now
    const QByteArray before = readFile(f.paths.file);
    const QByteArray backupBefore = readFile(f.paths.backups[0]);

    f.table.setCaption(0, QStringLiteral("Neu"));
    // Four records instead of one make the new file larger than the limit set below, which is the
    // size of the old one.
    for (int i = 1; i <= 3; ++i)
        f.table.setCaption(appendEmptyRecord(f.table, f.kind.fieldCount), QStringLiteral("Neu%1").arg(i));
    f.setModified();
    f.statuses.clear();
    // Starts as Saved so that the failure has to come from the call.
    DataFile::SaveResult result = DataFile::SaveResult::Saved;
    {
        // A disk with room for files as large as the old one, the backups; not for the new file.
        FileSizeLimit fullDisk(before.size());
        result = f.file().save();
    }
    QCOMPARE(result, DataFile::SaveResult::Failed);
    QCOMPARE(readFile(f.paths.file), before);
    QCOMPARE(readFile(f.paths.backups[0]), backupBefore);
    // Still missing: the generations have not moved for a save that failed. Otherwise each failed
    // try would push out a good backup.
    QCOMPARE(readFile(f.paths.backups[1]), QByteArray("<missing>"));
    // The changes are not on disk, so the list has to stay marked for the next save.
    QVERIFY(f.modified());
    QCOMPARE(f.statuses.last(), QStringLiteral("Abbruch beim Speichern der ") + f.kind.listTitle + QLatin1Char('!'));
    QCOMPARE(boxes.shown.size(), 1);
    QVERIFY(boxes.shown[0].text.startsWith(QStringLiteral("Fehler beim Daten schreiben!")));
    QVERIFY(boxes.shown[0].text.contains(f.paths.file));
    QVERIFY(boxes.shown[0].text.contains(f.kind.listName));
    // This notice must not speak of the program ending, as the one for a failed creation does.
    QVERIFY(!boxes.shown[0].text.contains(QStringLiteral("beendet")));

    // The program runs on, and the next save goes through.
    QCOMPARE(f.file().save(), DataFile::SaveResult::Saved);
    QCOMPARE(readFile(f.paths.file),
             f.line(QStringLiteral("Neu")) + f.line(QStringLiteral("Neu1")) + f.line(QStringLiteral("Neu2"))
                 + f.line(QStringLiteral("Neu3")));
    // The backups carry on from the last good save: the old file comes first and its predecessor
    // second, with no trace of the failed try.
    QCOMPARE(readFile(f.paths.backups[0]), before);
    QCOMPARE(readFile(f.paths.backups[1]), backupBefore);
}

void TestDataFile::failedLoadRefusesToSave_data()
{
    addKindRows();
}

void TestDataFile::failedLoadRefusesToSave()
{
    QFETCH(QString, kind);
    Fixture f(kind);
    QDir().mkpath(f.paths.file); // a folder where the file should be cannot be read
    TestMessageBoxes boxes;
    QVERIFY(!f.file().load());
    QCOMPARE(boxes.texts(), QStringList{f.messages[f.kind.loadFailedMessage]});
    QVERIFY(!f.loaded());
    // The count is updated after a failed load too and shows the empty table.
    QCOMPARE(f.counts.last(), QStringLiteral("Anzahl: 0"));

    f.statuses.clear();
    // Refused, not Failed: no write is tried, because an empty list would replace data that merely
    // could not be read.
    QCOMPARE(f.file().save(), DataFile::SaveResult::Refused);
    QCOMPARE(f.statuses,
             (QStringList{f.kind.listTitle + QStringLiteral(" wird gespeichert!"),
                          QStringLiteral("Abbruch beim Speichern der ") + f.kind.listTitle + QLatin1Char('!')}));
    // One box from the load and one from the save.
    QCOMPARE(boxes.shown.size(), 2);
    QVERIFY(boxes.shown[1].text.contains(f.kind.listName));
    QVERIFY(boxes.shown[1].text.contains(QStringLiteral("nicht gespeichert")));
    QVERIFY(QFileInfo(f.paths.file).isDir());
}

void TestDataFile::listNeverLoadedIsNeverSaved_data()
{
    addKindRows();
}

void TestDataFile::listNeverLoadedIsNeverSaved()
{
    QFETCH(QString, kind);
    Fixture f(kind);
    const QByteArray onDisk = f.line(QStringLiteral("Auf der Platte"));
    writeFile(f.paths.file, onDisk);
    f.table.appendRow(); // a start-up that failed before the load: the list is not the file
    f.setModified();
    TestMessageBoxes boxes;
    // write() refuses by itself, not just through save(), and each of the two shows a box: 2 in
    // all.
    QVERIFY(!f.file().write());
    QCOMPARE(f.file().save(), DataFile::SaveResult::Refused);
    QCOMPARE(readFile(f.paths.file), onDisk);
    // The refusal comes before the rotation, so no backup is made either.
    QVERIFY(!Files::exists(f.paths.backups[0]));
    QVERIFY(f.modified());
    QCOMPARE(boxes.shown.size(), 2);
}

void TestDataFile::backupCopiesTheFileOnDisk_data()
{
    addKindRows();
}

void TestDataFile::backupCopiesTheFileOnDisk()
{
    QFETCH(QString, kind);
    Fixture f(kind);
    writeFile(f.paths.file, f.line(QStringLiteral("Gespeichert")));
    TestMessageBoxes boxes;
    TestFileDialogs dialogs;
    QVERIFY(f.file().load());
    // Changed in memory without a save; the backup below must not contain it.
    f.table.setCaption(0, QStringLiteral("Nur im Speicher"));

    // Chosen without an extension; the command adds ".dtb".
    dialogs.answers << f.state.SystemDriveDir + QStringLiteral("sicherung");
    f.statuses.clear();
    QCOMPARE(f.file().backup(), DataFile::CopyResult::Done);
    QCOMPARE(readFile(f.state.SystemDriveDir + QStringLiteral("sicherung.dtb")), f.line(QStringLiteral("Gespeichert")));
    QCOMPARE(f.statuses, (QStringList{"Sichere Datenbankdatei.", "Datenbankdatei gesichert."}));
    // The message names the images folder because the backup holds the data file alone.
    QCOMPARE(boxes.texts(),
             QStringList{f.messages[Msg::BackupDonePhotosHint] + QLatin1Char(' ') + f.state.DataDir
                         + QStringLiteral("images/")});
    QVERIFY(!Files::exists(f.paths.backups[0])); // the generations move only on saving

    // Cancelled: nothing happens.
    boxes.shown.clear();
    f.statuses.clear();
    // The one queued answer is used up, and the test dialog then counts as cancelled.
    QCOMPARE(f.file().backup(), DataFile::CopyResult::Cancelled);
    QVERIFY(f.statuses.isEmpty());
    QVERIFY(boxes.shown.isEmpty());

    // Onto the data file itself: no backup was made.
    dialogs.answers << f.paths.file;
    // Choosing the data file as its own backup is reported as a failure and must leave its content
    // whole.
    QCOMPARE(f.file().backup(), DataFile::CopyResult::Failed);
    QCOMPARE(boxes.texts(), QStringList{f.messages[Msg::BackupFailed]});
    QCOMPARE(readFile(f.paths.file), f.line(QStringLiteral("Gespeichert")));
}

void TestDataFile::restoreReplacesTheFileAndEndsTheList_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("ontoItself");
    for (const char *kind : {"contacts", "dates"}) {
        QTest::addRow("%s, from a backup", kind) << QString::fromLatin1(kind) << false;
        QTest::addRow("%s, the data file itself", kind) << QString::fromLatin1(kind) << true;
    }
}

void TestDataFile::restoreReplacesTheFileAndEndsTheList()
{
    QFETCH(QString, kind);
    QFETCH(bool, ontoItself);
    Fixture f(kind);
    writeFile(f.paths.file, f.line(QStringLiteral("Alt")));
    const QString saved = f.state.SystemDriveDir + QStringLiteral("sicherung.dtb");
    writeFile(saved, f.line(QStringLiteral("Gesichert")));
    TestMessageBoxes boxes;
    TestFileDialogs dialogs;
    QVERIFY(f.file().load());
    // Both flags are set so that the test can tell which of them the restore clears.
    f.state.ContactsModified = true;
    f.state.DatesModified = true;

    // Answers the warning question, which comes before the file dialog.
    boxes.setNextAnswer(true);
    dialogs.answers << (ontoItself ? f.paths.file : saved);
    f.statuses.clear();
    QCOMPARE(f.file().restore(), DataFile::CopyResult::Done);

    // The message texts break their lines with LF CR in this order, so the expected text does too.
    const QString lf = QStringLiteral("\n\r");
    QCOMPARE(boxes.shown.size(), 2);
    QCOMPARE(boxes.shown[0].title, f.messages[Msg::Confirmation]);
    QCOMPARE(boxes.shown[0].text,
             f.messages[Msg::Attention] + lf + f.messages[Msg::RestoreWarning] + lf
                 + f.messages[Msg::RestoreEndsProgram] + lf + lf + f.messages[Msg::RestoreContinueQuestion]);
    QCOMPARE(boxes.shown[1].text,
             f.messages[Msg::RestoreDonePhotosHint] + QLatin1Char(' ') + f.state.DataDir + QStringLiteral("images/"));
    QCOMPARE(f.statuses, (QStringList{"Datenbankdatei wird zurückgesichert.", "Datenbankdatei zurückgesichert."}));
    // Restoring the file from itself counts as done and leaves the content as it was, while a
    // backup onto itself fails.
    const QByteArray restored = f.line(ontoItself ? QStringLiteral("Alt") : QStringLiteral("Gesichert"));
    QCOMPARE(readFile(f.paths.file), restored);

    // Only the restored list is done with; the old list in memory can never be saved over it.
    QVERIFY(!f.modified());
    // Picks the flag of the list that was not restored by comparing the address of the kind.
    const bool otherModified = &f.kind.file == &ContactsFile::kind() ? f.state.DatesModified : f.state.ContactsModified;
    QVERIFY(otherModified);
    QVERIFY(!f.loaded());
    // The loaded flag is off after the restore, so a later save of the old rows is refused and the
    // restored file stays.
    QCOMPARE(f.file().save(), DataFile::SaveResult::Refused);
    QCOMPARE(readFile(f.paths.file), restored);
}

void TestDataFile::restoreAnsweredNoOrFailing_data()
{
    addKindRows();
}

void TestDataFile::restoreAnsweredNoOrFailing()
{
    QFETCH(QString, kind);
    Fixture f(kind);
    writeFile(f.paths.file, f.line(QStringLiteral("Alt")));
    TestMessageBoxes boxes;
    TestFileDialogs dialogs;
    QVERIFY(f.file().load());
    f.setModified();

    boxes.setNextAnswer(false);
    QCOMPARE(f.file().restore(), DataFile::CopyResult::Cancelled);
    // After a no the file dialog is not even opened.
    QVERIFY(dialogs.titles.isEmpty());

    boxes.setNextAnswer(true);
    // The question is answered yes, but no file is queued for the dialog.
    QCOMPARE(f.file().restore(), DataFile::CopyResult::Cancelled); // the dialog was cancelled
    QCOMPARE(dialogs.titles.size(), 1);
    QVERIFY(f.statuses.isEmpty());

    boxes.shown.clear();
    boxes.setNextAnswer(true);
    // A path that does not exist, so the copy itself fails after both questions were answered.
    dialogs.answers << f.state.SystemDriveDir + QStringLiteral("gibt-es-nicht.dtb");
    QCOMPARE(f.file().restore(), DataFile::CopyResult::Failed);
    QCOMPARE(boxes.shown.size(), 2);
    QCOMPARE(boxes.shown[1].text, f.messages[Msg::RestoreFailed]);
    QCOMPARE(readFile(f.paths.file), f.line(QStringLiteral("Alt")));
    // Unlike after a successful restore, both flags stay as they were: the list in memory is still
    // the user's and can be saved.
    QVERIFY(f.modified());
    QVERIFY(f.loaded());
}

void TestDataFile::newestExistingFile()
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a")), b = dir.filePath(QStringLiteral("b")),
                  c = dir.filePath(QStringLiteral("c"));
    // Fixed times in the past keep the result apart from the moment at which each file was
    // written.
    const QDateTime t = QDateTime::currentDateTime().addDays(-1);
    // b and c get the same time, 60 seconds after a, to make the tie tested below.
    for (const auto &[path, time] : {std::pair{a, t}, std::pair{b, t.addSecs(60)}, std::pair{c, t.addSecs(60)}}) {
        writeFile(path, "x");
        Files::setModificationTime(path, time);
    }
    const QString missing = dir.filePath(QStringLiteral("missing"));
    // An empty list and one with nothing but missing files both give an empty string.
    QCOMPARE(NewestExistingFile({}), QString());
    QCOMPARE(NewestExistingFile({missing}), QString());
    QCOMPARE(NewestExistingFile({missing, a}), a);
    QCOMPARE(NewestExistingFile({a, b}), b);
    QCOMPARE(NewestExistingFile({b, a}), b);
    QCOMPARE(NewestExistingFile({c, b, a}), c); // a tie goes to the earlier path
    QCOMPARE(NewestExistingFile({b, c}), b);
    QCOMPARE(NewestExistingFile({dir.path(), a}), a); // a folder is no file
}

void TestDataFile::filesArePrivateUnderAnyUmask_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("mask");
    for (const char *kind : {"contacts", "dates"}) {
        // Under 022 a file created in the usual way with 0666 would end as 0644, so 0600 shows
        // that the program sets the mode itself. Under 077 the mask alone would be enough.
        QTest::addRow("%s, umask 022", kind) << QString::fromLatin1(kind) << 022;
        QTest::addRow("%s, umask 077", kind) << QString::fromLatin1(kind) << 077;
    }
}

// The file the load creates, the saved file, its three backups and a backup the user asks for.
void TestDataFile::filesArePrivateUnderAnyUmask()
{
    QFETCH(QString, kind);
    QFETCH(int, mask);
    Fixture f(kind);
    TestMessageBoxes boxes;
    TestFileDialogs dialogs;
    // Comes after the Fixture, whose folders are thus still made with the mask of the test run.
    const Umask umask(mode_t(mask & 0777));
    QVERIFY(f.file().load());
    QCOMPARE(fileMode(f.paths.file), 0600);
    // Three saves, so that all three backups exist when their modes are read.
    for (int save = 1; save <= 3; ++save) {
        f.table.setCaption(0, QStringLiteral("Gen%1").arg(save));
        f.setModified();
        QCOMPARE(f.file().save(), DataFile::SaveResult::Saved);
    }
    QCOMPARE(fileMode(f.paths.file), 0600);
    for (const QString &backup : f.paths.backups)
        QCOMPARE(fileMode(backup), 0600);
    dialogs.answers << f.state.SystemDriveDir + QStringLiteral("sicherung.dtb");
    QCOMPARE(f.file().backup(), DataFile::CopyResult::Done);
    QCOMPARE(fileMode(f.state.SystemDriveDir + QStringLiteral("sicherung.dtb")), 0600);
}

void TestDataFile::sharedFileStaysSharedAndBackupsFollowIt_data()
{
    addKindRows();
}

// A user who shares the data file keeps that choice; every backup is as readable as the file it
// was copied from. A restore from a file others may read keeps the data file's own mode.
void TestDataFile::sharedFileStaysSharedAndBackupsFollowIt()
{
    QFETCH(QString, kind);
    Fixture f(kind);
    TestMessageBoxes boxes;
    TestFileDialogs dialogs;
    // This mask would make any newly created file private, so a 0644 below has to come from the
    // mode of the file it replaces or copies.
    const Umask umask(077);
    writeFile(f.paths.file, f.line(QStringLiteral("Geteilt")));
    QVERIFY(QFile::setPermissions(f.paths.file,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                      | QFileDevice::ReadOther));
    QVERIFY(f.file().load());
    // Two saves fill the first two backups and leave the third for the private round.
    for (int save = 1; save <= 2; ++save) {
        f.setModified();
        QCOMPARE(f.file().save(), DataFile::SaveResult::Saved);
    }
    QCOMPARE(fileMode(f.paths.file), 0644);
    QCOMPARE(fileMode(f.paths.backups[0]), 0644);
    QCOMPARE(fileMode(f.paths.backups[1]), 0644);

    // Private again: the newest backup holds what the private file holds; the older ones hold
    // what was shared.
    QVERIFY(QFile::setPermissions(f.paths.file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    f.setModified();
    QCOMPARE(f.file().save(), DataFile::SaveResult::Saved);
    QCOMPARE(fileMode(f.paths.file), 0600);
    QCOMPARE(fileMode(f.paths.backups[0]), 0600);
    // These two were made while the file was shared. They move down one place each and keep their
    // mode.
    QCOMPARE(fileMode(f.paths.backups[1]), 0644);
    QCOMPARE(fileMode(f.paths.backups[2]), 0644);

    const QString stick = f.state.SystemDriveDir + QStringLiteral("sicherung.dtb");
    // The file to restore gets mode 0705, so that both its read right for others and its execute
    // rights would show if they were carried over.
    writeFile(stick, f.line(QStringLiteral("Vom Stick")));
    QVERIFY(QFile::setPermissions(stick,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                      | QFileDevice::ReadOther | QFileDevice::ExeOther));
    boxes.setNextAnswer(true);
    dialogs.answers << stick;
    QCOMPARE(f.file().restore(), DataFile::CopyResult::Done);
    QCOMPARE(readFile(f.paths.file), f.line(QStringLiteral("Vom Stick")));
    QCOMPARE(fileMode(f.paths.file), 0600);
}

void TestDataFile::linkOfAnotherUserIsNotWrittenThrough_data()
{
    addKindRows();
}

// A data file kept in a shared folder, where another user put a link in its place: the save
// fails and says so, and neither the link nor the file it points to changes.
void TestDataFile::linkOfAnotherUserIsNotWrittenThrough()
{
    QFETCH(QString, kind);
    Fixture f(kind);
    const QString shared = f.dir.filePath(QStringLiteral("shared"));
    // The link below is given to another user, which takes the right to change owners; without it
    // the set-up fails here or at the link.
    QVERIFY(makeSharedFolder(shared));
    const QString victim = f.dir.filePath(QStringLiteral("victim.txt"));
    writeFile(victim, f.line(QStringLiteral("Fremd")));
    // Only the data file moves to the shared folder; the backups stay in the data folder.
    f.paths.file = shared + QLatin1Char('/') + f.kind.fileName;
    QVERIFY(makeLink(victim, f.paths.file, kOtherUser));
    TestMessageBoxes boxes;
    // Reading through the link is accepted; it is the write that must fail.
    QVERIFY(f.file().load());
    f.table.setCaption(0, QStringLiteral("Eigen"));
    f.setModified();

    QCOMPARE(f.file().save(), DataFile::SaveResult::Failed);
    QCOMPARE(readFile(victim), f.line(QStringLiteral("Fremd")));
    // The save must not put a regular file in the link's place either.
    QVERIFY(QFileInfo(f.paths.file).isSymLink());
    QCOMPARE(QFileInfo(f.paths.file).symLinkTarget(), victim);
    QVERIFY(f.modified());
    QCOMPARE(boxes.shown.size(), 1);
    QVERIFY(boxes.shown[0].text.startsWith(QStringLiteral("Fehler beim Daten schreiben!")));
    QVERIFY(boxes.shown[0].text.contains(f.paths.file));
    // Hidden and special entries are listed too, so a temporary file left behind by the failed
    // save would show up.
    QCOMPARE(QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{f.kind.fileName});
}

void TestDataFile::fileThatIsNoRegularFileIsNotRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("command");
    for (const char *kind : {"contacts", "dates"}) {
        for (const char *command : {"load", "backup", "restore"})
            QTest::addRow("%s, %s", kind, command) << QString::fromLatin1(kind) << QString::fromLatin1(command);
    }
}

// A FIFO in the data file's place, or chosen as the file to restore: opening it would wait for a
// writer for good. It is refused as an unreadable file is.
void TestDataFile::fileThatIsNoRegularFileIsNotRead()
{
    QFETCH(QString, kind);
    QFETCH(QString, command);
    Fixture f(kind);
    TestMessageBoxes boxes;
    TestFileDialogs dialogs;
    // For a restore the FIFO is the chosen file, and the data file beside it is a regular one. For
    // the other two commands the FIFO stands where the data file belongs.
    const QString fifoPath =
        command == u"restore" ? f.state.SystemDriveDir + QStringLiteral("sicherung.dtb") : f.paths.file;
    if (command == u"restore")
        writeFile(f.paths.file, f.line(QStringLiteral("Alt")));
    const WatchedFifo fifo(fifoPath);
    QVERIFY(fifo.isValid());

    QString expected;
    if (command == u"load") {
        QVERIFY(!f.file().load());
        QVERIFY(!f.loaded());
        expected = f.messages[f.kind.loadFailedMessage];
    } else if (command == u"backup") {
        // No load comes before this: the backup works from the file on disk and needs no list in
        // memory.
        dialogs.answers << f.state.SystemDriveDir + QStringLiteral("sicherung.dtb");
        QCOMPARE(f.file().backup(), DataFile::CopyResult::Failed);
        expected = f.messages[Msg::BackupFailed];
    } else {
        // Loaded first, so that the checks can show a refused restore leaving the file and the
        // loaded flag alone.
        QVERIFY(f.file().load());
        boxes.setNextAnswer(true);
        dialogs.answers << fifoPath;
        QCOMPARE(f.file().restore(), DataFile::CopyResult::Failed);
        QCOMPARE(readFile(f.paths.file), f.line(QStringLiteral("Alt")));
        QVERIFY(f.loaded());
        expected = f.messages[Msg::RestoreFailed];
    }
    // The result alone would not prove it: opening the FIFO without waiting and failing later
    // would give the same message.
    QVERIFY2(!fifo.readerSeen(), "the FIFO was opened for reading");
    // value() gives an empty string for the index -1, so a missing box fails the comparison
    // instead of stopping the program.
    QCOMPARE(boxes.texts().value(boxes.texts().size() - 1), expected);
    // The refused command has not replaced the FIFO with a regular file.
    QVERIFY(!QFileInfo(fifoPath).isFile());
}

void TestDataFile::leftoversOfKilledWritesAreRemoved_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("bySave");
    for (const char *kind : {"contacts", "dates"}) {
        QTest::addRow("%s, by the start", kind) << QString::fromLatin1(kind) << false;
        QTest::addRow("%s, by the next save", kind) << QString::fromLatin1(kind) << true;
    }
}

// What writes of the data file and its backups killed halfway left beside them goes with the
// next load or save; files of the user's with names like theirs stay.
void TestDataFile::leftoversOfKilledWritesAreRemoved()
{
    QFETCH(QString, kind);
    QFETCH(bool, bySave);
    Fixture f(kind);
    TestMessageBoxes boxes;
    writeFile(f.paths.file, f.line(QStringLiteral("Alt")));
    // The pattern is the full name of the data file or of a backup, then ".pendrel-" and six
    // letters or digits.
    const QStringList leftovers{f.paths.file + QStringLiteral(".pendrel-Ab3dE9"),
                                f.paths.backups[0] + QStringLiteral(".pendrel-zZ09aQ"),
                                f.paths.backups[2] + QStringLiteral(".pendrel-QWERTY")};
    const QString data = f.state.DataDir;
    // Near misses of the pattern: no such suffix, five or seven characters, a hyphen among the
    // six, no dot in front, and the names of other files.
    const QStringList kept{f.paths.file + QStringLiteral(".backup"),
                           f.paths.file + QStringLiteral(".AbCdEf"),
                           f.paths.file + QStringLiteral(".pendrel-Ab3dE"),
                           f.paths.file + QStringLiteral(".pendrel-Ab3dE9x"),
                           f.paths.file + QStringLiteral(".pendrel-Ab-dE9"),
                           f.paths.file + QStringLiteral("pendrel-Ab3dE9"),
                           data + QStringLiteral("andere.dtb.pendrel-Ab3dE9"),
                           data + QStringLiteral("x") + f.kind.fileName + QStringLiteral(".pendrel-Ab3dE9")};
    // Loaded before the leftovers are written: the load would remove them itself, and the save
    // needs a loaded list.
    if (bySave)
        QVERIFY(f.file().load());
    for (const QString &path : leftovers + kept)
        writeFile(path, "x");
    // Named like a leftover, but no file the program's write made.
    const QString folder = f.paths.file + QStringLiteral(".pendrel-Folder");
    const QString link = f.paths.file + QStringLiteral(".pendrel-Link00");
    const QString foreign = f.paths.file + QStringLiteral(".pendrel-Other1");
    QVERIFY(QDir().mkpath(folder));
    // The link belongs to the user running the test, so it has to be spared for being a link and
    // not for its owner.
    QVERIFY(makeLink(kept.first(), link, ::geteuid()));
    writeFile(foreign, "x");
    // The group -1 leaves the group as it is; only the owner changes.
    QVERIFY(::chown(QFile::encodeName(foreign).constData(), kOtherUser, gid_t(-1)) == 0);

    if (bySave) {
        f.setModified();
        QCOMPARE(f.file().save(), DataFile::SaveResult::Saved);
    } else {
        QVERIFY(f.file().load());
    }
    for (const QString &path : leftovers)
        QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
    // exists() follows a link to its target, so isSymLink() is asked as well.
    for (const QString &path : kept + QStringList{folder, link, foreign})
        QVERIFY2(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), qPrintable(path));
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(boxes.shown.isEmpty());
}

// Creates a QCoreApplication without a GUI, so the test runs without a display; message boxes and
// file dialogs are answered by the test objects.
QTEST_GUILESS_MAIN(TestDataFile)
#include "tst_datafile.moc"
