#include "platform/services.h"
#include "platform/widgets/desktopservices.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

// The desktop's message boxes: a question is answered only by its Yes or No, so that no key a
// user presses to get rid of a window (Escape, the close box, Alt+F4) answers it, and its answer
// can never be the one that throws work away. A notice still goes with Escape.
class TestMessageBoxes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void questionIgnoresEscapeAndTheCloseBox_data();
    void questionIgnoresEscapeAndTheCloseBox();
    void noticeClosesWithEscape();

private:
    // Runs `whileShown` from the box's own event loop once it is shown and active.
    void whenBoxShown(std::function<void(QMessageBox *)> whileShown);

    QWidget *m_main = nullptr;
    bool m_reached = false;
};

void TestMessageBoxes::init()
{
    m_main = new QWidget;
    m_main->resize(300, 200);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    DesktopServices::install(m_main);
    m_reached = false;
}

void TestMessageBoxes::cleanup()
{
    delete m_main;
    m_main = nullptr;
    Services::setMessageBoxes(nullptr);
    Services::setFileDialogs(nullptr);
    Services::setShell(nullptr);
}

void TestMessageBoxes::whenBoxShown(std::function<void(QMessageBox *)> whileShown)
{
    QTimer::singleShot(0, this, [this, whileShown] {
        QTRY_VERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
        const QPointer<QMessageBox> box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        box->activateWindow();
        QTRY_VERIFY(box->isActiveWindow());
        m_reached = true;
        whileShown(box);
        // A failed check returns early: the box must not stay open and hang the test.
        if (box && box->isVisible())
            box->done(QMessageBox::No);
    });
}

void TestMessageBoxes::questionIgnoresEscapeAndTheCloseBox_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("byKey"); // else a click
    QTest::newRow("Yes clicked") << true << false;
    QTest::newRow("No clicked") << false << false;
    QTest::newRow("Yes by its key") << true << true;
    QTest::newRow("No by its key") << false << true;
}

void TestMessageBoxes::questionIgnoresEscapeAndTheCloseBox()
{
    QFETCH(bool, yes);
    QFETCH(bool, byKey);
    whenBoxShown([&](QMessageBox *box) {
        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(box->isVisible());
        // The close box and Alt+F4 ask the window to close.
        QVERIFY(!box->close());
        QVERIFY(box->isVisible());
        QAbstractButton *answer = box->button(yes ? QMessageBox::Yes : QMessageBox::No);
        QVERIFY(answer);
        if (byKey) {
            answer->setFocus(Qt::TabFocusReason);
            QTest::keyClick(answer, Qt::Key_Return);
        } else {
            answer->click();
        }
        QVERIFY(!box->isVisible());
    });
    const bool answered = Services::messageBoxes().question(
        QStringLiteral("Bestätigung"), QStringLiteral("Soll die Datensatz-Liste gespeichert werden?"));
    QVERIFY(m_reached);
    QCOMPARE(answered, yes);
}

void TestMessageBoxes::noticeClosesWithEscape()
{
    bool closed = false;
    whenBoxShown([&](QMessageBox *box) {
        QTest::keyClick(box, Qt::Key_Escape);
        closed = !box->isVisible();
    });
    Services::messageBoxes().notice(QStringLiteral("Bitte wählen Sie zuerst einen Kontakt aus!"));
    QVERIFY(m_reached);
    QVERIFY(closed);
}

QTEST_MAIN(TestMessageBoxes)
#include "tst_messageboxes.moc"
