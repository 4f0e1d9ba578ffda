#pragma once

struct Settings;

// The settings of section Alarm (and the debug switch) as the alarm reads them at every run.
struct AlarmOptions
{
    bool ContactsAlarmActivated = false;
    bool DatesAlarmActivated = false;
    bool AlarmAudioSignal = false;
    bool AlarmAudioSignalRepeat = false;
    bool ShowAlsoOldAlarmsOfTheDayAtProgramstart = false;
    int AlarmMinutesBefore = 10;
    // Debug mode (setting Debug "1"): the stamp file keeps a log line per run.
    bool debugMode = false;

    static AlarmOptions fromSettings(const Settings &settings);

    bool contactsOn() const { return ContactsAlarmActivated; }
    bool datesOn() const { return DatesAlarmActivated; }
    bool soundOn() const { return AlarmAudioSignal; }
    bool soundRepeats() const { return AlarmAudioSignal && AlarmAudioSignalRepeat; }
    bool showOldAlarmsAtStart() const { return ShowAlsoOldAlarmsOfTheDayAtProgramstart; }
};
