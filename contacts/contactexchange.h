#pragma once

#include "app/commandfeedback.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class ListRow;
class ListTable;
class MessageTable;
class ProgramTexts;
struct AppState;

// The contacts' exchange with other programs: the three CSV exports, the CSV import of a mail
// program's addresses and the contacts' workbook.
namespace ContactExchange {

enum class CsvForm : int { Mail, PhoneManager, AllColumns };

// Whether the export filter leaves `row` out.
bool hiddenInExports(const ListRow &row);
// Asks [142]; true: leave out the contacts hidden in exports.
bool askExportFilter(const MessageTable &messages);

// The file of one CSV form: Windows-1252, every line ended by CR LF.
QByteArray csvBytes(CsvForm form, const ListTable &contacts, const MessageTable &messages, bool filterOn);
// One CSV export: start status, [142], the file at `path`, final status. False after a failure,
// which the failure status reports.
bool exportCsv(CsvForm form, const ListTable &contacts, const QString &path, const MessageTable &messages,
               const CommandFeedback &feedback);

// ExportContactsToExcel: [142] first, then the workbook with the notes as lines and the
// categories as names; a hidden contact's sheet row stays empty. Raises on failure.
QString ExportContactsToExcel(const ListTable &contacts, const MessageTable &messages, const CommandFeedback &feedback);

// ---- CSV import

// The text of an import file: UTF-16 when it starts with its byte-order mark (LE or BE); UTF-8
// when it starts with its byte-order mark or is valid UTF-8 with bytes above 127; otherwise
// Windows-1252. A Ctrl+Z ends it. The text is composed (Unicode NFC), so that a letter written as
// its base and a combining mark is one letter. Raises PendrelError when the file is not text: it
// holds a NUL (in UTF-16, the character NUL).
QString importText(QByteArrayView bytes);
// The non-empty records of an import file split at ";". A record ends at CR LF, LF or a lone CR
// outside an enclosed field. A field enclosed in double quotes, the record's last too, loses them,
// and a doubled quote inside it reads as one; a quote opening a field that no quote closes is an
// ordinary character. Raises as importText does.
std::vector<ListRow> importRows(QByteArrayView bytes);
// The fields the import takes (first name, last name, address) of the data rows (every row but
// the header) as the contacts file can hold them (TextEntry): composed, a line break one blank,
// a character Windows-1252 still lacks and a control character but the tab left out. One line per
// row changed, the record as read and as it now is.
QStringList makeStorable(std::vector<ListRow> &rows);

struct ImportSteps
{
    // The import file the user chose; empty when cancelled.
    std::function<QString()> chooseFile;
    // After the contacts of a file with data rows are inserted and the last one selected.
    std::function<void()> contactsInserted;
};

enum class ImportResult { Declined, Cancelled, Imported, FileMissing, ReadFailed };

// The CSV import: the question, the file, its rows into `importTable` and a contact per data
// row into `contacts`, as if each were inserted and selected in turn: the list ends as row-by-row
// insertions leave it, but it is placed once and only the last contact is selected. After its
// notice [38] a notice names the records whose characters the contacts file could not hold.
ImportResult importCsv(ListTable &contacts, ListTable &importTable, AppState &state, const MessageTable &messages,
                       const ProgramTexts &texts, const CommandFeedback &feedback, const ImportSteps &steps);

namespace Testing {
// Makes the contact of the import's data row `row` (1: the line after the header) fail to be
// made, as when memory runs out; -1: none.
void failContactOfRow(int row);
} // namespace Testing

} // namespace ContactExchange
