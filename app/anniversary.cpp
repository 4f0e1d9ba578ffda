#include "app/anniversary.h"

#include <QString>

#include <cstdlib>

namespace {

// The date (year, month, day), or `fallback` in that year when it does not exist (29 February).
QDate dateOr(int year, int month, int day, int fallbackMonth, int fallbackDay)
{
    const QDate date(year, month, day);
    return date.isValid() ? date : QDate(year, fallbackMonth, fallbackDay);
}

int daysBetween(QDate a, QDate b)
{
    return int(std::abs(a.daysTo(b)));
}

// A date's parts, taken apart once (each of QDate's part getters converts anew).
struct Parts
{
    int y, m, d;
    explicit Parts(QDate date) { date.getDate(&y, &m, &d); }
};

} // namespace

namespace Anniversary {

int DaysUntilAnniversary(QDate date, QDate today)
{
    const Parts a(date), t(today);
    const int m = a.m, d = a.d, mt = t.m, dt = t.d, yt = t.y;
    if (m == mt) {
        if (d == dt)
            return 0;
        if (d > dt)
            return d - dt;
        return daysBetween(today, dateOr(yt + 1, m, d, 3, 1));
    }
    if (m < mt)
        return daysBetween(today, dateOr(yt + 1, m, d, 3, 1));
    return daysBetween(today, dateOr(yt, m, d, 3, 1));
}

int DaysSinceAnniversary(QDate date, QDate today)
{
    const Parts a(date), t(today);
    const int m = a.m, d = a.d, mt = t.m, dt = t.d, yt = t.y;
    if (m == mt) {
        if (d == dt)
            return 0;
        if (d < dt)
            return dt - d;
        return daysBetween(dateOr(yt - 1, m, d, 2, 28), today);
    }
    if (m < mt)
        return daysBetween(dateOr(yt, m, d, 2, 28), today);
    return daysBetween(dateOr(yt - 1, m, d, 2, 28), today);
}

int CompletedYears(QDate date, QDate today)
{
    const Parts a(date), t(today);
    const int m = a.m, d = a.d, mt = t.m, dt = t.d;
    const int years = t.y - a.y;
    if (m == mt)
        return d <= dt ? years : years - 1;
    return m < mt ? years : years - 1;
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
