#include "dates/widgets/alarmwindows.h"

#include "dates/widgets/okbottomdlgalarmanzeige.h"

#include <QWidget>

#include <utility>

namespace {
constexpr int kCascadeStart = 30;
}

AlarmWindows::AlarmWindows(QWidget *mainWindow, SoundPlayer &sound, SoundFile soundFile, OpenRecord openRecord,
                           WindowMade windowMade)
    : m_mainWindow(mainWindow), m_sound(sound), m_soundFile(std::move(soundFile)), m_openRecord(std::move(openRecord)),
      m_windowMade(std::move(windowMade))
{
}

AlarmWindows::~AlarmWindows() = default;

void AlarmWindows::openAlarmWindow(const Alarm &alarm)
{
    // No parent: the main window's window-modal dialogs block their parent's whole family.
    auto window = std::make_unique<TOKBottomDlgAlarmAnzeige>();
    // The window's texts first, so that the alarm's values are never a language file's.
    if (m_windowMade)
        m_windowMade(window.get());
    window->setAlarm(alarm);
    window->setOpenRecord(m_openRecord);
    if (alarm.repeatSound)
        window->startRepeatSignal(m_sound, m_soundFile());
    const int step = kCascadeStart + alarm.cascadeOffset;
    window->move(m_mainWindow->pos() + QPoint(step, step));
    window->show();
    m_windows.push_back(std::move(window));
}
