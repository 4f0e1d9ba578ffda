/*
 * Runs the settings dialog inside a complete set of application windows, each test on a portable
 * install of its own. Most tests write a config.ini, let the main form's start-up read it, change
 * controls and then save or cancel. They then compare the file on disk, the settings in memory,
 * the windows that show them and the message boxes raised. The windows are built before a test and
 * the start-up runs only when a test asks for it, because config.ini has to be in place first. A
 * few tests look at the untouched controls and skip the start-up.
 */
#include "app/widgets/colorbox.h"
#include "app/widgets/gradientpanel.h"
#include "config/inifile.h"
#include "config/messagetable.h"
#include "config/passwordcipher.h"
#include "config/programtexts.h"
#include "config/settings.h"
#include "config/settingsdialogrules.h"
#include "contacts/widgets/contactsview.h"
#include "contacts/widgets/okbottomdlgsuchekontakte.h"
#include "dates/daterecord.h"
#include "dates/widgets/datesview.h"
#include "dates/widgets/formgeburtstagsmailintern.h"
#include "dates/widgets/okbottomdlgereignischeck.h"
#include "lists/listtable.h"
#include "platform/ansitext.h"
#include "shell/okbottomdlgkonfiguration.h"
#include "shell/settingscontroller.h"
#include "support/testwindows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>

namespace {

// Types `text` key by key; QTest::keyClicks knows ASCII only.
void typeText(QWidget *widget, const QString &text)
{
    // Each character goes out as a press and a release of its own, so a combining mark such as
    // U+0301 reaches the widget after its base letter, just as a keyboard would deliver it.
    for (const QChar c : text) {
        // Qt's key codes for Latin-1 letters equal the Unicode value of the capital, so "ü" gives
        // U+00DC, which is Qt::Key_Udiaeresis. A line edit inserts the event's text, not the key,
        // which is why the case of `c` survives.
        const auto key = Qt::Key(c.toUpper().unicode());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        // sendEvent delivers at once, so the events may live on the stack and the widget has
        // handled the character before the next one is sent.
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

} // namespace

class TestSettingsDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this pair around each test function and, where a _data function exists, around
    // each of its rows. No row therefore sees the file or the controls that another one left.
    void init();
    void cleanup();

    void startFillsTheControls();
    void okWritesExactlyItsKeys();
    void editsTakeOnlyWhatConfigIniHolds_data();
    void editsTakeOnlyWhatConfigIniHolds();
    void passwordIsStoredScrambled_data();
    void passwordIsStoredScrambled();
    void okChecksEveryValueFirst();
    void okAppliesTheChangedLanguage();
    void okReachesTheWindowsTheSettingsStandFor();
    void okReachesTheDialogsCreatedLater();
    void okThatCannotWriteTellsTheUser_data();
    void okThatCannotWriteTellsTheUser();
    void dataFilesAreFoundAfterOkRebuiltTheFile();
    void abbrechenRestoresExactlyItsTargets();
    void escapeIsAbbrechenAndTheCloseBoxNeither();
    void minutesRuleOnLeaving_data();
    void minutesRuleOnLeaving();
    void audioRepeatFollowsTheAudioBox();
    void standardColoursChangeOnlyTheirPage();
    void languageRadioButtonsMarkTheChange();
    void openingRunsInTheBracket();
    void openingFocusesTheFirstInputOfThePageShown();

private:
    // Looked up on each call and not kept in a member, because one test destroys the windows and
    // creates them again; a stored pointer would then point at the old form.
    TForm1 *form() { return appWindows().Form1; }
    // dialog<T>() creates the window if it does not exist yet, whereas existing<T>() only looks.
    // Calling this can therefore change what a test about late creation sees.
    TOKBottomDlgKonfiguration *dialog() { return appWindows().dialog<TOKBottomDlgKonfiguration>(); }
    template<class T> T *control(const char *name)
    {
        // The match is on object name and class together, so a control that changes its class is
        // reported like one that is renamed.
        T *found = dialog()->findChild<T *>(QString::fromLatin1(name));
        // A wrong name is an error in the test itself, so the run is aborted. Callers may use the
        // result without a null check.
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QLineEdit *edit(const char *name) { return control<QLineEdit>(name); }
    QCheckBox *check(const char *name) { return control<QCheckBox>(name); }
    QComboBox *combo(const char *name) { return control<QComboBox>(name); }
    QRadioButton *radio(const char *name) { return control<QRadioButton>(name); }
    ColorBox *colorBox(const char *name) { return control<ColorBox>(name); }
    // Takes the text of config.ini, writes it and runs the start-up. Whatever a test needs at
    // start, such as language or data files, has to be on disk before this call.
    void start(const QByteArray &config);

    // Owns the install, the windows and the message boxes. The two pointers below lead into this
    // object and are valid only from init() to cleanup().
    std::unique_ptr<TestWindows> m_windows;
    const PortableInstall *m_install = nullptr;
    TestMessageBoxes *m_boxes = nullptr;
    // The start-up's event check shows a dialog; it is closed at once.
    TestDialogAnswerer m_eventCheckDialogs{kEventCheckDialogs};
};

void TestSettingsDialog::init()
{
    // create() builds the windows but does not run the form's start-up; that waits for FormShow(),
    // so a test can still put its files into the install.
    m_windows = std::make_unique<TestWindows>(PortableInstall::WithDataDir);
    m_windows->create();
    m_install = &m_windows->install;
    m_boxes = m_windows->boxes.get();
}

void TestSettingsDialog::cleanup()
{
    // Moved into a local so that the windows go away when this function returns, also when the
    // check below fails and returns early.
    const std::unique_ptr<TestWindows> windows = std::move(m_windows);
    // A question no test reckoned with makes the test fail here, even if its own checks passed.
    // This is a different matter from m_boxes->shown, which may rightly hold a notice at this
    // point.
    QVERIFY2(windows->unexpectedQuestions().isEmpty(), qPrintable(windows->unexpectedQuestions()));
}

void TestSettingsDialog::start(const QByteArray &config)
{
    // The start-up loads both data files, here under the names the default file gives them.
    const QByteArray dataFiles = "[Files]\r\nContactsFile1=contacts.dtb\r\nDatesFile1=dates.dtb\r\n";
    // A config with its own [Files] section is written as it is; any other gets the section put in
    // front. The given text must therefore begin with a section header, or its first keys would
    // fall under [Files].
    writeFile(m_install->config, config.contains("[Files]") ? config : dataFiles + config);
    // Reads config.ini, so it has to follow the write above.
    form()->FormShow();
    // Starting without a message box lets later checks count from zero. A failure here leaves only
    // this helper: it is recorded, but the calling test runs on.
    QVERIFY(m_boxes->shown.isEmpty());
}

void TestSettingsDialog::startFillsTheControls()
{
    start(readFile(testDataPath(QStringLiteral("konfiguration-start.ini"))));
    QCOMPARE(edit("LabeledEditKonfigurationAllgemeinesName")->text(), QStringLiteral("Anna"));
    QVERIFY(radio("RadioButtonKonfigurationAllgemeinesStartKontakte")->isChecked());
    // The control shows the bare file name. The setting behind it holds the full path, with the
    // data folder in front, as okWritesExactlyItsKeys checks.
    QCOMPARE(edit("LabeledEditKonfigurationKontakteMaildateiAlle")->text(), QStringLiteral("mail-datensaetze.csv"));
    QCOMPARE(edit("LabeledEditKonfigurationKontakteDatenbankDatei")->text(), QStringLiteral("contacts.dtb"));
    QVERIFY(edit("LabeledEditKonfigurationKontakteDatenbankDatei")->isReadOnly());
    QCOMPARE(combo("ComboBoxKonfigurationEreignisCheckKontakteTageDavor")->currentIndex(), -1); // 50 is no item
    QCOMPARE(combo("ComboBoxKonfigurationEreignisCheckKontakteTageDanach")->currentText(), QStringLiteral("4"));
    // A value read from the file is shown with three digits, while one typed by the user stays as
    // typed.
    QCOMPARE(edit("MaskEditKonfigurationAlarmMinutenDavor")->text(), QStringLiteral("010"));
    QCOMPARE(edit("LabeledEditKonfigurationMailingSMTPServerName")->text(), QStringLiteral("mail.example.org"));
    QVERIFY(check("CheckBoxKonfigurationMailingExtern")->isChecked()); // a missing key reads as on at start
    // Colours are written as blue, green, red from the high byte down: 0x0040FF00 is blue 0x40,
    // green 0xFF, red 0. Read as RGB, red and blue would be swapped.
    QCOMPARE(colorBox("ColorBoxKonfigurationTermineFarbverlaufRechts")->selected(), 0x0040FF00u);
    QCOMPARE(combo("ComboBoxKonfigurationTermineSort1")->currentText(), QStringLiteral("Fälligkeitsdatum"));
    // One item for each field of a date record, so the index of an item can serve as the field
    // number that is stored.
    QCOMPARE(combo("ComboBoxKonfigurationTermineSort3")->count(), DateRecord::FieldCount);
}

void TestSettingsDialog::okWritesExactlyItsKeys()
{
    start(readFile(testDataPath(QStringLiteral("konfiguration-start.ini"))));
    edit("LabeledEditKonfigurationAllgemeinesName")->setText(QStringLiteral("Bert Brand"));
    radio("RadioButtonKonfigurationAllgemeinesStartTermine")->setChecked(true);
    check("CheckBoxKonfigurationAllgemeinesDebug")->setChecked(true);
    edit("LabeledEditKonfigurationKontakteTextdateiEinzeln")->setText(QStringLiteral("kontakt.txt"));
    // An emptied edit is on purpose among the changes: the path in the settings is expected to
    // stay, see the ContactsCsvPath check below.
    edit("LabeledEditKonfigurationKontakteMaildateiAlle")->clear();
    radio("RadioButtonKonfigurationEreignisCheckAutostartOpt4")->setChecked(true);
    // Index 7 comes back as 7 days in the settings below, so here the position in the list and the
    // number of days are the same.
    combo("ComboBoxKonfigurationEreignisCheckTermineTageDanach")->setCurrentIndex(7);
    check("CheckBoxKonfigurationAlarmAudioSignalRepeat")->setChecked(true);
    edit("MaskEditKonfigurationAlarmMinutenDavor")->setText(QStringLiteral("5"));
    edit("LabeledEditKonfigurationMailingKennwort")->setText(QStringLiteral("geheim"));
    check("CheckBoxKonfigurationMailingExtern")->setChecked(false);
    edit("LabeledEditKonfigurationMailingBody2")->setText(QStringLiteral("Hallo [Firstname]||Gruß"));
    colorBox("ColorBoxKonfigurationKontakteFarbverlaufLinks")->setSelected(0x0000FF); // clRed
    colorBox("ColorBoxKonfigurationKontakteFarbverlaufRechts")->setSelected(0x123456);
    edit("LabeledEditKonfigurationKontakteKategorie")->setText(QStringLiteral("Verein|Familie"));
    combo("ComboBoxKonfigurationTermineSort2")->setCurrentIndex(0);
    radio("RadioButtonKonfigurationTermineSort3Descending")->setChecked(true);
    // The rows are given in an order that fits neither sort key, so the order checked at the end
    // can only come from the sorting that OK starts.
    form()->datesView()->table().setRows({{"B", {"2024-01-01"}}, {"A", {"2024-01-01"}}, {"C", {"2023-12-31"}}});

    // click() runs the handler before it returns. The dialog need not be shown for that, and its
    // result can be read straight afterwards.
    control<QPushButton>("ButtonKonfigurationOK")->click();

    // With this variable set to a path, the file just written is copied there, which is how the
    // expected file can be renewed after an intended change. Leave it unset for a normal run: if
    // it names the expected file itself, the comparison below compares the output with itself.
    if (!qEnvironmentVariableIsEmpty("PENDREL_WRITE_GOLDEN"))
        writeFile(qEnvironmentVariable("PENDREL_WRITE_GOLDEN"), readFile(m_install->config));
    // Compares byte for byte, so the order of sections and keys, the line ends and the keys that
    // OK must leave alone are covered along with the changed values.
    QCOMPARE(readFile(m_install->config), readFile(testDataPath(QStringLiteral("konfiguration-ok.ini"))));
    QVERIFY(m_boxes->shown.isEmpty());
    QCOMPARE(dialog()->result(), int(QDialog::Accepted));

    const Settings &s = form()->settings();
    QCOMPARE(s.UserName, QStringLiteral("Bert Brand"));
    QCOMPARE(s.AutostartCheckOption, QStringLiteral("4"));
    QVERIFY(s.AutostartCheck);
    // The combo box has no item for 50 and thus no selection, yet OK leaves the 50 from the file
    // in force instead of storing an index of -1.
    QCOMPARE(s.LimitContactsDaysBefore, 50);
    QCOMPARE(s.LimitDatesDaysAfter, 7);
    QCOMPARE(s.AlarmMinutesBefore, 5);
    QVERIFY(s.AlarmAudioSignalRepeat);
    QCOMPARE(s.SingleContactTxtPath, m_install->dataDir + QStringLiteral("kontakt.txt"));
    // The edit was cleared above, but the path from the start remains: an empty edit does not
    // empty this setting.
    QCOMPARE(s.ContactsCsvPath, m_install->dataDir + QStringLiteral("mail-datensaetze.csv"));
    // The edit holds one text with "|" between the entries; the settings hold it split, here into
    // two items.
    QCOMPARE(s.ContactCategoryItems, (QStringList{"Verein", "Familie"}));
    QCOMPARE(s.ListViewSortDates2Field, 0);
    QCOMPARE(form()->konfigurationControls().Password, QStringLiteral("geheim"));
    // The array counts from 0, so index 2 is the third sort key, the one set to descending above.
    QVERIFY(!form()->konfigurationControls().SortAscending[2]);
    QCOMPARE(form()->windowTitle(), QStringLiteral("Pendrel " PENDREL_VERSION " - Portable Version      Bert Brand"));
    QCOMPARE(appWindows().dialog<TOKBottomDlgEreignisCheck>()->windowTitle(),
             form()->state().EventCheckCaptionBase + QStringLiteral("      Bert Brand"));
    // The dates are sorted by the new keys: date, topic.
    QStringList topics;
    for (int i = 0; i < form()->datesView()->table().rowCount(); ++i)
        topics << form()->datesView()->table().row(i).caption();
    // C comes first through its earlier date, 2023-12-31. A and B share 2024-01-01, so the second
    // key, field 0, decides between them.
    QCOMPARE(topics, (QStringList{"C", "A", "B"}));
}

void TestSettingsDialog::editsTakeOnlyWhatConfigIniHolds_data()
{
    // Each row names an edit, how the text gets in, what must remain of it and the number the
    // notice must give.
    QTest::addColumn<QString>("editName");
    QTest::addColumn<bool>("pasted"); // else typed, one key a character
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("leftOut"); // 0: no notice

    // In the rows with Łódź, ó and d exist in Windows-1252. Ł is dropped whole, while ź keeps its
    // z and loses only the accent, which leaves "ódz" and a count of 2.
    const QString userName = QStringLiteral("LabeledEditKonfigurationAllgemeinesName");
    // Here é is the letter e followed by U+0301 and ü is u followed by U+0308. The composed form
    // below has one character for each pair, and both exist in Windows-1252, so nothing is left
    // out.
    const QString decomposed = QStringLiteral("Rene\u0301e Mu\u0308ller");
    const QString composed = QStringLiteral("Renée Müller");
    // clang-format off
    QTest::newRow("user name")                  << userName << true << QStringLiteral("Łódź") << QStringLiteral("ódz") << 2;
    QTest::newRow("contact categories")         << "LabeledEditKonfigurationKontakteKategorie" << true << QStringLiteral("Łódź") << QStringLiteral("ódz") << 2;
    QTest::newRow("password")                   << "LabeledEditKonfigurationMailingKennwort" << true << QStringLiteral("Łódź") << QStringLiteral("ódz") << 2;
    // Typed, the mark arrives as a key of its own when the letter already stands in the edit, so
    // the two must be joined afterwards. Pasted, they arrive together.
    QTest::newRow("user name typed decomposed") << userName << false << decomposed << composed << 0;
    QTest::newRow("user name pasted decomposed")<< userName << true << decomposed << composed << 0;
    QTest::newRow("subject pasted decomposed")  << "LabeledEditKonfigurationMailingSubject" << true << decomposed << composed << 0;
    // CR and LF together become one blank, not two.
    QTest::newRow("user name pasted CR LF")     << userName << true << QStringLiteral("Neu\r\nZeile") << QStringLiteral("Neu Zeile") << 0;
    // clang-format on
}

// config.ini is Windows-1252 as the data files: text coming in is composed, a pasted character the
// file cannot hold is left out at once and the user is told, rather than turned into "?" by the
// save, and a line break is the blank that config.ini then holds.
void TestSettingsDialog::editsTakeOnlyWhatConfigIniHolds()
{
    QFETCH(QString, editName);
    QFETCH(bool, pasted);
    QFETCH(QString, input);
    QFETCH(QString, kept);
    QFETCH(int, leftOut);
    start(readFile(testDataPath(QStringLiteral("konfiguration-start.ini"))));
    QLineEdit *typedIn = edit(editName.toLatin1().constData());
    // The start filled some of these edits from the file, and the comparison below expects nothing
    // but the new input.
    typedIn->clear();
    if (pasted) {
        // Goes through the clipboard because paste() is handled as user input; setText() would
        // take another way into the edit.
        QGuiApplication::clipboard()->setText(input);
        typedIn->paste();
    } else {
        typeText(typedIn, input);
    }
    // Waits with the event loop running, so a correction made only after the input event has been
    // handled is seen as well.
    QTRY_COMPARE(typedIn->text(), kept);
    if (leftOut > 0) {
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), form()->programTexts()[ProgramText::CharactersLeftOut].arg(leftOut));
        // The tooltip is shared by the whole application. It is taken down here because later rows
        // demand that none is visible.
        QToolTip::hideText();
    } else {
        QVERIFY(!QToolTip::isVisible());
    }

    control<QPushButton>("ButtonKonfigurationOK")->click();
    QVERIFY(m_boxes->shown.isEmpty());
    const QByteArray config = readFile(m_install->config);
    // Encoding a character that Windows-1252 lacks would leave a "?". The whole file is searched,
    // so the start file used here must not contain one itself.
    QVERIFY(!config.contains('?'));
    // The password is stored scrambled.
    QVERIFY(editName.endsWith(QLatin1String("Kennwort")) || config.contains('=' + AnsiText::encode(kept) + "\r\n"));
    // The save must not alter what the user sees in the edit.
    QCOMPARE(typedIn->text(), kept);
}

void TestSettingsDialog::passwordIsStoredScrambled_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("word") << "geheim"
                          << "geheim";
    QTest::newRow("blanks and umlauts") << "Grüße an 2 & 3"
                                        << "Grüße an 2 & 3";
    // Each character is stored as three digits, and the value holds at most 255.
    const QString longPassword = QStringLiteral("Kennwort-").repeated(10);
    // "Kennwort-" has 9 characters, so the password has 90. At three digits each, 85 characters
    // fill the 255, and the last 5 are cut off.
    QTest::newRow("first 85 characters kept") << longPassword << longPassword.left(85);
}

void TestSettingsDialog::passwordIsStoredScrambled()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    start("[Mail-Configuration]\r\nPassword=\r\n");
    // The menu action does not return until the dialog is closed, so typing and clicking OK have
    // to happen in this callback while it is open. The captures by reference hold because the
    // action is triggered within this function.
    TestDialogAnswerer answerer({QStringLiteral("OKBottomDlgKonfiguration")});
    answerer.onShown = [&](QDialog *) {
        QLineEdit *password = edit("LabeledEditKonfigurationMailingKennwort");
        typeText(password, typed);
        QTest::mouseClick(control<QPushButton>("ButtonKonfigurationOK"), Qt::LeftButton);
    };
    form()->findChild<QAction *>(QStringLiteral("MenuEinstellungenKonfiguration"))->trigger();
    // Shows that the dialog was opened exactly once and the callback ran; otherwise the checks
    // below would look at a file nobody had changed.
    QCOMPARE(answerer.answered, QStringList{"OKBottomDlgKonfiguration"});
    QCOMPARE(dialog()->result(), int(QDialog::Accepted));

    // On disk not even a piece of it stands in clear text; through the cipher it comes back.
    const QByteArray file = readFile(m_install->config);
    // Four characters are enough to find a part left readable. Both encodings are searched because
    // umlauts, as in "Grüß", have different bytes in UTF-8 and Latin-1.
    const QString piece = typed.left(4);
    QVERIFY2(!file.contains(piece.toUtf8()) && !file.contains(piece.toLatin1()), file.constData());
    const QString stored =
        IniFile(m_install->config).section(QStringLiteral("Mail-Configuration")).value(QStringLiteral("Password"));
    // "geheim" gives 6 times 3, thus 18 digits. For the long password it is 255, which shows the
    // cut was made at a whole character.
    QCOMPARE(stored.size(), 3 * kept.size());
    QCOMPARE(PasswordCipher::Decrypt(stored), kept);

    // Read back from the file, the control shows the password again.
    edit("LabeledEditKonfigurationMailingKennwort")->clear();
    // The edit was cleared just before, so the text compared next must have come from the file and
    // through the cipher, not from the typing.
    form()->settingsController().ButtonGlobalReadKonfigClick();
    QCOMPARE(edit("LabeledEditKonfigurationMailingKennwort")->text(), kept);
}

void TestSettingsDialog::okChecksEveryValueFirst()
{
    // 12 and 8 are the values that must survive: the two combo boxes are set to no selection
    // below, and OK has nothing valid to write for them.
    start("[Event-Check]\r\nLimitDatesDaysBefore=12\r\n[ListViews]\r\nListViewSortDates3Field=8\r\n");
    combo("ComboBoxKonfigurationEreignisCheckTermineTageDavor")->setCurrentIndex(-1);
    combo("ComboBoxKonfigurationTermineSort3")->setCurrentIndex(-1);
    // Not a number as a whole, so it becomes the default "010". The leading 12 is not picked out
    // of it.
    edit("MaskEditKonfigurationAlarmMinutenDavor")->setText(QStringLiteral("12a"));
    edit("LabeledEditKonfigurationMailingSubject")->setText(QStringLiteral("Alles Gute"));

    // Calls the save itself and leaves out the OK button, so closing the dialog plays no part in
    // this test.
    form()->settingsController().ButtonGlobalWriteKonfigClick();

    QVERIFY(m_boxes->shown.isEmpty());
    const QByteArray file = readFile(m_install->config);
    // The line ends are part of the search text, so a longer number such as 123 or a key that
    // merely ends in this name would not match.
    QVERIFY(file.contains("\r\nLimitDatesDaysBefore=12\r\n"));
    QVERIFY(file.contains("\r\nListViewSortDates3Field=8\r\n"));
    QVERIFY(file.contains("\r\nAlarmMinutesBefore=010\r\n"));
    // Nothing stopped half-way: the keys after the bad values are written too.
    QVERIFY(file.contains("\r\nSubject=Alles Gute\r\n"));
    QVERIFY(file.contains("\r\nListViewSortDates3Ascending=1"));
    QCOMPARE(form()->settings().LimitDatesDaysBefore, 12);
    QCOMPARE(form()->settings().ListViewSortDates3Field, 8);
    QCOMPARE(form()->settings().AlarmMinutesBefore, 10);
    // The bad entry is replaced in the control too, so the dialog, the settings and the file agree
    // after the save.
    QCOMPARE(edit("MaskEditKonfigurationAlarmMinutenDavor")->text(), QStringLiteral("010"));
}

void TestSettingsDialog::okAppliesTheChangedLanguage()
{
    // Message lines are replaced from line 0 on while the file has them.
    QByteArray english = "[Form1]\r\nForm1.Caption=Pendrel in English\r\n";
    for (int i = 0; i < 58; ++i)
        english += "MemoGlobalLanguage.Lines[" + QByteArray::number(i) + "]=Line " + QByteArray::number(i) + "\r\n";
    writeFile(m_install->programDir + QStringLiteral("language-english.ini"),
              english
                  + "MemoGlobalLanguage.Lines[58]=Count:\r\n"
                    "[OKBottomDlgKonfiguration]\r\nButtonKonfigurationOK.Caption=Okay\r\n");
    start("[General]\r\nName=Anna\r\n");
    // Taken before the language changes. The English file brings its own Form1.Caption, and the
    // title check below proves that the title is still built from this base.
    const QString base = form()->state().MainCaptionBase;
    QVERIFY(!form()->state().LanguageChanged);

    // The click sets the flag, and the save applies the language file because of it and clears it
    // again, which the last flag check shows.
    radio("RadioButtonKonfigurationAllgemeinesSpracheEnglisch")->click();
    QVERIFY(form()->state().LanguageChanged);
    form()->settingsController().ButtonGlobalWriteKonfigClick();

    QVERIFY(readFile(m_install->config).contains("\r\nLanguage=English\r\n"));
    QCOMPARE(form()->settings().LanguageFilePath, m_install->programDir + QStringLiteral("language-english.ini"));
    QCOMPARE(control<QPushButton>("ButtonKonfigurationOK")->text(), QStringLiteral("Okay"));
    QCOMPARE(form()->messages()[Msg::Count], QStringLiteral("Count:"));
    // Each list holds the one empty record of its new file.
    QCOMPARE(form()->findChild<QLabel *>(QStringLiteral("LabelKontakteAnzahl"))->text(), QStringLiteral("Count: 1"));
    QCOMPARE(form()->findChild<QLabel *>(QStringLiteral("LabelTermineAnzahl"))->text(), QStringLiteral("Count: 1"));
    // The captions are rebuilt from the bases kept at start.
    QCOMPARE(form()->windowTitle(), base + QStringLiteral("      Anna"));
    QVERIFY(!form()->state().LanguageChanged);

    // Without a language click, OK does not apply the file again.
    form()->messages().setLine(Msg::Count, QStringLiteral("Anzahl:"));
    // The line was changed by hand just before. Applying the file a second time would turn it back
    // into "Count:", so the surviving "Anzahl:" proves that it was left alone.
    form()->settingsController().ButtonGlobalWriteKonfigClick();
    QCOMPARE(form()->messages()[Msg::Count], QStringLiteral("Anzahl:"));
}

void TestSettingsDialog::okReachesTheWindowsTheSettingsStandFor()
{
    start("[Additional]\r\nContacts-RemovedColumnsInSearchresult=2\r\nDateCategories=Termin|Aufgabe\r\n");
    // Fetching the dialog here creates it, so the save below has to change a window that already
    // exists. okReachesTheDialogsCreatedLater covers the opposite case.
    ListTable *result = &appWindows().dialog<TOKBottomDlgSucheKontakte>()->result();
    // The numbers in the setting count from 1 and the table's columns from 0, so 2 hides
    // column(1). Hidden means a width of 0.
    QCOMPARE(result->column(1).width, 0);
    auto *dateCategories = form()->findChild<QListWidget *>(QStringLiteral("CheckListBoxTermineKategorie"));
    QVERIFY(dateCategories);
    QCOMPARE(dateCategories->count(), 2);
    ListTable &dates = form()->datesView()->table();
    const int row = dates.appendRow();
    // Sub-item 5 holds the categories of a date, each name enclosed in "~". Urlaub is not yet in
    // the list of categories; it is added through the settings below.
    dates.setSubItem(row, 5, QStringLiteral("~Aufgabe~~Urlaub~"));
    // The check marks tested at the end belong to the selected date, so without a selection there
    // would be none to expect.
    dates.setSelectedIndex(row);

    // Only 3 names a column checked here. The "x" is no number and 99 lies far beyond; neither may
    // keep the 3 from taking effect.
    edit("LabeledEditKonfigurationKontakteSucheRemovedColumns")->setText(QStringLiteral("3,x,99"));
    check("CheckBoxKonfigurationAllgemeinesDebug")->setChecked(true);
    colorBox("ColorBoxKonfigurationTermineFarbverlaufLinks")->setSelected(0xFF0000); // clBlue
    edit("LabeledEditKonfigurationTermineKategorie")->setText(QStringLiteral("Termin|Aufgabe|Urlaub"));
    form()->settingsController().ButtonGlobalWriteKonfigClick();

    QCOMPARE(result->column(0).width, 120);
    // This column was hidden at start and is no longer in the list, so the widths must be reset
    // before the new columns are hidden.
    QCOMPARE(result->column(1).width, 120);
    QCOMPARE(result->column(2).width, 0);
    // isHidden() asks for the button's own state. isVisible() would also be false whenever the
    // main window is not on screen.
    QVERIFY(!form()->findChild<QWidget *>(QStringLiteral("ButtonGlobalDebug"))->isHidden());
    auto *gradient = form()->findChild<GradientPanel *>(QStringLiteral("JvGradientTermineOben"));
    QCOMPARE(gradient->startColor(), QColor(0, 0, 255));
    QCOMPARE(dateCategories->count(), 3);
    // The list was rebuilt with three entries and the marks set anew from the selected date: it
    // names Aufgabe and Urlaub but not Termin.
    QCOMPARE(dateCategories->item(0)->checkState(), Qt::Unchecked);
    QCOMPARE(dateCategories->item(1)->checkState(), Qt::Checked);
    QCOMPARE(dateCategories->item(2)->checkState(), Qt::Checked);

    check("CheckBoxKonfigurationAllgemeinesDebug")->setChecked(false);
    form()->settingsController().ButtonGlobalWriteKonfigClick();
    QVERIFY(form()->findChild<QWidget *>(QStringLiteral("ButtonGlobalDebug"))->isHidden());
}

void TestSettingsDialog::okReachesTheDialogsCreatedLater()
{
    // The two files overlap on purpose only in the caption. The label stands in the German file
    // alone and the button in the English one alone, so each later check tells which file a text
    // came from. The byte \xe4 is "ä" in Windows-1252.
    writeFile(m_install->programDir + QStringLiteral("language-german.ini"),
              "[FormGeburtstagsMailIntern]\r\nFormGeburtstagsMailIntern.Caption=E-Mail (de)\r\n"
              "LabeledEditGeburtstagsMailInternAn.EditLabel.Caption=Empf\xe4nger:\r\n");
    writeFile(m_install->programDir + QStringLiteral("language-english.ini"),
              "[FormGeburtstagsMailIntern]\r\nFormGeburtstagsMailIntern.Caption=Mail\r\n"
              "ButtonGeburtstagsMailInternMailSenden.Caption=Send\r\n");
    start("[Additional]\r\nContacts-RemovedColumnsInSearchresult=2\r\n");
    radio("RadioButtonKonfigurationAllgemeinesSpracheEnglisch")->click();
    edit("LabeledEditKonfigurationKontakteSucheRemovedColumns")->setText(QStringLiteral("3"));
    form()->settingsController().ButtonGlobalWriteKonfigClick();
    // The test rests on neither window existing at the time of the save, so this asks without
    // creating them.
    QVERIFY(!appWindows().existing<TFormGeburtstagsMailIntern>());
    QVERIFY(!appWindows().existing<TOKBottomDlgSucheKontakte>());

    // As if they had been there from the start: the English texts over the German ones, a
    // German text the English file does not hold stays, the result's widths are reset.
    TFormGeburtstagsMailIntern *mail = appWindows().dialog<TFormGeburtstagsMailIntern>();
    QCOMPARE(mail->windowTitle(), QStringLiteral("Mail"));
    QCOMPARE(mail->findChild<QPushButton *>(QStringLiteral("ButtonGeburtstagsMailInternMailSenden"))->text(),
             QStringLiteral("Send"));
    QCOMPARE(mail->findChild<QLabel *>(QStringLiteral("EditLabelGeburtstagsMailInternAn"))->text(),
             QStringLiteral("Empfänger:"));
    // Created only now, the dialog must show the saved 3 and nothing of the 2 it would have had at
    // start.
    const ListTable &result = appWindows().dialog<TOKBottomDlgSucheKontakte>()->result();
    QCOMPARE(result.column(0).width, 120);
    QCOMPARE(result.column(1).width, 120);
    QCOMPARE(result.column(2).width, 0);
}

void TestSettingsDialog::okThatCannotWriteTellsTheUser_data()
{
    // The reasons are the operating system's own error texts, so they hold only where it words
    // these errors this way.
    QTest::addColumn<bool>("folderInItsPlace");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder where the file should be") << true << "Is a directory";
    QTest::newRow("the disk full halfway") << false << "File too large";
}

// The notice says, beside message [26], which file could not be written and why; the file keeps
// what it held.
void TestSettingsDialog::okThatCannotWriteTellsTheUser()
{
    QFETCH(bool, folderInItsPlace);
    QFETCH(QString, reason);
    start("[General]\r\nName=Anna\r\n");
    const QByteArray before = readFile(m_install->config);
    // Stays null in the folder row; otherwise the limit holds as long as this object lives.
    std::unique_ptr<FileSizeLimit> fullDisk;
    if (folderInItsPlace) {
        // A folder of the same name makes it impossible to open the path as a file, so the save
        // fails before the first byte.
        QFile::remove(m_install->config);
        QDir().mkpath(m_install->config);
    } else {
        // The limit is the size of the present file. The new content is longer, with a longer name
        // among other things, so writing starts and then breaks off part of the way.
        fullDisk = std::make_unique<FileSizeLimit>(before.size());
    }
    edit("LabeledEditKonfigurationAllgemeinesName")->setText(QStringLiteral("Berta"));
    control<QPushButton>("ButtonKonfigurationOK")->click();
    // Lifts the limit before the checks, so that nothing written from here on runs into it.
    fullDisk.reset();

    // One failed save gives one notice, not one for each key.
    QCOMPARE(m_boxes->shown.size(), 1);
    const QString notice = m_boxes->shown.first().text;
    QVERIFY2(notice.startsWith(form()->messages()[Msg::ConfigSaveFailed] + QLatin1Char('\n')), qPrintable(notice));
    QVERIFY2(notice.contains(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden").arg(m_install->config)),
             qPrintable(notice));
    QVERIFY2(notice.contains(reason), qPrintable(notice));
    QCOMPARE(dialog()->result(), int(QDialog::Accepted)); // the dialog closes all the same
    // In the other row the test itself replaced the file with a folder, so there is no content to
    // compare.
    if (!folderInItsPlace)
        QCOMPARE(readFile(m_install->config), before);
}

// config.ini deleted while the program ran, then the settings' OK: the file it writes anew holds
// no data-file keys. The next start still finds both data files by their default names, and a
// save moves the backups on.
void TestSettingsDialog::dataFilesAreFoundAfterOkRebuiltTheFile()
{
    // Fields are separated by "|"; the repeated ones pad the contact with empty fields.
    writeFile(m_install->dataDir + QStringLiteral("contacts.dtb"), "Adler|Eva" + QByteArray(43, '|') + "\r\n");
    writeFile(m_install->dataDir + QStringLiteral("dates.dtb"), "Zahnarzt|2024-06-20|||||||\r\n");
    start("[General]\r\nName=Anna\r\n");
    // Deleted after the start, so the settings are in memory but OK finds no file whose other keys
    // it could carry over.
    QFile::remove(m_install->config);
    control<QPushButton>("ButtonKonfigurationOK")->click();
    QVERIFY(m_boxes->shown.isEmpty());
    // The line feed belongs to the search: ExportContactsFile1= ends in the same words and would
    // otherwise match.
    QVERIFY(!readFile(m_install->config).contains("\nContactsFile1="));

    // A second program start on the same install. start() would not do here, as it writes a new
    // config.ini with the data-file keys in it.
    m_windows->destroy();
    m_windows->create();
    form()->FormShow();
    // Compares the texts and not just the count, so a failure prints what the box said.
    QCOMPARE(m_boxes->texts(), QStringList());
    ListTable &contacts = form()->contactsView()->table();
    QCOMPARE(contacts.rowCount(), 1);
    QCOMPARE(contacts.field(0, 0), QStringLiteral("Adler"));
    QCOMPARE(form()->datesView()->table().field(0, 0), QStringLiteral("Zahnarzt"));
    QCOMPARE(edit("LabeledEditKonfigurationKontakteSicherungsdatei1")->text(), QStringLiteral("contacts1.bak"));

    // Taken before the save, since exactly these bytes must afterwards be in the first backup.
    const QByteArray saved = readFile(m_install->dataDir + QStringLiteral("contacts.dtb"));
    contacts.setField(0, 1, QStringLiteral("Eva Maria"));
    // The field was set directly in the table and not through the window's controls, so the test
    // marks the contacts as changed itself.
    form()->state().ContactsModified = true;
    form()->contactsView()->ButtonKontakteAbspeichernClick();
    QCOMPARE(m_boxes->texts(), QStringList());
    QCOMPARE(readFile(m_install->dataDir + QStringLiteral("contacts1.bak")), saved);
    QVERIFY(readFile(m_install->dataDir + QStringLiteral("contacts.dtb")).startsWith("Adler|Eva Maria|"));
}

void TestSettingsDialog::abbrechenRestoresExactlyItsTargets()
{
    start(readFile(testDataPath(QStringLiteral("konfiguration-start.ini"))));
    // A copy, not a reference: Abbrechen changes the settings object in place, and the old values
    // are needed for the checks at the end.
    const Settings before = form()->settings();
    // The user changes everything, then the file changes behind the dialog.
    edit("LabeledEditKonfigurationAllgemeinesName")->setText(QStringLiteral("Typed"));
    radio("RadioButtonKonfigurationAllgemeinesSpracheEnglisch")->click();
    check("CheckBoxKonfigurationAllgemeinesDebug")->setChecked(true);
    // The user cannot type here, as the edit is read-only, but setText() still works. The text
    // marks whether Abbrechen touches this edit.
    edit("LabeledEditKonfigurationKontakteDatenbankDatei")->setText(QStringLiteral("typed.dtb"));
    edit("LabeledEditKonfigurationKontakteTextdateiEinzeln")->setText(QStringLiteral("typed.txt"));
    edit("MaskEditKonfigurationAlarmMinutenDavor")->setText(QStringLiteral("7"));
    edit("LabeledEditKonfigurationMailingSMTPServerName")->setText(QStringLiteral("typed.example.org"));
    check("CheckBoxKonfigurationKontakteSucheSearchOnTyping")->setChecked(true);
    colorBox("ColorBoxKonfigurationKontakteFarbverlaufLinks")->setSelected(0x0000FF);
    // The file will give no valid colour for this box, so the value set here must still be there
    // afterwards.
    colorBox("ColorBoxKonfigurationKontakteFarbverlaufRechts")->setSelected(0x00FF00);
    combo("ComboBoxKonfigurationTermineSort1")->setCurrentIndex(5);
    // The click on English above has set the flag. Cleared here, it can only be set again by
    // Abbrechen.
    form()->state().LanguageChanged = false;
    // Gives most of the changed controls a third value, so a check can tell the start, the typing
    // and this file apart: Anna, Typed and Carla. Some keys are there only to show that Abbrechen
    // does not act on them, such as the column width 5.
    writeFile(m_install->config,
              "[General]\r\nName=Carla\r\nLanguage=German\r\n"
              "[Files]\r\nContactsFile1=other.dtb\r\nExportContactsFile1=file.txt\r\n"
              "[Alarm]\r\nAlarmMinutesBefore=20\r\n"
              "[Mail-Configuration]\r\nSMTP-Hostname=file.example.org\r\n"
              "[Additional]\r\nContacts-SearchOnTyping=1\r\nDebug=0\r\nContacts-URLMap=file-map\r\n"
              "ColorContactsLeft=clYellow\r\nColorContactsRight=nonsense\r\n"
              "[ListViews]\r\nListViewColumnWidthContacts=5|\r\nListViewSortDates1Field=3\r\n");

    control<QPushButton>("ButtonKonfigurationAbbrechen")->click();

    QVERIFY(m_boxes->shown.isEmpty());
    QCOMPARE(dialog()->result(), int(QDialog::Rejected));
    const Settings &s = form()->settings();
    // Read back: the controls of every section but Activation, and their settings.
    QCOMPARE(edit("LabeledEditKonfigurationAllgemeinesName")->text(), QStringLiteral("Carla"));
    QCOMPARE(s.UserName, QStringLiteral("Carla"));
    QVERIFY(radio("RadioButtonKonfigurationAllgemeinesSpracheDeutsch")->isChecked());
    QVERIFY(form()->state().LanguageChanged); // the language choice was put back
    QCOMPARE(edit("LabeledEditKonfigurationKontakteTextdateiEinzeln")->text(), QStringLiteral("file.txt"));
    QCOMPARE(s.SingleContactTxtPath, m_install->dataDir + QStringLiteral("file.txt"));
    // 20 in the file appears as "020" in the edit, while the setting is the plain number.
    QCOMPARE(edit("MaskEditKonfigurationAlarmMinutenDavor")->text(), QStringLiteral("020"));
    QCOMPARE(s.AlarmMinutesBefore, 20);
    QCOMPARE(edit("LabeledEditKonfigurationMailingSMTPServerName")->text(), QStringLiteral("file.example.org"));
    // The file above has no key for this box. At start that counts as on; reading back through
    // Abbrechen, it counts as off.
    QVERIFY(!check("CheckBoxKonfigurationMailingExtern")->isChecked()); // only "1" checks it here
    QVERIFY(check("CheckBoxKonfigurationKontakteSucheSearchOnTyping")->isChecked());
    QVERIFY(!check("CheckBoxKonfigurationAllgemeinesDebug")->isChecked());
    QCOMPARE(edit("LabeledEditKonfigurationKontakteWeblinkURLsMap")->text(), QStringLiteral("file-map"));
    QCOMPARE(colorBox("ColorBoxKonfigurationKontakteFarbverlaufLinks")->selected(), 0x00FFFFu);
    QCOMPARE(colorBox("ColorBoxKonfigurationKontakteFarbverlaufRechts")->selected(), 0x00FF00u); // no colour: as typed
    QCOMPARE(combo("ComboBoxKonfigurationTermineSort1")->currentIndex(), 3);
    QCOMPARE(s.ListViewSortDates1Field, 3);
    // Left as they are: the data files, the language in use, what the start applied to windows
    // and the widths.
    QCOMPARE(edit("LabeledEditKonfigurationKontakteDatenbankDatei")->text(), QStringLiteral("typed.dtb"));
    QCOMPARE(s.ContactsFilePath, before.ContactsFilePath);
    QCOMPARE(s.LanguageFilePath, before.LanguageFilePath);
    // Control and setting part here: the box was filled from the file, but the value the program
    // works with is still the one from the start.
    QCOMPARE(s.SearchOnTyping, before.SearchOnTyping);
    QCOMPARE(s.ContactsURLMap, before.ContactsURLMap);
    QCOMPARE(s.DebugMode, before.DebugMode);
    QCOMPARE(s.ListViewColumnWidthContacts, before.ListViewColumnWidthContacts);
    // The file asks for a width of 5, yet the column keeps its 120.
    QCOMPARE(form()->contactsView()->table().column(0).width, 120);
    QVERIFY(form()->findChild<QWidget *>(QStringLiteral("ButtonGlobalDebug"))->isHidden());
    // The setting already says Carla, but the title is not rebuilt by Abbrechen.
    QCOMPARE(form()->windowTitle(), QStringLiteral("Pendrel " PENDREL_VERSION " - Portable Version      Anna"));
    // The dialog's copy in the main window follows the controls.
    QCOMPARE(form()->konfigurationControls().SMTPHostname, QStringLiteral("file.example.org"));
}

void TestSettingsDialog::escapeIsAbbrechenAndTheCloseBoxNeither()
{
    start("[Mail-Configuration]\r\nSMTP-Hostname=file.example.org\r\n");
    const QByteArray file = readFile(m_install->config);

    // show() returns at once, unlike opening through the menu, so the test can go on without a
    // callback.
    dialog()->show();
    edit("LabeledEditKonfigurationMailingSMTPServerName")->setText(QStringLiteral("typed.example.org"));
    dialog()->close(); // the window's close button
    QCOMPARE(readFile(m_install->config), file);
    QCOMPARE(edit("LabeledEditKonfigurationMailingSMTPServerName")->text(), QStringLiteral("typed.example.org"));
    // The copy in the main window follows the typing directly, without OK.
    QCOMPARE(form()->konfigurationControls().SMTPHostname, QStringLiteral("typed.example.org"));

    // Works on the text that the close button left behind, which is what makes the restoring from
    // the file visible.
    QTest::keyClick(dialog(), Qt::Key_Escape);
    QCOMPARE(edit("LabeledEditKonfigurationMailingSMTPServerName")->text(), QStringLiteral("file.example.org"));
    QCOMPARE(readFile(m_install->config), file);
}

void TestSettingsDialog::minutesRuleOnLeaving_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // From 1 to 999 the text is kept exactly as typed, without leading zeros. Anything else
    // becomes "010".
    QTest::newRow("5 stays as typed") << "5"
                                      << "5";
    QTest::newRow("999") << "999"
                         << "999";
    QTest::newRow("1") << "1"
                       << "1";
    QTest::newRow("0") << "0"
                       << "010";
    QTest::newRow("1000") << "1000"
                          << "010";
    QTest::newRow("no number") << "ab"
                               << "010";
    QTest::newRow("empty") << ""
                           << "010";
    QTest::newRow("negative") << "-5"
                              << "010";
}

void TestSettingsDialog::minutesRuleOnLeaving()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    // The rule is first tried as a plain function, which covers each row, including the one that
    // does not fit into the edit.
    QCOMPARE(SettingsDialogRules::minutesOnLeave(typed), kept);
    QLineEdit *minutes = edit("MaskEditKonfigurationAlarmMinutenDavor");
    // setText() would cut "1000" to "100", which is a valid number and would stay, so the expected
    // "010" could not appear.
    if (typed.size() > minutes->maxLength())
        return; // the edit holds three characters
    minutes->setText(typed);
    // The event is sent directly, so the test does not depend on the window having the real
    // keyboard focus.
    QFocusEvent leave(QEvent::FocusOut);
    QCoreApplication::sendEvent(minutes, &leave);
    QCOMPARE(minutes->text(), kept);
}

void TestSettingsDialog::audioRepeatFollowsTheAudioBox()
{
    QCheckBox *audio = check("CheckBoxKonfigurationAlarmAudioSignal");
    QCheckBox *repeat = check("CheckBoxKonfigurationAlarmAudioSignalRepeat");
    // Without start(), these are the states the controls are created with; the clicks below count
    // on the audio box being checked.
    QVERIFY(audio->isChecked() && repeat->isEnabled() && !repeat->isChecked());
    repeat->setChecked(true);
    audio->click();
    QVERIFY(!repeat->isEnabled());
    // Disabling does not clear the mark, so the user's choice is back when audio is switched on
    // again.
    QVERIFY(repeat->isChecked());
    audio->click();
    QVERIFY(repeat->isEnabled());
}

void TestSettingsDialog::standardColoursChangeOnlyTheirPage()
{
    // Start colours other than the standard ones, so each change by a button can be seen.
    start("[Additional]\r\nColorContactsLeft=clRed\r\nColorContactsRight=clBlue\r\nColorDatesLeft=clLime\r\n");
    auto *gradient = form()->findChild<GradientPanel *>(QStringLiteral("JvGradientKontakteOben1"));
    control<QPushButton>("ButtonKonfigurationKontakteFarbverlaufStandard")->click();
    QCOMPARE(colorBox("ColorBoxKonfigurationKontakteFarbverlaufLinks")->selected(), 0x00FFFFu);
    QCOMPARE(colorBox("ColorBoxKonfigurationKontakteFarbverlaufRechts")->selected(), 0x000080FFu);
    // Still the clLime from the file: the button on the contacts page leaves the dates page alone.
    QCOMPARE(colorBox("ColorBoxKonfigurationTermineFarbverlaufLinks")->selected(), 0x00FF00u);
    QCOMPARE(gradient->startColor(), QColor(255, 0, 0)); // the gradients change at OK

    control<QPushButton>("ButtonKonfigurationTermineFarbverlaufStandard")->click();
    QCOMPARE(colorBox("ColorBoxKonfigurationTermineFarbverlaufLinks")->selected(), 0x00FFFFu);
    QCOMPARE(colorBox("ColorBoxKonfigurationTermineFarbverlaufRechts")->selected(), 0x0040FF00u);
    // This standard colour is not one of the named entries, so the box shows it under its custom
    // entry.
    QCOMPARE(colorBox("ColorBoxKonfigurationTermineFarbverlaufRechts")->currentIndex(), int(ColorBox::kCustomIndex));
}

void TestSettingsDialog::languageRadioButtonsMarkTheChange()
{
    AppState &state = form()->state();
    for (const char *name :
         {"RadioButtonKonfigurationAllgemeinesSpracheDeutsch", "RadioButtonKonfigurationAllgemeinesSpracheEnglisch"}) {
        // Cleared before each click, so each button has to set the flag by itself.
        state.LanguageChanged = false;
        // A click on a checked radio button emits clicked() but not toggled(), so the marking must
        // not depend on a change of state.
        radio(name)->click(); // also on the button that is already checked
        QVERIFY(state.LanguageChanged);
    }
}

// The focus opens on the first input of the page shown, which a listener hears, not on the tabs.
void TestSettingsDialog::openingFocusesTheFirstInputOfThePageShown()
{
    start("[General]\r\nName=Anna\r\n");
    QStringList focused;
    // One name for each expected opening, as the dialog is opened twice.
    TestDialogAnswerer answerer(
        {QStringLiteral("OKBottomDlgKonfiguration"), QStringLiteral("OKBottomDlgKonfiguration")});
    answerer.onShown = [&](QDialog *shown) {
        // focusWidget() gives the child that has the focus within the dialog, even if the window
        // is not active. If there is none, an empty name is noted and the comparison fails.
        focused << (shown->focusWidget() ? shown->focusWidget()->objectName() : QString());
        // The next opening shows the page left shown.
        shown->findChild<QTabWidget *>(QStringLiteral("PageControlKonfiguration"))->setCurrentIndex(4);
        // Closed without OK or Abbrechen, after which the dialog keeps the page set just above.
        shown->close();
    };
    QAction *open = form()->findChild<QAction *>(QStringLiteral("MenuEinstellungenKonfiguration"));
    open->trigger();
    open->trigger();
    // The first opening shows the general page, the second the page with index 4, and the focus
    // follows the page.
    QCOMPARE(focused,
             (QStringList{"LabeledEditKonfigurationAllgemeinesName", "CheckBoxKonfigurationEreignisCheckAutostart"}));
}

void TestSettingsDialog::openingRunsInTheBracket()
{
    start("[General]\r\nName=Anna\r\n");
    form()->ButtonGlobalSetButtonsAufClick();
    QString statusWhileOpen;
    // Neither this -1 nor the false below passes the checks, so a callback that did not run cannot
    // go unnoticed.
    int buttonsWhileOpen = -1;
    bool modal = false;
    TestDialogAnswerer answerer({QStringLiteral("OKBottomDlgKonfiguration")});
    answerer.onShown = [&](QDialog *shown) {
        // Status, buttons and modality have to be noted while the dialog is open, as the opening
        // puts the first two back once it closes.
        statusWhileOpen = form()->statusText();
        buttonsWhileOpen = form()->state().ButtonsEnabled;
        modal = shown->windowModality() == Qt::WindowModal;
        shown->close();
    };
    form()->findChild<QAction *>(QStringLiteral("MenuEinstellungenKonfiguration"))->trigger();
    QCOMPARE(answerer.answered, QStringList{"OKBottomDlgKonfiguration"});
    QVERIFY(modal);
    QCOMPARE(statusWhileOpen, QStringLiteral("Konfigurationsmenü!"));
    QCOMPARE(buttonsWhileOpen, 0);
    // Closing clears the status text and, as the next check shows, switches the buttons on again.
    QCOMPARE(form()->statusText(), QString());
    QVERIFY(form()->state().ButtonsEnabled);
}

// Supplies a main() with a full QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
