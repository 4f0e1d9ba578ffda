/*
 * Runs the event check from the main window and shows its outcome in one of two modal dialogs: one
 * lists the items found, the other reports an empty result. The startup flag goes to both dialogs,
 * because which of them appears is known only after a check has run.
 */
#include "shell/form1.h"

#include "shell/appwindows.h"
#include "dates/widgets/okbottomdlgereignischeck.h"
#include "dates/widgets/okbottomdlgereignischeckleer.h"
#include "platform/services.h"

void TForm1::ButtonGlobalEreignisCheckClick()
{
    TOKBottomDlgEreignisCheck *resultDialog = appWindows().OKBottomDlgEreignisCheck;
    TOKBottomDlgEreignisCheckLeer *emptyDialog = appWindows().OKBottomDlgEreignisCheckLeer;
    // The bracket spans the dialog too: the views' buttons stay disabled until it is closed.
    ButtonGlobalSetButtonsZuClick();
    try {
        setStatusText(QString::fromUtf8(EventCheck::StatusStarted));
        // The dialog object outlives a single check, so the items of an earlier run are dropped
        // before new ones are added.
        resultDialog->clearItems();
        // One day for the whole run, however long it takes.
        const QDate today = Services::clock().today();
        const EventCheck::Result result = EventCheck::run(
            SortGridEreignisCheck, contactsTable, datesTable, EventCheck::Options::fromSettings(m_settings),
            EventCheck::ContactCaptions::fromList(contactsTable), m_messages, m_state.GridSortOptions, today);
        if (result.found) {
            resultDialog->addItems(result.items);
            resultDialog->showModal();
        } else {
            emptyDialog->showModal();
        }
        setStatusText(QString::fromUtf8(EventCheck::StatusFinished));
    } catch (const std::exception &error) {
        qWarning("Event check failed: %s", error.what());
        setStatusText(QString::fromUtf8(EventCheck::StatusAborted));
    }
    // A std::exception ends in the handler above, so a failed check also gets here and the buttons
    // come back.
    ButtonGlobalSetButtonsAufClick();
    focusVisibleList();
}

void TForm1::setEventCheckStartupMode(bool on)
{
    appWindows().OKBottomDlgEreignisCheck->setStartupCheck(on);
    appWindows().OKBottomDlgEreignisCheckLeer->setStartupCheck(on);
}
