#pragma once

#include "app/widgets/panelfocus.h"
#include "dates/daterecord.h"

#include <QWidget>

class ListTable;
struct ListRow;

namespace Ui {
class DatesView;
}

// The dates view of the main window (`PanelTermine`): the editing panel above the date list,
// its count label and its buttons. The main window's handlers run its commands; the view shows
// a record in the panel and tells what each panel control holds in the record's stored form.
class DatesView : public QWidget
{
    Q_OBJECT

public:
    explicit DatesView(QWidget *parent = nullptr);
    ~DatesView() override;

    // Shows `table` in `JvListViewTermine`.
    void setTable(ListTable *table);

    // The panel's controls, one per field, in tab order.
    QWidget *fieldControl(DateRecord::Field field) const;

    // Shows the fields of `row` in the panel and remembers the row as the one the panel shows.
    // A date or time that does not read shows as the pickers' "none".
    void showRecord(const ListRow &row);
    // The row the panel shows; null once no row is selected.
    const ListRow *shownRow() const { return m_shownRow; }
    void forgetShownRow() { m_shownRow = nullptr; }

    // What leaving the control of `field` writes into the record.
    QString fieldValue(DateRecord::Field field) const;

    // The Enter and Exit of the panel's controls.
    PanelFocus &focus() { return m_focus; }

    // Takes away the highlight of the category list's current item.
    void clearCategoryHighlight();

    // The width at which the description wraps its lines.
    static constexpr int kDescriptionWrapWidth = 240;

    Ui::DatesView *ui;

private:
    const ListRow *m_shownRow = nullptr;
    PanelFocus m_focus;
};
