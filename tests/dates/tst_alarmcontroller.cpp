/*
 * Drives the alarm controller through simulated minutes and checks which windows open, when, and
 * what a run leaves behind. A test fills in-memory lists, sets a test clock and calls the timer's
 * handler itself, so nothing waits for real time. A run looks for entries that fall due between
 * the last run and ten minutes ahead, opens their windows, remembers them, plays one sound and
 * stamps a file whose modification time is the start of the next search. The clock has to be set
 * before a run, and entries added before the run meant to find them. Two tests use the stamp file
 * and the repeat signal directly, without the controller.
 */
#include "app/appstate.h"
#include "lists/listtable.h"
#include "config/messagetable.h"
#include "contacts/contactrecord.h"
#include "dates/alarmcontroller.h"
#include "dates/alarmstampfile.h"
#include "dates/daterecord.h"
#include "platform/ansitext.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "support/portableinstall.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

constexpr int kBirthday = ContactRecord::Birthday;

// Gives local time to the minute; tests that need seconds add them. The assertion stops a mistyped
// literal in debug builds, before an invalid time can reach the clock.
QDateTime at(const QString &text)
{
    const QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm"));
    Q_ASSERT(t.isValid());
    return t;
}

// Keeps the windows asked for, each with the clock time at which it opened.
class TestAlarmWindows final : public AlarmWindowSink
{
public:
    void openAlarmWindow(const Alarm &alarm) override
    {
        // Runs before the alarm is recorded, so a callback that throws acts as a window that
        // failed to open: neither opened nor log gets an entry.
        if (onOpen)
            onOpen(alarm);
        opened.push_back(alarm);
        // The leading time is when the window opened; the date after it is the day the alarm
        // belongs to. They can differ, as in "23:50 07.05.2024 Termin: ganzer Tag".
        log << Services::clock().now().toString(QStringLiteral("HH:mm ")) + alarm.dayKey + QLatin1Char(' ')
                + alarm.text;
    }
    std::function<void(const Alarm &)> onOpen;
    std::vector<Alarm> opened;
    QStringList log;
};

// Message boxes that run a callback while the notice is open, as a modal box's own event loop
// would run the timer.
class ScriptedMessageBoxes final : public MessageBoxes
{
public:
    // Registers itself for the whole process, and the destructor takes it out again, so the object
    // must live as long as a test expects messages.
    ScriptedMessageBoxes() { Services::setMessageBoxes(this); }
    ~ScriptedMessageBoxes() override { Services::setMessageBoxes(nullptr); }
    void notice(const QString &text) override
    {
        // Noted before the callback, so a second notice raised while this one is open would show
        // up behind it in the list.
        notices << text;
        if (whileOpen)
            whileOpen();
    }
    bool question(const QString &, const QString &) override { return false; }
    void error(const QString &text) override { notices << text; }
    std::function<void()> whileOpen;
    QStringList notices;
};

// The alarm with its lists, folders, clock, sound and windows.
struct Rig
{
    // The controller is declared after everything handed to its constructor, and so is destroyed
    // before the folders, lists and recorders it works with.
    QTemporaryDir dataDir;
    QTemporaryDir programDir;
    TestClock clock;
    AppState state;
    MessageTable messages;
    ListTable contacts;
    ListTable dates;
    ListTable memory;
    TestAlarmWindows windows;
    TestSoundPlayer sound;
    AlarmOptions options;
    std::unique_ptr<AlarmController> alarm;

    explicit Rig(const QDateTime &start) : clock(start)
    {
        // The slash belongs to the value, because file names are appended to these folders
        // directly.
        state.DataDir = dataDir.path() + QLatin1Char('/');
        state.ProgramDir = programDir.path() + QLatin1Char('/');
        // The file has to exist for a sound to be played at all; its content does not matter to
        // the test player.
        QFile wav(state.ProgramDir + QStringLiteral("notify.wav"));
        if (wav.open(QIODevice::WriteOnly))
            wav.write("RIFF");
        AlarmMemory::setUpColumns(memory);
        options.ContactsAlarmActivated = true;
        options.DatesAlarmActivated = true;
        options.AlarmAudioSignal = true;
        options.AlarmAudioSignalRepeat = false;
        options.ShowAlsoOldAlarmsOfTheDayAtProgramstart = false;
        // An entry due at 12:20 therefore opens in the run at 12:10. The expected times in the
        // tests below rest on this lead.
        options.AlarmMinutesBefore = 10;
        // The options come through a callback, so a test can change them between two runs. The
        // lambda holds this, so a Rig must stay where it was built.
        alarm = std::make_unique<AlarmController>(state, messages, contacts, dates, memory, windows, sound,
                                                  [this] { return options; });
    }

    QString stampPath() const { return state.DataDir + AlarmStampFile::kFileName; }
    QString soundPath() const { return state.ProgramDir + QStringLiteral("notify.wav"); }

    // An empty dueTime makes an entry for the whole day, which falls due when its day begins.
    void addDate(const QString &topic, const QString &dueDate, const QString &dueTime)
    {
        const int r = dates.appendRow();
        dates.setSubItem(r, 0, dueDate);
        dates.setSubItem(r, 1, dueTime);
        // Sub-items are counted without the caption, so the last index is one lower than the one
        // addBirthday uses for fields.
        dates.setSubItem(r, DateRecord::FieldCount - 2, QString()); // every sub-item
        dates.setCaption(r, topic);
    }

    void addBirthday(const QString &last, const QString &first, const QString &birthday)
    {
        const int r = contacts.appendRow();
        contacts.setField(r, 1, first);
        contacts.setField(r, kBirthday, birthday);
        contacts.setField(r, ContactRecord::FieldCount - 1, QString()); // every field
        contacts.setCaption(r, last);
    }

    // Calls the handler whether or not the timer is on, so some tests run the alarm without
    // switchOn.
    void tickAt(const QDateTime &now)
    {
        clock.set(now);
        alarm->TimerAlarmTimer();
    }

    // Switches on at `start` and lets the timer tick every minute up to `end`.
    void runMinutes(const QDateTime &start, const QDateTime &end)
    {
        // The clock must be right before switchOn, which does a run at once. The loop therefore
        // starts a minute later, and it includes the end: 23:48 to 00:02 gives one run at the
        // switch and 14 ticks.
        clock.set(start);
        alarm->switchOn();
        for (QDateTime t = start.addSecs(60); t <= end; t = t.addSecs(60))
            tickAt(t);
    }
};

QString stampText(const Rig &rig)
{
    return AnsiText::decode(Files::readAll(rig.stampPath()));
}

} // namespace

class TestAlarmController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void switchShowsItsStateAndRunsAtOnce();
    void aroundMidnightEveryAlarmShowsOnce();
    void startAt2352();
    void firstRunLooksFromTheProgramStart();
    void nightTheClocksGoBack();
    void stampModificationTimeIsTheLastRun();
    void firstRunWithOldAlarmsAndYesterdaysStamp();
    void stampWriteFailureIsIgnored();
    void stampIsReplacedWholeOrNotAtAll_data();
    void stampIsReplacedWholeOrNotAtAll();
    void errorShowsMessageAndLeavesStateAlone();
    void ticksDuringRunOrErrorAreSkipped();
    void oneSoundPerRun();
    void cascadeCarriesOverRuns();
    void repeatSignal();
};

void TestAlarmController::switchShowsItsStateAndRunsAtOnce()
{
    Rig rig(at("2024-05-06 12:00"));
    // Must be connected before the first switch, or the count of 1 below would miss it.
    QSignalSpy changed(rig.alarm.get(), &AlarmController::switchChanged);
    QVERIFY(!rig.alarm->isOn());
    QCOMPARE(rig.alarm->timer().interval(), 60000);
    QCOMPARE(rig.alarm->timer().objectName(), QStringLiteral("TimerAlarm"));

    rig.alarm->switchOn();
    AlarmSwitchState s = rig.alarm->switchState();
    QVERIFY(s.on);
    QVERIFY(rig.alarm->timer().isActive());
    QCOMPARE(s.toolButtonCaption, QStringLiteral("Alarm eingeschalten"));
    QVERIFY(!s.onEntriesEnabled);
    QVERIFY(s.offEntriesEnabled);
    QCOMPARE(changed.count(), 1);
    // The run at once: the first run is over and stamped.
    QVERIFY(!rig.state.AlarmFirstRun);
    QCOMPARE(Files::modificationTime(rig.stampPath()), at("2024-05-06 12:00"));

    // Added after the run at the switch, so the tick at 12:10 has to find it: 12:10 plus ten
    // minutes is exactly 12:20, and the limit itself counts as due.
    rig.addDate(QStringLiteral("T"), QStringLiteral("2024-05-06"), QStringLiteral("12:20"));
    rig.tickAt(at("2024-05-06 12:10"));
    QCOMPARE(rig.windows.opened.size(), size_t(1));

    // The clock moves on before switching off. If switching off did a run, the stamp would read
    // 12:11 instead of 12:10.
    rig.clock.set(at("2024-05-06 12:11"));
    rig.alarm->switchOff();
    s = rig.alarm->switchState();
    QVERIFY(!s.on);
    QVERIFY(!rig.alarm->timer().isActive());
    QCOMPARE(s.toolButtonCaption, QStringLiteral("Alarm ausgeschalten"));
    QVERIFY(s.onEntriesEnabled);
    QVERIFY(!s.offEntriesEnabled);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(Files::modificationTime(rig.stampPath()), at("2024-05-06 12:10")); // no run

    // On again later: no first run; what fell due meanwhile is caught up from the stamp.
    rig.addDate(QStringLiteral("verpasst"), QStringLiteral("2024-05-06"), QStringLiteral("12:30"));
    // The last run was at 12:10 and looked as far as 12:20. This one covers the gap up to 12:50,
    // so the entry for 12:30 opens although its time has passed.
    rig.clock.set(at("2024-05-06 12:40"));
    rig.alarm->switchOn();
    QCOMPARE(rig.windows.log.last(), QStringLiteral("12:40 06.05.2024 Termin: verpasst"));
}

void TestAlarmController::aroundMidnightEveryAlarmShowsOnce()
{
    Rig rig(at("2024-05-06 23:48"));
    rig.addDate(QStringLiteral("23:51"), QStringLiteral("2024-05-06"), QStringLiteral("23:51"));
    rig.addDate(QStringLiteral("23:59"), QStringLiteral("2024-05-06"), QStringLiteral("23:59"));
    rig.addDate(QStringLiteral("ganzer Tag"), QStringLiteral("2024-05-07"), QString());
    rig.addDate(QStringLiteral("00:05"), QStringLiteral("2024-05-07"), QStringLiteral("00:05"));
    rig.addBirthday(QStringLiteral("Meier"), QStringLiteral("Hans"), QStringLiteral("1980-05-07"));

    rig.runMinutes(at("2024-05-06 23:48"), at("2024-05-07 00:02"));
    // With ten minutes' lead, 23:48 reaches 23:58 and 23:49 reaches 23:59. The run at 23:50
    // reaches 00:00, which brings in the next day's birthday and whole-day entry, and 23:55
    // reaches 00:05. Later runs cover the same entries again but must not repeat them.
    QCOMPARE(rig.windows.log,
             (QStringList{"23:48 06.05.2024 Termin: 23:51", "23:49 06.05.2024 Termin: 23:59",
                          "23:50 07.05.2024 Geburtstag: Hans Meier (44.)", "23:50 07.05.2024 Termin: ganzer Tag",
                          "23:55 07.05.2024 Termin: 00:05"}));
    QCOMPARE(rig.memory.rowCount(), 5);
    // Five alarms but four sounds, since the two at 23:50 share a run.
    QCOMPARE(rig.sound.played.size(), 4);
}

void TestAlarmController::startAt2352()
{
    Rig rig(at("2024-05-06 23:52"));
    rig.addDate(QStringLiteral("23:51"), QStringLiteral("2024-05-06"), QStringLiteral("23:51"));
    rig.addDate(QStringLiteral("23:59"), QStringLiteral("2024-05-06"), QStringLiteral("23:59"));
    rig.addDate(QStringLiteral("ganzer Tag"), QStringLiteral("2024-05-07"), QString());
    rig.addDate(QStringLiteral("00:05"), QStringLiteral("2024-05-07"), QStringLiteral("00:05"));
    rig.addBirthday(QStringLiteral("Meier"), QStringLiteral("Hans"), QStringLiteral("1980-05-07"));

    // The horizon's day began after the start: none of its alarms are old ones.
    rig.runMinutes(at("2024-05-06 23:52"), at("2024-05-07 00:02"));
    // The first run reaches from 23:52 to 00:02 of the next day. The entry for 23:51 lies before
    // the start and stays out, as old alarms are switched off. Contacts come before dates within a
    // run, so the next day's birthday precedes the 23:59 entry.
    QCOMPARE(rig.windows.log,
             (QStringList{"23:52 07.05.2024 Geburtstag: Hans Meier (44.)", "23:52 06.05.2024 Termin: 23:59",
                          "23:52 07.05.2024 Termin: ganzer Tag", "23:55 07.05.2024 Termin: 00:05"}));
}

void TestAlarmController::firstRunLooksFromTheProgramStart()
{
    // The start-up began at 12:00; its check stayed open until 12:05, when the alarm came on.
    Rig rig(at("2024-05-06 12:05"));
    // Set apart from the clock, so the test can tell whether the first search starts at 12:00 or
    // at 12:05.
    rig.state.ProgramStartTime = at("2024-05-06 12:00");
    rig.addDate(QStringLiteral("vorher"), QStringLiteral("2024-05-06"), QStringLiteral("11:59"));
    rig.addDate(QStringLiteral("12:00"), QStringLiteral("2024-05-06"), QStringLiteral("12:00"));
    rig.addDate(QStringLiteral("12:03"), QStringLiteral("2024-05-06"), QStringLiteral("12:03"));
    rig.addDate(QStringLiteral("12:16"), QStringLiteral("2024-05-06"), QStringLiteral("12:16"));
    rig.addBirthday(QStringLiteral("Meier"), QStringLiteral("Hans"), QStringLiteral("1980-05-06"));

    rig.runMinutes(at("2024-05-06 12:05"), at("2024-05-06 12:08"));
    // The entry at 12:00 is included and the one at 11:59 is not, so the start itself counts.
    // 12:03 has passed by the time of the run but lies after the start. The birthday is missing
    // because its day began before the program did, and 12:16 opens at 12:06.
    QCOMPARE(rig.windows.log,
             (QStringList{"12:05 06.05.2024 Termin: 12:00", "12:05 06.05.2024 Termin: 12:03",
                          "12:06 06.05.2024 Termin: 12:16"}));
    QVERIFY(!rig.state.AlarmFirstRun);
}

void TestAlarmController::nightTheClocksGoBack()
{
    // The stamp's time carries the last run through the hour that comes twice.
    const LocalZone berlin("Europe/Berlin");
    // Built after the zone is set, because a QDateTime without a zone is read as local time. The
    // 17 seconds keep the ticks off the full minute, so an alarm opens at the first tick after its
    // lead time begins.
    const QDateTime start(QDate(2027, 10, 31), QTime(1, 0, 17));
    Rig rig(start);
    rig.addDate(QStringLiteral("Nachtzug"), QStringLiteral("2027-10-31"), QStringLiteral("03:30"));
    rig.addDate(QStringLiteral("Fähre"), QStringLiteral("2027-10-31"), QStringLiteral("02:30"));
    QStringList opened;
    rig.windows.onOpen = [&](const Alarm &alarm) {
        const QDateTime now = Services::clock().now();
        // The UTC offset is written out because the hour from 02:00 to 03:00 comes twice that
        // night, and the plain clock time in log could not tell the two apart.
        opened << now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODate) + QLatin1Char(' ') + alarm.text;
    };

    // Four hours of elapsed time move the local clock by only three, from 01:00:17 to 04:00:17.
    rig.runMinutes(start, start.addSecs(4 * 3600));
    // The 02:30 entry opens in the first pass of the double hour and must not open again in the
    // second. The 03:30 entry opens ten minutes ahead in winter time, not an hour early.
    QCOMPARE(opened,
             (QStringList{"2027-10-31T02:20:17+02:00 Termin: Fähre", "2027-10-31T03:20:17+01:00 Termin: Nachtzug"}));
    QCOMPARE(Files::modificationTime(rig.stampPath()), start.addSecs(4 * 3600));
}

void TestAlarmController::stampModificationTimeIsTheLastRun()
{
    Rig rig(at("2024-05-06 12:00"));
    rig.options.ShowAlsoOldAlarmsOfTheDayAtProgramstart = true;
    // Debug mode makes each run append a line to the stamp file, which shows what kind of run it
    // was.
    rig.options.debugMode = true;
    rig.addDate(QStringLiteral("Zahnarzt"), QStringLiteral("2024-05-06"), QStringLiteral("09:30"));
    rig.addBirthday(QStringLiteral("Meier"), QStringLiteral("Hans"), QStringLiteral("1980-05-06"));
    QVERIFY(!Files::exists(rig.stampPath()));

    // No stamp: the day's full run, logged.
    rig.tickAt(at("2024-05-06 12:00"));
    QCOMPARE(Files::modificationTime(rig.stampPath()), at("2024-05-06 12:00"));
    QCOMPARE(stampText(rig), QStringLiteral("2024-05-06 12:00:00: gr. Lauf, inList: 0 KG Te-09:30\r\n"));

    // The file's time is the last run: the next one is an incremental run.
    rig.tickAt(at("2024-05-06 12:01").addSecs(15));
    // The seconds have to survive, since the next search starts from this time.
    QCOMPARE(Files::modificationTime(rig.stampPath()), at("2024-05-06 12:01").addSecs(15));
    // inList rises from 0 to 2 because the first run remembered the birthday and the 09:30 entry;
    // the number is taken before a run adds its own.
    QCOMPARE(stampText(rig),
             QStringLiteral("2024-05-06 12:00:00: gr. Lauf, inList: 0 KG Te-09:30\r\n"
                            "2024-05-06 12:01:15: kl. Lauf, inList: 2\r\n"));

    // Outside debug mode the file is emptied.
    rig.options.debugMode = false;
    rig.tickAt(at("2024-05-06 12:02"));
    // The time moves on even though the file is now empty: the last run is kept in the
    // modification time, not in the text.
    QCOMPARE(Files::modificationTime(rig.stampPath()), at("2024-05-06 12:02"));
    QCOMPARE(QFileInfo(rig.stampPath()).size(), 0);
}

void TestAlarmController::firstRunWithOldAlarmsAndYesterdaysStamp()
{
    Rig rig(at("2024-05-06 12:00"));
    rig.options.ShowAlsoOldAlarmsOfTheDayAtProgramstart = true;
    rig.addDate(QStringLiteral("morgens"), QStringLiteral("2024-05-06"), QStringLiteral("08:00"));
    rig.addBirthday(QStringLiteral("Meier"), QStringLiteral("Hans"), QStringLiteral("1980-05-06"));
    QFile stamp(rig.stampPath());
    QVERIFY(stamp.open(QIODevice::WriteOnly));
    // Qt sets a file time only on an open file, so this comes before close. Nothing is written, so
    // closing does not put a newer time in its place.
    QVERIFY(stamp.setFileTime(at("2024-05-05 22:00"), QFileDevice::FileModificationTime));
    stamp.close();

    rig.alarm->switchOn();
    // With old alarms switched on, the first run of the day goes back to the day's beginning: the
    // 08:00 entry opens at 12:00, and so does the birthday.
    QCOMPARE(rig.windows.log,
             (QStringList{"12:00 06.05.2024 Geburtstag: Hans Meier (44.)", "12:00 06.05.2024 Termin: morgens"}));
}

void TestAlarmController::stampWriteFailureIsIgnored()
{
    Rig rig(at("2024-05-06 12:00"));
    TestMessageBoxes boxes;
    // A folder that does not exist makes every attempt to write the stamp fail.
    rig.state.DataDir = rig.dataDir.path() + QStringLiteral("/missing/");
    rig.addDate(QStringLiteral("T"), QStringLiteral("2024-05-06"), QStringLiteral("12:05"));
    rig.alarm->switchOn();
    // The failed stamp costs nothing else: the window opens, the first run counts as done, no
    // message appears, and the folder is not created on the side.
    QCOMPARE(rig.windows.opened.size(), size_t(1));
    QVERIFY(!rig.state.AlarmFirstRun);
    QVERIFY(boxes.shown.isEmpty());
    QVERIFY(!Files::exists(rig.state.DataDir));
}

void TestAlarmController::stampIsReplacedWholeOrNotAtAll_data()
{
    QTest::addColumn<bool>("folderInItsPlace");
    QTest::newRow("the disk takes no more bytes") << false;
    QTest::newRow("a folder where the file goes") << true;
}

void TestAlarmController::stampIsReplacedWholeOrNotAtAll()
{
    QFETCH(bool, folderInItsPlace);
    QTemporaryDir dir;
    const AlarmStampFile stamp(dir.path() + QLatin1Char('/'));
    // A file inside makes the folder non-empty, so the test also notices if replacing the stamp
    // clears away what stands in its place.
    const QString inside = stamp.path() + QStringLiteral("/kept.txt");
    if (folderInItsPlace) {
        QVERIFY(QDir().mkpath(stamp.path()));
        writeFile(inside, "kept");
    } else {
        QVERIFY(stamp.markRun(at("2024-05-06 12:00"), true, QStringLiteral("gr. Lauf, inList: 0")));
    }
    const QByteArray before = folderInItsPlace ? QByteArray() : Files::readAll(stamp.path());
    const QDateTime timeBefore = Files::modificationTime(stamp.path());

    bool marked = true;
    {
        // Room for part of the new line: an append in place would leave half of it.
        FileSizeLimit fullDisk(before.size() + 10);
        // The old line and the new one are 42 bytes each. The limit is 42 + 10 = 52, but the full
        // text needs 84, so the write must fail part of the way. The limit ends with this block,
        // so the checks and the later run are not bound by it.
        marked = stamp.markRun(at("2024-05-06 12:01"), true, QStringLiteral("kl. Lauf, inList: 0"));
    }
    QVERIFY(!marked);
    // An unchanged time means the next search still starts from the last run that was stamped, so
    // the failure skips no alarms.
    QCOMPARE(Files::modificationTime(stamp.path()), timeBefore);
    if (folderInItsPlace) {
        QVERIFY(QFileInfo(stamp.path()).isDir());
        QCOMPARE(readFile(inside), QByteArray("kept"));
        QCOMPARE(stamp.lastRun(), timeBefore); // a folder's time is no run
        return;
    }
    QCOMPARE(Files::readAll(stamp.path()), before);
    QCOMPARE(stamp.lastRun(), at("2024-05-06 12:00"));
    // Hidden files are listed too, so a temporary file left behind by the failed write would show
    // up here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{AlarmStampFile::kFileName});

    // With room on the disk the next run appends its line and moves the time on.
    QVERIFY(stamp.markRun(at("2024-05-06 12:02"), true, QStringLiteral("kl. Lauf, inList: 0")));
    // The text holds the 12:00 and 12:02 lines, with no trace of the failed 12:01 one.
    QCOMPARE(Files::readAll(stamp.path()), before + "2024-05-06 12:02:00: kl. Lauf, inList: 0\r\n");
    QCOMPARE(stamp.lastRun(), at("2024-05-06 12:02"));
}

void TestAlarmController::errorShowsMessageAndLeavesStateAlone()
{
    Rig rig(at("2024-05-06 12:00"));
    TestMessageBoxes boxes;
    rig.addDate(QStringLiteral("a"), QStringLiteral("2024-05-06"), QStringLiteral("12:05"));
    rig.addDate(QStringLiteral("b"), QStringLiteral("2024-05-06"), QStringLiteral("12:06"));
    // Only the second entry fails, so the test can tell what a broken run keeps from what it
    // leaves undone.
    rig.windows.onOpen = [](const Alarm &alarm) {
        if (alarm.text.endsWith(QLatin1String(": b")))
            throw PendrelError(QStringLiteral("no window"));
    };

    rig.alarm->switchOn();
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Fehler in der Alarmfunktion.")});
    // The work done before the error stays: the first alarm is opened and remembered, and the
    // offset has moved one step of 8. The steps at the end of a run are not reached, so there is
    // no stamp and no sound, and the first-run flag stays set. The alarm itself remains on.
    QCOMPARE(rig.windows.opened.size(), size_t(1));
    QCOMPARE(rig.memory.rowCount(), 1);
    QVERIFY(rig.state.AlarmFirstRun);
    QCOMPARE(rig.state.AlarmWindowOffset, 8);
    QVERIFY(!Files::exists(rig.stampPath()));
    QVERIFY(rig.sound.played.isEmpty());
    QVERIFY(rig.alarm->isOn());

    // The alarm whose window failed comes again with the next run.
    rig.windows.onOpen = nullptr;
    // The search starts over, as nothing was stamped. The memory keeps the first entry from
    // opening twice, and the second, never remembered, opens now.
    rig.tickAt(at("2024-05-06 12:01"));
    QCOMPARE(rig.windows.log.last(), QStringLiteral("12:01 06.05.2024 Termin: b"));
    QCOMPARE(rig.windows.opened.size(), size_t(2));
    QVERIFY(!rig.state.AlarmFirstRun);
}

void TestAlarmController::ticksDuringRunOrErrorAreSkipped()
{
    Rig rig(at("2024-05-06 12:00"));
    ScriptedMessageBoxes boxes;
    rig.addDate(QStringLiteral("a"), QStringLiteral("2024-05-06"), QStringLiteral("12:05"));

    // A tick while a window of the run opens.
    int nestedTicks = 0;
    // At this point the alarm is not yet remembered. If the inner tick were to run, it would find
    // the same entry and open it again, calling this callback once more; a count of 1 shows that
    // it was skipped.
    rig.windows.onOpen = [&](const Alarm &) {
        ++nestedTicks;
        rig.tickAt(at("2024-05-06 12:00"));
    };
    rig.alarm->switchOn();
    QCOMPARE(nestedTicks, 1);
    QCOMPARE(rig.windows.opened.size(), size_t(1));

    // A tick while the error message is open.
    rig.addDate(QStringLiteral("b"), QStringLiteral("2024-05-06"), QStringLiteral("12:06"));
    rig.windows.onOpen = [](const Alarm &) { throw PendrelError(QStringLiteral("no window")); };
    // The failing window raises the notice, and the notice ticks again while it is open. Without
    // the skip, that tick would fail in the same way and add a second notice, and so on without
    // end.
    boxes.whileOpen = [&] { rig.tickAt(at("2024-05-06 12:01")); };
    rig.tickAt(at("2024-05-06 12:01"));
    QCOMPARE(boxes.notices, QStringList{QStringLiteral("Fehler in der Alarmfunktion.")});

    // Once the message is closed the next tick runs.
    rig.windows.onOpen = nullptr;
    boxes.whileOpen = nullptr;
    // Shows that the block is lifted after an error; if it stayed set, the alarm would be silent
    // from then on. The entry whose window failed is still waiting and opens here.
    rig.tickAt(at("2024-05-06 12:02"));
    QCOMPARE(rig.windows.opened.size(), size_t(2));
    QCOMPARE(rig.windows.opened.back().text, QStringLiteral("Termin: b"));
}

void TestAlarmController::oneSoundPerRun()
{
    Rig rig(at("2024-05-06 12:00"));
    rig.addDate(QStringLiteral("a"), QStringLiteral("2024-05-06"), QStringLiteral("12:05"));
    rig.addDate(QStringLiteral("b"), QStringLiteral("2024-05-06"), QStringLiteral("12:06"));
    rig.addDate(QStringLiteral("c"), QStringLiteral("2024-05-06"), QStringLiteral("12:07"));
    rig.alarm->switchOn();
    QCOMPARE(rig.windows.opened.size(), size_t(3));
    // Three windows in one run, yet the player is called once, with the full path of the file.
    QCOMPARE(rig.sound.played, QStringList{rig.soundPath()});
    QCOMPARE(rig.alarm->soundFile(), rig.soundPath());

    // Nothing new: no sound.
    rig.tickAt(at("2024-05-06 12:01"));
    QCOMPARE(rig.sound.played.size(), 1);

    // A missing sound file plays nothing and says nothing.
    QVERIFY(QFile::remove(rig.soundPath()));
    rig.addDate(QStringLiteral("d"), QStringLiteral("2024-05-06"), QStringLiteral("12:12"));
    // At 12:02 the search reaches 12:12, so the new entry's window opens; only the sound is left
    // out.
    rig.tickAt(at("2024-05-06 12:02"));
    QCOMPARE(rig.windows.opened.size(), size_t(4));
    QCOMPARE(rig.sound.played.size(), 1);
}

void TestAlarmController::cascadeCarriesOverRuns()
{
    Rig rig(at("2024-05-06 12:00"));
    // Starts near the end of the cascade, so that the wrap falls into the second run.
    rig.state.AlarmWindowOffset = 288;
    rig.addDate(QStringLiteral("a"), QStringLiteral("2024-05-06"), QStringLiteral("12:05"));
    rig.addDate(QStringLiteral("b"), QStringLiteral("2024-05-06"), QStringLiteral("12:06"));
    rig.alarm->switchOn();
    rig.addDate(QStringLiteral("c"), QStringLiteral("2024-05-06"), QStringLiteral("12:11"));
    rig.tickAt(at("2024-05-06 12:01"));
    QCOMPARE(rig.windows.opened.size(), size_t(3));
    QCOMPARE(rig.windows.opened[0].cascadeOffset, 288);
    QCOMPARE(rig.windows.opened[1].cascadeOffset, 296);
    // The step after 296 goes back to 0 instead of 304. The third window opens in another run, so
    // the offset must be kept in the state and not start afresh with each run.
    QCOMPARE(rig.windows.opened[2].cascadeOffset, 0);
    QCOMPARE(rig.state.AlarmWindowOffset, 8);
}

void TestAlarmController::repeatSignal()
{
    QTemporaryDir dir;
    const QString wav = dir.path() + QStringLiteral("/notify.wav");
    TestSoundPlayer sound;
    // Takes the player and the path directly, so this test needs neither a clock nor lists.
    AlarmRepeatSignal repeat(sound, wav);
    QCOMPARE(repeat.timer().interval(), 120000);
    QCOMPARE(repeat.timer().objectName(), QStringLiteral("TimerAlarmAnzeigeAudioSignalRepeat"));
    QVERIFY(!repeat.isActive());

    repeat.start();
    QVERIFY(repeat.isActive());
    repeat.TimerAlarmAnzeigeAudioSignalRepeatTimer(); // the file is missing: nothing
    QVERIFY(sound.played.isEmpty());
    QFile file(wav);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The handler looks for the file at each call, so a file that turns up after start is played.
    // An empty one will do for the test player.
    repeat.TimerAlarmAnzeigeAudioSignalRepeatTimer();
    QCOMPARE(sound.played, QStringList{wav});

    repeat.stop();
    QVERIFY(!repeat.isActive());
}

// Runs with a QCoreApplication, so no display is needed; windows, sounds and message boxes are all
// replaced by recorders.
QTEST_GUILESS_MAIN(TestAlarmController)
#include "tst_alarmcontroller.moc"
