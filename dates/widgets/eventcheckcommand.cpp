/*
 * Runs the event check over the contacts and the dates and shows the outcome in one of two
 * dialogs. A menu entry and a tool button lead to the same handler, which passes both tables, the
 * settings and the current day to EventCheck::run along with the result grid held here. The
 * dialogs must be set before the first check or a change of start-up mode.
 */
#include "dates/widgets/eventcheckcommand.h"

#include "app/appstate.h"
#include "app/widgets/shellhost.h"
#include "config/messagetable.h"
#include "contacts/widgets/contactsview.h"
#include "dates/widgets/datesview.h"
#include "dates/widgets/okbottomdlgereignischeck.h"
#include "dates/widgets/okbottomdlgereignischeckleer.h"
#include "platform/services.h"

// The host and both views are kept as references, so they must outlive this object.
EventCheckCommand::EventCheckCommand(ShellHost &host, ContactsView &contacts, DatesView &dates, QObject *parent)
    : QObject(parent), m_host(host), m_contacts(contacts), m_dates(dates)
{
}

void EventCheckCommand::setDialogs(TOKBottomDlgEreignisCheck *result, TOKBottomDlgEreignisCheckLeer *empty)
{
    m_resultDialog = result;
    m_emptyDialog = empty;
}

QList<CommandBinding> EventCheckCommand::commandBindings()
{
    return {
        command("MenuEreignisseEreignisCheck", this, &EventCheckCommand::ButtonGlobalEreignisCheckClick),
        command("ToolButtonEreignisCheck", this, &EventCheckCommand::ButtonGlobalEreignisCheckClick),
    };
}

void EventCheckCommand::ButtonGlobalEreignisCheckClick()
{
    Q_ASSERT(m_resultDialog && m_emptyDialog);
    // The bracket spans the dialog too: the views' buttons stay disabled until it is closed.
    m_host.ButtonGlobalSetButtonsZuClick();
    try {
        m_host.setStatusText(QString::fromUtf8(EventCheck::StatusStarted));
        // Items of an earlier check are removed first, since addItems below runs only when
        // something was found.
        m_resultDialog->clearItems();
        // One day for the whole run, however long it takes.
        const QDate today = Services::clock().today();
        const ListTable &contacts = m_contacts.table();
        const EventCheck::Result result = EventCheck::run(
            SortGridEreignisCheck, contacts, m_dates.table(), EventCheck::Options::fromSettings(m_host.settings()),
            EventCheck::ContactCaptions::fromList(contacts), m_host.messages(), m_host.state().GridSortOptions, today);
        if (result.found) {
            m_resultDialog->addItems(result.items);
            m_resultDialog->showModal();
        } else {
            m_emptyDialog->showModal();
        }
        m_host.setStatusText(QString::fromUtf8(EventCheck::StatusFinished));
    } catch (const std::exception &error) {
        qWarning("Event check failed: %s", error.what());
        m_host.setStatusText(QString::fromUtf8(EventCheck::StatusAborted));
    }
    // Reached after success and after a caught exception alike, so the buttons do not stay
    // disabled.
    m_host.ButtonGlobalSetButtonsAufClick();
    m_host.focusVisibleList();
}

void EventCheckCommand::setEventCheckStartupMode(bool on)
{
    // Both dialogs are switched, because which of them appears depends on the result of the check.
    // The pointers are used unchecked, so setDialogs must come first.
    m_resultDialog->setStartupCheck(on);
    m_emptyDialog->setStartupCheck(on);
}
