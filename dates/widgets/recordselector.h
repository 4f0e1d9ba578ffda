#pragma once

#include "app/mainview.h"

class ContactsView;
class DatesView;
class ListTable;
class ShellHost;

// Selects a record from outside its view (the event-check result, an alarm window): shows the
// record's view, selects the row, whose selection handler fills the editing panel, and gives the
// list the focus with the row in sight.
class RecordSelector
{
public:
    RecordSelector(ShellHost &host, ContactsView &contacts, DatesView &dates);

    ListTable &table(MainView view) const;
    // Shows `view` when another one is active.
    void showView(MainView view) const;
    // Selects `row` of the view's list; a row outside the list selects nothing.
    void select(MainView view, int row) const;

private:
    ShellHost &m_host;
    ContactsView &m_contacts;
    DatesView &m_dates;
};
