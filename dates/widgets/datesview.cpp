#include "dates/widgets/datesview.h"

#include "ui_datesview.h"

#include "app/widgets/listtablemodel.h"

DatesView::DatesView(QWidget *parent)
    : QWidget(parent), ui(new Ui::DatesView)
{
    ui->setupUi(this);
}

DatesView::~DatesView()
{
    delete ui;
}

void DatesView::setTable(ListTable *table)
{
    ListTableView::bind(ui->JvListViewTermine, table);
}
