#pragma once

#include "app/widgets/pendreldialog.h"
#include "dates/alarmengine.h"

#include <functional>

class AlarmRepeatSignal;
class SoundPlayer;

namespace Ui {
class TOKBottomDlgAlarmAnzeige;
}

// One alarm: a small window on top of all others with the alarm's day, time and text. It is its
// own top-level window, so that a dialog or message box of the main window never blocks it.
class TOKBottomDlgAlarmAnzeige : public PendrelDialog
{
    Q_OBJECT

public:
    // Background of MemoAlarmAnzeigeThema, a BGR colour number.
    static constexpr unsigned kThemaColourBgr = 10930928;

    explicit TOKBottomDlgAlarmAnzeige(QWidget *parent = nullptr);
    ~TOKBottomDlgAlarmAnzeige() override;

    Ui::TOKBottomDlgAlarmAnzeige *ui;

    // Shows the alarm's texts and keeps in the hidden fields the key "Öffnen" finds the record by.
    void setAlarm(const Alarm &alarm);
    // The key kept in the hidden fields.
    AlarmTarget target() const;

    // Shows ButtonAlarmAnzeigeAudioSignalRepeatAbschalten and sounds `soundFile` again every two
    // minutes until the repeat is switched off or the window is closed.
    void startRepeatSignal(SoundPlayer &sound, const QString &soundFile);
    // TimerAlarmAnzeigeAudioSignalRepeat; null until a repeat was started.
    AlarmRepeatSignal *repeatSignal() const { return m_repeat; }

    // What "Öffnen" does on the main window before the alarm window closes.
    void setOpenRecord(std::function<void(const AlarmTarget &)> openRecord);

    void ButtonAlarmAnzeigeOKClick();
    void ButtonAlarmAnzeigeOeffnenClick();
    void ButtonAlarmAnzeigeAudioSignalRepeatAbschaltenClick();

    // Every way of closing ("Fertig", "Öffnen", the close box, Escape) ends the repeated sound:
    // an alarm the user has answered should not keep calling for two minutes at a time.
    void done(int result) override;

private:
    void fitToContents();
    void stopRepeatSignal();

    AlarmRepeatSignal *m_repeat = nullptr;
    std::function<void(const AlarmTarget &)> m_openRecord;
};
