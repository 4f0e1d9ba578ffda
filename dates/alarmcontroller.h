#pragma once

#include "dates/alarmengine.h"
#include "dates/alarmoptions.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

struct AppState;
class ListTable;
class MessageTable;
class SoundPlayer;

// Opens the alarm windows (TOKBottomDlgAlarmAnzeige); the GUI implements it, tests replace it.
class AlarmWindowSink
{
public:
    virtual ~AlarmWindowSink() = default;
    // Creates one alarm window owned by the main window, fills it from `alarm`, places it at the
    // main window's Top and Left + 30 + alarm.cascadeOffset, starts its repeat signal when
    // alarm.repeatSound, and shows it without waiting.
    virtual void openAlarmWindow(const Alarm &alarm) = 0;
};

// What the alarm switch shows: the caption of ToolButtonAlarm and which of the on entries
// (MenuEreignisseAlarmEin, PopupMenuGlobalAlarmMenuEin) and off entries
// (MenuEreignisseAlarmAus, PopupMenuGlobalAlarmMenuAus) are enabled.
struct AlarmSwitchState
{
    bool on = false;
    QString toolButtonCaption;
    bool onEntriesEnabled = true;
    bool offEntriesEnabled = false;
};

// The alarm switch and TimerAlarm: while on, one alarm run a minute.
class AlarmController : public QObject
{
    Q_OBJECT

public:
    static constexpr int kTimerAlarmIntervalMs = 60000;
    static inline const QString kSoundFileName = QStringLiteral("notify.wav");

    using OptionsSource = std::function<AlarmOptions()>;

    // `options` is read at every run. The lists and the memory belong to the main window.
    AlarmController(AppState &state, const MessageTable &messages, const ListTable &contacts, const ListTable &dates,
                    ListTable &memory, AlarmWindowSink &windows, SoundPlayer &sound, OptionsSource options,
                    QObject *parent = nullptr);

    // ButtonGlobalAlarmEinClick: switch on, then one run at once.
    void switchOn();
    // ButtonGlobalAlarmAusClick: switch off; open alarm windows stay.
    void switchOff();

    bool isOn() const { return m_timer.isActive(); }
    AlarmSwitchState switchState() const;

    // TimerAlarmTimer: one alarm run. A tick that comes while a run or its error message is still
    // open is skipped. Errors show Msg::AlarmFailed; the run then leaves its state and the stamp alone.
    void TimerAlarmTimer();

    // ProgramDir + "notify.wav".
    QString soundFile() const;

    const QTimer &timer() const { return m_timer; }

Q_SIGNALS:
    // The switch changed: apply switchState() to the tool button and the menus.
    void switchChanged();

private:
    void runOnce();

    AppState &m_state;
    const MessageTable &m_messages;
    const ListTable &m_contacts;
    const ListTable &m_dates;
    ListTable &m_memory;
    AlarmWindowSink &m_windows;
    SoundPlayer &m_sound;
    OptionsSource m_options;
    QTimer m_timer;
    bool m_busy = false;
};

// TimerAlarmAnzeigeAudioSignalRepeat of one alarm window: the sound again every two minutes
// until the window stops it.
class AlarmRepeatSignal : public QObject
{
    Q_OBJECT

public:
    static constexpr int kIntervalMs = 120000;

    AlarmRepeatSignal(SoundPlayer &sound, const QString &soundFile, QObject *parent = nullptr);

    void start();
    void stop();
    bool isActive() const { return m_timer.isActive(); }
    const QTimer &timer() const { return m_timer; }

    // TimerAlarmAnzeigeAudioSignalRepeatTimer: plays the sound once; errors are ignored.
    void TimerAlarmAnzeigeAudioSignalRepeatTimer();

private:
    SoundPlayer &m_sound;
    QString m_soundFile;
    QTimer m_timer;
};
