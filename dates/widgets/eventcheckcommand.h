#pragma once

#include "app/widgets/commandtable.h"
#include "dates/eventcheck.h"
#include "lists/sortgrid.h"

#include <QObject>

class ContactsView;
class DatesView;
class ShellHost;
class TOKBottomDlgEreignisCheck;
class TOKBottomDlgEreignisCheckLeer;

// The event check on the main window: runs the check over both lists inside the busy bracket and
// shows the result dialog or the no-events dialog. Owns the result grid the dialog reads.
class EventCheckCommand : public QObject
{
    Q_OBJECT

public:
    EventCheckCommand(ShellHost &host, ContactsView &contacts, DatesView &dates, QObject *parent = nullptr);

    // The two dialogs are created after the main window.
    void setDialogs(TOKBottomDlgEreignisCheck *result, TOKBottomDlgEreignisCheckLeer *empty);
    QList<CommandBinding> commandBindings();

    // The hidden result grid: row r is item r - 1 of the result dialog.
    TSortGrid &grid() { return SortGridEreignisCheck; }

    void ButtonGlobalEreignisCheckClick();
    // The dialogs of the check in step 20 of the start-up offer to end the program or go to the
    // notification area; afterwards those two buttons are hidden for good.
    void setEventCheckStartupMode(bool on);

private:
    ShellHost &m_host;
    ContactsView &m_contacts;
    DatesView &m_dates;
    TOKBottomDlgEreignisCheck *m_resultDialog = nullptr;
    TOKBottomDlgEreignisCheckLeer *m_emptyDialog = nullptr;
    TSortGrid SortGridEreignisCheck{EventCheck::kGridColumns, 2, 1};
};
