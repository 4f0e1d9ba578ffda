/*
 * Runs the contacts file's load against a temporary set of program, data and profile folders, with
 * message boxes replaced by recorded ones. The fixture leaves contacts.dtb uncreated, so load()
 * goes looking through the earlier places it was given. A found file leads to a question: yes
 * copies it and fills the table, no creates an empty file. The tests put the earlier files in
 * place, set the paths and the next answer first, and only then call load().
 */
#include "app/datafile.h"
#include "contacts/contactlist.h"
#include "contacts/contactrecord.h"
#include "contacts/contactsfile.h"
#include "platform/files.h"
#include "support/portableinstall.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds one record as it stands in the file: the caption, then empty fields, joined by bars and
// ended by CR LF. With fields = 3 and the caption "A" the result is "A||\r\n". The text is
// Latin-1, one byte per character.
QByteArray contactLine(const QString &caption, int fields = ContactRecord::FieldCount)
{
    QStringList f{caption};
    for (int i = 1; i < fields; ++i)
        f << QString();
    return f.join(QLatin1Char('|')).toLatin1() + "\r\n";
}

// A data folder, a program folder and a user profile in a temporary folder, and the contact
// list with the status texts and count labels it shows.
struct Fixture
{
    // Declared first, so it is destroyed last and the folders outlive the other members.
    QTemporaryDir dir;
    AppState state;
    MessageTable messages;
    ProgramTexts texts;
    ListTable table;
    QStringList statuses;
    QStringList counts;
    DataFilePaths paths;

    // The folder paths end in a slash because file names are appended to them directly. The
    // folders are created, but no contacts file, so a load() starts without one.
    Fixture()
    {
        const QString root = dir.path() + QLatin1Char('/');
        state.ProgramDir = root + QStringLiteral("program/");
        state.DataDir = root + QStringLiteral("data/");
        state.UserProfileDir = root + QStringLiteral("home/");
        state.SystemDriveDir = root + QStringLiteral("drive/");
        for (const QString &d : {state.ProgramDir, state.DataDir, state.UserProfileDir, state.SystemDriveDir})
            QDir().mkpath(d);
        ContactList::configure(table);
        paths.file = state.DataDir + QStringLiteral("contacts.dtb");
        paths.backups = {state.DataDir + QStringLiteral("contacts1.bak"),
                         state.DataDir + QStringLiteral("contacts2.bak"),
                         state.DataDir + QStringLiteral("contacts3.bak")};
    }

    // Each call builds a new DataFile from the paths as they stand, so a test must set
    // earlierVersionFiles before calling this. The feedback functions capture this fixture, which
    // therefore has to outlive the returned object and stay in place.
    DataFile file()
    {
        return DataFile(
            ContactsFile::kind(), paths, table, state, messages, texts,
            CommandFeedback{[this](const QString &s) { statuses << s; }, [this](const QString &c) { counts << c; }});
    }

    QString appDataRoot() const { return dir.path() + QStringLiteral("/appdata"); }
    // Answers for APPDATA only and gives an empty string for other names, which keeps the real
    // user's environment out of the tests. The root is captured by value, so the function doesn't
    // depend on the fixture's lifetime.
    Folders::Environment env() const
    {
        return [root = appDataRoot()](const char *name) { return qstrcmp(name, "APPDATA") == 0 ? root : QString(); };
    }
};

} // namespace

// What only the contacts file does: its places, and the takeover of an earlier version's file.
// The file commands both data files share are tested in tests/app/tst_datafile.cpp.
class TestContactsFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void earlierVersionPlaces();
    void pathsFromTheSettings();
    void takeoverOffersTheProgramFolderOnEqualTimes();
    void takeoverAnsweredNoCreatesAnEmptyFile();
    void takeoverCopyFailureIsReported();
};

// The write failure setting is shared by the whole process. Resetting it here works even when a
// test returned early at a failed check, so later tests can write again.
void TestContactsFile::cleanup()
{
    Files::Testing::failWritesAfter(-1);
}

void TestContactsFile::earlierVersionPlaces()
{
    Fixture f;
    // The order is part of the result: the program folder is first and the application data folder
    // last. The takeover tests rely on this when they pick a place with first() or last().
    QCOMPARE(ContactsFile::earlierVersionFiles(f.state, f.env()),
             (QStringList{
                 f.state.ProgramDir + "daten.dtb",
                 f.state.UserProfileDir + "AppData/Local/VirtualStore/Program Files (x86)/Quillane/daten.dtb",
                 f.state.UserProfileDir + "AppData/Local/VirtualStore/Program Files/Quillane/daten.dtb",
                 f.appDataRoot() + "/Quillane/daten.dtb",
             }));
}

void TestContactsFile::pathsFromTheSettings()
{
    Fixture f;
    // Every path differs from the others, so two swapped backups would be noticed, and the
    // delimiter differs from the bar used in the other tests.
    Settings settings;
    settings.ContactsFilePath = QStringLiteral("/d/c.dtb");
    settings.ContactsBackupPath1 = QStringLiteral("/d/1.bak");
    settings.ContactsBackupPath2 = QStringLiteral("/d/2.bak");
    settings.ContactsBackupPath3 = QStringLiteral("/d/3.bak");
    settings.ContactsDelimiter = u';';
    const DataFilePaths p = ContactsFile::paths(settings, f.state, f.env());
    QCOMPARE(p.file, settings.ContactsFilePath);
    QCOMPARE(p.backups[0], settings.ContactsBackupPath1);
    QCOMPARE(p.backups[1], settings.ContactsBackupPath2);
    QCOMPARE(p.backups[2], settings.ContactsBackupPath3);
    QCOMPARE(p.delimiter, QChar(u';'));
    QCOMPARE(p.earlierVersionFiles, ContactsFile::earlierVersionFiles(f.state, f.env()));
}

void TestContactsFile::takeoverOffersTheProgramFolderOnEqualTimes()
{
    Fixture f;
    f.paths.earlierVersionFiles = ContactsFile::earlierVersionFiles(f.state, f.env());
    const QString inProgram = f.paths.earlierVersionFiles.first();
    const QString inAppData = f.paths.earlierVersionFiles.last();
    writeFile(inProgram, contactLine(QStringLiteral("Programmordner")));
    writeFile(inAppData, contactLine(QStringLiteral("Anwendungsdaten")));
    // Taken once for both files, since two calls could differ by milliseconds and the newer file
    // might then decide. With equal times, the order of the list has to.
    const QDateTime time = QDateTime::currentDateTime().addDays(-3);
    for (const QString &p : {inProgram, inAppData}) {
        QFile file(p);
        // setFileTime() needs an open file. ReadWrite keeps the content, whereas WriteOnly alone
        // would truncate it.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
    }

    TestMessageBoxes boxes;
    boxes.setNextAnswer(true);
    QVERIFY(f.file().load());
    // One question in all: the second file found isn't offered as well.
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown[0].kind, QStringLiteral("question"));
    QCOMPARE(boxes.shown[0].title, f.messages[Msg::Confirmation]);
    QCOMPARE(boxes.shown[0].text,
             f.messages[Msg::EarlierFileFoundStart] + inProgram + f.messages[Msg::EarlierFileFoundEnd]);
    QCOMPARE(readFile(f.paths.file), contactLine(QStringLiteral("Programmordner")));
    QCOMPARE(f.table.row(0).caption(), QStringLiteral("Programmordner"));
    // The table now matches the file just copied, so there is nothing to save.
    QVERIFY(!f.state.ContactsModified);
}

void TestContactsFile::takeoverAnsweredNoCreatesAnEmptyFile()
{
    Fixture f;
    f.paths.earlierVersionFiles = ContactsFile::earlierVersionFiles(f.state, f.env());
    const QString inAppData = f.paths.earlierVersionFiles.last();
    // Only the last place holds a file, which shows that the search goes through the list to its
    // end.
    writeFile(inAppData, contactLine(QStringLiteral("Alt")));
    TestMessageBoxes boxes;
    boxes.setNextAnswer(false);
    QVERIFY(f.file().load());
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown[0].text,
             f.messages[Msg::EarlierFileFoundStart] + inAppData + f.messages[Msg::EarlierFileFoundEnd]);
    QCOMPARE(readFile(f.paths.file), contactLine(QString())); // the empty file of a first start
    QCOMPARE(readFile(inAppData), contactLine(QStringLiteral("Alt")));
    // The empty file still holds one record with empty fields, and that counts as a row.
    QCOMPARE(f.table.rowCount(), 1);
}

void TestContactsFile::takeoverCopyFailureIsReported()
{
    Fixture f;
    f.paths.earlierVersionFiles = ContactsFile::earlierVersionFiles(f.state, f.env());
    const QString inProgram = f.paths.earlierVersionFiles.first();
    writeFile(inProgram, contactLine(QStringLiteral("Alt")));
    TestMessageBoxes boxes;
    boxes.setNextAnswer(true);
    // Set before load(), so that the copy of the earlier file fails.
    Files::Testing::failWritesAfter(0);
    DataFile file = f.file();
    DataFile::LoadSteps steps;
    // Replaces the step that creates the empty file. Writing must work again by then, or that file
    // would fail like the copy and load() couldn't succeed. The step refers to the local DataFile,
    // so both must live until load() returns.
    steps.createFile = [&file] {
        Files::Testing::failWritesAfter(-1);
        file.create();
    };
    // A failed takeover doesn't fail the load: the question is followed by a notice that names the
    // earlier file, and the program goes on with an empty list.
    QVERIFY(file.load(steps));
    QCOMPARE(boxes.shown.size(), 2);
    QCOMPARE(boxes.shown[1].kind, QStringLiteral("notice"));
    QVERIFY(boxes.shown[1].text.contains(inProgram));
    QVERIFY(boxes.shown[1].text.contains(QStringLiteral("konnte nicht übernommen werden")));
    QCOMPARE(readFile(inProgram), contactLine(QStringLiteral("Alt")));
    QCOMPARE(f.table.rowCount(), 1);
}

QTEST_GUILESS_MAIN(TestContactsFile)
#include "tst_contactsfile.moc"
