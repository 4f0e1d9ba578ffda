#pragma once

#include <QWidget>

class ListTable;

namespace Ui {
class DatesView;
}

// The dates view of the main window (`PanelTermine`): the editing panel above the date list,
// its count label and its buttons. The main window's handlers run its commands.
class DatesView : public QWidget
{
    Q_OBJECT

public:
    explicit DatesView(QWidget *parent = nullptr);
    ~DatesView() override;

    // Shows `table` in `JvListViewTermine`.
    void setTable(ListTable *table);

    Ui::DatesView *ui;
};
