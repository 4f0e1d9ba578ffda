/*
 * Checks what the main window does between its creation and its closing: writing or reading
 * config.ini, applying a language file, setting up window parts and keeping its placement. Each
 * test gets a throwaway installation, writes the files it needs into it, then calls create() and,
 * in most cases, FormShow(). The order matters, because files have to be in place before the step
 * that reads them. Other tests turn to the language code, applying a file to widgets and writing
 * the texts back out, and to dialogs that are created on first use and must look as if they had
 * been there from the start.
 */
#include "app/widgets/gradientpanel.h"
#include "app/widgets/opendialogcomponent.h"
#include "config/formplacement.h"
#include "config/inifile.h"
#include "config/messagetable.h"
#include "config/settings.h"
#include "contacts/contactrecord.h"
#include "contacts/widgets/contactsview.h"
#include "dates/daterecord.h"
#include "dates/widgets/datesview.h"
#include "dates/widgets/formgeburtstagsmailintern.h"
#include "dates/widgets/okbottomdlgereignischeck.h"
#include "lists/listtable.h"
#include "shell/languagewidgets.h"
#include "shell/okbottomdlginfo.h"
#include "shell/okbottomdlgkonfiguration.h"
#include "shell/settingscontroller.h"
#include "support/testwindows.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

// The fixture holds an installation without a main window. The tests call create() themselves,
// which lets them prepare files beforehand and, for the placement tests, destroy the window and
// look at what it left behind.
class TestForm1Settings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void firstStartWritesTheDefaultConfig();
    void startAppliesTheLanguageFileAndTheSettings();
    void unwritableDataFolderEndsTheStart();
    void startSetsWindowParts();
    void widgetsTakeTheirTexts();
    void languageOutputOfTheWindows();
    void dialogsCreatedLaterGetTheLanguageAndTheSettings();
    void languageOutputAsIfEveryDialogWasThereFromTheStart_data();
    void languageOutputAsIfEveryDialogWasThereFromTheStart();
    void windowPositionIsKept();
    void oddWindowPlacementComesOnScreen_data();
    void oddWindowPlacementComesOnScreen();

private:
    std::unique_ptr<TestWindows> m_windows;
    // The start-up's event check shows a dialog; it is closed at once.
    TestDialogAnswerer m_dialogs{kEventCheckDialogs};
};

void TestForm1Settings::init()
{
    m_windows = std::make_unique<TestWindows>();
}

// The windows are moved into a local so that they are destroyed even when the check fails and
// returns early. A box that no test prepared for shows up here, with its text.
void TestForm1Settings::cleanup()
{
    const std::unique_ptr<TestWindows> windows = std::move(m_windows);
    QVERIFY2(windows->unexpectedQuestions().isEmpty(), qPrintable(windows->unexpectedQuestions()));
}

void TestForm1Settings::firstStartWritesTheDefaultConfig()
{
    const PortableInstall &install = m_windows->install;
    TForm1 *form = m_windows->create();
    form->FormShow();

    // The file is compared byte for byte with the stored one, so a new or reordered setting needs
    // the test data changed with it.
    QCOMPARE(readFile(install.config), readFile(testDataPath(QStringLiteral("config-default-german.ini"))));
    // Masks the permissions down to group and others, leaving the owner's bits out. Mode 0600
    // gives an empty result and passes, while 0640 leaves ReadGroup and fails.
    const auto others =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    QCOMPARE(QFile::permissions(install.config) & others, QFileDevice::Permissions());
    QCOMPARE(m_windows->boxes->shown.size(), 0);
    QVERIFY(!form->isClosing());
    QCOMPARE(form->settings().ContactsFilePath, install.dataDir + QStringLiteral("contacts.dtb"));
    // The trailing blanks are the gap before the user's name, which is empty on a first start.
    QCOMPARE(form->windowTitle(), QStringLiteral("Pendrel " PENDREL_VERSION " - Portable Version      "));
}

void TestForm1Settings::startAppliesTheLanguageFileAndTheSettings()
{
    const PortableInstall &install = m_windows->install;
    // StartTabsheetContacts=0 starts with the dates, and the width list "300|" sets the first
    // column of the dates table.
    install.writeConfig("[General]\r\nName=Anna\r\nLanguage=English\r\nStartTabsheetContacts=0\r\n"
                        "[ListViews]\r\nListViewColumnWidthDates=300|\r\n"
                        "[Files]\r\nContactsFile1=contacts.dtb\r\nDatesFile1=dates.dtb\r\n");
    QByteArray english = "[Form1]\r\nForm1.Caption=Pendrel (English)\r\n";
    for (int i = 0; i < 9; ++i)
        english += "MemoGlobalLanguage.Lines[" + QByteArray::number(i) + "]=Line " + QByteArray::number(i) + "\r\n";
    writeFile(install.programDir + QStringLiteral("language-english.ini"),
              english
                  + "MemoGlobalLanguage.Lines[9]=Error while starting (FormShow)!\r\n"
                    "JvListViewTermine.Columns[0].Caption=Topic\r\n");
    TForm1 *form = m_windows->create();
    form->FormShow();

    QCOMPARE(m_windows->boxes->shown.size(), 0);
    QCOMPARE(form->messages()[Msg::StartupFailed], QStringLiteral("Error while starting (FormShow)!"));
    // This text has no line in the language file. Its German wording shows that a partial file
    // changes just the entries it names.
    QCOMPARE(form->messages()[Msg::ProgramEnds], QStringLiteral("Programm wird beendet!"));
    QCOMPARE(form->datesView()->table().column(0).caption, QStringLiteral("Topic"));
    QCOMPARE(form->datesView()->table().column(0).width, 300);
    QCOMPARE(form->contactsView()->table().columnCount(), ContactRecord::FieldCount);
    // The sort choices in the settings take their names from the column captions, so the
    // translated caption has to arrive here too.
    QCOMPARE(form->konfigurationControls().SortFieldItems.first(), QStringLiteral("Topic"));
    QVERIFY(!form->konfigurationControls().StartContacts);
    QVERIFY(form->state().LanguageChanged);
    // The language file's caption replaces the portable suffix; the name follows six blanks.
    QCOMPARE(form->windowTitle(), QStringLiteral("Pendrel (English)      Anna"));
    // The ten characters are the six blanks and the four letters of "Anna". The rest of the title
    // is left out of the comparison.
    QCOMPARE(appWindows().dialog<TOKBottomDlgEreignisCheck>()->windowTitle().right(10), QStringLiteral("      Anna"));
}

void TestForm1Settings::unwritableDataFolderEndsTheStart()
{
    // A file where the data folder should be: neither the folder nor config.ini can be made.
    writeFile(m_windows->install.root.path() + QStringLiteral("/a/Data"), QByteArray());
    TForm1 *form = m_windows->create();
    form->FormShow();

    // Both messages are expected, in this order: first that the file could not be created, then
    // that the program ends. The start marks the form as closing instead of ending the process, so
    // the test can go on and look at it.
    QCOMPARE(m_windows->boxes->texts(),
             (QStringList{form->messages()[Msg::ConfigFileCreateFailed], form->messages()[Msg::NoConfigFileEnding]}));
    QVERIFY(form->isClosing());
}

void TestForm1Settings::startSetsWindowParts()
{
    // A mix of switches that hide (0) and show (1), one colour that is set, one given as "none",
    // and a category list with an empty entry in the middle.
    m_windows->install.writeConfig("[Activation]\r\nHelpInfo=0\r\nOthersEventCheckBirthdayMail=0\r\nFileClose=1\r\n"
                                   "[Additional]\r\nDebug=1\r\nColorContactsLeft=clRed\r\nColorDatesRight=none\r\n"
                                   "ContactCategories=Privat||Verein\r\n"
                                   "[Files]\r\nContactsFile1=contacts.dtb\r\nDatesFile1=dates.dtb\r\n");
    TForm1 *form = m_windows->create();
    // Each part as the windows' layouts build it, before the start reader changes it.
    auto *info = form->findChild<QAction *>(QStringLiteral("MenuHilfeInfo"));
    auto *close = form->findChild<QAction *>(QStringLiteral("MenuDateiBeenden"));
    // The dialog is fetched before FormShow() so that its button can be seen in both states,
    // before and after the switch is applied.
    auto *mail = appWindows().dialog<TOKBottomDlgEreignisCheck>()->findChild<QPushButton *>(
        QStringLiteral("ButtonEreignisCheckEMail"));
    auto *debug = form->findChild<QAbstractButton *>(QStringLiteral("ButtonGlobalDebug"));
    auto *gradient = form->findChild<GradientPanel *>(QStringLiteral("JvGradientKontakteOben2"));
    auto *datesGradient = form->findChild<GradientPanel *>(QStringLiteral("JvGradientTermineOben"));
    auto *categories = form->findChild<QListWidget *>(QStringLiteral("CheckListBoxKontakteKategorie"));
    QVERIFY(info && close && mail && debug && gradient && datesGradient && categories);
    QVERIFY(info->isVisible());
    // isHidden() tells whether the widget itself was hidden. isVisible() would be false for the
    // button anyway while its dialog is not on screen, and so would prove nothing.
    QVERIFY(!mail->isHidden());
    QVERIFY(debug->isHidden());
    // Red must not be there already, or the check after the start would pass without the setting
    // having been read.
    QCOMPARE_NE(gradient->startColor(), QColor(255, 0, 0));
    // A single known entry replaces the built-in ones. If the start added to the list instead of
    // refilling it, the count below would be 3 and not 2.
    categories->clear();
    categories->addItem(QStringLiteral("built-in"));

    form->FormShow();

    QVERIFY(!info->isVisible());
    QVERIFY(close->isVisible());
    QVERIFY(mail->isHidden());
    QVERIFY(!debug->isHidden());
    QCOMPARE(gradient->startColor(), QColor(255, 0, 0));
    // The configuration gives no right-hand colour for the contacts and "none" for the dates. Both
    // gradients are expected to end in a default colour, so "none" is not taken as a colour of its
    // own.
    QCOMPARE(gradient->endColor(), QColor(255, 128, 0));
    QCOMPARE(datesGradient->endColor(), QColor(0, 255, 64));
    // "Privat||Verein" splits into "Privat", an empty part and "Verein". The empty part is dropped
    // and two entries remain.
    QCOMPARE(categories->count(), 2);
    QCOMPARE(categories->item(0)->text(), QStringLiteral("Privat"));
    QCOMPARE(categories->item(1)->text(), QStringLiteral("Verein"));
    QCOMPARE(categories->item(0)->checkState(), Qt::Unchecked);
    QCOMPARE(m_windows->boxes->shown.size(), 0);
}

void TestForm1Settings::widgetsTakeTheirTexts()
{
    // A window of its own, apart from the program's, with a component of each kind the adapter
    // knows.
    QWidget window;
    // The object name is the section name in the language file, and the names of the children
    // below form the first part of each key.
    window.setObjectName(QStringLiteral("TestWindow"));
    auto *layout = new QVBoxLayout(&window);
    auto *button = new QPushButton(QStringLiteral("Speichern"), &window);
    button->setObjectName(QStringLiteral("ButtonA"));
    auto *bitBtn = new QPushButton(QStringLiteral("OK"), &window);
    bitBtn->setObjectName(QStringLiteral("ButtonBit"));
    // This property marks the button as a kind whose caption is left alone. The file offers it
    // "never", yet the text stays "OK", and the key is missing from the output as well.
    bitBtn->setProperty("vclClass", QStringLiteral("TBitBtn"));
    auto *label = new QLabel(QStringLiteral("Anzahl:"), &window);
    label->setObjectName(QStringLiteral("LabelA"));
    auto *edit = new QLineEdit(&window);
    edit->setObjectName(QStringLiteral("LabeledEditA"));
    auto *editLabel = new QLabel(QStringLiteral("Name:"), &window);
    // The label has no object name of its own. It is reached through its buddy, under the key
    // LabeledEditA.EditLabel.Caption.
    editLabel->setBuddy(edit);
    auto *tabs = new QTabWidget(&window);
    // Created without a parent, since addTab() takes the page over. The page's name leads to the
    // caption of its tab.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetA"));
    tabs->addTab(page, QStringLiteral("Allgemeines"));
    auto *bar = new QMenuBar(&window);
    auto *menu = bar->addMenu(QStringLiteral("Datei"));
    menu->setObjectName(QStringLiteral("MenuTest"));
    auto *action = menu->addAction(QStringLiteral("Beenden"));
    action->setObjectName(QStringLiteral("MenuTestBeenden"));
    auto *combo = new QComboBox(&window);
    combo->setObjectName(QStringLiteral("ComboBoxA"));
    auto *memo = new QPlainTextEdit(QStringLiteral("eins\nzwei"), &window);
    memo->setObjectName(QStringLiteral("MemoA"));
    auto *view = new QTableWidget(0, 2, &window);
    view->setObjectName(QStringLiteral("JvListViewA"));
    // The list and its data table share one object name. The column captions go to the table,
    // while the hint goes to the visible widget.
    auto *table = new ListTable(&window);
    table->setObjectName(QStringLiteral("JvListViewA"));
    table->setColumns({{QStringLiteral("Thema"), 200}, {QStringLiteral("Status"), 80}});
    // No ListTable carries this name, so the caption has to go into the header of the widget
    // itself.
    auto *headerOnly = new QTableWidget(0, 1, &window);
    headerOnly->setObjectName(QStringLiteral("JvListViewB"));
    headerOnly->setHorizontalHeaderLabels({QStringLiteral("Datum")});
    auto *openDialog = new OpenDialogComponent(QStringLiteral("JvOpenDialogA"), &window);
    openDialog->filter = QStringLiteral("Grafikdateien (*.jpg)|*.jpg");
    // A dialog is a window of its own even when it has a parent. Its button must not be picked up
    // by the outer window's adapter, so it keeps "Innen" and appears in no output.
    auto *inner = new QDialog(&window);
    auto *innerButton = new QPushButton(QStringLiteral("Innen"), inner);
    innerButton->setObjectName(QStringLiteral("ButtonInner"));
    for (QWidget *w :
         std::initializer_list<QWidget *>{button, bitBtn, label, editLabel, edit, tabs, combo, memo, view, headerOnly})
        layout->addWidget(w);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lang.ini"));
    writeFile(path,
              "[TestWindow]\r\n"
              "TestWindow.Caption=Test\r\n"
              "ButtonA.Caption=Save\r\n"
              "ButtonA.Hint=Saves|Saves the whole list\r\n"
              "ButtonBit.Caption=never\r\n"
              "LabelA.Caption=Count:\r\n"
              "LabeledEditA.EditLabel.Caption=Name (shown in the title):\r\n"
              "TabSheetA.Caption=General\r\n"
              "MenuTest.Caption=&File\r\n"
              "MenuTestBeenden.Caption=Quit\r\n"
              "ComboBoxA.Hint=Choose\r\n"
              "MemoA.Lines[0]=one\r\n"
              "MemoA.Lines[1]=two\r\n"
              "JvListViewA.Columns[0].Caption=Topic\r\n"
              "JvListViewA.Hint=Dates\r\n"
              "JvListViewB.Columns[0].Caption=Date\r\n"
              "JvOpenDialogA.Title=Choose a photo\r\n"
              "JvOpenDialogA.Filter=Pictures (*.jpg;*.jpeg)|*.jpg;*.jpeg\r\n"
              "ButtonInner.Caption=never\r\n");
    // One adapter serves both directions: apply() writes texts into the widgets here, and
    // writeOutput() reads them back further down.
    LanguageWidgets::WindowAdapter adapter(&window);
    Language::apply(IniFile(path), {&adapter});

    QCOMPARE(window.windowTitle(), QStringLiteral("Test"));
    QCOMPARE(button->text(), QStringLiteral("Save"));
    // The part before the bar becomes the tooltip and the full hint stays available through
    // hintOf(). From "Saves|Saves the whole list" the tooltip shows "Saves".
    QCOMPARE(button->toolTip(), QStringLiteral("Saves"));
    QCOMPARE(LanguageWidgets::hintOf(button), QStringLiteral("Saves|Saves the whole list"));
    QCOMPARE(bitBtn->text(), QStringLiteral("OK"));
    QCOMPARE(label->text(), QStringLiteral("Count:"));
    QCOMPARE(editLabel->text(), QStringLiteral("Name (shown in the title):"));
    QCOMPARE(tabs->tabText(0), QStringLiteral("General"));
    QCOMPARE(menu->title(), QStringLiteral("&File"));
    QCOMPARE(action->text(), QStringLiteral("Quit"));
    QCOMPARE(combo->toolTip(), QStringLiteral("Choose"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("one\ntwo"));
    QCOMPARE(table->column(0).caption, QStringLiteral("Topic"));
    QCOMPARE(view->toolTip(), QStringLiteral("Dates"));
    QCOMPARE(headerOnly->horizontalHeaderItem(0)->text(), QStringLiteral("Date"));
    QCOMPARE(openDialog->title, QStringLiteral("Choose a photo"));
    QCOMPARE(openDialog->filter, QStringLiteral("Pictures (*.jpg;*.jpeg)|*.jpg;*.jpeg"));
    QCOMPARE(innerButton->text(), QStringLiteral("Innen"));

    // Answers the file dialog without showing one and notes its title, which shows that execute()
    // uses the translated title.
    TestFileDialogs dialogs;
    dialogs.answers << QStringLiteral("/photos/a.jpg");
    QCOMPARE(openDialog->execute(QStringLiteral("/photos")), QStringLiteral("/photos/a.jpg"));
    QCOMPARE(dialogs.titles, QStringList{"Choose a photo"});

    const QString outPath = dir.filePath(QStringLiteral("out.ini"));
    Language::writeOutput(outPath, {&adapter});
    const IniSection out = IniFile(outPath).section(QStringLiteral("TestWindow"));
    // The output has to hold the hint with both halves. Taking it from the tooltip would lose
    // everything after the bar.
    QCOMPARE(out.value(QStringLiteral("ButtonA.Hint")), QStringLiteral("Saves|Saves the whole list"));
    QCOMPARE(out.value(QStringLiteral("LabeledEditA.EditLabel.Caption")), QStringLiteral("Name (shown in the title):"));
    QCOMPARE(out.value(QStringLiteral("MemoA.Lines[0]")), QStringLiteral("one"));
    // The file had no entry for this column, so the output carries the text the table was built
    // with.
    QCOMPARE(out.value(QStringLiteral("JvListViewA.Columns[1].Caption")), QStringLiteral("Status"));
    QCOMPARE(out.value(QStringLiteral("MenuTestBeenden.Caption")), QStringLiteral("Quit"));
    // Empty hints get no key, as seen on a menu action and on a label. The button of the special
    // kind and the one in the inner dialog are left out too.
    QVERIFY(!out.hasKey(QStringLiteral("MenuTestBeenden.Hint")));
    QVERIFY(!out.hasKey(QStringLiteral("ButtonBit.Caption")));
    QVERIFY(!out.hasKey(QStringLiteral("ButtonInner.Caption")));
    QVERIFY(!out.hasKey(QStringLiteral("LabelA.Hint")));
}

void TestForm1Settings::languageOutputOfTheWindows()
{
    TForm1 *form = m_windows->create();
    form->FormShow();
    // Calls the slot directly; the file is written into the program folder, next to the language
    // files.
    form->settingsController().ButtonGlobalLanguageOutputClick();

    const IniFile out(m_windows->install.programDir + QStringLiteral("Language-Output.ini"));
    // One section per window, then the program texts.
    QCOMPARE(out.sectionNames().size(), appWindows().all().size() + 1);
    // The order of the sections is part of the check: the main window comes first and the program
    // texts last.
    QCOMPARE(out.sectionNames().first(), QStringLiteral("Form1"));
    QCOMPARE(out.sectionNames().last(), QStringLiteral("ProgramTexts"));
    const IniSection form1 = out.section(QStringLiteral("Form1"));
    // Counts the keys by their prefix, so a message line or a date column without its own key
    // makes a total fall short.
    int memoKeys = 0;
    int dateColumns = 0;
    for (const QString &key : form1.keys()) {
        memoKeys += key.startsWith(QLatin1String("MemoGlobalLanguage.Lines[")) ? 1 : 0;
        dateColumns += key.startsWith(QLatin1String("JvListViewTermine.Columns[")) ? 1 : 0;
    }
    QCOMPARE(memoKeys, MessageTable::kLineCount);
    QCOMPARE(dateColumns, DateRecord::FieldCount);
    QCOMPARE(form1.value(QStringLiteral("JvListViewKontakte.Columns[2].Caption")), QStringLiteral("Straße"));
    // The lines count from 0, so the last one has the index kLineCount - 1. Its text is compared
    // with the message table the program itself uses.
    const int lastLine = MessageTable::kLineCount - 1;
    QCOMPARE(form1.value(QStringLiteral("MemoGlobalLanguage.Lines[%1]").arg(lastLine)), form->messages().at(lastLine));
}

void TestForm1Settings::dialogsCreatedLaterGetTheLanguageAndTheSettings()
{
    writeFile(m_windows->install.programDir + QStringLiteral("language-english.ini"),
              "[OKBottomDlgInfo]\r\nOKBottomDlgInfo.Caption=About\r\nButtonInfo.Caption=Close\r\n"
              "[OKBottomDlgKonfiguration]\r\nButtonKonfigurationOK.Caption=Okay\r\n");
    m_windows->install.writeConfig("[General]\r\nLanguage=English\r\nName=Anna\r\n"
                                   "[Activation]\r\nSettingsConfiguration=0\r\n"
                                   "[Files]\r\nContactsFile1=contacts.dtb\r\nDatesFile1=dates.dtb\r\n");
    TForm1 *form = m_windows->create();
    form->FormShow();
    AppWindows &windows = appWindows();
    // existing() looks without creating, whereas dialog() creates on demand. These checks make
    // sure the start has not created the three windows yet; otherwise the rest would not test late
    // creation.
    QVERIFY(!windows.existing<TOKBottomDlgInfo>());
    QVERIFY(!windows.existing<TOKBottomDlgKonfiguration>());
    QVERIFY(!windows.existing<TFormGeburtstagsMailIntern>());

    TOKBottomDlgInfo *info = windows.dialog<TOKBottomDlgInfo>();
    // The texts are read straight after dialog() returns, without showing the window, so language
    // and settings must have been applied by then.
    QCOMPARE(info->windowTitle(), QStringLiteral("About"));
    QCOMPARE(info->findChild<QPushButton *>(QStringLiteral("ButtonInfo"))->text(), QStringLiteral("Close"));
    TOKBottomDlgKonfiguration *settings = windows.dialog<TOKBottomDlgKonfiguration>();
    QCOMPARE(settings->findChild<QPushButton *>(QStringLiteral("ButtonKonfigurationOK"))->text(),
             QStringLiteral("Okay"));
    // The stored settings reach the new dialog as well: Language=English checks this button and
    // Name=Anna fills the field below.
    QVERIFY(settings->findChild<QRadioButton *>(QStringLiteral("RadioButtonKonfigurationAllgemeinesSpracheEnglisch"))
                ->isChecked());
    QCOMPARE(settings->findChild<QLineEdit *>(QStringLiteral("LabeledEditKonfigurationAllgemeinesName"))->text(),
             QStringLiteral("Anna"));
    // The feature switch hides the mail window's way into the settings, as it hides the menu item.
    auto *mail = windows.dialog<TFormGeburtstagsMailIntern>();
    // The mail window was never shown, so isHidden() is asked here too. For the menu action
    // isVisible() is enough, as it does not depend on a window being on screen.
    QVERIFY(mail->findChild<QPushButton *>(QStringLiteral("ButtonGeburtstagsMailInternKonfiguration"))->isHidden());
    QVERIFY(!form->findChild<QAction *>(QStringLiteral("MenuEinstellungenKonfiguration"))->isVisible());
    QCOMPARE(m_windows->boxes->shown.size(), 0);
}

void TestForm1Settings::languageOutputAsIfEveryDialogWasThereFromTheStart_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<bool>("switchToEnglish");
    // The first row has one language throughout. The second starts in German and switches while
    // running, so the texts of two files meet in one dialog.
    QTest::newRow("English from the start") << QByteArray("English") << false;
    QTest::newRow("German, then English") << QByteArray("German") << true;
}

void TestForm1Settings::languageOutputAsIfEveryDialogWasThereFromTheStart()
{
    QFETCH(QByteArray, language);
    QFETCH(bool, switchToEnglish);
    // Both runs work at the same fixed time, because their outputs are compared byte for byte.
    const TestClock clock(QDateTime(QDate(2024, 6, 15), QTime(10, 0)));
    // Each file holds texts the other does not: a dialog there from the start keeps a German
    // text that the English file leaves alone.
    const QByteArray german = "[OKBottomDlgInfo]\r\nOKBottomDlgInfo.Caption=\xdc"
                              "ber\r\n"
                              "MemoInfoText.Lines[0]=Zeile eins\r\n"
                              "[FormGeburtstagsMailIntern]\r\n"
                              "LabeledEditGeburtstagsMailInternAn.EditLabel.Caption=Empf\xe4nger:\r\n";
    // In the German text above, the literal is split after \xdc because b and e are hexadecimal
    // digits and would be read as part of the escape. "Empf\xe4nger" needs no split, since n is
    // not one.
    const QByteArray english = "[OKBottomDlgInfo]\r\nOKBottomDlgInfo.Caption=About\r\n"
                               "[OKBottomDlgSucheKontakte]\r\nJvListViewSuche.Columns[0].Caption=Name\r\n"
                               "ButtonSucheOK.Caption=Take over\r\n"
                               "[OKBottomDlgAlarmAnzeige]\r\nOKBottomDlgAlarmAnzeige.Caption=Alarm!\r\n";
    // Runs one complete program life in an installation of its own and hands back the output file.
    // The result goes through a parameter because QCOMPARE returns without a value, so the lambda
    // has to return void.
    const auto output = [&](bool everyDialogFirst, QByteArray &written) {
        TestWindows windows;
        writeFile(windows.install.programDir + QStringLiteral("language-german.ini"), german);
        writeFile(windows.install.programDir + QStringLiteral("language-english.ini"), english);
        windows.install.writeConfig("[General]\r\nLanguage=" + language
                                    + "\r\n[Files]\r\nContactsFile1=contacts.dtb\r\nDatesFile1=dates.dtb\r\n");
        TForm1 *form = windows.create();
        // The dialogs have to exist before FormShow(), so that they go through the start and any
        // later language switch like windows that were there all along.
        if (everyDialogFirst)
            appWindows().every();
        form->FormShow();
        // Clicking the radio button just changes the choice in the dialog. Writing the
        // configuration is the step that puts the new language into effect.
        if (switchToEnglish) {
            appWindows()
                .dialog<TOKBottomDlgKonfiguration>()
                ->findChild<QRadioButton *>(QStringLiteral("RadioButtonKonfigurationAllgemeinesSpracheEnglisch"))
                ->click();
            form->settingsController().ButtonGlobalWriteKonfigClick();
        }
        form->settingsController().ButtonGlobalLanguageOutputClick();
        QCOMPARE(windows.boxes->shown.size(), 0);
        written = readFile(windows.install.programDir + QStringLiteral("Language-Output.ini"));
    };
    QByteArray firstUse;
    QByteArray upFront;
    output(false, firstUse);
    output(true, upFront);
    // A failed check inside the lambda leaves the lambda alone, not this function. Without this
    // test the comparisons below would go on with empty or partial output.
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(firstUse, upFront);
    // The leading line break ties the match to the start of a line, so a longer key that ends in
    // the same words cannot match.
    QVERIFY(firstUse.contains("\r\nOKBottomDlgInfo.Caption=About\r\n"));
    QVERIFY(firstUse.contains("\r\nJvListViewSuche.Columns[0].Caption=Name\r\n"));
    QVERIFY(firstUse.contains("\r\nOKBottomDlgAlarmAnzeige.Caption=Alarm!\r\n"));
    // The English file has no entry for this label. After a switch the German text therefore
    // stays, while a start in English never loads it, so the line is expected exactly when
    // switchToEnglish is true.
    QCOMPARE(firstUse.contains("\r\nLabeledEditGeburtstagsMailInternAn.EditLabel.Caption=Empf\xe4nger:\r\n"),
             switchToEnglish);
}

void TestForm1Settings::windowPositionIsKept()
{
    TForm1 *form = m_windows->create();
    form->FormShow();
    form->setGeometry(40, 50, 750, 560);
    // Closing is what saves the placement, so the window must accept it. destroy() follows so that
    // the next create() has to read the file instead of finding the old window.
    QVERIFY(form->close());
    m_windows->destroy();
    const QString placement = m_windows->install.dataDir + QStringLiteral("conf-formplacement.ini");
    const IniSection s = IniFile(placement).section(QStringLiteral("FormPlacement"));
    QCOMPARE(s.lines(), (QStringList{"Left=40", "Top=50", "Width=750", "Height=560"}));

    // FormShow() is not called here: the stored placement must already be in effect when create()
    // returns.
    QCOMPARE(m_windows->create()->geometry(), QRect(40, 50, 750, 560));
}

void TestForm1Settings::oddWindowPlacementComesOnScreen_data()
{
    QTest::addColumn<QByteArray>("placement");
    // A valid position with an impossible size. The second row turns this round: a modest size at
    // a far position, where 2147483600 + 420 passes the largest 32-bit integer, 2147483647, so
    // that working out the right edge in int would overflow.
    QTest::newRow("60000 x 60000") << QByteArray("Left=10\r\nTop=40\r\nWidth=60000\r\nHeight=60000\r\n");
    QTest::newRow("near the integer limits")
        << QByteArray("Left=2147483600\r\nTop=2147483600\r\nWidth=420\r\nHeight=310\r\n");
}

// A stored placement the screen cannot hold: the window comes whole onto the screen,
// and the closing keeps that placement, not the odd one.
void TestForm1Settings::oddWindowPlacementComesOnScreen()
{
    QFETCH(QByteArray, placement);
    const QString file = m_windows->install.dataDir + QStringLiteral("conf-formplacement.ini");
    // Written before create(), which reads the placement.
    writeFile(file, "[FormPlacement]\r\n" + placement);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The size test catches the first row, with 60000 wider than the screen. The corner test
    // catches the second, whose size may fit while its position lies far outside.
    const auto onScreen = [&](const QRect &window) {
        return window.width() <= screen.width() && window.height() <= screen.height()
            && screen.contains(window.topLeft());
    };

    TForm1 *form = m_windows->create();
    // Taken before showing and closing, to be compared with the saved file at the end.
    const QRect placed = form->geometry();
    QVERIFY2(
        onScreen(placed),
        qPrintable(
            QStringLiteral("%1 %2 %3 %4").arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height())));
    form->FormShow();
    QVERIFY(form->close());
    m_windows->destroy();

    const auto saved = FormPlacement::read(file);
    // read() may come back with nothing, so this is checked before the values are used.
    QVERIFY(saved);
    QCOMPARE(QRect(saved->left, saved->top, saved->width, saved->height), placed);
}

// The class is declared in a .cpp file, so the generated moc code is included right after it;
// without it the class would have no meta-object and its test slots could not be found.
QTEST_MAIN(TestForm1Settings)
#include "tst_form1settings.moc"
