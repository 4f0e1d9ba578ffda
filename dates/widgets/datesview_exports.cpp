/*
 * Turns the date list or its selected row into a text file, clipboard content or a workbook, with
 * progress shown in the status line. The text-file commands build their bytes first and pass them
 * to one shared helper, which disables the buttons, writes, enables them again and opens the
 * result. The clipboard and workbook commands hold that bracket themselves and catch standard
 * exceptions inside it, so the buttons come back after a failure. Commands for a single date stop
 * early when no row is selected.
 */
#include "dates/widgets/datesview.h"

#include "ui_datesview.h"

#include "app/spreadsheetexport.h"
#include "app/widgets/shellhost.h"
#include "config/messagetable.h"
#include "config/settings.h"
#include "dates/dateexports.h"
#include "dates/datelist.h"
#include "dates/daterecord.h"
#include "platform/services.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

// The dates as text files, on the clipboard and as a workbook. The texts are DateExports'; the
// handlers keep the busy bracket, the focus and the opening of the file.

QStringList DatesView::categoryNames(bool tickedOnly) const
{
    QStringList names;
    const QListWidget *categories = ui->CheckListBoxTermineKategorie;
    for (int i = 0; i < categories->count(); ++i) {
        // With A and C ticked and B not, `tickedOnly` gives A, C; without it the tick is not
        // looked at and the result is A, B, C.
        if (!tickedOnly || categories->item(i)->checkState() == Qt::Checked)
            names << categories->item(i)->text();
    }
    return names;
}

// The callers build `bytes` as an argument, so the text is complete before the buttons are
// disabled and the file is touched.
void DatesView::exportTextFile(const QString &path, const QByteArray &bytes, const QString &start, const QString &done,
                               const QString &failed)
{
    host().ButtonGlobalSetButtonsZuClick();
    const bool written = DateExports::writeFile(path, bytes, {start, done, failed}, feedback());
    host().ButtonGlobalSetButtonsAufClick();
    ui->JvListViewTermine->setFocus();
    // A failed write skips the opening; the notice appears when the file was written but could not
    // be shown.
    if (written && !Services::shell().open(path))
        Services::messageBoxes().notice(host().messages()[Msg::FileShowFailed]);
}

const ListRow *DatesView::selectedDateOrNotice()
{
    // The result points at the table's own row, not at a copy, so it must be used before that row
    // can be removed.
    if (const ListRow *row = m_table.selectedRow())
        return row;
    Services::processEvents();
    Services::messageBoxes().notice(host().messages()[Msg::NoDateSelected]);
    ui->JvListViewTermine->setFocus();
    return nullptr;
}

void DatesView::ButtonTermineExportTXTClick()
{
    const QString path = host().settings().AllDatesTxtPath;
    // The full export takes the category names whether ticked or not, because the ticks belong to
    // the one record in the panel.
    exportTextFile(path, DateExports::allDatesText(m_table, categoryNames(false)),
                   QStringLiteral("Termine werden nach %1 gespeichert!").arg(path),
                   QStringLiteral("Termine erfolgreich nach %1 gespeichert!").arg(path),
                   QStringLiteral("Abbruch beim Export der Termine!"));
}

void DatesView::ButtonTermineTerminExportTXTClick()
{
    const ListRow *row = selectedDateOrNotice();
    if (!row)
        return;
    const QString path = host().settings().SingleDateTxtPath;
    // The ticked names come from the panel, not from `row`; they fit because the panel shows the
    // selected row.
    exportTextFile(path, DateExports::singleDateText(*row, DateExports::captionsOf(m_table), categoryNames(true)),
                   QStringLiteral("Termin wird nach %1 gespeichert!").arg(path),
                   QStringLiteral("Termin erfolgreich nach %1 gespeichert!").arg(path),
                   QStringLiteral("Abbruch beim Export des Termins!"));
}

void DatesView::ButtonTermineAufgabenlisteClick()
{
    // Uses the same path setting as the full date export, so both commands target one file.
    const QString path = host().settings().AllDatesTxtPath;
    exportTextFile(path, DateExports::taskListText(m_table),
                   QStringLiteral("Aufgaben werden nach %1 gespeichert!").arg(path),
                   QStringLiteral("Aufgaben erfolgreich nach %1 gespeichert!").arg(path),
                   QStringLiteral("Abbruch beim Export der Aufgaben!"));
}

void DatesView::ButtonTermineTerminInZwischenablageClick()
{
    const ListRow *row = selectedDateOrNotice();
    if (!row)
        return;
    // The selection is checked before the bracket begins, so the early return has no buttons to
    // enable again.
    host().ButtonGlobalSetButtonsZuClick();
    host().setStatusText(QStringLiteral("Termin wird in Zwischenablage kopiert!"));
    // Taking the focus to the list makes a field still being edited write its value into the
    // record before the text is built.
    ui->JvListViewTermine->setFocus();
    try {
        const DateExports::ClipboardText text =
            DateExports::clipboardText(*row, DateExports::captionsOf(m_table), categoryNames(true));
        // The clipboard takes ownership of the QMimeData, so it is not deleted here. It carries
        // plain text and HTML together, and the program that pastes picks the form it can use.
        auto *data = new QMimeData;
        data->setText(text.plain);
        data->setHtml(text.html);
        QGuiApplication::clipboard()->setMimeData(data);
        host().setStatusText(QStringLiteral("Termin erfolgreich in die Zwischenablage kopiert!"));
    } catch (const std::exception &error) {
        qWarning("Copying the date failed: %s", error.what());
        host().setStatusText(QStringLiteral("Abbruch beim Cachen des Termins!"));
    }
    host().ButtonGlobalSetButtonsAufClick();
    ui->JvListViewTermine->setFocus();
}

void DatesView::ButtonTermineExportXLSClick()
{
    host().ButtonGlobalSetButtonsZuClick();
    host().setStatusText(QStringLiteral("Termine werden nach Excel exportiert!"));
    // The outcome is judged by exceptions alone: the success text appears whenever the export call
    // returns.
    try {
        host().ExportListToExcel(m_table, host().messages()[Msg::DatesSheetTitle], DateList::sheetRoles());
        host().setStatusText(QStringLiteral("Termine erfolgreich nach Excel exportiert!"));
    } catch (const std::exception &error) {
        qWarning("Workbook export failed: %s", error.what());
        host().setStatusText(QStringLiteral("Abbruch beim Export der Termine!"));
    }
    host().ButtonGlobalSetButtonsAufClick();
    ui->JvListViewTermine->setFocus();
}
