#pragma once

#include <QDate>

// How a yearly recurring date (birthday, anniversary, day of death) relates to today. Only the
// month and day count for the two day counts; the year matters to CompletedYears alone. Callers
// read today once and pass it, so that a run across midnight cannot mix two days.
namespace Anniversary {

// The day that stands for 29 February in a common year.
enum class LeapDayStandIn {
    FirstOfMarch, // the day it is reached on, counting ahead (and the alarm's day)
    LastOfFebruary, // the day it was last, counting back
};

// The day the date recurs on in `year`: its month and day, or `standIn` for 29 February in a
// common year.
QDate dayIn(QDate date, int year, LeapDayStandIn standIn);
// Whether the date recurs on `day`, 29 February on 1 March in a common year: the alarm's day,
// so that a common year does not pass without one.
bool fallsOn(QDate date, QDate day);

// Whole days from today to the next day the date recurs on (0 to 365); 29 February is reached
// on 1 March in a common year. 0 only on the date's own month and day.
int DaysUntilAnniversary(QDate date, QDate today);
// Whole days from the last day the date recurred on to today (0 to 365); 29 February was last
// on 28 February in a common year. 0 only on the date's own month and day.
int DaysSinceAnniversary(QDate date, QDate today);
// Whole years from the date to today; the year counts as completed on the day it recurs on, for
// 29 February in a common year on 1 March.
int CompletedYears(QDate date, QDate today);

// A DateText ("YYYY-MM-DD", year unpadded) as a date; invalid when it is none.
QDate fromDateText(QStringView text);

} // namespace Anniversary
