#include "app/datafile.h"
#include "app/listcommands.h"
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
    QTemporaryDir dir;
    AppState state;
    MessageTable messages;
    ProgramTexts texts;
    ListTable table;
    QStringList statuses;
    QStringList counts;
    DataFilePaths paths;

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
        paths.backups = {state.DataDir + QStringLiteral("contacts1.bak"), state.DataDir + QStringLiteral("contacts2.bak"),
                         state.DataDir + QStringLiteral("contacts3.bak")};
    }

    DataFile file()
    {
        return DataFile(ContactsFile::kind(), paths, table, state, messages, texts,
                        CommandFeedback{[this](const QString &s) { statuses << s; },
                                        [this](const QString &c) { counts << c; }});
    }

    QString appDataRoot() const { return dir.path() + QStringLiteral("/appdata"); }
    Folders::Environment env() const
    {
        return [root = appDataRoot()](const char *name) {
            return qstrcmp(name, "APPDATA") == 0 ? root : QString();
        };
    }
};

} // namespace

class TestContactsFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void noFileCreatesOneEmptyContact_data();
    void noFileCreatesOneEmptyContact();
    void loadPadsShortRowsKeepsLongOnesDropsEmptyOnes();
    void fileOfEmptyLinesEndsAsOneModifiedEmptyContact();
    void earlierVersionPlaces();
    void pathsFromTheSettings();
    void takeoverOffersTheProgramFolderOnEqualTimes();
    void takeoverAnsweredNoCreatesAnEmptyFile();
    void takeoverCopyFailureIsReported();
    void saveRotatesThreeBackups();
    void failedWriteKeepsFileAndBackupsAndModifiedFlag();
    void failedLoadRefusesToSave();
    void noticesTakeTheCurrentProgramTexts();
    void listNeverLoadedIsNeverSaved();
    void backupCopiesTheFileOnDisk();
    void restoreReplacesTheFileAndEndsTheList_data();
    void restoreReplacesTheFileAndEndsTheList();
    void restoreAnsweredNoOrFailing();
    void newestExistingFile();
};

void TestContactsFile::cleanup()
{
    Files::Testing::failWritesAfter(-1);
}

void TestContactsFile::noFileCreatesOneEmptyContact_data()
{
    QTest::addColumn<QChar>("delimiter");
    QTest::newRow("bar") << QChar(u'|');
    QTest::newRow("semicolon") << QChar(u';');
}

void TestContactsFile::noFileCreatesOneEmptyContact()
{
    QFETCH(QChar, delimiter);
    Fixture f;
    f.paths.delimiter = delimiter;
    TestMessageBoxes boxes;
    QVERIFY(f.file().load());

    QCOMPARE(readFile(f.paths.file), QByteArray(44, char(delimiter.unicode())) + "\r\n");
    QCOMPARE(f.statuses, (QStringList{QStringLiteral("Datenbank-Datei ") + f.paths.file + QStringLiteral("  wird erstellt!"),
                                      QStringLiteral("Datenbank-Datei ") + f.paths.file
                                          + QStringLiteral(" wurde erfolgreich erstellt!")}));
    QCOMPARE(f.table.rowCount(), 1);
    QCOMPARE(f.table.row(0).fieldCount(), 45);
    QVERIFY(f.table.row(0).caption().isEmpty());
    QCOMPARE(f.table.selectedIndex(), 0);
    QVERIFY(!f.state.ContactsModified);
    QVERIFY(f.state.ContactsLoaded);
    QCOMPARE(f.counts.first(), QStringLiteral("Anzahl:"));
    QCOMPARE(f.counts.last(), QStringLiteral("Anzahl: 1"));
    QVERIFY(boxes.shown.isEmpty());
}

void TestContactsFile::loadPadsShortRowsKeepsLongOnesDropsEmptyOnes()
{
    Fixture f;
    QByteArray longLine = "A";
    for (int i = 1; i < 50; ++i)
        longLine += "|f" + QByteArray::number(i);
    writeFile(f.paths.file, "C|1|2|3|4|5|6|7|8|9\r\n" "\r\n" + longLine + "\r\n" "   \r\n" "|Vorname\r\n" "B\r\n");
    TestMessageBoxes boxes;
    QVERIFY(f.file().load());

    QStringList captions;
    for (int i = 0; i < f.table.rowCount(); ++i)
        captions << f.table.row(i).caption();
    // The empty caption read before the last caption is sorted in, first; the empty line is gone.
    QCOMPARE(captions, (QStringList{"", "   ", "A", "B", "C"}));
    QCOMPARE(f.table.field(0, ContactRecord::Firstname), QStringLiteral("Vorname"));
    QCOMPARE(f.table.row(0).fieldCount(), 45);
    QCOMPARE(f.table.row(1).fieldCount(), 45);
    QCOMPARE(f.table.row(2).fieldCount(), 50);
    QCOMPARE(f.table.row(3).fieldCount(), 45);
    QCOMPARE(f.table.row(4).fieldCount(), 45);
    QCOMPARE(f.table.field(4, 9), QStringLiteral("9"));
    QCOMPARE(f.table.field(4, 10), QString());
    QVERIFY(!f.state.ContactsModified);
    QCOMPARE(f.table.selectedIndex(), 0);
    QCOMPARE(f.counts.last(), QStringLiteral("Anzahl: 5"));

    QVERIFY(f.file().write());
    const QList<QByteArray> lines = readFile(f.paths.file).split('\n');
    QCOMPARE(lines.size(), 6); // five lines and the end
    QCOMPARE(lines.at(2), longLine + "\r");
    QCOMPARE(lines.at(3), contactLine(QStringLiteral("B")).chopped(1));
}

void TestContactsFile::fileOfEmptyLinesEndsAsOneModifiedEmptyContact()
{
    Fixture f;
    writeFile(f.paths.file, "\r\n\r\n\r\n");
    TestMessageBoxes boxes;
    QVERIFY(f.file().load());
    QCOMPARE(f.table.rowCount(), 1);
    QCOMPARE(f.table.row(0).fieldCount(), 45);
    QCOMPARE(f.table.selectedIndex(), 0);
    QVERIFY(f.state.ContactsModified);
    QCOMPARE(f.counts.last(), QStringLiteral("Anzahl: 1"));
}

void TestContactsFile::earlierVersionPlaces()
{
    Fixture f;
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
    Settings settings;
    settings.ContactsFilePath = QStringLiteral("/d/c.dtb");
    settings.ContactsBackupPath1 = QStringLiteral("/d/1.bak");
    settings.ContactsBackupPath2 = QStringLiteral("/d/2.bak");
    settings.ContactsBackupPath3 = QStringLiteral("/d/3.bak");
    settings.ContactsDelimiter = u';';
    const DataFilePaths p = ContactsFile::paths(settings, f.state, f.env());
    QCOMPARE(p.file, settings.ContactsFilePath);
    QCOMPARE(p.backups[0], settings.ContactsBackupPath1);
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
    const QDateTime time = QDateTime::currentDateTime().addDays(-3);
    for (const QString &p : {inProgram, inAppData}) {
        QFile file(p);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
    }

    TestMessageBoxes boxes;
    boxes.setNextAnswer(true);
    QVERIFY(f.file().load());
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown[0].kind, QStringLiteral("question"));
    QCOMPARE(boxes.shown[0].title, f.messages[Msg::Confirmation]);
    QCOMPARE(boxes.shown[0].text, f.messages[Msg::EarlierFileFoundStart] + inProgram + f.messages[Msg::EarlierFileFoundEnd]);
    QCOMPARE(readFile(f.paths.file), contactLine(QStringLiteral("Programmordner")));
    QCOMPARE(f.table.row(0).caption(), QStringLiteral("Programmordner"));
    QVERIFY(!f.state.ContactsModified);
}

void TestContactsFile::takeoverAnsweredNoCreatesAnEmptyFile()
{
    Fixture f;
    f.paths.earlierVersionFiles = ContactsFile::earlierVersionFiles(f.state, f.env());
    const QString inAppData = f.paths.earlierVersionFiles.last();
    writeFile(inAppData, contactLine(QStringLiteral("Alt")));
    TestMessageBoxes boxes;
    boxes.setNextAnswer(false);
    QVERIFY(f.file().load());
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown[0].text, f.messages[Msg::EarlierFileFoundStart] + inAppData + f.messages[Msg::EarlierFileFoundEnd]);
    QCOMPARE(readFile(f.paths.file), QByteArray(44, '|') + "\r\n");
    QCOMPARE(readFile(inAppData), contactLine(QStringLiteral("Alt")));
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
    Files::Testing::failWritesAfter(0);
    DataFile file = f.file();
    DataFile::LoadSteps steps;
    steps.createFile = [&file] {
        Files::Testing::failWritesAfter(-1);
        file.create();
    };
    QVERIFY(file.load(steps));
    QCOMPARE(boxes.shown.size(), 2);
    QCOMPARE(boxes.shown[1].kind, QStringLiteral("notice"));
    QVERIFY(boxes.shown[1].text.contains(inProgram));
    QVERIFY(boxes.shown[1].text.contains(QStringLiteral("konnte nicht übernommen werden")));
    QCOMPARE(readFile(inProgram), contactLine(QStringLiteral("Alt")));
    QCOMPARE(f.table.rowCount(), 1);
}

void TestContactsFile::saveRotatesThreeBackups()
{
    Fixture f;
    writeFile(f.paths.file, contactLine(QStringLiteral("Gen0")));
    TestMessageBoxes boxes;
    QVERIFY(f.file().load());

    QList<QByteArray> generations{readFile(f.paths.file)};
    for (int n = 1; n <= 4; ++n) {
        f.table.setCaption(0, QStringLiteral("Gen%1").arg(n));
        f.state.ContactsModified = true;
        f.statuses.clear();
        QCOMPARE(f.file().save(), DataFile::SaveResult::Saved);
        QCOMPARE(f.statuses, (QStringList{"Kontakt-Liste wird gespeichert!", "Kontakt-Liste erfolgreich gespeichert!"}));
        QVERIFY(!f.state.ContactsModified);
        generations.prepend(readFile(f.paths.file));
        QCOMPARE(generations.first(), contactLine(QStringLiteral("Gen%1").arg(n)));
        for (int b = 0; b < 3; ++b) {
            const QByteArray expected = b + 1 < generations.size() ? generations.at(b + 1) : QByteArray("<missing>");
            QCOMPARE(readFile(f.paths.backups[b]), expected);
        }
    }
    QVERIFY(boxes.shown.isEmpty());
}

void TestContactsFile::failedWriteKeepsFileAndBackupsAndModifiedFlag()
{
    Fixture f;
    writeFile(f.paths.file, contactLine(QStringLiteral("Alt")));
    TestMessageBoxes boxes;
    QVERIFY(f.file().load());
    QCOMPARE(f.file().save(), DataFile::SaveResult::Saved); // contacts1.bak exists now
    const QByteArray before = readFile(f.paths.file);
    const QByteArray backupBefore = readFile(f.paths.backups[0]);

    f.table.setCaption(0, QStringLiteral("Neu"));
    for (int i = 1; i <= 3; ++i)
        f.table.setCaption(appendEmptyRecord(f.table, ContactRecord::FieldCount), QStringLiteral("Neu%1").arg(i));
    f.state.ContactsModified = true;
    // Files as small as the backups are still written; the new, longer data file is not.
    Files::Testing::failWritesAfter(100);
    f.statuses.clear();
    QCOMPARE(f.file().save(), DataFile::SaveResult::Failed);
    QCOMPARE(readFile(f.paths.file), before);
    QCOMPARE(readFile(f.paths.backups[0]), backupBefore);
    QCOMPARE(readFile(f.paths.backups[1]), QByteArray("<missing>"));
    QVERIFY(f.state.ContactsModified);
    QCOMPARE(f.statuses.last(), QStringLiteral("Abbruch beim Speichern der Kontakt-Liste!"));
    QCOMPARE(boxes.shown.size(), 1);
    QVERIFY(boxes.shown[0].text.startsWith(QStringLiteral("Fehler beim Daten schreiben!")));
    QVERIFY(boxes.shown[0].text.contains(f.paths.file));
    QVERIFY(!boxes.shown[0].text.contains(QStringLiteral("beendet")));

    // The program runs on, and the next save goes through.
    Files::Testing::failWritesAfter(-1);
    QCOMPARE(f.file().save(), DataFile::SaveResult::Saved);
    QCOMPARE(readFile(f.paths.file), contactLine(QStringLiteral("Neu")) + contactLine(QStringLiteral("Neu1"))
                                          + contactLine(QStringLiteral("Neu2")) + contactLine(QStringLiteral("Neu3")));
    QCOMPARE(readFile(f.paths.backups[0]), before);
    QCOMPARE(readFile(f.paths.backups[1]), backupBefore);
}

void TestContactsFile::failedLoadRefusesToSave()
{
    Fixture f;
    QDir().mkpath(f.paths.file); // a folder where the file should be cannot be read
    TestMessageBoxes boxes;
    QVERIFY(!f.file().load());
    QCOMPARE(boxes.texts(), QStringList{f.messages[Msg::ContactsFileReadFailed]});
    QVERIFY(!f.state.ContactsLoaded);
    QCOMPARE(f.counts.last(), QStringLiteral("Anzahl: 0"));

    f.statuses.clear();
    QCOMPARE(f.file().save(), DataFile::SaveResult::Refused);
    QCOMPARE(f.statuses, (QStringList{"Kontakt-Liste wird gespeichert!", "Abbruch beim Speichern der Kontakt-Liste!"}));
    QCOMPARE(boxes.shown.size(), 2);
    QVERIFY(boxes.shown[1].text.contains(QStringLiteral("nicht gespeichert")));
    QVERIFY(QFileInfo(f.paths.file).isDir());
}

void TestContactsFile::noticesTakeTheCurrentProgramTexts()
{
    Fixture f;
    f.texts.setText(ProgramText::SaveRefused, QStringLiteral("The %1 was not read without errors: %2 stays."));
    f.texts.setText(ProgramText::ContactsListName, QStringLiteral("contact list"));
    TestMessageBoxes boxes;
    QCOMPARE(f.file().save(), DataFile::SaveResult::Refused);
    QCOMPARE(boxes.texts(), QStringList{"The contact list was not read without errors: " + f.paths.file + " stays."});
}

void TestContactsFile::listNeverLoadedIsNeverSaved()
{
    Fixture f;
    const QByteArray onDisk = contactLine(QStringLiteral("Auf der Platte"));
    writeFile(f.paths.file, onDisk);
    f.table.appendRow(); // a start-up that failed before the load: the list is not the file
    f.state.ContactsModified = true;
    TestMessageBoxes boxes;
    QVERIFY(!f.file().write());
    QCOMPARE(f.file().save(), DataFile::SaveResult::Refused);
    QCOMPARE(readFile(f.paths.file), onDisk);
    QVERIFY(!Files::exists(f.paths.backups[0]));
    QVERIFY(f.state.ContactsModified);
    QCOMPARE(boxes.shown.size(), 2);
}

void TestContactsFile::backupCopiesTheFileOnDisk()
{
    Fixture f;
    writeFile(f.paths.file, contactLine(QStringLiteral("Gespeichert")));
    TestMessageBoxes boxes;
    TestFileDialogs dialogs;
    QVERIFY(f.file().load());
    f.table.setCaption(0, QStringLiteral("Nur im Speicher"));

    dialogs.answers << f.state.SystemDriveDir + QStringLiteral("sicherung");
    f.statuses.clear();
    QCOMPARE(f.file().backup(), DataFile::CopyResult::Done);
    QCOMPARE(readFile(f.state.SystemDriveDir + QStringLiteral("sicherung.dtb")), contactLine(QStringLiteral("Gespeichert")));
    QCOMPARE(f.statuses, (QStringList{"Sichere Datenbankdatei.", "Datenbankdatei gesichert."}));
    QCOMPARE(boxes.texts(), QStringList{f.messages[Msg::BackupDonePhotosHint] + QLatin1Char(' ') + f.state.DataDir + QStringLiteral("images/")});
    QVERIFY(!Files::exists(f.paths.backups[0])); // the generations move only on saving

    // Cancelled: nothing happens.
    boxes.shown.clear();
    f.statuses.clear();
    QCOMPARE(f.file().backup(), DataFile::CopyResult::Cancelled);
    QVERIFY(f.statuses.isEmpty());
    QVERIFY(boxes.shown.isEmpty());

    // Onto the data file itself: no backup was made.
    dialogs.answers << f.paths.file;
    QCOMPARE(f.file().backup(), DataFile::CopyResult::Failed);
    QCOMPARE(boxes.texts(), QStringList{f.messages[Msg::BackupFailed]});
    QCOMPARE(readFile(f.paths.file), contactLine(QStringLiteral("Gespeichert")));
}

void TestContactsFile::restoreReplacesTheFileAndEndsTheList_data()
{
    QTest::addColumn<bool>("ontoItself");
    QTest::newRow("from a backup") << false;
    QTest::newRow("the data file itself") << true;
}

void TestContactsFile::restoreReplacesTheFileAndEndsTheList()
{
    QFETCH(bool, ontoItself);
    Fixture f;
    writeFile(f.paths.file, contactLine(QStringLiteral("Alt")));
    const QString saved = f.state.SystemDriveDir + QStringLiteral("sicherung.dtb");
    writeFile(saved, contactLine(QStringLiteral("Gesichert")));
    TestMessageBoxes boxes;
    TestFileDialogs dialogs;
    QVERIFY(f.file().load());
    f.state.ContactsModified = true;
    f.state.DatesModified = true;

    boxes.setNextAnswer(true);
    dialogs.answers << (ontoItself ? f.paths.file : saved);
    f.statuses.clear();
    QCOMPARE(f.file().restore(), DataFile::CopyResult::Done);

    const QString lf = QStringLiteral("\n\r");
    QCOMPARE(boxes.shown.size(), 2);
    QCOMPARE(boxes.shown[0].title, f.messages[Msg::Confirmation]);
    QCOMPARE(boxes.shown[0].text,
             f.messages[Msg::Attention] + lf + f.messages[Msg::RestoreWarning] + lf + f.messages[Msg::RestoreEndsProgram] + lf + lf + f.messages[Msg::RestoreContinueQuestion]);
    QCOMPARE(boxes.shown[1].text, f.messages[Msg::RestoreDonePhotosHint] + QLatin1Char(' ') + f.state.DataDir + QStringLiteral("images/"));
    QCOMPARE(f.statuses, (QStringList{"Datenbankdatei wird zurückgesichert.", "Datenbankdatei zurückgesichert."}));
    const QByteArray restored = contactLine(ontoItself ? QStringLiteral("Alt") : QStringLiteral("Gesichert"));
    QCOMPARE(readFile(f.paths.file), restored);

    // Only the restored list is done with; the old list in memory can never be saved over it.
    QVERIFY(!f.state.ContactsModified);
    QVERIFY(f.state.DatesModified);
    QVERIFY(!f.state.ContactsLoaded);
    QCOMPARE(f.file().save(), DataFile::SaveResult::Refused);
    QCOMPARE(readFile(f.paths.file), restored);
}

void TestContactsFile::restoreAnsweredNoOrFailing()
{
    Fixture f;
    writeFile(f.paths.file, contactLine(QStringLiteral("Alt")));
    TestMessageBoxes boxes;
    TestFileDialogs dialogs;
    QVERIFY(f.file().load());
    f.state.ContactsModified = true;

    boxes.setNextAnswer(false);
    QCOMPARE(f.file().restore(), DataFile::CopyResult::Cancelled);
    QVERIFY(dialogs.titles.isEmpty());

    boxes.setNextAnswer(true);
    QCOMPARE(f.file().restore(), DataFile::CopyResult::Cancelled); // the dialog was cancelled
    QCOMPARE(dialogs.titles.size(), 1);
    QVERIFY(f.statuses.isEmpty());

    boxes.shown.clear();
    boxes.setNextAnswer(true);
    dialogs.answers << f.state.SystemDriveDir + QStringLiteral("gibt-es-nicht.dtb");
    QCOMPARE(f.file().restore(), DataFile::CopyResult::Failed);
    QCOMPARE(boxes.shown.size(), 2);
    QCOMPARE(boxes.shown[1].text, f.messages[Msg::RestoreFailed]);
    QCOMPARE(readFile(f.paths.file), contactLine(QStringLiteral("Alt")));
    QVERIFY(f.state.ContactsModified);
    QVERIFY(f.state.ContactsLoaded);
}

void TestContactsFile::newestExistingFile()
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a")), b = dir.filePath(QStringLiteral("b")),
                  c = dir.filePath(QStringLiteral("c"));
    const QDateTime t = QDateTime::currentDateTime().addDays(-1);
    for (const auto &[path, time] : {std::pair{a, t}, std::pair{b, t.addSecs(60)}, std::pair{c, t.addSecs(60)}}) {
        writeFile(path, "x");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
    }
    const QString missing = dir.filePath(QStringLiteral("missing"));
    QCOMPARE(NewestExistingFile({}), QString());
    QCOMPARE(NewestExistingFile({missing}), QString());
    QCOMPARE(NewestExistingFile({missing, a}), a);
    QCOMPARE(NewestExistingFile({a, b}), b);
    QCOMPARE(NewestExistingFile({b, a}), b);
    QCOMPARE(NewestExistingFile({c, b, a}), c); // a tie goes to the earlier path
    QCOMPARE(NewestExistingFile({b, c}), b);
    QCOMPARE(NewestExistingFile({dir.path(), a}), a); // a folder is no file
}

QTEST_GUILESS_MAIN(TestContactsFile)
#include "tst_contactsfile.moc"
