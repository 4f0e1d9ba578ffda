/*
 * Checks how IniFile and IniSection read and change INI files, down to the exact bytes on disk.
 * Tests that need a file work in a temporary directory of their own. Reading is checked by writing
 * known bytes, loading them and looking keys up; writing is checked by comparing the whole file
 * afterwards, so a changed line end or a lost comment counts as a failure. The switch that makes
 * writes fail is shared by the whole process, so it is reset after each test.
 */
#include "config/inifile.h"
#include "platform/ansitext.h"
#include "platform/errors.h"
#include "platform/files.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Returns the path, not an open file: f is closed on return, so its bytes have reached the file
// before the caller loads it. A short write aborts the whole run, since no later result would mean
// anything.
QString writeFile(const QTemporaryDir &dir, const QByteArray &bytes, const QString &name = QStringLiteral("t.ini"))
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write test file");
    return path;
}

// Opened without text mode, so CR LF and lone LF come back as they are stored. A file that can't
// be opened gives the same empty result as an empty one, so only a comparison with non-empty bytes
// proves that the file exists.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// Holds the awkward cases on purpose: a key twice in different case, a second section whose name
// differs only in case, a comment with an equals sign and a line without one. The umlauts are
// single Windows-1252 bytes. The e after them is written as \x65, because a plain e would be taken
// as another digit of the \xDF escape.
const QByteArray kSample = "; leading comment\r\n"
                           "[General]\r\n"
                           "Name=Anna\r\n"
                           "autostartcheck=1\r\n"
                           "AutostartCheck=0\r\n"
                           "; a comment=with equals\r\n"
                           "Quoted=\"  padded  \"\r\n"
                           "Blanks =  x  \r\n"
                           "NoEquals\r\n"
                           "Empty=\r\n"
                           "Eq=a=b\r\n"
                           "Umlaut=Gr\xFC\xDF\x65\r\n"
                           "\r\n"
                           "[general]\r\n"
                           "Name=Second section of the same name\r\n"
                           "\r\n"
                           "[Files]\r\n"
                           "ContactsFile1=contacts.dtb\r\n";

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// one named without it. cleanup() is the exception: it runs after each test function and each row.
class TestIniFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void lookUp_data();
    void lookUp();
    void sectionListsKeyLinesInFileOrder();
    void longSectionKeepsTheLookUpRules();
    void valuesAreCutAt2047();
    void lineFeedOnlyFilesAreRead();
    void missingFileHasNoSections();
    void writeReplacesOneLineAndKeepsEveryOtherByte_data();
    void writeReplacesOneLineAndKeepsEveryOtherByte();
    void writtenValuesCannotAddLines();
    void newFileGetsItsModeAndWritesKeepIt();
    void blankFileReplacesWhatStands();
    void failedWriteLeavesTheFile();
};

void TestIniFile::lookUp_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Needed besides the value, because a missing key and a key with nothing after the equals sign
    // both read as an empty string.
    QTest::addColumn<bool>("exists");

    QTest::newRow("plain") << "General"
                           << "Name"
                           << "Anna" << true;
    QTest::newRow("section case") << "GENERAL"
                                  << "Name"
                                  << "Anna" << true;
    // The sample has autostartcheck=1 before AutostartCheck=0. The result is 1, so the earlier
    // line wins even though the later one matches the case exactly.
    QTest::newRow("key case, first match wins") << "General"
                                                << "AutostartCheck"
                                                << "1" << true;
    QTest::newRow("missing key") << "General"
                                 << "Language"
                                 << "" << false;
    QTest::newRow("missing section") << "Alarm"
                                     << "AutostartAlarm"
                                     << "" << false;
    QTest::newRow("key of another section") << "General"
                                            << "ContactsFile1"
                                            << "" << false;
    // The sample line "; a comment=with equals" would split into just this key if comment lines
    // weren't skipped first.
    QTest::newRow("comment is no key") << "General"
                                       << "; a comment"
                                       << "" << false;
    QTest::newRow("quotes kept") << "General"
                                 << "Quoted"
                                 << "\"  padded  \"" << true;
    // The line is "Blanks =  x  ": the blank before the equals sign belongs to the key and those
    // after it to the value. The next row asks for the key without its blank and finds nothing.
    QTest::newRow("blanks kept in key and value") << "General"
                                                  << "Blanks "
                                                  << "  x  " << true;
    QTest::newRow("key is not trimmed") << "General"
                                        << "Blanks"
                                        << "" << false;
    QTest::newRow("line without equals is no key") << "General"
                                                   << "NoEquals"
                                                   << "" << false;
    QTest::newRow("empty value exists") << "General"
                                        << "Empty"
                                        << "" << true;
    QTest::newRow("value after the first equals") << "General"
                                                  << "Eq"
                                                  << "a=b" << true;
    QTest::newRow("Windows-1252") << "General"
                                  << "Umlaut"
                                  << "Grüße" << true;
    QTest::newRow("other section") << "Files"
                                   << "contactsfile1"
                                   << "contacts.dtb" << true;
}

void TestIniFile::lookUp()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, exists);

    QTemporaryDir dir;
    const IniFile file(writeFile(dir, kSample));
    // The same question goes through the file and through the section taken from it, and both ways
    // must agree on value and existence.
    QCOMPARE(file.value(section, key), value);
    QCOMPARE(file.section(section).value(key), value);
    QCOMPARE(file.section(section).hasKey(key), exists);
    QCOMPARE(file.hasKey(section, key), exists);
}

void TestIniFile::sectionListsKeyLinesInFileOrder()
{
    QTemporaryDir dir;
    const IniFile file(writeFile(dir, kSample));
    // Comments and the line without an equals sign are left out, while both spellings of the
    // repeated key stay. Nothing from the second section [general] is added, so the first section
    // of a name is the one used.
    const QStringList expected = {"Name=Anna",     "autostartcheck=1", "AutostartCheck=0", "Quoted=\"  padded  \"",
                                  "Blanks =  x  ", "Empty=",           "Eq=a=b",           "Umlaut=Grüße"};
    QCOMPARE(file.section(QStringLiteral("General")).lines(), expected);
    QVERIFY(file.section(QStringLiteral("Alarm")).isEmpty());
}

// A section of 100,000 keys: the first match still wins, and only A to Z are folded.
void TestIniFile::longSectionKeepsTheLookUpRules()
{
    QStringList lines;
    for (int i = 0; i < 100000; ++i)
        lines << QStringLiteral("Key%1=v%1").arg(i);
    // These lines replace Key30000, Key60000 and Key70000, which is why Key30000 must not be found
    // below.
    lines[30000] = QStringLiteral("dup=first");
    lines[60000] = QStringLiteral("DUP=second");
    lines[70000] = QStringLiteral("Äpfel=apples");
    const IniSection section(lines);

    QCOMPARE(section.value(QStringLiteral("Dup")), QStringLiteral("first"));
    QCOMPARE(section.value(QStringLiteral("KEY99999")), QStringLiteral("v99999"));
    // The folding reaches PFEL but not the Ä, so ÄPFEL matches the stored Äpfel, while äpfel in
    // the next check does not.
    QCOMPARE(section.value(QStringLiteral("ÄPFEL")), QStringLiteral("apples"));
    QVERIFY(!section.hasKey(QStringLiteral("äpfel")));
    QVERIFY(!section.hasKey(QStringLiteral("Key30000")));
    QVERIFY(!section.hasKey(QStringLiteral("Key100000")));
    // keys() keeps repeated keys, in file order and as spelled in the file, so an index into it
    // matches the line's index.
    QCOMPARE(section.keys().at(60000), QStringLiteral("DUP"));
}

void TestIniFile::valuesAreCutAt2047()
{
    QTemporaryDir dir;
    // One value lies well over the limit and one exactly on it: 3000 characters are cut to 2047,
    // and 2047 stay whole.
    const QByteArray longValue(3000, 'v');
    const QByteArray exact(2047, 'e');
    const IniFile file(writeFile(dir, "[S]\r\nLong=" + longValue + "\r\nExact=" + exact + "\r\n"));
    QCOMPARE(file.value(QStringLiteral("S"), QStringLiteral("Long")), QString(2047, QLatin1Char('v')));
    QCOMPARE(file.value(QStringLiteral("S"), QStringLiteral("Exact")), QString(2047, QLatin1Char('e')));
}

void TestIniFile::lineFeedOnlyFilesAreRead()
{
    QTemporaryDir dir;
    // The last line has no line end at all and must still count as a key line.
    const IniFile file(writeFile(dir, "[A]\nx=1\ny=2\n[B]\nz=3"));
    QCOMPARE(file.value(QStringLiteral("A"), QStringLiteral("y")), QStringLiteral("2"));
    QCOMPARE(file.value(QStringLiteral("B"), QStringLiteral("z")), QStringLiteral("3"));
}

void TestIniFile::missingFileHasNoSections()
{
    QTemporaryDir dir;
    // Loading a path where no file stands is no error; it acts like an empty file, which lets a
    // first write create it.
    const IniFile file(dir.filePath(QStringLiteral("none.ini")));
    QVERIFY(file.sectionNames().isEmpty());
    QCOMPARE(file.value(QStringLiteral("General"), QStringLiteral("Name")), QString());
}

void TestIniFile::writeReplacesOneLineAndKeepsEveryOtherByte_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // Mixes line ends on purpose: CR LF in the first section, LF in the second and none after the
    // last line.
    const QByteArray file = "; head comment\r\n"
                            "[General]\r\n"
                            "Name=Anna\r\n"
                            ";comment inside\r\n"
                            "StartTabsheetContacts=1\r\n"
                            "\r\n"
                            "[ListViews]\n"
                            "ListViewSortDates1Field=1\n"
                            "ListViewSortDates1Ascending=1";

    // The line takes the key as the caller spells it, so Name becomes name, but the section header
    // keeps its own case.
    QTest::newRow("replace, key in other case") << file << "general"
                                                << "name"
                                                << "Bernd" << QByteArray(file).replace("Name=Anna", "name=Bernd");
    QTest::newRow("replace in an LF section keeps its LF")
        << file << "ListViews"
        << "ListViewSortDates1Field"
        << "3" << QByteArray(file).replace("ListViewSortDates1Field=1", "ListViewSortDates1Field=3");
    QTest::newRow("add at the end of the section, before the blank line")
        << file << "General"
        << "Language"
        << "Grüße"
        << QByteArray(file).replace("StartTabsheetContacts=1\r\n",
                                    "StartTabsheetContacts=1\r\nLanguage=Gr\xFC\xDF\x65\r\n");
    // The last line is first closed with CR LF, then the new line follows. Added lines end in CR
    // LF even in a section that uses LF, unlike replaced ones.
    QTest::newRow("add to the last section without a final line end") << file << "ListViews"
                                                                      << "New"
                                                                      << "x" << QByteArray(file) + "\r\nNew=x\r\n";
    // The first CR LF ends the open last line and the second makes the blank line before the new
    // header. The empty file below gets no such blank line.
    QTest::newRow("add a section") << file << "Alarm"
                                   << "AutostartAlarm"
                                   << "1" << QByteArray(file) + "\r\n\r\n[Alarm]\r\nAutostartAlarm=1\r\n";
    QTest::newRow("first of two equal keys is replaced") << QByteArray("[S]\r\nk=1\r\nK=2\r\n") << "S"
                                                         << "K"
                                                         << "3" << QByteArray("[S]\r\nK=3\r\nK=2\r\n");
    QTest::newRow("empty file") << QByteArray() << "S"
                                << "k"
                                << "v" << QByteArray("[S]\r\nk=v\r\n");
}

void TestIniFile::writeReplacesOneLineAndKeepsEveryOtherByte()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    QTemporaryDir dir;
    const QString path = writeFile(dir, before);
    IniFile(path).writeValue(section, key, value);
    QCOMPARE(readFile(path), after);
    // Read through a new IniFile, so the value comes from the disk and not from the object that
    // wrote it.
    QCOMPARE(IniFile(path).value(section, key), value);
}

void TestIniFile::writtenValuesCannotAddLines()
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "[Mail-Configuration]\r\nSubject=x\r\n");
    // Left in place, the line breaks would turn the rest of the value into a section [Activation]
    // with a key of its own. They are dropped and the other characters kept, so all of it stays on
    // the Subject line.
    IniFile(path).writeValue(QStringLiteral("Mail-Configuration"), QStringLiteral("Subject"),
                             QStringLiteral("Hi\r\n[Activation]\nFileClose=0"));
    QCOMPARE(readFile(path), QByteArray("[Mail-Configuration]\r\nSubject=Hi[Activation]FileClose=0\r\n"));
    QVERIFY(!IniFile(path).sectionNames().contains(QStringLiteral("Activation")));
}

void TestIniFile::newFileGetsItsModeAndWritesKeepIt()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    IniFile(path).writeValue(QStringLiteral("Mail-Configuration"), QStringLiteral("Password"), QStringLiteral("123"));
    const auto others =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    // The first write created the file, and neither group nor others may read or write it. The
    // second write must not loosen that.
    QCOMPARE(QFile::permissions(path) & others, QFileDevice::Permissions());
    IniFile(path).writeValue(QStringLiteral("General"), QStringLiteral("Name"), QStringLiteral("x"));
    QCOMPARE(QFile::permissions(path) & others, QFileDevice::Permissions());
    // A file the user chose to share stays shared.
    QVERIFY(QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadGroup));
    IniFile(path).writeValue(QStringLiteral("General"), QStringLiteral("Name"), QStringLiteral("y"));
    QCOMPARE(QFile::permissions(path) & others, QFileDevice::ReadGroup);
}

void TestIniFile::blankFileReplacesWhatStands()
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, kSample);
    // Starts empty although a full file stands at the path, so saving drops all the old sections
    // instead of merging with them.
    IniFile file = IniFile::blank(path);
    QVERIFY(file.sectionNames().isEmpty());
    QCOMPARE(file.value(QStringLiteral("General"), QStringLiteral("Name")), QString());
    // Changes only the object in memory; save() puts it on disk, whereas writeValue() does both in
    // one call.
    file.setValue(QStringLiteral("Form1"), QStringLiteral("Form1.Caption"), QStringLiteral("Neu"));
    QCOMPARE(readFile(path), kSample); // nothing is touched before the save
    file.save();
    QCOMPARE(readFile(path), QByteArray("[Form1]\r\nForm1.Caption=Neu\r\n"));
}

void TestIniFile::failedWriteLeavesTheFile()
{
    QTemporaryDir dir;
    const QByteArray before = "[General]\r\nName=Anna\r\n";
    const QString path = writeFile(dir, before);
    IniFile file(path);
    // Set only after the file is written and loaded, so that writeValue() is the call that meets
    // the failure. It must throw, and the old content must still be there in full.
    Files::Testing::failWritesAfter(3);
    QVERIFY_THROWS_EXCEPTION(OsError,
                             file.writeValue(QStringLiteral("General"), QStringLiteral("Name"), QStringLiteral("B")));
    Files::Testing::failWritesAfter(-1);
    QCOMPARE(readFile(path), before);
}

void TestIniFile::cleanup()
{
    // A failed check leaves its test function at once and would skip the reset at the end of
    // failedWriteLeavesTheFile(), so the failure would carry over into later tests.
    Files::Testing::failWritesAfter(-1);
}

// Runs without a GUI application, so no display is needed. The moc file is included because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
