/*
 * Drives the alarm check from a one-minute timer, and the repeated sound of an alarm window from a
 * separate one. Each tick gathers options, clock, stamp file and shared state into one input, lets
 * AlarmEngine decide what is due, then opens the windows, records them in the memory and stamps
 * the run. The order matters: memory and stamp are what the next run reads to tell which alarms
 * are still new.
 */
#include "dates/alarmcontroller.h"

#include "app/appstate.h"
#include "lists/listtable.h"
#include "config/messagetable.h"
#include "dates/alarmstampfile.h"
#include "platform/services.h"
#include "platform/soundplayer.h"

#include <utility>

namespace {

// Marks a run (and its error message) as open for as long as it lasts.
class BusyScope
{
public:
    // Not nestable: the destructor clears the flag outright instead of restoring its earlier
    // value, so the flag has to be tested before a scope is made.
    explicit BusyScope(bool &busy) : m_busy(busy) { m_busy = true; }
    ~BusyScope() { m_busy = false; }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    bool &m_busy;
};

} // namespace

AlarmController::AlarmController(AppState &state, const MessageTable &messages, const ListTable &contacts,
                                 const ListTable &dates, ListTable &memory, AlarmWindowSink &windows,
                                 SoundPlayer &sound, OptionsSource options, QObject *parent)
    : QObject(parent), m_state(state), m_messages(messages), m_contacts(contacts), m_dates(dates), m_memory(memory),
      m_windows(windows), m_sound(sound), m_options(std::move(options))
{
    m_timer.setObjectName(QStringLiteral("TimerAlarm"));
    m_timer.setInterval(kTimerAlarmIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &AlarmController::TimerAlarmTimer);
}

void AlarmController::switchOn()
{
    // Started before the signal, because switchState() reads the timer and a listener would
    // otherwise still see the switch off.
    m_timer.start();
    Q_EMIT switchChanged();
    TimerAlarmTimer();
}

void AlarmController::switchOff()
{
    m_timer.stop();
    Q_EMIT switchChanged();
}

AlarmSwitchState AlarmController::switchState() const
{
    AlarmSwitchState s;
    s.on = isOn();
    s.toolButtonCaption = m_messages[s.on ? Msg::AlarmOn : Msg::AlarmOff];
    s.onEntriesEnabled = !s.on;
    s.offEntriesEnabled = s.on;
    return s;
}

QString AlarmController::soundFile() const
{
    return m_state.ProgramDir + kSoundFileName;
}

void AlarmController::TimerAlarmTimer()
{
    if (m_busy)
        return;
    // Declared outside the try, so that the flag stays set while the catch block shows its
    // message.
    const BusyScope busy(m_busy);
    try {
        runOnce();
    } catch (...) {
        // A timer handler must not let anything escape into the event loop.
        try {
            Services::messageBoxes().notice(m_messages[Msg::AlarmFailed]);
        } catch (...) {
        }
    }
}

void AlarmController::runOnce()
{
    const AlarmOptions options = m_options();
    const AlarmStampFile stamp(m_state.DataDir);

    AlarmRunInput input;
    input.now = Services::clock().now();
    input.lastRun = stamp.lastRun();
    input.programStart = m_state.ProgramStartTime;
    input.firstRun = m_state.AlarmFirstRun;
    input.options = options;
    input.windowOffset = m_state.AlarmWindowOffset;

    const AlarmRunResult result = AlarmEngine::run(input, m_contacts, m_dates, m_memory, m_messages);
    for (const Alarm &alarm : result.alarms) {
        // Remembered once its window is open: an alarm whose window failed comes again.
        m_windows.openAlarmWindow(alarm);
        AlarmMemory::remember(m_memory, alarm);
        // Stored window by window, so a run that breaks off halfway leaves the cascade just after
        // the last window opened: 16 gives 24, 296 gives 0.
        m_state.AlarmWindowOffset = AlarmEngine::nextCascadeOffset(alarm.cascadeOffset);
    }
    if (result.playSound)
        SoundPlayer::playIfPresent(m_sound, soundFile());
    // Reached only when nothing above threw. After a failure the first-run flag and the old stamp
    // remain, so the next run can look back as far again, while the memory holds back what was
    // already shown.
    m_state.AlarmFirstRun = false;
    stamp.markRun(Services::clock().now(), options.debugMode, result.log);
}

AlarmRepeatSignal::AlarmRepeatSignal(SoundPlayer &sound, const QString &soundFile, QObject *parent)
    : QObject(parent), m_sound(sound), m_soundFile(soundFile)
{
    m_timer.setObjectName(QStringLiteral("TimerAlarmAnzeigeAudioSignalRepeat"));
    m_timer.setInterval(kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &AlarmRepeatSignal::TimerAlarmAnzeigeAudioSignalRepeatTimer);
}

void AlarmRepeatSignal::start()
{
    m_timer.start();
}

void AlarmRepeatSignal::stop()
{
    m_timer.stop();
}

void AlarmRepeatSignal::TimerAlarmAnzeigeAudioSignalRepeatTimer()
{
    SoundPlayer::playIfPresent(m_sound, m_soundFile);
}
