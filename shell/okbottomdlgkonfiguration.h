#pragma once

#include "config/settings.h"
#include "app/widgets/pendreldialog.h"

class SettingsController;

namespace Ui {
class TOKBottomDlgKonfiguration;
}

// The settings dialog. Its controls are the only copy of the mail settings, the sort directions
// of the dates, the colours and the start view; OK saves them, Abbrechen reads the file back.
class TOKBottomDlgKonfiguration : public PendrelDialog
{
    Q_OBJECT

public:
    // OK, Abbrechen and the language buttons go to `settings`.
    explicit TOKBottomDlgKonfiguration(SettingsController &settings, QWidget *parent = nullptr);
    ~TOKBottomDlgKonfiguration() override;

    Ui::TOKBottomDlgKonfiguration *ui;

    // What the controls hold, and setting them all.
    KonfigurationControls controls() const;
    void setControls(const KonfigurationControls &controls);

    void ButtonKonfigurationOKClick();
    void ButtonKonfigurationAbbrechenClick();
    void ButtonKonfigurationKontakteFarbverlaufStandardClick();
    void ButtonKonfigurationTermineFarbverlaufStandardClick();
    void RadioButtonKonfigurationAllgemeinesSpracheDeutschClick();
    void RadioButtonKonfigurationAllgemeinesSpracheEnglischClick();
    void CheckBoxKonfigurationAlarmAudioSignalClick();
    void MaskEditKonfigurationAlarmMinutenDavorExit();

protected:
    // Escape is the Abbrechen button; the window's close button closes without either.
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The focus opens on the first input of the page shown, not on the page tabs.
    void showEvent(QShowEvent *event) override;

private:
    SettingsController &m_settings;
};
