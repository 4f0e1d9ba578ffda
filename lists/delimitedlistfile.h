#pragma once

#include "lists/listtable.h"

#include <QByteArray>
#include <QChar>
#include <QString>

#include <vector>

// The line format of both data files, the CSV import and the debug dumps: one row per CR LF
// line, caption then sub-items joined by a one-character delimiter; text in Windows-1252. A
// field holding the delimiter, or beginning with a double quote unless it is the last of several,
// is enclosed in double quotes, a quote inside written as two.
namespace DelimitedListFile {

// Fields of one line (without its line end). A double quote opens an enclosed field only at a
// field's start. The field closes at a single quote that the delimiter or the line end follows,
// two quotes inside reading as one; or else, as earlier versions wrote it with the quotes inside
// as they stand, at the first quote past a delimiter inside that the delimiter or the line end
// follows. Without such a close the opening quote is an ordinary character. The last of several
// fields keeps its quotes unless they enclose a delimiter, as in a line whose fields a mail
// program all enclosed. A line that only an earlier version wrote (an enclosure with single
// quotes inside) and that this leaves short of its record's `recordFieldCount` fields is split at
// every delimiter where that gives them exactly: those versions wrote every record whole, and a
// value beginning with a quote as it stands unless it held the delimiter.
QStringList splitLine(QStringView line, QChar delimiter, int recordFieldCount = 1);
// Fields of one line as mail programs write them: every enclosed field, the last one too, loses
// its quotes, and two quotes inside it read as one; an enclosure with single quotes inside closes
// at the first quote that the delimiter or the line end follows, whatever it holds.
QStringList splitLineUnquoting(QStringView line, QChar delimiter);

// Rows of a whole file's bytes, in file order, in one ListRowBulk block: a big file is decoded
// in parts side by side, each into its own stretch of the block. A line ends at LF (a CR inside
// it is dropped) or, in a file that holds no LF at all, at CR; Ctrl+Z ends the file. A row
// shorter than `minimumFieldCount` gets empty fields after its last one; the row of an empty line
// keeps its single empty field, so that it can still be told apart. A line with double quotes is read by
// splitLine with `minimumFieldCount` as the record's field count.
std::vector<ListRow> decode(QByteArrayView bytes, QChar delimiter, int minimumFieldCount = 1);
// decode() of a file's bytes. Raises OsError when the file cannot be read.
std::vector<ListRow> read(const QString &path, QChar delimiter, int minimumFieldCount = 1);
// Every row of `table` in its display order, each line ended by CR LF.
QByteArray encode(const ListTable &table, QChar delimiter);

// LoadFromCSV: clears the table, then loads the file's rows in the order a line-by-line load
// gives (see ListTable::loadRows). Raises OsError when the file cannot be read.
void load(ListTable &table, const QString &path, QChar delimiter);
// SaveToCSV: writes every row atomically; a failed write leaves the previous file intact.
void save(const ListTable &table, const QString &path, QChar delimiter);

namespace Testing {
// decode() with the lines split into `parts` that are decoded side by side.
std::vector<ListRow> decodeInParts(QByteArrayView bytes, QChar delimiter, int minimumFieldCount, int parts);
} // namespace Testing

} // namespace DelimitedListFile
