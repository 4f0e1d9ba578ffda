#include "app/anniversary.h"

#include <QString>

namespace Anniversary {

QDate dayIn(QDate date, int year, LeapDayStandIn standIn)
{
    int m = 0, d = 0;
    date.getDate(nullptr, &m, &d); // one conversion instead of one per part
    const QDate day(year, m, d);
    if (day.isValid())
        return day;
    return standIn == LeapDayStandIn::FirstOfMarch ? QDate(year, 3, 1) : QDate(year, 2, 28);
}

bool fallsOn(QDate date, QDate day)
{
    return dayIn(date, day.year(), LeapDayStandIn::FirstOfMarch) == day;
}

namespace {

bool isOnItsDay(QDate date, QDate today)
{
    int m = 0, d = 0, mt = 0, dt = 0;
    date.getDate(nullptr, &m, &d);
    today.getDate(nullptr, &mt, &dt);
    return m == mt && d == dt;
}

} // namespace

// A stand-in day is never the day itself: 29 February of a common year is still ahead on
// 28 February and already behind on 1 March.
int DaysUntilAnniversary(QDate date, QDate today)
{
    if (isOnItsDay(date, today))
        return 0;
    QDate next = dayIn(date, today.year(), LeapDayStandIn::FirstOfMarch);
    if (next <= today)
        next = dayIn(date, today.year() + 1, LeapDayStandIn::FirstOfMarch);
    return int(today.daysTo(next));
}

int DaysSinceAnniversary(QDate date, QDate today)
{
    if (isOnItsDay(date, today))
        return 0;
    QDate last = dayIn(date, today.year(), LeapDayStandIn::LastOfFebruary);
    if (last >= today)
        last = dayIn(date, today.year() - 1, LeapDayStandIn::LastOfFebruary);
    return int(last.daysTo(today));
}

int CompletedYears(QDate date, QDate today)
{
    // Completed from 1 March on in a common year: the day the days until count to.
    const int years = today.year() - date.year();
    return today < dayIn(date, today.year(), LeapDayStandIn::FirstOfMarch) ? years - 1 : years;
}

QDate fromDateText(QStringView view)
{
    // Characters 1-4 year, 6-7 month, 9-10 day.
    if (view.size() < 10)
        return QDate();
    bool okY = false, okM = false, okD = false;
    const int y = view.sliced(0, 4).toInt(&okY, 10);
    const int m = view.sliced(5, 2).toInt(&okM, 10);
    const int d = view.sliced(8, 2).toInt(&okD, 10);
    // Stored dates are years 1 to 9999; Qt would also take a year before Christ.
    if (!okY || !okM || !okD || y < 1 || y > 9999)
        return QDate();
    return QDate(y, m, d);
}

} // namespace Anniversary
