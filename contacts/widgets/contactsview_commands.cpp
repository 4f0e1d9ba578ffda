#include "contacts/widgets/contactsview.h"

#include "ui_contactsview.h"

#include "app/appstate.h"
#include "app/datafile.h"
#include "app/listcommands.h"
#include "app/widgets/shellhost.h"
#include "config/messagetable.h"
#include "contacts/contactfields.h"
#include "contacts/contactlist.h"
#include "contacts/contactsfile.h"
#include "contacts/widgets/contactpanel.h"
#include "platform/services.h"

// The contacts view's commands: the data file, the list commands, the editing panel and the age
// display. The work is the core's (DataFile, ListCommands, ContactFields); the handlers keep the
// busy bracket, the focus and the save button.

CommandFeedback ContactsView::feedback()
{
    QLabel *count = ui->LabelKontakteAnzahl;
    ShellHost *shell = &host();
    return {[shell](const QString &text) { shell->setStatusText(text); },
            [count](const QString &text) { count->setText(text); }};
}

DataFile ContactsView::dataFile()
{
    ShellHost &h = host();
    return DataFile(ContactsFile::kind(), ContactsFile::paths(h.settings(), h.state()), m_table, h.state(),
                    h.messages(), h.programTexts(), feedback());
}

ListCommands ContactsView::listCommands()
{
    ShellHost &h = host();
    return ListCommands(ContactList::kind(), m_table, h.state(), h.messages(), feedback());
}

// --- Data file ---

void ContactsView::ButtonKontakteDatenEinlesenClick()
{
    host().ButtonGlobalSetButtonsZuClick();
    DataFile::LoadSteps steps;
    steps.createFile = [this] { ButtonKontakteCreateDBFileClick(); };
    steps.addEmptyRecord = [this] { ButtonKontakteNeuerKontaktClick(); };
    // A failed load leaves the bracket open: the action buttons stay off until the next command.
    if (!dataFile().load(steps))
        return;
    host().focusVisibleList();
    host().ButtonGlobalSetButtonsAufClick();
}

void ContactsView::ButtonKontakteCreateDBFileClick()
{
    host().ButtonGlobalSetButtonsZuClick();
    if (!dataFile().create()) {
        host().closeMainWindow();
        return;
    }
    host().ButtonGlobalSetButtonsAufClick();
    host().focusVisibleList();
}

void ContactsView::ButtonKontakteDatenSchreibenClick()
{
    dataFile().write();
}

void ContactsView::ButtonKontakteAbspeichernClick()
{
    host().ButtonGlobalSetButtonsZuClick();
    // A save that fails or is refused keeps ContactsModified, and so the button and the closing's
    // refusal to drop the changes.
    if (dataFile().save() == DataFile::SaveResult::Saved)
        ui->ButtonKontakteAbspeichern->setEnabled(false);
    host().ButtonGlobalSetButtonsAufClick();
    host().focusVisibleList();
}

void ContactsView::ButtonKontakteDatensicherungClick()
{
    host().ButtonGlobalSetButtonsZuClick();
    dataFile().backup();
    host().ButtonGlobalSetButtonsAufClick();
    host().focusVisibleList();
}

void ContactsView::ButtonKontakteDatenwiederherstellungClick()
{
    host().ButtonGlobalSetButtonsZuClick();
    // The restored file is read at the next start; the dates keep their own Modified flag, so
    // the closing may still save them.
    if (dataFile().restore() == DataFile::CopyResult::Done)
        host().closeMainWindow();
    host().ButtonGlobalSetButtonsAufClick();
    host().focusVisibleList();
}

// --- List commands ---

void ContactsView::contactsMarkedModified()
{
    if (host().state().ContactsModified && host().state().ButtonsEnabled)
        ui->ButtonKontakteAbspeichern->setEnabled(true);
}

void ContactsView::ButtonKontakteNeuerKontaktClick()
{
    host().ButtonGlobalSetButtonsZuClick();
    if (listCommands().newRecord() == ListCommands::Result::Done) {
        ui->JvListViewKontakte->setFocus();
        contactsMarkedModified();
    }
    host().ButtonGlobalSetButtonsAufClick();
    ui->EditKontakteVorname->setFocus();
}

void ContactsView::ButtonKontakteKontaktKopierenClick()
{
    host().ButtonGlobalSetButtonsZuClick();
    // The list takes the focus before the copy: a field left now belongs to the source.
    if (m_table.selectedRow())
        ui->JvListViewKontakte->setFocus();
    const ListCommands::Result result = listCommands().copyRecord();
    if (result == ListCommands::Result::NoSelection) {
        host().ButtonGlobalSetButtonsAufClick();
        return;
    }
    if (result == ListCommands::Result::Done)
        contactsMarkedModified();
    host().ButtonGlobalSetButtonsAufClick();
    ui->EditKontakteVorname->setFocus();
}

void ContactsView::ButtonKontakteKontaktLoeschenClick()
{
    host().ButtonGlobalSetButtonsZuClick();
    if (listCommands().deleteRecord() == ListCommands::Result::Done) {
        ui->JvListViewKontakte->setFocus();
        contactsMarkedModified();
    }
    host().ButtonGlobalSetButtonsAufClick();
    ui->JvListViewKontakte->setFocus();
}

void ContactsView::JvListViewKontakteColumnClick(int column)
{
    // A header click takes no focus: the field being typed in is written before the rows are read.
    host().commitFocusedField();
    listCommands().columnClick(column);
}

// --- Editing panel ---

void ContactsView::JvListViewKontakteSelectItem(int row)
{
    ContactPanel *panel = m_panel;
    // A row that loses its selection leaves the panel showing it.
    if (row < 0 || row >= m_table.rowCount()) {
        panel->forgetShownRow();
        return;
    }
    // A value still being typed belongs to the row shown so far, also when another window
    // selected this one without the field being left.
    const ListRow *shown = panel->shownRow();
    QWidget *focused = panel->focus().focusedControl();
    if (shown && focused && shown != &m_table.row(row)) {
        if (const int shownIndex = m_table.indexOf(shown); shownIndex >= 0)
            storeContactField(shownIndex, focused);
        // Its caption may have sorted the list; the selection followed its row.
        row = m_table.selectedIndex();
    }
    panel->fill(m_table.row(row), host().state().DataDir + QStringLiteral("images/"));
    ButtonKontakteAlterClick();
    host().setStatusText(QString());
}

void ContactsView::contactFieldEnter()
{
    if (!m_table.selectedRow()) {
        // The focus leaves the field first, so that closing the message does not enter it again.
        Services::processEvents();
        ui->JvListViewKontakte->setFocus();
        Services::messageBoxes().notice(host().messages()[Msg::NoContactSelected]);
        return;
    }
    host().state().ContactsModified = true;
    contactsMarkedModified();
}

void ContactsView::contactFieldExit(const QWidget *control)
{
    ContactPanel *panel = m_panel;
    const ContactPanel::Binding *binding = panel->bindingOf(control);
    if (!binding)
        return;
    const int row = m_table.selectedIndex();
    if (row >= 0)
        storeContactField(row, control);
    if (binding->kind == ContactPanel::Kind::Categories)
        panel->clearCategoryHighlight();
}

void ContactsView::storeContactField(int row, const QWidget *control)
{
    ContactPanel *panel = m_panel;
    const ContactPanel::Binding *binding = panel->bindingOf(control);
    if (!binding)
        return;
    // Every time, without comparing: the caption sorts the list only when it changes.
    m_table.setField(row, binding->field, panel->storedValue(*binding));
    panel->afterStore(*binding);
}

void ContactsView::MemoKontakteSonstigesExit()
{
    contactFieldExit(ui->MemoKontakteSonstiges);
}

void ContactsView::DateTimePickerKontakteGeburtstagChnge()
{
    ButtonKontakteAlterClick();
}

void ContactsView::ButtonKontakteAlterClick()
{
    try {
        host().ButtonGlobalSetButtonsZuClick();
        ContactPanel *panel = m_panel;
        panel->showAge(ContactFields::ageDisplay(panel->birthday(), panel->dayOfDeath(), Services::clock().today()));
        host().ButtonGlobalSetButtonsAufClick();
    } catch (const std::exception &error) {
        qWarning("Age display failed: %s", error.what());
        host().ButtonGlobalSetButtonsAufClick();
        Services::processEvents();
        Services::messageBoxes().notice(host().messages()[Msg::AgeCalculationFailed]);
    }
}

void ContactsView::ButtonKontakteSonstigesClick()
{
    m_panel->toggleNotesSize();
}
