/*
 * Connects the alarm to the main window: creates the controller with its sound player and windows,
 * mirrors its switch in the button and menu entries, and brings up the record an alarm belongs to.
 * Switching goes through the controller, whose signal then updates the controls; the click
 * handlers do not touch them directly.
 */
#include "shell/form1.h"

#include "ui_form1.h"

#include "dates/alarmcontroller.h"
#include "dates/alarmoptions.h"
#include "dates/alarmrecordlookup.h"
#include "dates/widgets/alarmwindows.h"
#include "platform/services.h"
#include "platform/widgets/desktopsoundplayer.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace {

const QString kToolButtonAlarm = QStringLiteral("ToolButtonAlarm");
// Object names that findChild looks up: each state has one entry in the events menu and one in the
// popup menu, and both must be kept in step.
const QStringList kAlarmOnEntries = {QStringLiteral("MenuEreignisseAlarmEin"), QStringLiteral("PopupMenuGlobalAlarmMenuEin")};
const QStringList kAlarmOffEntries = {QStringLiteral("MenuEreignisseAlarmAus"), QStringLiteral("PopupMenuGlobalAlarmMenuAus")};

} // namespace

void TForm1::setUpAlarm()
{
    AlarmMemory::setUpColumns(alarmsShownTable);
    m_sound = std::make_unique<DesktopSoundPlayer>();
    // The sound player and the windows come before the controller, which receives references to
    // both. The callbacks here read `m_alarm`, still unset at this point, so they may run only
    // once the controller exists.
    m_alarmWindows = std::make_unique<AlarmWindows>(
        this, *m_sound, [this] { return m_alarm->soundFile(); }, [this](const AlarmTarget &target) { openAlarmRecord(target); });
    // Read at every run, so that the settings dialog's changes count from the next minute on.
    const auto options = [this] { return AlarmOptions::fromSettings(m_settings); };
    m_alarm = std::make_unique<AlarmController>(m_state, m_messages, contactsTable, datesTable, alarmsShownTable,
                                                *m_alarmWindows, *m_sound, options);
    connect(m_alarm.get(), &AlarmController::switchChanged, this, &TForm1::applyAlarmSwitchState);
    // The signal reports later changes, so the controls get their first state by a direct call.
    applyAlarmSwitchState();
}

void TForm1::applyAlarmSwitchState()
{
    const AlarmSwitchState s = m_alarm->switchState();
    // A control that is not found is skipped, so a renamed object stops being updated without any
    // message.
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

void TForm1::ToolButtonAlarmClick()
{
    // Just below the button, where its own arrow opens the same menu.
    QToolButton *button = ui->ToolButtonAlarm;
    // The offset is in the button's own coordinates: for a button 30 pixels high the menu opens at
    // (4, 30) from its top left corner, converted to screen coordinates.
    PopupMenuGlobalAlarmMenu->popup(button->mapToGlobal(QPoint(4, button->height())));
}

void TForm1::openAlarmRecord(const AlarmTarget &target)
{
    const bool isDate = target.kind == AlarmKind::Date;
    const MainView view = isDate ? MainView::Dates : MainView::Contacts;
    if (activeView() != view) {
        if (isDate)
            ToolButtonTermineClick();
        else
            ToolButtonKontakteClick();
        // Lets the events of the view change run before a row is selected and the list takes the
        // focus.
        Services::processEvents();
    }

    ListTable &table = isDate ? datesTable : contactsTable;
    // A negative index means the record was not found; the selection then stays as it is, but the
    // window is still brought up.
    const int row = AlarmRecordLookup::findRow(target, table, m_messages);
    if (row >= 0) {
        // The list view follows: it marks the row selected and current and scrolls to it, and
        // the list's selection handler fills the editing panel.
        table.setSelectedIndex(row);
        if (auto *list = findChild<QAbstractItemView *>(MainViews::layout(view).list))
            list->setFocus();
    }

    // Caught separately, so a failure to bring up the window does not undo the selection made
    // above or reach the caller.
    try {
        PopupMenuTaskbarInfobereichOeffnenClick();
    } catch (const std::exception &error) {
        qWarning("Bringing the main window back failed: %s", error.what());
    }
}
