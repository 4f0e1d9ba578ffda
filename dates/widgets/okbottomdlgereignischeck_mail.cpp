/*
 * Writes birthday mails for the ticked items of the event check, one person after the other. The
 * button handler collects the ticked rows and calls writeBirthdayMail for them; that method reads
 * the person from the result grid, asks for mail program and template, and fills the template. The
 * mail then goes either to the desktop's mail program as a mailto link or to the program's own
 * mail window.
 */
#include "dates/widgets/okbottomdlgereignischeck.h"

#include "ui_okbottomdlgereignischeck.h"

#include "app/widgets/shellhost.h"
#include "config/messagetable.h"
#include "config/settings.h"
#include "dates/mailtemplate.h"
#include "dates/mailtolink.h"
#include "dates/widgets/formgeburtstagsmailintern.h"
#include "dates/widgets/okbottomdlgkontaktegeburtstagsmailvorlage.h"
#include "lists/sortgrid.h"
#include "platform/services.h"

#include <exception>

void TOKBottomDlgEreignisCheck::setMailWindows(
    WindowProvider<TOKBottomDlgKontakteGeburtstagsMailVorlage> templateDialog,
    WindowProvider<TFormGeburtstagsMailIntern> mailWindow)
{
    // Has to happen before the first mail is written, since writeBirthdayMail gets both of its
    // windows from these providers.
    m_templateDialog = std::move(templateDialog);
    m_mailWindow = std::move(mailWindow);
}

void TOKBottomDlgEreignisCheck::ButtonEreignisCheckEMailClick()
{
    QListWidget *list = ui->CheckListBoxEreignisCheck;
    // The set of persons is fixed before the first mail dialog opens.
    QList<int> ticked;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked)
            ticked << i;
    }
    if (ticked.isEmpty()) {
        Services::messageBoxes().notice(m_host.messages()[Msg::NoBirthdayPersonsTicked]);
        return;
    }
    try {
        // Grid row = item + 1, so item 0 is read from row 1. Cancelling the template dialog skips
        // just that person, while an exception leaves the loop and drops the remaining mails.
        for (int item : std::as_const(ticked))
            writeBirthdayMail(item + 1);
    } catch (const std::exception &error) {
        qWarning("The birthday mail failed: %s", error.what());
        Services::messageBoxes().notice(m_host.messages()[Msg::MailCreationFailed]);
    }
}

void TOKBottomDlgEreignisCheck::writeBirthdayMail(int row)
{
    const MessageTable &messages = m_host.messages();
    const QString firstname = m_grid.cell(EventCheck::ColFirstname, row);
    const QString years = m_grid.cell(EventCheck::ColYears, row);
    const QString mail = m_grid.cell(EventCheck::ColMail, row);
    const QString lastname = m_grid.cell(EventCheck::ColLastname, row);

    TOKBottomDlgKontakteGeburtstagsMailVorlage *templateDialog = m_templateDialog();
    templateDialog->setWindowTitle(messages[Msg::BirthdayMailTo] + QLatin1Char(' ') + firstname + QLatin1Char(' ')
                                   + lastname);
    // The lists must be filled before the dialog is shown, because its FormShow then picks
    // defaults by position where nothing is chosen yet.
    templateDialog->refillLists();
    if (templateDialog->showModal() != QDialog::Accepted)
        return;

    // The settings as they are now: the settings dialog may have changed them since the start.
    const KonfigurationControls &settings = m_host.konfigurationControls();
    // The index is -1 when no template is chosen. It is tested as a signed number, since the cast
    // to size_t would turn -1 into a huge index.
    const int chosen = templateDialog->chosenTemplate();
    if (chosen < 0 || chosen >= int(settings.BodyTemplates.size()))
        return;
    const QStringList body =
        MailTemplate::lines(MailTemplate::fill(settings.BodyTemplates.at(size_t(chosen)), years, firstname, lastname));
    if (templateDialog->externalProgramChosen()) {
        // A mail program that cannot be started is not reported.
        Services::shell().open(
            MailtoLink::build(mail, settings.MailAddressesCC, settings.MailAddressesBCC, settings.Subject, body));
        return;
    }
    // Requested here and not earlier, so that the external route does without the internal mail
    // window.
    TFormGeburtstagsMailIntern *mailWindow = m_mailWindow();
    mailWindow->prepare(messages[Msg::BirthdayMailCaption], mail, settings.MailAddressesCC, settings.MailAddressesBCC,
                        settings.Subject, body);
    mailWindow->showModal();
}
