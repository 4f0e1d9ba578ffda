#include "app/folders.h"
#include "config/inifile.h"
#include "lists/listtable.h"
#include "shell/appwindows.h"
#include "shell/form1.h"
#include "config/messagetable.h"
#include "config/settings.h"
#include "contacts/widgets/contactsview.h"
#include "dates/widgets/datesview.h"
#include "shell/settingscontroller.h"
#include "shell/languagewidgets.h"
#include "app/widgets/opendialogcomponent.h"
#include "dates/widgets/okbottomdlgereignischeck.h"
#include "support/portableinstall.h"
#include "support/testsupport.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

class TestForm1Settings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void firstStartWritesTheDefaultConfig();
    void startAppliesTheLanguageFileAndTheSettings();
    void unwritableDataFolderEndsTheStart();
    void startSetsWindowParts();
    void widgetsTakeTheirTexts();
    void languageOutputOfTheWindows();
    void windowPositionIsKept();

private:
    // The start-up's event check shows a dialog; it is closed at once.
    TestDialogAnswerer m_dialogs{kEventCheckDialogs};
};

void TestForm1Settings::cleanup()
{
    appWindows().destroyAll();
}

void TestForm1Settings::firstStartWritesTheDefaultConfig()
{
    PortableInstall install;
    appWindows().createAll();
    TestMessageBoxes boxes;
    TForm1 *form = appWindows().Form1;
    form->FormShow();

    const QString config = install.dataDir + QStringLiteral("config.ini");
    QCOMPARE(readFile(config), readFile(testDataPath(QStringLiteral("config-default-german.ini"))));
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
        | QFileDevice::WriteOther;
    QCOMPARE(QFile::permissions(config) & others, QFileDevice::Permissions());
    QCOMPARE(boxes.shown.size(), 0);
    QVERIFY(!form->isClosing());
    QCOMPARE(form->settings().ContactsFilePath, install.dataDir + QStringLiteral("contacts.dtb"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Pendrel 3.1 - Portable Version      "));
}

void TestForm1Settings::startAppliesTheLanguageFileAndTheSettings()
{
    PortableInstall install;
    QDir().mkpath(install.dataDir);
    writeFile(install.dataDir + QStringLiteral("config.ini"),
              "[General]\r\nName=Anna\r\nLanguage=English\r\nStartTabsheetContacts=0\r\n"
              "[ListViews]\r\nListViewColumnWidthDates=300|\r\n"
              "[Files]\r\nContactsFile1=contacts.dtb\r\nDatesFile1=dates.dtb\r\n");
    QByteArray english = "[Form1]\r\nForm1.Caption=Pendrel (English)\r\n";
    for (int i = 0; i < 9; ++i)
        english += "MemoGlobalLanguage.Lines[" + QByteArray::number(i) + "]=Line " + QByteArray::number(i) + "\r\n";
    writeFile(install.programDir + QStringLiteral("language-english.ini"),
              english + "MemoGlobalLanguage.Lines[9]=Error while starting (FormShow)!\r\n"
              "JvListViewTermine.Columns[0].Caption=Topic\r\n");
    appWindows().createAll();
    TestMessageBoxes boxes;
    TForm1 *form = appWindows().Form1;
    form->FormShow();

    QCOMPARE(boxes.shown.size(), 0);
    QCOMPARE(form->messages()[Msg::StartupFailed], QStringLiteral("Error while starting (FormShow)!"));
    QCOMPARE(form->messages()[Msg::ProgramEnds], QStringLiteral("Programm wird beendet!"));
    QCOMPARE(form->datesView()->table().column(0).caption, QStringLiteral("Topic"));
    QCOMPARE(form->datesView()->table().column(0).width, 300);
    QCOMPARE(form->contactsView()->table().columnCount(), 45);
    QCOMPARE(form->konfigurationControls().SortFieldItems.first(), QStringLiteral("Topic"));
    QVERIFY(!form->konfigurationControls().StartContacts);
    QCOMPARE(form->state().LanguageChanged, quint8(1));
    // The language file's caption replaces the portable suffix; the name follows six blanks.
    QCOMPARE(form->windowTitle(), QStringLiteral("Pendrel (English)      Anna"));
    QCOMPARE(appWindows().OKBottomDlgEreignisCheck->windowTitle().right(10), QStringLiteral("      Anna"));
}

void TestForm1Settings::unwritableDataFolderEndsTheStart()
{
    PortableInstall install;
    // A file where the data folder should be: neither the folder nor config.ini can be made.
    writeFile(install.root.path() + QStringLiteral("/a/Data"), QByteArray());
    appWindows().createAll();
    TestMessageBoxes boxes;
    TForm1 *form = appWindows().Form1;
    form->FormShow();

    QCOMPARE(boxes.texts(), (QStringList{form->messages()[Msg::ConfigFileCreateFailed], form->messages()[Msg::NoConfigFileEnding]}));
    QVERIFY(form->isClosing());
}

void TestForm1Settings::startSetsWindowParts()
{
    PortableInstall install;
    QDir().mkpath(install.dataDir);
    writeFile(install.dataDir + QStringLiteral("config.ini"),
              "[Activation]\r\nHelpInfo=0\r\nOthersEventCheckBirthdayMail=0\r\nFileClose=1\r\n"
              "[Additional]\r\nDebug=1\r\nColorContactsLeft=clRed\r\nColorDatesRight=none\r\n"
              "ContactCategories=Privat||Verein\r\n"
              "[Files]\r\nContactsFile1=contacts.dtb\r\nDatesFile1=dates.dtb\r\n");
    appWindows().createAll();
    TestMessageBoxes boxes;
    TForm1 *form = appWindows().Form1;
    // Stand-ins for the parts other windows' layouts provide.
    auto *info = new QAction(QStringLiteral("Info"), form);
    info->setObjectName(QStringLiteral("MenuHilfeInfo"));
    auto *close = new QAction(QStringLiteral("Beenden"), form);
    close->setObjectName(QStringLiteral("MenuDateiBeenden"));
    auto *mail = new QPushButton(appWindows().OKBottomDlgEreignisCheck);
    mail->setObjectName(QStringLiteral("ButtonEreignisCheckEMail"));
    auto *debug = new QPushButton(form);
    debug->setObjectName(QStringLiteral("ButtonGlobalDebug"));
    debug->setVisible(false);
    auto *gradient = new QWidget(form);
    gradient->setObjectName(QStringLiteral("JvGradientKontakteOben2"));
    auto *datesGradient = new QWidget(form);
    datesGradient->setObjectName(QStringLiteral("JvGradientTermineOben"));
    auto *categories = new QListWidget(form);
    categories->setObjectName(QStringLiteral("CheckListBoxKontakteKategorie"));
    categories->addItem(QStringLiteral("built-in"));

    form->FormShow();

    QVERIFY(!info->isVisible());
    QVERIFY(close->isVisible());
    QVERIFY(mail->isHidden());
    QVERIFY(!debug->isHidden());
    QCOMPARE(gradient->property("startColor").value<QColor>(), QColor(255, 0, 0));
    QCOMPARE(gradient->property("endColor").value<QColor>(), QColor(255, 128, 0));
    QCOMPARE(datesGradient->property("endColor").value<QColor>(), QColor(0, 255, 64));
    QCOMPARE(categories->count(), 2);
    QCOMPARE(categories->item(1)->text(), QStringLiteral("Verein"));
    QCOMPARE(categories->item(0)->checkState(), Qt::Unchecked);
    QCOMPARE(boxes.shown.size(), 0);
}

void TestForm1Settings::widgetsTakeTheirTexts()
{
    QWidget window;
    window.setObjectName(QStringLiteral("TestWindow"));
    auto *layout = new QVBoxLayout(&window);
    auto *button = new QPushButton(QStringLiteral("Speichern"), &window);
    button->setObjectName(QStringLiteral("ButtonA"));
    auto *bitBtn = new QPushButton(QStringLiteral("OK"), &window);
    bitBtn->setObjectName(QStringLiteral("ButtonBit"));
    bitBtn->setProperty("vclClass", QStringLiteral("TBitBtn"));
    auto *label = new QLabel(QStringLiteral("Anzahl:"), &window);
    label->setObjectName(QStringLiteral("LabelA"));
    auto *edit = new QLineEdit(&window);
    edit->setObjectName(QStringLiteral("LabeledEditA"));
    auto *editLabel = new QLabel(QStringLiteral("Name:"), &window);
    editLabel->setBuddy(edit);
    auto *tabs = new QTabWidget(&window);
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetA"));
    tabs->addTab(page, QStringLiteral("Allgemeines"));
    auto *bar = new QMenuBar(&window);
    auto *menu = bar->addMenu(QStringLiteral("Datei"));
    menu->setObjectName(QStringLiteral("MenuDatei"));
    auto *action = menu->addAction(QStringLiteral("Beenden"));
    action->setObjectName(QStringLiteral("MenuDateiBeenden"));
    auto *combo = new QComboBox(&window);
    combo->setObjectName(QStringLiteral("ComboBoxA"));
    auto *memo = new QPlainTextEdit(QStringLiteral("eins\nzwei"), &window);
    memo->setObjectName(QStringLiteral("MemoA"));
    auto *view = new QTableWidget(0, 2, &window);
    view->setObjectName(QStringLiteral("JvListViewA"));
    auto *table = new ListTable(&window);
    table->setObjectName(QStringLiteral("JvListViewA"));
    table->setColumns({{QStringLiteral("Thema"), 200}, {QStringLiteral("Status"), 80}});
    auto *headerOnly = new QTableWidget(0, 1, &window);
    headerOnly->setObjectName(QStringLiteral("JvListViewB"));
    headerOnly->setHorizontalHeaderLabels({QStringLiteral("Datum")});
    auto *openDialog = new OpenDialogComponent(QStringLiteral("JvOpenDialogA"), &window);
    openDialog->filter = QStringLiteral("Grafikdateien (*.jpg)|*.jpg");
    auto *inner = new QDialog(&window);
    auto *innerButton = new QPushButton(QStringLiteral("Innen"), inner);
    innerButton->setObjectName(QStringLiteral("ButtonInner"));
    for (QWidget *w : std::initializer_list<QWidget *>{button, bitBtn, label, editLabel, edit, tabs, combo, memo, view, headerOnly})
        layout->addWidget(w);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lang.ini"));
    writeFile(path, "[TestWindow]\r\n"
                    "TestWindow.Caption=Test\r\n"
                    "ButtonA.Caption=Save\r\n"
                    "ButtonA.Hint=Saves|Saves the whole list\r\n"
                    "ButtonBit.Caption=never\r\n"
                    "LabelA.Caption=Count:\r\n"
                    "LabeledEditA.EditLabel.Caption=Name (shown in the title):\r\n"
                    "TabSheetA.Caption=General\r\n"
                    "MenuDatei.Caption=&File\r\n"
                    "MenuDateiBeenden.Caption=Quit\r\n"
                    "ComboBoxA.Hint=Choose\r\n"
                    "MemoA.Lines[0]=one\r\n"
                    "MemoA.Lines[1]=two\r\n"
                    "JvListViewA.Columns[0].Caption=Topic\r\n"
                    "JvListViewA.Hint=Dates\r\n"
                    "JvListViewB.Columns[0].Caption=Date\r\n"
                    "JvOpenDialogA.Title=Choose a photo\r\n"
                    "JvOpenDialogA.Filter=Pictures (*.jpg;*.jpeg)|*.jpg;*.jpeg\r\n"
                    "ButtonInner.Caption=never\r\n");
    LanguageWidgets::WindowAdapter adapter(&window);
    Language::apply(IniFile(path), {&adapter});

    QCOMPARE(window.windowTitle(), QStringLiteral("Test"));
    QCOMPARE(button->text(), QStringLiteral("Save"));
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

    TestFileDialogs dialogs;
    dialogs.answers << QStringLiteral("/photos/a.jpg");
    QCOMPARE(openDialog->execute(QStringLiteral("/photos")), QStringLiteral("/photos/a.jpg"));
    QCOMPARE(dialogs.titles, QStringList{"Choose a photo"});

    const QString outPath = dir.filePath(QStringLiteral("out.ini"));
    Language::writeOutput(outPath, {&adapter});
    const IniSection out = IniFile(outPath).section(QStringLiteral("TestWindow"));
    QCOMPARE(out.value(QStringLiteral("ButtonA.Hint")), QStringLiteral("Saves|Saves the whole list"));
    QCOMPARE(out.value(QStringLiteral("LabeledEditA.EditLabel.Caption")), QStringLiteral("Name (shown in the title):"));
    QCOMPARE(out.value(QStringLiteral("MemoA.Lines[0]")), QStringLiteral("one"));
    QCOMPARE(out.value(QStringLiteral("JvListViewA.Columns[1].Caption")), QStringLiteral("Status"));
    QCOMPARE(out.value(QStringLiteral("MenuDateiBeenden.Caption")), QStringLiteral("Quit"));
    QVERIFY(!out.hasKey(QStringLiteral("MenuDateiBeenden.Hint")));
    QVERIFY(!out.hasKey(QStringLiteral("ButtonBit.Caption")));
    QVERIFY(!out.hasKey(QStringLiteral("ButtonInner.Caption")));
    QVERIFY(!out.hasKey(QStringLiteral("LabelA.Hint")));
}

void TestForm1Settings::languageOutputOfTheWindows()
{
    PortableInstall install;
    appWindows().createAll();
    TestMessageBoxes boxes;
    TForm1 *form = appWindows().Form1;
    form->FormShow();
    form->settingsController().ButtonGlobalLanguageOutputClick();

    const IniFile out(install.programDir + QStringLiteral("Language-Output.ini"));
    // One section per window, then the program texts.
    QCOMPARE(out.sectionNames().size(), appWindows().all().size() + 1);
    QCOMPARE(out.sectionNames().first(), QStringLiteral("Form1"));
    QCOMPARE(out.sectionNames().last(), QStringLiteral("ProgramTexts"));
    const IniSection form1 = out.section(QStringLiteral("Form1"));
    int memoKeys = 0;
    int dateColumns = 0;
    for (const QString &key : form1.keys()) {
        memoKeys += key.startsWith(QLatin1String("MemoGlobalLanguage.Lines[")) ? 1 : 0;
        dateColumns += key.startsWith(QLatin1String("JvListViewTermine.Columns[")) ? 1 : 0;
    }
    QCOMPARE(memoKeys, 161);
    QCOMPARE(dateColumns, 9);
    QCOMPARE(form1.value(QStringLiteral("JvListViewKontakte.Columns[2].Caption")), QStringLiteral("Straße"));
    QCOMPARE(form1.value(QStringLiteral("MemoGlobalLanguage.Lines[160]")), QStringLiteral("[160]"));
}

void TestForm1Settings::windowPositionIsKept()
{
    PortableInstall install;
    {
        appWindows().createAll();
        TestMessageBoxes boxes;
        TForm1 *form = appWindows().Form1;
        form->FormShow();
        form->setGeometry(40, 50, 420, 310);
        form->close();
        appWindows().destroyAll();
    }
    const IniSection s = IniFile(install.dataDir + QStringLiteral("conf-formplacement.ini")).section(QStringLiteral("FormPlacement"));
    QCOMPARE(s.lines(), (QStringList{"Left=40", "Top=50", "Width=420", "Height=310"}));

    appWindows().createAll();
    QCOMPARE(appWindows().Form1->geometry(), QRect(40, 50, 420, 310));
}

QTEST_MAIN(TestForm1Settings)
#include "tst_form1settings.moc"
