/*
 * Tells the user that an event check found nothing and closes by itself after a delay. Showing the
 * dialog leads through showEvent to FormShow, which may start the timer; when it fires, the
 * decision is carried out by the handler of the matching button, so a timed choice and a click
 * have the same effect. The startup flag affects both the visible buttons and that decision.
 */
#include "dates/widgets/okbottomdlgereignischeckleer.h"

#include "ui_okbottomdlgereignischeckleer.h"

#include "app/appstate.h"
#include "app/widgets/commands.h"
#include "app/widgets/shellhost.h"
#include "config/messagetable.h"
#include "config/settings.h"
#include "dates/eventcheckdialogs.h"

#include <QTimer>

TOKBottomDlgEreignisCheckLeer::TOKBottomDlgEreignisCheckLeer(ShellHost &host, QWidget *parent)
    : PendrelDialog(parent), ui(new Ui::TOKBottomDlgEreignisCheckLeer), m_host(host)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    // A QTimer repeats unless told otherwise, so the timeout handler has to stop it.
    TimerEreignisCheckLeer = new QTimer(this);
    TimerEreignisCheckLeer->setObjectName(QStringLiteral("TimerEreignisCheckLeer"));
    TimerEreignisCheckLeer->setInterval(NoEventsDialog::kDecisionDelayMs);
    connect(TimerEreignisCheckLeer, &QTimer::timeout, this,
            [this] { Commands::run([this] { TimerEreignisCheckLeerTimer(); }); });

    Commands::connect(ui->ButtonEreignisCheckLeerZumProgramm, this,
                      &TOKBottomDlgEreignisCheckLeer::ButtonEreignisCheckLeerZumProgrammClick);
    Commands::connect(ui->ButtonEreignisCheckLeerInfobereich, this,
                      &TOKBottomDlgEreignisCheckLeer::ButtonEreignisCheckLeerInfobereichClick);
    Commands::connect(ui->ButtonEreignisCheckLeerBeenden, this,
                      &TOKBottomDlgEreignisCheckLeer::ButtonEreignisCheckLeerBeendenClick);
    setStartupCheck(false);
}

TOKBottomDlgEreignisCheckLeer::~TOKBottomDlgEreignisCheckLeer()
{
    delete ui;
}

void TOKBottomDlgEreignisCheckLeer::setStartupCheck(bool on)
{
    // The flag is read again when the delay is over, so it should be set before the dialog is
    // shown.
    m_startupCheck = on;
    ui->ButtonEreignisCheckLeerInfobereich->setVisible(on);
    ui->ButtonEreignisCheckLeerBeenden->setVisible(on);
}

void TOKBottomDlgEreignisCheckLeer::showEvent(QShowEvent *event)
{
    // Runs at each showing, so the text follows the language in use and the delay starts anew.
    PendrelDialog::showEvent(event);
    Commands::run([this] { FormShow(); });
}

void TOKBottomDlgEreignisCheckLeer::FormShow()
{
    ui->LabelEreignisCheckLeer->setText(m_host.messages()[Msg::NoEvents]);
    // If the timer is not started, the dialog stays open until the user answers it.
    if (NoEventsDialog::timerStartsOnShow(m_host.state().StartupDataLoaded))
        TimerEreignisCheckLeer->start();
}

void TOKBottomDlgEreignisCheckLeer::TimerEreignisCheckLeerTimer()
{
    // Stopped before the decision, so that it is taken once. With Decision::Wait the dialog simply
    // remains open; a running timer would ask again after the next interval.
    TimerEreignisCheckLeer->stop();
    switch (NoEventsDialog::decisionAfterDelay(m_startupCheck, m_host.settings().AutostartCheckOption)) {
    case NoEventsDialog::Decision::Wait: break;
    case NoEventsDialog::Decision::ZumProgramm: ButtonEreignisCheckLeerZumProgrammClick(); break;
    case NoEventsDialog::Decision::Infobereich: ButtonEreignisCheckLeerInfobereichClick(); break;
    case NoEventsDialog::Decision::Beenden: ButtonEreignisCheckLeerBeendenClick(); break;
    }
}

void TOKBottomDlgEreignisCheckLeer::ButtonEreignisCheckLeerZumProgrammClick()
{
    TimerEreignisCheckLeer->stop();
    accept();
}

void TOKBottomDlgEreignisCheckLeer::ButtonEreignisCheckLeerInfobereichClick()
{
    TimerEreignisCheckLeer->stop();
    // Set before reject(), so that the request already stands when control returns to the code
    // that showed the dialog.
    m_host.state().TrayStartRequested = true;
    reject();
}

void TOKBottomDlgEreignisCheckLeer::ButtonEreignisCheckLeerBeendenClick()
{
    TimerEreignisCheckLeer->stop();
    // The program ends without asking to save.
    AppState &state = m_host.state();
    // Both flags must be cleared before closeMainWindow(); afterwards it would be too late to keep
    // the question away.
    state.ContactsModified = false;
    state.DatesModified = false;
    reject();
    m_host.closeMainWindow();
}

void TOKBottomDlgEreignisCheckLeer::done(int result)
{
    // QDialog leads accept(), reject(), Escape and the close button of the title bar through
    // done(), so stopping here covers the ways out that have no handler of their own.
    TimerEreignisCheckLeer->stop();
    PendrelDialog::done(result);
}
