/*
 * Drives ContactPhotos against real files in a temporary directory. Each test function, and each
 * data row, starts from a fresh directory with an empty images folder. Test files outside that
 * folder stand for a chosen source or for a bystander one level up. The tests compare returned
 * names and then the folder's contents, because a right name alone doesn't show that other files
 * were spared.
 */
#include "contacts/contactphotos.h"
#include "support/testjpeg.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A failing QVERIFY returns from this helper only, so the calling test runs on with the failure
// recorded. The file is closed on return, so the bytes are on disk for the call under test.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that can't be opened reads as empty. Comparing with non-empty content therefore also
// proves that the file exists.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Which name a chosen photo is stored under, and what removing one deletes.
class TestContactPhotos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void programMadeNames_data();
    void programMadeNames();
    void newPhotoTakesTheFirstFreeNumber();
    void programMadeNameIsReused();
    void otherNamesGetANewNumber_data();
    void otherNamesGetANewNumber();
    void noNameWhenAllNumbersAreTaken();
    void nameOutsideTheFolderIsNeverShown();
    void unreadableSourceLeavesTheFolderAsItWas();
    void removeDeletesOnlyProgramMadeFiles_data();
    void removeDeletesOnlyProgramMadeFiles();

private:
    // Ends in a slash because the tests append file names to it directly.
    QString folder() const { return m_dir->path() + QStringLiteral("/images/"); }
    // Replaced before each test function and data row; the directory it held before is deleted
    // with its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestContactPhotos::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(folder()));
}

void TestContactPhotos::programMadeNames_data()
{
    QTest::addColumn<QString>("photo");
    QTest::addColumn<bool>("programMade");
    QTest::newRow("img0007.jpg") << "img0007.jpg" << true;
    // Has "img" and ".jpg" in the wrong places, but is 11 characters long like "img0007.jpg".
    // Where the two parts stand doesn't matter.
    QTest::newRow("parts anywhere") << "x.jpgimg123" << true;
    QTest::newRow("capitals") << "IMG0007.JPG" << false;
    QTest::newRow("12 characters") << "img00007.jpg" << false;
    QTest::newRow("empty") << "" << false;
    // This name and the one with a backslash also have 11 characters and both parts, so the path
    // separator is the only thing that tells them from an accepted name.
    QTest::newRow("parent folder") << "../aimg.jpg" << false;
    QTest::newRow("backslash") << "..\\aimg.jpg" << false;
}

void TestContactPhotos::programMadeNames()
{
    QFETCH(QString, photo);
    QFETCH(bool, programMade);
    QCOMPARE(ContactPhotos::isProgramMade(photo), programMade);
}

void TestContactPhotos::newPhotoTakesTheFirstFreeNumber()
{
    // Numbers 1 and 3 are taken, so the gap at 2 must be filled before counting goes on to 4.
    writeBytes(folder() + "img0001.jpg", "1");
    writeBytes(folder() + "img0003.jpg", "3");
    QCOMPARE(ContactPhotos::targetName(folder(), QString()), QStringLiteral("img0002.jpg"));
    const QString source = m_dir->filePath("camera.JPG");
    // 4000 x 3000 is scaled by 140 / 4000 to 140 x 105. The source's capital suffix doesn't carry
    // over into the stored name.
    writeBytes(source, TestJpeg::make(QSize(4000, 3000)));
    QCOMPARE(ContactPhotos::choose(folder(), QString(), source), QStringLiteral("img0002.jpg"));
    QCOMPARE(TestJpeg::read(readFile(folder() + "img0002.jpg")).size, QSize(140, 105));
    QCOMPARE(ContactPhotos::targetName(folder(), QString()), QStringLiteral("img0004.jpg"));
}

void TestContactPhotos::programMadeNameIsReused()
{
    // 100 x 120 already fits the frame, so the stored file must equal the source byte for byte,
    // which also shows that the old 140 x 175 picture is gone.
    const QByteArray chosen = TestJpeg::make(QSize(100, 120));
    writeBytes(folder() + "img0007.jpg", TestJpeg::make(QSize(140, 175)));
    writeBytes(m_dir->filePath("new.jpeg"), chosen);
    QCOMPARE(ContactPhotos::choose(folder(), "img0007.jpg", m_dir->filePath("new.jpeg")),
             QStringLiteral("img0007.jpg"));
    QCOMPARE(readFile(folder() + "img0007.jpg"), chosen);
    // One entry means that no second number was used and no intermediate file stayed behind.
    QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList{"img0007.jpg"});
}

void TestContactPhotos::otherNamesGetANewNumber_data()
{
    QTest::addColumn<QString>("photo");
    QTest::newRow("capitals") << "IMG0007.JPG";
    QTest::newRow("parent folder") << "../aimg.jpg";
}

void TestContactPhotos::otherNamesGetANewNumber()
{
    QFETCH(QString, photo);
    writeBytes(folder() + "IMG0007.JPG", "kept");
    // From the images folder, "../aimg.jpg" leads to exactly this file, so it would be overwritten
    // if the contact's old name were reused.
    writeBytes(m_dir->filePath("aimg.jpg"), "kept");
    writeBytes(m_dir->filePath("new.jpg"), TestJpeg::make(QSize(50, 50)));
    QCOMPARE(ContactPhotos::choose(folder(), photo, m_dir->filePath("new.jpg")), QStringLiteral("img0001.jpg"));
    QCOMPARE(readFile(folder() + "IMG0007.JPG"), QByteArray("kept"));
    QCOMPARE(readFile(m_dir->filePath("aimg.jpg")), QByteArray("kept"));
}

void TestContactPhotos::noNameWhenAllNumbersAreTaken()
{
    // The number is padded to four digits, so 7 gives img0007.jpg. Opening for writing is enough
    // to create the file, and the temporary QFile closes it at once, so handles don't pile up.
    for (int n = 1; n <= ContactPhotos::kLastNumber; ++n)
        QVERIFY(
            QFile(folder() + QStringLiteral("img%1.jpg").arg(n, 4, 10, QLatin1Char('0'))).open(QIODevice::WriteOnly));
    QCOMPARE(ContactPhotos::targetName(folder(), QString()), QString());
    writeBytes(m_dir->filePath("new.jpg"), TestJpeg::make(QSize(50, 50)));
    QCOMPARE(ContactPhotos::choose(folder(), QString(), m_dir->filePath("new.jpg")), QString());
    QCOMPARE(QDir(folder()).entryList(QDir::Files).size(), ContactPhotos::kLastNumber);
}

void TestContactPhotos::nameOutsideTheFolderIsNeverShown()
{
    // The folder is empty here, so a path is returned whether or not the file exists. Showing is
    // less strict than deleting: the name in capitals isn't program-made but still gets a path.
    QCOMPARE(ContactPhotos::shownPath(folder(), "img0001.jpg"), folder() + "img0001.jpg");
    QCOMPARE(ContactPhotos::shownPath(folder(), "IMG0007.JPG"), folder() + "IMG0007.JPG");
    QCOMPARE(ContactPhotos::shownPath(folder(), "../aimg.jpg"), QString());
    QCOMPARE(ContactPhotos::shownPath(folder(), "a\\b.jpg"), QString());
    QCOMPARE(ContactPhotos::shownPath(folder(), QString()), QString());
}

void TestContactPhotos::unreadableSourceLeavesTheFolderAsItWas()
{
    writeBytes(m_dir->filePath("photo.jpg"), "no picture");
    QCOMPARE(ContactPhotos::choose(folder(), QString(), m_dir->filePath("photo.jpg")), QString());
    QCOMPARE(ContactPhotos::choose(folder(), QString(), m_dir->filePath("missing.jpg")), QString());
    // Both failures must come before anything is created in the folder, even an empty target file.
    QVERIFY(QDir(folder()).isEmpty());
}

void TestContactPhotos::removeDeletesOnlyProgramMadeFiles_data()
{
    // "cleared" is the value remove() returns, not whether a file went away: it is true for a kept
    // file and a missing one, and false just for the empty name. "left" is in case-sensitive
    // order, so IMG0007.JPG comes before img0002.jpg.
    QTest::addColumn<QString>("photo");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("program-made") << "img0002.jpg" << true << QStringList{"IMG0007.JPG"};
    QTest::newRow("other name") << "IMG0007.JPG" << true << QStringList{"IMG0007.JPG", "img0002.jpg"};
    QTest::newRow("missing file") << "img0009.jpg" << true << QStringList{"IMG0007.JPG", "img0002.jpg"};
    QTest::newRow("parent folder") << "../aimg.jpg" << true << QStringList{"IMG0007.JPG", "img0002.jpg"};
    QTest::newRow("empty") << "" << false << QStringList{"IMG0007.JPG", "img0002.jpg"};
}

void TestContactPhotos::removeDeletesOnlyProgramMadeFiles()
{
    QFETCH(QString, photo);
    QFETCH(bool, cleared);
    QFETCH(QStringList, left);
    writeBytes(folder() + "img0002.jpg", "2");
    writeBytes(folder() + "IMG0007.JPG", "7");
    writeBytes(m_dir->filePath("aimg.jpg"), "outside");
    QCOMPARE(ContactPhotos::remove(folder(), photo), cleared);
    QCOMPARE(QDir(folder()).entryList(QDir::Files, QDir::Name), left);
    QVERIFY(QFileInfo::exists(m_dir->filePath("aimg.jpg")));
}

QTEST_GUILESS_MAIN(TestContactPhotos)
#include "tst_contactphotos.moc"
