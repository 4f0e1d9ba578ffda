/*
 * Checks which focus changes count as entering or leaving a bound control. The rule itself,
 * PanelFocus::isEnterOrExit, is tested with a table of plain values; the other tests move the
 * focus in a real window and compare the callbacks that ran. Moves between the window's controls
 * count, while losing the focus to a popup, a message box or another window, and getting it back,
 * does not. The live tests wait for their window to become active, because Qt gives a widget the
 * focus only there.
 */
#include "app/widgets/panelfocus.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

// A window with three bound controls and one unbound, logging every Enter and Exit.
struct Panel
{
    // Declared first because the controls below take it as their parent. Members are destroyed in
    // reverse order, so the log and the focus object are gone before the window deletes its
    // controls.
    QWidget window;
    // The order of creation is also the Tab order: Tab leads from this field to the combo box.
    QLineEdit *first = new QLineEdit(&window);
    QComboBox *combo = new QComboBox(&window);
    QDateEdit *date = new QDateEdit(&window);
    QPushButton *unbound = new QPushButton(QStringLiteral("list"), &window);
    PanelFocus focus;
    QStringList log;

    Panel()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(combo);
        layout->addWidget(date);
        layout->addWidget(unbound);
        first->setObjectName(QStringLiteral("first"));
        combo->setObjectName(QStringLiteral("combo"));
        date->setObjectName(QStringLiteral("date"));
        combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
        // Gives the date field the drop-down arrow that the popup test clicks.
        date->setCalendarPopup(true);
        for (QWidget *w :
             {static_cast<QWidget *>(first), static_cast<QWidget *>(combo), static_cast<QWidget *>(date)}) {
            const QString name = w->objectName();
            // The callbacks keep a pointer to this Panel and their own copy of the name, so the
            // Panel must stay where it was built.
            focus.bind(
                w, [this, name] { log << name + QStringLiteral(" enter"); },
                [this, name] { log << name + QStringLiteral(" exit"); });
        }
        window.show();
        window.activateWindow();
        // QVERIFY would only return from the constructor and let the test go on with an inactive
        // window; qFatal ends the run.
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("window not active");
        // The window gives its first control the focus when it becomes active.
        unbound->setFocus();
        // Drops whatever the activation logged, so a test starts with an empty log and the focus
        // on the unbound button.
        log.clear();
    }
};

class TestPanelFocus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decision_data();
    void decision();
    void movingBetweenControlsEntersAndExits();
    void popupIsNeitherEnterNorExit();
    void messageBoxIsNeitherEnterNorExit();
    void switchingToAnotherWindowIsNeitherEnterNorExit();
    void messageBoxFromEnterDoesNotLoop();
    void commitRunsTheFocusedControlsExit();
};

void TestPanelFocus::decision_data()
{
    QTest::addColumn<bool>("gained");
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("popupOpen");
    QTest::addColumn<bool>("modalOpen");
    QTest::addColumn<bool>("windowActive");
    QTest::addColumn<bool>("counts");

    // The rows that count have three things in common: a reason other than popup or window
    // activation, no popup or modal window open, and an active window. Missing one of them is
    // enough to not count, as "window inactive" shows.
    QTest::newRow("tab in") << true << int(Qt::TabFocusReason) << false << false << true << true;
    QTest::newRow("click out") << false << int(Qt::MouseFocusReason) << false << false << true << true;
    QTest::newRow("command moves focus") << false << int(Qt::OtherFocusReason) << false << false << true << true;
    QTest::newRow("popup opens") << false << int(Qt::PopupFocusReason) << true << false << true << false;
    // Nothing is open any more and the window is active, so the reason alone must rule this one
    // out.
    QTest::newRow("popup closes") << true << int(Qt::PopupFocusReason) << false << false << true << false;
    QTest::newRow("popup open, other reason") << false << int(Qt::OtherFocusReason) << true << false << true << false;
    QTest::newRow("message box opens") << false << int(Qt::ActiveWindowFocusReason) << false << true << false << false;
    QTest::newRow("modal open, other reason") << false << int(Qt::OtherFocusReason) << false << true << true << false;
    QTest::newRow("message box closes") << true << int(Qt::ActiveWindowFocusReason) << false << false << true << false;
    QTest::newRow("other application") << false << int(Qt::ActiveWindowFocusReason) << false << false << false << false;
    QTest::newRow("window inactive") << false << int(Qt::OtherFocusReason) << false << false << false << false;
    // Holds the same values as "message box closes": both are a return to the window, and the rule
    // treats them alike.
    QTest::newRow("back from other application")
        << true << int(Qt::ActiveWindowFocusReason) << false << false << true << false;
}

void TestPanelFocus::decision()
{
    QFETCH(bool, gained);
    QFETCH(int, reason);
    QFETCH(bool, popupOpen);
    QFETCH(bool, modalOpen);
    QFETCH(bool, windowActive);
    QFETCH(bool, counts);
    // Filled by hand, so the rule is tested without a window or a real focus event.
    PanelFocus::Change change;
    change.gained = gained;
    change.reason = Qt::FocusReason(reason);
    change.popupOpen = popupOpen;
    change.modalOpen = modalOpen;
    change.windowActive = windowActive;
    QCOMPARE(PanelFocus::isEnterOrExit(change), counts);
}

void TestPanelFocus::movingBetweenControlsEntersAndExits()
{
    Panel p;
    p.first->setFocus(Qt::OtherFocusReason);
    // One key press gives two entries, the exit of the field left before the enter of the one
    // reached.
    QTest::keyClick(p.first, Qt::Key_Tab);
    QTest::mouseClick(p.unbound, Qt::LeftButton);
    // Whether a click gives a button the focus depends on the platform. This makes sure of it, and
    // does nothing if the button already has it, so "combo exit" is logged once.
    p.unbound->setFocus();
    QCOMPARE(p.log, (QStringList{"first enter", "first exit", "combo enter", "combo exit"}));
}

void TestPanelFocus::popupIsNeitherEnterNorExit()
{
    Panel p;
    p.combo->setFocus(Qt::MouseFocusReason);
    p.combo->showPopup();
    QTRY_VERIFY(QApplication::activePopupWidget());
    p.combo->hidePopup();
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // The focus must be back on the combo box before the next move, or leaving it for the date
    // field would not be an ordinary change between controls.
    QTRY_VERIFY(p.combo->hasFocus());

    p.date->setFocus(Qt::MouseFocusReason);
    auto *arrow = p.date;
    // Five pixels from the right edge at half height hits the drop-down arrow and not the text.
    QTest::mouseClick(arrow, Qt::LeftButton, {}, QPoint(arrow->width() - 5, arrow->height() / 2));
    QTRY_VERIFY(QApplication::activePopupWidget());
    QApplication::activePopupWidget()->close();
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // The one "combo exit" comes from the move to the date field, not from the popup. The date
    // field has no exit, as it is never left for another control.
    QCOMPARE(p.log, (QStringList{"combo enter", "combo exit", "date enter"}));
}

void TestPanelFocus::messageBoxIsNeitherEnterNorExit()
{
    Panel p;
    p.first->setFocus(Qt::OtherFocusReason);
    // Queued beforehand because information() blocks in its own event loop, where this then runs
    // and closes the box.
    QTimer::singleShot(0, &p.window, [] {
        QTRY_VERIFY(QApplication::activeModalWidget());
        QApplication::activeModalWidget()->close();
    });
    QMessageBox::information(&p.window, QStringLiteral("t"), QStringLiteral("x"));
    p.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p.window));
    QVERIFY(p.first->hasFocus());
    QCOMPARE(p.log, QStringList{"first enter"});
}

void TestPanelFocus::switchingToAnotherWindowIsNeitherEnterNorExit()
{
    Panel p;
    p.first->setFocus(Qt::OtherFocusReason);
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    p.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p.window));
    // Qt gives the focus back to the control that had it when the window is active again; the log
    // must show neither the loss nor the return.
    QVERIFY(p.first->hasFocus());
    QCOMPARE(p.log, QStringList{"first enter"});
}

void TestPanelFocus::messageBoxFromEnterDoesNotLoop()
{
    // The Enter rule without a selected record: the focus goes to the list, then the message.
    QWidget window;
    auto *field = new QLineEdit(&window);
    auto *list = new QPushButton(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(list);
    int enters = 0;
    int messages = 0;
    PanelFocus focus;
    focus.bind(
        field,
        [&] {
            ++enters;
            // Moved before the box opens, so the window remembers the list as its focus widget and
            // the closing box returns the focus there, not to the field that would enter again.
            list->setFocus();
            QTimer::singleShot(0, &window, [] {
                if (QWidget *box = QApplication::activeModalWidget())
                    box->close();
            });
            ++messages;
            QMessageBox::information(&window, QStringLiteral("t"), QStringLiteral("[15]"));
        },
        nullptr);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // The field may have got the focus on activation. Leaving it first makes the next call a real
    // change of focus.
    list->setFocus();
    field->setFocus(Qt::MouseFocusReason);
    // The box is closed and the window active again: the focus has come back, to the list.
    window.activateWindow();
    QTRY_VERIFY(!QApplication::activeModalWidget() && QApplication::activeWindow() == &window && list->hasFocus());
    // Deliver whatever the box's closing left queued, where a re-entry would start from.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // A loop would show here as a second enter and a second message.
    QCOMPARE(enters, 1);
    QCOMPARE(messages, 1);
    QVERIFY(list->hasFocus());
}

void TestPanelFocus::commitRunsTheFocusedControlsExit()
{
    Panel p;
    // The focus is on the unbound button, so there is no exit to run.
    p.focus.commitFocused();
    QVERIFY(p.log.isEmpty());
    p.date->setFocus(Qt::OtherFocusReason);
    p.log.clear();
    p.focus.commitFocused();
    // The exit runs while the focus stays put, as the next check confirms.
    QCOMPARE(p.log, QStringList{"date exit"});
    QCOMPARE(p.focus.focusedControl(), p.date);
    p.unbound->setFocus();
    // Drops what leaving the date field logged, so that only the commit is judged.
    p.log.clear();
    p.focus.commitFocused();
    QVERIFY(p.log.isEmpty());
}

// QTEST_MAIN creates the QApplication that widgets and focus handling need.
QTEST_MAIN(TestPanelFocus)
#include "tst_panelfocus.moc"
