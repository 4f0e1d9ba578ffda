// The dates view's commands: the dates file, the list commands, the three-key order and the
// editing panel's Enter and Exit.
#include "dates/widgets/datesview.h"

#include "ui_datesview.h"

#include "app/appstate.h"
#include "app/datafile.h"
#include "app/listcommands.h"
#include "app/widgets/datalistcommands.h"
#include "app/widgets/shellhost.h"
#include "config/messagetable.h"
#include "dates/datelist.h"
#include "dates/datesfile.h"
#include "platform/services.h"

namespace {

// The three sort keys as the settings give them now.
DateList::SortKeys sortKeysOf(ShellHost &host)
{
    return DateList::sortKeys(host.settings(), host.konfigurationControls());
}

} // namespace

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
    return ListCommands(DateList::kind(), m_table, h.state(), h.messages(), h.programTexts(), feedback());
}

int DatesView::shownRowIndex() const
{
    return m_table.selectedRow() == m_shownRow ? m_table.selectedIndex() : m_table.indexOf(m_shownRow);
}

// --- Dates file and list commands ---

DataListCommands DatesView::commands()
{
    DataListCommands::Parts parts;
    parts.host = &host();
    parts.dataFile = [this] { return dataFile(); };
    parts.listCommands = [this] { return listCommands(); };
    parts.table = &m_table;
    parts.list = ui->JvListViewTermine;
    parts.saveButton = ui->ButtonTermineAbspeichern;
    parts.firstField = ui->EditTermineThema;
    parts.loadSteps.createFile = [this] { ButtonTermineCreateDBFileClick(); };
    parts.loadSteps.addEmptyRecord = [this] { ButtonTermineNeuerTerminClick(); };
    parts.loadSteps.sortRows = [this](std::vector<int> &order, const RowOrder::RowAt &rowAt) {
        DateList::sortByThreeKeys(m_table, host().state(), sortKeysOf(host()), order, rowAt);
    };
    parts.focusListWhenNothingToCopy = true;
    return DataListCommands(std::move(parts));
}

void DatesView::ButtonTermineDatenEinlesenClick()
{
    commands().load();
}

void DatesView::ButtonTermineCreateDBFileClick()
{
    commands().create();
}

void DatesView::ButtonTermineDatenSchreibenClick()
{
    commands().write();
}

void DatesView::ButtonTermineAbspeichernClick()
{
    commands().save();
}

void DatesView::ButtonTermineDatensicherungClick()
{
    commands().backup();
}

void DatesView::ButtonTermineDatenwiederherstellungClick()
{
    commands().restore();
}

void DatesView::ButtonTermineNeuerTerminClick()
{
    commands().newRecord();
}

void DatesView::ButtonTermineTerminKopierenClick()
{
    commands().copyRecord();
}

void DatesView::ButtonTermineTerminLoeschenClick()
{
    commands().deleteRecord();
}

// --- Order ---

void DatesView::ButtonTermineCompareListviewClick()
{
    DateList::sortByThreeKeys(m_table, host().state(), sortKeysOf(host()));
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
        m_table.setField(row, field, fieldValue(field, m_table.field(row, field)));
    const bool resorts = field != DateRecord::CheckOff && field != DateRecord::Categories;
    if (resorts && (row >= 0 || field == DateRecord::Description))
        ButtonTermineCompareListviewClick();
    if (field == DateRecord::Categories)
        clearCategoryHighlight();
}
