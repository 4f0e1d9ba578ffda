#pragma once

#include "contacts/contactrecord.h"

#include <QString>
#include <QStringList>

class ListTable;
class MessageTable;
class TSortGrid;
struct TSortOptions;

// The birthday and anniversary lists: the contacts with a date, in calendar order under month
// headings, brought into order on the work grid SortGridGebtagListe.
namespace BirthdayList {

// Grid columns: name, first name, year, month, day, private phone, private mobile, deceased marker.
constexpr int kGridColumns = 8;

// Fills `grid` with every contact whose `dateField` is set, in list order, and sorts it by day,
// then month (stable, so equal days keep the list's order). Row 0 stays an empty header row; with
// no dated contact the grid is left with that one row.
void fillGrid(TSortGrid &grid, const ListTable &contacts, ContactRecord::Field dateField, const QString &deceasedMarker,
              const TSortOptions &sortOptions);

struct Options
{
    QString title;
    bool yearAddition = false; // " (N. in Y)"
    bool phones = false; // " (Tel. ...)"
    bool roundOnly = false; // only entries whose coming year count is a multiple of 5
    int currentYear = 0;
};

// The list's lines from grid row 1 on. Raises PendrelError for a year that is not a number when
// the options need it.
QStringList lines(const TSortGrid &grid, const MessageTable &messages, const Options &options);

} // namespace BirthdayList
