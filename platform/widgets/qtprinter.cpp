#include "platform/widgets/qtprinter.h"

#include "platform/errors.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

namespace {

void raiseNoPrinter(const QString &documentName)
{
    throw PendrelError(QStringLiteral("No usable printer for: %1").arg(documentName));
}

} // namespace

void QtPrinter::print(const QString &documentName, const QStringList &lines)
{
    QPrinter printer;
    if (m_pdfFile.isEmpty()) {
        // Without a printer (no CUPS server or queue) QPrinter quietly turns into a PDF writer
        // without a file and reports every job as done.
        if (printer.outputFormat() != QPrinter::NativeFormat || !printer.isValid())
            raiseNoPrinter(documentName);
    } else {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_pdfFile);
    }
    printer.setDocName(documentName);

    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    document.setPlainText(lines.join(u'\n'));

    QPainter painter;
    if (!painter.begin(&printer))
        raiseNoPrinter(documentName);
    // A page size of the paint area (in the document's units, the painter's device pixels) keeps
    // QTextDocument::print from adding a page number to every sheet; the document is laid out
    // for that area and drawn page by page.
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    document.documentLayout()->setPaintDevice(&printer);
    document.setPageSize(area.size());
    const int pages = document.pageCount();
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !printer.newPage())
            raiseNoPrinter(documentName);
        painter.save();
        painter.translate(0, -page * area.height());
        const QRectF clip(0, page * area.height(), area.width(), area.height());
        document.drawContents(&painter, clip);
        painter.restore();
    }
    if (!painter.end())
        raiseNoPrinter(documentName);
}

void QtPrinter::install()
{
    static QtPrinter desktopPrinter;
    Printing::setPrinter(&desktopPrinter);
}
