#include "app/anniversary.h"

#include <QString>

namespace Anniversary {

QDate dayIn(QDate date, int year)
{
    int m = 0, d = 0;
    date.getDate(nullptr, &m, &d); // one conversion instead of one per part
    const QDate day(year, m, d);
    return day.isValid() ? day : QDate(year, 3, 1);
}

bool fallsOn(QDate date, QDate day)
{
    return dayIn(date, day.year()) == day;
}

int DaysUntilAnniversary(QDate date, QDate today)
{
    QDate next = dayIn(date, today.year());
    if (next < today)
        next = dayIn(date, today.year() + 1);
    return int(today.daysTo(next));
}

int DaysSinceAnniversary(QDate date, QDate today)
{
    QDate last = dayIn(date, today.year());
    if (last > today)
        last = dayIn(date, today.year() - 1);
    return int(last.daysTo(today));
}

int CompletedYears(QDate date, QDate today)
{
    const int years = today.year() - date.year();
    return today < dayIn(date, today.year()) ? years - 1 : years;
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
