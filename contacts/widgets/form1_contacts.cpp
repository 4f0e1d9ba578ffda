#include "shell/form1.h"

#include "ui_contactsview.h"

#include "app/datafile.h"
#include "app/listcommands.h"
#include "app/widgets/commands.h"
#include "contacts/contactfields.h"
#include "contacts/contactlist.h"
#include "contacts/contactsfile.h"
#include "contacts/widgets/contactpanel.h"
#include "contacts/widgets/contactsview.h"
#include "platform/services.h"

#include <QHeaderView>
#include <QTableView>

// The contacts view's commands: the data file, the list commands, the editing panel and the age
// display. The work is the core's (DataFile, ListCommands, ContactFields); the handlers keep the
// busy bracket, the focus and the save button.

namespace {

CommandFeedback contactsFeedback(TForm1 &form)
{
    QLabel *count = form.contactsView()->ui->LabelKontakteAnzahl;
    return {[&form](const QString &text) { form.setStatusText(text); }, [count](const QString &text) { count->setText(text); }};
}

DataFile contactsFile(TForm1 &form)
{
    return DataFile(ContactsFile::kind(), ContactsFile::paths(form.settings(), form.state()), form.contactsTable,
                    form.state(), form.messages(), form.programTexts(), contactsFeedback(form));
}

ListCommands contactCommands(TForm1 &form)
{
    return ListCommands(ContactList::kind(), form.contactsTable, form.state(), form.messages(), contactsFeedback(form));
}

} // namespace

void TForm1::setUpContacts()
{
    ContactList::configure(contactsTable);
    Ui::ContactsView *c = contactsView()->ui;
    ContactPanel *panel = contactsView()->panel();

    for (const ContactPanel::Binding &b : panel->bindings()) {
        QWidget *control = b.control;
        panel->focus().bind(
            control, [this] { Commands::run([this] { contactFieldEnter(); }); },
            [this, control] { Commands::run([this, control] { contactFieldExit(control); }); });
    }
    registerFieldCommitter([panel] { panel->focus().commitFocused(); });

    connect(&contactsTable, &ListTable::selectionChanged, this,
            [this](int row) { Commands::run([this, row] { JvListViewKontakteSelectItem(row); }); });
    connect(c->JvListViewKontakte->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { Commands::run([this, column] { JvListViewKontakteColumnClick(column); }); });
    connect(c->DateTimePickerKontakteGeburtstag, &QDateEdit::dateChanged, this,
            [this] { Commands::run([this] { DateTimePickerKontakteGeburtstagChnge(); }); });
}

// --- Data file ---

void TForm1::ButtonKontakteDatenEinlesenClick()
{
    ButtonGlobalSetButtonsZuClick();
    DataFile::LoadSteps steps;
    steps.createFile = [this] { ButtonKontakteCreateDBFileClick(); };
    steps.addEmptyRecord = [this] { ButtonKontakteNeuerKontaktClick(); };
    // A failed load leaves the bracket open: the action buttons stay off until the next command.
    if (!contactsFile(*this).load(steps))
        return;
    focusVisibleList();
    ButtonGlobalSetButtonsAufClick();
}

void TForm1::ButtonKontakteCreateDBFileClick()
{
    ButtonGlobalSetButtonsZuClick();
    if (!contactsFile(*this).create()) {
        close();
        return;
    }
    ButtonGlobalSetButtonsAufClick();
    focusVisibleList();
}

void TForm1::ButtonKontakteDatenSchreibenClick()
{
    commitFocusedField();
    contactsFile(*this).write();
}

void TForm1::ButtonKontakteAbspeichernClick()
{
    commitFocusedField();
    ButtonGlobalSetButtonsZuClick();
    // A save that fails or is refused keeps ContactsModified, and so the button and the closing's
    // refusal to drop the changes.
    if (contactsFile(*this).save() == DataFile::SaveResult::Saved)
        contactsView()->ui->ButtonKontakteAbspeichern->setEnabled(false);
    ButtonGlobalSetButtonsAufClick();
    focusVisibleList();
}

void TForm1::ButtonKontakteDatensicherungClick()
{
    ButtonGlobalSetButtonsZuClick();
    contactsFile(*this).backup();
    ButtonGlobalSetButtonsAufClick();
    focusVisibleList();
}

void TForm1::ButtonKontakteDatenwiederherstellungClick()
{
    ButtonGlobalSetButtonsZuClick();
    // The restored file is read at the next start; the dates keep their own Modified flag, so
    // the closing may still save them.
    if (contactsFile(*this).restore() == DataFile::CopyResult::Done)
        close();
    ButtonGlobalSetButtonsAufClick();
    focusVisibleList();
}

// --- List commands ---

void TForm1::contactsMarkedModified()
{
    if (m_state.ContactsModified == 1 && m_state.ButtonsEnabled == 1)
        contactsView()->ui->ButtonKontakteAbspeichern->setEnabled(true);
}

void TForm1::ButtonKontakteNeuerKontaktClick()
{
    commitFocusedField();
    Ui::ContactsView *c = contactsView()->ui;
    ButtonGlobalSetButtonsZuClick();
    if (contactCommands(*this).newRecord() == ListCommands::Result::Done) {
        c->JvListViewKontakte->setFocus();
        contactsMarkedModified();
    }
    ButtonGlobalSetButtonsAufClick();
    c->EditKontakteVorname->setFocus();
}

void TForm1::ButtonKontakteKontaktKopierenClick()
{
    commitFocusedField();
    Ui::ContactsView *c = contactsView()->ui;
    ButtonGlobalSetButtonsZuClick();
    // The list takes the focus before the copy: a field left now belongs to the source.
    if (contactsTable.selectedRow())
        c->JvListViewKontakte->setFocus();
    const ListCommands::Result result = contactCommands(*this).copyRecord();
    if (result == ListCommands::Result::NoSelection) {
        ButtonGlobalSetButtonsAufClick();
        return;
    }
    if (result == ListCommands::Result::Done)
        contactsMarkedModified();
    ButtonGlobalSetButtonsAufClick();
    c->EditKontakteVorname->setFocus();
}

void TForm1::ButtonKontakteKontaktLoeschenClick()
{
    commitFocusedField();
    Ui::ContactsView *c = contactsView()->ui;
    ButtonGlobalSetButtonsZuClick();
    if (contactCommands(*this).deleteRecord() == ListCommands::Result::Done) {
        c->JvListViewKontakte->setFocus();
        contactsMarkedModified();
    }
    ButtonGlobalSetButtonsAufClick();
    c->JvListViewKontakte->setFocus();
}

void TForm1::JvListViewKontakteColumnClick(int column)
{
    commitFocusedField();
    contactCommands(*this).columnClick(column);
}

// --- Editing panel ---

void TForm1::JvListViewKontakteSelectItem(int row)
{
    ContactPanel *panel = contactsView()->panel();
    // A row that loses its selection leaves the panel showing it.
    if (row < 0 || row >= contactsTable.rowCount()) {
        panel->forgetShownRow();
        return;
    }
    // A value still being typed belongs to the row shown so far, also when another window
    // selected this one without the field being left.
    const ListRow *shown = panel->shownRow();
    QWidget *focused = panel->focus().focusedControl();
    if (shown && focused && shown != &contactsTable.row(row)) {
        if (const int shownIndex = contactsTable.indexOf(shown); shownIndex >= 0)
            storeContactField(shownIndex, focused);
        // Its caption may have sorted the list; the selection followed its row.
        row = contactsTable.selectedIndex();
    }
    panel->fill(contactsTable.row(row), m_state.DataDir + QStringLiteral("images/"));
    ButtonKontakteAlterClick();
    setStatusText(QString());
}

void TForm1::contactFieldEnter()
{
    if (!contactsTable.selectedRow()) {
        // The focus leaves the field first, so that closing the message does not enter it again.
        Services::processEvents();
        contactsView()->ui->JvListViewKontakte->setFocus();
        Services::messageBoxes().notice(m_messages[15]);
        return;
    }
    m_state.ContactsModified = 1;
    contactsMarkedModified();
}

void TForm1::contactFieldExit(const QWidget *control)
{
    ContactPanel *panel = contactsView()->panel();
    const ContactPanel::Binding *binding = panel->bindingOf(control);
    if (!binding)
        return;
    const int row = contactsTable.selectedIndex();
    if (row >= 0)
        storeContactField(row, control);
    if (binding->kind == ContactPanel::Kind::Categories)
        panel->clearCategoryHighlight();
}

void TForm1::storeContactField(int row, const QWidget *control)
{
    ContactPanel *panel = contactsView()->panel();
    const ContactPanel::Binding *binding = panel->bindingOf(control);
    if (!binding)
        return;
    // Every time, without comparing: the caption sorts the list only when it changes.
    contactsTable.setField(row, binding->field, panel->storedValue(*binding));
    panel->afterStore(*binding);
}

void TForm1::MemoKontakteSonstigesExit()
{
    contactFieldExit(contactsView()->ui->MemoKontakteSonstiges);
}

void TForm1::DateTimePickerKontakteGeburtstagChnge()
{
    ButtonKontakteAlterClick();
}

void TForm1::ButtonKontakteAlterClick()
{
    try {
        ButtonGlobalSetButtonsZuClick();
        ContactPanel *panel = contactsView()->panel();
        panel->showAge(ContactFields::ageDisplay(panel->birthday(), panel->dayOfDeath(), Services::clock().today()));
        ButtonGlobalSetButtonsAufClick();
    } catch (const std::exception &error) {
        qWarning("Age display failed: %s", error.what());
        ButtonGlobalSetButtonsAufClick();
        Services::processEvents();
        Services::messageBoxes().notice(m_messages[19]);
    }
}

void TForm1::ButtonKontakteSonstigesClick()
{
    contactsView()->panel()->toggleNotesSize();
}
