#pragma once

#include "app/widgets/commandtable.h"
#include "app/widgets/panelfocus.h"
#include "app/widgets/windowprovider.h"
#include "dates/daterecord.h"
#include "lists/listtable.h"

#include <QWidget>

class DataFile;
class DataListCommands;
class ListCommands;
class SearchDialog;
class ShellHost;
class TOKBottomDlgTerminserie;
struct CommandFeedback;
class ListRow;

namespace Ui {
class DatesView;
}

// The dates view of the main window (`PanelTermine`): the date list `JvListViewTermine` with its
// table, the editing panel above it, the count label and the buttons, and the dates' commands.
// The panel shows a record and tells what each control holds in the record's stored form. The
// view reaches the main window only through its ShellHost.
class DatesView : public QWidget
{
    Q_OBJECT

public:
    explicit DatesView(QWidget *parent = nullptr);
    ~DatesView() override;

    // Binds the list, the panel and the commands; once, before any command runs.
    void attach(ShellHost &host);
    // The view's commands for the main window's command table.
    QList<CommandBinding> commandBindings();

    // The data table behind JvListViewTermine.
    ListTable &table() { return m_table; }
    QWidget *list() const;

    // The panel's controls, one per field, in tab order.
    QWidget *fieldControl(DateRecord::Field field) const;

    // Shows the fields of `row` in the panel and remembers the row as the one the panel shows.
    // A date or time that does not read shows as the pickers' "none".
    void showRecord(const ListRow &row);
    // The row the panel shows; null once no row is selected.
    const ListRow *shownRow() const { return m_shownRow; }
    void forgetShownRow() { m_shownRow = nullptr; }

    // What leaving the control of `field` writes into a record whose field holds `stored`: the
    // control's value, but a stored text the control could not show (an unreadable date or time,
    // an item the list lacks) stays as long as the control shows what it made of it.
    QString fieldValue(DateRecord::Field field, const QString &stored) const;

    // The Enter and Exit of the panel's controls.
    PanelFocus &focus() { return m_focus; }

    // Takes away the highlight of the category list's current item.
    void clearCategoryHighlight();

    // The width at which the description wraps its lines.
    static constexpr int kDescriptionWrapWidth = 240;

    // --- Dates file ---
    void ButtonTermineDatenEinlesenClick();
    void ButtonTermineCreateDBFileClick();
    void ButtonTermineDatenSchreibenClick();
    void ButtonTermineAbspeichernClick();
    void ButtonTermineDatensicherungClick();
    void ButtonTermineDatenwiederherstellungClick();

    // --- List commands and order ---
    void ButtonTermineNeuerTerminClick();
    void ButtonTermineTerminKopierenClick();
    void ButtonTermineTerminLoeschenClick();
    // The three-key order of the settings.
    void ButtonTermineCompareListviewClick();
    // A column header was clicked: sorts by that column.
    void JvListViewTermineColumnClick(int column);

    // --- Editing panel ---
    // A row was selected: fills the editing panel.
    void JvListViewTermineSelectItem();
    // Getting the focus marks the dates modified (the Enter of every control); leaving a control
    // writes its value into the record the panel shows and, for most fields, re-sorts by the
    // three keys (the Exit of the control of `field`).
    void dateFieldEnter();
    void dateFieldExit(DateRecord::Field field);

    // --- Commands whose work is still to be built ---
    void ButtonTermineTerminAlsSerieKopierenClick();
    void ButtonTermineTerminExportTXTClick();
    void ButtonTermineTerminInZwischenablageClick();
    void ButtonTermineExportTXTClick();
    void ButtonTermineExportXLSClick();
    void ButtonTermineSucheClick();
    void ButtonTermineAufgabenlisteClick();

    // The dialog "Als Serie kopieren" opens; set once by the composition root.
    void setSeriesDialog(WindowProvider<TOKBottomDlgTerminserie> dialog) { m_seriesDialog = std::move(dialog); }
    // --- Date search ---
    // The dialog ButtonTermineSucheClick opens; set once by the composition root.
    void setSearchDialog(WindowProvider<SearchDialog> dialog) { m_searchDialog = std::move(dialog); }

private:
    ShellHost &host() const;
    CommandFeedback feedback();
    DataFile dataFile();
    ListCommands listCommands();
    DataListCommands commands();
    // The index of the row the panel shows: the selected row, or, while the selection moves on,
    // the row it left. -1 when the panel shows no row of the list.
    int shownRowIndex() const;

    Ui::DatesView *ui;
    ShellHost *m_host = nullptr;
    ListTable m_table;
    const ListRow *m_shownRow = nullptr;
    PanelFocus m_focus;

    // --- Date series ---
    WindowProvider<TOKBottomDlgTerminserie> m_seriesDialog;

    // --- Date exports and task list ---
    // The category list's names in its order; only the ticked ones when `tickedOnly`.
    QStringList categoryNames(bool tickedOnly) const;
    // Writes one text file inside the busy bracket and opens it afterwards.
    void exportTextFile(const QString &path, const QByteArray &bytes, const QString &start, const QString &done,
                        const QString &failed);
    // The selected row, or null after telling the user to select one.
    const ListRow *selectedDateOrNotice();

    // --- Date search ---
    WindowProvider<SearchDialog> m_searchDialog;
};
