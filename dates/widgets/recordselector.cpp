/*
 * Brings one record of the contacts or dates list before the user: a caller shows the view first
 * and then selects the row, since selecting does not switch views and drops a row outside the list
 * silently.
 */
#include "dates/widgets/recordselector.h"

#include "app/widgets/shellhost.h"
#include "contacts/widgets/contactsview.h"
#include "dates/widgets/datesview.h"
#include "platform/services.h"

#include <QAbstractItemView>

RecordSelector::RecordSelector(ShellHost &host, ContactsView &contacts, DatesView &dates)
    : m_host(host), m_contacts(contacts), m_dates(dates)
{
}

ListTable &RecordSelector::table(MainView view) const
{
    return view == MainView::Dates ? m_dates.table() : m_contacts.table();
}

void RecordSelector::showView(MainView view) const
{
    if (m_host.activeView() == view)
        return;
    m_host.showView(view);
    // Pending events are handled before the return, so that a selection made next does not run
    // ahead of them.
    Services::processEvents();
}

void RecordSelector::select(MainView view, int row) const
{
    ListTable &list = table(view);
    if (row < 0 || row >= list.rowCount())
        return;
    list.setSelectedIndex(row);
    auto *widget = qobject_cast<QAbstractItemView *>(view == MainView::Dates ? m_dates.list() : m_contacts.list());
    if (!widget)
        return;
    // The row is selected by now: a list that is no item view misses just the focus and the
    // scrolling.
    widget->setFocus();
    if (widget->model())
        widget->scrollTo(widget->model()->index(row, 0));
}
