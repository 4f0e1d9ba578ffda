/*
 * Drives the contacts view of a started main window through its own buttons, keys and dialogs,
 * then compares the effects with exact expected values. A typical case writes the files it needs,
 * calls start() with the contact records, queues answers for the file dialog or puts a
 * RecordingShell in place, and clicks a control found by its object name. Photos that are to
 * appear at once are written before start(). The window is held in s, which init() fills and
 * cleanup() empties around every test function and data row. The recorders are locals created
 * after start(), so they are gone before cleanup() destroys the form they point to.
 */
#include "app/appstate.h"
#include "app/widgets/opendialogcomponent.h"
#include "config/messagetable.h"
#include "config/programtexts.h"
#include "config/settings.h"
#include "contacts/contactrecord.h"
#include "contacts/widgets/contactsview.h"
#include "contacts/widgets/okbottomdlgtelefonbuchsuche.h"
#include "lists/listtable.h"
#include "support/recordrows.h"
#include "support/startedwindow.h"
#include "support/testjpeg.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using F = ContactRecord::Field;

namespace {

using RecordRows::contactLine;

// Notes what the main window showed at the moment the opener was asked.
class RecordingShell final : public Shell
{
public:
    // Registers itself as the program's shell for its own lifetime; the destructor leaves no shell
    // set rather than restoring an earlier one, so only one of these should exist at a time. The
    // form is borrowed and must outlive the recorder.
    explicit RecordingShell(TForm1 *form) : m_form(form) { Services::setShell(this); }
    ~RecordingShell() override { Services::setShell(nullptr); }
    // The target and the window's state are noted before the answer is given, so a failing opener
    // leaves the same traces as a working one, and status changes made after the return cannot
    // blur them. Setting result to false beforehand plays the failure.
    bool open(const QString &target) override
    {
        opened << target;
        statusWhenOpened << m_form->statusText();
        // The busy bracket counts as open while ButtonsEnabled is false, hence the negation.
        bracketOpenWhenOpened << !m_form->state().ButtonsEnabled;
        return result;
    }
    QStringList opened;
    QStringList statusWhenOpened;
    QList<bool> bracketOpenWhenOpened;
    bool result = true;

private:
    TForm1 *m_form;
};

// Notes the status text and whether the busy bracket was closed when each notice came.
class RecordingBoxes final : public MessageBoxes
{
public:
    explicit RecordingBoxes(TForm1 *form, MessageBoxes *restore) : m_form(form), m_restore(restore)
    {
        Services::setMessageBoxes(this);
    }
    // Puts back the boxes handed to the constructor, so the window's own recorder is in charge
    // again once the test's scope ends. The restored object is not owned here and must still exist
    // at that point.
    ~RecordingBoxes() override { Services::setMessageBoxes(m_restore); }
    void notice(const QString &text) override
    {
        // Joins text, status and bracket state into one string, so that a single comparison proves
        // all three held at the same moment. A notice "X" arriving with status "!" and the buttons
        // enabled is stored as "X | ! | closed".
        shown << text + QStringLiteral(" | ") + m_form->statusText()
                + (m_form->state().ButtonsEnabled ? QStringLiteral(" | closed") : QStringLiteral(" | open"));
    }
    // Every question is declined without being recorded, so a question would not show up in the
    // shown list.
    bool question(const QString &, const QString &) override { return false; }
    void error(const QString &text) override { shown << text; }
    QStringList shown;

private:
    TForm1 *m_form;
    MessageBoxes *m_restore;
};

} // namespace

// The photo, link and web look-up commands of the contacts view in a started program: files on
// disk, the panel, the clipboard and what the desktop's opener is handed.
class TestContactPhotoLink : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void cameraPhotoIsShrunkStoredAndShown();
    void turnedCameraPhotoShowsUpright_data();
    void turnedCameraPhotoShowsUpright();
    void unreadablePhotoChangesNothing_data();
    void unreadablePhotoChangesNothing();
    void reusedNameShowsTheNewPicture();
    void photoOfAnotherFolderIsNeverShownNorDeleted();
    void removingShowsThePlaceholder();
    void photoCommandsNeedAContact();
    void rightButtonOpensTheMenuAndCopies();
    void keyboardReachesThePhotoAndItsMenu_data();
    void keyboardReachesThePhotoAndItsMenu();

    void chosenLinkIsStored();
    void linkTheFileCannotHoldIsRefused_data();
    void linkTheFileCannotHoldIsRefused();
    void openingLinks_data();
    void openingLinks();
    void phonebookDialogControls();
    void phonebookSearch_data();
    void phonebookSearch();
    void mapAndWeather_data();
    void mapAndWeather();
    void mapWithoutContact();

private:
    bool start(const QByteArray &contacts);
    ContactsView *view() { return s->form->contactsView(); }
    ListTable &table() { return view()->table(); }
    // Searches the whole form by object name and by type. T may be a base class, as with
    // QAbstractButton in click(), which covers push and tool buttons alike. The result is null if
    // no child matches both, and the callers below use it unchecked, so a control renamed in the
    // form has to be renamed here.
    template<class T> T *control(const char *name) { return s->form->findChild<T *>(QString::fromLatin1(name)); }
    // The photo and its placeholder are two separate labels that take turns. Tests therefore check
    // both: the one must be hidden when the other is shown.
    QLabel *photo() { return control<QLabel>("ImageKontakteFoto"); }
    QLabel *placeholder() { return control<QLabel>("ImageKontakteFotoLeer"); }
    QString images() { return s->install.dataDir + QStringLiteral("images/"); }
    QString message(Msg n) { return s->form->messages()[n]; }
    bool saveEnabled() { return control<QPushButton>("ButtonKontakteAbspeichern")->isEnabled(); }
    void click(const char *name) { control<QAbstractButton>(name)->click(); }

    std::unique_ptr<StartedWindow> s;
};

void TestContactPhotoLink::init()
{
    // A new window per data row keeps photos, links and the modified flag of one row from reaching
    // the next.
    s = std::make_unique<StartedWindow>();
}

void TestContactPhotoLink::cleanup()
{
    // Moved into a local first because QVERIFY2 returns from the function on failure. The window
    // is then destroyed on either path, and s is empty before the next init().
    const std::unique_ptr<StartedWindow> window = std::move(s);
    QVERIFY2(window->unexpectedQuestions().isEmpty(), qPrintable(window->unexpectedQuestions()));
}

// Writes the contacts file before the program starts, since that is when it is read. Returns false
// if the window does not come up; callers wrap the call in QVERIFY so that the test ends there
// instead of working on a half-started window.
bool TestContactPhotoLink::start(const QByteArray &contacts)
{
    writeFile(s->install.dataDir + QStringLiteral("contacts.dtb"), contacts);
    if (!s->start())
        return false;
    // Notices raised during startup are dropped, so later comparisons of the box texts see only
    // what the test itself caused.
    s->boxes->shown.clear();
    return true;
}

void TestContactPhotoLink::cameraPhotoIsShrunkStoredAndShown()
{
    QVERIFY(start(contactLine("Meier")));
    // isHidden() asks only about the label's own setting, so it gives the right answer even while
    // the label's tab page is not the current one. isVisible() would need the page in front, as
    // the menu test further down arranges.
    QVERIFY(!placeholder()->isHidden());
    const QString camera = s->install.root.filePath("DSC01234.JPG");
    writeFile(camera, TestJpeg::make(QSize(4000, 3000)));
    s->dialogs->answers << camera;
    click("JvImgBtnKontakteFotoAuswahl");

    QCOMPARE(table().field(0, F::Photo), QStringLiteral("img0001.jpg"));
    const TestJpeg::ReadBack stored = TestJpeg::read(readFile(images() + "img0001.jpg"));
    // The width is the limit here: 4000 shrinks to 140, a factor of 0.035, and 3000 times 0.035
    // gives 105, which keeps the 4:3 shape.
    QCOMPARE(stored.size, QSize(140, 105));
    QVERIFY(stored.baselineMarker);
    QVERIFY(!photo()->isHidden());
    QVERIFY(placeholder()->isHidden());
    QCOMPARE(photo()->pixmap().size(), QSize(140, 105));
    QVERIFY(s->form->state().ContactsModified);
    QVERIFY(saveEnabled());
    QVERIFY(s->boxes->shown.isEmpty());
    // Camera files name their type in capitals.
    const QString filter = view()->findChild<OpenDialogComponent *>("JvOpenDialogFoto")->filter;
    QVERIFY2(filter.contains("*.jpg") && filter.contains("*.JPG") && filter.contains("*.JPEG"), qPrintable(filter));
}

// Both rows depend on the size after turning. 400 x 300 becomes 300 x 400 upright; reduced to a
// height of 175 its width is 300 * 175 / 400 = 131.25, so 131. 170 x 130 becomes 130 x 170, which
// fits as it is, although the unturned width of 170 would exceed the 140 that the previous test
// shows as the widest result.
void TestContactPhotoLink::turnedCameraPhotoShowsUpright_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("larger than the frame") << QSize(400, 300) << false << QSize(131, 175);
    QTest::newRow("fits the frame upright") << QSize(170, 130) << true << QSize(130, 170);
}

void TestContactPhotoLink::turnedCameraPhotoShowsUpright()
{
    QFETCH(QSize, size);
    QFETCH(bool, kept);
    QFETCH(QSize, shown);
    QVERIFY(start(contactLine("Meier")));
    // Held sideways: the camera stores the upright picture's top left at the bottom left and
    // tells so in its EXIF block (orientation 6).
    TestJpeg::Options options;
    options.rgb = {40, 90, 200};
    // Marks the corner that has to end up at the top left. For 400 x 300 the block covers x 0 to
    // 99 and y 225 to 299, the stored bottom left; a quarter turn clockwise moves it to the top
    // left quarter of the upright picture.
    options.redBlock = QRect(0, size.height() * 3 / 4, size.width() / 4, size.height() / 4);
    options.app1 = TestJpeg::exifApp1(6);
    const QByteArray camera = TestJpeg::make(size, options);
    const QString path = s->install.root.filePath("DSC01235.JPG");
    writeFile(path, camera);
    s->dialogs->answers << path;
    click("JvImgBtnKontakteFotoAuswahl");

    // A picture that needs no shrinking must be stored byte for byte, EXIF block included. One
    // that was shrunk has been encoded again and so must differ from the camera's file.
    QCOMPARE(readFile(images() + "img0001.jpg") == camera, kept);
    const QImage image = photo()->pixmap().toImage();
    QCOMPARE(image.size(), shown);
    // Samples lie a tenth of the way in from the edges, well inside the block or the background.
    // At 131 x 175 they are (13, 17) in the red block and (13, 157) in the blue ground. The colour
    // limits are loose because JPEG does not keep exact values.
    const QRgb topLeft = image.pixel(image.width() / 10, image.height() / 10);
    const QRgb bottomLeft = image.pixel(image.width() / 10, image.height() * 9 / 10);
    QVERIFY2(qRed(topLeft) > 200 && qBlue(topLeft) < 60, qPrintable(QString::number(topLeft, 16)));
    QVERIFY2(qBlue(bottomLeft) > 180, qPrintable(QString::number(bottomLeft, 16)));
}

// The cancelled row uses a complete, readable picture, so nothing but the cancelled dialog can be
// the reason that the contact stays unchanged.
void TestContactPhotoLink::unreadablePhotoChangesNothing_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<bool>("cancel");
    const QByteArray jpeg = TestJpeg::make(QSize(600, 400));
    QTest::newRow("zero bytes") << QByteArray() << false;
    QTest::newRow("half a file") << jpeg.left(jpeg.size() / 2) << false;
    QTest::newRow("cancelled") << jpeg << true;
}

void TestContactPhotoLink::unreadablePhotoChangesNothing()
{
    QFETCH(QByteArray, source);
    QFETCH(bool, cancel);
    // The contact already names a photo, though no such file is written. This shows that a failed
    // choice keeps the old entry instead of clearing it.
    QVERIFY(start(contactLine("Meier", {{F::Photo, "IMG0007.JPG"}})));
    const QString path = s->install.root.filePath("photo.jpg");
    writeFile(path, source);
    s->dialogs->answers << (cancel ? QString() : path);
    click("JvImgBtnKontakteFotoAuswahl");
    QCOMPARE(table().field(0, F::Photo), QStringLiteral("IMG0007.JPG"));
    // Still empty: neither a partial copy nor a leftover temporary file may remain after a source
    // that could not be read.
    QVERIFY(QDir(images()).isEmpty());
    QVERIFY(!s->form->state().ContactsModified);
    QVERIFY(!saveEnabled());
    QVERIFY(s->boxes->shown.isEmpty());
}

// A new picture for a contact that already has img0007.jpg is stored under that same name. The
// sizes differ, 100 x 100 against 50 x 60, so a panel that went by the unchanged name and kept its
// old pixmap would be caught.
void TestContactPhotoLink::reusedNameShowsTheNewPicture()
{
    writeFile(images() + "img0007.jpg", TestJpeg::make(QSize(100, 100)));
    QVERIFY(start(contactLine("Meier", {{F::Photo, "img0007.jpg"}})));
    QCOMPARE(photo()->pixmap().size(), QSize(100, 100));
    const QString chosen = s->install.root.filePath("new.jpg");
    writeFile(chosen, TestJpeg::make(QSize(50, 60)));
    s->dialogs->answers << chosen;
    click("JvImgBtnKontakteFotoAuswahl");
    QCOMPARE(table().field(0, F::Photo), QStringLiteral("img0007.jpg"));
    QCOMPARE(photo()->pixmap().size(), QSize(50, 60));

    // The contact's own photo chosen again stays as it is.
    s->dialogs->answers << images() + "img0007.jpg";
    click("JvImgBtnKontakteFotoAuswahl");
    // Source and destination are the same file in this step, so deleting or truncating the
    // destination before reading would lose the picture. The bytes must still equal the file
    // chosen earlier, which was small enough to be stored unchanged.
    QCOMPARE(readFile(images() + "img0007.jpg"), readFile(chosen));
    QCOMPARE(QDir(images()).entryList(QDir::Files), QStringList{"img0007.jpg"});
}

void TestContactPhotoLink::photoOfAnotherFolderIsNeverShownNorDeleted()
{
    // "../aimg.jpg" has the length and the parts of a program-made name.
    writeFile(s->install.dataDir + "aimg.jpg", TestJpeg::make(QSize(100, 100)));
    // Seen from images/, this entry leads to the picture just written one folder up. Simply
    // joining folder and name would therefore find a valid 100 x 100 photo to show, and on removal
    // a real file to delete. Removal still clears the entry itself.
    QVERIFY(start(contactLine("Meier", {{F::Photo, "../aimg.jpg"}})));
    QVERIFY(!placeholder()->isHidden());
    QVERIFY(photo()->isHidden());
    click("JvImgBtnKontakteFotoLoeschen");
    QVERIFY(QFileInfo::exists(s->install.dataDir + "aimg.jpg"));
    QCOMPARE(table().field(0, F::Photo), QString());
}

// Removal has to do three things together: delete the file, clear the field and bring the
// placeholder back. The second contact has no photo and serves for the case where there is nothing
// to remove.
void TestContactPhotoLink::removingShowsThePlaceholder()
{
    writeFile(images() + "img0002.jpg", TestJpeg::make(QSize(100, 100)));
    QVERIFY(start(contactLine("Meier", {{F::Photo, "img0002.jpg"}}) + contactLine("Schulz")));
    QVERIFY(!photo()->isHidden());
    click("JvImgBtnKontakteFotoLoeschen");
    QVERIFY(!QFileInfo::exists(images() + "img0002.jpg"));
    QCOMPARE(table().field(0, F::Photo), QString());
    QVERIFY(!placeholder()->isHidden());
    QVERIFY(photo()->isHidden());
    QVERIFY(saveEnabled());

    // A contact without a photo stays unmodified.
    s->form->state().ContactsModified = false;
    // The flag was reset just above, so if it is set afterwards only this second removal can have
    // done it.
    table().setSelectedIndex(1);
    click("JvImgBtnKontakteFotoLoeschen");
    QVERIFY(!s->form->state().ContactsModified);
    QVERIFY(s->boxes->shown.isEmpty());
}

void TestContactPhotoLink::photoCommandsNeedAContact()
{
    QVERIFY(start(contactLine("Meier")));
    table().setSelectedIndex(-1);
    click("JvImgBtnKontakteFotoAuswahl");
    click("JvImgBtnKontakteFotoLoeschen");
    click("JvImgBtnKontakteLinkAuswahl");
    click("JvImgBtnKontakteLinkStarten");
    // One identical message per click, four in all. The empty title list shows that the two
    // choosing commands stop before a file dialog is opened.
    QCOMPARE(s->boxes->texts(), QStringList(4, message(Msg::NoContactSelected)));
    QVERIFY(s->dialogs->titles.isEmpty());
}

void TestContactPhotoLink::rightButtonOpensTheMenuAndCopies()
{
    writeFile(images() + "img0001.jpg", TestJpeg::make(QSize(120, 150)));
    QVERIFY(start(contactLine("Meier", {{F::Photo, "img0001.jpg"}}) + contactLine("Schulz")));
    auto *menu = view()->findChild<QMenu *>("PopupMenuKontakteFoto");
    QVERIFY(menu);
    // Brings the tab page with the photo to the front; until then the label is not visible and
    // could not be clicked the way a user would.
    control<QTabWidget>("PageControlKontakte")->setCurrentIndex(1);
    QVERIFY(photo()->isVisible());
    QTest::mouseClick(photo(), Qt::LeftButton);
    QVERIFY(!menu->isVisible());
    QTest::mouseClick(photo(), Qt::RightButton);
    // The menu may come up only after events have been processed, so the check is repeated until
    // it succeeds or times out.
    QTRY_VERIFY(menu->isVisible());
    QAction *copy = menu->findChild<QAction *>("PopupMenuKontakteFotoKopieren");
    QCOMPARE(copy->text(), QStringLiteral("Foto kopieren"));
    copy->trigger();
    menu->close();
    // 120 x 150 fits the frame, so the size on the clipboard equals that of the file.
    QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(120, 150));

    // The placeholder has no menu.
    table().setSelectedIndex(1);
    QVERIFY(placeholder()->isVisible());
    QTest::mouseClick(placeholder(), Qt::RightButton);
    QVERIFY(!menu->isVisible());
}

void TestContactPhotoLink::keyboardReachesThePhotoAndItsMenu_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("Shift+F10") << "Shift+F10";
    // The desktop hands the Menu key to the control as a request for its context menu.
    QTest::newRow("Menu key") << "Menu";
}

// Tab reaches the photo (not the placeholder), and a key opens its menu; "Foto kopieren" is then
// chosen by keyboard too.
void TestContactPhotoLink::keyboardReachesThePhotoAndItsMenu()
{
    QFETCH(QString, key);
    writeFile(images() + "img0001.jpg", TestJpeg::make(QSize(120, 150)));
    QVERIFY(start(contactLine("Meier", {{F::Photo, "img0001.jpg"}}) + contactLine("Schulz")));
    auto *menu = view()->findChild<QMenu *>("PopupMenuKontakteFoto");
    control<QTabWidget>("PageControlKontakte")->setCurrentIndex(1);
    // Focus policy is a set of flags, so the Tab bit is tested alone; a label that also takes
    // focus by click would pass as well.
    QVERIFY(photo()->focusPolicy() & Qt::TabFocus);
    QVERIFY(!(placeholder()->focusPolicy() & Qt::TabFocus));
    // Shift+Tab from the photo's first button lands on it.
    control<QWidget>("JvImgBtnKontakteFotoAuswahl")->setFocus();
    // Focus arrives only once the window is active, which can take a few turns of the event loop.
    // Sending the next key too early would hit another widget.
    QTRY_VERIFY(control<QWidget>("JvImgBtnKontakteFotoAuswahl")->hasFocus());
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so that pair is sent rather
    // than Key_Tab.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_COMPARE(QApplication::focusWidget(), photo());

    // The two rows take different routes to the same menu. The Menu key is played by a context
    // menu event with keyboard as its reason, sent straight to the label, while Shift+F10 goes in
    // as an ordinary key press that the program must handle.
    if (key == QLatin1String("Menu")) {
        const QPoint at = photo()->rect().center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, at, photo()->mapToGlobal(at));
        QApplication::sendEvent(photo(), &request);
    } else {
        QTest::keyClick(photo(), Qt::Key_F10, Qt::ShiftModifier);
    }
    QTRY_VERIFY(menu->isVisible());
    // Down highlights the first entry and Return triggers it, so "Foto kopieren" has to stay at
    // the top of the menu for this to work.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(120, 150));
}

void TestContactPhotoLink::chosenLinkIsStored()
{
    QVERIFY(start(contactLine("Meier")));
    const QString file = s->install.root.filePath("brief.odt");
    writeFile(file, "x");
    // Two answers are queued for the two clicks: the file for the first, an empty one that plays
    // the cancelled dialog for the second.
    s->dialogs->answers << file << QString();
    click("JvImgBtnKontakteLinkAuswahl");
    QCOMPARE(control<QLineEdit>("EditKontakteFeldLink")->text(), file);
    QCOMPARE(table().field(0, F::Link), file);
    QVERIFY(saveEnabled());
    // Cancelled: nothing changes.
    s->form->state().ContactsModified = false;
    click("JvImgBtnKontakteLinkAuswahl");
    QCOMPARE(table().field(0, F::Link), file);
    QVERIFY(!s->form->state().ContactsModified);
}

void TestContactPhotoLink::linkTheFileCannotHoldIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("letters Windows-1252 lacks") << QStringLiteral("Łódź.odt");
    // Composed, the name would be another file's.
    QTest::newRow("decomposed letter") << QStringLiteral("Rene\u0301.odt");
    // Windows-1252 can encode a line break, so a check of the characters alone would let this name
    // through.
    QTest::newRow("line break") << QStringLiteral("Neu\nZeile.odt");
}

// The contacts file would not hold the path as it stands, and the link would lead nowhere.
void TestContactPhotoLink::linkTheFileCannotHoldIsRefused()
{
    QFETCH(QString, name);
    QVERIFY(start(contactLine("Meier", {{F::Link, "/alt/brief.odt"}})));
    const QString file = s->install.root.filePath(name);
    writeFile(file, "x");
    s->dialogs->answers << file;
    // Cleared right before the click so that the check at the end speaks of the refused link
    // alone. The old link must survive in the edit field as well as in the table.
    s->form->state().ContactsModified = false;
    click("JvImgBtnKontakteLinkAuswahl");
    QCOMPARE(s->boxes->texts(), QStringList{s->form->programTexts()[ProgramText::LinkNotStorable].arg(file)});
    QCOMPARE(control<QLineEdit>("EditKontakteFeldLink")->text(), QStringLiteral("/alt/brief.odt"));
    QCOMPARE(table().field(0, F::Link), QStringLiteral("/alt/brief.odt"));
    QVERIFY(!s->form->state().ContactsModified);
}

// "@root" stands for the temporary folder, whose path is known only at run time; openingLinks()
// fills it in. An empty opened column means the opener must not be called at all.
void TestContactPhotoLink::openingLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("shellWorks");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<int>("shown"); // the message shown, -1 for none
    QTest::newRow("file") << "@root/brief.odt" << true << "@root/brief.odt" << -1;
    // The trailing slash is expected to be gone in what the opener receives.
    QTest::newRow("folder") << "@root/" << true << "@root" << -1;
    QTest::newRow("www in capitals") << "WWW.x.de" << true << "http://www.x.de" << -1;
    QTest::newRow("http with blank") << "http://x.de/a b" << true << "http://x.de/a%20b" << -1;
    QTest::newRow("https") << "https://x.de/" << true << "https://x.de/" << -1;
    // Not among the accepted schemes, so it is answered exactly like an empty link: a message and
    // no call.
    QTest::newRow("ftp") << "ftp://x" << true << "" << int(Msg::DefineLinkFirst);
    QTest::newRow("empty") << "" << true << "" << int(Msg::DefineLinkFirst);
    QTest::newRow("file, opener fails") << "@root/brief.odt" << false << "@root/brief.odt" << int(Msg::FileOpenFailed);
    QTest::newRow("folder, opener fails") << "@root/" << false << "@root" << int(Msg::FolderOpenFailed);
    QTest::newRow("www, opener fails") << "www.x.de" << false << "http://www.x.de" << int(Msg::WebsiteOpenFailed);
}

void TestContactPhotoLink::openingLinks()
{
    QFETCH(QString, link);
    QFETCH(bool, shellWorks);
    QFETCH(QString, opened);
    QFETCH(int, shown);
    QVERIFY(start(contactLine("Meier")));
    // Resolves symbolic links in the temporary path first, so the link typed in and the expected
    // target start from one and the same spelling.
    const QString root = QDir(s->install.root.path()).canonicalPath();
    writeFile(root + "/brief.odt", "x");
    link.replace("@root", root);
    opened.replace("@root", root);
    RecordingShell shell(s->form);
    shell.result = shellWorks;
    control<QLineEdit>("EditKontakteFeldLink")->setText(link);
    click("JvImgBtnKontakteLinkStarten");
    // An empty expectation turns into an empty list, not a list holding one empty string, which
    // would demand a call with no target.
    QCOMPARE(shell.opened, opened.isEmpty() ? QStringList() : QStringList{opened});
    QCOMPARE(s->boxes->texts(), shown < 0 ? QStringList() : QStringList{message(Msg(shown))});
}

void TestContactPhotoLink::phonebookDialogControls()
{
    QVERIFY(start(contactLine("Meier")));
    // Takes the dialog from the application's windows without showing it, so its controls are
    // checked in the state they have before any search fills them.
    QDialog *dialog = appWindows().dialog<TOKBottomDlgTelefonbuchSuche>();
    QCOMPARE(dialog->objectName(), QStringLiteral("OKBottomDlgTelefonbuchSuche"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Telefonbuch-Suche im Internet"));
    // Equal minimum and maximum sizes are what make the dialog impossible to resize.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    QVERIFY(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QStringList groups;
    for (const QGroupBox *box : dialog->findChildren<QGroupBox *>())
        groups << box->title();
    QCOMPARE(groups, (QStringList{"Standardsuche", "Rückwärtssuche"}));
    const std::pair<const char *, const char *> labelled[] = {
        {"LabeledEditTelefonbuchSucheStandardName", "Name:"},
        {"LabeledEditTelefonbuchSucheStandardOrt", "Ort:"},
        {"LabeledEditTelefonbuchSucheRueckwaertsNummer", "Telefonnummer (ohne Leerzeichen eingeben):"}};
    for (const auto &[edit, text] : labelled) {
        QLabel *label = nullptr;
        for (QLabel *l : dialog->findChildren<QLabel *>()) {
            // Captions are found through their buddy rather than by a name, which also proves that
            // each one is tied to the field it describes.
            if (l->buddy() == dialog->findChild<QLineEdit *>(edit))
                label = l;
        }
        QVERIFY2(label, edit);
        QCOMPARE(label->text(), QString::fromLatin1(text));
    }
    auto *memo = dialog->findChild<QPlainTextEdit *>("MemoTelefonbuchSuche");
    QVERIFY(!memo->isEnabled());
    QVERIFY(memo->isReadOnly());
    QVERIFY(memo->toPlainText().startsWith("Nutzungsbedingungen:\n"));
    auto *close = dialog->findChild<QPushButton *>("ButtonTelefonbuchSucheOK");
    QCOMPARE(close->text(), QStringLiteral("Schließen"));
    QVERIFY(close->isDefault());
    QCOMPARE(dialog->findChild<QPushButton *>("ButtonTelefonbuchSucheStandard")->text(), QStringLiteral("Suche"));
    QCOMPARE(dialog->findChild<QPushButton *>("ButtonTelefonbuchSucheRueckwaerts")->text(), QStringLiteral("Suche"));
}

void TestContactPhotoLink::phonebookSearch_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("shellWorks");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("opened");
    // Values are percent-encoded one by one before they enter the address: the ampersand in the
    // name becomes %26, otherwise it would end the kw parameter, and ü becomes the two UTF-8 bytes
    // %C3%BC.
    QTest::newRow("contact") << true << true << QStringList{"Müller & Co", "Bad Homburg", "06172 1"}
                             << QStringList{"http://t/?kw=M%C3%BCller%20%26%20Co&ci=Bad%20Homburg",
                                            "http://t/?ph=06172%201"};
    // Without a contact the dialog still opens, with empty fields, and both searches run with
    // empty values.
    QTest::newRow("no contact") << false << true << QStringList{"", "", ""}
                                << QStringList{"http://t/?kw=&ci=", "http://t/?ph="};
    QTest::newRow("opener fails") << true << false << QStringList{"Müller & Co", "Bad Homburg", "06172 1"}
                                  << QStringList{"http://t/?kw=M%C3%BCller%20%26%20Co&ci=Bad%20Homburg",
                                                 "http://t/?ph=06172%201"};
}

void TestContactPhotoLink::phonebookSearch()
{
    QFETCH(bool, selected);
    QFETCH(bool, shellWorks);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, opened);
    // The record is written as raw bytes: 0xFC is ü in Windows-1252, and the test expects it back
    // as "Müller & Co" in the dialog.
    QVERIFY(start(contactLine("M\xfcller & Co", {{F::City, "Bad Homburg"}, {F::PhonePrivate, "06172 1"}})));
    s->form->settings().ContactsURLPhonebookStandardSearch = "http://t/?kw=[Name]&ci=[City]";
    s->form->settings().ContactsURLPhonebookReverseSearch = "http://t/?ph=[Tel]";
    if (!selected)
        table().setSelectedIndex(-1);
    RecordingShell shell(s->form);
    shell.result = shellWorks;
    QStringList shownFields;
    QString statusInDialog;
    // Must be in place before the button is clicked, because the whole conversation with the
    // dialog happens inside that click. The lambda gathers what it sees in locals, and these are
    // compared after the click has returned.
    TestDialogAnswerer answerer({QStringLiteral("OKBottomDlgTelefonbuchSuche")});
    answerer.onShown = [&](QDialog *dialog) {
        for (const char *name : {"LabeledEditTelefonbuchSucheStandardName", "LabeledEditTelefonbuchSucheStandardOrt",
                                 "LabeledEditTelefonbuchSucheRueckwaertsNummer"})
            shownFields << dialog->findChild<QLineEdit *>(name)->text();
        statusInDialog = s->form->statusText();
        dialog->findChild<QPushButton *>("ButtonTelefonbuchSucheStandard")->click();
        dialog->findChild<QPushButton *>("ButtonTelefonbuchSucheRueckwaerts")->click();
        // Searching must not close the dialog, not even when the opener has failed; only the
        // button clicked next does.
        QVERIFY(dialog->isVisible());
        dialog->findChild<QPushButton *>("ButtonTelefonbuchSucheOK")->click();
    };
    click("JvImgBtnKontakteTelefonbuchSucheImInternet");
    QCOMPARE(answerer.answered.size(), 1);
    QCOMPARE(shownFields, fields);
    QCOMPARE(statusInDialog, QStringLiteral("Telefonbuch-Suche im Internet gestartet."));
    QCOMPARE(shell.opened, opened);
    // Each of the two searches reports its own failure, hence the same message twice.
    QCOMPARE(s->boxes->texts(), shellWorks ? QStringList() : QStringList(2, message(Msg::PhonebookSearchFailed)));
    QCOMPARE(s->form->statusText(), QStringLiteral("!"));
    QVERIFY(s->form->state().ButtonsEnabled);
}

void TestContactPhotoLink::mapAndWeather_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("shellWorks");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("status");
    // The blank between the two placeholders in the map template is encoded along with the values,
    // so city and street arrive joined by %20.
    QTest::newRow("map") << "JvImgBtnKontakteKartenAnzeigeImInternet" << true
                         << "http://m/maps?q=Bad%20Homburg%20Am%20K%C3%B6nig%201"
                         << "!";
    QTest::newRow("weather") << "JvImgBtnKontakteWetterInternet" << true << "http://w/?PLZ=61348&PLZN=Bad%20Homburg"
                             << "!";
    QTest::newRow("map fails") << "JvImgBtnKontakteKartenAnzeigeImInternet" << false
                               << "http://m/maps?q=Bad%20Homburg%20Am%20K%C3%B6nig%201"
                               << "Abbruch bei der Karten-Anzeige im Internet!";
    QTest::newRow("weather fails") << "JvImgBtnKontakteWetterInternet" << false
                                   << "http://w/?PLZ=61348&PLZN=Bad%20Homburg"
                                   << "Abbruch bei der Wetter-Anzeige im Internet!";
}

void TestContactPhotoLink::mapAndWeather()
{
    QFETCH(QString, button);
    QFETCH(bool, shellWorks);
    QFETCH(QString, opened);
    QFETCH(QString, status);
    QVERIFY(start(
        contactLine("Meier", {{F::Street, "Am K\xf6nig 1"}, {F::PostalCode, "61348"}, {F::City, "Bad Homburg"}})));
    s->form->settings().ContactsURLMap = "http://m/maps?q=[City] [Street]";
    s->form->settings().ContactsURLWeather = "http://w/?PLZ=[PostalCode]&PLZN=[City]";
    RecordingShell shell(s->form);
    shell.result = shellWorks;
    // Takes over from the window's own boxes for this test and hands back to them on leaving the
    // scope. Notices raised meanwhile land in this list, with the state of the window attached.
    RecordingBoxes boxes(s->form, s->boxes.get());
    click(button.toLatin1().constData());
    QCOMPARE(shell.opened, QStringList{opened});
    // The bracket is closed and "!" shown before the browser opens.
    QCOMPARE(shell.statusWhenOpened, QStringList{"!"});
    QCOMPARE(shell.bracketOpenWhenOpened, QList<bool>{false});
    // On failure the notice still sees "!" and a closed bracket, while the status compared below
    // already reads "Abbruch...". The program must therefore show the message first and change the
    // status text afterwards.
    QCOMPARE(boxes.shown, shellWorks ? QStringList() : QStringList{message(Msg::WebPageShowFailed) + " | ! | closed"});
    QCOMPARE(s->form->statusText(), status);
    QVERIFY(s->form->state().ButtonsEnabled);
}

// Clicks the weather command with nothing selected: no address may be opened, and the status must
// end at "!" with the buttons enabled, just as after a successful call.
void TestContactPhotoLink::mapWithoutContact()
{
    QVERIFY(start(contactLine("Meier")));
    table().setSelectedIndex(-1);
    RecordingShell shell(s->form);
    RecordingBoxes boxes(s->form, s->boxes.get());
    click("JvImgBtnKontakteWetterInternet");
    QVERIFY(shell.opened.isEmpty());
    // The message comes once the bracket is closed.
    QCOMPARE(boxes.shown, QStringList{message(Msg::NoContactSelected) + " | ! | closed"});
    QCOMPARE(s->form->statusText(), QStringLiteral("!"));
    QVERIFY(s->form->state().ButtonsEnabled);
}

// Supplies main() with an application object and runs the slots above. The include that follows
// has to stay, since a Q_OBJECT class declared in a .cpp file needs its generated code compiled
// into the same file.
QTEST_MAIN(TestContactPhotoLink)
#include "tst_contactphotolink.moc"
