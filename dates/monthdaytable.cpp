#include "dates/monthdaytable.h"

#include "app/anniversary.h"

#include <algorithm>

MonthDayTable::MonthDayTable(QDate today, int daysAhead, int daysBack)
{
    // A yearly date recurs within every 366 days, so a wider window holds every month-day.
    constexpr int kYear = 366;
    // As the day counts have it, 29 February of a common year lies on 1 March ahead of today
    // and on 28 February behind it; today is never its stand-in.
    const QDate leapDay(2000, 2, 29);
    const auto mark = [this, leapDay](QDate day, Anniversary::LeapDayStandIn standIn) {
        m_inWindow[index(day.month(), day.day())] = true;
        if (Anniversary::dayIn(leapDay, day.year(), standIn) == day)
            m_inWindow[index(2, 29)] = true;
    };
    m_inWindow[index(today.month(), today.day())] = true;
    for (int n = 1; n <= std::min(daysAhead, kYear); ++n)
        mark(today.addDays(n), Anniversary::LeapDayStandIn::FirstOfMarch);
    for (int p = 1; p <= std::min(daysBack, kYear); ++p)
        mark(today.addDays(-p), Anniversary::LeapDayStandIn::LastOfFebruary);
}

bool MonthDayTable::mayHit(QStringView dateText) const
{
    // Characters 6-7 month, 9-10 day; the parser decides about every other form.
    if (dateText.size() < 10)
        return true;
    const auto digit = [dateText](qsizetype i) {
        const char16_t c = dateText[i].unicode();
        return c >= u'0' && c <= u'9' ? int(c - u'0') : -1;
    };
    const int m1 = digit(5), m2 = digit(6), d1 = digit(8), d2 = digit(9);
    if (m1 < 0 || m2 < 0 || d1 < 0 || d2 < 0)
        return true;
    const int month = m1 * 10 + m2;
    const int day = d1 * 10 + d2;
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return true;
    return contains(month, day);
}
