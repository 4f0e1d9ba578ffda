#pragma once

#include <QWidget>

class ContactPanel;
class ListTable;

namespace Ui {
class ContactsView;
}

// The contacts view of the main window (`PanelKontakte`): the two-page editing panel above the
// contact list, its count label and its buttons. The main window's handlers run its commands.
class ContactsView : public QWidget
{
    Q_OBJECT

public:
    explicit ContactsView(QWidget *parent = nullptr);
    ~ContactsView() override;

    // Shows `table` in `JvListViewKontakte`.
    void setTable(ListTable *table);

    // The editing panel over the list.
    ContactPanel *panel() const { return m_panel; }

    Ui::ContactsView *ui;

private:
    ContactPanel *m_panel = nullptr;
};
