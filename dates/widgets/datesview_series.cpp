// "Als Serie kopieren": the dates view prefills the series dialog for the selected date.
#include "dates/widgets/datesview.h"

#include "ui_datesview.h"

#include "app/appstate.h"
#include "app/commandfeedback.h"
#include "app/widgets/shellhost.h"
#include "config/messagetable.h"
#include "dates/widgets/okbottomdlgterminserie.h"
#include "platform/services.h"

// Checks the selection inside the busy bracket, fills a Target with what the dialog needs to work
// on the list, prefills the dialog and runs it modally.
void DatesView::ButtonTermineTerminAlsSerieKopierenClick()
{
    host().ButtonGlobalSetButtonsZuClick();
    host().setStatusText(QStringLiteral("Termin wird als Serie kopiert!"));
    try {
        const ListRowHandle source = m_table.selectedHandle();
        if (source.isNull()) {
            Services::processEvents();
            Services::messageBoxes().notice(host().messages()[Msg::NoDateSelected]);
            host().setStatusText(QStringLiteral("Bitte wählen Sie zuerst einen Termin aus!"));
            ui->JvListViewTermine->setFocus();
            // This return skips the end of the method, so the buttons must be enabled here as
            // well.
            host().ButtonGlobalSetButtonsAufClick();
            return;
        }
        AppState *state = &host().state();
        QPushButton *save = ui->ButtonTermineAbspeichern;
        TOKBottomDlgTerminserie::Target target;
        target.table = &m_table;
        target.source = source;
        target.feedback = feedback();
        // The target is moved into the dialog, so the callback captures copies of two pointers,
        // not references to locals. It marks the dates modified the way dateFieldEnter does.
        target.markModified = [state, save] {
            state->DatesModified = true;
            if (state->ButtonsEnabled)
                save->setEnabled(true);
        };
        TOKBottomDlgTerminserie *dialog = m_seriesDialog();
        // Topic and due date are read from the panel's controls, not from the record.
        dialog->prefill(ui->EditTermineThema->text(), ui->DateTimePickerTermineFaelligkeitsdatum->date(),
                        std::move(target));
        dialog->showModal();
        Services::processEvents();
        ui->JvListViewTermine->setFocus();
    } catch (const std::exception &) {
        // The count is taken afresh from the table, so it is right even if rows were added before
        // the exception.
        feedback().showCount(host().messages()[Msg::Count] + QLatin1Char(' ') + QString::number(m_table.rowCount()));
        host().setStatusText(QStringLiteral("Abbruch beim Kopieren des Termins als Serie!"));
    }
    host().ButtonGlobalSetButtonsAufClick();
}
