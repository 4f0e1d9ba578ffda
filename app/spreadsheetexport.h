#pragma once

#include "app/commandfeedback.h"

#include <QString>

#include <functional>

class ListRow;
class ListTable;
class MessageTable;

// Which sub-items of a list the workbook writes in a form of their own; -1 for none.
struct SheetRoles
{
    int multiLine = -1; // TildeText, written as lines joined by CR LF
    int categories = -1; // CategoryList, written as names joined by ", "
};

namespace SpreadsheetExport {

// The cell value of a TildeText: its lines, each followed by CR LF, less the last character.
QString multiLineForm(QStringView stored);
// The cell value of a CategoryList: every "~~" becomes ", ", every other "~" goes.
QString categoryForm(QStringView stored);

// Whether a row stays out of the sheet (its sheet row stays empty).
using RowFilter = std::function<bool(const ListRow &row)>;

// ExportListToExcel: writes `list`, its column captions and rows, into a new workbook in this
// run's private folder and hands it to the desktop's spreadsheet program; when nothing opens
// it, notice [16] names the file. Returns the workbook's path. Raises on any failure, having
// removed the partial file; the status bar keeps the last text set.
QString ExportListToExcel(const ListTable &list, const QString &title, const SheetRoles &roles,
                          const CommandFeedback &feedback, const MessageTable &messages, const RowFilter &skip = {});

// The private folder of this run's workbooks, made on first use (0700, kept after the run).
QString workbookFolder();

} // namespace SpreadsheetExport
