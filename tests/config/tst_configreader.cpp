/*
 * Runs ConfigReader over small config.ini files written to a temporary folder and checks what
 * arrives in AppState, Settings, the dialog's controls and the two list tables. StartRead is the
 * common path: it sets the folders, language files and columns first, then calls the section
 * readers, so a test supplies file text and looks at the fields. The default file from
 * DefaultConfig is checked as bytes and by reading it back. The last test edits a finished
 * StartRead and calls readBack on the same objects, which separates what a cancel refreshes from
 * what stays as the start applied it.
 */
#include "app/appstate.h"
#include "config/configreader.h"
#include "config/defaultconfig.h"
#include "config/featureswitches.h"
#include "config/inifile.h"
#include "lists/listtable.h"
#include "config/passwordcipher.h"
#include "contacts/contactcolumns.h"
#include "contacts/contactrecord.h"
#include "dates/datecolumns.h"
#include "dates/daterecord.h"
#include "platform/ansitext.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "support/testsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file that cannot be opened reads as an empty array, so callers see no difference between a
// missing file and an empty one.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // WriteOnly truncates, so writing to an existing path replaces its whole content; the
    // read-back test relies on that. The file is closed when f goes out of scope, so the bytes are
    // on disk before the caller starts to read.
    QFile f(path);
    // A short write counts as a failure as well. qFatal ends the whole run, because a failed
    // QVERIFY would only return from this helper and let the test go on without its file.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write test file");
}

// Everything the start reader fills, read from one config.ini.
struct StartRead
{
    // These members outlive the reader, which exists just inside the constructor. Tests look at
    // the results here, and the read-back test hands the same objects to a second reader.
    AppState state;
    Settings settings;
    KonfigurationControls controls;
    ListTable contacts;
    ListTable dates;

    explicit StartRead(const QString &configPath)
    {
        // The paths must be in place before the reading starts: readGeneral picks one of the two
        // language files, and readFiles puts DataDir straight in front of bare names, so it needs
        // its closing slash. With "/data/" the name my.dtb becomes /data/my.dtb.
        state.DataDir = QStringLiteral("/data/");
        state.GermanLanguageFilePath = QStringLiteral("/prog/language-german.ini");
        state.EnglishLanguageFilePath = QStringLiteral("/prog/language-english.ini");
        // Widths are applied to existing columns by position, so the columns have to be there
        // before readListViews. Their own widths stay wherever the file gives no usable number.
        contacts.setColumns(ContactColumns::definitions());
        dates.setColumns(DateColumns::definitions());
        const IniFile file(configPath);
        ConfigReader reader(file, state, settings, controls);
        reader.readGeneral();
        reader.readFiles();
        reader.readActivation();
        reader.readDelimiter();
        reader.readEventCheck();
        reader.readAlarm();
        reader.readMailConfiguration();
        reader.readAdditional();
        reader.readListViews(contacts, dates);
    }
};

// Collects the widths in column order, so that one comparison covers the whole table and a failure
// names the first index that differs.
QList<int> widths(const ListTable &table)
{
    QList<int> result;
    for (const ListColumn &c : table.columns())
        result << c.width;
    return result;
}

} // namespace

// Qt Test finds the tests through the private slots and runs a slot ending in _data first to get
// the rows for its partner. One object serves the whole run, so m_dir and m_counter are shared by
// all tests and rows.
class TestConfigReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void defaultFile_data();
    void defaultFile();
    void englishDefaultDiffersInItsTextsAlone();
    void defaultFileIsPrivate();
    void failedDefaultWriteLeavesNoFile();
    void defaultFileReadsBack();
    void emptyFileReadsAsMissingKeys();
    void generalSection_data();
    void generalSection();
    void filePaths();
    void dataFileKeysStandForTheirDefaults_data();
    void dataFileKeysStandForTheirDefaults();
    void activationSwitches();
    void delimiters_data();
    void delimiters();
    void eventCheckNumbers();
    void alarmSection();
    void mailSection();
    void additionalSection();
    void listViewsSection();
    void readBackTargetsOnlyTheControls();

private:
    QString write(const QByteArray &content);
    // The folder and everything in it are removed when the test object is destroyed.
    QTemporaryDir m_dir;
    int m_counter = 0;
};

void TestConfigReader::init()
{
    // Qt Test calls init before each test function and each data row, and a failure here keeps
    // that test from running.
    QVERIFY(m_dir.isValid());
}

void TestConfigReader::cleanup()
{
    // Lifts the write limit after every test. A check that fails in the middle of
    // failedDefaultWriteLeavesNoFile returns before that test's own reset, and without this line
    // the limit would carry over into the tests that follow.
    Files::Testing::failWritesAfter(-1);
}

QString TestConfigReader::write(const QByteArray &content)
{
    // The counter goes up before it is used and is not reset between tests, so the names run
    // config1.ini, config2.ini and so on, and a test can hold several files at once.
    const QString path = m_dir.filePath(QStringLiteral("config%1.ini").arg(++m_counter));
    writeFile(path, content);
    return path;
}

void TestConfigReader::defaultFile_data()
{
    QTest::addColumn<bool>("englishMarker");
    QTest::addColumn<QString>("golden");
    // The row pairs the presence of the marker file with the expected bytes; the golden name also
    // serves as the name of the file written.
    QTest::newRow("German") << false << "config-default-german.ini";
    QTest::newRow("English marker") << true << "config-default-english.ini";
}

void TestConfigReader::defaultFile()
{
    QFETCH(bool, englishMarker);
    QFETCH(QString, golden);

    // Each row gets its own program folder, because the existence of english.dtb there selects the
    // language. In a shared folder the marker of one row would still be present for the next.
    QTemporaryDir program;
    if (englishMarker)
        writeFile(program.filePath(QStringLiteral("english.dtb")), QByteArray());
    const QString path = m_dir.filePath(golden);
    DefaultConfig::write(path, program.path() + QLatin1Char('/'));
    // tests/data/config-default-german.ini and -english.ini came with the commit that built the
    // defaults: the config.ini of a first start as documented, section by section and key by key,
    // in its bytes (Windows-1252, CR LF). A change to the defaults changes them in the same
    // commit. They hold no comment line, since they are compared whole, here and by the main
    // window's tests.
    QCOMPARE(readFile(path), readFile(testDataPath(golden)));
}

void TestConfigReader::englishDefaultDiffersInItsTextsAlone()
{
    // The English default is the German one with exactly these keys changed: the language, the
    // mail templates and the category names. Every other line, and the order, is the same.
    const QStringList changed{"Language",        "Body-Template_1", "Body-Template_2",   "Body-Template_3",
                              "Body-Template_4", "Body-Template_5", "ContactCategories", "DateCategories"};
    // Two program folders, of which just the English one holds the marker. Its content plays no
    // part, so an empty file is enough.
    QTemporaryDir german, english;
    writeFile(english.filePath(QStringLiteral("english.dtb")), QByteArray());
    const QString germanPath = m_dir.filePath(QStringLiteral("german.ini"));
    const QString englishPath = m_dir.filePath(QStringLiteral("english.ini"));
    DefaultConfig::write(germanPath, german.path() + QLatin1Char('/'));
    DefaultConfig::write(englishPath, english.path() + QLatin1Char('/'));

    // Splitting at the line feed leaves the carriage return at the end of each piece on both
    // sides, so it doesn't disturb the comparison.
    const QList<QByteArray> germanLines = readFile(germanPath).split('\n');
    const QList<QByteArray> englishLines = readFile(englishPath).split('\n');
    // Must come before the loop, which uses one index for both lists.
    QCOMPARE(englishLines.size(), germanLines.size());
    QStringList differing;
    for (int i = 0; i < germanLines.size(); ++i) {
        // The key is the text before the first equals sign. A section heading has none, so the
        // whole heading is taken and compared, which pins the sections and their order too.
        const QByteArray key = germanLines.at(i).split('=').first();
        QCOMPARE(englishLines.at(i).split('=').first(), key);
        if (englishLines.at(i) != germanLines.at(i))
            differing << QString::fromLatin1(key);
    }
    // The differing keys are collected in file order, so the list of expected keys has to be in
    // that order as well.
    QCOMPARE(differing, changed);
    // The loop shows that the Language line differs but not what it says, so its value is checked
    // by reading the file.
    QCOMPARE(IniFile(englishPath).value(QStringLiteral("General"), QStringLiteral("Language")),
             QStringLiteral("English"));
}

void TestConfigReader::defaultFileIsPrivate()
{
    // The folder "none" is not created, so no marker can be found there and the German default is
    // written.
    const QString path = m_dir.filePath(QStringLiteral("private.ini"));
    DefaultConfig::write(path, m_dir.path() + QStringLiteral("/none/"));
    // Qt may report the rights of the current user next to those of the owner, so the user bits
    // are masked out first. What is left must be exactly read and write for the owner; a single
    // right for the group or others makes the comparison fail.
    QCOMPARE(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TestConfigReader::failedDefaultWriteLeavesNoFile()
{
    const QString path = m_dir.filePath(QStringLiteral("failed.ini"));
    // The limit is reached before the default file is complete, so the write fails partway and has
    // to come out as an OsError.
    Files::Testing::failWritesAfter(100);
    QVERIFY_THROWS_EXCEPTION(OsError, DefaultConfig::write(path, m_dir.path() + QLatin1Char('/')));
    Files::Testing::failWritesAfter(-1);
    // A cut-off file left on disk would be read at the next start as one whose remaining keys are
    // missing, so the failed write has to take its file away again.
    QVERIFY(!QFile::exists(path));
}

void TestConfigReader::defaultFileReadsBack()
{
    const QString path = m_dir.filePath(QStringLiteral("default.ini"));
    DefaultConfig::write(path, m_dir.path() + QStringLiteral("/none/"));
    const StartRead r(path);
    // The path comes from the AppState set up in StartRead; the file itself holds just the name of
    // the language.
    QCOMPARE(r.settings.LanguageFilePath, QStringLiteral("/prog/language-german.ini"));
    QCOMPARE(r.settings.ContactsFilePath, QStringLiteral("/data/contacts.dtb"));
    QCOMPARE(r.settings.DeactivatedFeatures, QStringList());
    QVERIFY(r.settings.SaveRequestOnClose);
    QVERIFY(r.settings.AutostartCheck);
    QCOMPARE(r.settings.AlarmMinutesBefore, 10);
    // The setting holds the number 10, while the dialog shows it as text padded to three digits.
    QCOMPARE(r.controls.AlarmMinutesBefore, QStringLiteral("010"));
    QCOMPARE(r.controls.ColorContactsRight, ColorText::Color(0x000080FF));
    // The extra parentheses keep the preprocessor from taking the commas inside the braces as
    // further macro arguments. The same holds for the other braced lists in these comparisons.
    QCOMPARE(r.settings.ContactCategoryItems, (QStringList{"Privat", "Geschäftlich", "Verwandtschaft"}));
    // The bars in a template reach the controls exactly as they are stored; the reader does not
    // turn them into anything else.
    QCOMPARE(
        r.controls.BodyTemplates[0],
        QStringLiteral("Hallo [Firstname],||ALLES GUTE zu Deinem [Age]. Geburtstag!||Viele liebe Grüße|X, Y und Z"));
    QCOMPARE(widths(r.dates), (QList<int>{200, 90, 80, 35, 80, 35, 120, 120, 120}));
    QCOMPARE(r.settings.ListViewColumnWidthContacts, DefaultConfig::contactsColumnWidths());
    // Pins the number of feature switches, so this figure has to change together with the list of
    // keys.
    QCOMPARE(FeatureSwitches::keys().size(), 53);
}

void TestConfigReader::emptyFileReadsAsMissingKeys()
{
    // With neither sections nor keys, each value below is the result of the reader's rule for a
    // missing key. These results differ in places from the default file.
    const StartRead r(write(QByteArray()));
    // General
    QVERIFY(r.controls.StartContacts);
    QVERIFY(!r.controls.LanguageEnglish);
    // Activation: nothing hidden, asks on closing
    QVERIFY(r.settings.DeactivatedFeatures.isEmpty());
    QVERIFY(r.settings.SaveRequestOnClose);
    // Event-Check: off, limits 10 4 10 4, option 1
    QVERIFY(!r.settings.AutostartCheck);
    // The default file switches this check on, but a missing key leaves it off. An empty
    // config.ini is therefore not equal to a fresh default one.
    QVERIFY(!r.controls.AutostartCheck);
    QVERIFY(!r.controls.ContactsActivated);
    QVERIFY(!r.controls.DatesActivated);
    // The setting keeps the option as text and the control keeps it as a number, so both forms are
    // checked.
    QCOMPARE(r.settings.AutostartCheckOption, QStringLiteral("1"));
    QCOMPARE(r.controls.AutostartCheckOption, 1);
    QCOMPARE(r.settings.LimitContactsDaysBefore, 10);
    QCOMPARE(r.settings.LimitContactsDaysAfter, 4);
    QCOMPARE(r.settings.LimitDatesDaysBefore, 10);
    QCOMPARE(r.settings.LimitDatesDaysAfter, 4);
    // Alarm off, mailto on at start, sort keys 1 2 3 ascending
    QVERIFY(!r.controls.AutostartAlarm);
    QVERIFY(!r.controls.AlarmAudioSignalRepeatEnabled);
    // This result belongs to the start. readBack takes the same missing key as off, as
    // readBackTargetsOnlyTheControls shows.
    QVERIFY(r.controls.ExternalStandardMailProgram);
    QCOMPARE(r.controls.SortField, (std::array<int, 3>{1, 2, 3}));
    QCOMPARE(r.controls.SortAscending, (std::array<bool, 3>{true, true, true}));
    // Colours as built, no categories, default widths
    QCOMPARE(r.controls.ColorDatesRight, ColorText::Color(0x0040FF00));
    QVERIFY(r.settings.ContactCategoryItems.isEmpty());
    // A missing widths key puts the built-in default text into the setting, so the setting is
    // filled even though the file says nothing.
    QCOMPARE(r.settings.ListViewColumnWidthDates, DefaultConfig::kDatesColumnWidths);
    // The round brackets matter: they make FieldCount entries of 120, while braces would make a
    // list of just two numbers.
    QCOMPARE(widths(r.contacts), QList<int>(ContactRecord::FieldCount, 120));
}

void TestConfigReader::generalSection_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("startContacts");
    QTest::addColumn<QString>("userName");

    QTest::newRow("English") << QByteArray("[General]\r\nLanguage=English\r\nStartTabsheetContacts=0\r\nName=Anna\r\n")
                             << true << false << "Anna";
    // The value is compared with its case, so "english" is not the English choice and falls to
    // German. Section and key names are treated differently, see the last row.
    QTest::newRow("english in lower case is German")
        << QByteArray("[General]\r\nLanguage=english\r\n") << false << true << "";
    // Empty counts like missing here, and the contacts view is left for the value 0.
    QTest::newRow("empty start view is contacts")
        << QByteArray("[General]\r\nStartTabsheetContacts=\r\n") << false << true << "";
    // Section and key names match in any case, so name and NAME are the same key given twice. The
    // first one wins, which gives Bernd and not Carl.
    QTest::newRow("key in other case") << QByteArray("[GENERAL]\r\nname=Bernd\r\nNAME=Carl\r\n") << false << true
                                       << "Bernd";
}

void TestConfigReader::generalSection()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, english);
    QFETCH(bool, startContacts);
    // Rows without a Name key expect "", which also matches a null QString, since QString compares
    // the two as equal.
    QFETCH(QString, userName);

    const StartRead r(write(content));
    QCOMPARE(r.controls.LanguageEnglish, english);
    QCOMPARE(r.settings.LanguageFilePath,
             english ? QStringLiteral("/prog/language-english.ini") : QStringLiteral("/prog/language-german.ini"));
    // Choosing English from code counts as a language choice for the next OK.
    QCOMPARE(r.state.LanguageChanged, english);
    QCOMPARE(r.controls.StartContacts, startContacts);
    QCOMPARE(r.settings.UserName, userName);
    QCOMPARE(r.controls.Name, userName);
}

void TestConfigReader::filePaths()
{
    // One file covers the path forms: a bare name, an absolute path, a relative path with either
    // slash, and empty export names.
    const StartRead r(write("[Files]\r\n"
                            "ContactsFile1=my.dtb\r\n"
                            "ContactsFile2=/abs/backup.bak\r\n"
                            "ContactsFile3=sub\\b2.bak\r\n"
                            "ContactsFile4=sub/b3.bak\r\n"
                            "ExportContactsFile2=\r\n"
                            "ExportContactsFile5=\r\n"));
    // A bare name gets the data folder in front of it.
    QCOMPARE(r.settings.ContactsFilePath, QStringLiteral("/data/my.dtb"));
    QCOMPARE(r.settings.ContactsBackupPath1, QStringLiteral("/abs/backup.bak"));
    // A separator of either kind means the user gave a path, and it is kept as written. So
    // sub\b2.bak stays relative and is not moved below /data/.
    QCOMPARE(r.settings.ContactsBackupPath2, QStringLiteral("sub\\b2.bak"));
    QCOMPARE(r.settings.ContactsBackupPath3, QStringLiteral("sub/b3.bak"));
    // For this export key an empty value stays empty, and joining it to the data folder gives the
    // folder alone.
    QCOMPARE(r.settings.AllContactsTxtPath, QStringLiteral("/data/"));
    // This key differs from ExportContactsFile2 above: an empty value brings back its default
    // name, in the control and in the path.
    QCOMPARE(r.controls.ExportContactsFile5, QStringLiteral("mail-datensaetze.csv"));
    QCOMPARE(r.settings.ContactsCsvPath, QStringLiteral("/data/mail-datensaetze.csv"));
    // The control shows the name as the file has it, without the data folder.
    QCOMPARE(r.controls.ContactsFile1, QStringLiteral("my.dtb"));
    QCOMPARE(r.settings.DatesFilePath, QStringLiteral("/data/dates.dtb"));
}

void TestConfigReader::dataFileKeysStandForTheirDefaults_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("names"); // ContactsFile1 to 4, DatesFile1 to 4, as the dialog shows them

    // The order is that of the shown and paths lists in the test; all three are compared by
    // position.
    const QStringList defaults{"contacts.dtb", "contacts1.bak", "contacts2.bak", "contacts3.bak",
                               "dates.dtb",    "dates1.bak",    "dates2.bak",    "dates3.bak"};
    // What the settings dialog's OK writes into a config.ini deleted while the program ran.
    QTest::newRow("section without the data-file keys")
        << QByteArray("[Files]\r\nExportContactsFile1=export-contact.txt\r\n") << defaults;
    QTest::newRow("no section Files") << QByteArray("[General]\r\nName=Anna\r\n") << defaults;
    QTest::newRow("empty values") << QByteArray("[Files]\r\nContactsFile1=\r\nContactsFile2=\r\nContactsFile3=\r\n"
                                                "ContactsFile4=\r\nDatesFile1=\r\nDatesFile2=\r\nDatesFile3=\r\n"
                                                "DatesFile4=\r\n")
                                  << defaults;
    // The key number is one ahead of the backup number: the empty DatesFile3 gives dates2.bak,
    // while DatesFile4 carries the name old3.bak.
    QTest::newRow("some given, the others default")
        << QByteArray("[Files]\r\nContactsFile1=my.dtb\r\nDatesFile3=\r\nDatesFile4=old3.bak\r\n")
        << QStringList{"my.dtb",    "contacts1.bak", "contacts2.bak", "contacts3.bak",
                       "dates.dtb", "dates1.bak",    "dates2.bak",    "old3.bak"};
}

// A data-file key that is missing or empty stands for its default name, so the file and each
// backup is a file in the data folder, never the folder itself.
void TestConfigReader::dataFileKeysStandForTheirDefaults()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, names);

    const StartRead r(write(content));
    const QStringList shown{r.controls.ContactsFile1, r.controls.ContactsFile2, r.controls.ContactsFile3,
                            r.controls.ContactsFile4, r.controls.DatesFile1,    r.controls.DatesFile2,
                            r.controls.DatesFile3,    r.controls.DatesFile4};
    const QStringList paths{r.settings.ContactsFilePath,    r.settings.ContactsBackupPath1,
                            r.settings.ContactsBackupPath2, r.settings.ContactsBackupPath3,
                            r.settings.DatesFilePath,       r.settings.DatesBackupPath1,
                            r.settings.DatesBackupPath2,    r.settings.DatesBackupPath3};
    QCOMPARE(shown, names);
    // The expected path is the plain joining of folder and name, so rows for this test must use
    // names without a slash.
    QStringList expectedPaths;
    for (const QString &name : names)
        expectedPaths << QStringLiteral("/data/") + name;
    QCOMPARE(paths, expectedPaths);
}

void TestConfigReader::activationSwitches()
{
    // A feature is switched off by exactly "0". The blank in "HelpInfo= 0" survives the reading,
    // so that feature stays on and is absent from the list below.
    const StartRead r(write("[Activation]\r\n"
                            "FileBackupContacts=0\r\n"
                            "FileBackupDates=0\r\n"
                            "FileRestoreContacts=0\r\n"
                            "EventsAlarm=0\r\n"
                            "HelpInfo= 0\r\n"
                            "helpwebfaq=0\r\n"
                            "OthersSaveRequestOnClose=0\r\n"));
    // The key written as helpwebfaq is found in spite of its case and is listed in the spelling
    // HelpWebFAQ. The comparison also fixes the order of the list.
    QCOMPARE(r.settings.DeactivatedFeatures,
             (QStringList{"FileBackupContacts", "FileBackupDates", "FileRestoreContacts", "EventsAlarm", "HelpWebFAQ",
                          "OthersSaveRequestOnClose"}));
    QVERIFY(!r.settings.SaveRequestOnClose);
    // Keys and window objects do not match one to one. MenuDateiDatensicherung is hidden when both
    // backup keys are off, while a single restore key hides its own entry and leaves the menu
    // above it visible.
    const QStringList hidden = FeatureSwitches::hiddenObjects(r.settings.DeactivatedFeatures);
    QVERIFY(hidden.contains(QStringLiteral("MenuDateiDatensicherung"))); // both backups off
    QVERIFY(!hidden.contains(QStringLiteral("MenuDateiDatenwiederherstellung"))); // one restore off
    QVERIFY(hidden.contains(QStringLiteral("MenuDateiDawiKontakte")));
    QVERIFY(hidden.contains(QStringLiteral("ToolButtonAlarm")));
    QVERIFY(hidden.contains(QStringLiteral("MenuEreignisseAlarmAus")));
    QVERIFY(!hidden.contains(QStringLiteral("MenuHilfeInfo")));
}

void TestConfigReader::delimiters_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("delimiter");

    // The setting keeps the whole text ";x", and the delimiter in use is its first character.
    QTest::newRow("two characters") << QByteArray(";x") << ";x"
                                    << ";";
    // An unusable value is replaced in the setting as well, so the dialog shows the bar that is
    // really in use. The next two rows follow the same rule.
    QTest::newRow("empty") << QByteArray("") << "|"
                           << "|";
    QTest::newRow("double quote") << QByteArray("\"") << "|"
                                  << "|";
    QTest::newRow("end-of-file mark") << QByteArray("\x1A") << "|"
                                      << "|";
}

void TestConfigReader::delimiters()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, setting);
    QFETCH(QString, delimiter);
    // The value goes in as raw bytes, so the control character of the last row reaches the file
    // unchanged.
    const StartRead r(write("[Delimiter]\r\nDelimiterContactsFile=" + value + "\r\n"));
    QCOMPARE(r.settings.DelimiterContactsFile, setting);
    QCOMPARE(r.controls.DelimiterContactsFile, setting);
    // The delimiter is a single character and is made a string here to compare it with the column
    // from the row.
    QCOMPARE(QString(r.settings.ContactsDelimiter), delimiter);
    QCOMPARE(QString(r.settings.DatesDelimiter), QStringLiteral("|")); // missing
}

void TestConfigReader::eventCheckNumbers()
{
    // The numbers mix valid and unusable text. "010" is read as decimal and gives 10, while "x"
    // and "$10" are no numbers and give the default 4.
    const StartRead r(write("[Event-Check]\r\n"
                            "AutostartCheck= 1\r\n"
                            "AutostartCheckOption=4\r\n"
                            "ContactsActivated=1\r\n"
                            "LimitContactsDaysBefore=50\r\n"
                            "LimitContactsDaysAfter=x\r\n"
                            "LimitDatesDaysBefore=010\r\n"
                            "LimitDatesDaysAfter=$10\r\n"));
    // The blank before the 1 is part of the value, and this switch is on for exactly "1".
    QVERIFY(!r.settings.AutostartCheck);
    QVERIFY(!r.controls.AutostartCheck);
    QCOMPARE(r.settings.AutostartCheckOption, QStringLiteral("4"));
    QCOMPARE(r.controls.AutostartCheckOption, 4);
    QVERIFY(r.controls.ContactsActivated);
    QCOMPARE(r.settings.LimitContactsDaysBefore, 50); // the box shows no selection
    QCOMPARE(r.controls.LimitContactsDaysBefore, 50);
    QCOMPARE(r.settings.LimitContactsDaysAfter, 4);
    QCOMPARE(r.settings.LimitDatesDaysBefore, 10);
    QCOMPARE(r.settings.LimitDatesDaysAfter, 4);

    // Option 4 is accepted above, but 5 lies outside the range and goes back to option 1.
    const StartRead other(write("[Event-Check]\r\nAutostartCheckOption=5\r\n"));
    QCOMPARE(other.settings.AutostartCheckOption, QStringLiteral("1"));
}

void TestConfigReader::alarmSection()
{
    const StartRead r(
        write("[Alarm]\r\nAlarmAudioSignal=0\r\nAlarmAudioSignalRepeat=1\r\nAlarmMinutesBefore=1500\r\n"));
    // The repeat choice is read even though the signal is off. AlarmAudioSignal=0 just disables
    // the repeat control, so the stored choice is not lost.
    QVERIFY(r.controls.AlarmAudioSignalRepeat);
    QVERIFY(!r.controls.AlarmAudioSignalRepeatEnabled);
    QVERIFY(r.settings.AlarmAudioSignalRepeat);
    // The setting keeps the full 1500 minutes, while the three-digit text of the control stops at
    // 999.
    QCOMPARE(r.settings.AlarmMinutesBefore, 1500);
    QCOMPARE(r.controls.AlarmMinutesBefore, QStringLiteral("999"));

    const StartRead five(write("[Alarm]\r\nAlarmMinutesBefore=5\r\n"));
    QCOMPARE(five.controls.AlarmMinutesBefore, QStringLiteral("005"));
    QCOMPARE(five.settings.AlarmMinutesBefore, 5);

    // Text that is no number gives the default of 10 minutes in both places.
    const StartRead bad(write("[Alarm]\r\nAlarmMinutesBefore=soon\r\n"));
    QCOMPARE(bad.controls.AlarmMinutesBefore, QStringLiteral("010"));
    QCOMPARE(bad.settings.AlarmMinutesBefore, 10);
}

void TestConfigReader::mailSection()
{
    // Made with the cipher itself, so the test does not depend on a fixed stored form. The result
    // is made of digits, and toLatin1 loses nothing.
    const QString stored = PasswordCipher::Encrypt(QStringLiteral("s3cret"));
    const StartRead r(write("[Mail-Configuration]\r\nSMTP-Hostname=mail.example.org\r\nPassword=" + stored.toLatin1()
                            + "\r\nBody-Template_3=Hi||there\r\nExternal-Standard-Mail-Program=2\r\n"));
    QCOMPARE(r.controls.SMTPHostname, QStringLiteral("mail.example.org"));
    QCOMPARE(r.controls.Password, QStringLiteral("s3cret"));
    // The keys count from 1 and the array from 0, so Body-Template_3 lands at index 2.
    QCOMPARE(r.controls.BodyTemplates[2], QStringLiteral("Hi||there"));
    QVERIFY(r.controls.ExternalStandardMailProgram); // anything but "0" at start

    // "plain" is no stored form the cipher can read. The control stays empty and does not show the
    // raw text from the file.
    const StartRead bad(write("[Mail-Configuration]\r\nPassword=plain\r\nExternal-Standard-Mail-Program=0\r\n"));
    QCOMPARE(bad.controls.Password, QString());
    QVERIFY(!bad.controls.ExternalStandardMailProgram);
}

void TestConfigReader::additionalSection()
{
    // The map address contains an equals sign itself, so the test also shows that the first one in
    // a line separates key and value and later ones belong to the value.
    const StartRead r(write("[Additional]\r\n"
                            "Contacts-SearchOnTyping=1\r\n"
                            "Contacts-RemovedColumnsInSearchresult=1,5,x,46\r\n"
                            "Debug=1\r\n"
                            "Contacts-URLMap=https://maps.example.org/?q=[City]\r\n"
                            "ColorContactsLeft=clRed\r\n"
                            "ColorContactsRight=$00102030\r\n"
                            "ColorDatesRight=orange\r\n"
                            "ContactCategories=a||b|\r\n"
                            "DateCategories= x |\r\n"));
    QVERIFY(r.settings.SearchOnTyping);
    QVERIFY(r.controls.SearchOnTyping);
    // Columns count from 1 in the file and from 0 in the list, so 1 and 5 become 0 and 4. The word
    // x is skipped, and so is 46, which lies past the last contacts column.
    QCOMPARE(r.settings.SearchResultHiddenColumns, (QList<int>{0, 4}));
    // The control keeps the text as it stands in the file, with the pieces the list has dropped.
    QCOMPARE(r.controls.RemovedColumnsInSearchresult, QStringLiteral("1,5,x,46"));
    QVERIFY(r.settings.DebugMode);
    QVERIFY(r.controls.Debug);
    QCOMPARE(r.settings.ContactsURLMap, QStringLiteral("https://maps.example.org/?q=[City]"));
    QCOMPARE(r.controls.ContactsURLMap, r.settings.ContactsURLMap);
    // Red sits in the lowest byte of a colour value and blue in the third, so clRed is 0x0000FF
    // and clBlue, used further down, is 0xFF0000.
    QCOMPARE(r.controls.ColorContactsLeft, ColorText::Color(0x0000FF));
    QCOMPARE(r.controls.ColorContactsRight, ColorText::Color(0x00102030));
    QCOMPARE(r.controls.ColorDatesLeft, KonfigurationControls::kDefaultColorDatesLeft); // missing
    QCOMPARE(r.controls.ColorDatesRight, KonfigurationControls::kDefaultColorDatesRight); // no colour
    // Empty pieces between bars make no category, so "a||b|" gives two. The control keeps the
    // bars.
    QCOMPARE(r.settings.ContactCategoryItems, (QStringList{"a", "b"}));
    QCOMPARE(r.controls.ContactCategories, QStringLiteral("a||b|"));
    // Blanks belong to the category name and are not trimmed.
    QCOMPARE(r.settings.DateCategoryItems, QStringList{" x "});

    // Both switches need exactly "1", so neither "yes" nor "01" turns them on.
    const StartRead off(write("[Additional]\r\nDebug=yes\r\nContacts-SearchOnTyping=01\r\n"));
    QVERIFY(!off.settings.DebugMode);
    QVERIFY(!off.controls.Debug);
    QVERIFY(!off.settings.SearchOnTyping);
}

void TestConfigReader::listViewsSection()
{
    const StartRead r(write("[ListViews]\r\n"
                            "ListViewColumnWidthDates=300|x|80|\r\n"
                            "ListViewColumnWidthContacts=10|20\r\n"
                            "ListViewSortDates1Field=4\r\n"
                            "ListViewSortDates2Field=zwei\r\n"
                            "ListViewSortDates1Ascending=0\r\n"
                            "ListViewSortDates2Ascending=no\r\n"));
    // Only fields that hold a number change their column: 300 and 80 are applied, x leaves the
    // second column at 90, and the columns after the text keep their own widths.
    QCOMPARE(widths(r.dates), (QList<int>{300, 90, 80, 35, 80, 35, 120, 120, 120}));
    // A width counts when a bar follows it. In "10|20" that is true for 10 alone, so the second
    // column stays at 120.
    QList<int> contactWidths(ContactRecord::FieldCount, 120);
    contactWidths[0] = 10;
    QCOMPARE(widths(r.contacts), contactWidths);
    // The setting holds the text from the file, including the field that could not be applied.
    QCOMPARE(r.settings.ListViewColumnWidthDates, QStringLiteral("300|x|80|"));
    // Each sort key falls back to its own number: 4 is taken from the file, "zwei" gives 2 for the
    // second key, and the missing third gives 3.
    QCOMPARE(r.settings.ListViewSortDates1Field, 4);
    QCOMPARE(r.settings.ListViewSortDates2Field, 2);
    QCOMPARE(r.settings.ListViewSortDates3Field, 3);
    QCOMPARE(r.controls.SortField, (std::array<int, 3>{4, 2, 3}));
    // A direction is descending for exactly "0". The word "no" and the missing third key both
    // leave it ascending.
    QCOMPARE(r.controls.SortAscending, (std::array<bool, 3>{false, true, true}));
    QCOMPARE(r.controls.SortFieldItems.size(), DateRecord::FieldCount); // one per dates column
    QCOMPARE(r.controls.SortFieldItems.first(), QStringLiteral("Thema"));
}

void TestConfigReader::readBackTargetsOnlyTheControls()
{
    // Every value here that the second version of the file sets again gets a different one there,
    // so each check below can tell which of the two was used.
    const QString path =
        write("[General]\r\nName=Anna\r\n"
              "[Files]\r\nContactsFile1=contacts.dtb\r\nExportContactsFile1=one.txt\r\n"
              "[Additional]\r\nDebug=1\r\nContacts-SearchOnTyping=1\r\nContacts-URLMap=m1\r\nContactCategories=a|b\r\n"
              "[Mail-Configuration]\r\nSubject=S1\r\n"
              "[ListViews]\r\nListViewColumnWidthDates=1|2|\r\nListViewSortDates3Ascending=0\r\n");
    // Not const, unlike in the other tests, because the dialog edits are made directly on its
    // members.
    StartRead r(path);
    QVERIFY(r.settings.DebugMode);
    QVERIFY(r.controls.ExternalStandardMailProgram); // missing: on at start

    // The user edits the dialog, then cancels after the file changed on disk.
    r.controls.Debug = false;
    r.controls.Subject = QStringLiteral("typed");
    r.controls.LanguageEnglish = true;
    // Cleared so that a true value further down can come from readBack alone. There the control
    // goes from English back to German, and that counts as a language change.
    r.state.LanguageChanged = false;
    writeFile(path,
              "[General]\r\nName=Bernd\r\nLanguage=German\r\n"
              "[Files]\r\nContactsFile1=other.dtb\r\nExportContactsFile1=two.txt\r\n"
              "[Activation]\r\nFileClose=0\r\n"
              "[Additional]\r\nDebug=0\r\nContacts-SearchOnTyping=0\r\nContacts-URLMap=m2\r\nContactCategories=c\r\n"
              "ColorContactsLeft=clBlue\r\n"
              "[Mail-Configuration]\r\nSubject=S2\r\n"
              "[ListViews]\r\nListViewColumnWidthDates=7|7|\r\nListViewSortDates3Ascending=1\r\n");
    // The file has to be opened anew after the change; the IniFile used by StartRead ended with
    // its constructor.
    const IniFile file(path);
    // readBack gets the same state, settings and controls but no list tables, so column widths are
    // out of its reach.
    ConfigReader(file, r.state, r.settings, r.controls).readBack();

    // Controls follow the file.
    QCOMPARE(r.controls.Name, QStringLiteral("Bernd"));
    // Some settings do follow the file on a cancel: the user name here and the export path below
    // change together with their controls.
    QCOMPARE(r.settings.UserName, QStringLiteral("Bernd"));
    QVERIFY(!r.controls.LanguageEnglish);
    QVERIFY(r.state.LanguageChanged);
    QCOMPARE(r.controls.ExportContactsFile1, QStringLiteral("two.txt"));
    QCOMPARE(r.settings.SingleContactTxtPath, QStringLiteral("/data/two.txt"));
    QCOMPARE(r.controls.Subject, QStringLiteral("S2"));
    QVERIFY(!r.controls.ExternalStandardMailProgram); // missing: off when cancelling
    QVERIFY(!r.controls.Debug);
    QVERIFY(!r.controls.SearchOnTyping);
    QCOMPARE(r.controls.ContactsURLMap, QStringLiteral("m2"));
    QCOMPARE(r.controls.ContactCategories, QStringLiteral("c"));
    QCOMPARE(r.controls.ColorContactsLeft, ColorText::Color(0xFF0000));
    QVERIFY(r.controls.SortAscending[2]);

    // What the start applied stays.
    QCOMPARE(r.settings.LanguageFilePath, QStringLiteral("/prog/language-german.ini"));
    QCOMPARE(r.settings.ContactsFilePath, QStringLiteral("/data/contacts.dtb"));
    // The name of the data file is left out of the refresh, so the control still names the file
    // that ContactsFilePath points to. The export names above are refreshed.
    QCOMPARE(r.controls.ContactsFile1, QStringLiteral("contacts.dtb"));
    // The new file has FileClose=0, but features are hidden at the start and a cancel does not
    // change them.
    QVERIFY(r.settings.DeactivatedFeatures.isEmpty());
    QVERIFY(r.settings.DebugMode);
    QVERIFY(r.settings.SearchOnTyping);
    // The control shows m2 from the new file while the setting keeps m1. The debug, search and
    // category values above and below divide in the same way.
    QCOMPARE(r.settings.ContactsURLMap, QStringLiteral("m1"));
    QCOMPARE(r.settings.ContactCategoryItems, (QStringList{"a", "b"}));
    QCOMPARE(r.settings.ListViewColumnWidthDates, QStringLiteral("1|2|"));
    // The table still has the 1 from the first file and not the 7 from the second.
    QCOMPARE(r.dates.column(0).width, 1);
}

// Makes a main function with a QCoreApplication, so the tests need no display. The moc file has to
// be included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestConfigReader)
#include "tst_configreader.moc"
