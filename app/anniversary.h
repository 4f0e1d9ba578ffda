#pragma once

#include <QDate>

// How a yearly recurring date (birthday, anniversary, day of death) relates to today. Only the
// month and day count for the two day counts; the year matters to CompletedYears alone. Callers
// read today once and pass it, so that a run across midnight cannot mix two days.
namespace Anniversary {

// Whole days from today to the next day carrying the date's month and day (0 to 365).
int DaysUntilAnniversary(QDate date, QDate today);
// Whole days from the last day carrying the date's month and day to today (0 to 365).
int DaysSinceAnniversary(QDate date, QDate today);
// Whole years from the date to today; the year counts as completed on the anniversary itself.
int CompletedYears(QDate date, QDate today);

// A DateText ("YYYY-MM-DD", year unpadded) as a date; invalid when it is none.
QDate fromDateText(QStringView text);

} // namespace Anniversary
