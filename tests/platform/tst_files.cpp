/*
 * Checks the file layer through what it leaves on disk: contents, modes, links and the entries of
 * a folder. Each test builds its own temporary folder, prepares files, links or a FIFO there,
 * calls Files and reads the result back; where a refusal is expected, the OsError is turned into
 * text so that its message can be checked. Modes are tested under set umasks, so that a mode given
 * by the file layer can be told from one the system's defaults happen to give. The tests on links
 * and leftovers also need entries owned by a second user, which takes the right to change owners.
 */
#include "platform/errors.h"
#include "platform/files.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

// What every file the program writes or reads goes by: the modes of new and rewritten files and
// of copies, symbolic links of other users, files that are not regular files, and what writes
// killed halfway left.
class TestFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newFilesArePrivate_data();
    void newFilesArePrivate();
    void rewriteKeepsTheMode_data();
    void rewriteKeepsTheMode();
    void copyGetsTheModeItIsMadeWith_data();
    void copyGetsTheModeItIsMadeWith();
    void temporaryFileIsPrivateAndTakenForALeftover();
    void linkOfAnotherUserIsNotFollowed_data();
    void linkOfAnotherUserIsNotFollowed();
    void ownLinkIsWrittenThrough_data();
    void ownLinkIsWrittenThrough();
    void fileThatIsNoRegularFileIsNotRead_data();
    void fileThatIsNoRegularFileIsNotRead();
    void leftoversLieBesideTheFileWritten();
    void leftoversGoWithTheNextWriteAndTheStart_data();
    void leftoversGoWithTheNextWriteAndTheStart();
};

namespace {

constexpr QFileDevice::Permissions kShared =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// Gives a failure back as text, so that a test can go on and check it. When nothing is thrown, the
// returned words contain none of the parts the callers look for, so a call that goes through
// unrefused fails the check and is printed. Exceptions other than OsError pass through to the
// test.
QString failureOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const OsError &error) {
        return error.message();
    }
    return QStringLiteral("<no error>");
}

bool setMode(const QString &path, int mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
}

QStringList entriesOf(const QString &folder)
{
    // Hidden and System are needed for the entries these tests look for: Hidden shows names such
    // as .profile or .pendrel-Ab3dE9, and System shows links that point nowhere, which QDir
    // otherwise leaves out. Without them a file left behind could go unnoticed.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

void TestFiles::newFilesArePrivate_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("how");
    // A file created with the usual 0666 would end up as 0666, 0644 or 0600 under these masks.
    // Only the last one is private, so the masks 0 and 022 show that the file layer sets 0600 by
    // itself.
    for (int mask : {0, 022, 077}) {
        for (const char *how : {"written", "copied", "created"})
            QTest::addRow("umask %03o, %s", mask, how) << mask << QString::fromLatin1(how);
    }
}

void TestFiles::newFilesArePrivate()
{
    QFETCH(int, mask);
    QFETCH(QString, how);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.txt"));
    const QString source = dir.filePath(QStringLiteral("shared.txt"));
    Files::writeAtomically(source, "shared");
    QVERIFY(QFile::setPermissions(source, kShared));

    const Umask umask{mode_t(mask)};
    if (how == u"written") {
        Files::writeAtomically(path, "x");
    } else if (how == u"copied") {
        QVERIFY(Files::copyOverwriting(source, path, Files::CopyMode::TargetMode));
    } else {
        QVERIFY(Files::createNew(path));
        QVERIFY(!Files::createNew(path));
    }
    QCOMPARE(fileMode(path), 0600);
}

void TestFiles::rewriteKeepsTheMode_data()
{
    QTest::addColumn<int>("mode");
    for (int mode : {0600, 0640, 0644, 0664})
        QTest::addRow("%03o", mode) << mode;
}

// A user who shared a file keeps that choice, whether it is written anew or replaced by a copy.
void TestFiles::rewriteKeepsTheMode()
{
    QFETCH(int, mode);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.dtb"));
    const QString source = dir.filePath(QStringLiteral("source.dtb"));
    Files::writeAtomically(source, "copied");
    Files::writeAtomically(path, "old");
    QVERIFY(setMode(path, mode));
    // This mask would cut a newly created file down to the owner's bits, 0664 to 0600. As a write
    // goes through a new temporary file, the old mode has to be carried over to it explicitly.
    const Umask umask(077);
    Files::writeAtomically(path, "new");
    QCOMPARE(Files::readAll(path), QByteArray("new"));
    QCOMPARE(fileMode(path), mode);
    QVERIFY(Files::copyOverwriting(source, path, Files::CopyMode::TargetMode));
    QCOMPARE(Files::readAll(path), QByteArray("copied"));
    QCOMPARE(fileMode(path), mode);
}

void TestFiles::copyGetsTheModeItIsMadeWith_data()
{
    QTest::addColumn<int>("sourceMode");
    QTest::addColumn<int>("targetMode"); // -1: no file there yet
    QTest::addColumn<bool>("backup");
    QTest::addColumn<int>("expected");
    QTest::newRow("backup of a private file") << 0600 << -1 << true << 0600;
    QTest::newRow("backup of a shared file") << 0644 << -1 << true << 0644;
    // The mode of the backup already there gives way: 0644 left in place would let others read
    // what the source keeps to its owner.
    QTest::newRow("backup over one of a shared file") << 0600 << 0644 << true << 0600;
    // The 0755 of the source does not count in a restore: here the target's 0600 stays, and in the
    // next row, with no target, the copy is as private as any new file.
    QTest::newRow("restore from a file anyone may read") << 0755 << 0600 << false << 0600;
    QTest::newRow("restore where no file is") << 0755 << -1 << false << 0600;
}

// A backup holds what its source holds, so it is exactly as readable; a restored file keeps its
// own mode.
void TestFiles::copyGetsTheModeItIsMadeWith()
{
    QFETCH(int, sourceMode);
    QFETCH(int, targetMode);
    QFETCH(bool, backup);
    QFETCH(int, expected);
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.dtb"));
    const QString target = dir.filePath(QStringLiteral("target.bak"));
    Files::writeAtomically(source, "source");
    QVERIFY(setMode(source, sourceMode));
    if (targetMode >= 0) {
        Files::writeAtomically(target, "target");
        QVERIFY(setMode(target, targetMode));
    }
    const Umask umask(022);
    QVERIFY(Files::copyOverwriting(source, target, backup ? Files::CopyMode::SourceMode : Files::CopyMode::TargetMode));
    QCOMPARE(Files::readAll(target), QByteArray("source"));
    QCOMPARE(fileMode(target), expected);
}

// The temporary file is private before its first byte, and what a kill would leave of it is
// taken for a leftover of the file.
void TestFiles::temporaryFileIsPrivateAndTakenForALeftover()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("contacts.dtb"));
    QStringList seen;
    int seenMode = -1;
    {
        const Umask umask(0);
        // The callback runs while the temporary file exists and the target does not: the folder
        // then has one entry, and its name is checked below. It records and compares nothing,
        // because a QCOMPARE in here would leave the lambda and not the test.
        Files::writeAtomically(path, "new", [&] {
            seen = entriesOf(dir.path());
            if (seen.size() == 1)
                seenMode = fileMode(dir.filePath(seen.first()));
        });
    }
    QCOMPARE(seen.size(), 1);
    const QString temporary = dir.filePath(seen.first());
    QVERIFY2(temporary.startsWith(path + QLatin1Char('.')), qPrintable(temporary));
    QCOMPARE(seenMode, 0600);
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("contacts.dtb")});

    // The real name the write picked is used again, which ties the pattern removeLeftovers looks
    // for to the names that writes make; if the two drift apart, this file stays and the next
    // check fails.
    Files::writeAtomically(temporary, "left by a kill");
    Files::removeLeftovers({path});
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("contacts.dtb")});
    QCOMPARE(Files::readAll(path), QByteArray("new"));
}

void TestFiles::linkOfAnotherUserIsNotFollowed_data()
{
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("throughOwnLink");
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("written") << false << false << true;
    QTest::newRow("copied") << true << false << true;
    // The link asked for is the user's own; the foreign one is the second step, so a check of the
    // first link alone would miss it.
    QTest::newRow("reached through a link of the user's") << false << true << true;
    // Opening a dangling link for writing can create the file it points to; here nothing may
    // appear in the victim's folder.
    QTest::newRow("pointing where no file is yet") << false << false << false;
}

// A link another user planted in a shared folder, where the program writes an export: the write
// fails, names the link, and writes nothing anywhere.
void TestFiles::linkOfAnotherUserIsNotFollowed()
{
    QFETCH(bool, copy);
    QFETCH(bool, throughOwnLink);
    QFETCH(bool, targetExists);
    QTemporaryDir dir;
    const QString shared = dir.filePath(QStringLiteral("tmp"));
    QVERIFY(makeSharedFolder(shared));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("victim")));
    const QString victim = dir.filePath(QStringLiteral("victim/.profile"));
    if (targetExists)
        Files::writeAtomically(victim, "the victim's");
    const QString planted = shared + QStringLiteral("/export.txt");
    QVERIFY(makeLink(victim, planted, kOtherUser));
    const QString path = throughOwnLink ? dir.filePath(QStringLiteral("export.txt")) : planted;
    if (throughOwnLink)
        QVERIFY(makeLink(planted, path, ::geteuid()));
    const QString source = dir.filePath(QStringLiteral("source.txt"));
    Files::writeAtomically(source, "the export");

    const QString failure = failureOf([&] {
        if (copy)
            Files::copyOverwriting(source, path, Files::CopyMode::SourceMode);
        else
            Files::writeAtomically(path, "the export");
    });
    QVERIFY2(failure.contains(planted) && failure.contains(QStringLiteral("anderen Benutzers")), qPrintable(failure));
    QVERIFY(failure.contains(QStringLiteral("Code: 5.")));
    if (targetExists)
        QCOMPARE(Files::readAll(victim), QByteArray("the victim's"));
    else
        QVERIFY(entriesOf(dir.filePath(QStringLiteral("victim"))).isEmpty());
    QCOMPARE(QFileInfo(planted).symLinkTarget(), victim);
    QCOMPARE(entriesOf(shared), QStringList{QStringLiteral("export.txt")});
}

void TestFiles::ownLinkIsWrittenThrough_data()
{
    QTest::addColumn<QString>("pointsTo");
    QTest::addColumn<bool>("chain");
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("absolute link") << "abs" << false << true;
    QTest::newRow("relative link") << "rel" << false << true;
    QTest::newRow("link to a link") << "abs" << true << true;
    QTest::newRow("link to a file not made yet") << "rel" << false << false;
}

// The user's own link (a data file kept in a synced folder) stays a link; the file it points to
// is written and keeps its mode, and no temporary file is left on either side.
void TestFiles::ownLinkIsWrittenThrough()
{
    QFETCH(QString, pointsTo);
    QFETCH(bool, chain);
    QFETCH(bool, targetExists);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("synced")) && QDir(dir.path()).mkpath(QStringLiteral("data")));
    const QString target = dir.filePath(QStringLiteral("synced/contacts.dtb"));
    if (targetExists) {
        Files::writeAtomically(target, "old");
        QVERIFY(setMode(target, 0640));
    }
    const QString link = dir.filePath(QStringLiteral("data/contacts.dtb"));
    // A relative target counts from the folder the link lies in, here data, and not from the
    // working directory: ../synced/contacts.dtb leads to synced/contacts.dtb.
    QString first = pointsTo == u"rel" ? QStringLiteral("../synced/contacts.dtb") : target;
    // The middle link takes over the path to the file and the outer link then points to the middle
    // one, so the write has two links to follow.
    if (chain) {
        const QString middle = dir.filePath(QStringLiteral("data/middle.dtb"));
        QVERIFY(makeLink(first, middle, ::geteuid()));
        first = middle;
    }
    QVERIFY(makeLink(first, link, ::geteuid()));

    Files::writeAtomically(link, "new");
    // Renaming a temporary file onto the link's own path would replace the link with a regular
    // file; the write has to find the end of the chain first.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(Files::readAll(target), QByteArray("new"));
    QCOMPARE(fileMode(target), targetExists ? 0640 : 0600);
    QCOMPARE(entriesOf(dir.filePath(QStringLiteral("synced"))), QStringList{QStringLiteral("contacts.dtb")});
    QCOMPARE(entriesOf(dir.filePath(QStringLiteral("data"))).size(), chain ? 2 : 1);
}

void TestFiles::fileThatIsNoRegularFileIsNotRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("device") << "device";
}

// Opening a FIFO for reading waits for a writer that may never come: every reader refuses such a
// file, as it refuses one it may not read, without opening it.
void TestFiles::fileThatIsNoRegularFileIsNotRead()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    // /dev/null can be read without waiting and gives no bytes, so a reader that did not look at
    // the type of the file would take it for an empty one.
    const QString path = kind == u"fifo" ? dir.filePath(QStringLiteral("contacts.dtb")) : QStringLiteral("/dev/null");
    std::unique_ptr<WatchedFifo> fifo;
    if (kind == u"fifo") {
        fifo = std::make_unique<WatchedFifo>(path);
        QVERIFY(fifo->isValid());
    }
    const QList<std::pair<const char *, std::function<void()>>> readers{
        {"readAll", [&] { Files::readAll(path); }},
        {"withContents", [&] { Files::withContents(path, [](QByteArrayView) {}); }},
        {"copyOverwriting",
         [&] { Files::copyOverwriting(path, dir.filePath(QStringLiteral("copy")), Files::CopyMode::SourceMode); }},
        {"setModificationTime", [&] { Files::setModificationTime(path, QDateTime::currentDateTime()); }},
    };
    for (const auto &[name, read] : readers) {
        const QString failure = failureOf(read);
        QVERIFY2(failure.contains(path) && failure.contains(QStringLiteral("keine gewöhnliche Datei")),
                 qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name), failure)));
        // fifo is null for the device, where there is nothing to watch. For the FIFO this catches
        // a call that opened it and reported the right message afterwards.
        QVERIFY2(!fifo || !fifo->readerSeen(), name);
    }
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("copy"))));
}

// The temporary files of a file kept through a link lie beside the file it points to; where the
// link is another user's, nothing is touched.
void TestFiles::leftoversLieBesideTheFileWritten()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("synced")) && QDir(dir.path()).mkpath(QStringLiteral("data")));
    const QString target = dir.filePath(QStringLiteral("synced/contacts.dtb"));
    const QString leftover = target + QStringLiteral(".pendrel-Ab3dE9");
    Files::writeAtomically(target, "data");
    Files::writeAtomically(leftover, "left");
    const QString ownLink = dir.filePath(QStringLiteral("data/contacts.dtb"));
    const QString foreignLink = dir.filePath(QStringLiteral("data/dates.dtb"));
    QVERIFY(makeLink(target, ownLink, ::geteuid()));
    QVERIFY(makeLink(target, foreignLink, kOtherUser));

    // Has to be set up before the call. The test fails if the warning does not come, so this also
    // shows that removeLeftovers reports the foreign link as a warning instead of throwing. The
    // option lets the dots match line breaks, so the message may span lines.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Looking for leftovers of .*dates.dtb failed: .*anderen "
                                                           "Benutzers"),
                                            QRegularExpression::DotMatchesEverythingOption));
    // Both links lead to the same file, so the foreign one goes first: were it followed, the
    // leftover would be gone already. The own link then shows that the leftover can be found and
    // removed.
    Files::removeLeftovers({foreignLink});
    QVERIFY(QFileInfo::exists(leftover));
    Files::removeLeftovers({ownLink});
    QVERIFY(!QFileInfo::exists(leftover));
    QCOMPARE(Files::readAll(target), QByteArray("data"));
}

void TestFiles::leftoversGoWithTheNextWriteAndTheStart_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the next write") << "written";
    QTest::newRow("the next write, made as it goes") << "streamed";
    QTest::newRow("the next copy") << "copied";
    QTest::newRow("the start, in the folders written into") << "start";
}

// What a write killed halfway left (made here as a kill leaves it: the user's own private file
// named as the write names it) goes with the next write of its file, and every one in the
// folders the start names; what is not named so, or is no regular file of the user's, stays.
void TestFiles::leftoversGoWithTheNextWriteAndTheStart()
{
    QFETCH(QString, how);
    QTemporaryDir dir;
    const QDir folder(dir.filePath(QStringLiteral("exports")));
    const QDir other(dir.filePath(QStringLiteral("data")));
    QVERIFY(folder.mkpath(QStringLiteral("sub")) && other.mkpath(QStringLiteral(".")));
    const QString target = folder.filePath(QStringLiteral("export-contacts.htm"));
    // Written before the leftovers are made, since a write of this file would clear them away.
    Files::writeAtomically(target, "earlier page");

    // A leftover is the file's name, then .pendrel- and six ASCII letters or digits.
    const QStringList ownLeftovers{QStringLiteral("export-contacts.htm.pendrel-Ab3dE9"),
                                   QStringLiteral("export-contacts.htm.pendrel-zZ09aQ")};
    const QString othersLeftover = QStringLiteral("birthdays.txt.pendrel-QWERTY");
    const QString otherFoldersLeftover = other.filePath(QStringLiteral("contacts.dtb.pendrel-a1b2c3"));
    // Near misses, in order: five characters, seven, a hyphen, a letter outside ASCII, no dot,
    // another ending, no file name in front, and a proper name in a subfolder, which is not
    // searched.
    const QStringList named{QStringLiteral("export-contacts.htm.pendrel-Ab3dE"),
                            QStringLiteral("export-contacts.htm.pendrel-Ab3dE9x"),
                            QStringLiteral("export-contacts.htm.pendrel-Ab-dE9"),
                            QStringLiteral("export-contacts.htm.pendrel-Ab3dÉ9"),
                            QStringLiteral("export-contacts.htmpendrel-Ab3dE9"),
                            QStringLiteral("export-contacts.htm.backup"),
                            QStringLiteral(".pendrel-Ab3dE9"),
                            QStringLiteral("sub/export-contacts.htm.pendrel-Ab3dE9")};
    for (const QString &name : ownLeftovers + named + QStringList{othersLeftover})
        Files::writeAtomically(folder.filePath(name), "left by a kill");
    Files::writeAtomically(otherFoldersLeftover, "left by a kill");
    // Named like a leftover, but no file a write of the program's made.
    const QString aFolder = QStringLiteral("export-contacts.htm.pendrel-Folder");
    const QString aLink = QStringLiteral("export-contacts.htm.pendrel-Link00");
    const QString anothersFile = QStringLiteral("export-contacts.htm.pendrel-Other1");
    QVERIFY(folder.mkdir(aFolder));
    QVERIFY(makeLink(folder.filePath(named.first()), folder.filePath(aLink), ::geteuid()));
    Files::writeAtomically(folder.filePath(anothersFile), "another user's");
    // Giving a file away takes root's rights on Linux, and without them the test fails here; -1
    // leaves the group as it is.
    QVERIFY(::chown(QFile::encodeName(folder.filePath(anothersFile)).constData(), kOtherUser, gid_t(-1)) == 0);

    if (how == QLatin1String("written")) {
        Files::writeAtomically(target, "new page");
    } else if (how == QLatin1String("streamed")) {
        Files::writeAtomically(target, [](Files::Output &out) {
            out.write("new ");
            out.write("page");
        });
    } else if (how == QLatin1String("copied")) {
        const QString source = dir.filePath(QStringLiteral("new.htm"));
        Files::writeAtomically(source, "new page");
        QVERIFY(Files::copyOverwriting(source, target, Files::CopyMode::TargetMode));
    } else {
        // The folder exports is named twice, once with a trailing slash, and has to be handled
        // without an error the second time.
        Files::removeLeftoversIn({folder.path(), other.path(), dir.filePath(QStringLiteral("exports/"))});
    }

    // The pattern drops the one name with a slash, which lies in sub and is checked there. Seven
    // of the eight near misses stay, plus five entries; a write also leaves the leftover of
    // birthdays.txt, so 12 entries are expected after the start and 13 otherwise.
    QStringList expected = named.filter(QRegularExpression(QStringLiteral("^[^/]*$")))
        + QStringList{QStringLiteral("export-contacts.htm"), QStringLiteral("sub"), aFolder, aLink, anothersFile};
    const bool byStart = how == QLatin1String("start");
    if (!byStart)
        expected << othersLeftover;
    expected.sort();
    QStringList left = entriesOf(folder.path());
    left.sort();
    QCOMPARE(left, expected);
    QCOMPARE(entriesOf(folder.filePath(QStringLiteral("sub"))),
             QStringList{QStringLiteral("export-contacts.htm.pendrel-Ab3dE9")});
    QCOMPARE(QFileInfo::exists(otherFoldersLeftover), !byStart);
    QCOMPARE(Files::readAll(target), byStart ? QByteArray("earlier page") : QByteArray("new page"));
}

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
