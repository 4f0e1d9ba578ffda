/*
 * Lets the user choose mail program and body template for a birthday mail and previews the
 * template. The caller runs refillLists first, then shows the dialog, and reads
 * externalProgramChosen and chosenTemplate after it was accepted. Choices live in the combo boxes
 * themselves, as positions, and so outlast both a refill and a new showing.
 */
#include "dates/widgets/okbottomdlgkontaktegeburtstagsmailvorlage.h"

#include "ui_okbottomdlgkontaktegeburtstagsmailvorlage.h"

#include "app/widgets/shellhost.h"
#include "config/messagetable.h"
#include "config/settings.h"
#include "dates/mailtemplate.h"

#include <QComboBox>

namespace {

// Limits both the template list and the index into BodyTemplates, so a higher count also needs as
// many entries in the settings.
constexpr int kTemplateCount = 5;

// Replaces the items and puts the former choice back by position (-1: none yet).
void refill(QComboBox *box, const QStringList &items)
{
    // clear(), addItems() and setCurrentIndex() would each emit currentIndexChanged with a passing
    // state. With the signals blocked, the caller has to update whatever depends on the choice.
    const QSignalBlocker blocker(box);
    // Must be read before clear(), which sets the index to -1. Position 3 of five items stays 3;
    // it would become -1 if just two items came back.
    const int chosen = box->currentIndex();
    box->clear();
    box->addItems(items);
    // QComboBox chooses its first item by itself; "nothing chosen yet" must stay so.
    box->setCurrentIndex(chosen < items.size() ? chosen : -1);
}

} // namespace

TOKBottomDlgKontakteGeburtstagsMailVorlage::TOKBottomDlgKontakteGeburtstagsMailVorlage(ShellHost &host, QWidget *parent)
    : PendrelDialog(parent), ui(new Ui::TOKBottomDlgKontakteGeburtstagsMailVorlage), m_host(host)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    connect(ui->ComboBoxKontakteGeburtstagsMailVorlageMailVorlage, &QComboBox::currentIndexChanged, this,
            &TOKBottomDlgKontakteGeburtstagsMailVorlage::ComboBoxKontakteGeburtstagsMailVorlageMailVorlageChange);
}

TOKBottomDlgKontakteGeburtstagsMailVorlage::~TOKBottomDlgKontakteGeburtstagsMailVorlage()
{
    delete ui;
}

void TOKBottomDlgKontakteGeburtstagsMailVorlage::refillLists()
{
    const MessageTable &messages = m_host.messages();
    refill(ui->ComboBoxKontakteGeburtstagsMailVorlageMailProgramm,
           {messages[Msg::ExternalMailProgram], messages[Msg::InternalMailComponent]});
    QStringList templates;
    for (int i = 1; i <= kTemplateCount; ++i)
        templates << messages[Msg::MailTemplateItem] + QLatin1Char(' ') + QString::number(i);
    refill(ui->ComboBoxKontakteGeburtstagsMailVorlageMailVorlage, templates);
    // refill blocks the signals, so the preview is renewed by hand, which also picks up a template
    // text changed in the settings.
    ComboBoxKontakteGeburtstagsMailVorlageMailVorlageChange();
}

bool TOKBottomDlgKontakteGeburtstagsMailVorlage::externalProgramChosen() const
{
    // Position 0 is the external program because refillLists puts it first and FormShow uses the
    // same numbering. No choice (-1) counts as the internal window.
    return ui->ComboBoxKontakteGeburtstagsMailVorlageMailProgramm->currentIndex() == 0;
}

int TOKBottomDlgKontakteGeburtstagsMailVorlage::chosenTemplate() const
{
    return ui->ComboBoxKontakteGeburtstagsMailVorlageMailVorlage->currentIndex();
}

void TOKBottomDlgKontakteGeburtstagsMailVorlage::showEvent(QShowEvent *event)
{
    PendrelDialog::showEvent(event);
    FormShow();
}

void TOKBottomDlgKontakteGeburtstagsMailVorlage::FormShow()
{
    QComboBox *program = ui->ComboBoxKontakteGeburtstagsMailVorlageMailProgramm;
    // The default from the settings applies just while nothing is chosen, so a choice made for one
    // person is kept for the next.
    if (program->currentIndex() < 0)
        program->setCurrentIndex(m_host.konfigurationControls().ExternalStandardMailProgram ? 0 : 1);
    QComboBox *templates = ui->ComboBoxKontakteGeburtstagsMailVorlageMailVorlage;
    if (templates->currentIndex() < 0) {
        templates->setCurrentIndex(0);
        ComboBoxKontakteGeburtstagsMailVorlageMailVorlageChange();
    }
}

void TOKBottomDlgKontakteGeburtstagsMailVorlage::ComboBoxKontakteGeburtstagsMailVorlageMailVorlageChange()
{
    // Emptied before the range check, so that no old text stays when no template is chosen.
    ui->MemoKontakteGeburtstagsMailVorlageMailVorlage->clear();
    const int chosen = chosenTemplate();
    if (chosen < 0 || chosen >= kTemplateCount)
        return;
    const QString text = m_host.konfigurationControls().BodyTemplates.at(size_t(chosen));
    // Shows the template as stored in the settings; the person's name and years are put in later,
    // by writeBirthdayMail.
    ui->MemoKontakteGeburtstagsMailVorlageMailVorlage->setPlainText(MailTemplate::lines(text).join(QLatin1Char('\n')));
}
