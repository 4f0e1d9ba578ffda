#include "app/widgets/form1.h"

#include "ui_form1.h"

#include "app/widgets/appwindows.h"
#include "dates/widgets/okbottomdlgereignischeck.h"
#include "dates/widgets/okbottomdlgereignischeckleer.h"
#include "platform/services.h"

namespace {

// The list of the view that is shown gets the focus.
void focusShownList(TForm1 *form)
{
    static const std::pair<const char *, const char *> views[] = {
        {"PanelKontakte", "JvListViewKontakte"},
        {"PanelTermine", "JvListViewTermine"},
    };
    for (const auto &[panelName, listName] : views) {
        const auto *panel = form->findChild<QWidget *>(QLatin1String(panelName));
        if (!panel || !panel->isVisibleTo(form))
            continue;
        if (auto *list = form->findChild<QWidget *>(QLatin1String(listName)))
            list->setFocus();
    }
}

} // namespace

void TForm1::ButtonGlobalEreignisCheckClick()
{
    TOKBottomDlgEreignisCheck *resultDialog = appWindows().OKBottomDlgEreignisCheck;
    TOKBottomDlgEreignisCheckLeer *emptyDialog = appWindows().OKBottomDlgEreignisCheckLeer;
    // Busy bracket: opened here and closed below once the shell's ButtonGlobalSetButtonsZuClick
    // and ButtonGlobalSetButtonsAufClick exist.
    try {
        ui->StatusBar1->showMessage(QString::fromUtf8(EventCheck::StatusStarted));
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
        ui->StatusBar1->showMessage(QString::fromUtf8(EventCheck::StatusFinished));
    } catch (const std::exception &error) {
        qWarning("Event check failed: %s", error.what());
        ui->StatusBar1->showMessage(QString::fromUtf8(EventCheck::StatusAborted));
    }
    focusShownList(this);
}

void TForm1::setEventCheckStartupMode(bool on)
{
    appWindows().OKBottomDlgEreignisCheck->setStartupCheck(on);
    appWindows().OKBottomDlgEreignisCheckLeer->setStartupCheck(on);
}
