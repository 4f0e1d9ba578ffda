#include "config/formplacement.h"
#include "support/portableinstall.h"

#include <QTemporaryDir>
#include <QTest>

#include <climits>

// The window placement kept in conf-formplacement.ini: what is read, and where the window goes for
// it, or at a first start, on the screens there are.
class TestFormPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void read_data();
    void read();
    void placeOnScreens_data();
    void placeOnScreens();
    void noScreenPlacesNothing();
    void centredOnScreen_data();
    void centredOnScreen();
};

namespace {

using FormPlacement::Rect;
// A stored rectangle as its four numbers: QRect's right() and bottom() overflow at the limits.
using Values = QList<int>;
using Screens = QList<QRect>;

// A screen of 1920 x 1050 available (a panel of 30 below), and one of 1280 x 1024 to its right.
const QRect kPrimary(0, 0, 1920, 1050);
const QRect kRight(1920, 0, 1280, 1024);
const QRect kSmall(0, 0, 1024, 768);
const QRect kNetbook(0, 0, 1024, 600);
// A frame as a window manager draws it: a title bar of 20, a border of 1 and a grip of 5 below.
const QMargins kFrame(1, 20, 1, 5);

} // namespace

void TestFormPlacement::read_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("found");
    QTest::addColumn<Values>("rect"); // left, top, width, height
    QTest::newRow("as written") << QByteArray("[FormPlacement]\r\nLeft=40\r\nTop=50\r\nWidth=420\r\nHeight=310\r\n")
                                << true << Values{40, 50, 420, 310};
    QTest::newRow("at the integer limits") << QByteArray("[FormPlacement]\r\nLeft=2147483647\r\nTop=-2147483648\r\n"
                                                         "Width=60000\r\nHeight=60000\r\n")
                                           << true << Values{INT_MAX, INT_MIN, 60000, 60000};
    QTest::newRow("a key missing") << QByteArray("[FormPlacement]\r\nLeft=40\r\nTop=50\r\nWidth=420\r\n") << false
                                   << Values();
    QTest::newRow("no size") << QByteArray("[FormPlacement]\r\nLeft=40\r\nTop=50\r\nWidth=0\r\nHeight=310\r\n") << false
                             << Values();
    QTest::newRow("beyond 32 bits") << QByteArray("[FormPlacement]\r\nLeft=4294967296\r\nTop=0\r\nWidth=420\r\n"
                                                  "Height=310\r\n")
                                    << false << Values();
}

void TestFormPlacement::read()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, found);
    QFETCH(Values, rect);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("conf-formplacement.ini"));
    writeFile(path, file);
    const auto read = FormPlacement::read(path);
    QCOMPARE(bool(read), found);
    if (read)
        QCOMPARE((Values{read->left, read->top, read->width, read->height}), rect);
}

void TestFormPlacement::placeOnScreens_data()
{
    QTest::addColumn<Screens>("screens"); // available areas, the primary first
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<Values>("stored"); // left, top, width, height of the inner area
    QTest::addColumn<QRect>("placed");

    // Whole on a screen, frame and all: kept as it stands.
    QTest::newRow("on the screen") << Screens{kSmall} << kFrame << Values{100, 100, 779, 660}
                                   << QRect(100, 100, 779, 660);
    QTest::newRow("in the bottom right corner")
        << Screens{kSmall} << kFrame << Values{244, 103, 779, 660} << QRect(244, 103, 779, 660);
    QTest::newRow("at the top left, without a frame")
        << Screens{kSmall} << QMargins() << Values{0, 0, 779, 660} << QRect(0, 0, 779, 660);
    QTest::newRow("on the second screen")
        << Screens{kPrimary, kRight} << kFrame << Values{2000, 100, 800, 600} << QRect(2000, 100, 800, 600);

    // Too large: the frame the size of the screen, then moved onto it.
    QTest::newRow("saved on a larger screen")
        << Screens{kSmall} << kFrame << Values{200, 100, 1600, 1200} << QRect(1, 20, 1022, 743);
    QTest::newRow("too tall for a netbook")
        << Screens{kNetbook} << kFrame << Values{100, 0, 779, 660} << QRect(100, 20, 779, 575);
    QTest::newRow("too large on the second screen")
        << Screens{kPrimary, kRight} << kFrame << Values{2000, 100, 60000, 60000} << QRect(1921, 20, 1278, 999);

    // Partly beside or below the screen: moved just enough to lie whole on it.
    QTest::newRow("below the screen, only the menu showing")
        << Screens{kSmall} << kFrame << Values{100, 700, 779, 660} << QRect(100, 103, 779, 660);
    QTest::newRow("off the right edge") << Screens{kSmall} << kFrame << Values{600, 100, 779, 660}
                                        << QRect(244, 100, 779, 660);
    QTest::newRow("off the left edge") << Screens{kSmall} << kFrame << Values{-200, 100, 779, 660}
                                       << QRect(1, 100, 779, 660);
    QTest::newRow("the title bar above the screen")
        << Screens{kSmall} << kFrame << Values{100, 10, 779, 660} << QRect(100, 20, 779, 660);
    QTest::newRow("the title bar under a panel at the top")
        << Screens{QRect(0, 30, 1024, 738)} << kFrame << Values{100, 20, 779, 660} << QRect(100, 50, 779, 660);
    QTest::newRow("off the second screen's right edge")
        << Screens{kPrimary, kRight} << kFrame << Values{2900, 100, 800, 600} << QRect(2399, 100, 800, 600);
    QTest::newRow("across both screens, more on the primary")
        << Screens{kPrimary, kRight} << kFrame << Values{1500, 100, 800, 600} << QRect(1119, 100, 800, 600);

    // On no screen (one that is gone): onto the primary screen, whole.
    QTest::newRow("beside every screen") << Screens{kPrimary, kRight} << kFrame << Values{5000, 100, 800, 600}
                                         << QRect(1119, 100, 800, 600);
    QTest::newRow("below every screen") << Screens{kPrimary, kRight} << kFrame << Values{100, 1100, 800, 600}
                                        << QRect(100, 445, 800, 600);
    QTest::newRow("beyond the integer limit")
        << Screens{kPrimary, kRight} << kFrame << Values{INT_MAX - 100, INT_MAX - 100, 800, 600}
        << QRect(1119, 445, 800, 600);
    QTest::newRow("at the lowest integers")
        << Screens{kPrimary, kRight} << kFrame << Values{INT_MIN, INT_MIN, 800, 600} << QRect(1, 20, 800, 600);
    QTest::newRow("too large and off screen")
        << Screens{kPrimary, kRight} << kFrame << Values{INT_MAX - 10, INT_MAX - 10, 60000, 60000}
        << QRect(1, 20, 1918, 1025);
}

void TestFormPlacement::placeOnScreens()
{
    QFETCH(Screens, screens);
    QFETCH(QMargins, frame);
    QFETCH(Values, stored);
    QFETCH(QRect, placed);
    const Rect rect{stored[0], stored[1], stored[2], stored[3]};
    const auto result = FormPlacement::placeOnScreens(rect, screens, frame);
    QVERIFY(result);
    QCOMPARE(*result, placed);
}

void TestFormPlacement::noScreenPlacesNothing()
{
    QVERIFY(!FormPlacement::placeOnScreens(Rect{40, 50, 420, 310}, {}, kFrame));
}

void TestFormPlacement::centredOnScreen_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("size"); // of the inner area
    QTest::addColumn<QRect>("placed");

    QTest::newRow("1280 x 1024") << QRect(0, 0, 1280, 1024) << kFrame << QSize(779, 660) << QRect(250, 189, 779, 660);
    QTest::newRow("without a frame") << kSmall << QMargins() << QSize(779, 660) << QRect(122, 54, 779, 660);
    QTest::newRow("the second screen") << kRight << kFrame << QSize(779, 660) << QRect(2170, 189, 779, 660);
    QTest::newRow("too tall for a netbook") << kNetbook << kFrame << QSize(779, 660) << QRect(122, 20, 779, 575);
    QTest::newRow("larger than the screen") << kSmall << kFrame << QSize(2000, 1500) << QRect(1, 20, 1022, 743);
}

void TestFormPlacement::centredOnScreen()
{
    QFETCH(QRect, screen);
    QFETCH(QMargins, frame);
    QFETCH(QSize, size);
    QFETCH(QRect, placed);
    QCOMPARE(FormPlacement::centredOnScreen(size, screen, frame), placed);
}

QTEST_GUILESS_MAIN(TestFormPlacement)
#include "tst_formplacement.moc"
