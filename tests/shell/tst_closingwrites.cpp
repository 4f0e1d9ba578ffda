#include "shell/appwindows.h"
#include "shell/form1.h"
#include "support/portableinstall.h"
#include "support/testsupport.h"

#include <QDir>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include <cerrno>
#include <cstring>

// What the closing writes without a word to the user, the column widths into config.ini and the
// window placement, may fail: the window still closes, and the log says which file and why.
class TestClosingWrites : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void failedWritesAreLoggedAndTheWindowCloses_data();
    void failedWritesAreLoggedAndTheWindowCloses();

private:
    TestDialogAnswerer m_eventCheckDialogs{kEventCheckDialogs};
};

namespace {

// The log line: `prefix`, then the reason, which names the path and the system's words.
QRegularExpression logged(const QString &prefix, const QString &path)
{
    return QRegularExpression(
        QStringLiteral("^") + QRegularExpression::escape(prefix) + QStringLiteral(": .*")
            + QRegularExpression::escape(path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(EISDIR)))
            + QStringLiteral("$"),
        QRegularExpression::DotMatchesEverythingOption);
}

} // namespace

void TestClosingWrites::cleanup()
{
    appWindows().destroy();
}

void TestClosingWrites::failedWritesAreLoggedAndTheWindowCloses_data()
{
    QTest::addColumn<bool>("widthsFail");
    QTest::addColumn<bool>("placementFails");
    QTest::newRow("column widths") << true << false;
    QTest::newRow("window placement") << false << true;
    QTest::newRow("both") << true << true;
}

void TestClosingWrites::failedWritesAreLoggedAndTheWindowCloses()
{
    QFETCH(bool, widthsFail);
    QFETCH(bool, placementFails);
    PortableInstall install(PortableInstall::WithDataDir);
    writeFile(install.config, "[Files]\r\nContactsFile1=contacts.dtb\r\nDatesFile1=dates.dtb\r\n");
    appWindows().create();
    TestMessageBoxes boxes; // after the windows, which install the desktop's own
    TForm1 *form = appWindows().Form1;
    form->FormShow();
    form->findChild<QTableView *>(QStringLiteral("JvListViewKontakte"))->horizontalHeader()->resizeSection(3, 150);

    // A folder where the file should go stops even root.
    const QString placement = install.dataDir + QStringLiteral("conf-formplacement.ini");
    if (widthsFail) {
        QVERIFY(QFile::remove(install.config));
        QVERIFY(QDir().mkpath(install.config));
        QTest::ignoreMessage(
            QtWarningMsg,
            logged(QStringLiteral("Writing ListViewColumnWidthContacts into %1 failed").arg(install.config),
                   install.config));
    }
    if (placementFails) {
        QFile::remove(placement);
        QVERIFY(QDir().mkpath(placement));
        QTest::ignoreMessage(QtWarningMsg,
                             logged(QStringLiteral("Window position not saved to %1").arg(placement), placement));
    }

    QVERIFY(form->close());
    QVERIFY(form->isClosing());
    QVERIFY(boxes.shown.isEmpty());
    QCOMPARE(QFileInfo(install.config).isDir(), widthsFail);
    QCOMPARE(QFileInfo(placement).isDir(), placementFails);
    if (!placementFails)
        QVERIFY(readFile(placement).contains("[FormPlacement]"));
    if (!widthsFail)
        QVERIFY(readFile(install.config).contains("ListViewColumnWidthContacts=120|120|120|150|"));
}

QTEST_MAIN(TestClosingWrites)
#include "tst_closingwrites.moc"
