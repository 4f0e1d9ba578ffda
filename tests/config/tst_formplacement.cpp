#include "config/formplacement.h"
#include "support/portableinstall.h"

#include <QTemporaryDir>
#include <QTest>

#include <climits>

// The window placement kept in conf-formplacement.ini: what is read, and where the window goes for
// it on the screens there are.
class TestFormPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void read_data();
    void read();
    void placeOnScreens_data();
    void placeOnScreens();
    void noScreenPlacesNothing();
};

namespace {

using FormPlacement::Rect;
// A stored rectangle as its four numbers: QRect's right() and bottom() overflow at the limits.
using Values = QList<int>;

// A screen of 1920 x 1050 available (a panel of 30 below), and one of 1280 x 1024 to its right.
const QRect kPrimary(0, 0, 1920, 1050);
const QRect kRight(1920, 0, 1280, 1024);
constexpr int kBar = 20;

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
    QTest::addColumn<Values>("stored"); // left, top, width, height
    QTest::addColumn<QRect>("placed");

    // On a screen: kept as it stands.
    QTest::newRow("on the primary screen") << Values{40, 50, 420, 310} << QRect(40, 50, 420, 310);
    QTest::newRow("on the second screen") << Values{2000, 100, 800, 600} << QRect(2000, 100, 800, 600);
    QTest::newRow("hanging off the right, the bar graspable")
        << Values{1800, 100, 800, 600} << QRect(1800, 100, 800, 600);
    QTest::newRow("hanging off the bottom") << Values{100, 900, 800, 600} << QRect(100, 900, 800, 600);
    QTest::newRow("bar just below the top") << Values{100, kBar, 800, 600} << QRect(100, kBar, 800, 600);

    // Too large: the size of the screen it stands on, less the title bar; the position kept.
    QTest::newRow("60000 x 60000") << Values{100, 100, 60000, 60000} << QRect(100, 100, 1920, 1050 - kBar);
    QTest::newRow("too large on the second screen")
        << Values{2000, 100, 60000, 60000} << QRect(2000, 100, 1280, 1024 - kBar);

    // The title bar on no screen: moved onto the primary screen, whole.
    QTest::newRow("bar above the screen") << Values{100, 5, 800, 600} << QRect(100, kBar, 800, 600);
    QTest::newRow("left of every screen") << Values{-900, 100, 800, 600} << QRect(0, 100, 800, 600);
    QTest::newRow("only 50 pixels of the bar on a screen") << Values{3150, 100, 800, 600} << QRect(1120, 100, 800, 600);
    QTest::newRow("below every screen") << Values{100, 1100, 800, 600} << QRect(100, 450, 800, 600);
    QTest::newRow("beyond the integer limit")
        << Values{INT_MAX - 100, INT_MAX - 100, 800, 600} << QRect(1120, 450, 800, 600);
    QTest::newRow("at the lowest integers") << Values{INT_MIN, INT_MIN, 800, 600} << QRect(0, kBar, 800, 600);
    QTest::newRow("too large and off screen")
        << Values{INT_MAX - 10, INT_MAX - 10, 60000, 60000} << QRect(0, kBar, 1920, 1050 - kBar);
}

void TestFormPlacement::placeOnScreens()
{
    QFETCH(Values, stored);
    QFETCH(QRect, placed);
    const Rect rect{stored[0], stored[1], stored[2], stored[3]};
    const auto result = FormPlacement::placeOnScreens(rect, {kPrimary, kRight}, kBar);
    QVERIFY(result);
    QCOMPARE(*result, placed);
}

void TestFormPlacement::noScreenPlacesNothing()
{
    QVERIFY(!FormPlacement::placeOnScreens(Rect{40, 50, 420, 310}, {}, kBar));
}

QTEST_GUILESS_MAIN(TestFormPlacement)
#include "tst_formplacement.moc"
