#pragma once

#include "app/widgets/pendreldialog.h"

class QTimer;
class ShellHost;

namespace Ui {
class TOKBottomDlgEreignisCheckLeer;
}

// The message of an event check that found nothing. Five seconds after it opens it decides by
// itself: at the program start as AutostartCheckOption says, later it simply closes.
class TOKBottomDlgEreignisCheckLeer : public PendrelDialog
{
    Q_OBJECT

public:
    explicit TOKBottomDlgEreignisCheckLeer(ShellHost &host, QWidget *parent = nullptr);
    ~TOKBottomDlgEreignisCheckLeer() override;

    Ui::TOKBottomDlgEreignisCheckLeer *ui;
    QTimer *TimerEreignisCheckLeer = nullptr;

    // The check of the program start shows "Beenden" and "Im Infobereich ablegen" and lets the
    // timer act on AutostartCheckOption; every later check hides them.
    void setStartupCheck(bool on);
    bool startupCheck() const { return m_startupCheck; }

    void FormShow();
    void TimerEreignisCheckLeerTimer();
    void ButtonEreignisCheckLeerZumProgrammClick();
    void ButtonEreignisCheckLeerInfobereichClick();
    void ButtonEreignisCheckLeerBeendenClick();

    // However the dialog closes, its timer stops, so that no decision is taken after it.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    ShellHost &m_host;
    bool m_startupCheck = false;
};
