#include "app/folders.h"
#include "shell/appwindows.h"
#include "shell/form1.h"
#include "config/messagetable.h"
#include "config/settings.h"
#include "lists/listtable.h"
#include "shell/okbottomdlginfo.h"
#include "app/widgets/pendingcommands.h"
#include "support/portableinstall.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray kSaveRequestOff = "[Activation]\r\nOthersSaveRequestOnClose=0\r\n";

} // namespace

class TestMainWindowClosing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void untouchedWidthsWriteNothing();
    void widenedColumnRewritesItsKeyWhole();
    void widthsWithoutTheFinalBarAreRewritten();
    void saveQuestion_data();
    void saveQuestion();
    void failedSaveKeepsTheWindowOpen();
    void fieldBeingTypedIsWrittenFirst();
    void closingEndsEveryOtherWindow();

private:
    // Starts the program in `install`, with `config` as config.ini unless it is empty; `boxes`
    // answer its message boxes.
    TForm1 *start(PortableInstall &install, TestMessageBoxes &boxes, const QByteArray &config = QByteArray());

    // The start-up's event check shows a dialog; it is closed at once.
    TestDialogAnswerer m_eventCheckDialogs{kEventCheckDialogs};
};

void TestMainWindowClosing::cleanup()
{
    PendingCommands::setObserver(nullptr);
    PendingCommands::log().clear();
    appWindows().destroyAll();
}

TForm1 *TestMainWindowClosing::start(PortableInstall &install, TestMessageBoxes &boxes, const QByteArray &config)
{
    // The start-up loads both data files; a config.ini without their names would point them at
    // the data folder.
    if (!config.isEmpty())
        writeFile(install.config, "[Files]\r\nContactsFile1=contacts.dtb\r\nDatesFile1=dates.dtb\r\n" + config);
    appWindows().createAll();
    Services::setMessageBoxes(&boxes); // the windows installed the real ones
    TForm1 *form = appWindows().Form1;
    form->FormShow();
    PendingCommands::log().clear();
    return form;
}

void TestMainWindowClosing::untouchedWidthsWriteNothing()
{
    PortableInstall install(PortableInstall::WithDataDir);
    TestMessageBoxes boxes;
    TForm1 *form = start(install, boxes);
    const QByteArray before = readFile(install.config);
    QVERIFY(before.contains("ListViewColumnWidthContacts=120|120|"));

    QVERIFY(form->close());
    QVERIFY(form->isClosing());
    QCOMPARE(readFile(install.config), before);
    QVERIFY(boxes.shown.isEmpty());
}

void TestMainWindowClosing::widenedColumnRewritesItsKeyWhole()
{
    PortableInstall install(PortableInstall::WithDataDir);
    TestMessageBoxes boxes;
    TForm1 *form = start(install, boxes);
    const QByteArray before = readFile(install.config);
    auto *list = form->findChild<QTableView *>(QStringLiteral("JvListViewKontakte"));
    list->horizontalHeader()->resizeSection(3, 150);

    QVERIFY(form->close());
    QByteArray expected = before;
    const QByteArray widths = "ListViewColumnWidthContacts=" + QByteArray("120|").repeated(45);
    QByteArray widened = "ListViewColumnWidthContacts=" + QByteArray("120|").repeated(3) + "150|"
        + QByteArray("120|").repeated(41);
    expected.replace(widths, widened);
    QVERIFY(expected != before);
    QCOMPARE(readFile(install.config), expected);
}

void TestMainWindowClosing::widthsWithoutTheFinalBarAreRewritten()
{
    PortableInstall install(PortableInstall::WithDataDir);
    TestMessageBoxes boxes;
    TForm1 *form = start(install, boxes, "[ListViews]\r\nListViewColumnWidthDates=200|90|80|35|80|35|120|120|120\r\n");
    QVERIFY(form->close());
    // The last field had no closing bar, so its column kept its built width (120). The missing
    // contacts key read as its default, which the untouched list gives back.
    QCOMPARE(readFile(install.config), QByteArray("[Files]\r\nContactsFile1=contacts.dtb\r\nDatesFile1=dates.dtb\r\n"
                                                  "[ListViews]\r\nListViewColumnWidthDates=200|90|80|35|80|35|120|120|120|\r\n"));
}

void TestMainWindowClosing::saveQuestion_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<int>("contactsModified");
    QTest::addColumn<int>("datesModified");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QStringList>("saved");

    const QString contacts = QStringLiteral("contacts");
    const QString dates = QStringLiteral("dates");
    QTest::newRow("nothing modified") << QByteArray() << 0 << 0 << true << false << QStringList{};
    QTest::newRow("both, Yes: contacts first") << QByteArray() << 1 << 1 << true << true << QStringList{contacts, dates};
    QTest::newRow("dates, Yes") << QByteArray() << 0 << 1 << true << true << QStringList{dates};
    QTest::newRow("contacts, Yes") << QByteArray() << 1 << 0 << true << true << QStringList{contacts};
    QTest::newRow("both, No") << QByteArray() << 1 << 1 << false << true << QStringList{};
    QTest::newRow("not to be asked") << kSaveRequestOff << 1 << 1 << true << false << QStringList{};
}

void TestMainWindowClosing::saveQuestion()
{
    QFETCH(QByteArray, config);
    QFETCH(int, contactsModified);
    QFETCH(int, datesModified);
    QFETCH(bool, answerYes);
    QFETCH(bool, asked);
    QFETCH(QStringList, saved);
    PortableInstall install(PortableInstall::WithDataDir);
    TestMessageBoxes boxes;
    TForm1 *form = start(install, boxes, config);
    form->state().ContactsModified = contactsModified;
    form->state().DatesModified = datesModified;
    boxes.setNextAnswer(answerYes);

    QVERIFY(form->close());
    QVERIFY(form->isClosing());
    // A save moves the file to its first backup.
    QStringList written;
    for (const QString &list : {QStringLiteral("contacts"), QStringLiteral("dates")}) {
        if (QFile::exists(install.dataDir + list + QStringLiteral("1.bak")))
            written << list;
    }
    QCOMPARE(written, saved);
    if (saved.size() == 2)
        QCOMPARE(form->statusText(), QStringLiteral("Datensatz-Liste erfolgreich gespeichert!")); // dates last
    QCOMPARE(boxes.shown.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(boxes.shown[0].kind, QStringLiteral("question"));
        QCOMPARE(boxes.shown[0].title, form->messages()[Msg::Confirmation]);
        QCOMPARE(boxes.shown[0].text, form->messages()[Msg::SaveListQuestion]);
    }
}

void TestMainWindowClosing::failedSaveKeepsTheWindowOpen()
{
    PortableInstall install(PortableInstall::WithDataDir);
    TestMessageBoxes boxes;
    TForm1 *form = start(install, boxes);
    form->state().ContactsModified = 1;
    form->state().DatesModified = 1;
    // The contacts save succeeds; the dates save fails (a file stands where its folder should)
    // and leaves its list modified.
    const QString datesFile = form->settings().DatesFilePath;
    writeFile(install.root.path() + QStringLiteral("/blocked"), "x");
    form->settings().DatesFilePath = install.root.path() + QStringLiteral("/blocked/dates.dtb");
    boxes.setNextAnswer(true);

    QVERIFY(!form->close());
    QVERIFY(!form->isClosing());
    QCOMPARE(form->state().ContactsModified, 0);
    QCOMPARE(form->state().DatesModified, 1);
    QCOMPARE(boxes.shown.size(), 3); // the question, the failed write, the window staying open
    QCOMPARE(boxes.shown[2].kind, QStringLiteral("notice"));
    QVERIFY(boxes.shown[2].text.contains(QStringLiteral("nicht gespeichert")));

    // The next close asks again and saves the dates only.
    form->settings().DatesFilePath = datesFile;
    QFile::remove(install.dataDir + QStringLiteral("contacts1.bak"));
    boxes.setNextAnswer(true);
    QVERIFY(form->close());
    QCOMPARE(boxes.shown.size(), 4);
    QVERIFY(!QFile::exists(install.dataDir + QStringLiteral("contacts1.bak")));
    QVERIFY(QFile::exists(install.dataDir + QStringLiteral("dates1.bak")));
}

void TestMainWindowClosing::fieldBeingTypedIsWrittenFirst()
{
    PortableInstall install(PortableInstall::WithDataDir);
    TestMessageBoxes boxes;
    TForm1 *form = start(install, boxes);
    // The panel writes the typed value, which marks the list modified; the closing then asks.
    form->registerFieldCommitter([form] { form->state().ContactsModified = 1; });
    boxes.setNextAnswer(false);
    QVERIFY(form->close());
    QCOMPARE(boxes.shown.size(), 1);
}

void TestMainWindowClosing::closingEndsEveryOtherWindow()
{
    PortableInstall install(PortableInstall::WithDataDir);
    TestMessageBoxes boxes;
    TForm1 *form = start(install, boxes);
    QDialog *info = appWindows().OKBottomDlgInfo;
    info->show();
    QVERIFY(info->isVisible());
    QVERIFY(form->close());
    QVERIFY(!info->isVisible());
}

QTEST_MAIN(TestMainWindowClosing)
#include "tst_mainwindowclosing.moc"
