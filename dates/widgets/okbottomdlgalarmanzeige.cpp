#include "dates/widgets/okbottomdlgalarmanzeige.h"

#include "ui_okbottomdlgalarmanzeige.h"

#include "dates/alarmcontroller.h"

#include <QLayout>

#include <exception>
#include <utility>

namespace {

QColor fromBgr(unsigned bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

const QSize kClientSize(313, 214);

} // namespace

TOKBottomDlgAlarmAnzeige::TOKBottomDlgAlarmAnzeige(QWidget *parent)
    : PendrelDialog(parent), ui(new Ui::TOKBottomDlgAlarmAnzeige)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint);
    // An alarm window left open must neither keep the program running after the main window
    // closed nor end it when it is closed while the main window sits in the notification area.
    setAttribute(Qt::WA_QuitOnClose, false);
    // It comes up on top of the window the user types in and leaves the keys there: a blank typed
    // next would press its button. It waits for a click or for the user to switch to it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    fitToContents();

    QPalette palette = ui->MemoAlarmAnzeigeThema->palette();
    palette.setColor(QPalette::Base, fromBgr(kThemaColourBgr));
    ui->MemoAlarmAnzeigeThema->setPalette(palette);

    connect(ui->ButtonAlarmAnzeigeOK, &QPushButton::clicked, this,
            &TOKBottomDlgAlarmAnzeige::ButtonAlarmAnzeigeOKClick);
    connect(ui->ButtonAlarmAnzeigeOeffnen, &QPushButton::clicked, this,
            &TOKBottomDlgAlarmAnzeige::ButtonAlarmAnzeigeOeffnenClick);
    connect(ui->ButtonAlarmAnzeigeAudioSignalRepeatAbschalten, &QPushButton::clicked, this,
            &TOKBottomDlgAlarmAnzeige::ButtonAlarmAnzeigeAudioSignalRepeatAbschaltenClick);
}

TOKBottomDlgAlarmAnzeige::~TOKBottomDlgAlarmAnzeige()
{
    delete ui;
}

void TOKBottomDlgAlarmAnzeige::setAlarm(const Alarm &alarm)
{
    ui->LabelAlarmAnzeigeDatumWert->setText(alarm.dayKey);
    const AlarmTarget &t = alarm.target;
    if (alarm.isContactEvent()) {
        ui->LabelAlarmAnzeigeZeit->setVisible(false);
        ui->CheckBoxAlarmAnzeigeKontakt->setChecked(true);
        ui->LabeledEditAlarmAnzeigeNachname->setText(t.lastname);
        ui->LabeledEditAlarmAnzeigeVorname->setText(t.firstname);
        ui->LabeledEditAlarmAnzeigeDatum->setText(t.date);
        ui->LabeledEditAlarmAnzeigeTag->setText(t.dayKind);
    } else {
        ui->LabelAlarmAnzeigeZeitWert->setText(alarm.time);
        ui->CheckBoxAlarmAnzeigeTermin->setChecked(true);
        ui->LabeledEditAlarmAnzeigeThema->setText(t.topic);
        ui->LabeledEditAlarmAnzeigeDatum->setText(t.date);
        ui->LabeledEditAlarmAnzeigeZeit->setText(t.dueTime);
    }
    ui->MemoAlarmAnzeigeThema->appendPlainText(alarm.text);
    // Read out with the window's title when the window is reached.
    setAccessibleDescription(alarm.text);
    // The texts may have changed since the window was made (a language file's longer words).
    fitToContents();
}

AlarmTarget TOKBottomDlgAlarmAnzeige::target() const
{
    AlarmTarget t;
    t.kind = ui->CheckBoxAlarmAnzeigeTermin->isChecked() ? AlarmKind::Date : AlarmKind::Contact;
    t.lastname = ui->LabeledEditAlarmAnzeigeNachname->text();
    t.firstname = ui->LabeledEditAlarmAnzeigeVorname->text();
    t.date = ui->LabeledEditAlarmAnzeigeDatum->text();
    t.dayKind = ui->LabeledEditAlarmAnzeigeTag->text();
    t.topic = ui->LabeledEditAlarmAnzeigeThema->text();
    t.dueTime = ui->LabeledEditAlarmAnzeigeZeit->text();
    return t;
}

void TOKBottomDlgAlarmAnzeige::startRepeatSignal(SoundPlayer &sound, const QString &soundFile)
{
    if (!m_repeat)
        m_repeat = new AlarmRepeatSignal(sound, soundFile, this);
    ui->ButtonAlarmAnzeigeAudioSignalRepeatAbschalten->setVisible(true);
    fitToContents();
    m_repeat->start();
}

void TOKBottomDlgAlarmAnzeige::setOpenRecord(std::function<void(const AlarmTarget &)> openRecord)
{
    m_openRecord = std::move(openRecord);
}

void TOKBottomDlgAlarmAnzeige::ButtonAlarmAnzeigeOKClick()
{
    close();
}

void TOKBottomDlgAlarmAnzeige::ButtonAlarmAnzeigeOeffnenClick()
{
    // Whatever goes wrong on the way to the record, the window closes.
    try {
        if (m_openRecord)
            m_openRecord(target());
    } catch (const std::exception &error) {
        qWarning("Opening the alarm's record failed: %s", error.what());
    } catch (...) {
        qWarning("Opening the alarm's record failed");
    }
    close();
}

void TOKBottomDlgAlarmAnzeige::ButtonAlarmAnzeigeAudioSignalRepeatAbschaltenClick()
{
    ui->ButtonAlarmAnzeigeAudioSignalRepeatAbschalten->setVisible(false);
    stopRepeatSignal();
}

void TOKBottomDlgAlarmAnzeige::done(int result)
{
    stopRepeatSignal();
    PendrelDialog::done(result);
}

void TOKBottomDlgAlarmAnzeige::fitToContents()
{
    // The window's own size, unless the desktop's font needs more room for the buttons.
    // A button just shown counts at once, in the button row's layout as well.
    layout()->invalidate();
    layout()->activate();
    setFixedSize(kClientSize.expandedTo(minimumSizeHint()));
}

void TOKBottomDlgAlarmAnzeige::stopRepeatSignal()
{
    if (m_repeat)
        m_repeat->stop();
}
