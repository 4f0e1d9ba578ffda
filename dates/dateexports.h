#pragma once

#include "app/commandfeedback.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class ListRow;
class ListTable;

// The dates as text: the block of one date, the task list, the files and the clipboard text.
namespace DateExports {

// DD.MM.YYYY from a stored YYYY-MM-DD, taken by character positions.
QString dueDateText(QStringView stored);

// The lines of a date's block; `captions` are the list's column captions, `categories` the
// category names to write, in the category list's order.
QStringList blockLines(const ListRow &row, const QStringList &captions, const QStringList &categories);
// The names of `categoryList` that `row` holds, in the list's order.
QStringList rowCategories(const ListRow &row, const QStringList &categoryList);

// "- Topic (DD.MM.YYYY HH:MM)"; empty for a row without a topic.
QString taskLine(const ListRow &row);

// The file texts, Windows-1252 with CR LF after every line.
QByteArray allDatesText(const ListTable &dates, const QStringList &categoryList);
QByteArray taskListText(const ListTable &dates);
QByteArray singleDateText(const ListRow &row, const QStringList &captions, const QStringList &tickedCategories);

// The clipboard's two flavours of the selected date's block with its empty line.
struct ClipboardText
{
    QString plain; // every line ended by LF
    QString html; // the lines escaped, joined by <br>
};
ClipboardText clipboardText(const ListRow &row, const QStringList &captions, const QStringList &tickedCategories);

// Writes a text file of the commands above: start status, the file, final status; the failure
// status and false when it cannot be written.
struct FileTexts
{
    QString start;
    QString done;
    QString failed;
};
bool writeFile(const QString &path, const QByteArray &bytes, const FileTexts &texts, const CommandFeedback &feedback);

QStringList captionsOf(const ListTable &table);

} // namespace DateExports
