#include "dates/dateseries.h"

#include "app/fieldtext.h"
#include "dates/daterecord.h"
#include "lists/listtable.h"

#include <algorithm>
#include <exception>

namespace {

const QDate kLastDay(9999, 12, 31);

// Day `day` of the month, or its last day when the month is shorter. Every monthly and yearly
// date is this: the fallbacks to D - 1, D - 2, D - 3 and the raises after a short month come to
// it, and computing each date afresh keeps a short month from shortening the ones after it.
QDate dayOrLast(int year, int month, int day)
{
    const QDate first(year, month, 1);
    return QDate(year, month, std::min(day, first.daysInMonth()));
}

// The months counted from January of year 0, so that stepping by months is plain addition.
int monthIndex(QDate date)
{
    return date.year() * 12 + date.month() - 1;
}

QDate dayOrLastOfMonthIndex(int index, int day)
{
    return dayOrLast(index / 12, index % 12 + 1, day);
}

// The dates of month indexes first, first + step, ... that lie before `end`.
QList<QDate> everyNthMonth(int firstIndex, int step, int day, QDate end)
{
    QList<QDate> dates;
    for (int index = firstIndex;; index += step) {
        const QDate date = dayOrLastOfMonthIndex(index, day);
        if (date >= end)
            break;
        dates.append(date);
    }
    return dates;
}

} // namespace

namespace DateSeries {

QList<QDate> monthly(int day, int interval, QDate begin, QDate end)
{
    if (day < 1 || day > 31 || interval < 1 || !begin.isValid() || !end.isValid())
        return {};
    int first = monthIndex(begin);
    if (dayOrLastOfMonthIndex(first, day) < begin)
        ++first;
    return everyNthMonth(first, interval, day, end);
}

QList<QDate> yearly(int day, int month, int interval, QDate begin, QDate end)
{
    if (day < 1 || day > 31 || month < 1 || month > 12 || interval < 1 || !begin.isValid() || !end.isValid())
        return {};
    int first = begin.year() * 12 + month - 1;
    if (dayOrLastOfMonthIndex(first, day) < begin)
        first += 12;
    return everyNthMonth(first, 12 * interval, day, end);
}

QList<QDate> weekly(int interval, QDate begin, QDate end)
{
    QList<QDate> dates;
    if (interval < 1 || !begin.isValid() || !end.isValid())
        return dates;
    const qint64 count = (begin.daysTo(end) + 7 * interval - 1) / (7 * interval);
    if (count > 0)
        dates.reserve(count);
    for (QDate date = begin; date < end; date = date.addDays(7 * interval))
        dates.append(date);
    return dates;
}

QList<QDate> daily(const QString &count, QDate begin)
{
    QList<QDate> dates;
    bool isNumber = false;
    const int days = count.toInt(&isNumber);
    if (!isNumber || !begin.isValid())
        return dates;
    QDate date = begin;
    for (int i = 0; i < days && date <= kLastDay; ++i) {
        dates.append(date);
        date = date.addDays(1);
    }
    return dates;
}

QString dailyCountOnExit(const QString &text)
{
    bool isNumber = false;
    const int days = text.toInt(&isNumber);
    return isNumber && days >= 1 && days <= 99 ? text : QStringLiteral("10");
}

ListRow seriesRow(const ListRow &source, const QString &dueDate)
{
    ListRow row = source;
    row.resize(DateRecord::FieldCount);
    row.setField(DateRecord::DueDate, dueDate);
    return row;
}

int appendCopies(ListTable &table, const ListRow &source, const QStringList &dueDates,
                 const std::function<void()> &afterRow)
{
    // The source may move while the list sorts; its fields are taken once.
    const ListRow model = source;
    const QStringView topic = model.view(DateRecord::Topic);
    int appended = 0;
    {
        ListTable::UpdateBracket update(table);
        for (const QString &dueDate : dueDates) {
            try {
                // Built whole before it is appended: a row never stands short of its fields.
                table.appendRow(seriesRow(model, dueDate));
                ++appended;
            } catch (const std::exception &) {
                // A row that cannot be built is left out; the next date follows.
            }
            if (afterRow)
                afterRow();
        }
        // Stands for the sort that setting each new row's caption would run.
        if (appended > 0 && !topic.isEmpty() && table.autoSort())
            table.sort();
    }
    return appended;
}

} // namespace DateSeries
