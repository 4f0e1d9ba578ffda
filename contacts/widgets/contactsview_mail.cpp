/*
 * Copies the selected contact or one of its e-mail addresses to the clipboard and starts an e-mail
 * to the contact. The commands hand their work and three status texts to runContactCommand, which
 * checks the selection if asked to, keeps the busy bracket and catches exceptions. The two contact
 * copies draw on one source that reads the panel and the stored notes, and place the result as
 * plain text and HTML. The e-mail command reads the addresses from the table row instead.
 */
#include "contacts/widgets/contactsview.h"

#include "ui_contactsview.h"

#include "app/widgets/shellhost.h"
#include "config/messagetable.h"
#include "config/settings.h"
#include "contacts/widgets/contactpanel.h"
#include "dates/mailtolink.h"
#include "dates/widgets/formgeburtstagsmailintern.h"
#include "platform/services.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <exception>

// The contact's clipboard texts and the e-mail to the contact. The texts are the core's
// (ContactClipboardTexts); the handlers keep the busy bracket, the status texts and the focus.

void ContactsView::runContactCommand(bool needsSelection, const ContactCommandTexts &texts,
                                     const std::function<void()> &work)
{
    // Leaves before the bracket opens, so there is nothing to close on this path. The list gets
    // the focus before the message appears.
    if (needsSelection && !m_table.selectedRow()) {
        Services::processEvents();
        ui->JvListViewKontakte->setFocus();
        Services::messageBoxes().notice(host().messages()[Msg::NoContactSelected]);
        return;
    }
    host().ButtonGlobalSetButtonsZuClick();
    try {
        // An empty start or end text leaves the status line as it is. The error text further down
        // is set without such a test.
        if (!texts.start.isEmpty())
            host().setStatusText(texts.start);
        work();
        if (!texts.end.isEmpty())
            host().setStatusText(texts.end);
    } catch (const std::exception &error) {
        qWarning("Contact command failed: %s", error.what());
        host().setStatusText(texts.error);
    }
    host().ButtonGlobalSetButtonsAufClick();
    ui->JvListViewKontakte->setFocus();
}

ContactClipboardTexts::Source ContactsView::clipboardSource()
{
    // The notes as stored once the memo has written itself back.
    MemoKontakteSonstigesExit();
    ContactPanel *panel = m_panel;
    const ListRow *row = m_table.selectedRow();
    // Copied after the memo has written itself back, and captured by value below. The returned
    // source thus keeps these notes and does not hold the row pointer. Without a selected row they
    // are empty.
    const QString notes = row ? row->field(ContactRecord::Notes) : QString();
    return {[panel, notes](ContactRecord::Field field) {
                return field == ContactRecord::Notes ? notes : panel->storedValue(panel->bindingOf(field));
            },
            [this](ContactRecord::Field field) {
                // A field number beyond the last column gives an empty caption: with 20 columns,
                // 19 is looked up and 20 is not.
                return field < m_table.columnCount() ? m_table.column(field).caption : QString();
            }};
}

void ContactsView::copyToClipboard(const QStringList &lines)
{
    // The clipboard takes ownership in setMimeData, so the object must not be deleted here.
    // Carrying both forms in one object lets the program that pastes choose between them.
    auto *data = new QMimeData;
    data->setText(ContactClipboardTexts::plainText(lines));
    data->setHtml(ContactClipboardTexts::html(lines));
    QGuiApplication::clipboard()->setMimeData(data);
}

void ContactsView::JvImgBtnKontakteCacheClick()
{
    runContactCommand(true,
                      {QStringLiteral("Kontakt wird in die Zwischenablage kopiert!"),
                       QStringLiteral("Kontakt erfolgreich in die Zwischenablage kopiert!"),
                       QStringLiteral("Abbruch beim Cachen des Kontakts!")},
                      [this] { copyToClipboard(ContactClipboardTexts::fullText(clipboardSource())); });
}

void ContactsView::JvImgBtnKontakteCacheAdresseClick()
{
    runContactCommand(true,
                      {QStringLiteral("Adressdaten werden in die Zwischenablage kopiert!"),
                       QStringLiteral("Adressdaten erfolgreich in die Zwischenablage kopiert!"),
                       QStringLiteral("Abbruch beim Cachen der Adressdaten!")},
                      [this] { copyToClipboard(ContactClipboardTexts::addressText(clipboardSource())); });
}

namespace {

// Shared by the private and the business address command, which differ only in the edit field they
// read.
const QString kMailAddressStart = QStringLiteral("E-Mail-Adresse wird in Zwischenablage kopiert!");
const QString kMailAddressEnd = QStringLiteral("E-Mail-Adresse erfolgreich in Zwischenablage kopiert!");
const QString kMailAddressError = QStringLiteral("Abbruch beim Cachen der E-Mail-Adresse!");

void copyPlainText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

} // namespace

void ContactsView::ButtonKontakteCacheEMailPrivatClick()
{
    // No selection is required, since the address comes from the panel's edit field, and the panel
    // goes on showing a contact whose row has lost the selection. Text typed but not yet stored is
    // copied too.
    runContactCommand(false, {kMailAddressStart, kMailAddressEnd, kMailAddressError},
                      [this] { copyPlainText(ui->EditKontaktePrivatEMail->text()); });
}

void ContactsView::ButtonKontakteCacheEMailGeschClick()
{
    runContactCommand(false, {kMailAddressStart, kMailAddressEnd, kMailAddressError},
                      [this] { copyPlainText(ui->EditKontakteGeschaeftlichEMail->text()); });
}

void ContactsView::JvImgBtnKontakteEMailSchreibenClick()
{
    const KonfigurationControls &settings = host().konfigurationControls();
    const bool external = settings.ExternalStandardMailProgram;
    // With the external program, start and end are empty, so a successful run does not change the
    // status line; the error text applies to both ways.
    const ContactCommandTexts texts{external ? QString() : QStringLiteral("E-Mail schreiben!"),
                                    external ? QString() : QStringLiteral("!"),
                                    QStringLiteral("Abbruch bei der E-Mail-Erzeugung!")};
    runContactCommand(true, texts, [this, &settings, external] {
        // The `true` passed above makes runContactCommand return early without a selected row, so
        // the pointer is not null when the work starts.
        const ListRow &row = *m_table.selectedRow();
        const QString recipients = ContactClipboardTexts::mailRecipients(row.field(ContactRecord::EMailPrivate),
                                                                         row.field(ContactRecord::EMailBusiness));
        if (external) {
            Services::shell().open(
                MailtoLink::build(recipients, settings.MailAddressesCC, settings.MailAddressesBCC, QString(), {}));
            return;
        }
        // The exception is caught by runContactCommand, which shows the error text and closes the
        // bracket.
        if (!m_mailWindow)
            throw std::runtime_error("no mail window");
        TFormGeburtstagsMailIntern *window = m_mailWindow();
        // The window gets its recipients and copy addresses before it is shown; the end text and
        // the closing of the bracket follow once showModal has returned.
        window->prepare(QStringLiteral("E-Mail"), recipients, settings.MailAddressesCC, settings.MailAddressesBCC,
                        QString(), {});
        window->showModal();
    });
}
