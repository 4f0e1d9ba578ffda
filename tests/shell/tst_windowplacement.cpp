#include "app/mainview.h"
#include "support/testwindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

// The main window's place on a screen of 1024 x 600, lower than the window as built: at a first
// start and for placements kept from another screen. The screen is the offscreen platform's, set
// in main(); the platform draws a frame around each window, known only once the window shows.
class TestWindowPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void firstStartCentresTheWindowAndFitsIt();
    void keptPlacementComesWholeOnTheScreen_data();
    void keptPlacementComesWholeOnTheScreen();

private:
    // Shows the main window and waits for its start-up.
    TForm1 *showStarted();
    static QRect screen() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    std::unique_ptr<TestWindows> m_windows;
    // The start-up's event check shows a dialog; it is closed at once.
    TestDialogAnswerer m_eventCheckDialogs{kEventCheckDialogs};
};

namespace {

using Values = QList<int>; // left, top, width, height

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

void TestWindowPlacement::init()
{
    m_windows = std::make_unique<TestWindows>();
}

void TestWindowPlacement::cleanup()
{
    const std::unique_ptr<TestWindows> windows = std::move(m_windows);
    QVERIFY2(windows->unexpectedQuestions().isEmpty(), qPrintable(windows->unexpectedQuestions()));
}

TForm1 *TestWindowPlacement::showStarted()
{
    TForm1 *form = m_windows->create();
    QSignalSpy started(form, &TForm1::startupFinished);
    form->show();
    [&] {
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QVERIFY(started.count() == 1 || started.wait());
    }();
    return form;
}

// Centred, frame and all, as large as built where the screen allows; the views scroll rather than
// push the window off the screen, and every button of the view shown can be scrolled into sight.
void TestWindowPlacement::firstStartCentresTheWindowAndFitsIt()
{
    const QSize built = m_windows->create()->size();
    m_windows->destroy();
    TForm1 *form = showStarted();
    const QRect placed = form->frameGeometry();
    QVERIFY(!form->windowHandle()->frameMargins().isNull());
    QVERIFY2(screen().contains(placed), qPrintable(describe(placed)));
    QCOMPARE(placed.height(), screen().height());
    QCOMPARE(form->width(), built.width());
    QVERIFY2(qAbs(placed.center().x() - screen().center().x()) <= 1, qPrintable(describe(placed)));

    auto *scrollArea = form->findChild<QScrollArea *>(QStringLiteral("ViewsScrollArea"));
    QVERIFY(scrollArea);
    for (const MainView view : {MainView::Dates, MainView::Contacts}) {
        const MainViewLayout &layout = MainViews::layout(view);
        form->findChild<QAbstractButton *>(layout.toolButton)->click();
        QCoreApplication::processEvents();
        QCOMPARE(form->frameGeometry(), placed);
        const auto buttons = form->findChild<QWidget *>(layout.panel)->findChildren<QAbstractButton *>();
        for (QAbstractButton *button : buttons) {
            if (!button->isVisibleTo(form))
                continue;
            scrollArea->ensureWidgetVisible(button, 0, 0);
            const QRect shown(button->mapTo(scrollArea->viewport(), QPoint()), button->size());
            QVERIFY2(scrollArea->viewport()->rect().contains(shown), qPrintable(button->objectName()));
        }
    }
}

void TestWindowPlacement::keptPlacementComesWholeOnTheScreen_data()
{
    QTest::addColumn<Values>("kept");
    // Where the frame ends up along each axis: -1 at the screen's start, 1 at its end, 0 kept.
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("down");
    QTest::newRow("on the screen") << Values{100, 50, 779, 500} << 0 << 0;
    QTest::newRow("saved on a larger screen") << Values{200, 100, 1600, 1200} << -1 << -1;
    QTest::newRow("below the screen, only the menu showing") << Values{100, 550, 779, 500} << 0 << 1;
    QTest::newRow("partly beside the screen") << Values{600, 50, 779, 500} << 1 << 0;
    QTest::newRow("narrower than the window can be, at the right edge") << Values{700, 50, 100, 100} << 1 << 0;
}

// A kept place where the window lies whole on the screen stays; any other is moved just enough
// to bring it whole onto the screen, the window no larger than the screen.
void TestWindowPlacement::keptPlacementComesWholeOnTheScreen()
{
    QFETCH(Values, kept);
    QFETCH(int, across);
    QFETCH(int, down);
    writeFile(m_windows->install.dataDir + QStringLiteral("conf-formplacement.ini"),
              QStringLiteral("[FormPlacement]\r\nLeft=%1\r\nTop=%2\r\nWidth=%3\r\nHeight=%4\r\n")
                  .arg(kept[0])
                  .arg(kept[1])
                  .arg(kept[2])
                  .arg(kept[3])
                  .toLatin1());
    TForm1 *form = showStarted();
    const QRect placed = form->frameGeometry();
    const QRect inner = form->geometry();
    QVERIFY2(screen().contains(placed), qPrintable(describe(placed)));
    const QSize least = form->minimumSize();
    QCOMPARE(inner.width(), qMin(qMax(kept[2], least.width()), screen().width() - (placed.width() - inner.width())));
    QCOMPARE(inner.height(),
             qMin(qMax(kept[3], least.height()), screen().height() - (placed.height() - inner.height())));
    const auto check = [](int where, int start, int end, int at, int keptAt, int screenStart, int screenEnd) {
        return where < 0 ? start == screenStart : where > 0 ? end == screenEnd : at == keptAt;
    };
    QVERIFY2(check(across, placed.left(), placed.right(), inner.left(), kept[0], screen().left(), screen().right()),
             qPrintable(describe(inner)));
    QVERIFY2(check(down, placed.top(), placed.bottom(), inner.top(), kept[1], screen().top(), screen().bottom()),
             qPrintable(describe(inner)));
}

int main(int argc, char **argv)
{
    // The offscreen platform the tests run on, with a screen as low as a netbook's.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    writeFile(config, R"({"screens": [{"name": "netbook", "x": 0, "y": 0, "width": 1024, "height": 600}]})");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    TestWindowPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowplacement.moc"
