/*
 * Moves the program's settings between the widgets of a tabbed dialog and a plain
 * KonfigurationControls value. controls() reads the widgets into that value and setControls()
 * writes it back, so the two have to stay mirror images. OK has the settings controller write the
 * configuration and then accepts; Abbrechen has it read the configuration again and then rejects.
 * Whichever way the dialog ends, the finished signal makes the controller take over the controls.
 * Language clicks are passed to the controller at once, without waiting for OK.
 */
#include "shell/okbottomdlgkonfiguration.h"

#include "ui_okbottomdlgkonfiguration.h"

#include "config/settingsdialogrules.h"
#include "app/widgets/ansitextinput.h"
#include "app/widgets/commands.h"
#include "shell/settingscontroller.h"
#include "app/widgets/windowparts.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {
// The name fits the number only with red in the lowest byte: 0x00FFFF then has full red, full
// green and no blue. Read in QRgb order the same number would be cyan, so these constants must not
// be passed to QColor unconverted.
constexpr quint32 kYellow = 0x00FFFF;
constexpr quint32 kContactsRightDefault = 0x000080FF;
constexpr quint32 kDatesRightDefault = 0x0040FF00;
} // namespace

TOKBottomDlgKonfiguration::TOKBottomDlgKonfiguration(SettingsController &settings, QWidget *parent)
    : PendrelDialog(parent), ui(new Ui::TOKBottomDlgKonfiguration), m_settings(settings)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    // Start colours for the time before setControls() runs; the two Standard buttons set the same
    // values again. setupUi() has to come first, since it creates the widgets.
    ui->ColorBoxKonfigurationKontakteFarbverlaufLinks->setSelected(kYellow);
    ui->ColorBoxKonfigurationKontakteFarbverlaufRechts->setSelected(kContactsRightDefault);
    ui->ColorBoxKonfigurationTermineFarbverlaufLinks->setSelected(kYellow);
    ui->ColorBoxKonfigurationTermineFarbverlaufRechts->setSelected(kDatesRightDefault);
    // The toggled signal is connected further down and reports changes only, so the repeat box has
    // to be matched to the form's initial state by hand.
    ui->CheckBoxKonfigurationAlarmAudioSignalRepeat->setEnabled(ui->CheckBoxKonfigurationAlarmAudioSignal->isChecked());

    Commands::connect(ui->ButtonKonfigurationOK, this, &TOKBottomDlgKonfiguration::ButtonKonfigurationOKClick);
    Commands::connect(ui->ButtonKonfigurationAbbrechen, this,
                      &TOKBottomDlgKonfiguration::ButtonKonfigurationAbbrechenClick);
    Commands::connect(ui->ButtonKonfigurationKontakteFarbverlaufStandard, this,
                      &TOKBottomDlgKonfiguration::ButtonKonfigurationKontakteFarbverlaufStandardClick);
    Commands::connect(ui->ButtonKonfigurationTermineFarbverlaufStandard, this,
                      &TOKBottomDlgKonfiguration::ButtonKonfigurationTermineFarbverlaufStandardClick);
    // A language radio button counts as clicked when the user clicks it and when code checks
    // it while it was not checked.
    const auto language = [this](QRadioButton *button, void (TOKBottomDlgKonfiguration::*handler)()) {
        // Both signals are needed. Clicking the button that is already checked emits only clicked,
        // and checking it from code emits only toggled. A user's click on an unchecked button
        // emits toggled and then clicked, so the handler runs twice and must tolerate that. The
        // button losing its check emits toggled(false), which is ignored.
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
    // toggled also fires when code changes the box, so setControls() runs this handler too.
    connect(ui->CheckBoxKonfigurationAlarmAudioSignal, &QCheckBox::toggled, this,
            [this] { CheckBoxKonfigurationAlarmAudioSignalClick(); });
    // Lets eventFilter() see the edit lose its focus without a QLineEdit subclass.
    ui->MaskEditKonfigurationAlarmMinutenDavor->installEventFilter(this);
    // Every edit's text goes into config.ini, which holds only what Windows-1252 holds.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        AnsiTextInput::install(edit, m_settings.programTexts());
    // However the dialog closes, the main window's copy of the controls follows them: the close
    // box keeps what was typed.
    connect(this, &QDialog::finished, this, [this] { m_settings.takeDialogControls(); });
}

TOKBottomDlgKonfiguration::~TOKBottomDlgKonfiguration()
{
    // Frees only the struct of pointers. The widgets are children of the dialog and are destroyed
    // later by the QWidget base.
    delete ui;
}

namespace {

// 1 to 4 for the checked button, 0 when none is checked.
int checkedNumber(const std::array<QRadioButton *, 4> &buttons)
{
    // With only the third button checked, the loop stops at i = 2 and returns 3; setControls()
    // turns that 3 back into index 2.
    for (int i = 0; i < 4; ++i) {
        if (buttons[i]->isChecked())
            return i + 1;
    }
    return 0;
}

} // namespace

// Takes a snapshot of the widgets as they stand, without checking or trimming any text. A field
// added here needs its counterpart in setControls(), or its value is lost on the way back.
KonfigurationControls TOKBottomDlgKonfiguration::controls() const
{
    const Ui::TOKBottomDlgKonfiguration &u = *ui;
    KonfigurationControls c;
    c.Name = u.LabeledEditKonfigurationAllgemeinesName->text();
    c.StartContacts = u.RadioButtonKonfigurationAllgemeinesStartKontakte->isChecked();
    // Only the German button is asked, so the result is English even if neither language is
    // checked.
    c.LanguageEnglish = !u.RadioButtonKonfigurationAllgemeinesSpracheDeutsch->isChecked();
    c.Debug = u.CheckBoxKonfigurationAllgemeinesDebug->isChecked();

    // Slot 1 is the database and slots 2 to 4 are the backups, so the numbers are shifted by one:
    // Sicherungsdatei1 goes into ContactsFile2. The dates below follow the same pattern.
    c.ContactsFile1 = u.LabeledEditKonfigurationKontakteDatenbankDatei->text();
    c.ContactsFile2 = u.LabeledEditKonfigurationKontakteSicherungsdatei1->text();
    c.ContactsFile3 = u.LabeledEditKonfigurationKontakteSicherungsdatei2->text();
    c.ContactsFile4 = u.LabeledEditKonfigurationKontakteSicherungsdatei3->text();
    c.DatesFile1 = u.LabeledEditKonfigurationTermineDatenbankDatei->text();
    c.DatesFile2 = u.LabeledEditKonfigurationTermineSicherungsdatei1->text();
    c.DatesFile3 = u.LabeledEditKonfigurationTermineSicherungsdatei2->text();
    c.DatesFile4 = u.LabeledEditKonfigurationTermineSicherungsdatei3->text();
    // The export slots are told apart by number alone. Swapping two of them here but not in
    // setControls() would exchange the file names on every round trip.
    c.ExportContactsFile1 = u.LabeledEditKonfigurationKontakteTextdateiEinzeln->text();
    c.ExportContactsFile2 = u.LabeledEditKonfigurationKontakteTextdateiAlle->text();
    c.ExportContactsFile3 = u.LabeledEditKonfigurationKontakteWebdateiAlle->text();
    c.ExportContactsFile4 = u.LabeledEditKonfigurationKontakteGeburtstagsliste->text();
    c.ExportContactsFile5 = u.LabeledEditKonfigurationKontakteMaildateiAlle->text();
    c.ExportContactsFile6 = u.LabeledEditKonfigurationKontakteJahrestagsliste->text();
    c.ExportDatesFile1 = u.LabeledEditKonfigurationTermineTextdateiEinzeln->text();
    c.ExportDatesFile2 = u.LabeledEditKonfigurationTermineTextdateiAlle->text();
    c.DelimiterContactsFile = u.LabeledEditKonfigurationKontakteTrennzeichen->text();
    c.DelimiterDatesFile = u.LabeledEditKonfigurationTermineTrennzeichen->text();

    c.AutostartCheck = u.CheckBoxKonfigurationEreignisCheckAutostart->isChecked();
    // The order of the buttons defines the stored number, so it must match the options array in
    // setControls().
    c.AutostartCheckOption = checkedNumber(
        {u.RadioButtonKonfigurationEreignisCheckAutostartOpt1, u.RadioButtonKonfigurationEreignisCheckAutostartOpt2,
         u.RadioButtonKonfigurationEreignisCheckAutostartOpt3, u.RadioButtonKonfigurationEreignisCheckAutostartOpt4});
    c.ContactsActivated = u.CheckBoxKonfigurationEreignisCheckKontakteCheckAktiviert->isChecked();
    // These four limits are positions in the lists, not the texts shown there; a combo box without
    // a selection gives -1.
    c.LimitContactsDaysBefore = u.ComboBoxKonfigurationEreignisCheckKontakteTageDavor->currentIndex();
    c.LimitContactsDaysAfter = u.ComboBoxKonfigurationEreignisCheckKontakteTageDanach->currentIndex();
    c.DatesActivated = u.CheckBoxKonfigurationEreignisCheckTermineCheckAktiviert->isChecked();
    c.LimitDatesDaysBefore = u.ComboBoxKonfigurationEreignisCheckTermineTageDavor->currentIndex();
    c.LimitDatesDaysAfter = u.ComboBoxKonfigurationEreignisCheckTermineTageDanach->currentIndex();

    c.AutostartAlarm = u.CheckBoxKonfigurationAlarmAutostart->isChecked();
    c.ContactsAlarmActivated = u.CheckBoxKonfigurationAlarmKontakteAktiviert->isChecked();
    c.DatesAlarmActivated = u.CheckBoxKonfigurationAlarmTermineAktiviert->isChecked();
    c.AlarmAudioSignal = u.CheckBoxKonfigurationAlarmAudioSignal->isChecked();
    c.AlarmAudioSignalRepeat = u.CheckBoxKonfigurationAlarmAudioSignalRepeat->isChecked();
    // Whether the box is enabled is stored apart from whether it is checked, because a disabled
    // box keeps its check mark.
    c.AlarmAudioSignalRepeatEnabled = u.CheckBoxKonfigurationAlarmAudioSignalRepeat->isEnabled();
    c.ShowAlsoOldAlarmsOfTheDayAtProgramstart = u.CheckBoxKonfigurationAlarmAlleVomTagBeiProgrammstart->isChecked();
    // The text is taken as it stands; minutesOnLeave() has corrected it only if the edit has lost
    // the focus since the last typing.
    c.AlarmMinutesBefore = u.MaskEditKonfigurationAlarmMinutenDavor->text();

    c.ExternalStandardMailProgram = u.CheckBoxKonfigurationMailingExtern->isChecked();
    c.NameFrom = u.LabeledEditKonfigurationMailingAbsenderName->text();
    c.MailAddressFrom = u.LabeledEditKonfigurationMailingVon->text();
    c.MailAddressesReplyTo = u.LabeledEditKonfigurationMailingAntwort->text();
    c.SMTPHostname = u.LabeledEditKonfigurationMailingSMTPServerName->text();
    c.SMTPPort = u.LabeledEditKonfigurationMailingSMTPServerPort->text();
    c.UserID = u.LabeledEditKonfigurationMailingKontoname->text();
    c.Password = u.LabeledEditKonfigurationMailingKennwort->text();
    c.MailAddressesCC = u.LabeledEditKonfigurationMailingKopie->text();
    c.MailAddressesBCC = u.LabeledEditKonfigurationMailingBlindkopie->text();
    c.Subject = u.LabeledEditKonfigurationMailingSubject->text();
    // Body1 lands at index 0 and Body5 at index 4, as setControls() expects.
    c.BodyTemplates = {u.LabeledEditKonfigurationMailingBody1->text(), u.LabeledEditKonfigurationMailingBody2->text(),
                       u.LabeledEditKonfigurationMailingBody3->text(), u.LabeledEditKonfigurationMailingBody4->text(),
                       u.LabeledEditKonfigurationMailingBody5->text()};

    c.SearchOnTyping = u.CheckBoxKonfigurationKontakteSucheSearchOnTyping->isChecked();
    c.RemovedColumnsInSearchresult = u.LabeledEditKonfigurationKontakteSucheRemovedColumns->text();
    c.ContactsURLPhonebookStandardSearch = u.LabeledEditKonfigurationKontakteWeblinkURLsPhonebookStandard->text();
    c.ContactsURLPhonebookReverseSearch = u.LabeledEditKonfigurationKontakteWeblinkURLsPhonebookReverse->text();
    c.ContactsURLMap = u.LabeledEditKonfigurationKontakteWeblinkURLsMap->text();
    c.ContactsURLWeather = u.LabeledEditKonfigurationKontakteWeblinkURLsWeather->text();
    c.ColorContactsLeft = u.ColorBoxKonfigurationKontakteFarbverlaufLinks->selected();
    c.ColorContactsRight = u.ColorBoxKonfigurationKontakteFarbverlaufRechts->selected();
    c.ColorDatesLeft = u.ColorBoxKonfigurationTermineFarbverlaufLinks->selected();
    c.ColorDatesRight = u.ColorBoxKonfigurationTermineFarbverlaufRechts->selected();
    c.ContactCategories = u.LabeledEditKonfigurationKontakteKategorie->text();
    c.DateCategories = u.LabeledEditKonfigurationTermineKategorie->text();

    // The item list is read from the first combo box only, since setControls() fills all three
    // with the same list. SortField holds a position in that list for each box, or -1 for no
    // selection.
    c.SortFieldItems = WindowParts::comboItems(u.ComboBoxKonfigurationTermineSort1);
    c.SortField = {u.ComboBoxKonfigurationTermineSort1->currentIndex(),
                   u.ComboBoxKonfigurationTermineSort2->currentIndex(),
                   u.ComboBoxKonfigurationTermineSort3->currentIndex()};
    // Only the ascending buttons are read; false stands for descending, and also for a pair with
    // neither button checked.
    c.SortAscending = {u.RadioButtonKonfigurationTermineSort1Ascending->isChecked(),
                       u.RadioButtonKonfigurationTermineSort2Ascending->isChecked(),
                       u.RadioButtonKonfigurationTermineSort3Ascending->isChecked()};
    return c;
}

// Writes a snapshot into the widgets, and some of these writes emit signals that run handlers on
// the way. Checking a language button that was not checked calls m_settings.languageClicked()
// before the controls further down have their new values, so code reached from there must not
// count on a complete dialog. Radio buttons are only ever checked here; clearing the others is
// left to their exclusive groups.
void TOKBottomDlgKonfiguration::setControls(const KonfigurationControls &c)
{
    Ui::TOKBottomDlgKonfiguration &u = *ui;
    u.LabeledEditKonfigurationAllgemeinesName->setText(c.Name);
    (c.StartContacts ? u.RadioButtonKonfigurationAllgemeinesStartKontakte
                     : u.RadioButtonKonfigurationAllgemeinesStartTermine)
        ->setChecked(true);
    (c.LanguageEnglish ? u.RadioButtonKonfigurationAllgemeinesSpracheEnglisch
                       : u.RadioButtonKonfigurationAllgemeinesSpracheDeutsch)
        ->setChecked(true);
    u.CheckBoxKonfigurationAllgemeinesDebug->setChecked(c.Debug);

    u.LabeledEditKonfigurationKontakteDatenbankDatei->setText(c.ContactsFile1);
    u.LabeledEditKonfigurationKontakteSicherungsdatei1->setText(c.ContactsFile2);
    u.LabeledEditKonfigurationKontakteSicherungsdatei2->setText(c.ContactsFile3);
    u.LabeledEditKonfigurationKontakteSicherungsdatei3->setText(c.ContactsFile4);
    u.LabeledEditKonfigurationTermineDatenbankDatei->setText(c.DatesFile1);
    u.LabeledEditKonfigurationTermineSicherungsdatei1->setText(c.DatesFile2);
    u.LabeledEditKonfigurationTermineSicherungsdatei2->setText(c.DatesFile3);
    u.LabeledEditKonfigurationTermineSicherungsdatei3->setText(c.DatesFile4);
    u.LabeledEditKonfigurationKontakteTextdateiEinzeln->setText(c.ExportContactsFile1);
    u.LabeledEditKonfigurationKontakteTextdateiAlle->setText(c.ExportContactsFile2);
    u.LabeledEditKonfigurationKontakteWebdateiAlle->setText(c.ExportContactsFile3);
    u.LabeledEditKonfigurationKontakteGeburtstagsliste->setText(c.ExportContactsFile4);
    u.LabeledEditKonfigurationKontakteMaildateiAlle->setText(c.ExportContactsFile5);
    u.LabeledEditKonfigurationKontakteJahrestagsliste->setText(c.ExportContactsFile6);
    u.LabeledEditKonfigurationTermineTextdateiEinzeln->setText(c.ExportDatesFile1);
    u.LabeledEditKonfigurationTermineTextdateiAlle->setText(c.ExportDatesFile2);
    u.LabeledEditKonfigurationKontakteTrennzeichen->setText(c.DelimiterContactsFile);
    u.LabeledEditKonfigurationTermineTrennzeichen->setText(c.DelimiterDatesFile);

    u.CheckBoxKonfigurationEreignisCheckAutostart->setChecked(c.AutostartCheck);
    const std::array<QRadioButton *, 4> options = {
        u.RadioButtonKonfigurationEreignisCheckAutostartOpt1, u.RadioButtonKonfigurationEreignisCheckAutostartOpt2,
        u.RadioButtonKonfigurationEreignisCheckAutostartOpt3, u.RadioButtonKonfigurationEreignisCheckAutostartOpt4};
    // The test keeps the index inside the array: 3 checks options[2], while 0 or 5 checks nothing.
    // In that case the button checked before stays checked, so controls() can afterwards return
    // its number instead of the 0 that was passed in.
    if (c.AutostartCheckOption >= 1 && c.AutostartCheckOption <= 4)
        options[c.AutostartCheckOption - 1]->setChecked(true);
    u.CheckBoxKonfigurationEreignisCheckKontakteCheckAktiviert->setChecked(c.ContactsActivated);
    // A number beyond the items shows no selection.
    u.ComboBoxKonfigurationEreignisCheckKontakteTageDavor->setCurrentIndex(c.LimitContactsDaysBefore);
    u.ComboBoxKonfigurationEreignisCheckKontakteTageDanach->setCurrentIndex(c.LimitContactsDaysAfter);
    u.CheckBoxKonfigurationEreignisCheckTermineCheckAktiviert->setChecked(c.DatesActivated);
    u.ComboBoxKonfigurationEreignisCheckTermineTageDavor->setCurrentIndex(c.LimitDatesDaysBefore);
    u.ComboBoxKonfigurationEreignisCheckTermineTageDanach->setCurrentIndex(c.LimitDatesDaysAfter);

    u.CheckBoxKonfigurationAlarmAutostart->setChecked(c.AutostartAlarm);
    u.CheckBoxKonfigurationAlarmKontakteAktiviert->setChecked(c.ContactsAlarmActivated);
    u.CheckBoxKonfigurationAlarmTermineAktiviert->setChecked(c.DatesAlarmActivated);
    u.CheckBoxKonfigurationAlarmAudioSignal->setChecked(c.AlarmAudioSignal);
    u.CheckBoxKonfigurationAlarmAudioSignalRepeat->setChecked(c.AlarmAudioSignalRepeat);
    // Has to follow the setChecked() of the audio signal box, whose toggled handler sets this same
    // state. If the signal box changes to checked and AlarmAudioSignalRepeatEnabled is false, the
    // handler first enables the repeat box and this line disables it again; in the other order the
    // stored value would be overwritten.
    u.CheckBoxKonfigurationAlarmAudioSignalRepeat->setEnabled(c.AlarmAudioSignalRepeatEnabled);
    u.CheckBoxKonfigurationAlarmAlleVomTagBeiProgrammstart->setChecked(c.ShowAlsoOldAlarmsOfTheDayAtProgramstart);
    u.MaskEditKonfigurationAlarmMinutenDavor->setText(c.AlarmMinutesBefore);

    u.CheckBoxKonfigurationMailingExtern->setChecked(c.ExternalStandardMailProgram);
    u.LabeledEditKonfigurationMailingAbsenderName->setText(c.NameFrom);
    u.LabeledEditKonfigurationMailingVon->setText(c.MailAddressFrom);
    u.LabeledEditKonfigurationMailingAntwort->setText(c.MailAddressesReplyTo);
    u.LabeledEditKonfigurationMailingSMTPServerName->setText(c.SMTPHostname);
    u.LabeledEditKonfigurationMailingSMTPServerPort->setText(c.SMTPPort);
    u.LabeledEditKonfigurationMailingKontoname->setText(c.UserID);
    u.LabeledEditKonfigurationMailingKennwort->setText(c.Password);
    u.LabeledEditKonfigurationMailingKopie->setText(c.MailAddressesCC);
    u.LabeledEditKonfigurationMailingBlindkopie->setText(c.MailAddressesBCC);
    u.LabeledEditKonfigurationMailingSubject->setText(c.Subject);
    // BodyTemplates needs five entries, as they are indexed here without a check of the size.
    u.LabeledEditKonfigurationMailingBody1->setText(c.BodyTemplates[0]);
    u.LabeledEditKonfigurationMailingBody2->setText(c.BodyTemplates[1]);
    u.LabeledEditKonfigurationMailingBody3->setText(c.BodyTemplates[2]);
    u.LabeledEditKonfigurationMailingBody4->setText(c.BodyTemplates[3]);
    u.LabeledEditKonfigurationMailingBody5->setText(c.BodyTemplates[4]);

    u.CheckBoxKonfigurationKontakteSucheSearchOnTyping->setChecked(c.SearchOnTyping);
    u.LabeledEditKonfigurationKontakteSucheRemovedColumns->setText(c.RemovedColumnsInSearchresult);
    u.LabeledEditKonfigurationKontakteWeblinkURLsPhonebookStandard->setText(c.ContactsURLPhonebookStandardSearch);
    u.LabeledEditKonfigurationKontakteWeblinkURLsPhonebookReverse->setText(c.ContactsURLPhonebookReverseSearch);
    u.LabeledEditKonfigurationKontakteWeblinkURLsMap->setText(c.ContactsURLMap);
    u.LabeledEditKonfigurationKontakteWeblinkURLsWeather->setText(c.ContactsURLWeather);
    u.ColorBoxKonfigurationKontakteFarbverlaufLinks->setSelected(c.ColorContactsLeft);
    u.ColorBoxKonfigurationKontakteFarbverlaufRechts->setSelected(c.ColorContactsRight);
    u.ColorBoxKonfigurationTermineFarbverlaufLinks->setSelected(c.ColorDatesLeft);
    u.ColorBoxKonfigurationTermineFarbverlaufRechts->setSelected(c.ColorDatesRight);
    u.LabeledEditKonfigurationKontakteKategorie->setText(c.ContactCategories);
    u.LabeledEditKonfigurationTermineKategorie->setText(c.DateCategories);

    // The three arrays run in parallel: index i stands for the same sort level in each, and in
    // SortField and SortAscending.
    const std::array<QComboBox *, 3> sorts = {u.ComboBoxKonfigurationTermineSort1, u.ComboBoxKonfigurationTermineSort2,
                                              u.ComboBoxKonfigurationTermineSort3};
    const std::array<QRadioButton *, 3> ascending = {u.RadioButtonKonfigurationTermineSort1Ascending,
                                                     u.RadioButtonKonfigurationTermineSort2Ascending,
                                                     u.RadioButtonKonfigurationTermineSort3Ascending};
    const std::array<QRadioButton *, 3> descending = {u.RadioButtonKonfigurationTermineSort1Descending,
                                                      u.RadioButtonKonfigurationTermineSort2Descending,
                                                      u.RadioButtonKonfigurationTermineSort3Descending};
    for (int i = 0; i < 3; ++i) {
        // Without clear() a second call would append the items again. The index is set after the
        // filling, because clearing drops the selection and filling an empty combo box selects its
        // first item. With SortField {2, 0, -1} the boxes show the third item, the first item and
        // nothing.
        sorts[i]->clear();
        sorts[i]->addItems(c.SortFieldItems);
        sorts[i]->setCurrentIndex(c.SortField[i]);
        (c.SortAscending[i] ? ascending[i] : descending[i])->setChecked(true);
    }
}

// The configuration is written while the dialog is still open; accept() then emits finished, which
// makes the controller take over the controls. The write reports no result here, so the dialog
// closes after it in any normal return.
void TOKBottomDlgKonfiguration::ButtonKonfigurationOKClick()
{
    m_settings.ButtonGlobalWriteKonfigClick();
    accept();
}

// The order matters: reject() emits finished, and its handler has the controller take over the
// controls. Reading the configuration first means that this happens after the read and not before
// it. The window's close box calls reject() alone and so skips the read.
void TOKBottomDlgKonfiguration::ButtonKonfigurationAbbrechenClick()
{
    m_settings.ButtonGlobalReadKonfigClick();
    reject();
}

// Changes just the two colour boxes for contacts; writing the configuration is left to the OK
// button.
void TOKBottomDlgKonfiguration::ButtonKonfigurationKontakteFarbverlaufStandardClick()
{
    ui->ColorBoxKonfigurationKontakteFarbverlaufLinks->setSelected(kYellow);
    ui->ColorBoxKonfigurationKontakteFarbverlaufRechts->setSelected(kContactsRightDefault);
}

// The dates share the left colour with the contacts and differ in the right one.
void TOKBottomDlgKonfiguration::ButtonKonfigurationTermineFarbverlaufStandardClick()
{
    ui->ColorBoxKonfigurationTermineFarbverlaufLinks->setSelected(kYellow);
    ui->ColorBoxKonfigurationTermineFarbverlaufRechts->setSelected(kDatesRightDefault);
}

// Both language handlers make the same call, which does not say which button was meant. That can
// be read from the buttons: Qt updates the whole exclusive group before it emits toggled, so
// controls() already gives the new language.
void TOKBottomDlgKonfiguration::RadioButtonKonfigurationAllgemeinesSpracheDeutschClick()
{
    m_settings.languageClicked();
}

void TOKBottomDlgKonfiguration::RadioButtonKonfigurationAllgemeinesSpracheEnglischClick()
{
    m_settings.languageClicked();
}

// Only the enabled state follows the audio signal box. The check mark of the repeat box is left
// alone, so it is still there when the signal is switched on again.
void TOKBottomDlgKonfiguration::CheckBoxKonfigurationAlarmAudioSignalClick()
{
    ui->CheckBoxKonfigurationAlarmAudioSignalRepeat->setEnabled(ui->CheckBoxKonfigurationAlarmAudioSignal->isChecked());
}

// Called from eventFilter() when the edit loses the focus. It replaces the text with whatever
// minutesOnLeave() makes of it, so the rule itself belongs there and not here.
void TOKBottomDlgKonfiguration::MaskEditKonfigurationAlarmMinutenDavorExit()
{
    QLineEdit *edit = ui->MaskEditKonfigurationAlarmMinutenDavor;
    edit->setText(SettingsDialogRules::minutesOnLeave(edit->text()));
}

// QDialog's own handling of Escape would only reject, without reading the configuration again. A
// plain Escape is therefore treated like a click on Abbrechen; returning at once keeps the base
// class from handling the key too. Escape with a modifier key still goes to the base class.
void TOKBottomDlgKonfiguration::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Commands::run([this] { ButtonKonfigurationAbbrechenClick(); });
        return;
    }
    PendrelDialog::keyPressEvent(event);
}

// Puts the focus on the first usable control of the current tab page instead of leaving it where
// the base class put it. The page control must have a current page. If nothing on the page
// qualifies, the focus stays unchanged.
void TOKBottomDlgKonfiguration::showEvent(QShowEvent *event)
{
    PendrelDialog::showEvent(event);
    QWidget *page = ui->PageControlKonfiguration->currentWidget();
    // The focus chain is a ring through the whole window, so the walk stops on returning to the
    // page or reaching the dialog, and widgets outside the page are skipped. The policy is tested
    // as a bit: StrongFocus (11) contains TabFocus (1) and passes, ClickFocus (2) does not.
    // isVisibleTo(page) leaves out explicitly hidden widgets without depending on whether the
    // window itself is on screen yet.
    for (QWidget *w = page->nextInFocusChain(); w != page && w != this; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(page)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

// The filter runs before the edit handles the event, so the text is already corrected by then. The
// event is passed on to the base class and not swallowed here, as the edit needs its FocusOut to
// finish its own work, such as hiding the cursor.
bool TOKBottomDlgKonfiguration::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->MaskEditKonfigurationAlarmMinutenDavor && event->type() == QEvent::FocusOut)
        MaskEditKonfigurationAlarmMinutenDavorExit();
    return PendrelDialog::eventFilter(watched, event);
}
