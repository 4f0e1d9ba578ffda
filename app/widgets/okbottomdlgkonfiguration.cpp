/*
 * Drives the settings dialog: it gives the colour boxes their defaults, wires the buttons and
 * keeps dependent controls in step. OK and Cancel each call a handler of the main window before
 * they close the dialog with accept or reject, and a plain Escape goes the way of Cancel. A
 * language choice only sets a mark in the main window's state. The minutes field is adjusted when
 * it loses the focus, which the dialog learns through an event filter.
 */
#include "app/widgets/okbottomdlgkonfiguration.h"

#include "ui_okbottomdlgkonfiguration.h"

#include "app/settingsdialogrules.h"
#include "app/widgets/appwindows.h"
#include "app/widgets/commands.h"
#include "app/widgets/form1.h"

#include <QKeyEvent>

namespace {
// The colours are stored as blue, green, red from the high byte down: 0x00FFFF has blue 0, green
// 255 and red 255, which is yellow. Read as RGB it would be cyan.
constexpr quint32 kYellow = 0x00FFFF;
constexpr quint32 kContactsRightDefault = 0x000080FF;
constexpr quint32 kDatesRightDefault = 0x0040FF00;
} // namespace

TOKBottomDlgKonfiguration::TOKBottomDlgKonfiguration(QWidget *parent)
    : PendrelDialog(parent), ui(new Ui::TOKBottomDlgKonfiguration)
{
    ui->setupUi(this);
    // This replaces the whole set of flags, so the title bar, the system menu and the close button
    // must each be named to be kept.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    ui->ColorBoxKonfigurationKontakteFarbverlaufLinks->setSelected(kYellow);
    ui->ColorBoxKonfigurationKontakteFarbverlaufRechts->setSelected(kContactsRightDefault);
    ui->ColorBoxKonfigurationTermineFarbverlaufLinks->setSelected(kYellow);
    ui->ColorBoxKonfigurationTermineFarbverlaufRechts->setSelected(kDatesRightDefault);
    // The toggled signal is connected only further down, so the state the form gave the check box
    // is carried over to the repeat box here.
    ui->CheckBoxKonfigurationAlarmAudioSignalRepeat->setEnabled(ui->CheckBoxKonfigurationAlarmAudioSignal->isChecked());

    Commands::connect(ui->ButtonKonfigurationOK, this, &TOKBottomDlgKonfiguration::ButtonKonfigurationOKClick);
    Commands::connect(ui->ButtonKonfigurationAbbrechen, this, &TOKBottomDlgKonfiguration::ButtonKonfigurationAbbrechenClick);
    Commands::connect(ui->ButtonKonfigurationKontakteFarbverlaufStandard, this,
                      &TOKBottomDlgKonfiguration::ButtonKonfigurationKontakteFarbverlaufStandardClick);
    Commands::connect(ui->ButtonKonfigurationTermineFarbverlaufStandard, this,
                      &TOKBottomDlgKonfiguration::ButtonKonfigurationTermineFarbverlaufStandardClick);
    // A language radio button counts as clicked when the user clicks it and when code checks
    // it while it was not checked.
    const auto language = [this](QRadioButton *button, void (TOKBottomDlgKonfiguration::*handler)()) {
        // A user's click that switches the button raises both clicked and toggled, so the handler
        // runs twice; it must stay harmless to repeat, as setting a mark to 1 is. The button that
        // goes off raises toggled as well, which the test for checked drops.
        connect(button, &QRadioButton::clicked, this, [this, handler] { (this->*handler)(); });
        connect(button, &QRadioButton::toggled, this, [this, handler](bool checked) {
            if (checked)
                (this->*handler)();
        });
    };
    language(ui->RadioButtonKonfigurationAllgemeinesSpracheDeutsch,
             &TOKBottomDlgKonfiguration::RadioButtonKonfigurationAllgemeinesSpracheDeutschClick);
    language(ui->RadioButtonKonfigurationAllgemeinesSpracheEnglisch,
             &TOKBottomDlgKonfiguration::RadioButtonKonfigurationAllgemeinesSpracheEnglischClick);
    connect(ui->CheckBoxKonfigurationAlarmAudioSignal, &QCheckBox::toggled, this,
            [this] { CheckBoxKonfigurationAlarmAudioSignalClick(); });
    ui->MaskEditKonfigurationAlarmMinutenDavor->installEventFilter(this);
}

TOKBottomDlgKonfiguration::~TOKBottomDlgKonfiguration()
{
    // The form object is no QObject child and needs this delete; the widgets it points to belong
    // to the dialog and go with it.
    delete ui;
}

void TOKBottomDlgKonfiguration::ButtonKonfigurationOKClick()
{
    appWindows().Form1->ButtonGlobalWriteKonfigClick();
    accept();
}

void TOKBottomDlgKonfiguration::ButtonKonfigurationAbbrechenClick()
{
    appWindows().Form1->ButtonGlobalReadKonfigClick();
    reject();
}

// Changes only the two boxes in the dialog, back to the values the constructor selects.
void TOKBottomDlgKonfiguration::ButtonKonfigurationKontakteFarbverlaufStandardClick()
{
    ui->ColorBoxKonfigurationKontakteFarbverlaufLinks->setSelected(kYellow);
    ui->ColorBoxKonfigurationKontakteFarbverlaufRechts->setSelected(kContactsRightDefault);
}

void TOKBottomDlgKonfiguration::ButtonKonfigurationTermineFarbverlaufStandardClick()
{
    ui->ColorBoxKonfigurationTermineFarbverlaufLinks->setSelected(kYellow);
    ui->ColorBoxKonfigurationTermineFarbverlaufRechts->setSelected(kDatesRightDefault);
}

// Marks the language as changed even when code checked the button, and switching back to the
// earlier language leaves the mark at 1.
void TOKBottomDlgKonfiguration::RadioButtonKonfigurationAllgemeinesSpracheDeutschClick()
{
    appWindows().Form1->state().LanguageChanged = 1;
}

void TOKBottomDlgKonfiguration::RadioButtonKonfigurationAllgemeinesSpracheEnglischClick()
{
    appWindows().Form1->state().LanguageChanged = 1;
}

void TOKBottomDlgKonfiguration::CheckBoxKonfigurationAlarmAudioSignalClick()
{
    ui->CheckBoxKonfigurationAlarmAudioSignalRepeat->setEnabled(ui->CheckBoxKonfigurationAlarmAudioSignal->isChecked());
}

void TOKBottomDlgKonfiguration::MaskEditKonfigurationAlarmMinutenDavorExit()
{
    QLineEdit *edit = ui->MaskEditKonfigurationAlarmMinutenDavor;
    edit->setText(SettingsDialogRules::minutesOnLeave(edit->text()));
}

// Escape without a modifier is caught before the base class sees it, so that it makes the same
// call into the main window as the Cancel button. With a modifier held it is an ordinary key for
// the base class.
void TOKBottomDlgKonfiguration::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Commands::run([this] { ButtonKonfigurationAbbrechenClick(); });
        return;
    }
    PendrelDialog::keyPressEvent(event);
}

bool TOKBottomDlgKonfiguration::eventFilter(QObject *watched, QEvent *event)
{
    // The filter runs before the field handles the event, so the text is already adjusted when the
    // field reacts. Losing the focus to another window counts too, since the reason is not looked
    // at.
    if (watched == ui->MaskEditKonfigurationAlarmMinutenDavor && event->type() == QEvent::FocusOut)
        MaskEditKonfigurationAlarmMinutenDavorExit();
    return PendrelDialog::eventFilter(watched, event);
}
