#pragma once

#include "lists/listtable.h"

#include <QByteArray>
#include <QChar>
#include <QString>

#include <vector>

// The line format of both data files, the CSV import and the debug dumps: one row per CR LF
// line, caption then sub-items joined by a one-character delimiter, a field holding the
// delimiter enclosed in double quotes; text in Windows-1252.
namespace DelimitedListFile {

// Fields of one line (without its line end).
QStringList splitLine(QStringView line, QChar delimiter);
// Fields of one line as mail programs write them: every field enclosed in double quotes, the
// last one too, loses them, and a doubled quote inside reads as one.
QStringList splitLineUnquoting(QStringView line, QChar delimiter);

// Rows of a whole file's bytes, in file order, in one ListRowBulk block: a big file is decoded
// in parts side by side, each into its own stretch of the block. A row shorter than
// `minimumFieldCount` gets empty fields after its last one; the row of an empty line keeps its
// single empty field, so that it can still be told apart.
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
