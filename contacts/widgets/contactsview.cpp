#include "contacts/widgets/contactsview.h"

#include "ui_contactsview.h"

#include "app/widgets/listtablemodel.h"
#include "contacts/widgets/contactpanel.h"

#include <QHeaderView>
#include <QTableView>

ContactsView::ContactsView(QWidget *parent)
    : QWidget(parent), ui(new Ui::ContactsView)
{
    ui->setupUi(this);
    m_panel = new ContactPanel(ui, this);
}

ContactsView::~ContactsView()
{
    delete ui;
}

void ContactsView::setTable(ListTable *table)
{
    ListTableView::bind(ui->JvListViewKontakte, table);
}
