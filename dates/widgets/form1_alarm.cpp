#include "app/widgets/form1.h"

#include "app/widgets/commands.h"
#include "dates/alarmcontroller.h"
#include "dates/alarmoptions.h"
#include "dates/alarmrecordlookup.h"
#include "dates/widgets/alarmwindows.h"
#include "platform/services.h"
#include "platform/widgets/desktopsoundplayer.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>

namespace {

const QString kToolButtonAlarm = QStringLiteral("ToolButtonAlarm");
const QStringList kAlarmOnEntries = {QStringLiteral("MenuEreignisseAlarmEin"), QStringLiteral("PopupMenuGlobalAlarmMenuEin")};
const QStringList kAlarmOffEntries = {QStringLiteral("MenuEreignisseAlarmAus"), QStringLiteral("PopupMenuGlobalAlarmMenuAus")};

} // namespace

void TForm1::setUpAlarm()
{
    AlarmMemory::setUpColumns(alarmsShownTable);
    m_sound = std::make_unique<DesktopSoundPlayer>();
    m_alarmWindows = std::make_unique<AlarmWindows>(
        this, *m_sound, [this] { return m_alarm->soundFile(); }, [this](const AlarmTarget &target) { openAlarmRecord(target); });
    m_alarm = std::make_unique<AlarmController>(m_state, m_messages, contactsTable, datesTable, alarmsShownTable,
                                                *m_alarmWindows, *m_sound, [this] { return alarmOptionsFromSettings(); });
    connect(m_alarm.get(), &AlarmController::switchChanged, this, &TForm1::applyAlarmSwitchState);
    if (auto *off = findChild<QAbstractButton *>(QStringLiteral("ButtonGlobalAlarmAus")))
        Commands::connect(off, this, &TForm1::ButtonGlobalAlarmAusClick);
    applyAlarmSwitchState();
}

AlarmOptions TForm1::alarmOptionsFromSettings() const
{
    // Read at every run, so that the settings dialog's changes count from the next minute on.
    AlarmOptions options;
    options.ContactsAlarmActivated = m_settings.ContactsAlarmActivated;
    options.DatesAlarmActivated = m_settings.DatesAlarmActivated;
    options.AlarmAudioSignal = m_settings.AlarmAudioSignal;
    options.AlarmAudioSignalRepeat = m_settings.AlarmAudioSignalRepeat;
    options.ShowAlsoOldAlarmsOfTheDayAtProgramstart = m_settings.ShowAlsoOldAlarmsOfTheDayAtProgramstart;
    options.AlarmMinutesBefore = m_settings.AlarmMinutesBefore;
    options.debugMode = m_settings.DebugMode;
    return options;
}

void TForm1::applyAlarmSwitchState()
{
    const AlarmSwitchState s = m_alarm->switchState();
    if (auto *button = findChild<QAbstractButton *>(kToolButtonAlarm))
        button->setText(s.toolButtonCaption);
    for (const QString &name : kAlarmOnEntries) {
        if (auto *entry = findChild<QAction *>(name))
            entry->setEnabled(s.onEntriesEnabled);
    }
    for (const QString &name : kAlarmOffEntries) {
        if (auto *entry = findChild<QAction *>(name))
            entry->setEnabled(s.offEntriesEnabled);
    }
}

void TForm1::ButtonGlobalAlarmEinClick()
{
    m_alarm->switchOn();
}

void TForm1::ButtonGlobalAlarmAusClick()
{
    m_alarm->switchOff();
}

bool TForm1::isViewShown(const QString &panelName) const
{
    // Asked of the window, not the screen: in the notification area nothing is on screen.
    const auto *panel = findChild<QWidget *>(panelName);
    return panel && panel->isVisibleTo(this);
}

void TForm1::openAlarmRecord(const AlarmTarget &target)
{
    const bool isDate = target.kind == AlarmKind::Date;
    if (!isViewShown(isDate ? QStringLiteral("PanelTermine") : QStringLiteral("PanelKontakte"))) {
        if (isDate)
            ToolButtonTermineClick();
        else
            ToolButtonKontakteClick();
        Services::processEvents();
    }

    ListTable &table = isDate ? datesTable : contactsTable;
    const int row = AlarmRecordLookup::findRow(target, table, m_messages);
    if (row >= 0) {
        // The list's selection handler fills the editing panel.
        table.setSelectedIndex(row);
        if (auto *list = findChild<QAbstractItemView *>(isDate ? QStringLiteral("JvListViewTermine")
                                                                : QStringLiteral("JvListViewKontakte"))) {
            list->setFocus();
            if (list->model())
                list->scrollTo(list->model()->index(row, 0));
        }
    }

    try {
        restoreForAlarmRecord();
    } catch (const std::exception &error) {
        qWarning("Bringing the main window back failed: %s", error.what());
    }
}

void TForm1::restoreForAlarmRecord()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    if (isHidden())
        show();
    raise();
    activateWindow();
}
