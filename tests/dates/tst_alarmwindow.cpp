/*
 * Drives alarm windows and the alarm switch inside the real main window, which is created once
 * with its data folder in a temporary directory and shared by the tests. An alarm goes into
 * AlarmWindows, which opens a window for it; the window's buttons then hide it, stop its repeating
 * sound or hand its target back so that the record is selected. Some tests build their own
 * AlarmWindows with a recording sound player instead. Tables are emptied before a test, but
 * windows already opened stay in the main window's list, so counts are taken relative to an
 * earlier size.
 */
#include "app/debugdump.h"
#include "lists/listtable.h"
#include "config/messagetable.h"
#include "shell/appwindows.h"
#include "shell/form1.h"
#include "config/settings.h"
#include "contacts/widgets/contactsview.h"
#include "dates/widgets/datesview.h"
#include "dates/widgets/alarmswitch.h"
#include "shell/notificationareaicon.h"
#include "shell/okbottomdlginfo.h"
#include "contacts/contactrecord.h"
#include "dates/alarmcontroller.h"
#include "dates/alarmstampfile.h"
#include "dates/daterecord.h"
#include "dates/widgets/alarmwindows.h"
#include "dates/widgets/okbottomdlgalarmanzeige.h"
#include "platform/widgets/desktopservices.h"
#include "platform/sound/desktopsoundplayer.h"
#include "platform/widgets/modulesoundplayer.h"
#include "support/testsupport.h"

#include <QAction>
#include <QApplication>
#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <optional>
#include <stdexcept>

// Lets Alarm be stored in a QVariant, which the test data columns of type Alarm rely on.
Q_DECLARE_METATYPE(Alarm)

namespace {

// A fixed place away from the screen's corner; alarm windows are positioned relative to the main
// window, and the tests that move or hide it bring it back here.
const QPoint kMainWindowAt(120, 90);

// Passed as a function, not as a string, to the AlarmWindows built in the tests. PENDREL_BIN_DIR
// has to be a string literal, because it is joined with the file name by the preprocessor's
// literal concatenation.
QString soundFile()
{
    return QStringLiteral(PENDREL_BIN_DIR "/notify.wav");
}

// The sub-items are set first, so that a list sorting by caption sorts the whole row.
void addContact(ListTable &contacts, const QString &lastname, const QString &firstname, int dateField,
                const QString &date)
{
    // The loop runs from the last field down to the one after Firstname and fills just dateField;
    // the others are set to an empty string. A contact made here therefore has a single date, a
    // birthday or an anniversary.
    const int row = contacts.appendRow();
    for (int field = ContactRecord::FieldCount - 1; field > ContactRecord::Firstname; --field)
        contacts.setField(row, field, field == dateField ? date : QString());
    // Firstname comes before LastnameOrCompany, so the caption is the last field written and the
    // row is complete by then.
    contacts.setField(row, ContactRecord::Firstname, firstname);
    contacts.setField(row, ContactRecord::LastnameOrCompany, lastname);
}

// Fills a row from the last field down to field 1 and sets the topic at the end, in the same order
// as addContact. Fields other than the due date and due time become empty.
void addDate(ListTable &dates, const QString &topic, const QString &dueDate, const QString &dueTime)
{
    const int row = dates.appendRow();
    for (int field = DateRecord::FieldCount - 1; field >= 1; --field)
        dates.setField(row, field,
                       field == DateRecord::DueDate       ? dueDate
                           : field == DateRecord::DueTime ? dueTime
                                                          : QString());
    dates.setField(row, DateRecord::Topic, topic);
}

// Builds a date alarm by hand, without a run of the alarm. The day stands in it twice, as
// 2024-05-06 in the target that finds the record and as 06.05.2024 in the key shown to the user,
// so a change to one needs the other. An empty dueTime gives an alarm without a time.
Alarm dateAlarm(const QString &topic = QStringLiteral("Zahnarzt"), const QString &dueTime = QStringLiteral("09:30"))
{
    Alarm a;
    a.target.kind = AlarmKind::Date;
    a.target.topic = topic;
    a.target.date = QStringLiteral("2024-05-06");
    a.target.dueTime = dueTime;
    a.dayKey = QStringLiteral("06.05.2024");
    a.time = dueTime;
    a.text = QStringLiteral("Termin: ") + topic;
    return a;
}

// The contact counterpart of dateAlarm. It leaves the time at its default, and the text carries
// the age 2024 - 1970 = 54. The day kind comes from the message table, because it is part of the
// key used to find the contact again.
Alarm contactAlarm(const MessageTable &messages)
{
    Alarm a;
    a.target.kind = AlarmKind::Contact;
    a.target.lastname = QStringLiteral("Muster");
    a.target.firstname = QStringLiteral("Erika");
    a.target.date = QStringLiteral("1970-05-06");
    a.target.dayKind = messages[Msg::BirthdayKind];
    a.dayKey = QStringLiteral("06.05.2024");
    a.text = messages[Msg::BirthdayLabel] + QStringLiteral(" Erika Muster (54.)");
    return a;
}

// A component of an alarm window, found by its name.
template<class T> T *part(QWidget *window, const char *name)
{
    // qFatal ends the program when the name is not found, so callers can use the result without a
    // null check. The search covers nested children as well and also fails when the name exists
    // with another type.
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

// Clicks a button of a top-level window the way the window system does, so that Qt's modality
// decides whether the click arrives.
void clickThroughWindowSystem(QAbstractButton *button)
{
    // The click goes to the QWindow and not to the button widget. A click sent straight to the
    // widget would skip the check whether a modal window blocks it. The button's centre is mapped
    // to window coordinates, since that is what a QWindow expects.
    QWidget *window = button->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      button->mapTo(window, button->rect().center()));
}

} // namespace

class TestAlarmWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void buttonsWorkWhileTheMainWindowIsBlocked_data();
    void buttonsWorkWhileTheMainWindowIsBlocked();
    void windowShowsTheAlarm_data();
    void windowShowsTheAlarm();
    void everyAlarmGetsAWindowOfItsOwn();
    void repeatSignalEndsWithTheWindow_data();
    void repeatSignalEndsWithTheWindow();
    void noRepeatUnlessAsked();
    void openSelectsTheRecord_data();
    void openSelectsTheRecord();
    void openBringsTheMainWindowBack_data();
    void openBringsTheMainWindowBack();
    void openClosesTheWindowWhenLookingFails();
    void startUpSwitchesTheAlarmOn();
    void alarmSwitch_data();
    void alarmSwitch();
    void toolButtonOpensItsMenu();
    void switchingOnRunsWithTheSettings();
    void soundIsSilentWithoutFileOrDevice_data();
    void soundIsSilentWithoutFileOrDevice();
    void screenshot();

private:
    TForm1 *form() { return appWindows().Form1; }
    TOKBottomDlgAlarmAnzeige *openThroughMainWindow(const Alarm &alarm);

    QTemporaryDir m_appData;
    std::optional<TestMessageBoxes> m_boxes;
    // Recorded in initTestCase, which switches the alarm off straight afterwards;
    // startUpSwitchesTheAlarmOn could not read the state from the controller any more.
    bool m_alarmOnAfterStartUp = false;
};

// Prepares the shared main window: folder and settings first, then the windows, then the start-up
// that showing the form sets off. The alarm is off when this returns, and alarmSwitch depends on
// that.
void TestAlarmWindow::initTestCase()
{
    QVERIFY(m_appData.isValid());
    // The start-up that showing the main window runs stays inside the temporary folder.
    qputenv("APPDATA", m_appData.path().toLocal8Bit());
    // The default settings, without the start-up event check and its modal result dialog.
    QFile defaults(testDataPath(QStringLiteral("config-default-german.ini")));
    QVERIFY(defaults.open(QIODevice::ReadOnly));
    QByteArray config = defaults.readAll();
    // Checked first because replace() does nothing when the text is not found, and the event check
    // would then open a modal dialog during the start-up. The line ends around the key make sure
    // that a whole line is matched.
    QVERIFY(config.contains("\r\nAutostartCheck=1\r\n"));
    config.replace("\r\nAutostartCheck=1\r\n", "\r\nAutostartCheck=0\r\n");
    QVERIFY(QDir().mkpath(m_appData.filePath(QStringLiteral("Pendrel"))));
    QFile written(m_appData.filePath(QStringLiteral("Pendrel/config.ini")));
    QVERIFY(written.open(QIODevice::WriteOnly) && written.write(config) == config.size());
    // Closing flushes the buffered text to disk before the start-up reads the settings.
    written.close();
    // Tests hide and close windows, the main window included; without this, closing the last
    // visible one could end the event loop.
    QApplication::setQuitOnLastWindowClosed(false);
    appWindows().create();
    m_boxes.emplace();
    form()->move(kMainWindowAt);
    // The spy has to exist before show() sets the start-up off. wait() then runs the event loop
    // until the signal arrives and gives up after its default of five seconds.
    QSignalSpy started(form(), &TForm1::startupFinished);
    form()->show();
    QVERIFY(started.wait());
    form()->show(); // in case the start-up closed the window
    form()->move(kMainWindowAt);
    QVERIFY(QTest::qWaitForWindowExposed(form()));
    // The order matters: read the state first, then switch off, so that the minute timer does not
    // open windows in the middle of other tests.
    m_alarmOnAfterStartUp = form()->alarmSwitch().alarm().isOn();
    form()->alarmSwitch().ButtonGlobalAlarmAusClick();
}

void TestAlarmWindow::cleanupTestCase()
{
    m_boxes.reset();
    appWindows().destroy();
}

// Gives a test empty lists with nothing selected, so the rows it adds count from 0 and an index of
// -1 means that nothing was chosen.
void TestAlarmWindow::init()
{
    form()->contactsView()->table().clear();
    form()->datesView()->table().clear();
    form()->contactsView()->table().setSelectedIndex(-1);
    form()->datesView()->table().setSelectedIndex(-1);
}

void TestAlarmWindow::cleanup()
{
    // Hiding leaves the windows in the list, which therefore grows from test to test; they are
    // gone from the screen, though, and cannot cover a later test's window.
    for (const auto &window : form()->alarmSwitch().alarmWindows().windows())
        window->hide();
}

// Opens the alarm the way the program does and returns the newest window, which is the last in the
// list. The list keeps ownership, so the pointer must not be deleted. Returns null when the window
// does not reach the screen in time; callers check that first.
TOKBottomDlgAlarmAnzeige *TestAlarmWindow::openThroughMainWindow(const Alarm &alarm)
{
    form()->alarmSwitch().alarmWindows().openAlarmWindow(alarm);
    TOKBottomDlgAlarmAnzeige *window = form()->alarmSwitch().alarmWindows().windows().back().get();
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

void TestAlarmWindow::buttonsWorkWhileTheMainWindowIsBlocked_data()
{
    QTest::addColumn<bool>("messageBox");
    QTest::addColumn<bool>("open");
    QTest::newRow("dialog, Fertig") << false << false;
    QTest::newRow("dialog, Öffnen") << false << true;
    QTest::newRow("message box, Fertig") << true << false;
    QTest::newRow("message box, Öffnen") << true << true;
}

// Shows that an alarm window still takes clicks while a modal window of the main window is open.
// Of the two dates, the alarm belongs to the second, so "Öffnen" must select row 1, while "Fertig"
// must leave the selection at -1.
void TestAlarmWindow::buttonsWorkWhileTheMainWindowIsBlocked()
{
    QFETCH(bool, messageBox);
    QFETCH(bool, open);
    addDate(form()->datesView()->table(), QStringLiteral("Arzt"), QStringLiteral("2024-05-06"),
            QStringLiteral("08:00"));
    addDate(form()->datesView()->table(), QStringLiteral("Zahnarzt"), QStringLiteral("2024-05-06"),
            QStringLiteral("09:30"));
    TOKBottomDlgAlarmAnzeige *alarm = openThroughMainWindow(dateAlarm());
    QVERIFY(alarm);

    bool ranInsideTheModalLoop = false;
    bool hiddenWhileBlocked = false;
    // Starts at -2, which is neither of the expected results, so a callback that never got to the
    // click cannot pass for one that left the selection alone.
    int selectedWhileBlocked = -2;
    // Queued before the modal window opens, because the calls below do not return until it is
    // closed. The zero timer fires inside their nested event loop, which is the moment to be
    // tested.
    QTimer::singleShot(0, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal->parentWidget() != form())
            return;
        ranInsideTheModalLoop = true;
        auto *button = open ? part<QPushButton>(alarm, "ButtonAlarmAnzeigeOeffnen")
                            : part<QPushButton>(alarm, "ButtonAlarmAnzeigeOK");
        // Results are read into local variables here and compared after the loop has ended.
        clickThroughWindowSystem(button);
        hiddenWhileBlocked = !alarm->isVisible();
        selectedWhileBlocked = form()->datesView()->table().selectedIndex();
        // Ends the nested event loop, so that the blocked call below returns and the test can go
        // on.
        modal->close();
    });
    if (messageBox) {
        // The real boxes, window-modal to the main window.
        m_boxes.reset();
        DesktopServices::install(form());
        Services::messageBoxes().notice(QStringLiteral("Ein Hinweis"));
        m_boxes.emplace();
    } else {
        appWindows().dialog<TOKBottomDlgInfo>()->showModal();
    }

    // Comes first, since the two results below mean nothing if no modal window of the main window
    // was found.
    QVERIFY(ranInsideTheModalLoop);
    QVERIFY(hiddenWhileBlocked);
    QCOMPARE(selectedWhileBlocked, open ? 1 : -1);
}

void TestAlarmWindow::windowShowsTheAlarm_data()
{
    // The rows cover both kinds of alarm, a date without a time and several cascade offsets. The
    // offset is a plain number here, which the test writes into the alarm itself.
    const MessageTable messages;
    QTest::addColumn<Alarm>("alarm");
    QTest::addColumn<int>("offset");
    QTest::newRow("date, first window") << dateAlarm() << 0;
    QTest::newRow("date, second window") << dateAlarm() << 8;
    QTest::newRow("contact, last offset") << contactAlarm(messages) << 296;
    QTest::newRow("date without time") << dateAlarm(QStringLiteral("Urlaub"), QString()) << 16;
}

// Checks a freshly opened window from captions to window flags. The expected values come from the
// alarm passed in, so the same checks serve contacts and dates; what differs between them is asked
// through isContactEvent().
void TestAlarmWindow::windowShowsTheAlarm()
{
    QFETCH(Alarm, alarm);
    QFETCH(int, offset);
    alarm.cascadeOffset = offset;
    TOKBottomDlgAlarmAnzeige *w = openThroughMainWindow(alarm);
    QVERIFY(w);

    QCOMPARE(w->objectName(), QStringLiteral("OKBottomDlgAlarmAnzeige"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Alarm"));
    QCOMPARE(part<QLabel>(w, "LabelAlarmAnzeigeDatum")->text(), QStringLiteral("Am:"));
    QCOMPARE(part<QLabel>(w, "LabelAlarmAnzeigeZeit")->text(), QStringLiteral("Um:"));
    QCOMPARE(part<QPushButton>(w, "ButtonAlarmAnzeigeOK")->text(), QStringLiteral("Fertig"));
    QVERIFY(part<QPushButton>(w, "ButtonAlarmAnzeigeOK")->isDefault());
    QCOMPARE(part<QPushButton>(w, "ButtonAlarmAnzeigeOeffnen")->text(), QStringLiteral("Öffnen"));
    QCOMPARE(part<QPushButton>(w, "ButtonAlarmAnzeigeAudioSignalRepeatAbschalten")->text(),
             QStringLiteral("Alarm-Signal abschalten"));

    QCOMPARE(part<QLabel>(w, "LabelAlarmAnzeigeDatumWert")->text(), alarm.dayKey);
    // The caption "Um:" depends on the kind of alarm and not on whether there is a time. "Urlaub"
    // has no time and still shows the caption, with an empty value beside it.
    QCOMPARE(part<QLabel>(w, "LabelAlarmAnzeigeZeit")->isVisible(), !alarm.isContactEvent());
    QCOMPARE(part<QLabel>(w, "LabelAlarmAnzeigeZeitWert")->text(), alarm.time);
    auto *memo = part<QPlainTextEdit>(w, "MemoAlarmAnzeigeThema");
    QCOMPARE(memo->toPlainText(), alarm.text);
    QVERIFY(memo->isReadOnly());
    // The number splits into 166 * 65536 + 202 * 256 + 240, with blue in the highest part, so red
    // is 240, green 202 and blue 166.
    QCOMPARE(memo->palette().color(QPalette::Base), QColor(240, 202, 166)); // 10930928 as blue-green-red
    // The alarm is read out with the window's title when the window is reached.
    QCOMPARE(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description), alarm.text);

    // The hidden key of "Öffnen".
    QCOMPARE(part<QCheckBox>(w, "CheckBoxAlarmAnzeigeKontakt")->isChecked(), alarm.isContactEvent());
    QCOMPARE(part<QCheckBox>(w, "CheckBoxAlarmAnzeigeTermin")->isChecked(), !alarm.isContactEvent());
    // These components hold the key of the record and must stay out of sight; the loop names the
    // component that fails.
    for (const char *name :
         {"CheckBoxAlarmAnzeigeKontakt", "CheckBoxAlarmAnzeigeTermin", "LabeledEditAlarmAnzeigeNachname",
          "LabeledEditAlarmAnzeigeVorname", "LabeledEditAlarmAnzeigeDatum", "LabeledEditAlarmAnzeigeTag",
          "LabeledEditAlarmAnzeigeThema", "LabeledEditAlarmAnzeigeZeit"})
        QVERIFY2(!part<QWidget>(w, name)->isVisible(), name);
    QVERIFY(!part<QCheckBox>(w, "CheckBoxAlarmAnzeigeKontakt")->isEnabled());
    // The key has to come back unchanged, because "Öffnen" searches the lists with it. Fields that
    // do not belong to the alarm's kind, such as the names for a date, must come back empty as
    // well.
    const AlarmTarget kept = w->target();
    QCOMPARE(kept.kind, alarm.target.kind);
    QCOMPARE(kept.lastname, alarm.target.lastname);
    QCOMPARE(kept.firstname, alarm.target.firstname);
    QCOMPARE(kept.date, alarm.target.date);
    QCOMPARE(kept.dayKind, alarm.target.dayKind);
    QCOMPARE(kept.topic, alarm.target.topic);
    QCOMPARE(kept.dueTime, alarm.target.dueTime);

    // A top-level window of its own above all others, at the cascade.
    QVERIFY(w->isWindow());
    QCOMPARE(w->parentWidget(), nullptr);
    QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
    // It asks the desktop to show it without taking the keys from the window the user types in
    // (the offscreen platform activates every window it shows, so the request is what shows here).
    QVERIFY(w->testAttribute(Qt::WA_ShowWithoutActivating));
    // With the attribute off, closing an alarm window does not count towards Qt's decision to quit
    // after the last window.
    QVERIFY(!w->testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(!w->isModal());
    // The offset is added to a base of 30 in both directions: offset 8 puts the window at 38, 38
    // from the main window, and 296 puts it at 326, 326.
    QCOMPARE(w->pos(), form()->pos() + QPoint(30 + offset, 30 + offset));
    QVERIFY(w->width() >= 313 && w->height() >= 214);
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(w->minimumSize(), w->maximumSize());
}

void TestAlarmWindow::everyAlarmGetsAWindowOfItsOwn()
{
    // Windows of earlier tests are still in the list, so the count is compared with this starting
    // value.
    const size_t before = form()->alarmSwitch().alarmWindows().windows().size();
    TOKBottomDlgAlarmAnzeige *first = openThroughMainWindow(dateAlarm(QStringLiteral("Eins")));
    TOKBottomDlgAlarmAnzeige *second = openThroughMainWindow(dateAlarm(QStringLiteral("Zwei")));
    QVERIFY(first && second && first != second);
    QCOMPARE(form()->alarmSwitch().alarmWindows().windows().size(), before + 2);
    QVERIFY(first->isVisible() && second->isVisible());
    // Closing only hides: the main window keeps the window until the program ends.
    first->ButtonAlarmAnzeigeOKClick();
    QVERIFY(!first->isVisible());
    QCOMPARE(form()->alarmSwitch().alarmWindows().windows().size(), before + 2);
    QCOMPARE(part<QPlainTextEdit>(first, "MemoAlarmAnzeigeThema")->toPlainText(), QStringLiteral("Termin: Eins"));
}

void TestAlarmWindow::repeatSignalEndsWithTheWindow_data()
{
    // "how" picks the branch in the test's chain of comparisons. A value that matches none of them
    // ends up at the button that switches the sound off, as "abschalten" does.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("windowStays");
    QTest::newRow("Fertig") << "Fertig" << false;
    QTest::newRow("Öffnen") << "Oeffnen" << false;
    QTest::newRow("close box") << "close" << false;
    QTest::newRow("Escape") << "Escape" << false;
    QTest::newRow("Alarm-Signal abschalten") << "abschalten" << true;
}

// Ends the repeating sound in five ways and checks that the timer stops in each. Four of them also
// take the window away; switching the signal off leaves it open, so that the alarm can still be
// read.
void TestAlarmWindow::repeatSignalEndsWithTheWindow()
{
    QFETCH(QString, how);
    QFETCH(bool, windowStays);
    // The player and the counter are declared before the AlarmWindows that refers to them, so they
    // are destroyed after it.
    TestSoundPlayer sound;
    int opened = 0;
    AlarmWindows windows(form(), sound, soundFile, [&](const AlarmTarget &) { ++opened; });
    Alarm alarm = dateAlarm();
    alarm.repeatSound = true;
    windows.openAlarmWindow(alarm);
    TOKBottomDlgAlarmAnzeige *w = windows.windows().back().get();
    QVERIFY(QTest::qWaitForWindowExposed(w));

    QVERIFY(part<QPushButton>(w, "ButtonAlarmAnzeigeAudioSignalRepeatAbschalten")->isVisible());
    QVERIFY(w->repeatSignal());
    QVERIFY(w->repeatSignal()->isActive());
    // 120000 milliseconds, so the sound repeats every two minutes.
    QCOMPARE(w->repeatSignal()->timer().interval(), 120000);
    QCOMPARE(w->repeatSignal()->timer().objectName(), QStringLiteral("TimerAlarmAnzeigeAudioSignalRepeat"));
    QVERIFY(sound.played.isEmpty()); // the run plays the first sound, not the window
    // Calls the timer's handler directly, as waiting two minutes for it is no option in a test.
    w->repeatSignal()->TimerAlarmAnzeigeAudioSignalRepeatTimer();
    QCOMPARE(sound.played, QStringList{soundFile()});

    if (how == QLatin1String("Fertig"))
        QTest::mouseClick(part<QPushButton>(w, "ButtonAlarmAnzeigeOK"), Qt::LeftButton);
    else if (how == QLatin1String("Oeffnen"))
        QTest::mouseClick(part<QPushButton>(w, "ButtonAlarmAnzeigeOeffnen"), Qt::LeftButton);
    else if (how == QLatin1String("close"))
        w->close();
    else if (how == QLatin1String("Escape"))
        QTest::keyClick(w, Qt::Key_Escape);
    else
        QTest::mouseClick(part<QPushButton>(w, "ButtonAlarmAnzeigeAudioSignalRepeatAbschalten"), Qt::LeftButton);

    // The signal object is still there after the end and is merely inactive, which is why it can
    // be asked here.
    QVERIFY(!w->repeatSignal()->isActive());
    QCOMPARE(w->isVisible(), windowStays);
    // isVisibleTo(w) tells whether the button would show if its window did. The demand that it is
    // gone applies to the row in which the window stays; for the others the second half of the
    // condition already holds.
    QVERIFY(!part<QPushButton>(w, "ButtonAlarmAnzeigeAudioSignalRepeatAbschalten")->isVisibleTo(w) || !windowStays);
    // Just "Öffnen" may call the function that opens the record, and it may do so once.
    QCOMPARE(opened, how == QLatin1String("Oeffnen") ? 1 : 0);
    w->hide();
}

// An alarm without repeatSound gets no signal object at all, so repeatSignal() is null and code
// that uses it has to check first.
void TestAlarmWindow::noRepeatUnlessAsked()
{
    TestSoundPlayer sound;
    AlarmWindows windows(form(), sound, soundFile, [](const AlarmTarget &) {});
    windows.openAlarmWindow(dateAlarm());
    TOKBottomDlgAlarmAnzeige *w = windows.windows().back().get();
    QVERIFY(!part<QPushButton>(w, "ButtonAlarmAnzeigeAudioSignalRepeatAbschalten")->isVisibleTo(w));
    QCOMPARE(w->repeatSignal(), nullptr);
    w->ButtonAlarmAnzeigeOKClick();
    QVERIFY(sound.played.isEmpty());
}

void TestAlarmWindow::openSelectsTheRecord_data()
{
    // Row numbers refer to the records the test adds: dates 0 to 2 and contacts 0 to 3.
    const MessageTable messages;
    QTest::addColumn<Alarm>("alarm");
    QTest::addColumn<int>("expectedRow"); // -1: the selection stays where it was
    QTest::addColumn<bool>("inDates");
    QTest::addColumn<bool>("fromOtherView");

    QTest::newRow("date, from the contacts view") << dateAlarm() << 1 << true << true;
    QTest::newRow("date, in the dates view") << dateAlarm() << 1 << true << false;
    // The list still has this date at 09:30, so the key with 10:00 matches no row. A record
    // changed after its alarm is not found again, and nothing similar is chosen in its place.
    Alarm moved = dateAlarm();
    moved.target.dueTime = QStringLiteral("10:00");
    QTest::newRow("date changed since the alarm") << moved << -1 << true << true;
    QTest::newRow("birthday, from the dates view") << contactAlarm(messages) << 1 << false << true;
    // Contacts 1 and 2 share both names, so it takes the kind of day and its date to tell them
    // apart: the birthday leads to row 1, the anniversary to row 2.
    Alarm anniversary = contactAlarm(messages);
    anniversary.target.dayKind = messages[Msg::AnniversaryKind];
    anniversary.target.date = QStringLiteral("1995-05-06");
    QTest::newRow("anniversary, in the contacts view") << anniversary << 2 << false << false;
    Alarm renamed = contactAlarm(messages);
    // Close to the first names in rows 0 and 1 but equal to neither, so a comparison by beginning
    // or similarity would show up here.
    renamed.target.firstname = QStringLiteral("Erich");
    QTest::newRow("contact renamed since the alarm") << renamed << -1 << false << true;
}

// Opens an alarm and follows the result through the program: the view that comes up, the selected
// row in the list and in its table, the editing panel and the keyboard focus. The list that the
// alarm does not concern has to keep its selection.
void TestAlarmWindow::openSelectsTheRecord()
{
    QFETCH(Alarm, alarm);
    QFETCH(int, expectedRow);
    QFETCH(bool, inDates);
    QFETCH(bool, fromOtherView);
    TForm1 *f = form();
    addDate(f->datesView()->table(), QStringLiteral("Arzt"), QStringLiteral("2024-05-06"), QStringLiteral("08:00"));
    addDate(f->datesView()->table(), QStringLiteral("Zahnarzt"), QStringLiteral("2024-05-06"), QStringLiteral("09:30"));
    addDate(f->datesView()->table(), QStringLiteral("Kino"), QStringLiteral("2024-05-07"), QStringLiteral("20:00"));
    addContact(f->contactsView()->table(), QStringLiteral("Muster"), QStringLiteral("Erik"), ContactRecord::Birthday,
               QStringLiteral("1970-05-06"));
    addContact(f->contactsView()->table(), QStringLiteral("Muster"), QStringLiteral("Erika"), ContactRecord::Birthday,
               QStringLiteral("1970-05-06"));
    addContact(f->contactsView()->table(), QStringLiteral("Muster"), QStringLiteral("Erika"),
               ContactRecord::Anniversary, QStringLiteral("1995-05-06"));
    addContact(f->contactsView()->table(), QStringLiteral("Zeta"), QStringLiteral("Zoe"), ContactRecord::Birthday,
               QStringLiteral("1980-01-01"));
    // Neither starting row is an expected result of its list, so an expected row proves that
    // "Öffnen" moved the selection.
    const int datesBefore = 2;
    const int contactsBefore = 3;
    f->datesView()->table().setSelectedIndex(datesBefore);
    f->contactsView()->table().setSelectedIndex(contactsBefore);
    // Picks the view to start from. The contacts view is right when a date is opened from the
    // other view (true, true) or a contact from its own (false, false); the two mixed cases start
    // in the dates view.
    if (inDates == fromOtherView)
        f->ToolButtonKontakteClick();
    else
        f->ToolButtonTermineClick();

    TOKBottomDlgAlarmAnzeige *w = openThroughMainWindow(alarm);
    QVERIFY(w);
    QTest::mouseClick(part<QPushButton>(w, "ButtonAlarmAnzeigeOeffnen"), Qt::LeftButton);

    QVERIFY(!w->isVisible());
    QCOMPARE(f->activeView(), inDates ? MainView::Dates : MainView::Contacts);
    ListTable &list = inDates ? f->datesView()->table() : f->contactsView()->table();
    // When the record is not found the view still changes, but the row selected before must
    // remain.
    const int row = expectedRow >= 0 ? expectedRow : (inDates ? datesBefore : contactsBefore);
    QCOMPARE(list.selectedIndex(), row);
    QCOMPARE((inDates ? f->contactsView()->table() : f->datesView()->table()).selectedIndex(),
             inDates ? contactsBefore : datesBefore);
    auto *view = f->findChild<QTableView *>(inDates ? QStringLiteral("JvListViewTermine")
                                                    : QStringLiteral("JvListViewKontakte"));
    QVERIFY(view);
    // The list's selected index and the table widget's selection are separate states, so both are
    // checked against the same row.
    QCOMPARE(view->currentIndex().row(), row);
    QVERIFY(view->selectionModel()->isRowSelected(row, {}));
    // The selection fills the editing panel.
    const ListRow &selected = list.row(row);
    if (inDates)
        QCOMPARE(f->findChild<QLineEdit *>(QStringLiteral("EditTermineThema"))->text(),
                 selected.field(DateRecord::Topic));
    else
        QCOMPARE(f->findChild<QLineEdit *>(QStringLiteral("EditKontakteVorname"))->text(),
                 selected.field(ContactRecord::Firstname));
    // Focus can arrive through the event loop after the click, so the comparison is repeated until
    // it holds or times out.
    QTRY_COMPARE(QApplication::focusWidget(), view);
}

void TestAlarmWindow::openBringsTheMainWindowBack_data()
{
    QTest::addColumn<bool>("trayAvailable");
    QTest::newRow("from the notification area") << true;
    QTest::newRow("minimised without a notification area") << false;
}

// "Öffnen" has to bring the main window back from wherever it went. With a notification area the
// window goes there, without one it is minimised; the override chooses the case, whatever the
// desktop running the test offers.
void TestAlarmWindow::openBringsTheMainWindowBack()
{
    QFETCH(bool, trayAvailable);
    TForm1 *f = form();
    NotificationAreaTesting::setAvailable(trayAvailable);
    addDate(f->datesView()->table(), QStringLiteral("Zahnarzt"), QStringLiteral("2024-05-06"), QStringLiteral("09:30"));
    TOKBottomDlgAlarmAnzeige *w = openThroughMainWindow(dateAlarm());
    QVERIFY(w);
    // Starts from the contacts view, so that the dates view at the end shows that opening the
    // alarm switched it.
    f->ToolButtonKontakteClick();
    f->ToolButtonInfobereichClick();
    QTRY_VERIFY(f->isMinimized() || !f->isVisible());
    QCOMPARE(f->isInTray(), trayAvailable);
    QVERIFY(w->isVisible()); // alarm windows stay where they are

    // Calls the button's handler directly; the click itself is covered by other tests.
    w->ButtonAlarmAnzeigeOeffnenClick();

    // Dropped before the checks that follow, because a failing check leaves the function at once
    // and would pass the override on to later tests.
    NotificationAreaTesting::setAvailable(std::nullopt);
    QVERIFY(!f->isInTray());
    QVERIFY(!f->trayIcon()->isShown());
    QVERIFY(f->isVisible());
    QVERIFY(!f->isMinimized());
    QCOMPARE(f->activeView(), MainView::Dates);
    QCOMPARE(f->datesView()->table().selectedIndex(), 0);
    // Puts the shared main window back into its usual state and place for the tests after this
    // one.
    f->showNormal();
    f->move(kMainWindowAt);
}

// The function that opens the record throws here. The exception must stop at the window: it is
// logged as a warning, the window closes, the repeating sound ends and no message box appears.
void TestAlarmWindow::openClosesTheWindowWhenLookingFails()
{
    TestSoundPlayer sound;
    AlarmWindows windows(form(), sound, soundFile,
                         [](const AlarmTarget &) { throw std::runtime_error("list in a bad state"); });
    Alarm alarm = dateAlarm();
    alarm.repeatSound = true;
    windows.openAlarmWindow(alarm);
    TOKBottomDlgAlarmAnzeige *w = windows.windows().back().get();
    QVERIFY(w->isVisible());
    // Has to be announced before the click. The test also fails if this exact warning does not
    // come, so it checks that the text of the exception reaches the log.
    QTest::ignoreMessage(QtWarningMsg, "Opening the alarm's record failed: list in a bad state");
    QTest::mouseClick(part<QPushButton>(w, "ButtonAlarmAnzeigeOeffnen"), Qt::LeftButton);
    QVERIFY(!w->isVisible());
    QVERIFY(!w->repeatSignal()->isActive());
    QVERIFY(m_boxes->shown.isEmpty());
}

void TestAlarmWindow::startUpSwitchesTheAlarmOn()
{
    // The default config.ini switches the alarm on.
    QVERIFY(form()->settings().AutostartAlarm);
    // Reads the state noted in initTestCase, because the alarm has been switched off since then.
    QVERIFY(m_alarmOnAfterStartUp);
    QVERIFY(!form()->state().AlarmFirstRun);
}

void TestAlarmWindow::alarmSwitch_data()
{
    QTest::addColumn<QString>("onBy");
    QTest::addColumn<QString>("offBy");
    QTest::newRow("hidden buttons") << "ButtonGlobalAlarmEin"
                                    << "ButtonGlobalAlarmAus";
    QTest::newRow("menu Ereignisse") << "MenuEreignisseAlarmEin"
                                     << "MenuEreignisseAlarmAus";
    QTest::newRow("tool button menu") << "PopupMenuGlobalAlarmMenuEin"
                                      << "PopupMenuGlobalAlarmMenuAus";
}

// Switches the alarm on and off by three routes and checks after each step that the controller,
// the tool button and both pairs of menu entries agree.
void TestAlarmWindow::alarmSwitch()
{
    QFETCH(QString, onBy);
    QFETCH(QString, offBy);
    TForm1 *f = form();
    AlarmController &alarm = f->alarmSwitch().alarm();
    auto *toolButton = f->findChild<QToolButton *>(QStringLiteral("ToolButtonAlarm"));
    QVERIFY(toolButton);
    const auto entry = [f](const char *name) { return f->findChild<QAction *>(QString::fromLatin1(name)); };
    // Names that begin with "Button" are sent to the handlers of the switch, with "Ein" at the end
    // meaning on; other names are looked up as actions and triggered. Triggering a disabled action
    // does nothing, so an entry with the wrong state would also show as a switch that did not
    // happen.
    const auto click = [f, &entry](const QString &how) {
        if (how.startsWith(QLatin1String("Button")))
            how.endsWith(QLatin1String("Ein")) ? f->alarmSwitch().ButtonGlobalAlarmEinClick()
                                               : f->alarmSwitch().ButtonGlobalAlarmAusClick();
        else
            entry(how.toLatin1().constData())->trigger();
    };
    // The entries for "Ein" and "Aus" are enabled in turn: the one that would change nothing is
    // disabled.
    const auto checkShows = [&](bool on) {
        QCOMPARE(alarm.isOn(), on);
        const QString caption = on ? QStringLiteral("Alarm eingeschalten") : QStringLiteral("Alarm ausgeschalten");
        QCOMPARE(toolButton->text(), caption);
        // Its name, hint and description agree on the state.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(toolButton);
        QCOMPARE(accessible->text(QAccessible::Name), caption);
        QCOMPARE(accessible->text(QAccessible::Description), caption);
        QCOMPARE(toolButton->toolTip(), caption);
        QCOMPARE(entry("MenuEreignisseAlarmEin")->isEnabled(), !on);
        QCOMPARE(entry("PopupMenuGlobalAlarmMenuEin")->isEnabled(), !on);
        QCOMPARE(entry("MenuEreignisseAlarmAus")->isEnabled(), on);
        QCOMPARE(entry("PopupMenuGlobalAlarmMenuAus")->isEnabled(), on);
    };
    checkShows(false);
    const QString stamp = AlarmStampFile(f->state().DataDir).path();
    // Removed first, so that finding the file again after the click proves that this click caused
    // a run.
    QFile::remove(stamp);

    click(onBy);
    checkShows(true);
    // 60000 milliseconds: while switched on, the alarm is due once a minute.
    QCOMPARE(alarm.timer().interval(), 60000);
    QVERIFY(QFile::exists(stamp)); // switching on runs at once

    click(offBy);
    checkShows(false);
}

void TestAlarmWindow::toolButtonOpensItsMenu()
{
    TForm1 *f = form();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    auto *toolButton = f->findChild<QToolButton *>(QStringLiteral("ToolButtonAlarm"));
    // The click is 4 pixels from the button's left edge and halfway down. The menu must open at
    // that same x but at the button's lower edge, so its position follows the click sideways and
    // not in height.
    QTest::mouseClick(toolButton, Qt::LeftButton, Qt::NoModifier, QPoint(4, toolButton->height() / 2));
    auto *menu = f->findChild<QMenu *>(QStringLiteral("PopupMenuGlobalAlarmMenu"));
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->pos(), toolButton->mapToGlobal(QPoint(4, toolButton->height())));
    menu->close();
}

// One run with known settings and a fixed time, followed into the windows, the sound module, the
// table of alarms shown, the stamp file and the debug dump. Settings and program folder are shared
// with the other tests, so they are changed before the run and restored straight after it.
void TestAlarmWindow::switchingOnRunsWithTheSettings()
{
    TForm1 *f = form();
    // A copy, while s below refers to the live settings; assigning the copy back through s undoes
    // the changes.
    const Settings saved = f->settings();
    Settings &s = f->settings();
    s.ContactsAlarmActivated = true;
    s.DatesAlarmActivated = true;
    s.AlarmAudioSignal = true;
    s.AlarmAudioSignalRepeat = true;
    s.AlarmMinutesBefore = 10;
    s.DebugMode = true;
    // At 10:00 with a lead of 10 minutes the run reaches to 10:10, so the date at 10:05 is due and
    // the one at 10:11 is not. The birthday has no time and counts for the whole day.
    TestClock clock(QDateTime(QDate(2024, 5, 6), QTime(10, 0)));
    const QString stamp = AlarmStampFile(f->state().DataDir).path();
    QFile::remove(stamp); // no run before: the whole day counts
    addDate(f->datesView()->table(), QStringLiteral("Zahnarzt"), QStringLiteral("2024-05-06"), QStringLiteral("10:05"));
    addDate(f->datesView()->table(), QStringLiteral("Später"), QStringLiteral("2024-05-06"), QStringLiteral("10:11"));
    addContact(f->contactsView()->table(), QStringLiteral("Muster"), QStringLiteral("Erika"), ContactRecord::Birthday,
               QStringLiteral("1970-05-06"));
    // A reference to the live list, so its size grows with the run; before keeps the old size as a
    // number.
    const auto &windows = f->alarmSwitch().alarmWindows().windows();
    const size_t before = windows.size();
    const int remembered = f->alarmSwitch().alarmsShownTable().rowCount();
    // The sound comes from the module beside the program, which the first sound loads, not the start.
    QTemporaryDir programDir;
    QVERIFY(QFile::copy(soundFile(), programDir.filePath(QStringLiteral("notify.wav"))));
    const QString savedProgramDir = f->state().ProgramDir;
    f->state().ProgramDir = programDir.path() + QLatin1Char('/');
    // Asked for after ProgramDir points to the new folder, since the module is looked up beside
    // the program. The folder was made just now, so the module in it cannot have been loaded
    // already.
    const QString soundModule = ModuleSoundPlayer::besideProgram();
    QVERIFY(!loadedInProcess(soundModule));

    f->alarmSwitch().ButtonGlobalAlarmEinClick();
    // Switching on runs the alarm at once, so it can be switched off right away, before the timer
    // is due again.
    f->alarmSwitch().ButtonGlobalAlarmAusClick();
    // Restored before the checks, so that a failing one does not leave changed settings to later
    // tests.
    s = saved;
    f->state().ProgramDir = savedProgramDir;
    QVERIFY(loadedInProcess(soundModule));

    QCOMPARE(windows.size(), before + 2);
    // The contact's window comes before the date's, so the two new windows stand at before and
    // before + 1.
    TOKBottomDlgAlarmAnzeige *birthday = windows[before].get();
    TOKBottomDlgAlarmAnzeige *date = windows[before + 1].get();
    QCOMPARE(part<QPlainTextEdit>(birthday, "MemoAlarmAnzeigeThema")->toPlainText(),
             f->messages()[Msg::BirthdayLabel] + QStringLiteral(" Erika Muster (54.)"));
    QCOMPARE(part<QPlainTextEdit>(date, "MemoAlarmAnzeigeThema")->toPlainText(),
             f->messages()[Msg::DateLabel] + QStringLiteral(": Zahnarzt"));
    QVERIFY(birthday->isVisible() && date->isVisible());
    QVERIFY(date->repeatSignal() && date->repeatSignal()->isActive());
    QCOMPARE(f->alarmSwitch().alarmsShownTable().rowCount(), remembered + 2);
    QFile log(stamp);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY2(log.readAll().endsWith(" KG Te-10:05\r\n"), "debug mode logs the run");

    // The debug dump writes the alarms shown.
    f->ButtonGlobalDebugClick();
    QFile dump(f->state().DataDir + DebugDump::kAlarmsShownFile);
    QVERIFY(dump.open(QIODevice::ReadOnly));
    const QByteArray dumped = dump.readAll();
    // A line holds day, time and text with semicolons between them; the birthday has an empty
    // time, hence the two in a row. Both lines are searched as one piece, so their order counts
    // too.
    QVERIFY(dumped.contains("06.05.2024;;Geburtstag: Erika Muster (54.)\r\n06.05.2024;10:05;Termin: Zahnarzt\r\n"));
}

void TestAlarmWindow::soundIsSilentWithoutFileOrDevice_data()
{
    // Two things decide whether a sound starts: the path has to be a file and there has to be an
    // audio output. The rows vary them one at a time.
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("audioOutput");
    QTest::addColumn<bool>("started"); // handed to the audio output
    QTest::newRow("the chime without an audio output") << soundFile() << false << false;
    QTest::newRow("missing file") << QStringLiteral("/nonexistent/notify.wav") << true << false;
    QTest::newRow("a folder") << QStringLiteral(PENDREL_BIN_DIR) << true << false;
    // With an output the player does start: the rows above are silent for their own reason.
    QTest::newRow("the chime") << soundFile() << true << true;
    // The output ends a file it cannot read as an error; the player must neither hang nor fail.
    QTest::newRow("not a sound") << QStringLiteral(PENDREL_BIN_DIR "/../CMakeCache.txt") << true << true;
}

// started() names the file handed to the output and is empty when nothing was, so the test needs
// no audible sound. Playing and stopping are repeated to show that a player can be used again
// after a stop.
void TestAlarmWindow::soundIsSilentWithoutFileOrDevice()
{
    QFETCH(QString, file);
    QFETCH(bool, audioOutput);
    QFETCH(bool, started);
    int outputChecks = 0;
    // The player asks this function whether there is an output; counting the calls shows when it
    // does so.
    DesktopSoundPlayer player([&] {
        ++outputChecks;
        return audioOutput;
    });
    const QString expected = started ? file : QString();

    player.play(file);
    QCOMPARE(player.started(), expected);
    player.stop();
    QCOMPARE(player.started(), QString());
    SoundPlayer::playIfPresent(player, file);
    QCOMPARE(player.started(), expected);
    // Gives an error from loading time to arrive, so that the next play() runs after it.
    QTest::qWait(50); // loading runs on the event loop
    player.play(file);
    QCOMPARE(player.started(), expected);
    player.stop();
    // A second stop with nothing playing must do no harm.
    player.stop();
    QCOMPARE(player.started(), QString());
    // Without the file the output is not even asked for.
    const bool isFile = QFileInfo(file).isFile();
    // The three requests are play(), playIfPresent() and play(). They count even when the answer
    // is that there is no output, as in the first row; for a path that is not a file the player
    // gives up earlier.
    QCOMPARE(outputChecks, isFile ? 3 : 0);
}

// Checks that a long text and the third button fit into the window. A picture is saved just when
// PENDREL_SCREENSHOTS names a folder; the layout checks run either way.
void TestAlarmWindow::screenshot()
{
    Alarm alarm = dateAlarm(QStringLiteral("Zahnarzt Dr. Müller-Lüdenscheidt, Kontrolltermin mit Röntgenaufnahme"));
    alarm.target.kind = AlarmKind::Date;
    alarm.text = QStringLiteral("Gesundheit, Familie: ") + alarm.target.topic;
    // Makes the button that switches the signal off visible, so that it is measured as well.
    alarm.repeatSound = true;
    TOKBottomDlgAlarmAnzeige *w = openThroughMainWindow(alarm);
    QVERIFY(w);
    const QString folder = qEnvironmentVariable("PENDREL_SCREENSHOTS");
    if (!folder.isEmpty())
        QVERIFY(w->grab().save(folder + QStringLiteral("/okbottomdlgalarmanzeige.png")));
    for (QWidget *child : w->findChildren<QWidget *>()) {
        // Skips the hidden components that hold the record's key, whose place does not matter.
        if (!child->isVisibleTo(w))
            continue;
        // The child's rectangle is converted to window coordinates first, because its own position
        // is relative to its direct parent.
        QVERIFY2(w->rect().contains(QRect(child->mapTo(w, QPoint(0, 0)), child->size())),
                 qPrintable(child->objectName()));
        if (auto *button = qobject_cast<QAbstractButton *>(child))
            QVERIFY2(button->width() >= button->fontMetrics().horizontalAdvance(button->text()) + 6,
                     qPrintable(child->objectName()));
    }
}

// The include below is needed because a class with Q_OBJECT is defined in this source file and not
// in a header.
QTEST_MAIN(TestAlarmWindow)
#include "tst_alarmwindow.moc"
