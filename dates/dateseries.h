#pragma once

#include "lists/listrow.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class ListTable;

// The dates of a series of one date and the rows that copy it. Dates are calendar days: the time
// of day plays no part. `end` is never part of a monthly, yearly or weekly series. A day, month or
// interval outside its drop-down's items gives no dates.
namespace DateSeries {

// Day `day` (1 to 31) of every `interval`-th month, or the month's last day where the month is
// shorter, starting in the month of `begin` (or the next month when that date lies before it).
QList<QDate> monthly(int day, int interval, QDate begin, QDate end);
// Day `day` of month `month` every `interval`-th year, or the month's last day where the month
// is shorter, starting in the year of `begin` (or the next year when that date lies before it).
QList<QDate> yearly(int day, int month, int interval, QDate begin, QDate end);
// `begin` and every `interval`-th week after it.
QList<QDate> weekly(int interval, QDate begin, QDate end);
// `count` consecutive days from `begin`; none when the text is no number or below 1. Stops after
// 31 December 9999.
QList<QDate> daily(const QString &count, QDate begin);

// The count edit's text once left: a whole number from 1 to 99 stays, anything else is "10".
QString dailyCountOnExit(const QString &text);

// A copy of the date record `source` due on `dueDate` (a DateText), complete in every field.
ListRow seriesRow(const ListRow &source, const QString &dueDate);
// Appends a copy of `source` for each due date at the end of the dates list. A non-empty topic
// sorts the list by its current column and direction, as setting a new row's caption does; one
// stable sort after the last row gives the order of a sort after each. A row that cannot be
// built is skipped. `afterRow` runs after each row. Returns the number of rows appended.
int appendCopies(ListTable &table, const ListRow &source, const QStringList &dueDates,
                 const std::function<void()> &afterRow = {});

} // namespace DateSeries
