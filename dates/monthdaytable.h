#pragma once

#include <QDate>
#include <QStringView>

#include <array>

// Which month-days recur within a window of days around today: today itself, up to `daysAhead`
// days ahead and up to `daysBack` days back (0 or below: none that way). A yearly date's day in a
// year depends on its month and day alone (Anniversary::dayIn, with the stand-in of 29 February
// that the day counts use on each side), so the table tells from a date text's characters,
// before any parsing, whether the date can lie in the window at all.
class MonthDayTable
{
public:
    MonthDayTable(QDate today, int daysAhead, int daysBack);

    // Whether a date of `month` (1 to 12) and `day` (1 to 31) recurs within the window; false for
    // a month-day no date has (31 April).
    bool contains(int month, int day) const { return m_inWindow[index(month, day)]; }

    // False only when the text's month and day, read where Anniversary::fromDateText reads them,
    // are two digits each and recur outside the window. Any other text is not classified here.
    bool mayHit(QStringView dateText) const;

private:
    static int index(int month, int day) { return month * 32 + day; }

    std::array<bool, 13 * 32> m_inWindow{};
};
