#pragma once

#include <QDate>

// How a yearly recurring date (birthday, anniversary, day of death) relates to today. Only the
// month and day count for the two day counts; the year matters to CompletedYears alone. Callers
// read today once and pass it, so that a run across midnight cannot mix two days.
namespace Anniversary {

// The day the date recurs on in `year`: its month and day, and 1 March for 29 February in a
// common year. The one rule of the day counts, the completed years and the alarm, so that the
// event check shows a date as today on the day the alarm rings for it.
QDate dayIn(QDate date, int year);
// Whether the date recurs on `day`.
bool fallsOn(QDate date, QDate day);

// Whole days from today to the next day the date recurs on (0 to 365).
int DaysUntilAnniversary(QDate date, QDate today);
// Whole days from the last day the date recurred on to today (0 to 365).
int DaysSinceAnniversary(QDate date, QDate today);
// Whole years from the date to today; the year counts as completed on the day it recurs on.
int CompletedYears(QDate date, QDate today);

// A DateText ("YYYY-MM-DD", year unpadded) as a date; invalid when it is none.
QDate fromDateText(QStringView text);

} // namespace Anniversary
