/*
 * Drives the alarm engine against small in-memory lists at fixed moments and compares the alarms,
 * their order, the log text and the window offsets with expected values. A test fills a fixture
 * with dates and contacts, passes a chosen "now", last run and options through one run, and reads
 * the result. A run leaves the memory of shown alarms untouched; the test adds to it itself,
 * either directly or through the minute-by-minute loop, which feeds each run's alarms back before
 * the next. Expected texts name the event or category first, then the person or topic, with
 * contact events ahead of dates.
 */
#include "lists/listtable.h"
#include "config/messagetable.h"
#include "contacts/contactrecord.h"
#include "dates/alarmengine.h"
#include "dates/alarmrecordlookup.h"
#include "dates/daterecord.h"
#include "support/testsupport.h"

#include <QTest>

#include <functional>

namespace {

// Contact fields the alarm reads.
constexpr int kBirthday = 13;
// Each check-off field belongs to one event. checkOffAndStatus() marks them separately to show
// that marking one leaves the contact's other events alone.
constexpr int kBirthdayCheckOff = 15;
constexpr int kAnniversary = 17;
constexpr int kAnniversaryCheckOff = 18;
constexpr int kDayOfDeath = 19;
constexpr int kDayOfDeathCheckOff = 20;

// Reads a local time to the minute. Tests that need seconds add them with addSecs(), because the
// format has no place for them and a text with seconds would not parse.
QDateTime at(const QString &text)
{
    const QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm"));
    Q_ASSERT(t.isValid());
    return t;
}

// A moment as the local clock shows it, with its offset: "2027-10-31T02:20:17+02:00".
QString withOffset(const QDateTime &moment)
{
    // Qt prints no offset for a plain local time in ISO format, so the moment is first turned into
    // one with a fixed offset. Without that the two 02:20 readings of the October night would give
    // the same text.
    return moment.toOffsetFromUtc(moment.offsetFromUtc()).toString(Qt::ISODate);
}

// Both lists and the sound are on, but the repeat and the old alarms of the day stay off. Tests
// that need those set them on the returned copy.
AlarmOptions allOn(int minutes = 10)
{
    AlarmOptions o;
    o.ContactsAlarmActivated = true;
    o.DatesAlarmActivated = true;
    o.AlarmAudioSignal = true;
    o.AlarmAudioSignalRepeat = false;
    o.ShowAlsoOldAlarmsOfTheDayAtProgramstart = false;
    o.AlarmMinutesBefore = minutes;
    return o;
}

// An alarm window and the run that opened it.
struct Opened
{
    // The run is kept beside the alarm because the alarm itself holds the day and time of the
    // date, not the moment at which its window opened.
    QDateTime run;
    Alarm alarm;
};

// The two lists, the memory and the messages of one test.
struct Fixture
{
    // programStart stays null unless a test sets it, which stands for "no start known".
    // quietStartLooksFromTheProgramStart() is the test that fills it.
    ListTable contacts;
    ListTable dates;
    ListTable memory;
    MessageTable messages;
    QDateTime programStart;

    // The memory gets its columns before a test can call remember() or run().
    Fixture() { AlarmMemory::setUpColumns(memory); }

    // Appends a date and returns its row, which openFindsTheRecordAgain() and shortNotice() use to
    // change the record later. An empty due time means a date for the whole day.
    int addDate(const QString &topic, const QString &dueDate, const QString &dueTime, const QString &categories = {},
                const QString &checkOff = {}, const QString &status = {})
    {
        const int r = dates.appendRow();
        // The position in this list is the field number, and it differs from the parameter order:
        // due date 1, due time 2, status 4, check-off 5, categories 6. Fields 3, 7 and 8 are left
        // empty.
        const QStringList fields{topic,    dueDate,    dueTime,   QString(), status,
                                 checkOff, categories, QString(), QString()};
        for (int f = 1; f < fields.size(); ++f)
            dates.setField(r, f, fields.at(f));
        dates.setField(r, 0, topic);
        return r;
    }

    // Fields absent from the map are written as empty strings, since QMap::value() returns a
    // default for a missing key. Last and first name occupy fields 0 and 1 and are written after
    // the loop, so map entries under those two numbers have no effect.
    int addContact(const QString &last, const QString &first, const QMap<int, QString> &fields)
    {
        const int r = contacts.appendRow();
        for (int f = 1; f < ContactRecord::FieldCount; ++f)
            contacts.setField(r, f, fields.value(f));
        contacts.setField(r, 1, first);
        contacts.setField(r, 0, last);
        return r;
    }

    // Puts a row into the memory as though a window had opened before. Just the day key, time and
    // text are set; memoryKeys() varies these three to find out which of them count.
    void remember(const QString &datum, const QString &zeit, const QString &thema)
    {
        Alarm a;
        a.dayKey = datum;
        a.time = zeit;
        a.text = thema;
        AlarmMemory::remember(memory, a);
    }

    // Const on purpose of the tests' logic: the run cannot alter the lists or the memory here, so
    // two calls in a row find the same alarms again unless the test remembers them in between.
    AlarmRunResult run(const QDateTime &now, const QDateTime &lastRun, bool firstRun, const AlarmOptions &options,
                       int windowOffset = 0) const
    {
        AlarmRunInput in;
        in.now = now;
        in.lastRun = lastRun;
        in.programStart = programStart;
        in.firstRun = firstRun;
        in.options = options;
        in.windowOffset = windowOffset;
        return AlarmEngine::run(in, contacts, dates, memory, messages);
    }

    // The runs of the timer, one a minute from `from` to `to` in real time, each with the one
    // before as its last run; what opens is remembered. `beforeRun` may change the lists first.
    std::vector<Opened> runEveryMinute(const QDateTime &from, const QDateTime &to, const AlarmOptions &options,
                                       const std::function<void(const QDateTime &)> &beforeRun = {})
    {
        std::vector<Opened> opened;
        // The first run gets a last run one minute earlier and is not flagged as a first run, so
        // it behaves like any other tick of a timer that was already going.
        QDateTime lastRun = from.addSecs(-60);
        // addSecs() moves in real time and the comparison is between real moments, so on a night
        // when the clocks change an hour is neither skipped nor run twice. The run at `to` itself
        // is included.
        for (QDateTime now = from; now <= to; now = now.addSecs(60)) {
            if (beforeRun)
                beforeRun(now);
            const AlarmRunResult r = run(now, lastRun, false, options);
            for (const Alarm &a : r.alarms) {
                // Must happen before the next run. A run cannot see when a date was entered, so a
                // date inside the lead is found again minute after minute, and the remembered row
                // is what keeps it to one window.
                AlarmMemory::remember(memory, a);
                opened.push_back({now, a});
            }
            lastRun = now;
        }
        return opened;
    }
};

// Keeps the order of the alarms, so comparing the list checks the order of the windows as well as
// their texts.
QStringList textsOf(const AlarmRunResult &r)
{
    QStringList texts;
    for (const Alarm &a : r.alarms)
        texts << a.text;
    return texts;
}

// Adds the day key in front, for runs around midnight where alarms of two days come out of the
// same run.
QStringList keyedTextsOf(const AlarmRunResult &r)
{
    QStringList texts;
    for (const Alarm &a : r.alarms)
        texts << a.dayKey + QLatin1Char(' ') + a.text;
    return texts;
}

} // namespace

// Qt Test calls the private slots in the order they are declared, and before a test it calls the
// slot of the same name ending in _data to fill the rows. Each test builds its own Fixture, so
// none depends on what an earlier one left behind.
class TestAlarmEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstRunLooksOnlyAhead();
    void firstRunWithOldAlarmsCatchesUpTheDay();
    void runKind_data();
    void runKind();
    void leadTime_data();
    void leadTime();
    void memoryKeys_data();
    void memoryKeys();
    void equalDatesInOneRunOpenOneWindow();
    void contactTexts_data();
    void contactTexts();
    void dateTextsAndWindowFields();
    void dueTimes_data();
    void dueTimes();
    void checkOffAndStatus();
    void switches_data();
    void switches();
    void cascadeReturnsToZeroPast300();
    void soundAndRepeat_data();
    void soundAndRepeat();
    void debugLog();
    void horizonPastMidnightKeepsTodaysDates();
    void openFindsTheRecordAgain();
    void aroundMidnightEachDateOnceOnItsOwnDay_data();
    void aroundMidnightEachDateOnceOnItsOwnDay();
    void shortNotice_data();
    void shortNotice();
    void quietStartLooksFromTheProgramStart_data();
    void quietStartLooksFromTheProgramStart();
    void nightsTheClocksChange_data();
    void nightsTheClocksChange();
};

// A first run without old alarms covers now up to the horizon: 12:00 plus 10 minutes includes
// 12:10 and leaves out 12:11. The date at 11:59, the date without a time and today's birthday are
// all taken as past, even though the stamp is from yesterday.
void TestAlarmEngine::firstRunLooksOnlyAhead()
{
    Fixture f;
    // The topic is the time itself, so a wrong boundary can be read straight from the failed
    // comparison.
    for (const char *time : {"11:59", "12:01", "12:04", "12:05", "12:10", "12:11"})
        f.addDate(QString::fromLatin1(time), QStringLiteral("2024-05-06"), QString::fromLatin1(time));
    f.addDate(QStringLiteral("ganzer Tag"), QStringLiteral("2024-05-06"), QString());
    f.addContact(QStringLiteral("Meier"), QStringLiteral("Hans"), {{kBirthday, QStringLiteral("1980-05-06")}});

    const AlarmRunResult r = f.run(at("2024-05-06 12:00"), at("2024-05-05 18:00"), true, allOn(10));
    QVERIFY(!r.fullDayRun);
    QCOMPARE(textsOf(r), (QStringList{"Termin: 12:01", "Termin: 12:04", "Termin: 12:05", "Termin: 12:10"}));
    QVERIFY(r.log.startsWith(QLatin1String("kl. Lauf")));
}

// With old alarms wanted, the stamp decides how far back the first run goes: a stamp from another
// day brings the whole day, a stamp from today just the time since then. The same lists go through
// both cases.
void TestAlarmEngine::firstRunWithOldAlarmsCatchesUpTheDay()
{
    Fixture f;
    f.addDate(QStringLiteral("gestern"), QStringLiteral("2024-05-05"), QStringLiteral("23:59"));
    f.addDate(QStringLiteral("ganzer Tag"), QStringLiteral("2024-05-06"), QString());
    f.addDate(QStringLiteral("morgens"), QStringLiteral("2024-05-06"), QStringLiteral("08:00"));
    f.addDate(QStringLiteral("gleich"), QStringLiteral("2024-05-06"), QStringLiteral("12:10"));
    f.addDate(QStringLiteral("später"), QStringLiteral("2024-05-06"), QStringLiteral("12:11"));
    f.addDate(QStringLiteral("morgen"), QStringLiteral("2024-05-07"), QString());
    f.addContact(QStringLiteral("Meier"), QStringLiteral("Hans"), {{kBirthday, QStringLiteral("1980-05-06")}});
    f.addContact(QStringLiteral("Schulz"), QStringLiteral("Eva"), {{kBirthday, QStringLiteral("1980-05-07")}});
    AlarmOptions o = allOn(10);
    o.ShowAlsoOldAlarmsOfTheDayAtProgramstart = true;

    // Yesterday's stamp: the whole day up to the horizon.
    AlarmRunResult r = f.run(at("2024-05-06 12:00"), at("2024-05-05 18:00"), true, o);
    QVERIFY(r.fullDayRun);
    // The contact comes before the dates although it was added last, and the dates keep their list
    // order. The age is 2024 - 1980 = 44. The date of yesterday, the one at 12:11 and the
    // whole-day date of tomorrow stay out.
    QCOMPARE(textsOf(r),
             (QStringList{"Geburtstag: Hans Meier (44.)", "Termin: ganzer Tag", "Termin: morgens", "Termin: gleich"}));

    // A stamp of earlier today (a restart): what fell due since then.
    f.addDate(QStringLiteral("11:04"), QStringLiteral("2024-05-06"), QStringLiteral("11:04"));
    f.addDate(QStringLiteral("11:06"), QStringLiteral("2024-05-06"), QStringLiteral("11:06"));
    // With a lead of 10 the look back starts five minutes after the last run, at 11:05, so 11:04
    // is left out and 11:06 found. "gleich" opens again because the first result was not
    // remembered, and it comes first because its row is older. The birthday and the whole-day date
    // are gone since this is no longer a full-day run.
    r = f.run(at("2024-05-06 12:00"), at("2024-05-06 11:00"), true, o);
    QVERIFY(!r.fullDayRun);
    QCOMPARE(textsOf(r), (QStringList{"Termin: gleich", "Termin: 11:06"}));
}

// A full-day run is due when the stamp lies on another day than the horizon, or when there is
// none. A first run without old alarms is the exception: it turns into a full-day run just when
// its horizon reaches the next day.
void TestAlarmEngine::runKind_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("lastRun");
    QTest::addColumn<bool>("firstRun");
    QTest::addColumn<bool>("showOld");
    QTest::addColumn<bool>("fullDay");

    const QDateTime noon = at("2024-05-06 12:00");
    QTest::newRow("no stamp, first run with old alarms") << noon << QDateTime() << true << true << true;
    QTest::newRow("no stamp, later run") << noon << QDateTime() << false << false << true;
    QTest::newRow("no stamp, first run without old alarms") << noon << QDateTime() << true << false << false;
    QTest::newRow("stamp of today") << noon << at("2024-05-06 11:59") << false << false << false;
    QTest::newRow("stamp of yesterday") << noon << at("2024-05-05 11:59") << false << false << true;
    // A stamp in the future also brings a full-day run, so it is a difference in the day that
    // counts, not that the stamp is older.
    QTest::newRow("stamp of tomorrow") << noon << at("2024-05-07 08:00") << false << false << true;
    // 23:55 plus the lead of 10 gives 00:05 on 7 May. The stamp is from 6 May, so the horizon's
    // day is new although now and the stamp share a day.
    QTest::newRow("horizon past midnight")
        << at("2024-05-06 23:55") << at("2024-05-06 23:54") << false << false << true;
    // Without old alarms the horizon's day is old only when it began before the start.
    QTest::newRow("start with the horizon past midnight without old alarms")
        << at("2024-05-06 23:55") << at("2024-05-06 23:54") << true << false << true;
    QTest::newRow("first run after yesterday's stamp without old alarms")
        << noon << at("2024-05-05 11:59") << true << false << false;
}

void TestAlarmEngine::runKind()
{
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, lastRun);
    QFETCH(bool, firstRun);
    QFETCH(bool, showOld);
    QFETCH(bool, fullDay);

    Fixture f;
    AlarmOptions o = allOn(10);
    o.ShowAlsoOldAlarmsOfTheDayAtProgramstart = showOld;
    const AlarmRunResult r = f.run(now, lastRun, firstRun, o);
    QCOMPARE(r.fullDayRun, fullDay);
    // With empty lists and an empty memory the log consists of the kind of run and a zero count,
    // so the whole text can be compared.
    QCOMPARE(r.log, QLatin1String(fullDay ? "gr. Lauf, inList: 0" : "kl. Lauf, inList: 0"));
}

// The upper edge is now plus N, inclusive. The lower edge is the last run, moved forward by N - 5
// minutes when N is above 5: N 6 starts after 11:51:30 and drops 11:51, N 10 starts after 11:55:30
// and drops 11:55. At N 3 and N 5 nothing is added, so 11:51 is found.
void TestAlarmEngine::leadTime_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("dueTime");
    QTest::addColumn<bool>("alarms");

    // Last run 11:50:30 (the alarm was off for a while), now 12:00:00.
    QTest::newRow("N 3: at the last run") << 3 << "11:50" << false;
    QTest::newRow("N 3: right after the last run") << 3 << "11:51" << true;
    QTest::newRow("N 3: at the horizon") << 3 << "12:03" << true;
    QTest::newRow("N 3: past the horizon") << 3 << "12:05" << false;
    QTest::newRow("N 5: right after the last run") << 5 << "11:51" << true;
    QTest::newRow("N 6: inside the five minutes") << 6 << "11:51" << false;
    QTest::newRow("N 6: after last run + 1") << 6 << "11:52" << true;
    QTest::newRow("N 6: at the horizon") << 6 << "12:06" << true;
    QTest::newRow("N 10: before last run + 5") << 10 << "11:55" << false;
    QTest::newRow("N 10: after last run + 5") << 10 << "11:56" << true;
    // With no lead the horizon is now itself: a date due at exactly 12:00 alarms in this run and
    // 12:01 has to wait.
    QTest::newRow("N 0: now") << 0 << "12:00" << true;
    QTest::newRow("N 0: next minute") << 0 << "12:01" << false;
}

void TestAlarmEngine::leadTime()
{
    QFETCH(int, minutes);
    QFETCH(QString, dueTime);
    QFETCH(bool, alarms);

    Fixture f;
    f.addDate(QStringLiteral("T"), QStringLiteral("2024-05-06"), dueTime);
    // The half minute puts the last run between two due times, so 11:50 lies clearly before it and
    // 11:51 clearly after it.
    const QDateTime lastRun = at("2024-05-06 11:50").addSecs(30);
    const AlarmRunResult r = f.run(at("2024-05-06 12:00"), lastRun, false, allOn(minutes));
    // The bounds in the rows hold for a short run. A full-day run would take in the earlier times
    // of the day and make the "false" rows meaningless.
    QVERIFY(!r.fullDayRun);
    QCOMPARE(r.alarms.size() == 1, alarms);
}

// A date counts as shown when day, time and text all agree with a remembered row. Each of the last
// three rows changes one of them, and that is enough for the alarm to open again.
void TestAlarmEngine::memoryKeys_data()
{
    QTest::addColumn<QStringList>("memoryRow");
    QTest::addColumn<bool>("alarms");

    QTest::newRow("date shown before") << QStringList{"06.05.2024", "09:30", "Termin: Zahnarzt"} << false;
    QTest::newRow("date moved to another time") << QStringList{"06.05.2024", "09:00", "Termin: Zahnarzt"} << true;
    QTest::newRow("date shown for another day") << QStringList{"05.05.2024", "09:30", "Termin: Zahnarzt"} << true;
    // The text in front of the colon is the category, or "Termin" without one, so giving a date
    // another category also makes it a new alarm.
    QTest::newRow("date with another text") << QStringList{"06.05.2024", "09:30", "Arzt: Zahnarzt"} << true;
}

void TestAlarmEngine::memoryKeys()
{
    QFETCH(QStringList, memoryRow);
    QFETCH(bool, alarms);

    Fixture f;
    f.addDate(QStringLiteral("Zahnarzt"), QStringLiteral("2024-05-06"), QStringLiteral("09:30"));
    f.remember(memoryRow.at(0), memoryRow.at(1), memoryRow.at(2));
    // The stamp from the day before forces a full-day run; otherwise 09:30 would be out of range
    // at noon and the rows expecting an alarm would fail.
    const AlarmRunResult r = f.run(at("2024-05-06 12:00"), at("2024-05-05 12:00"), false, allOn());
    QCOMPARE(r.alarms.size() == 1, alarms);

    // A contact event is known by day and text alone.
    Fixture c;
    c.addContact(QStringLiteral("Meier"), QStringLiteral("Hans"), {{kBirthday, QStringLiteral("1980-05-06")}});
    // The alarm of a contact has an empty time, so the 11:11 in this row matches nothing. The run
    // staying silent shows that the time is not compared for contacts.
    c.remember(QStringLiteral("06.05.2024"), QStringLiteral("11:11"), QStringLiteral("Geburtstag: Hans Meier (44.)"));
    QVERIFY(c.run(at("2024-05-06 12:00"), QDateTime(), false, allOn()).alarms.empty());
    Fixture lastYear;
    lastYear.addContact(QStringLiteral("Meier"), QStringLiteral("Hans"), {{kBirthday, QStringLiteral("1980-05-06")}});
    // The day key is the same as this year's here and the time is empty as well. What differs is
    // the age in the text, 43 instead of 44, and that makes the remembered row another event.
    lastYear.remember(QStringLiteral("06.05.2024"), QString(), QStringLiteral("Geburtstag: Hans Meier (43.)"));
    QCOMPARE(lastYear.run(at("2024-05-06 12:00"), QDateTime(), false, allOn()).alarms.size(), size_t(1));
}

// Nothing is remembered before this run, so the duplicate has to be dropped inside the run itself.
// Day, time and text decide, as for the memory: the second record has another status and still
// counts as the same alarm.
void TestAlarmEngine::equalDatesInOneRunOpenOneWindow()
{
    Fixture f;
    f.addDate(QStringLiteral("Zahnarzt"), QStringLiteral("2024-05-06"), QStringLiteral("09:30"),
              QStringLiteral("~Arzt~"));
    f.addDate(QStringLiteral("Zahnarzt"), QStringLiteral("2024-05-06"), QStringLiteral("09:30"),
              QStringLiteral("~Arzt~"), QString(), QStringLiteral("erledigt"));
    f.addDate(QStringLiteral("Zahnarzt"), QStringLiteral("2024-05-06"), QStringLiteral("09:31"),
              QStringLiteral("~Arzt~"));
    const AlarmRunResult r = f.run(at("2024-05-06 12:00"), QDateTime(), false, allOn());
    QCOMPARE(textsOf(r), (QStringList{"Arzt: Zahnarzt", "Arzt: Zahnarzt"}));
    // Both remaining texts are alike, so the times show which records were kept: one of the 09:30
    // pair and the one a minute later.
    QCOMPARE(r.alarms[0].time, QStringLiteral("09:30"));
    QCOMPARE(r.alarms[1].time, QStringLiteral("09:31"));
}

// The day looked at is that of the horizon, and the age is its year minus the stored year. An age
// is shown for birthdays and anniversaries, not for the day of death.
void TestAlarmEngine::contactTexts_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("birthday");
    QTest::addColumn<QString>("anniversary");
    QTest::addColumn<QString>("dayOfDeath");
    QTest::addColumn<QStringList>("texts");

    const QDateTime may6 = at("2024-05-06 12:00");
    QTest::newRow("birthday with age") << may6 << "1980-05-06"
                                       << ""
                                       << "" << QStringList{"Geburtstag: Hans Meier (44.)"};
    // The year 1900 gives the birthday without an age; 2024 - 1900 = 124 must not appear.
    QTest::newRow("birthday in 1900, no age") << may6 << "1900-05-06"
                                              << ""
                                              << "" << QStringList{"Geburtstag: Hans Meier"};
    QTest::newRow("anniversary") << may6 << ""
                                 << "2000-05-06"
                                 << "" << QStringList{"Jahrestag: Hans Meier (24.)"};
    QTest::newRow("day of death") << may6 << "1930-01-01"
                                  << ""
                                  << "2010-05-06" << QStringList{"Todestag: Hans Meier"};
    // Once a day of death is set, birthday and anniversary still alarm, but the note takes the
    // place of the age. Two spaces stand before the bracket, and they belong to the expected text.
    QTest::newRow("deceased: note instead of age")
        << may6 << "1930-05-06"
        << "1955-05-06"
        << "2010-05-06"
        << QStringList{"Geburtstag: Hans Meier  (verstorben)", "Jahrestag: Hans Meier  (verstorben)",
                       "Todestag: Hans Meier"};
    // 1900-01-01 counts as an empty day of death: it gives no note, and the age appears as for a
    // living contact, 2024 - 1930 = 94.
    QTest::newRow("day of death 1900-01-01 is none") << may6 << "1930-05-06"
                                                     << ""
                                                     << "1900-01-01" << QStringList{"Geburtstag: Hans Meier (94.)"};
    QTest::newRow("tomorrow's age when the horizon passed midnight")
        << at("2024-05-06 23:55") << "1980-05-07"
        << ""
        << "" << QStringList{"Geburtstag: Hans Meier (44.)"};
    // Now is in 2024, but 23:55 plus 10 minutes falls on 1 January 2025. The age must use that
    // year: 2025 - 1980 = 45, not 44.
    QTest::newRow("new year's day from new year's eve") << at("2024-12-31 23:55") << "1980-01-01"
                                                        << ""
                                                        << "" << QStringList{"Geburtstag: Hans Meier (45.)"};
    // In a common year 29 February is moved to 1 March and not to the day before, as the next row
    // confirms. The age is 2023 - 2000 = 23. The two leap year rows check that the event then
    // stays on 29 February and does not come a second time on 1 March.
    QTest::newRow("29 February on 1 March of a common year") << at("2023-03-01 12:00") << "2000-02-29"
                                                             << ""
                                                             << "" << QStringList{"Geburtstag: Hans Meier (23.)"};
    QTest::newRow("29 February on 28 February of a common year") << at("2023-02-28 12:00") << "2000-02-29"
                                                                 << ""
                                                                 << "" << QStringList{};
    QTest::newRow("29 February in a leap year") << at("2024-02-29 12:00") << "2000-02-29"
                                                << ""
                                                << "" << QStringList{"Geburtstag: Hans Meier (24.)"};
    QTest::newRow("1 March in a leap year") << at("2024-03-01 12:00") << "2000-02-29"
                                            << ""
                                            << "" << QStringList{};
    // 1 January is the one day on which the empty date 1900-01-01 could match by month and day, so
    // this is where it has to be recognised as none.
    QTest::newRow("no date on 1 January") << at("2024-01-01 12:00") << "1900-01-01"
                                          << ""
                                          << "" << QStringList{};
    // Month and day match today, so it is the unreadable year alone that keeps the birthday from
    // alarming.
    QTest::newRow("broken year skips the record") << may6 << "19x0-05-06"
                                                  << ""
                                                  << "" << QStringList{};
}

void TestAlarmEngine::contactTexts()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, birthday);
    QFETCH(QString, anniversary);
    QFETCH(QString, dayOfDeath);
    QFETCH(QStringList, texts);

    Fixture f;
    f.addContact(QStringLiteral("Meier"), QStringLiteral("Hans"),
                 {{kBirthday, birthday}, {kAnniversary, anniversary}, {kDayOfDeath, dayOfDeath}});
    // A broken record must not stop the pass: the next one still alarms.
    f.addContact(QStringLiteral("Zeh"), QStringLiteral("Ida"),
                 {{kDayOfDeath, QStringLiteral("1904-") + now.addSecs(600).toString(QStringLiteral("MM-dd"))}});
    // The 600 seconds used for Ida's date equal the lead of 10 minutes in allOn(10), which puts
    // her day of death on the horizon's day in every row; change both together. Her year 1904 is a
    // leap year, so that 02-29 is a valid date in the row for 29 February.
    const AlarmRunResult r = f.run(now, QDateTime(), false, allOn(10));
    QVERIFY(r.fullDayRun);
    QCOMPARE(textsOf(r), texts + QStringList{QStringLiteral("Todestag: Ida Zeh")});
    // Ida's alarm is there even when the row expects no text, so front() has an element to read.
    // In that case these checks look at her alarm instead.
    QVERIFY(r.alarms.front().isContactEvent());
    QVERIFY(!r.alarms.front().showsTime());
    QVERIFY(r.alarms.front().time.isEmpty());
    // The key is the day of the horizon, not of now: at 23:55 on 6 May the birthday is filed under
    // 07.05.2024.
    QCOMPARE(r.alarms.front().dayKey, AlarmEngine::dayKey(now.addSecs(600).date()));
}

// Checks the text in front of the topic and the values an alarm keeps for its window and for
// finding its record again.
void TestAlarmEngine::dateTextsAndWindowFields()
{
    Fixture f;
    f.addDate(QStringLiteral("Planung"), QStringLiteral("2024-05-06"), QStringLiteral("09:30"),
              QStringLiteral("~Arbeit~~Privat~"));
    f.addDate(QStringLiteral("Einkauf"), QStringLiteral("2024-05-06"), QString(), QStringLiteral("~Privat~"));
    f.addDate(QStringLiteral("Anruf"), QStringLiteral("2024-05-06"), QStringLiteral("10:00"));
    f.addContact(QStringLiteral("Meier"), QStringLiteral("Hans"),
                 {{kAnniversary, QStringLiteral("2000-05-06")}, {kDayOfDeath, QStringLiteral("2010-05-06")}});
    const AlarmRunResult r = f.run(at("2024-05-06 12:00"), QDateTime(), false, allOn());
    // Categories are stored between tildes and shown with a comma: "~Arbeit~~Privat~" becomes
    // "Arbeit, Privat". A date without a category gets "Termin". For one contact the anniversary
    // comes before the day of death.
    QCOMPARE(textsOf(r),
             (QStringList{"Jahrestag: Hans Meier  (verstorben)", "Todestag: Hans Meier", "Arbeit, Privat: Planung",
                          "Privat: Einkauf", "Termin: Anruf"}));

    const Alarm &anniversary = r.alarms[0];
    QCOMPARE(anniversary.target.kind, AlarmKind::Contact);
    QCOMPARE(anniversary.target.lastname, QStringLiteral("Meier"));
    QCOMPARE(anniversary.target.firstname, QStringLiteral("Hans"));
    // The target keeps the date as stored in the contact, with its original year, and not this
    // year's occurrence. AlarmRecordLookup::findRow() is given this target to find the record.
    QCOMPARE(anniversary.target.date, QStringLiteral("2000-05-06"));
    QCOMPARE(anniversary.target.dayKind, QStringLiteral("Jahrestag"));
    QCOMPARE(r.alarms[1].target.dayKind, QStringLiteral("Todestag"));
    QCOMPARE(r.alarms[1].target.date, QStringLiteral("2010-05-06"));

    const Alarm &date = r.alarms[2];
    QCOMPARE(date.target.kind, AlarmKind::Date);
    QVERIFY(date.showsTime());
    // The day key is written day first with dots, while target.date below keeps the list's
    // year-first form. The two texts are not interchangeable in comparisons.
    QCOMPARE(date.dayKey, QStringLiteral("06.05.2024"));
    QCOMPARE(date.time, QStringLiteral("09:30"));
    QCOMPARE(date.target.topic, QStringLiteral("Planung"));
    QCOMPARE(date.target.date, QStringLiteral("2024-05-06"));
    QCOMPARE(date.target.dueTime, QStringLiteral("09:30"));
}

// Separates times that cannot be read, which fall back to zero, from times that can be read but do
// not exist, which never alarm. The early and the late moment together show which time was
// assumed.
void TestAlarmEngine::dueTimes_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("dueDate");
    QTest::addColumn<QString>("dueTime");
    QTest::addColumn<bool>("alarms");

    // Full-day runs with N = 0: everything of the day up to now alarms.
    const QDateTime early = at("2024-05-06 00:05");
    const QDateTime late = at("2024-05-06 23:59");
    const QString day = QStringLiteral("2024-05-06");
    QTest::newRow("no time") << early << day << "" << true;
    QTest::newRow("00:00 is no time") << early << day << "00:00" << true;
    // A time with a one-digit hour is not read as 9:30 but as the start of the day, so it is
    // already due at 00:05.
    QTest::newRow("9:30 counts as 00:00") << early << day << "9:30" << true;
    QTest::newRow("09:30 is later") << early << day << "09:30" << false;
    QTest::newRow("hour not a number") << early << day << "ab:30" << true;
    // Just the unreadable part falls back to zero: the date counts as 09:00, which is not yet due
    // at 00:05 but is due in the next row at 23:59.
    QTest::newRow("minute not a number keeps the hour") << early << day << "09:x5" << false;
    QTest::newRow("minute not a number, evening") << late << day << "09:x5" << true;
    QTest::newRow("9:30 in the evening") << late << day << "9:30" << true;
    // Hour 25 and minute 60 are numbers out of range. They are not turned into 00:00, so even the
    // run at 23:59 finds nothing.
    QTest::newRow("25:00 never") << late << day << "25:00" << false;
    QTest::newRow("12:60 never") << late << day << "12:60" << false;
    QTest::newRow("empty date never") << late << ""
                                      << "" << false;
    QTest::newRow("invalid date never") << late << "2024-02-30"
                                        << "" << false;
    QTest::newRow("month not a number never") << late << "2024-0x-06"
                                              << "" << false;
}

void TestAlarmEngine::dueTimes()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, dueDate);
    QFETCH(QString, dueTime);
    QFETCH(bool, alarms);

    Fixture f;
    f.addDate(QStringLiteral("T"), dueDate, dueTime);
    // The stamp from the day before gives a full-day run, and a lead of 0 ends it at now, so the
    // result depends on the due time alone.
    const AlarmRunResult r = f.run(now, at("2024-05-05 12:00"), false, allOn(0));
    QVERIFY(r.fullDayRun);
    QCOMPARE(r.alarms.size() == 1, alarms);
    if (alarms) {
        // The alarm and the log carry the time as it was entered, for example "9:30" or "ab:30",
        // not the time the engine worked out from it.
        QCOMPARE(r.alarms[0].time, dueTime);
        QCOMPARE(r.log, QStringLiteral("gr. Lauf, inList: 0 Te-") + dueTime);
    }
}

// A check-off is exactly one x in either case. "xx" does not count, and neither does the status
// "erledigt", so both of those dates still alarm.
void TestAlarmEngine::checkOffAndStatus()
{
    Fixture f;
    f.addDate(QStringLiteral("aus X"), QStringLiteral("2024-05-06"), QString(), QString(), QStringLiteral("X"));
    f.addDate(QStringLiteral("aus x"), QStringLiteral("2024-05-06"), QString(), QString(), QStringLiteral("x"));
    f.addDate(QStringLiteral("erledigt"), QStringLiteral("2024-05-06"), QString(), QString(), QString(),
              QStringLiteral("erledigt"));
    f.addDate(QStringLiteral("xx"), QStringLiteral("2024-05-06"), QString(), QString(), QStringLiteral("xx"));
    f.addContact(QStringLiteral("A"), QStringLiteral("a"),
                 {{kBirthday, QStringLiteral("1980-05-06")}, {kBirthdayCheckOff, QStringLiteral("X")}});
    f.addContact(QStringLiteral("B"), QStringLiteral("b"),
                 {{kAnniversary, QStringLiteral("1980-05-06")},
                  {kAnniversaryCheckOff, QStringLiteral("x")},
                  {kBirthdayCheckOff, QStringLiteral("x")}});
    // The day of death is checked off, which silences its own alarm. It still marks the contact as
    // deceased, so the birthday alarms with the note instead of an age.
    f.addContact(QStringLiteral("C"), QStringLiteral("c"),
                 {{kDayOfDeath, QStringLiteral("2020-05-06")},
                  {kDayOfDeathCheckOff, QStringLiteral("x")},
                  {kBirthday, QStringLiteral("1950-05-06")}});
    const AlarmRunResult r = f.run(at("2024-05-06 12:00"), QDateTime(), false, allOn());
    QCOMPARE(textsOf(r), (QStringList{"Geburtstag: c C  (verstorben)", "Termin: erledigt", "Termin: xx"}));
}

void TestAlarmEngine::switches_data()
{
    QTest::addColumn<bool>("contacts");
    QTest::addColumn<bool>("dates");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("both") << true << true << QStringList{"Geburtstag: Hans Meier (44.)", "Termin: T"};
    QTest::newRow("contacts only") << true << false << QStringList{"Geburtstag: Hans Meier (44.)"};
    QTest::newRow("dates only") << false << true << QStringList{"Termin: T"};
    // With both lists off the run still returns a result; it just holds no alarms.
    QTest::newRow("neither") << false << false << QStringList{};
}

void TestAlarmEngine::switches()
{
    QFETCH(bool, contacts);
    QFETCH(bool, dates);
    QFETCH(QStringList, texts);

    Fixture f;
    f.addDate(QStringLiteral("T"), QStringLiteral("2024-05-06"), QStringLiteral("11:00"));
    f.addContact(QStringLiteral("Meier"), QStringLiteral("Hans"), {{kBirthday, QStringLiteral("1980-05-06")}});
    AlarmOptions o = allOn();
    o.ContactsAlarmActivated = contacts;
    o.DatesAlarmActivated = dates;
    // Without a stamp a later run covers the full day. That is needed here because both the
    // birthday and a date at 11:00 would be missing from a short run at noon.
    QCOMPARE(textsOf(f.run(at("2024-05-06 12:00"), QDateTime(), false, o)), texts);
}

// Each window is placed 8 further than the one before, and a step that would pass 300 returns to
// 0. The 38th window lies at 37 * 8 = 296; the next would be 304 and starts again at 0.
void TestAlarmEngine::cascadeReturnsToZeroPast300()
{
    Fixture f;
    // All share day and time, so the topics must differ; equal dates would be merged into one
    // window and the count of 39 would fail.
    for (int i = 0; i < 39; ++i)
        f.addDate(QString::number(i), QStringLiteral("2024-05-06"), QStringLiteral("10:00"));
    const AlarmRunResult r = f.run(at("2024-05-06 12:00"), QDateTime(), false, allOn());
    QCOMPARE(r.alarms.size(), size_t(39));
    QCOMPARE(r.alarms[0].cascadeOffset, 0);
    QCOMPARE(r.alarms[1].cascadeOffset, 8);
    QCOMPARE(r.alarms[37].cascadeOffset, 296);
    QCOMPARE(r.alarms[38].cascadeOffset, 0);
    // The result carries the offset for the next window to come. The last one opened at 0, so the
    // next belongs at 8.
    QCOMPARE(r.windowOffset, 8);

    // The offset carries over from run to run.
    const AlarmRunResult next = f.run(at("2024-05-06 12:00"), QDateTime(), false, allOn(), 296);
    QCOMPARE(next.alarms[0].cascadeOffset, 296);
    QCOMPARE(next.alarms[1].cascadeOffset, 0);
    // The limit itself is still allowed: 292 + 8 = 300 is kept, and the wrap comes with the step
    // after it.
    QCOMPARE(AlarmEngine::nextCascadeOffset(292), 300);
    QCOMPARE(AlarmEngine::nextCascadeOffset(300), 0);
}

// The sound is decided once per run, the repeat for each alarm. The repeat needs the sound
// switched on as well, and a run that finds nothing stays silent.
void TestAlarmEngine::soundAndRepeat_data()
{
    QTest::addColumn<bool>("audio");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<bool>("anyAlarm");
    QTest::addColumn<bool>("sound");
    QTest::addColumn<bool>("repeats");

    QTest::newRow("sound, no repeat") << true << false << true << true << false;
    QTest::newRow("sound and repeat") << true << true << true << true << true;
    QTest::newRow("repeat without sound") << false << true << true << false << false;
    QTest::newRow("nothing found") << true << true << false << false << false;
}

void TestAlarmEngine::soundAndRepeat()
{
    QFETCH(bool, audio);
    QFETCH(bool, repeat);
    QFETCH(bool, anyAlarm);
    QFETCH(bool, sound);
    QFETCH(bool, repeats);

    Fixture f;
    if (anyAlarm) {
        f.addDate(QStringLiteral("a"), QStringLiteral("2024-05-06"), QStringLiteral("10:00"));
        f.addDate(QStringLiteral("b"), QStringLiteral("2024-05-06"), QStringLiteral("11:00"));
    }
    AlarmOptions o = allOn();
    o.AlarmAudioSignal = audio;
    o.AlarmAudioSignalRepeat = repeat;
    const AlarmRunResult r = f.run(at("2024-05-06 12:00"), QDateTime(), false, o);
    QCOMPARE(r.playSound, sound);
    // For the row without alarms this loop has nothing to check, so that row rests on playSound
    // alone.
    for (const Alarm &a : r.alarms)
        QCOMPARE(a.repeatSound, repeats);
}

// The log lists one mark for each alarm in the order of the result: KG for the birthday, KJ for
// the anniversary, KT for the day of death and "Te-" with the time for a date.
void TestAlarmEngine::debugLog()
{
    Fixture f;
    f.addContact(QStringLiteral("Meier"), QStringLiteral("Hans"),
                 {{kBirthday, QStringLiteral("1980-05-06")}, {kAnniversary, QStringLiteral("2001-05-06")}});
    f.addContact(QStringLiteral("Alt"), QStringLiteral("Otto"), {{kDayOfDeath, QStringLiteral("2001-05-06")}});
    f.addDate(QStringLiteral("Zahnarzt"), QStringLiteral("2024-05-06"), QStringLiteral("09:30"));
    AlarmRunResult r = f.run(at("2024-05-06 12:00"), QDateTime(), false, allOn());
    QCOMPARE(r.log, QStringLiteral("gr. Lauf, inList: 0 KG KJ KT Te-09:30"));

    for (const Alarm &a : r.alarms)
        AlarmMemory::remember(f.memory, a);
    // Same day and one minute later, so this is a short run, and no mark is added. The count in
    // the log has gone from 0 to 4, in step with the four alarms remembered above.
    r = f.run(at("2024-05-06 12:01"), at("2024-05-06 12:00"), false, allOn());
    QCOMPARE(r.log, QStringLiteral("kl. Lauf, inList: 4"));
    // Rows are added in the order remembered, so the date is the last of the four. The day key is
    // the row's caption; time and text follow as its sub-items.
    QCOMPARE(f.memory.row(3).caption(), QStringLiteral("06.05.2024"));
    QCOMPARE(f.memory.row(3).subItems(), (QStringList{"09:30", "Termin: Zahnarzt"}));
}

void TestAlarmEngine::horizonPastMidnightKeepsTodaysDates()
{
    Fixture f;
    // The look back starts at 23:30 plus 5 minutes, so 23:34 is just too early, while 23:51 is
    // found although it has already passed.
    f.addDate(QStringLiteral("vor dem Fenster"), QStringLiteral("2024-05-06"), QStringLiteral("23:34"));
    f.addDate(QStringLiteral("23:51"), QStringLiteral("2024-05-06"), QStringLiteral("23:51"));
    f.addDate(QStringLiteral("23:59"), QStringLiteral("2024-05-06"), QStringLiteral("23:59"));
    f.addDate(QStringLiteral("morgen"), QStringLiteral("2024-05-07"), QString());
    f.addDate(QStringLiteral("00:05"), QStringLiteral("2024-05-07"), QStringLiteral("00:05"));
    f.addContact(QStringLiteral("Meier"), QStringLiteral("Hans"), {{kBirthday, QStringLiteral("1980-05-07")}});

    // Switched on again at 23:52 after a pause since 23:30: the horizon lies on tomorrow, and
    // today's dates since the last run still alarm under today's key.
    const AlarmRunResult r = f.run(at("2024-05-06 23:52"), at("2024-05-06 23:30"), false, allOn(10));
    QVERIFY(r.fullDayRun);
    // The horizon is 00:02 on 7 May. It covers tomorrow's birthday and the date without a time,
    // which counts from 00:00, but not the one at 00:05. Today's dates keep the key of 6 May, so
    // that a later run finds them in the memory under their own day.
    QCOMPARE(keyedTextsOf(r),
             (QStringList{"07.05.2024 Geburtstag: Hans Meier (44.)", "06.05.2024 Termin: 23:51",
                          "06.05.2024 Termin: 23:59", "07.05.2024 Termin: morgen"}));
}

// Each record has a near twin in front of it: a date with the same topic at another time and a
// contact with the same name and another birthday. A lookup by topic or name alone would return
// the wrong, earlier row.
void TestAlarmEngine::openFindsTheRecordAgain()
{
    Fixture f;
    f.addDate(QStringLiteral("Zahnarzt"), QStringLiteral("2024-05-06"), QStringLiteral("09:00"));
    const int date = f.addDate(QStringLiteral("Zahnarzt"), QStringLiteral("2024-05-06"), QStringLiteral("09:30"));
    f.addContact(QStringLiteral("Meier"), QStringLiteral("Hans"), {{kBirthday, QStringLiteral("1980-05-07")}});
    const int contact =
        f.addContact(QStringLiteral("Meier"), QStringLiteral("Hans"),
                     {{kBirthday, QStringLiteral("1980-05-06")}, {kAnniversary, QStringLiteral("2001-05-06")}});

    const AlarmRunResult r = f.run(at("2024-05-06 09:25"), QDateTime(), false, allOn());
    QCOMPARE(r.alarms.size(), size_t(4));
    // The alarms are the birthday, the anniversary, the date at 09:00 and the one at 09:30. The
    // first two must lead to the same contact, and index 3 to the second date.
    QCOMPARE(AlarmRecordLookup::findRow(r.alarms[0].target, f.contacts, f.messages), contact);
    QCOMPARE(AlarmRecordLookup::findRow(r.alarms[1].target, f.contacts, f.messages), contact);
    QCOMPARE(AlarmRecordLookup::findRow(r.alarms[3].target, f.dates, f.messages), date);

    // The kind text is compared without regard to case.
    AlarmTarget upper = r.alarms[1].target;
    upper.dayKind = QStringLiteral("JAHRESTAG");
    QCOMPARE(AlarmRecordLookup::findRow(upper, f.contacts, f.messages), contact);
    // A kind that names none of the contact events finds no row, even though name and date still
    // match the contact.
    upper.dayKind = QStringLiteral("Hochzeit");
    QCOMPARE(AlarmRecordLookup::findRow(upper, f.contacts, f.messages), -1);

    // A record changed since the alarm is not found.
    f.dates.setSubItem(date, 1, QStringLiteral("10:00"));
    // The target is a copy made when the alarm was found and still says 09:30. Sub-items count
    // from 0 after the caption, so sub-item 1 is the due time that addDate() writes as field 2.
    QCOMPARE(AlarmRecordLookup::findRow(r.alarms[3].target, f.dates, f.messages), -1);
    f.contacts.setSubItem(contact, 0, QStringLiteral("Hannes"));
    // The other Hans Meier is still in the list, but his birthday is another day, so he must not
    // be returned in place of the renamed contact.
    QCOMPARE(AlarmRecordLookup::findRow(r.alarms[0].target, f.contacts, f.messages), -1);
}

// A window opens at the first tick at or after the due time minus the lead. For 00:04 and a lead
// of 10 that is 23:54:00, so the run at 23:54:17 opens it, and the key is that of the date's own
// day, 16 June.
void TestAlarmEngine::aroundMidnightEachDateOnceOnItsOwnDay_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("dueDate");
    QTest::addColumn<QString>("dueTime");
    QTest::addColumn<QString>("opens"); // the run that opens its one window, and its "Am:"

    // clang-format off
    QTest::newRow("lead 10, next day without a time") << 10 << "2027-06-16" << ""      << "23:50:17 16.06.2027";
    QTest::newRow("lead 10, next day at 00:00")       << 10 << "2027-06-16" << "00:00" << "23:50:17 16.06.2027";
    QTest::newRow("lead 10, next day at 00:04")       << 10 << "2027-06-16" << "00:04" << "23:54:17 16.06.2027";
    // 00:05:17 is the last run of the loop in the test, so a due time later than this would open
    // no window at all.
    QTest::newRow("lead 10, next day at 00:15")       << 10 << "2027-06-16" << "00:15" << "00:05:17 16.06.2027";
    QTest::newRow("lead 10, the day's last minute")   << 10 << "2027-06-15" << "23:59" << "23:49:17 15.06.2027";
    QTest::newRow("lead 10, the day's 23:50")         << 10 << "2027-06-15" << "23:50" << "23:40:17 15.06.2027";
    // A date without a time belongs to the start of its day. With no lead it opens in the first
    // run after midnight, not in the last one before it.
    QTest::newRow("lead 0, next day without a time")  << 0  << "2027-06-16" << ""      << "00:00:17 16.06.2027";
    QTest::newRow("lead 0, next day at 00:00")        << 0  << "2027-06-16" << "00:00" << "00:00:17 16.06.2027";
    QTest::newRow("lead 0, next day at 00:03")        << 0  << "2027-06-16" << "00:03" << "00:03:17 16.06.2027";
    QTest::newRow("lead 0, the day's last minute")    << 0  << "2027-06-15" << "23:59" << "23:59:17 15.06.2027";
    // clang-format on
}

void TestAlarmEngine::aroundMidnightEachDateOnceOnItsOwnDay()
{
    QFETCH(int, minutes);
    QFETCH(QString, dueDate);
    QFETCH(QString, dueTime);
    QFETCH(QString, opens);

    Fixture f;
    f.addDate(QStringLiteral("Abflug"), dueDate, dueTime);
    // Seconds past the minute, as a timer started at any moment ticks.
    const QDateTime from = at("2027-06-15 23:40").addSecs(17);
    const std::vector<Opened> opened = f.runEveryMinute(from, at("2027-06-16 00:05").addSecs(17), allOn(minutes));
    QStringList shown;
    for (const Opened &o : opened)
        shown << o.run.toString(QStringLiteral("HH:mm:ss ")) + o.alarm.dayKey;
    // Comparing the whole list shows that one window opened and no second one followed in the
    // later runs. A mismatch ends the test here, so front() below has an element.
    QCOMPARE(shown, QStringList{opens});
    QCOMPARE(opened.front().alarm.time, dueTime);
    QCOMPARE(f.memory.rowCount(), 1);
    // The expected text starts with the time and a space, nine characters in all; what remains is
    // the day key.
    QCOMPARE(f.memory.row(0).caption(), opens.mid(9));
}

// The rows change the list between runs. A date closer than its lead must open at the next tick,
// and a date moved to another time must open again, because its time is part of what is
// remembered.
void TestAlarmEngine::shortNotice_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("dueTime");
    QTest::addColumn<QString>("enteredAt"); // empty: there before the first run
    QTest::addColumn<QString>("movedAt");
    QTest::addColumn<QString>("movedTo");
    QTest::addColumn<QStringList>("opens"); // each run that opens a window, and its "Um:"

    // clang-format off
    QTest::newRow("entered two minutes ahead")
        << 10 << "12:04" << "12:02:00" << "" << "" << QStringList{"12:02:17 12:04"};
    // The regular moment, 12:01, had passed when the date was entered at 12:02. It opens at the
    // next tick instead of being missed.
    QTest::newRow("entered two minutes ahead, lead 3")
        << 3 << "12:04" << "12:02:00" << "" << "" << QStringList{"12:02:17 12:04"};
    QTest::newRow("entered twenty minutes ahead")
        << 10 << "12:22" << "12:02:00" << "" << "" << QStringList{"12:12:17 12:22"};
    QTest::newRow("left alone")
        << 10 << "12:20" << "" << "" << "" << QStringList{"12:10:17 12:20"};
    // At 12:11:00 the new time 12:14 is already within the lead, so the very next run opens it.
    // The remembered row for 12:20 does not hold it back.
    QTest::newRow("moved a few minutes ahead after its alarm")
        << 10 << "12:20" << "" << "12:11:00" << "12:14" << QStringList{"12:10:17 12:20", "12:11:17 12:14"};
    // 12:25 is not yet within the lead when the date is moved, so its second window waits for
    // 12:15.
    QTest::newRow("moved later after its alarm")
        << 10 << "12:20" << "" << "12:11:00" << "12:25" << QStringList{"12:10:17 12:20", "12:15:17 12:25"};
    // The date was moved before 12:20 came within the lead, so a single window opens, for the new
    // time.
    QTest::newRow("moved ahead before its alarm")
        << 10 << "12:20" << "" << "12:05:00" << "12:08" << QStringList{"12:05:17 12:08"};
    // At 12:11:17 the new time has passed, so the move brings no second window.
    QTest::newRow("moved into the past after its alarm")
        << 10 << "12:20" << "" << "12:11:00" << "12:05" << QStringList{"12:10:17 12:20"};
    // clang-format on
}

void TestAlarmEngine::shortNotice()
{
    QFETCH(int, minutes);
    QFETCH(QString, dueTime);
    QFETCH(QString, enteredAt);
    QFETCH(QString, movedAt);
    QFETCH(QString, movedTo);
    QFETCH(QStringList, opens);

    Fixture f;
    const QDate day(2024, 5, 6);
    const auto moment = [day](const QString &time) {
        return QDateTime(day, QTime::fromString(time, QStringLiteral("HH:mm:ss")));
    };
    // A row of -1 means the date has not been entered yet; the callback below then adds it once
    // its moment has come.
    int row = enteredAt.isEmpty() ? f.addDate(QStringLiteral("Anruf"), QStringLiteral("2024-05-06"), dueTime) : -1;
    // Called before each run, so a change stamped 12:02:00 is first seen by the run at 12:02:17.
    // The row is captured by reference, which keeps the date from being added again; a move writes
    // the same time again on later runs.
    const auto edit = [&](const QDateTime &now) {
        if (row < 0 && now >= moment(enteredAt))
            row = f.addDate(QStringLiteral("Anruf"), QStringLiteral("2024-05-06"), dueTime);
        if (!movedAt.isEmpty() && now >= moment(movedAt))
            f.dates.setField(row, DateRecord::DueTime, movedTo);
    };
    QStringList shown;
    for (const Opened &o : f.runEveryMinute(moment("12:00:17"), moment("12:30:17"), allOn(minutes), edit))
        shown << o.run.toString(QStringLiteral("HH:mm:ss ")) + o.alarm.time;
    QCOMPARE(shown, opens);
}

// A first run without old alarms reaches back to the program start, that minute included, so dates
// that fell due between the start and switching on are not lost. The stamp of the last run plays
// no part in it.
void TestAlarmEngine::quietStartLooksFromTheProgramStart_data()
{
    QTest::addColumn<QDateTime>("programStart");
    QTest::addColumn<QDateTime>("now"); // the first run, when the alarm is switched on
    QTest::addColumn<bool>("fullDay");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("check open five minutes")
        << at("2024-05-06 12:00") << at("2024-05-06 12:05") << false
        << QStringList{"06.05.2024 Termin: 12:00", "06.05.2024 Termin: 12:03", "06.05.2024 Termin: 12:15"};
    // With start and now the same, the horizon is 12:10, so 12:15 from the row above is not
    // reached yet.
    QTest::newRow("switched on at the start") << at("2024-05-06 12:00") << at("2024-05-06 12:00") << false
                                              << QStringList{"06.05.2024 Termin: 12:00", "06.05.2024 Termin: 12:03"};
    QTest::newRow("no start known: from now")
        << QDateTime() << at("2024-05-06 12:05") << false << QStringList{"06.05.2024 Termin: 12:15"};
    // A start later than now cannot be the lower edge. The run then looks from now on, as it does
    // when no start is known.
    QTest::newRow("start after now, the clock set back")
        << at("2024-05-06 12:30") << at("2024-05-06 12:05") << false << QStringList{"06.05.2024 Termin: 12:15"};
    // The horizon is 00:13 on 7 May, so this is a full-day run for that day and brings its
    // birthday. From 6 May just the time since the start counts: 23:59 is in, 23:57 and that day's
    // birthday are out, and 00:14 is a minute too late.
    QTest::newRow("check open across midnight")
        << at("2024-05-06 23:58") << at("2024-05-07 00:03") << true
        << QStringList{"07.05.2024 Geburtstag: Eva Schulz (44.)", "06.05.2024 Termin: 23:59",
                       "07.05.2024 Termin: 00:05", "07.05.2024 Termin: 00:10"};
    QTest::newRow("start before midnight, horizon past it")
        << at("2024-05-06 23:55") << at("2024-05-06 23:55") << true
        << QStringList{"07.05.2024 Geburtstag: Eva Schulz (44.)", "06.05.2024 Termin: 23:57",
                       "06.05.2024 Termin: 23:59", "07.05.2024 Termin: 00:05"};
}

void TestAlarmEngine::quietStartLooksFromTheProgramStart()
{
    QFETCH(QDateTime, programStart);
    QFETCH(QDateTime, now);
    QFETCH(bool, fullDay);
    QFETCH(QStringList, texts);

    Fixture f;
    for (const char *time : {"11:59", "12:00", "12:03", "12:15", "12:16", "23:57", "23:59"})
        f.addDate(QString::fromLatin1(time), QStringLiteral("2024-05-06"), QString::fromLatin1(time));
    for (const char *time : {"00:05", "00:10", "00:14"})
        f.addDate(QString::fromLatin1(time), QStringLiteral("2024-05-07"), QString::fromLatin1(time));
    f.addContact(QStringLiteral("Meier"), QStringLiteral("Hans"), {{kBirthday, QStringLiteral("1980-05-06")}});
    f.addContact(QStringLiteral("Schulz"), QStringLiteral("Eva"), {{kBirthday, QStringLiteral("1980-05-07")}});
    f.programStart = programStart;

    // The stamp is the same in all rows. Had it set the lower edge, 11:59 would turn up in the
    // rows around noon.
    const AlarmRunResult r = f.run(now, at("2024-05-05 18:00"), true, allOn(10));
    QCOMPARE(r.fullDayRun, fullDay);
    QCOMPARE(keyedTextsOf(r), texts);
}

// The expected moments include the offset, since the time alone does not say which 02:20 is meant.
// The rows hold dates and texts rather than local moments, because they are built before the test
// chooses its time zone.
void TestAlarmEngine::nightsTheClocksChange_data()
{
    QTest::addColumn<QDate>("night");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("dueTime");
    QTest::addColumn<QString>("opens"); // the run that opens its one window, as the clock shows it

    // clang-format off
    // Back at 03:00 CEST to 02:00 CET: the lead is real time.
    const QDate back(2027, 10, 31);
    QTest::newRow("back: 03:30, lead 10")   << back << 10 << "03:30" << "2027-10-31T03:20:17+01:00";
    // 70 real minutes before 03:30 CET is 02:20 CET, the second time the clock shows 02:20 that
    // night. Counting by the clock's face alone could not tell it from the first.
    QTest::newRow("back: 03:30, lead 70")   << back << 70 << "03:30" << "2027-10-31T02:20:17+01:00";
    QTest::newRow("back: 01:30, lead 10")   << back << 10 << "01:30" << "2027-10-31T01:20:17+02:00";
    QTest::newRow("back: 03:00, lead 0")    << back << 0  << "03:00" << "2027-10-31T03:00:17+01:00";
    QTest::newRow("back: no time, lead 10") << back << 10 << ""      << "2027-10-30T23:50:17+02:00";
    // The clock reads 02:00 to 02:59 twice that night: the first reading counts.
    QTest::newRow("back: 02:30, lead 10")   << back << 10 << "02:30" << "2027-10-31T02:20:17+02:00";
    QTest::newRow("back: 02:30, lead 0")    << back << 0  << "02:30" << "2027-10-31T02:30:17+02:00";

    // Forward at 02:00 CET to 03:00 CEST.
    const QDate forward(2027, 3, 28);
    QTest::newRow("forward: 03:30, lead 10")   << forward << 10 << "03:30" << "2027-03-28T03:20:17+02:00";
    // 03:30 CEST is 01:30 UTC. 70 minutes earlier is 00:20 UTC, which the clock shows as 01:20
    // CET; subtracting on the clock's face would give 02:20, a time that does not exist that
    // night.
    QTest::newRow("forward: 03:30, lead 70")   << forward << 70 << "03:30" << "2027-03-28T01:20:17+01:00";
    QTest::newRow("forward: 01:59, lead 0")    << forward << 0  << "01:59" << "2027-03-28T01:59:17+01:00";
    QTest::newRow("forward: no time, lead 10") << forward << 10 << ""      << "2027-03-27T23:50:17+01:00";
    // The clock never reads 02:00 to 02:59 that night: such a date falls due once, as it jumps
    // to 03:00, and alarms its lead before.
    QTest::newRow("forward: 02:30 skipped, lead 10") << forward << 10 << "02:30" << "2027-03-28T01:50:17+01:00";
    // With no lead, the first run after the jump opens the date: 01:59:17 is followed one minute
    // later by 03:00:17.
    QTest::newRow("forward: 02:30 skipped, lead 0")  << forward << 0  << "02:30" << "2027-03-28T03:00:17+02:00";
    QTest::newRow("forward: 02:00 skipped, lead 0")  << forward << 0  << "02:00" << "2027-03-28T03:00:17+02:00";
    // clang-format on
}

void TestAlarmEngine::nightsTheClocksChange()
{
    QFETCH(QDate, night);
    QFETCH(int, minutes);
    QFETCH(QString, dueTime);
    QFETCH(QString, opens);

    // Comes before the first local time in the test and lives until its end, because the due
    // times, the runs and the expected offsets all have to refer to the same zone.
    const LocalZone berlin("Europe/Berlin");
    Fixture f;
    f.addDate(QStringLiteral("Nachtzug"), night.toString(QStringLiteral("yyyy-MM-dd")), dueTime);
    const QDateTime from(night.addDays(-1), QTime(23, 30, 17));
    // From 23:30 to 05:00 the clock shows five and a half hours, but 390 real minutes pass in
    // October and 270 in March. The loop follows the real minutes.
    const std::vector<Opened> opened = f.runEveryMinute(from, QDateTime(night, QTime(5, 0, 17)), allOn(minutes));
    QStringList shown;
    for (const Opened &o : opened)
        shown << withOffset(o.run);
    QCOMPARE(shown, QStringList{opens});
    QCOMPARE(opened.front().alarm.dayKey, AlarmEngine::dayKey(night));
    // The alarm keeps the time as entered, so a date at 02:30 still shows 02:30 on the night when
    // the clock skips it.
    QCOMPARE(opened.front().alarm.time, dueTime);
}

// Supplies main() with a core application and no GUI. The include after it is needed because the
// Q_OBJECT class is declared in this source file, not in a header, so its generated code has to be
// compiled here.
QTEST_GUILESS_MAIN(TestAlarmEngine)
#include "tst_alarmengine.moc"
