/*
 * Feeds generated, damaged and oversized JPEG data to the photo shrinking and reads the results
 * back. fittedSize() is tested for the arithmetic, fromApp1() for the orientation, shrink() for
 * bytes in memory and ScaleJpegToBox() for the way from file to file. The rules they share are
 * that a picture which fits once upright keeps its bytes, a larger one is turned, scaled and
 * encoded anew, and an unreadable one leaves the target alone. Most inputs come from TestJpeg, so
 * the expected colours and corners are known exactly.
 */
#include "contacts/exiforientation.h"
#include "contacts/scalejpegtobox.h"
#include "platform/files.h"
#include "support/testjpeg.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Gives an empty array for a missing file too, so callers that expect an empty result must tell
// the two apart.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A valid picture larger than the frame, encoded in memory. Only its format can be the reason for
// refusing it.
QByteArray pngBytes()
{
    QImage image(200, 300, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// JPEG is lossy, so pure red comes back slightly off. The limits allow for that and still reject
// the blue background (40, 90, 200).
bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

// The picture's four corners, a tenth of each side in, in the order top-left, top-right,
// bottom-left, bottom-right.
QList<QRgb> corners(const QImage &image)
{
    // For 140 x 105 the points are x = 14 and 125, y = 10 and 94. The red block covers a quarter
    // of each side, so a point a tenth in lies well inside it, away from the blur at its edge.
    const int left = image.width() / 10;
    const int top = image.height() / 10;
    const int right = image.width() - 1 - left;
    const int bottom = image.height() - 1 - top;
    return {image.pixel(left, top), image.pixel(right, top), image.pixel(left, bottom), image.pixel(right, bottom)};
}

// A camera's EXIF block with a few bytes replaced at `offset` (counted from the TIFF header).
QByteArray patchedExif(int offset, const QByteArray &bytes)
{
    // The 6 skips the name in front of the TIFF header. As many bytes are replaced as are put in,
    // so the block keeps its length and the offsets after the patch stay valid.
    QByteArray exif = TestJpeg::exifApp1(6);
    exif.replace(6 + offset, bytes.size(), bytes);
    return exif;
}

} // namespace

// The shrinking of a chosen photo into the 140 x 175 frame, on real JPEG files read back with
// libjpeg.
class TestScaleJpegToBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fittedSizes_data();
    void fittedSizes();
    void shrunkPhotoIsABaselineColourJpegOfQuality90_data();
    void shrunkPhotoIsABaselineColourJpegOfQuality90();
    void fittingPhotoKeepsItsBytes_data();
    void fittingPhotoKeepsItsBytes();
    void unreadableSourceWritesNothing_data();
    void unreadableSourceWritesNothing();
    void failedWriteKeepsTheOldPhoto();
    void photoChosenAgainOverItself();
    void exifOrientations_data();
    void exifOrientations();
    void orientedPhotoIsStoredUpright_data();
    void orientedPhotoIsStoredUpright();
    void uprightSizeDecidesWhatFits_data();
    void uprightSizeDecidesWhatFits();
};

// The smaller of 140 / width and 175 / height sets the scale, and a picture is never enlarged.
// Fractions are cut off: 141 x 175 gives a height of 140 * 175 / 141 = 173.76, stored as 173.
void TestScaleJpegToBox::fittedSizes_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("fitted");
    QTest::newRow("same ratio") << QSize(280, 350) << QSize(140, 175);
    QTest::newRow("wide") << QSize(300, 200) << QSize(140, 93);
    QTest::newRow("tall") << QSize(100, 500) << QSize(35, 175);
    QTest::newRow("one too wide") << QSize(141, 175) << QSize(140, 173);
    // 10 * 140 / 2000 is 0.7 and would be cut to 0; a side must stay at least 1 pixel. The column
    // below gives 0.58 for its width in the same way.
    QTest::newRow("a line") << QSize(2000, 10) << QSize(140, 1);
    QTest::newRow("a column") << QSize(10, 3000) << QSize(1, 175);
    QTest::newRow("camera") << QSize(6000, 4000) << QSize(140, 93);
    QTest::newRow("frame") << QSize(140, 175) << QSize(140, 175);
    QTest::newRow("small") << QSize(100, 100) << QSize(100, 100);
}

void TestScaleJpegToBox::fittedSizes()
{
    QFETCH(QSize, source);
    QFETCH(QSize, fitted);
    QCOMPARE(JpegBox::fittedSize(source, QSize(140, 175)), fitted);
}

void TestScaleJpegToBox::shrunkPhotoIsABaselineColourJpegOfQuality90_data()
{
    QTest::addColumn<QSize>("source");
    // The colour type travels as an int, which QTest can store without registering the enum as a
    // type.
    QTest::addColumn<int>("colours");
    QTest::addColumn<QSize>("stored");
    const int rgb = int(TestJpeg::Colours::Rgb);
    QTest::newRow("280x350") << QSize(280, 350) << rgb << QSize(140, 175);
    QTest::newRow("300x200") << QSize(300, 200) << rgb << QSize(140, 93);
    QTest::newRow("100x500") << QSize(100, 500) << rgb << QSize(35, 175);
    QTest::newRow("141x175") << QSize(141, 175) << rgb << QSize(140, 173);
    QTest::newRow("2000x10") << QSize(2000, 10) << rgb << QSize(140, 1);
    QTest::newRow("6000x4000") << QSize(6000, 4000) << rgb << QSize(140, 93);
    QTest::newRow("grey") << QSize(400, 300) << int(TestJpeg::Colours::Grey) << QSize(140, 105);
    QTest::newRow("Adobe CMYK") << QSize(400, 300) << int(TestJpeg::Colours::AdobeCmyk) << QSize(140, 105);
}

void TestScaleJpegToBox::shrunkPhotoIsABaselineColourJpegOfQuality90()
{
    QFETCH(QSize, source);
    QFETCH(int, colours);
    QFETCH(QSize, stored);
    TestJpeg::Options options;
    options.colours = TestJpeg::Colours(colours);
    options.rgb = {200, 40, 90};
    std::array<int, 3> expected{200, 40, 90};
    // The grey file takes the first value, 200, as its level, so after conversion to three
    // channels each of them must show 200.
    if (options.colours == TestJpeg::Colours::Grey)
        expected = {200, 200, 200};
    const std::optional<QByteArray> photo = JpegBox::shrink(TestJpeg::make(source, options), QSize(140, 175));
    QVERIFY(photo.has_value());
    const TestJpeg::ReadBack back = TestJpeg::read(*photo);
    QCOMPARE(back.size, stored);
    // Three channels are expected for grey and CMYK sources too: the output format doesn't follow
    // the source.
    QCOMPARE(back.components, 3);
    QVERIFY(!back.progressive);
    QVERIFY(back.baselineMarker);
    // A JPEG file doesn't record its quality as a number. The quantization tables are what shows
    // it, so they are compared in full.
    const auto [luma, chroma] = TestJpeg::quality90Tables();
    QCOMPARE(back.lumaTable, luma);
    QCOMPARE(back.chromaTable, chroma);
    // A flat colour stays that colour, give or take the rounding of the colour transforms.
    for (int c = 0; c < 3; ++c)
        QVERIFY2(qAbs(back.middle[size_t(c)] - expected[size_t(c)]) <= 3,
                 qPrintable(QStringLiteral("channel %1: %2").arg(c).arg(back.middle[size_t(c)])));
}

void TestScaleJpegToBox::fittingPhotoKeepsItsBytes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("progressive");
    // A size equal to the frame counts as fitting. The progressive row shows that the baseline
    // format is demanded of re-encoded pictures only, not of those that are kept.
    QTest::newRow("the frame") << QSize(140, 175) << false;
    QTest::newRow("progressive 100x100") << QSize(100, 100) << true;
}

void TestScaleJpegToBox::fittingPhotoKeepsItsBytes()
{
    QFETCH(QSize, size);
    QFETCH(bool, progressive);
    TestJpeg::Options options;
    options.progressive = progressive;
    const QByteArray source = TestJpeg::make(size, options);
    QTemporaryDir dir;
    writeBytes(dir.filePath("chosen.JPEG"), source);
    QVERIFY(ScaleJpegToBox(dir.filePath("chosen.JPEG"), dir.filePath("img0001.jpg"), 140, 175));
    QCOMPARE(readFile(dir.filePath("img0001.jpg")), source);
}

void TestScaleJpegToBox::unreadableSourceWritesNothing_data()
{
    QTest::addColumn<QByteArray>("source");
    const QByteArray whole = TestJpeg::make(QSize(600, 400));
    QByteArray random(5000, Qt::Uninitialized);
    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    QRandomGenerator generator(18);
    for (char &c : random)
        c = char(generator.bounded(256));
    QTest::newRow("renamed PNG") << pngBytes();
    QTest::newRow("zero bytes") << QByteArray();
    QTest::newRow("half a file") << whole.left(whole.size() / 2);
    // With the end marker (FF D9) in place the file looks finished, so the missing picture data
    // has to be noticed by itself.
    QTest::newRow("half a file, end marker kept") << whole.left(whole.size() / 2) + QByteArray("\xFF\xD9");
    QTest::newRow("header only") << whole.left(300);
    // The first two bytes are the JPEG start marker, so the data passes for a JPEG until its
    // header is read.
    QTest::newRow("broken header") << whole.left(2) + QByteArray(200, '\x11');
    QTest::newRow("random bytes") << random;
    // 259 bytes of a progressive file that declares 29,952 x 63,551 pixels: reading it whole
    // would take gigabytes.
    const QByteArray huge =
        readFile(QStringLiteral(PENDREL_TEST_DATA "/../../fuzz/corpus/jpegscale/progressive-huge-declared"));
    // readFile() returns nothing for a missing file, and empty data is refused as well. Without
    // this check the row would pass without testing the huge size.
    QCOMPARE(huge.size(), 259);
    QTest::newRow("progressive, huge declared size") << huge;
    // 391 bytes that declare 65,385 x 65,099 pixels and end their data at the end marker.
    const QByteArray hugeBaseline =
        readFile(QStringLiteral(PENDREL_TEST_DATA "/../../fuzz/corpus/jpegscale/baseline-huge-declared"));
    QCOMPARE(hugeBaseline.size(), 391);
    QTest::newRow("baseline, huge declared size") << hugeBaseline;
    // A file that fits ends early too.
    const QByteArray small = TestJpeg::make(QSize(100, 100));
    // A picture this size would be kept byte for byte, so reading the size from its header isn't
    // enough: the data has to be checked to the end.
    QTest::newRow("small, half") << small.left(small.size() / 2);
}

void TestScaleJpegToBox::unreadableSourceWritesNothing()
{
    QFETCH(QByteArray, source);
    QTemporaryDir dir;
    writeBytes(dir.filePath("photo.jpg"), source);
    // Both ways in are checked: the bytes in memory give no result, and the file version returns
    // false without creating its target.
    QVERIFY(!JpegBox::shrink(source, QSize(140, 175)));
    QVERIFY(!ScaleJpegToBox(dir.filePath("photo.jpg"), dir.filePath("img0001.jpg"), 140, 175));
    QVERIFY(!QFileInfo::exists(dir.filePath("img0001.jpg")));
}

void TestScaleJpegToBox::failedWriteKeepsTheOldPhoto()
{
    QTemporaryDir dir;
    const QByteArray old = TestJpeg::make(QSize(140, 175));
    writeBytes(dir.filePath("img0007.jpg"), old);
    writeBytes(dir.filePath("new.jpg"), TestJpeg::make(QSize(1400, 1750)));
    // The source is ten times the frame on each side, so it has to be encoded anew, and the write
    // breaks off partway through the new photo.
    Files::Testing::failWritesAfter(100);
    const bool stored = ScaleJpegToBox(dir.filePath("new.jpg"), dir.filePath("img0007.jpg"), 140, 175);
    // Reset before the first check: a failing QVERIFY returns at once, and this class has no
    // cleanup() that would do it, so later tests would inherit the failing writes.
    Files::Testing::failWritesAfter(-1);
    QVERIFY(!stored);
    QCOMPARE(readFile(dir.filePath("img0007.jpg")), old);
    // Just the old photo and the source are left; the broken-off write leaves no third file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

// Source and target are the same file, so the source must be read completely before the target is
// replaced. The first half covers a picture that is kept, the second one that is shrunk.
void TestScaleJpegToBox::photoChosenAgainOverItself()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("img0001.jpg");
    const QByteArray fitting = TestJpeg::make(QSize(120, 150));
    writeBytes(path, fitting);
    QVERIFY(ScaleJpegToBox(path, path, 140, 175));
    QCOMPARE(readFile(path), fitting);
    writeBytes(path, TestJpeg::make(QSize(280, 350)));
    QVERIFY(ScaleJpegToBox(path, path, 140, 175));
    QCOMPARE(TestJpeg::read(readFile(path)).size, QSize(140, 175));
}

void TestScaleJpegToBox::exifOrientations_data()
{
    QTest::addColumn<QByteArray>("app1");
    QTest::addColumn<int>("orientation");
    // All eight valid values must come back unchanged; the broken blocks further down fall back to
    // 1.
    for (int o = 1; o <= 8; ++o)
        QTest::addRow("%d", o) << TestJpeg::exifApp1(o) << o;
    QTest::newRow("6, big-endian") << TestJpeg::exifApp1(6, true) << 6;
    QTest::newRow("8, big-endian") << TestJpeg::exifApp1(8, true) << 8;
    // Broken blocks count as upright; the TIFF header lies 6 bytes in, IFD0 at 8 after it with
    // its count, then the entries of 12 bytes each (the orientation second).
    const QByteArray exif = TestJpeg::exifApp1(6);
    QTest::newRow("empty") << QByteArray() << 1;
    QTest::newRow("no Exif name") << QByteArray("Exif\0\1") + exif.mid(6) << 1;
    // Six bytes of name and six of the eight bytes of the TIFF header.
    QTest::newRow("ends in the header") << exif.left(12) << 1;
    QTest::newRow("unknown byte order") << patchedExif(0, "IM") << 1;
    // The length is given because the patch contains a zero byte, at which a plain literal would
    // end. 2B is 43, while TIFF demands 42.
    QTest::newRow("wrong magic number") << patchedExif(2, QByteArray("\x2B\0", 2)) << 1;
    // Read as little-endian this is 0xFFFFFFF0, so close to the 32-bit limit that adding a few
    // bytes to it in 32 bits would wrap round to a small offset.
    QTest::newRow("IFD beyond the end") << patchedExif(4, "\xF0\xFF\xFF\xFF") << 1;
    // 0x25 is 37. The entry count takes two bytes, and only one is left there.
    QTest::newRow("IFD at the last byte") << patchedExif(4, QByteArray("\x25\0\0\0", 4)) << 1;
    QTest::newRow("more entries than bytes") << patchedExif(8, "\xFF\xFF") << 1;
    // The second entry starts at 8 + 2 + 12 = 22 and its value 8 bytes later, at 30. The cut falls
    // right there, so tag and type are intact but the value is gone.
    QTest::newRow("entry cut short") << exif.left(6 + 30) << 1;
    // Offset 22 holds the tag of the second entry and offset 24 its type. This row changes the tag
    // from 0x0112 to 0x0113, the next one the type from 3 (SHORT) to 4 (LONG).
    QTest::newRow("no orientation tag") << patchedExif(22, QByteArray("\x13\x01", 2)) << 1;
    QTest::newRow("not a SHORT") << patchedExif(24, QByteArray("\x04\0", 2)) << 1;
    QTest::newRow("orientation 0") << TestJpeg::exifApp1(0) << 1;
    QTest::newRow("orientation 9") << TestJpeg::exifApp1(9) << 1;
}

void TestScaleJpegToBox::exifOrientations()
{
    QFETCH(QByteArray, app1);
    QFETCH(int, orientation);
    QCOMPARE(ExifOrientation::fromApp1(app1), orientation);
}

void TestScaleJpegToBox::orientedPhotoIsStoredUpright_data()
{
    QTest::addColumn<QByteArray>("app1");
    QTest::addColumn<int>("redCorner"); // of the stored pixels, in the order of corners()
    QTest::addColumn<QSize>("stored");
    // The upright picture has its red corner top left. Turned sideways, 400 x 300 stands as
    // 300 x 400 and fits the frame as 131 x 175.
    const QSize wide(140, 105);
    const QSize tall(131, 175);
    // The number is the stored corner that the orientation brings to the top left. For 6 the
    // picture is turned clockwise when shown, which moves the bottom left corner there, hence 2.
    QTest::newRow("no EXIF") << QByteArray() << 0 << wide;
    QTest::newRow("1 upright") << TestJpeg::exifApp1(1) << 0 << wide;
    QTest::newRow("2 mirrored") << TestJpeg::exifApp1(2) << 1 << wide;
    QTest::newRow("3 upside down") << TestJpeg::exifApp1(3) << 3 << wide;
    QTest::newRow("4 flipped") << TestJpeg::exifApp1(4) << 2 << wide;
    QTest::newRow("5 transposed") << TestJpeg::exifApp1(5) << 0 << tall;
    QTest::newRow("6 turned right") << TestJpeg::exifApp1(6) << 2 << tall;
    QTest::newRow("6, big-endian") << TestJpeg::exifApp1(6, true) << 2 << tall;
    QTest::newRow("7 transversed") << TestJpeg::exifApp1(7) << 3 << tall;
    QTest::newRow("8 turned left") << TestJpeg::exifApp1(8) << 1 << tall;
    QTest::newRow("broken EXIF") << patchedExif(4, "\xF0\xFF\xFF\xFF") << 0 << wide;
    QTest::newRow("orientation 9") << TestJpeg::exifApp1(9) << 0 << wide;
}

void TestScaleJpegToBox::orientedPhotoIsStoredUpright()
{
    QFETCH(QByteArray, app1);
    QFETCH(int, redCorner);
    QFETCH(QSize, stored);
    const QSize size(400, 300);
    const QSize block(100, 75);
    // In the order of corners(), so redCorner indexes both. The far positions are 400 - 100 = 300
    // and 300 - 75 = 225.
    const QPoint blockAt[] = {{0, 0}, {300, 0}, {0, 225}, {300, 225}};
    TestJpeg::Options options;
    options.rgb = {40, 90, 200};
    options.redBlock = QRect(blockAt[redCorner], block);
    options.app1 = app1;
    const QByteArray source = TestJpeg::make(size, options);
    // The block is where the row says in the file as made.
    QVERIFY(isRed(corners(TestJpeg::read(source).image).at(redCorner)));

    const std::optional<QByteArray> photo = JpegBox::shrink(source, QSize(140, 175));
    QVERIFY(photo.has_value());
    const TestJpeg::ReadBack back = TestJpeg::read(*photo);
    QCOMPARE(back.size, stored);
    const QList<QRgb> shown = corners(back.image);
    QVERIFY(isRed(shown.at(0)));
    // The other corners must show the background's blue of 200 within 6 steps. Finding them merely
    // not red would let a damaged picture pass.
    for (int i = 1; i < 4; ++i)
        QVERIFY2(!isRed(shown.at(i)) && qAbs(qBlue(shown.at(i)) - 200) <= 6, qPrintable(QString::number(i)));
    // Nothing turns the stored pixels again.
    QVERIFY(!photo->contains("Exif"));
}

void TestScaleJpegToBox::uprightSizeDecidesWhatFits_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("stored"); // empty: the bytes are kept
    // Turned, 170 x 130 stands as 130 x 170 and fits, though 170 is wider than the frame. The next
    // row is the reverse: 130 x 170 stands as 170 x 130 and shrinks to 140 x 107.
    QTest::newRow("fits turned, not as stored") << QSize(170, 130) << 6 << QSize();
    QTest::newRow("fits as stored, not turned") << QSize(130, 170) << 8 << QSize(140, 107);
    QTest::newRow("upside down, fits") << QSize(140, 175) << 3 << QSize();
    // Half a turn doesn't swap the sides, so 175 x 140 is scaled by 140 / 175 to 140 x 112.
    QTest::newRow("upside down, too wide") << QSize(175, 140) << 3 << QSize(140, 112);
}

void TestScaleJpegToBox::uprightSizeDecidesWhatFits()
{
    QFETCH(QSize, size);
    QFETCH(int, orientation);
    QFETCH(QSize, stored);
    TestJpeg::Options options;
    options.app1 = TestJpeg::exifApp1(orientation);
    const QByteArray source = TestJpeg::make(size, options);
    QTemporaryDir dir;
    writeBytes(dir.filePath("chosen.jpg"), source);
    QVERIFY(ScaleJpegToBox(dir.filePath("chosen.jpg"), dir.filePath("img0001.jpg"), 140, 175));
    const QByteArray written = readFile(dir.filePath("img0001.jpg"));
    // A default QSize is -1 x -1 and counts as empty, which marks the rows whose bytes must be
    // kept.
    if (stored.isEmpty()) {
        // Kept with its EXIF block, so it still shows upright.
        QCOMPARE(written, source);
    } else {
        QCOMPARE(TestJpeg::read(written).size, stored);
        QVERIFY(!written.contains("Exif"));
    }
}

QTEST_GUILESS_MAIN(TestScaleJpegToBox)
#include "tst_scalejpegtobox.moc"
