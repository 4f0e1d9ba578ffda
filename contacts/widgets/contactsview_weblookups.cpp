/*
 * Stores a chosen file as a contact's link, opens that link, and starts the phone book, map and
 * weather look-ups. Storing writes the table and, if the panel shows the same contact, its edit
 * field; opening reads the edit field alone. Map and weather share one routine, while the phone
 * book hands over to its own dialog. These look-ups run in a bracket that switches the action
 * buttons off and on again, so a new exit path has to close it too.
 */
#include "contacts/widgets/contactsview.h"

#include "ui_contactsview.h"

#include "app/widgets/opendialogcomponent.h"
#include "app/widgets/shellhost.h"
#include "config/messagetable.h"
#include "config/programtexts.h"
#include "config/settings.h"
#include "contacts/contactrecord.h"
#include "contacts/weblookup.h"
#include "contacts/widgets/contactpanel.h"
#include "contacts/widgets/okbottomdlgtelefonbuchsuche.h"
#include "platform/services.h"
#include "platform/textentry.h"
#include "platform/webaddress.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

// The contact's link and the look-ups on the web. Everything is opened by the desktop's opener;
// web addresses travel encoded, the values in them as the contact holds them.

namespace {

bool openWebAddress(const QString &address)
{
    // An empty result counts as a failed opening and never reaches the opener, so callers have one
    // failure to report.
    const QString url = WebAddress::forOpener(address);
    return !url.isEmpty() && Services::shell().open(url);
}

} // namespace

void ContactsView::JvImgBtnKontakteLinkAuswahlClick()
{
    // The link goes to the contact it was chosen for, whatever is selected once the dialog closes.
    const ListRowHandle contact = m_table.selectedHandle();
    if (contact.isNull()) {
        reportNoContactSelected();
        return;
    }
    const QString chosen = JvOpenDialog1->execute(QString());
    if (chosen.isEmpty())
        return;
    const QString link = QFileInfo(chosen).absoluteFilePath();
    // The contacts file would not keep the name as it stands (a "?" for a character Windows-1252
    // lacks, a blank for a line break), and the link would lead nowhere.
    if (!TextEntry::changes(link, TextEntry::LineBreaks::OneBlank).isEmpty()) {
        Services::processEvents();
        Services::messageBoxes().notice(
            host().programTexts()[ProgramText::LinkNotStorable].arg(QDir::toNativeSeparators(link)));
        return;
    }
    // The row is looked up only after the dialog, because its index may have changed meanwhile; if
    // it is negative, the notice has already been shown.
    const int row = rowStillListedOrNotice(contact);
    if (row < 0)
        return;
    // Comparing row addresses tells whether the panel still shows this contact. If it shows
    // another, its edit field must stay as it is, and only the table gets the link.
    if (m_panel->shownRow() == &m_table.row(row))
        ui->EditKontakteFeldLink->setText(link);
    contactChangedOutsidePanel();
    m_table.setField(row, ContactRecord::Link, link);
}

void ContactsView::JvImgBtnKontakteLinkStartenClick()
{
    if (m_table.selectedIndex() < 0) {
        reportNoContactSelected();
        return;
    }
    // The edit field is read, not the table, so a link typed but not yet stored is the one opened.
    const WebLookup::LinkTarget link = WebLookup::linkTarget(ui->EditKontakteFeldLink->text());
    // An Unknown target keeps this message; the other kinds return on success and replace it on
    // failure.
    Msg failure = Msg::DefineLinkFirst;
    switch (link.kind) {
    case WebLookup::LinkTarget::File:
        if (Services::shell().open(link.target))
            return;
        failure = Msg::FileOpenFailed;
        break;
    case WebLookup::LinkTarget::Folder:
        if (Services::shell().open(link.target))
            return;
        failure = Msg::FolderOpenFailed;
        break;
    case WebLookup::LinkTarget::WebAddress:
        if (openWebAddress(link.target))
            return;
        failure = Msg::WebsiteOpenFailed;
        break;
    case WebLookup::LinkTarget::Unknown: break;
    }
    Services::processEvents();
    Services::messageBoxes().notice(host().messages()[failure]);
}

void ContactsView::JvImgBtnKontakteTelefonbuchSucheImInternetClick()
{
    host().ButtonGlobalSetButtonsZuClick();
    host().setStatusText(QStringLiteral("Telefonbuch-Suche im Internet gestartet."));
    QString endText = QStringLiteral("!");
    try {
        TOKBottomDlgTelefonbuchSuche *dialog = m_phonebookDialog();
        // With nothing selected this passes null, which prefill accepts by leaving the fields
        // empty.
        dialog->prefill(m_table.selectedRow());
        dialog->showModal();
    } catch (const std::exception &) {
        // The exception ends here so that the lines below still close the bracket; it changes only
        // the final status text.
        endText = QStringLiteral("Abbruch bei der Telefonbuch-Suche im Internet!");
    }
    Services::processEvents();
    host().setStatusText(endText);
    host().ButtonGlobalSetButtonsAufClick();
    ui->JvListViewKontakte->setFocus();
}

void ContactsView::showContactOnTheWeb(const QString &startedText, const QString &abortText, const QString &urlTemplate,
                                       QString (*address)(const QString &, const ListRow &))
{
    host().ButtonGlobalSetButtonsZuClick();
    host().setStatusText(startedText);
    const auto closeBracket = [this](const QString &statusText) {
        Services::processEvents();
        host().setStatusText(statusText);
        host().ButtonGlobalSetButtonsAufClick();
        ui->JvListViewKontakte->setFocus();
    };
    const ListRow *contact = m_table.selectedRow();
    if (!contact) {
        closeBracket(QStringLiteral("!"));
        Services::messageBoxes().notice(host().messages()[Msg::NoContactSelected]);
        return;
    }
    // The address is built before closeBracket processes events, which could change the list
    // behind the contact pointer.
    const QString url = address(urlTemplate, *contact);
    closeBracket(QStringLiteral("!"));
    const bool opened = openWebAddress(url);
    Services::processEvents();
    if (opened)
        return;
    // The bracket is closed already; the second call puts the abort text over the "!" and returns
    // the focus to the list after the message.
    Services::messageBoxes().notice(host().messages()[Msg::WebPageShowFailed]);
    closeBracket(abortText);
}

void ContactsView::JvImgBtnKontakteKartenAnzeigeImInternetClick()
{
    showContactOnTheWeb(QStringLiteral("Karten-Anzeige im Internet gestartet."),
                        QStringLiteral("Abbruch bei der Karten-Anzeige im Internet!"), host().settings().ContactsURLMap,
                        &WebLookup::mapAddress);
}

void ContactsView::JvImgBtnKontakteWetterInternetClick()
{
    showContactOnTheWeb(QStringLiteral("Wetter-Anzeige im Internet gestartet."),
                        QStringLiteral("Abbruch bei der Wetter-Anzeige im Internet!"),
                        host().settings().ContactsURLWeather, &WebLookup::weatherAddress);
}
