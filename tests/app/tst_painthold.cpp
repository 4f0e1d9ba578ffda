#include "app/widgets/painthold.h"

#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

// A hold that outlived its steps would leave the main window unpainted for good, and one that
// did not end once a dialog had painted itself would leave the dialog over an empty window.
struct ShownWindow
{
    ShownWindow()
    {
        window.setCentralWidget(central);
        window.show();
    }
    QMainWindow window;
    QWidget *central = new QWidget;
};

class TestPaintHold : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void holdsUntilItsScopeEnds();
    void anotherWindowEndsTheHoldOncePaintedOrHidden_data();
    void anotherWindowEndsTheHoldOncePaintedOrHidden();
    void aMessageBoxShowingEndsTheHold();
    void aWidgetHeldBeforeStaysHeld();
};

void TestPaintHold::holdsUntilItsScopeEnds()
{
    ShownWindow shown;
    QMainWindow &window = shown.window;
    QWidget *central = shown.central;
    {
        PaintHold hold(central);
        QVERIFY(!central->updatesEnabled());
        // The held widget's own window showing again is no reason to paint.
        window.hide();
        window.show();
        QVERIFY(hold.isHolding());
        QVERIFY(!central->updatesEnabled());
    }
    QVERIFY(central->updatesEnabled());
}

void TestPaintHold::anotherWindowEndsTheHoldOncePaintedOrHidden_data()
{
    QTest::addColumn<bool>("hides");
    QTest::newRow("painted") << false;
    QTest::newRow("hidden unpainted") << true;
}

void TestPaintHold::anotherWindowEndsTheHoldOncePaintedOrHidden()
{
    QFETCH(bool, hides);
    ShownWindow shown;
    PaintHold hold(shown.central);
    QDialog dialog(&shown.window);
    dialog.show();
    // The dialog paints first, so that its showing never waits for the held widget's paint.
    QVERIFY(hold.isHolding());
    if (hides)
        dialog.hide();
    else
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_VERIFY(shown.central->updatesEnabled());
    QVERIFY(!hold.isHolding());
}

void TestPaintHold::aMessageBoxShowingEndsTheHold()
{
    ShownWindow shown;
    QMainWindow &window = shown.window;
    QWidget *central = shown.central;
    PaintHold hold(central);
    bool paintingWhileBoxOpen = false;
    QTimer::singleShot(0, &window, [&] {
        paintingWhileBoxOpen = QTest::qWaitFor([&] { return central->updatesEnabled(); });
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->accept();
    });
    QMessageBox::information(&window, QStringLiteral("Hinweis"), QStringLiteral("Text"));
    QVERIFY(paintingWhileBoxOpen);
}

void TestPaintHold::aWidgetHeldBeforeStaysHeld()
{
    QWidget widget;
    widget.setUpdatesEnabled(false);
    {
        PaintHold hold(&widget);
        QVERIFY(!hold.isHolding());
    }
    QVERIFY(!widget.updatesEnabled());
}

QTEST_MAIN(TestPaintHold)
#include "tst_painthold.moc"
