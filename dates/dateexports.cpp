/*
 * Turns date rows into text for files and the clipboard. blockLines builds the labelled block of
 * one date; the all-dates file, the single-date file and the clipboard text go through it and add
 * their empty lines after it. The task list takes at most one line per row from taskLine. The file
 * texts are encoded to bytes first, and writeFile then puts them on disk and reports its progress
 * as status texts.
 */
#include "dates/dateexports.h"

#include "app/fieldtext.h"
#include "dates/daterecord.h"
#include "lists/listtable.h"
#include "platform/ansitext.h"
#include "platform/files.h"

namespace {

using Field = DateRecord::Field;

// 1900-01-01 is a stored placeholder that means the same as an empty field: no due date.
bool hasDueDate(QStringView stored)
{
    return !stored.isEmpty() && stored != u"1900-01-01";
}

QStringList blockWithEmptyLines(const ListRow &row, const QStringList &captions, const QStringList &categories,
                                int emptyLines)
{
    QStringList lines = DateExports::blockLines(row, captions, categories);
    for (int i = 0; i < emptyLines; ++i)
        lines.append(QString());
    return lines;
}

} // namespace

namespace DateExports {

QString dueDateText(QStringView stored)
{
    // Cuts at fixed places, so 2024-03-09 becomes 09.03.2024. Nothing checks the text; a shorter
    // one only yields shorter or empty pieces.
    const auto at = [&](qsizetype from, qsizetype count) { return stored.mid(from, count).toString(); };
    return at(8, 2) + QLatin1Char('.') + at(5, 2) + QLatin1Char('.') + at(0, 4);
}

QStringList blockLines(const ListRow &row, const QStringList &captions, const QStringList &categories)
{
    // value() gives an empty caption for a column the list lacks, where an index would run past
    // the end.
    const auto caption = [&](int column) { return captions.value(column); };
    QStringList lines;
    const auto labelled = [&](int column, const QString &value) {
        return caption(column) + QStringLiteral(": ") + value;
    };
    // The numbers passed to labelled are column numbers. Columns 2 and 5 get no line: the due time
    // is joined to the date, and the check-off is not written.
    if (const QString topic = row.field(Field::Topic); !topic.isEmpty())
        lines.append(labelled(0, topic));
    if (const QString due = row.field(Field::DueDate); hasDueDate(due))
        lines.append(labelled(1, dueDateText(due) + QLatin1Char(' ') + row.field(Field::DueTime)));
    if (const QString priority = row.field(Field::Priority); !priority.isEmpty())
        lines.append(labelled(3, priority));
    if (const QString status = row.field(Field::Status); !status.isEmpty())
        lines.append(labelled(4, status));
    // The names come from the caller, not from the row, so the ticked categories can differ from
    // the stored ones.
    if (!categories.isEmpty())
        lines.append(labelled(6, categories.join(QStringLiteral(", "))));
    if (const QString contact = row.field(Field::Contact); !contact.isEmpty())
        lines.append(labelled(7, contact));
    if (const QString description = row.field(Field::Description); !description.isEmpty()) {
        // The caption has a line to itself because the description may follow in several lines.
        lines.append(caption(8) + QLatin1Char(':'));
        lines.append(FieldText::tildeLines(description));
    }
    return lines;
}

QStringList rowCategories(const ListRow &row, const QStringList &categoryList)
{
    const QString stored = row.field(Field::Categories);
    QStringList names;
    // Walking the category list gives its order and leaves out stored names that it does not hold.
    for (const QString &name : categoryList) {
        if (FieldText::hasCategory(stored, name))
            names.append(name);
    }
    return names;
}

QString taskLine(const ListRow &row)
{
    const QString topic = row.field(Field::Topic);
    if (topic.isEmpty())
        return QString();
    const QString due = row.field(Field::DueDate);
    if (!hasDueDate(due))
        return QStringLiteral("- ") + topic;
    const QString time = row.field(Field::DueTime);
    // Midnight counts as no time, so a task at 00:00 shows its date alone.
    if (time.isEmpty() || time == u"00:00")
        return QStringLiteral("- %1 (%2)").arg(topic, dueDateText(due));
    return QStringLiteral("- %1 (%2 %3)").arg(topic, dueDateText(due), time);
}

QByteArray allDatesText(const ListTable &dates, const QStringList &categoryList)
{
    const QStringList captions = captionsOf(dates);
    QStringList lines;
    for (int r = 0; r < dates.rowCount(); ++r) {
        const ListRow &row = dates.row(r);
        lines += blockWithEmptyLines(row, captions, rowCategories(row, categoryList), 2);
    }
    return AnsiText::encodeLines(lines);
}

QByteArray taskListText(const ListTable &dates)
{
    QStringList lines;
    for (int r = 0; r < dates.rowCount(); ++r) {
        if (QString line = taskLine(dates.row(r)); !line.isEmpty())
            lines.append(line);
    }
    return AnsiText::encodeLines(lines);
}

QByteArray singleDateText(const ListRow &row, const QStringList &captions, const QStringList &tickedCategories)
{
    return AnsiText::encodeLines(blockWithEmptyLines(row, captions, tickedCategories, 1));
}

ClipboardText clipboardText(const ListRow &row, const QStringList &captions, const QStringList &tickedCategories)
{
    const QStringList lines = blockWithEmptyLines(row, captions, tickedCategories, 1);
    ClipboardText text;
    QStringList escaped;
    for (const QString &line : lines) {
        text.plain += line + QLatin1Char('\n');
        escaped.append(line.toHtmlEscaped());
    }
    // The closing empty line takes part in the join, so a block with text ends in <br>.
    text.html = escaped.join(QStringLiteral("<br>"));
    return text;
}

bool writeFile(const QString &path, const QByteArray &bytes, const FileTexts &texts, const CommandFeedback &feedback)
{
    feedback.showStatus(texts.start);
    try {
        // A std::exception from the write stops here and becomes the failure status and false.
        Files::writeAtomically(path, bytes);
    } catch (const std::exception &error) {
        qWarning("Writing %s failed: %s", qPrintable(path), error.what());
        feedback.showStatus(texts.failed);
        return false;
    }
    feedback.showStatus(texts.done);
    return true;
}

QStringList captionsOf(const ListTable &table)
{
    QStringList captions;
    for (const ListColumn &column : table.columns())
        captions.append(column.caption);
    return captions;
}

} // namespace DateExports
