#pragma once

#include "dates/alarmoptions.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

class ListTable;
class MessageTable;

enum class AlarmKind { Contact, Date };

// What an alarm window keeps in its hidden fields so that "Öffnen" finds its record again.
struct AlarmTarget
{
    AlarmKind kind = AlarmKind::Date; // CheckBoxAlarmAnzeigeKontakt / CheckBoxAlarmAnzeigeTermin
    QString lastname; // LabeledEditAlarmAnzeigeNachname (contact events)
    QString firstname; // LabeledEditAlarmAnzeigeVorname (contact events)
    QString date; // LabeledEditAlarmAnzeigeDatum: the event's stored date, or DueDate
    QString dayKind; // LabeledEditAlarmAnzeigeTag: Msg::BirthdayKind, AnniversaryKind or DayOfDeathKind
    QString topic; // LabeledEditAlarmAnzeigeThema (dates)
    QString dueTime; // LabeledEditAlarmAnzeigeZeit (dates)
};

// One alarm window to open.
struct Alarm
{
    AlarmTarget target;
    QString dayKey; // LabelAlarmAnzeigeDatumWert, DD.MM.YYYY; memory column "Datum"
    QString time; // LabelAlarmAnzeigeZeitWert and memory "Zeit": the DueTime; empty for contacts
    QString text; // the one line of MemoAlarmAnzeigeThema; memory "Thema"
    bool repeatSound = false; // show ButtonAlarmAnzeigeAudioSignalRepeatAbschalten and start the repeat
    int cascadeOffset = 0; // the window's Top and Left: the main window's + 30 + this

    bool isContactEvent() const { return target.kind == AlarmKind::Contact; }
    // The "Um:" label is shown for dates only.
    bool showsTime() const { return !isContactEvent(); }
};

struct AlarmRunInput
{
    QDateTime now;
    QDateTime lastRun; // the last completed run; invalid when there was none
    QDateTime programStart; // where the quiet first run looks from; invalid: from now
    bool firstRun = false; // AlarmFirstRun
    AlarmOptions options;
    int windowOffset = 0; // AlarmWindowOffset before the run
};

struct AlarmRunResult
{
    bool fullDayRun = false;
    std::vector<Alarm> alarms; // in the order found; none of them in the memory yet
    bool playSound = false; // the run's one sound
    QString log; // the run's line in the debug log, without date and time
    int windowOffset = 0; // AlarmWindowOffset once the run's windows are placed
};

// One alarm run: which dates and contact events fall due and have not been shown yet. Reads
// nothing but its arguments. It reckons in real elapsed time in the local zone; the days of the
// dates and the day keys are calendar days.
namespace AlarmEngine {

AlarmRunResult run(const AlarmRunInput &input, const ListTable &contacts, const ListTable &dates,
                   const ListTable &memory, const MessageTable &messages);

// The cascade of the alarm windows: 8 further per window, back to 0 past 300.
int nextCascadeOffset(int offset);

// DD.MM.YYYY, day and month two digits, year unpadded.
QString dayKey(QDate date);

} // namespace AlarmEngine

// JvListViewAlarmBereitsAngezeigt: the alarms shown since start; rows are only ever added.
namespace AlarmMemory {

void setUpColumns(ListTable &memory); // "Datum", "Zeit", "Thema"
void remember(ListTable &memory, const Alarm &alarm);

} // namespace AlarmMemory
