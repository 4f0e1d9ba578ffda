#pragma once

#include "dates/alarmcontroller.h"

#include <functional>
#include <memory>
#include <vector>

class QWidget;
class SoundPlayer;
class TOKBottomDlgAlarmAnzeige;

// The alarm windows of the main window: one TOKBottomDlgAlarmAnzeige per alarm, each a top-level
// window of its own (a child of the main window would be blocked by the main window's dialogs),
// kept until the program ends. Closing one only hides it.
class AlarmWindows final : public AlarmWindowSink
{
public:
    using SoundFile = std::function<QString()>;
    using OpenRecord = std::function<void(const AlarmTarget &)>;
    using WindowMade = std::function<void(QWidget *)>;

    // `mainWindow` places the cascade; `openRecord` is "Öffnen" on the main window; `windowMade`
    // gives a new window what the settings gave the windows so far (the language file's texts).
    AlarmWindows(QWidget *mainWindow, SoundPlayer &sound, SoundFile soundFile, OpenRecord openRecord,
                 WindowMade windowMade = {});
    ~AlarmWindows() override;

    AlarmWindows(const AlarmWindows &) = delete;
    AlarmWindows &operator=(const AlarmWindows &) = delete;

    void openAlarmWindow(const Alarm &alarm) override;

    // Every alarm window opened, oldest first.
    const std::vector<std::unique_ptr<TOKBottomDlgAlarmAnzeige>> &windows() const { return m_windows; }

private:
    QWidget *m_mainWindow;
    SoundPlayer &m_sound;
    SoundFile m_soundFile;
    OpenRecord m_openRecord;
    WindowMade m_windowMade;
    std::vector<std::unique_ptr<TOKBottomDlgAlarmAnzeige>> m_windows;
};
