/*
 * Copies the alarm settings and the debug switch into a plain AlarmOptions value, so that a run
 * keeps the values it began with even if the settings change meanwhile.
 */
#include "dates/alarmoptions.h"

#include "config/settings.h"

AlarmOptions AlarmOptions::fromSettings(const Settings &settings)
{
    AlarmOptions options;
    options.ContactsAlarmActivated = settings.ContactsAlarmActivated;
    options.DatesAlarmActivated = settings.DatesAlarmActivated;
    options.AlarmAudioSignal = settings.AlarmAudioSignal;
    options.AlarmAudioSignalRepeat = settings.AlarmAudioSignalRepeat;
    options.ShowAlsoOldAlarmsOfTheDayAtProgramstart = settings.ShowAlsoOldAlarmsOfTheDayAtProgramstart;
    options.AlarmMinutesBefore = settings.AlarmMinutesBefore;
    options.debugMode = settings.DebugMode;
    return options;
}
