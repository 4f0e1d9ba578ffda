/*
 * Checks conversion to and from Windows-1252, the trimming of entered text to what that code page
 * holds, the filter for silenced system errors, and the file functions. The text tests compare a
 * conversion with the expected text of a row and then check that the related functions agree with
 * it. The failure tests first write an old file, then break the next write by an injected fault, a
 * size limit, a folder in the way or a throwing writer, and look at what is left on disk. Files
 * live in a temporary folder made by each test, so the injected write fault is the only state that
 * could pass from one test to the next.
 */
#include "platform/ansitext.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/textentry.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <functional>

// Qt Test finds the rows of a test by name: the slot that fills them must be called like the test
// with _data added. Each row is a separate run of the test.
class TestPlatform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ansiRoundTripsAllBytes();
    void ansiMapping_data();
    void ansiMapping();
    void ansiKeepsOnlyWhatItCanEncode_data();
    void ansiKeepsOnlyWhatItCanEncode();
    void enteredTextIsWhatTheFileHolds_data();
    void enteredTextIsWhatTheFileHolds();
    void cursorKeepsItsPlace_data();
    void cursorKeepsItsPlace();
    void errorFilter_data();
    void errorFilter();
    void cleanup();
    void failedWriteKeepsOldFile();
    void realFaultKeepsOldFile_data();
    void realFaultKeepsOldFile();
    void streamedWriteHoldsEveryPiece_data();
    void streamedWriteHoldsEveryPiece();
    void writerErrorKeepsOldFile();
    void modificationTimeIsSet();
    void atomicWriteRunsHookBeforeCommit();
    void copyOntoItselfTouchesNothing();
    void createdFoldersArePrivate();
    void contentsAreTheFilesBytes_data();
    void contentsAreTheFilesBytes();
    void contentsFailLikeReading_data();
    void contentsFailLikeReading();
};

namespace {

// The bytes are copied inside the callback, so the result does not depend on how long withContents
// keeps them.
QByteArray contentsOf(const QString &path)
{
    QByteArray copy;
    Files::withContents(path, [&](QByteArrayView bytes) { copy = bytes.toByteArray(); });
    return copy;
}

// Turns the outcome of a read into text that can be compared. A read that succeeds gives a marker
// instead of a message, and an exception other than OsError passes through and fails the test.
QString failureOf(const std::function<void()> &read)
{
    try {
        read();
    } catch (const OsError &error) {
        return error.message();
    }
    return QStringLiteral("<no error>");
}

} // namespace

void TestPlatform::ansiRoundTripsAllBytes()
{
    // All 256 byte values, also the ones Windows-1252 leaves unassigned: whatever bytes a file has
    // must survive being decoded and encoded again.
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    QCOMPARE(AnsiText::encode(AnsiText::decode(all)), all);
}

void TestPlatform::ansiMapping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("umlauts") << QStringLiteral("Ärger ß") << QByteArray("\xc4rger \xdf");
    // In Latin-1 the byte 0x80 is a control character, so a plain Latin-1 conversion fails here.
    QTest::newRow("euro differs from Latin-1") << QStringLiteral("€") << QByteArray("\x80");
    QTest::newRow("curly quotes") << QStringLiteral("„x“") << QByteArray("\x84x\x93");
    // Windows-1252 has no character for 0x81. It stands for U+0081 in both directions, which keeps
    // the round trip free of loss.
    QTest::newRow("unassigned byte") << QString(QChar(0x81)) << QByteArray("\x81");
    // U+4E2D has no byte and becomes a question mark.
    QTest::newRow("outside the code page") << QStringLiteral("a\u4e2db") << QByteArray("a?b");
}

void TestPlatform::ansiMapping()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(AnsiText::encode(text), bytes);
    // A question mark here stands for a lost character: "a?b" decodes to itself and not to the
    // text it came from, so such a row is checked in one direction only.
    if (!bytes.contains('?'))
        QCOMPARE(AnsiText::decode(bytes), text);
}

void TestPlatform::ansiKeepsOnlyWhatItCanEncode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("leftOut");
    QTest::newRow("Windows-1252 only") << QStringLiteral("Ärger € „x“ \u0081 ÿ")
                                       << QStringLiteral("Ärger € „x“ \u0081 ÿ") << "";
    QTest::newRow("Polish letters") << QStringLiteral("Łódź") << QStringLiteral("ód") << QStringLiteral("Łź");
    // U+0080 cannot be encoded because the byte 0x80 is the euro sign, whereas U+0081 in the first
    // row can, its byte being free.
    QTest::newRow("C1 control the code page lacks") << QStringLiteral("a\u0080b") << "ab" << QStringLiteral("\u0080");
    // Two UTF-16 units, a surrogate pair, so leftOut has size 2 and encode() must give two
    // question marks.
    QTest::newRow("character outside the BMP")
        << QStringLiteral("a\U0001F600b") << "ab" << QStringLiteral("\U0001F600");
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestPlatform::ansiKeepsOnlyWhatItCanEncode()
{
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QFETCH(QString, leftOut);
    QString encodable = text;
    // canEncode() is asked for one UTF-16 unit at a time, so both halves of a surrogate pair are
    // refused separately.
    encodable.removeIf([](QChar c) { return !AnsiText::canEncode(c); });
    QCOMPARE(encodable, kept);
    QVERIFY(!AnsiText::encode(kept).contains('?'));
    // One question mark for each unit left out. This holds only while no row has a question mark
    // in its own text.
    QCOMPARE(AnsiText::encode(text).count('?'), leftOut.size());
    QCOMPARE(AnsiText::canEncodeAll(text), leftOut.isEmpty());
    // Looks units up by value and not by position, so a row must not list a character both as kept
    // and as left out.
    for (const QChar c : text)
        QCOMPARE(AnsiText::canEncode(c), !leftOut.contains(c));
}

void TestPlatform::enteredTextIsWhatTheFileHolds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("oneLine");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("notHeld"); // composed: left out or given as the base letter

    // clang-format off
    QTest::newRow("decomposed letters composed")      << QStringLiteral("Rene\u0301e Mu\u0308ller") << true  << QStringLiteral("Renée Müller") << "";
    QTest::newRow("decomposed in a memo too")         << QStringLiteral("Rene\u0301\u2029Weiß")     << false << QStringLiteral("René\u2029Weiß") << "";
    // A letter the code page lacks keeps the base letter of its canonical decomposition.
    QTest::newRow("decomposed letter the file lacks") << QStringLiteral("c\u030Cas")               << true  << "cas"                      << QStringLiteral("č");
    // Three letters outside the code page keep their base letters C, S and o, while notHeld names
    // them as they were entered.
    QTest::newRow("precomposed letter the file lacks")<< QStringLiteral("Čapkova Șimleu ő")       << true  << "Capkova Simleu o"         << QStringLiteral("ČȘő");
    // The two marks join the e to U+1EC5. Its decomposition has to be followed through both marks
    // to reach the plain e.
    QTest::newRow("two marks on a letter")            << QStringLiteral("Nguye\u0302\u0303n")     << true  << "Nguyen"                   << QStringLiteral("\u1EC5");
    QTest::newRow("comma below")                      << QStringLiteral("S\u0326tefan")            << true  << "Stefan"                   << QStringLiteral("Ș");
    // notHeld is the one composed letter U+1EAD and not the letter and its two marks.
    QTest::newRow("two marks, one letter")            << QStringLiteral("a\u0323\u0302!")           << true  << "a!"                       << QStringLiteral("\u1EAD");
    // Only what has no base letter in the code page is left out.
    QTest::newRow("mark without a composed letter")   << QStringLiteral("q\u0308y")                << true  << "qy"                       << QStringLiteral("\u0308");
    // A mark at the very start has no letter to join, so it goes and the a after it stays.
    QTest::newRow("mark without a letter before it")  << QStringLiteral("\u0301a")                 << true  << "a"                        << QStringLiteral("\u0301");
    // Ł has no canonical decomposition and is dropped, while ź decomposes to z and an accent and
    // leaves the z.
    QTest::newRow("letters the code page lacks")      << QStringLiteral("Łódź")                    << false << QStringLiteral("ódz")      << QStringLiteral("Łź");
    // The letters do decompose, but their bases are Greek and not in the code page either, so
    // nothing is left to store.
    QTest::newRow("base letter the code page lacks")  << QStringLiteral("Ἀθῆναι")                  << true  << ""                         << QStringLiteral("Ἀθῆναι");
    QTest::newRow("Hebrew with points")               << QStringLiteral("x\u05E9\u05B8\u05C1y")    << true  << "xy"                       << QStringLiteral("\u05E9\u05B8\u05C1");
    QTest::newRow("Hangul syllable")                  << QStringLiteral("\uD55C!")                  << true  << "!"                        << QStringLiteral("\uD55C");
    QTest::newRow("character outside the BMP")        << QStringLiteral("a\U0001F600b")            << true  << "ab"                       << QStringLiteral("\U0001F600");
    // The circumflex and the tilde here are characters of their own with a byte in the code page,
    // not combining marks, and must not be taken for marks.
    QTest::newRow("Windows-1252 as it stands")        << QStringLiteral("Ärger € „x“ ˆ˜ \t")        << true  << QStringLiteral("Ärger € „x“ ˆ˜ \t") << "";
    // Five breaks give five blanks: LF, CR LF as a pair, CR, U+2028 and U+2029. They are changed
    // but not reported in notHeld, which is only for characters the code page lacks.
    QTest::newRow("line breaks, one blank each")      << QStringLiteral("a\nb\r\nc\rd\u2028e\u2029") << true << "a b c d e "              << "";
    // U+2028 and U+2029 have no byte in the code page and still stay, since they count as line
    // breaks here.
    QTest::newRow("line breaks kept in a memo")       << QStringLiteral("a\nb\r\nc\u2028e\u2029")   << false << QStringLiteral("a\nb\r\nc\u2028e\u2029") << "";
    QTest::newRow("two line breaks, two blanks")      << QStringLiteral("a\n\nb\r\n\r\n")           << true  << "a  b  "                   << "";
    // The mark must not join the blank that takes the place of the line break.
    QTest::newRow("mark after a line break")          << QStringLiteral("a\n\u0301b")              << true  << "a b"                      << QStringLiteral("\u0301");
    QTest::newRow("empty")                            << ""                                        << true  << ""                         << "";
    // clang-format on
}

// What a file holds of text entered from outside: composed first, so that only what the code page
// truly lacks is changed, and a letter it lacks keeps its base letter where the code page holds it.
void TestPlatform::enteredTextIsWhatTheFileHolds()
{
    QFETCH(QString, text);
    QFETCH(bool, oneLine);
    QFETCH(QString, stored);
    QFETCH(QString, notHeld);
    const auto lineBreaks = oneLine ? TextEntry::LineBreaks::OneBlank : TextEntry::LineBreaks::Kept;
    QString out;
    const QList<TextEntry::Change> changes = TextEntry::changes(text, lineBreaks, &out);
    // storable() must give the same text as applying the list of changes by hand, so that both
    // ways in store the same.
    QCOMPARE(TextEntry::applied(text, changes), stored);
    QCOMPARE(TextEntry::storable(text, lineBreaks), stored);
    QCOMPARE(out, notHeld);
    // No change may be listed that alters nothing, and none may be missing when the text differs.
    QCOMPARE(changes.isEmpty(), stored == text);
    // What is stored is stored as it stands.
    QVERIFY(TextEntry::changes(stored, lineBreaks).isEmpty());
}

// Cursor positions count UTF-16 units from the start, so a letter typed with a separate mark takes
// two of them before the change and one after it.
void TestPlatform::cursorKeepsItsPlace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("cursorAfter");

    // clang-format off
    QTest::newRow("after a mark typed")                 << QStringLiteral("xRene\u0301")       << 6 << "xRené"       << 5;
    // Position 4 lies inside what becomes one letter; the cursor goes behind the é, which is again
    // 4.
    QTest::newRow("between letter and mark")            << QStringLiteral("Rene\u0301e")       << 4 << "Renée"       << 4;
    QTest::newRow("before the letter")                  << QStringLiteral("Rene\u0301e")       << 3 << "Renée"       << 3;
    // The bar is part of the text and shows where the cursor stands. Before it, Ł is dropped and
    // CR LF becomes one blank, so 7 goes down by two to 5.
    QTest::newRow("after a paste in the middle")        << QStringLiteral("ab\u0141\u00F3\r\nx|cd") << 7 << "ab\u00F3 x|cd" << 5;
    // The pair becomes a single blank and the cursor lands behind it.
    QTest::newRow("between CR and LF")                  << QStringLiteral("a\r\nb")           << 2 << "a b"         << 2;
    QTest::newRow("at the start")                       << QStringLiteral("a\nb")             << 0 << "a b"         << 0;
    // Three units are lost: the mark joins its letter, Ł is dropped and CR LF shrinks to a blank,
    // so 6 becomes 3.
    QTest::newRow("after changes, at the end")          << QStringLiteral("a\u0308\u0141b\r\n") << 6 << "\u00E4b "     << 3;
    // clang-format on
}

void TestPlatform::cursorKeepsItsPlace()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, stored);
    QFETCH(int, cursorAfter);
    qsizetype at = cursor;
    // The cursor is passed by address and moved in place while the changes are applied.
    QCOMPARE(TextEntry::applied(text, TextEntry::changes(text, TextEntry::LineBreaks::OneBlank), &at), stored);
    QCOMPARE(at, qsizetype(cursorAfter));
}

void TestPlatform::errorFilter_data()
{
    QTest::addColumn<int>("errnoValue");
    QTest::addColumn<bool>("silenced");
    QTest::newRow("file not found (2)") << ENOENT << true;
    QTest::newRow("access denied (5)") << EACCES << true;
    QTest::newRow("not permitted (5)") << EPERM << true;
    QTest::newRow("invalid handle (6)") << EBADF << true;
    // ENOTDIR is shown although ENOENT is silenced: the two must not be treated as one kind of
    // "not found".
    QTest::newRow("path not found (3)") << ENOTDIR << false;
    QTest::newRow("disk full (112)") << ENOSPC << false;
}

void TestPlatform::errorFilter()
{
    QFETCH(int, errnoValue);
    QFETCH(bool, silenced);
    try {
        OsError::raise(errnoValue, QStringLiteral("/x"));
    } catch (const OsError &error) {
        QCOMPARE(isSilencedError(error), silenced);
    }
    // Only operating-system errors are ever silenced, whatever their text.
    QVERIFY(!isSilencedError(PendrelError(QStringLiteral("Code: 2."))));
    // The code alone decides: this error has an empty text and is silenced all the same.
    QVERIFY(isSilencedError(OsError(1447, QString())));
}

// Qt Test calls this after each test and each row, also when a check has ended the test early, so
// an injected fault cannot reach the writes of the next one. A value of -1 turns the fault off.
void TestPlatform::cleanup()
{
    Files::Testing::failWritesAfter(-1);
}

void TestPlatform::failedWriteKeepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.dtb"));
    Files::writeAtomically(path, QByteArray("old contents\r\n"));
    // Set only after the old file is written, so that this first write goes through.
    Files::Testing::failWritesAfter(3);
    QVERIFY_THROWS_EXCEPTION(OsError, Files::writeAtomically(path, QByteArray(5000, 'x')));
    Files::Testing::failWritesAfter(-1);
    QCOMPARE(Files::readAll(path), QByteArray("old contents\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"data.dtb"});
}

void TestPlatform::realFaultKeepsOldFile_data()
{
    QTest::addColumn<bool>("folderInItsPlace");
    QTest::addColumn<bool>("streamed");
    QTest::newRow("the disk takes no more bytes") << false << false;
    QTest::newRow("a folder where the file goes") << true << false;
    // The fault comes while the writer is still making the file.
    QTest::newRow("streamed: the disk takes no more bytes") << false << true;
    QTest::newRow("streamed: a folder where the file goes") << true << true;
}

// Unlike the injected fault above, these failures come from the system itself: a limit on the file
// size, or a target that cannot be replaced by a file.
void TestPlatform::realFaultKeepsOldFile()
{
    QFETCH(bool, folderInItsPlace);
    QFETCH(bool, streamed);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.dtb"));
    const QString inside = path + QStringLiteral("/kept.txt");
    if (folderInItsPlace) {
        QVERIFY(QDir().mkpath(path));
        // A file inside the folder shows later that the folder was neither emptied nor replaced.
        Files::writeAtomically(inside, QByteArray("kept"));
    } else {
        Files::writeAtomically(path, QByteArray("old contents\r\n"));
        // Two days back, so that a rewrite would show in the time even if it happened within the
        // clock's resolution.
        Files::setModificationTime(path, QDateTime::currentDateTime().addDays(-2));
    }
    // Read back from the disk and not taken from the value set above, since a file system may
    // store times more coarsely.
    const QDateTime before = QFileInfo(path).lastModified();

    bool failed = false;
    {
        // The limit applies to this block only; the checks below run without it.
        FileSizeLimit fullDisk(1000);
        try {
            if (streamed) {
                Files::writeAtomically(path, [](Files::Output &out) {
                    // Each line has 50 bytes, so the loop offers 2,500,000 bytes, more than twice
                    // the 1 MiB taken as the buffer's size below. The fault must therefore reach
                    // the writer while it is still in the loop.
                    for (int i = 0; i < 50000; ++i)
                        out.write("a line of the file that is made as it is written\r\n");
                    QFAIL("The writer went on after the fault");
                });
            } else {
                // With a folder in the way, 10 bytes stay under the limit of 1000, so the folder
                // is what makes the write fail. Without one, 5000 bytes go over the limit.
                Files::writeAtomically(path, QByteArray(folderInItsPlace ? 10 : 5000, 'x'));
            }
        } catch (const OsError &) {
            // Only noted here and checked after the block, when the limit is gone.
            failed = true;
        }
    }
    QVERIFY(failed);
    // For the folder rows this is the folder's own time, which would change if an entry were added
    // to it or removed.
    QCOMPARE(QFileInfo(path).lastModified(), before);
    if (folderInItsPlace) {
        QVERIFY(QFileInfo(path).isDir());
        QCOMPARE(Files::readAll(inside), QByteArray("kept"));
    } else {
        QCOMPARE(Files::readAll(path), QByteArray("old contents\r\n"));
    }
    // No temporary file is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"data.dtb"});
}

void TestPlatform::streamedWriteHoldsEveryPiece_data()
{
    QTest::addColumn<QList<QByteArray>>("pieces");
    QList<QByteArray> lines;
    // Lines of uneven length, about 1.4 million bytes together, so the end of the buffer falls
    // somewhere inside the pieces. For example, 14 is written twice, as 1 + 14 % 13 is 2.
    for (int i = 0; i < 40000; ++i)
        lines << QByteArray::number(i).repeated(1 + i % 13) + "\r\n";
    QTest::newRow("many lines, more than the buffer holds") << lines;
    constexpr qsizetype kBuffer = qsizetype(1) << 20;
    QList<QByteArray> sizes;
    // The first two pieces add up to exactly one buffer. An empty piece, a full buffer and one of
    // more than three buffers follow, each with small pieces around it that must keep their place.
    // These edges are met only while kBuffer equals the buffer size in use.
    for (qsizetype size :
         {qsizetype(1), kBuffer - 1, qsizetype(0), kBuffer, qsizetype(2), 3 * kBuffer + 5, qsizetype(7)}) {
        QByteArray piece(size, Qt::Uninitialized);
        // The pattern repeats every 251 bytes, which does not divide the buffer's size, so a block
        // written twice or at the wrong place shows. Adding the piece's index makes each piece
        // start with another value.
        for (qsizetype i = 0; i < size; ++i)
            piece[i] = char((i + sizes.size()) % 251);
        sizes << piece;
    }
    QTest::newRow("pieces about the buffer's size") << sizes;
    // A writer that writes nothing must still replace the old contents, with an empty file.
    QTest::newRow("no piece") << QList<QByteArray>();
}

void TestPlatform::streamedWriteHoldsEveryPiece()
{
    QFETCH(QList<QByteArray>, pieces);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.htm"));
    Files::writeAtomically(path, QByteArray("old contents\r\n"));
    Files::writeAtomically(path, [&pieces](Files::Output &out) {
        for (const QByteArray &piece : pieces)
            out.write(piece);
    });
    QCOMPARE(Files::readAll(path), pieces.join());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"page.htm"});
}

// A writer that fails halfway, after much of the file went to disk, leaves the old file whole.
void TestPlatform::writerErrorKeepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.htm"));
    Files::writeAtomically(path, QByteArray("old contents\r\n"));
    // Three parts of 1 MiB are more than a buffer of that size can hold back, so the writer fails
    // with bytes already handed on.
    const QByteArray part(1 << 20, 'x');
    // The writer's own error must come out of writeAtomically as a PendrelError, not only stop the
    // write.
    QVERIFY_THROWS_EXCEPTION(PendrelError, Files::writeAtomically(path, [&part](Files::Output &out) {
                                 for (int i = 0; i < 3; ++i)
                                     out.write(part);
                                 throw PendrelError(QStringLiteral("no more"));
                             }));
    QCOMPARE(Files::readAll(path), QByteArray("old contents\r\n"));
    // Hidden entries are listed too, so a temporary file whose name starts with a dot would be
    // found.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"page.htm"});
}

void TestPlatform::modificationTimeIsSet()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stamp.txt"));
    Files::writeAtomically(path, QByteArray());
    // A whole second, so the comparison does not depend on how finely the file system stores
    // times.
    const QDateTime then(QDate(2024, 5, 6), QTime(12, 1, 15));
    Files::setModificationTime(path, then);
    QCOMPARE(Files::modificationTime(path), then);
    // Setting the time of a missing file is an error and does not create the file.
    QVERIFY_THROWS_EXCEPTION(OsError, Files::setModificationTime(dir.filePath(QStringLiteral("missing")), then));
}

void TestPlatform::atomicWriteRunsHookBeforeCommit()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.dtb"));
    Files::writeAtomically(path, QByteArray("one"));
    QByteArray seenInHook;
    // The hook reads the target while the new bytes are not yet in place. If it never ran,
    // seenInHook would stay empty and the next check would fail.
    Files::writeAtomically(path, QByteArray("two"), [&] { seenInHook = Files::readAll(path); });
    QCOMPARE(seenInHook, QByteArray("one"));
    QCOMPARE(Files::readAll(path), QByteArray("two"));
}

void TestPlatform::copyOntoItselfTouchesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.dtb"));
    Files::writeAtomically(path, QByteArray("keep"));
    const QDateTime before = QFileInfo(path).lastModified();
    // The target is the same file spelled differently, so comparing the two paths as text would
    // not notice it. The result is false because nothing was copied.
    QVERIFY(!Files::copyOverwriting(path, dir.path() + QStringLiteral("/./a.dtb"), Files::CopyMode::SourceMode));
    QCOMPARE(Files::readAll(path), QByteArray("keep"));
    QCOMPARE(QFileInfo(path).lastModified(), before);

    QVERIFY(Files::copyOverwriting(path, dir.filePath(QStringLiteral("b.bak")), Files::CopyMode::SourceMode));
    QCOMPARE(Files::readAll(dir.filePath(QStringLiteral("b.bak"))), QByteArray("keep"));
    // A missing source raises an error, so false keeps its one meaning here: source and target are
    // the same file.
    QVERIFY_THROWS_EXCEPTION(
        OsError, Files::copyOverwriting(dir.filePath(QStringLiteral("missing")), path, Files::CopyMode::SourceMode));
}

void TestPlatform::createdFoldersArePrivate()
{
    QTemporaryDir dir;
    const QString deep = dir.filePath(QStringLiteral("a/b/images"));
    QVERIFY(Files::makePath(deep));
    // The first and the last of the three new folders: those made on the way must be as private as
    // the one asked for.
    for (const QString &d : {dir.filePath(QStringLiteral("a")), deep}) {
        const QFileDevice::Permissions p = QFile::permissions(d);
        QVERIFY(p.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        QVERIFY(!(p
                  & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                     | QFileDevice::WriteOther | QFileDevice::ExeOther)));
    }
}

// The bytes of a file of any size: empty, smaller and larger than a huge page, and one whose size
// reads as 0 although it has bytes.
void TestPlatform::contentsAreTheFilesBytes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("bytes");
    // 12,295 bytes, which is not a multiple of 4096, so the last page is only partly filled.
    QByteArray all(3 * 4096 + 7, Qt::Uninitialized);
    for (qsizetype i = 0; i < all.size(); ++i)
        all[i] = char(i * 7);
    QTest::newRow("data file") << QStringLiteral("data.dtb") << all;
    // Read in parts side by side: every byte differs from its neighbours, so a part placed at the
    // wrong offset shows.
    QByteArray large((5 << 20) + 3, Qt::Uninitialized);
    // A pattern of 256 would look the same after a shift by any power of two from 256 upwards.
    // With 251, a shift by 2 MiB changes each byte, as 2,097,152 leaves 171 when divided by 251.
    for (qsizetype i = 0; i < large.size(); ++i)
        large[i] = char(i % 251);
    QTest::newRow("file of several huge pages") << QStringLiteral("large.dtb") << large;
    QTest::newRow("empty file") << QStringLiteral("empty.dtb") << QByteArray();
    // The bytes are left empty because they are known only at run time; the test reads them
    // itself.
    QTest::newRow("file without a size") << QStringLiteral("/proc/self/cmdline") << QByteArray();
}

void TestPlatform::contentsAreTheFilesBytes()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    // A relative path means a file the test makes in its own folder; an absolute one is already
    // there and is only read.
    if (QFileInfo(path).isRelative()) {
        path = dir.filePath(path);
        Files::writeAtomically(path, bytes);
    } else {
        bytes = Files::readAll(path);
        // Without any bytes the row would prove nothing about a file whose size reads as 0.
        QVERIFY(!bytes.isEmpty());
    }
    QCOMPARE(contentsOf(path), bytes);
}

void TestPlatform::contentsFailLikeReading_data()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("missing file") << false;
    QTest::newRow("folder") << true;
}

void TestPlatform::contentsFailLikeReading()
{
    QFETCH(bool, folder);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.dtb"));
    if (folder)
        QVERIFY(QDir().mkpath(path));
    const QString reading = failureOf([&] { Files::readAll(path); });
    // Makes sure the plain read really failed. Otherwise two reads that both succeed would give
    // the same marker and pass as equal.
    QVERIFY(reading.contains(QStringLiteral("Code: ")));
    QCOMPARE(failureOf([&] { contentsOf(path); }), reading);
}

// Runs with a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
