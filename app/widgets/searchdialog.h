#pragma once

#include "app/spreadsheetexport.h"

#include "app/widgets/pendreldialog.h"
#include "config/messagetable.h"
#include "lists/listtable.h"

#include <functional>

class QListWidget;
class ShellHost;

namespace Ui {
class SearchDialog;
}

// What tells the contact search from the date search.
struct SearchDialogSetup
{
    // The window's name, which is also its section in the language files.
    QString windowName;
    // The list searched; its rows are copied into the result.
    const ListTable *source = nullptr;
    // The editing panel's category list, whose item texts the dialog offers.
    const QListWidget *categories = nullptr;
    // The field that holds a row's CategoryList.
    int categoryField = 0;
    // The columns of the result, and the fields a word is looked for in.
    int columnCount = 0;
    // The sheet title of the result's workbook and the sub-items it writes in forms of their own.
    Msg sheetTitle = Msg::Count;
    SheetRoles sheetRoles;
    // Selects row `row` of the source list in the main window, fills its panel and gives the list
    // the focus with the row in sight.
    std::function<void(int row)> selectRow;
};

// The search over a data list: finds rows by words or by ticked categories, shows copies of them
// in caption order, and takes the chosen one over into the main window's list.
class SearchDialog : public PendrelDialog
{
    Q_OBJECT

public:
    SearchDialog(ShellHost &host, SearchDialogSetup setup, QWidget *parent = nullptr);
    ~SearchDialog() override;

    // The result list JvListViewSuche.
    ListTable &result() { return m_result; }
    Msg sheetTitle() const { return m_setup.sheetTitle; }

    // Opens the dialog for a new search: empty result, the source list's column captions, no
    // ticks, and the search text of the hidden hand-over edit (emptied on the way). Shows message
    // [18] instead when the dialog cannot be prepared.
    void openSearch();
    // Carries the first character of a search into the next openSearch().
    void handOver(const QString &text);

    void FormShow();
    void ButtonSucheFilterSetzenClick();
    void LabeledEditSucheFilterKeyDown(int key);
    void ButtonSucheKategorienFilterClick();
    void CheckListBoxSucheKategorienExit();
    void JvListViewSucheDblClick();
    void ButtonSucheOKClick();
    void ButtonSucheExcelExportClick();

    // Runs FormShow once the dialog is shown: QDialog gives its focus widget a tab focus on the
    // way, which would select the whole search text.
    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MessageTable &messages() const;
    void prepare();
    // Replaces the result with `rows` and tells their count; no row stays selected.
    void showResult(std::vector<ListRow> rows);
    void showCount(const QString &count);
    QString countText(const QString &count) const;
    void notice(Msg message);

    Ui::SearchDialog *ui;
    ShellHost &m_host;
    SearchDialogSetup m_setup;
    ListTable m_result;
};
