// The main window's date commands: the dates file, the list commands, the three-key order and
// the editing panel.
#include "shell/form1.h"

#include "ui_datesview.h"

#include "app/datafile.h"
#include "app/listcommands.h"
#include "app/widgets/commands.h"
#include "dates/datelist.h"
#include "dates/daterecord.h"
#include "dates/datesfile.h"
#include "dates/widgets/datesview.h"
#include "platform/services.h"

#include <QHeaderView>

namespace {

CommandFeedback datesFeedback(TForm1 &form)
{
    CommandFeedback feedback;
    feedback.status = [&form](const QString &text) { form.setStatusText(text); };
    feedback.count = [&form](const QString &text) { form.datesView()->ui->LabelTermineAnzahl->setText(text); };
    return feedback;
}

DataFile datesFile(TForm1 &form)
{
    return DataFile(DatesFile::kind(), DatesFile::paths(form.settings()), form.datesTable, form.state(), form.messages(),
                    form.programTexts(), datesFeedback(form));
}

ListCommands dateCommands(TForm1 &form)
{
    return ListCommands(DateList::kind(), form.datesTable, form.state(), form.messages(), datesFeedback(form));
}

QWidget *datesList(TForm1 &form)
{
    return form.datesView()->ui->JvListViewTermine;
}

// The index of the row the panel shows: the selected row, or, while the selection moves on,
// the row it left. -1 when the panel shows no row of the list.
int shownRowIndex(TForm1 &form)
{
    const ListRow *shown = form.datesView()->shownRow();
    const ListTable &table = form.datesTable;
    return table.selectedRow() == shown ? table.selectedIndex() : table.indexOf(shown);
}

// Getting the focus marks the dates modified whether or not anything is then changed.
void enterDateField(TForm1 &form)
{
    AppState &state = form.state();
    if (!form.datesTable.selectedRow()) {
        Services::processEvents();
        Services::messageBoxes().notice(form.messages()[46]);
        datesList(form)->setFocus();
        return;
    }
    state.DatesModified = 1;
    if (state.ButtonsEnabled == 1)
        form.datesView()->ui->ButtonTermineAbspeichern->setEnabled(true);
}

// Leaving a control writes its value without comparing; most fields then take the record to its
// place in the three-key order.
void exitDateField(TForm1 &form, DateRecord::Field field)
{
    const int row = shownRowIndex(form);
    if (row >= 0)
        form.datesTable.setField(row, field, form.datesView()->fieldValue(field));
    const bool resorts = field != DateRecord::CheckOff && field != DateRecord::Categories;
    if (resorts && (row >= 0 || field == DateRecord::Description))
        form.ButtonTermineCompareListviewClick();
    if (field == DateRecord::Categories)
        form.datesView()->clearCategoryHighlight();
}

} // namespace

void TForm1::setUpDates()
{
    struct PanelHandlers
    {
        DateRecord::Field field;
        void (TForm1::*enter)();
        void (TForm1::*exit)();
    };
    static constexpr PanelHandlers panel[] = {
        {DateRecord::Topic, &TForm1::EditTermineThemaEnter, &TForm1::EditTermineThemaExit},
        {DateRecord::DueDate, &TForm1::DateTimePickerTermineFaelligkeitsdatumEnter,
         &TForm1::DateTimePickerTermineFaelligkeitsdatumExit},
        {DateRecord::DueTime, &TForm1::DateTimePickerTermineFaelligkeitszeitEnter,
         &TForm1::DateTimePickerTermineFaelligkeitszeitExit},
        {DateRecord::Priority, &TForm1::ComboBoxTerminePrioEnter, &TForm1::ComboBoxTerminePrioExit},
        {DateRecord::Status, &TForm1::ComboBoxTermineStatusEnter, &TForm1::ComboBoxTermineStatusExit},
        {DateRecord::CheckOff, &TForm1::CheckBoxTerminDeaktiviertEnter, &TForm1::CheckBoxTerminDeaktiviertExit},
        {DateRecord::Categories, &TForm1::CheckListBoxTermineKategorieEnter, &TForm1::CheckListBoxTermineKategorieExit},
        {DateRecord::Contact, &TForm1::EditTermineKontaktEnter, &TForm1::EditTermineKontaktExit},
        {DateRecord::Description, &TForm1::MemoTermineBeschreibungEnter, &TForm1::MemoTermineBeschreibungExit},
    };
    PanelFocus &focus = datesView()->focus();
    for (const PanelHandlers &h : panel) {
        focus.bind(
            datesView()->fieldControl(h.field), [this, h] { Commands::run([&] { (this->*h.enter)(); }); },
            [this, h] { Commands::run([&] { (this->*h.exit)(); }); });
    }
    registerFieldCommitter([this] { datesView()->focus().commitFocused(); });

    QTableView *list = datesView()->ui->JvListViewTermine;
    list->horizontalHeader()->setSectionsClickable(true);
    connect(list->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { Commands::run([&] { JvListViewTermineColumnClick(column); }); });
    connect(&datesTable, &ListTable::selectionChanged, this,
            [this] { Commands::run([this] { JvListViewTermineSelectItem(); }); });
}

// --- Dates file ---

void TForm1::ButtonTermineDatenEinlesenClick()
{
    ButtonGlobalSetButtonsZuClick();
    DataFile::LoadSteps steps;
    steps.createFile = [this] { ButtonTermineCreateDBFileClick(); };
    steps.addEmptyRecord = [this] { ButtonTermineNeuerTerminClick(); };
    steps.sortRows = [this] { ButtonTermineCompareListviewClick(); };
    // A failed load leaves the action buttons disabled: no command works on a list read in part.
    if (!datesFile(*this).load(steps))
        return;
    focusVisibleList();
    ButtonGlobalSetButtonsAufClick();
}

void TForm1::ButtonTermineCreateDBFileClick()
{
    ButtonGlobalSetButtonsZuClick();
    if (!datesFile(*this).create()) {
        close();
        return;
    }
    ButtonGlobalSetButtonsAufClick();
    focusVisibleList();
}

void TForm1::ButtonTermineDatenSchreibenClick()
{
    datesFile(*this).write();
}

void TForm1::ButtonTermineAbspeichernClick()
{
    ButtonGlobalSetButtonsZuClick();
    if (datesFile(*this).save() == DataFile::SaveResult::Saved)
        datesView()->ui->ButtonTermineAbspeichern->setEnabled(false);
    // A list left unsaved stays modified, so the bracket gives its save button back.
    ButtonGlobalSetButtonsAufClick();
    focusVisibleList();
}

void TForm1::ButtonTermineDatensicherungClick()
{
    ButtonGlobalSetButtonsZuClick();
    datesFile(*this).backup();
    ButtonGlobalSetButtonsAufClick();
    focusVisibleList();
}

void TForm1::ButtonTermineDatenwiederherstellungClick()
{
    ButtonGlobalSetButtonsZuClick();
    // The program ends after a restore: the list in memory is the one the file no longer holds.
    if (datesFile(*this).restore() == DataFile::CopyResult::Done)
        close();
    ButtonGlobalSetButtonsAufClick();
    focusVisibleList();
}

// --- List commands ---

void TForm1::ButtonTermineNeuerTerminClick()
{
    ButtonGlobalSetButtonsZuClick();
    if (dateCommands(*this).newRecord() == ListCommands::Result::Done)
        datesList(*this)->setFocus();
    ButtonGlobalSetButtonsAufClick();
    datesView()->ui->EditTermineThema->setFocus();
}

void TForm1::ButtonTermineTerminKopierenClick()
{
    ButtonGlobalSetButtonsZuClick();
    // The list takes the focus before the copy, so that a field left now is written into the
    // record copied, and the copy keeps the place its caption sorts it to.
    if (datesTable.selectedRow())
        datesList(*this)->setFocus();
    const ListCommands::Result result = dateCommands(*this).copyRecord();
    ButtonGlobalSetButtonsAufClick();
    if (result == ListCommands::Result::NoSelection)
        datesList(*this)->setFocus();
    else
        datesView()->ui->EditTermineThema->setFocus();
}

void TForm1::ButtonTermineTerminLoeschenClick()
{
    ButtonGlobalSetButtonsZuClick();
    dateCommands(*this).deleteRecord();
    ButtonGlobalSetButtonsAufClick();
    datesList(*this)->setFocus();
}

// --- Order ---

void TForm1::ButtonTermineCompareListviewClick()
{
    DateList::sortByThreeKeys(datesTable, m_state, DateList::sortKeys(m_settings, m_konfigurationControls));
}

void TForm1::JvListViewTermineColumnClick(int column)
{
    // A header click takes no focus: the field being typed in is written before the rows are read.
    commitFocusedField();
    dateCommands(*this).columnClick(column);
}

// --- Editing panel ---

void TForm1::JvListViewTermineSelectItem()
{
    const ListRow *row = datesTable.selectedRow();
    if (!row) {
        // The row is being deleted or the list emptied: nothing is left to write into.
        datesView()->forgetShownRow();
        return;
    }
    // The selection moved from code while a field kept the focus: what was typed there belongs
    // to the row the panel showed.
    if (datesView()->shownRow() && datesView()->shownRow() != row) {
        commitFocusedField();
        row = datesTable.selectedRow();
        if (!row)
            return;
    }
    datesView()->showRecord(*row);
    Services::processEvents();
    setStatusText(QString());
}

void TForm1::EditTermineThemaEnter()
{
    enterDateField(*this);
}

void TForm1::DateTimePickerTermineFaelligkeitsdatumEnter()
{
    enterDateField(*this);
}

void TForm1::DateTimePickerTermineFaelligkeitszeitEnter()
{
    enterDateField(*this);
}

void TForm1::ComboBoxTerminePrioEnter()
{
    enterDateField(*this);
}

void TForm1::ComboBoxTermineStatusEnter()
{
    enterDateField(*this);
}

void TForm1::CheckBoxTerminDeaktiviertEnter()
{
    enterDateField(*this);
}

void TForm1::CheckListBoxTermineKategorieEnter()
{
    enterDateField(*this);
}

void TForm1::EditTermineKontaktEnter()
{
    enterDateField(*this);
}

void TForm1::MemoTermineBeschreibungEnter()
{
    enterDateField(*this);
}

void TForm1::EditTermineThemaExit()
{
    exitDateField(*this, DateRecord::Topic);
}

void TForm1::DateTimePickerTermineFaelligkeitsdatumExit()
{
    exitDateField(*this, DateRecord::DueDate);
}

void TForm1::DateTimePickerTermineFaelligkeitszeitExit()
{
    exitDateField(*this, DateRecord::DueTime);
}

void TForm1::ComboBoxTerminePrioExit()
{
    exitDateField(*this, DateRecord::Priority);
}

void TForm1::ComboBoxTermineStatusExit()
{
    exitDateField(*this, DateRecord::Status);
}

void TForm1::CheckBoxTerminDeaktiviertExit()
{
    exitDateField(*this, DateRecord::CheckOff);
}

void TForm1::CheckListBoxTermineKategorieExit()
{
    exitDateField(*this, DateRecord::Categories);
}

void TForm1::EditTermineKontaktExit()
{
    exitDateField(*this, DateRecord::Contact);
}

void TForm1::MemoTermineBeschreibungExit()
{
    exitDateField(*this, DateRecord::Description);
}
