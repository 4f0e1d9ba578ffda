#pragma once

#include "platform/printer.h"

// Prints on the printer a plain QPrinter picks, the desktop's default one, without a dialog:
// the lines in DejaVu Sans 8 pt, the sheets holding nothing but them. With a PDF file given it
// writes that file instead (the print path's own check, with nothing sent to a printer).
class QtPrinter final : public Printer
{
public:
    explicit QtPrinter(const QString &pdfFile = QString()) : m_pdfFile(pdfFile) { }

    void print(const QString &documentName, const QStringList &lines) override;

    // Installs the desktop's printer as the program's.
    static void install();

private:
    QString m_pdfFile;
};
