// The dates view's commands: the dates file, the list commands, the three-key order and the
// editing panel's Enter and Exit.
#include "dates/widgets/datesview.h"

#include "ui_datesview.h"

#include "app/appstate.h"
#include "app/datafile.h"
#include "app/listcommands.h"
#include "app/widgets/shellhost.h"
#include "config/messagetable.h"
#include "dates/datelist.h"
#include "dates/datesfile.h"
#include "platform/services.h"

CommandFeedback DatesView::feedback()
{
    QLabel *count = ui->LabelTermineAnzahl;
    ShellHost *shell = &host();
    return {[shell](const QString &text) { shell->setStatusText(text); },
            [count](const QString &text) { count->setText(text); }};
}

DataFile DatesView::dataFile()
{
    ShellHost &h = host();
    return DataFile(DatesFile::kind(), DatesFile::paths(h.settings()), m_table, h.state(), h.messages(),
                    h.programTexts(), feedback());
}

ListCommands DatesView::listCommands()
{
    ShellHost &h = host();
    return ListCommands(DateList::kind(), m_table, h.state(), h.messages(), feedback());
}

int DatesView::shownRowIndex() const
{
    return m_table.selectedRow() == m_shownRow ? m_table.selectedIndex() : m_table.indexOf(m_shownRow);
}

// --- Dates file ---

void DatesView::ButtonTermineDatenEinlesenClick()
{
    host().ButtonGlobalSetButtonsZuClick();
    DataFile::LoadSteps steps;
    steps.createFile = [this] { ButtonTermineCreateDBFileClick(); };
    steps.addEmptyRecord = [this] { ButtonTermineNeuerTerminClick(); };
    steps.sortRows = [this] { ButtonTermineCompareListviewClick(); };
    // A failed load leaves the action buttons disabled: no command works on a list read in part.
    if (!dataFile().load(steps))
        return;
    host().focusVisibleList();
    host().ButtonGlobalSetButtonsAufClick();
}

void DatesView::ButtonTermineCreateDBFileClick()
{
    host().ButtonGlobalSetButtonsZuClick();
    if (!dataFile().create()) {
        host().closeMainWindow();
        return;
    }
    host().ButtonGlobalSetButtonsAufClick();
    host().focusVisibleList();
}

void DatesView::ButtonTermineDatenSchreibenClick()
{
    dataFile().write();
}

void DatesView::ButtonTermineAbspeichernClick()
{
    host().ButtonGlobalSetButtonsZuClick();
    if (dataFile().save() == DataFile::SaveResult::Saved)
        ui->ButtonTermineAbspeichern->setEnabled(false);
    // A list left unsaved stays modified, so the bracket gives its save button back.
    host().ButtonGlobalSetButtonsAufClick();
    host().focusVisibleList();
}

void DatesView::ButtonTermineDatensicherungClick()
{
    host().ButtonGlobalSetButtonsZuClick();
    dataFile().backup();
    host().ButtonGlobalSetButtonsAufClick();
    host().focusVisibleList();
}

void DatesView::ButtonTermineDatenwiederherstellungClick()
{
    host().ButtonGlobalSetButtonsZuClick();
    // The program ends after a restore: the list in memory is the one the file no longer holds.
    if (dataFile().restore() == DataFile::CopyResult::Done)
        host().closeMainWindow();
    host().ButtonGlobalSetButtonsAufClick();
    host().focusVisibleList();
}

// --- List commands ---

void DatesView::ButtonTermineNeuerTerminClick()
{
    host().ButtonGlobalSetButtonsZuClick();
    if (listCommands().newRecord() == ListCommands::Result::Done)
        ui->JvListViewTermine->setFocus();
    host().ButtonGlobalSetButtonsAufClick();
    ui->EditTermineThema->setFocus();
}

void DatesView::ButtonTermineTerminKopierenClick()
{
    host().ButtonGlobalSetButtonsZuClick();
    // The list takes the focus before the copy, so that a field left now is written into the
    // record copied, and the copy keeps the place its caption sorts it to.
    if (m_table.selectedRow())
        ui->JvListViewTermine->setFocus();
    const ListCommands::Result result = listCommands().copyRecord();
    host().ButtonGlobalSetButtonsAufClick();
    if (result == ListCommands::Result::NoSelection)
        ui->JvListViewTermine->setFocus();
    else
        ui->EditTermineThema->setFocus();
}

void DatesView::ButtonTermineTerminLoeschenClick()
{
    host().ButtonGlobalSetButtonsZuClick();
    listCommands().deleteRecord();
    host().ButtonGlobalSetButtonsAufClick();
    ui->JvListViewTermine->setFocus();
}

// --- Order ---

void DatesView::ButtonTermineCompareListviewClick()
{
    DateList::sortByThreeKeys(m_table, host().state(),
                              DateList::sortKeys(host().settings(), host().konfigurationControls()));
}

void DatesView::JvListViewTermineColumnClick(int column)
{
    // A header click takes no focus: the field being typed in is written before the rows are read.
    host().commitFocusedField();
    listCommands().columnClick(column);
}

// --- Editing panel ---

void DatesView::JvListViewTermineSelectItem()
{
    const ListRow *row = m_table.selectedRow();
    if (!row) {
        // The row is being deleted or the list emptied: nothing is left to write into.
        forgetShownRow();
        return;
    }
    // The selection moved from code while a field kept the focus: what was typed there belongs
    // to the row the panel showed.
    if (shownRow() && shownRow() != row) {
        host().commitFocusedField();
        row = m_table.selectedRow();
        if (!row)
            return;
    }
    showRecord(*row);
    Services::processEvents();
    host().setStatusText(QString());
}

// Getting the focus marks the dates modified whether or not anything is then changed.
void DatesView::dateFieldEnter()
{
    AppState &state = host().state();
    if (!m_table.selectedRow()) {
        Services::processEvents();
        Services::messageBoxes().notice(host().messages()[Msg::NoDateSelected]);
        ui->JvListViewTermine->setFocus();
        return;
    }
    state.DatesModified = true;
    if (state.ButtonsEnabled)
        ui->ButtonTermineAbspeichern->setEnabled(true);
}

// Leaving a control writes its value without comparing; most fields then take the record to its
// place in the three-key order.
void DatesView::dateFieldExit(DateRecord::Field field)
{
    const int row = shownRowIndex();
    if (row >= 0)
        m_table.setField(row, field, fieldValue(field));
    const bool resorts = field != DateRecord::CheckOff && field != DateRecord::Categories;
    if (resorts && (row >= 0 || field == DateRecord::Description))
        ButtonTermineCompareListviewClick();
    if (field == DateRecord::Categories)
        clearCategoryHighlight();
}
