#include "contacts/widgets/contactsview.h"

#include "ui_contactsview.h"

#include "app/appstate.h"
#include "app/datafile.h"
#include "app/listcommands.h"
#include "app/widgets/accessiblenames.h"
#include "app/widgets/datalistcommands.h"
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
    return ListCommands(ContactList::kind(), m_table, h.state(), h.messages(), h.programTexts(), feedback());
}

// --- Data file and list commands ---

DataListCommands ContactsView::commands()
{
    DataListCommands::Parts parts;
    parts.host = &host();
    parts.dataFile = [this] { return dataFile(); };
    parts.listCommands = [this] { return listCommands(); };
    parts.table = &m_table;
    parts.list = ui->JvListViewKontakte;
    parts.saveButton = ui->ButtonKontakteAbspeichern;
    parts.firstField = ui->EditKontakteVorname;
    parts.loadSteps.createFile = [this] { ButtonKontakteCreateDBFileClick(); };
    parts.loadSteps.addEmptyRecord = [this] { ButtonKontakteNeuerKontaktClick(); };
    return DataListCommands(std::move(parts));
}

void ContactsView::ButtonKontakteDatenEinlesenClick()
{
    commands().load();
}

void ContactsView::ButtonKontakteCreateDBFileClick()
{
    commands().create();
}

void ContactsView::ButtonKontakteDatenSchreibenClick()
{
    commands().write();
}

void ContactsView::ButtonKontakteAbspeichernClick()
{
    commands().save();
}

void ContactsView::ButtonKontakteDatensicherungClick()
{
    commands().backup();
}

void ContactsView::ButtonKontakteDatenwiederherstellungClick()
{
    commands().restore();
}

void ContactsView::ButtonKontakteNeuerKontaktClick()
{
    commands().newRecord();
}

void ContactsView::ButtonKontakteKontaktKopierenClick()
{
    commands().copyRecord();
}

void ContactsView::ButtonKontakteKontaktLoeschenClick()
{
    commands().deleteRecord();
}

// Enables the save button for a modified list outside a busy bracket.
void ContactsView::contactsMarkedModified()
{
    if (host().state().ContactsModified && host().state().ButtonsEnabled)
        ui->ButtonKontakteAbspeichern->setEnabled(true);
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
    m_table.setField(row, binding->field, panel->valueOnLeaving(*binding, m_table.field(row, binding->field)));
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
    // The sign shows what the button does next; so does its name.
    const char *next = m_panel->notesEnlarged() ? "NotesShrinkButtonName" : "NotesEnlargeButtonName";
    AccessibleNames::nameBy(ui->ButtonKontakteSonstiges, {QLatin1String(next)}, host().programTexts());
}
