/*
 * Writes the contact table to CSV and workbook files and reads contacts back from a CSV file. The
 * three CSV commands differ only in the form they hand to one shared routine, which exports first
 * and opens the file afterwards. The import gets its user interaction through callbacks and uses a
 * second table for the rows it reads. The workbook export reports its outcome in the status line.
 */
#include "contacts/widgets/contactsview.h"

#include "ui_contactsview.h"

#include "app/appstate.h"
#include "app/widgets/opendialogcomponent.h"
#include "app/widgets/shellhost.h"
#include "config/messagetable.h"
#include "config/settings.h"
#include "contacts/contactexchange.h"
#include "platform/services.h"

// The contacts' CSV exports, the CSV import and the workbook. The work is ContactExchange's; the
// handlers keep the busy bracket, the focus and the opening of the file.

void ContactsView::ButtonKontakteExportCSVClick()
{
    exportContactsCsv(ContactExchange::CsvForm::Mail);
}

void ContactsView::ButtonKontakteExportCSVMyPhoneClick()
{
    exportContactsCsv(ContactExchange::CsvForm::PhoneManager);
}

void ContactsView::ButtonKontakteExportCSVAllesClick()
{
    exportContactsCsv(ContactExchange::CsvForm::AllColumns);
}

void ContactsView::exportContactsCsv(ContactExchange::CsvForm form)
{
    const QString path = host().settings().ContactsCsvPath;
    host().ButtonGlobalSetButtonsZuClick();
    const bool written = ContactExchange::exportCsv(form, m_table, path, host().messages(), feedback());
    // Closed before the file is opened, so a notice about a failed opening appears outside the
    // busy bracket.
    host().ButtonGlobalSetButtonsAufClick();
    ui->JvListViewKontakte->setFocus();
    // The test for `written` comes first: a failed export never reaches the shell, and the notice
    // means the file was written but could not be opened.
    if (written && !Services::shell().open(path))
        Services::messageBoxes().notice(host().messages()[Msg::FileShowFailed]);
}

void ContactsView::ButtonKontakteImportCSVClick()
{
    host().ButtonGlobalSetButtonsZuClick();
    const MessageTable &messages = host().messages();
    ContactExchange::ImportSteps steps;
    steps.chooseFile = [this, &messages] {
        JvOpenDialog3->filter = messages[Msg::ImportFileFilter];
        return JvOpenDialog3->execute(host().state().DataDir);
    };
    // This focus lasts only while importCsv runs; the list takes it once the call has returned.
    steps.contactsInserted = [this] { ui->EditKontakteVorname->setFocus(); };
    try {
        ContactExchange::importCsv(m_table, JvListViewImportCSV, host().state(), messages, host().programTexts(),
                                   feedback(), steps);
    } catch (const std::exception &error) {
        qWarning("CSV import failed: %s", error.what());
        // The exception ends here, so the focus change and the closing of the bracket below run on
        // both paths.
        Services::processEvents();
    }
    ui->JvListViewKontakte->setFocus();
    host().ButtonGlobalSetButtonsAufClick();
}

void ContactsView::ButtonKontakteExportXLSClick()
{
    host().ButtonGlobalSetButtonsZuClick();
    host().setStatusText(QStringLiteral("Kontakte werden nach Excel exportiert!"));
    try {
        ContactExchange::ExportContactsToExcel(m_table, host().messages(), feedback());
        host().setStatusText(QStringLiteral("Kontakte erfolgreich nach Excel exportiert!"));
    } catch (const std::exception &error) {
        qWarning("Workbook export failed: %s", error.what());
        host().setStatusText(QStringLiteral("Abbruch beim Export der Kontakte!"));
    }
    host().ButtonGlobalSetButtonsAufClick();
    // The view the command ran in, also while the window sits in the notification area.
    host().focusVisibleList();
}
