#pragma once

#include "app/widgets/commandtable.h"
#include "lists/listtable.h"

#include <QObject>

#include <memory>

class AlarmController;
class AlarmWindows;
class QMenu;
class QWidget;
class RecordSelector;
class ShellHost;
class SoundPlayer;
struct AlarmTarget;

// The alarm on the main window: the switch (`ButtonGlobalAlarmEin`, `ButtonGlobalAlarmAus`, the
// tool button and its menu `PopupMenuGlobalAlarmMenu`), `TimerAlarm` through the AlarmController,
// the alarm windows and the list of the alarms shown since start.
class AlarmSwitch : public QObject
{
    Q_OBJECT

public:
    // `window` is the main window: it holds the tool button and the menu entries.
    AlarmSwitch(ShellHost &host, QWidget *window, RecordSelector &records);
    ~AlarmSwitch() override;

    QList<CommandBinding> commandBindings();

    void ButtonGlobalAlarmEinClick();
    void ButtonGlobalAlarmAusClick();
    void ToolButtonAlarmClick();
    // "Öffnen" of an alarm window: the alarm's record selected in its view, the window back from
    // the notification area.
    void openAlarmRecord(const AlarmTarget &target);

    // The switch and TimerAlarm.
    AlarmController &alarm() { return *m_alarm; }
    // The alarm windows opened since start.
    AlarmWindows &alarmWindows() { return *m_alarmWindows; }
    // JvListViewAlarmBereitsAngezeigt: the alarms shown since start.
    ListTable &alarmsShownTable() { return m_alarmsShown; }

private:
    // The tool button's caption and the menu entries as the switch stands.
    void applyAlarmSwitchState();

    ShellHost &m_host;
    QWidget *m_window;
    RecordSelector &m_records;
    QMenu *PopupMenuGlobalAlarmMenu = nullptr;
    ListTable m_alarmsShown;
    // Declared in this order so that the switch goes before the windows it opens.
    std::unique_ptr<SoundPlayer> m_sound;
    std::unique_ptr<AlarmWindows> m_alarmWindows;
    std::unique_ptr<AlarmController> m_alarm;
};
