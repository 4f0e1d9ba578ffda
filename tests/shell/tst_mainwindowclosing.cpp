/*
 * Closes the main window under different conditions and checks what is left behind: the bytes of
 * config.ini, the backups of the data files, the boxes shown and whether the close was accepted.
 * init() builds a fresh install, then start() writes a config.ini if one is given, creates the
 * window and runs the start-up. The test then changes a width, a flag or a path and calls close().
 * Answers are set before close(), because the question is asked inside that call.
 */
#include "config/messagetable.h"
#include "config/settings.h"
#include "contacts/contactrecord.h"
#include "shell/okbottomdlginfo.h"
#include "platform/widgets/desktopservices.h"
#include "support/testwindows.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

const QByteArray kSaveRequestOff = "[Activation]\r\nOthersSaveRequestOnClose=0\r\n";

} // namespace

class TestMainWindowClosing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init() before and cleanup() after each test, and around each row of a
    // data-driven one, so no row sees the files of another.
    void init();
    void cleanup();

    void untouchedWidthsWriteNothing();
    void widenedColumnRewritesItsKeyWhole();
    void widthsWithoutTheFinalBarAreRewritten();
    void saveQuestion_data();
    void saveQuestion();
    void escapeLeavesTheSaveQuestionWaiting();
    void failedSaveKeepsTheWindowOpen();
    void fieldBeingTypedIsWrittenFirst();
    void closingEndsEveryOtherWindow();

private:
    // Starts the program with `config` as config.ini unless it is empty.
    TForm1 *start(const QByteArray &config = QByteArray());

    // Owns what the two raw pointers below refer to; they dangle once cleanup() has destroyed it.
    std::unique_ptr<TestWindows> m_windows;
    const PortableInstall *m_install = nullptr;
    // Set by start(), so a test must call that before it queues an answer or reads the boxes.
    TestMessageBoxes *m_boxes = nullptr;
    // The start-up's event check shows a dialog; it is closed at once.
    TestDialogAnswerer m_eventCheckDialogs{kEventCheckDialogs};
};

void TestMainWindowClosing::init()
{
    m_windows = std::make_unique<TestWindows>(PortableInstall::WithDataDir);
    m_install = &m_windows->install;
}

void TestMainWindowClosing::cleanup()
{
    // Moved to a local first: QVERIFY2 returns early when it fails, and the windows must be
    // destroyed on that path too.
    const std::unique_ptr<TestWindows> windows = std::move(m_windows);
    QVERIFY2(windows->unexpectedQuestions().isEmpty(), qPrintable(windows->unexpectedQuestions()));
}

TForm1 *TestMainWindowClosing::start(const QByteArray &config)
{
    // The start-up loads both data files; a config.ini without their names would point them at
    // the data folder.
    if (!config.isEmpty())
        m_install->writeConfig("[Files]\r\nContactsFile1=contacts.dtb\r\nDatesFile1=dates.dtb\r\n" + config);
    TForm1 *form = m_windows->create();
    m_boxes = m_windows->boxes.get();
    form->FormShow();
    return form;
}

void TestMainWindowClosing::untouchedWidthsWriteNothing()
{
    TForm1 *form = start();
    const QByteArray before = readFile(m_install->config);
    // Shows that the key is in the file before the close, so an unchanged file means that nothing
    // was rewritten, not that there was nothing to compare.
    QVERIFY(before.contains("ListViewColumnWidthContacts=120|120|"));

    QVERIFY(form->close());
    QVERIFY(form->isClosing());
    QCOMPARE(readFile(m_install->config), before);
    QVERIFY(m_boxes->shown.isEmpty());
}

void TestMainWindowClosing::widenedColumnRewritesItsKeyWhole()
{
    TForm1 *form = start();
    const QByteArray before = readFile(m_install->config);
    auto *list = form->findChild<QTableView *>(QStringLiteral("JvListViewKontakte"));
    // Sections count from 0, so this is the fourth column; the key must then read
    // 120|120|120|150|120| and so on.
    list->horizontalHeader()->resizeSection(3, 150);

    QVERIFY(form->close());
    QByteArray expected = before;
    const QByteArray widths = "ListViewColumnWidthContacts=" + QByteArray("120|").repeated(ContactRecord::FieldCount);
    // Three widths, the changed one and FieldCount - 4 more make FieldCount again, each with its
    // closing bar.
    QByteArray widened = "ListViewColumnWidthContacts=" + QByteArray("120|").repeated(3) + "150|"
        + QByteArray("120|").repeated(ContactRecord::FieldCount - 4);
    expected.replace(widths, widened);
    // replace() does nothing when the text is not found; expected would then equal before, and a
    // file that was never rewritten would pass.
    QVERIFY(expected != before);
    QCOMPARE(readFile(m_install->config), expected);
}

void TestMainWindowClosing::widthsWithoutTheFinalBarAreRewritten()
{
    // Nine widths but eight bars. Every number survives the close, so the added bar is the whole
    // difference in this line.
    TForm1 *form = start("[ListViews]\r\nListViewColumnWidthDates=200|90|80|35|80|35|120|120|120\r\n");
    QVERIFY(form->close());
    // The last field had no closing bar, so its column kept its built width (120). The missing
    // contacts key read as its default, which the untouched list gives back.
    QCOMPARE(readFile(m_install->config),
             QByteArray("[Files]\r\nContactsFile1=contacts.dtb\r\nDatesFile1=dates.dtb\r\n"
                        "[ListViews]\r\nListViewColumnWidthDates=200|90|80|35|80|35|120|120|120|\r\n"));
}

void TestMainWindowClosing::saveQuestion_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<int>("contactsModified");
    QTest::addColumn<int>("datesModified");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<bool>("asked");
    // The lists that must have a backup after the close; empty where nothing may be saved.
    QTest::addColumn<QStringList>("saved");

    const QString contacts = QStringLiteral("contacts");
    const QString dates = QStringLiteral("dates");
    QTest::newRow("nothing modified") << QByteArray() << 0 << 0 << true << false << QStringList{};
    QTest::newRow("both, Yes: contacts first")
        << QByteArray() << 1 << 1 << true << true << QStringList{contacts, dates};
    QTest::newRow("dates, Yes") << QByteArray() << 0 << 1 << true << true << QStringList{dates};
    QTest::newRow("contacts, Yes") << QByteArray() << 1 << 0 << true << true << QStringList{contacts};
    QTest::newRow("both, No") << QByteArray() << 1 << 1 << false << true << QStringList{};
    // Both lists are modified and Yes is queued, yet the window closes without asking and without
    // saving.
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
    TForm1 *form = start(config);
    form->state().ContactsModified = contactsModified;
    form->state().DatesModified = datesModified;
    m_boxes->setNextAnswer(answerYes);

    QVERIFY(form->close());
    QVERIFY(form->isClosing());
    // A save moves the file to its first backup.
    QStringList written;
    for (const QString &list : {QStringLiteral("contacts"), QStringLiteral("dates")}) {
        if (QFile::exists(m_install->dataDir + list + QStringLiteral("1.bak")))
            written << list;
    }
    QCOMPARE(written, saved);
    // The loop above lists contacts before dates whatever the order of saving, so the order is
    // checked by the status text, which the later save leaves behind.
    if (saved.size() == 2)
        QCOMPARE(form->statusText(), QStringLiteral("Datensatz-Liste erfolgreich gespeichert!")); // dates last
    QCOMPARE(m_boxes->shown.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(m_boxes->shown[0].kind, QStringLiteral("question"));
        QCOMPARE(m_boxes->shown[0].title, form->messages()[Msg::Confirmation]);
        QCOMPARE(m_boxes->shown[0].text, form->messages()[Msg::SaveListQuestion]);
    }
}

// Escape in the save question (the desktop's own box) neither answers No, which would end the
// program without the changes, nor ends the closing: the question waits for Yes or No.
void TestMainWindowClosing::escapeLeavesTheSaveQuestionWaiting()
{
    TForm1 *form = start();
    form->state().ContactsModified = true;
    // From here the question is a real QMessageBox instead of an entry in m_boxes, so a key can be
    // sent to it.
    DesktopServices::install(form);
    bool waitedAfterEscape = false;
    // close() does not return while the box is open. A timer started beforehand fires inside the
    // box's own event loop and can act on it there.
    QTimer::singleShot(0, form, [&] {
        QPointer<QMessageBox> box;
        QTRY_VERIFY((box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())));
        // Answers Yes on every way out of the lambda, also when a check below fails and returns;
        // otherwise the box would stay open and close() would never come back. The QPointer turns
        // null if the box is deleted first.
        const auto answerYes = qScopeGuard([&box] {
            if (box && box->isVisible())
                box->button(QMessageBox::Yes)->click();
        });
        QCOMPARE(box->text(), form->messages()[Msg::SaveListQuestion]);
        QTest::keyClick(box, Qt::Key_Escape);
        // Stays false if the lambda returns early, so a failure in there also fails the check
        // after close().
        waitedAfterEscape = box->isVisible() && !form->isClosing();
    });
    QVERIFY(form->close());
    QVERIFY(waitedAfterEscape);
    // The Yes clicked by the guard has to lead to an ordinary save: a backup exists and the flag
    // is cleared.
    QVERIFY(QFile::exists(m_install->dataDir + QStringLiteral("contacts1.bak")));
    QVERIFY(!form->state().ContactsModified);
}

void TestMainWindowClosing::failedSaveKeepsTheWindowOpen()
{
    TForm1 *form = start();
    form->state().ContactsModified = true;
    form->state().DatesModified = true;
    // The contacts save succeeds; the dates save fails (a file stands where its folder should)
    // and leaves its list modified.
    const QString datesFile = form->settings().DatesFilePath;
    writeFile(m_install->root.path() + QStringLiteral("/blocked"), "x");
    form->settings().DatesFilePath = m_install->root.path() + QStringLiteral("/blocked/dates.dtb");
    m_boxes->setNextAnswer(true);

    QVERIFY(!form->close());
    // A refused close must also take back the closing state, as the window goes on being used.
    QVERIFY(!form->isClosing());
    QVERIFY(!form->state().ContactsModified);
    QVERIFY(form->state().DatesModified);
    QCOMPARE(m_boxes->shown.size(), 3); // the question, the failed write, the window staying open
    QCOMPARE(m_boxes->shown[2].kind, QStringLiteral("notice"));
    QVERIFY(m_boxes->shown[2].text.contains(QStringLiteral("nicht gespeichert")));

    // The next close asks again and saves the dates only.
    form->settings().DatesFilePath = datesFile;
    // Removes the backup of the first attempt, so that finding it again would reveal a second
    // contacts save.
    QFile::remove(m_install->dataDir + QStringLiteral("contacts1.bak"));
    m_boxes->setNextAnswer(true);
    QVERIFY(form->close());
    // The count runs on from the first attempt: three boxes there and one new question.
    QCOMPARE(m_boxes->shown.size(), 4);
    QVERIFY(!QFile::exists(m_install->dataDir + QStringLiteral("contacts1.bak")));
    QVERIFY(QFile::exists(m_install->dataDir + QStringLiteral("dates1.bak")));
}

void TestMainWindowClosing::fieldBeingTypedIsWrittenFirst()
{
    TForm1 *form = start();
    // The panel writes the typed value, which marks the list modified; the closing then asks.
    form->registerFieldCommitter([form] { form->state().ContactsModified = true; });
    m_boxes->setNextAnswer(false);
    QVERIFY(form->close());
    QCOMPARE(m_boxes->shown.size(), 1);
}

void TestMainWindowClosing::closingEndsEveryOtherWindow()
{
    TForm1 *form = start();
    QDialog *info = appWindows().dialog<TOKBottomDlgInfo>();
    // show() returns at once, unlike exec(), so the dialog is still open when the main window
    // closes.
    info->show();
    QVERIFY(info->isVisible());
    QVERIFY(form->close());
    QVERIFY(!info->isVisible());
}

// The .moc include after this is needed because the Q_OBJECT class is defined in a source file,
// not in a header.
QTEST_MAIN(TestMainWindowClosing)
#include "tst_mainwindowclosing.moc"
