#pragma once

#include <QString>

struct Settings;

// The settings of section Alarm (and the debug switch) as the alarm reads them at every run.
// The switches keep their setting text: only the exact text "1" counts as on.
struct AlarmOptions
{
    QString ContactsAlarmActivated;
    QString DatesAlarmActivated;
    QString AlarmAudioSignal;
    QString AlarmAudioSignalRepeat;
    QString ShowAlsoOldAlarmsOfTheDayAtProgramstart;
    int AlarmMinutesBefore = 10;
    // Debug mode (setting Debug "1"): the stamp file keeps a log line per run.
    bool debugMode = false;

    static AlarmOptions fromSettings(const Settings &settings);

    static bool isOn(const QString &switchText) { return switchText == QLatin1String("1"); }

    bool contactsOn() const { return isOn(ContactsAlarmActivated); }
    bool datesOn() const { return isOn(DatesAlarmActivated); }
    bool soundOn() const { return isOn(AlarmAudioSignal); }
    bool soundRepeats() const { return soundOn() && isOn(AlarmAudioSignalRepeat); }
    bool showOldAlarmsAtStart() const { return isOn(ShowAlsoOldAlarmsOfTheDayAtProgramstart); }
};
