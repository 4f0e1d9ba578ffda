/*
 * Connects the alarm controller with the main window's tool button, menus and record views. The on
 * and off commands go to the controller, whose switchChanged signal leads back to
 * applyAlarmSwitchState, so captions and entries follow the controller's state and not the click.
 * When an alarm window asks for its record, openAlarmRecord shows the view, selects the row and
 * brings the main window back.
 */
#include "dates/widgets/alarmswitch.h"

#include "app/widgets/shellhost.h"
#include "dates/alarmcontroller.h"
#include "dates/alarmoptions.h"
#include "dates/alarmrecordlookup.h"
#include "dates/widgets/alarmwindows.h"
#include "dates/widgets/recordselector.h"
#include "platform/widgets/modulesoundplayer.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace {

const QString kToolButtonAlarm = QStringLiteral("ToolButtonAlarm");
// Names of the entries in the main menu and in the button's popup that are enabled and disabled
// together.
const QStringList kAlarmOnEntries = {QStringLiteral("MenuEreignisseAlarmEin"),
                                     QStringLiteral("PopupMenuGlobalAlarmMenuEin")};
const QStringList kAlarmOffEntries = {QStringLiteral("MenuEreignisseAlarmAus"),
                                      QStringLiteral("PopupMenuGlobalAlarmMenuAus")};

QAction *addMenuItem(QMenu *menu, const char *name, const QString &text)
{
    QAction *action = menu->addAction(text);
    // applyAlarmSwitchState finds the entry by this name.
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

AlarmSwitch::AlarmSwitch(ShellHost &host, QWidget *window, RecordSelector &records)
    : m_host(host), m_window(window), m_records(records)
{
    // As a child of the window the menu is freed with it, and findChild on the window reaches its
    // entries.
    PopupMenuGlobalAlarmMenu = new QMenu(window);
    PopupMenuGlobalAlarmMenu->setObjectName(QStringLiteral("PopupMenuGlobalAlarmMenu"));
    addMenuItem(PopupMenuGlobalAlarmMenu, "PopupMenuGlobalAlarmMenuEin", QStringLiteral("Alarm einschalten"));
    addMenuItem(PopupMenuGlobalAlarmMenu, "PopupMenuGlobalAlarmMenuAus", QStringLiteral("Alarm ausschalten"))
        ->setEnabled(false);
    if (auto *button = window->findChild<QToolButton *>(kToolButtonAlarm)) {
        button->setMenu(PopupMenuGlobalAlarmMenu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }

    AlarmMemory::setUpColumns(m_alarmsShown);
    m_sound = std::make_unique<ModuleSoundPlayer>();
    // m_alarm does not exist yet. The lambda reads it when the sound file is asked for, which must
    // not happen before the controller is made below.
    m_alarmWindows = std::make_unique<AlarmWindows>(
        window, *m_sound, [this] { return m_alarm->soundFile(); },
        [this](const AlarmTarget &target) { openAlarmRecord(target); },
        [this](QWidget *alarmWindow) { m_host.windowCreated(alarmWindow); });
    // Read at every run, so that the settings dialog's changes count from the next minute on.
    const auto options = [this] { return AlarmOptions::fromSettings(m_host.settings()); };
    m_alarm = std::make_unique<AlarmController>(m_host.state(), m_host.messages(), m_records.table(MainView::Contacts),
                                                m_records.table(MainView::Dates), m_alarmsShown, *m_alarmWindows,
                                                *m_sound, options);
    connect(m_alarm.get(), &AlarmController::switchChanged, this, &AlarmSwitch::applyAlarmSwitchState);
    // The connection is made after the controller's constructor has run, so the first state is
    // fetched here.
    applyAlarmSwitchState();
}

// Defined here, where the classes behind the unique_ptr members are complete; the header just
// declares them.
AlarmSwitch::~AlarmSwitch() = default;

QList<CommandBinding> AlarmSwitch::commandBindings()
{
    using A = AlarmSwitch;
    return {
        command("ToolButtonAlarm", this, &A::ToolButtonAlarmClick),
        command("MenuEreignisseAlarmEin", this, &A::ButtonGlobalAlarmEinClick),
        command("MenuEreignisseAlarmAus", this, &A::ButtonGlobalAlarmAusClick),
        command("PopupMenuGlobalAlarmMenuEin", this, &A::ButtonGlobalAlarmEinClick),
        command("PopupMenuGlobalAlarmMenuAus", this, &A::ButtonGlobalAlarmAusClick),
    };
}

void AlarmSwitch::applyAlarmSwitchState()
{
    const AlarmSwitchState s = m_alarm->switchState();
    if (auto *button = m_window->findChild<QAbstractButton *>(kToolButtonAlarm)) {
        // Its hint and description say the state as its caption does, not the state it was made in.
        button->setText(s.toolButtonCaption);
        button->setToolTip(s.toolButtonCaption);
        button->setAccessibleDescription(s.toolButtonCaption);
    }
    // Entries are looked up by name on each call, and one that is not found is passed over.
    for (const QString &name : kAlarmOnEntries) {
        if (auto *entry = m_window->findChild<QAction *>(name))
            entry->setEnabled(s.onEntriesEnabled);
    }
    for (const QString &name : kAlarmOffEntries) {
        if (auto *entry = m_window->findChild<QAction *>(name))
            entry->setEnabled(s.offEntriesEnabled);
    }
}

void AlarmSwitch::ButtonGlobalAlarmEinClick()
{
    m_alarm->switchOn();
}

void AlarmSwitch::ButtonGlobalAlarmAusClick()
{
    m_alarm->switchOff();
}

void AlarmSwitch::ToolButtonAlarmClick()
{
    // Just below the button, where its own arrow opens the same menu.
    auto *button = m_window->findChild<QToolButton *>(kToolButtonAlarm);
    // Button coordinates, 4 pixels in from the left and at the lower edge, turned into the screen
    // coordinates popup needs.
    PopupMenuGlobalAlarmMenu->popup(button->mapToGlobal(QPoint(4, button->height())));
}

void AlarmSwitch::openAlarmRecord(const AlarmTarget &target)
{
    // A kind other than Date leads to the contacts.
    const MainView view = target.kind == AlarmKind::Date ? MainView::Dates : MainView::Contacts;
    m_records.showView(view);
    m_records.select(view, AlarmRecordLookup::findRow(target, m_records.table(view), m_host.messages()));
    // The selection has been made by now, so a failure to bring the window back is logged and does
    // not undo it.
    try {
        m_host.RestoreFromTray();
    } catch (const std::exception &error) {
        qWarning("Bringing the main window back failed: %s", error.what());
    }
}
