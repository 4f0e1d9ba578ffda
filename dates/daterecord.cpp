#include "dates/daterecord.h"

const QStringList &DateRecord::columnCaptions()
{
    static const QStringList captions{
        QStringLiteral("Thema"), QStringLiteral("Fälligkeitsdatum"), QStringLiteral("Fälligkeitszeit"),
        QStringLiteral("Prio"), QStringLiteral("Status"), QStringLiteral("Check deakt."),
        QStringLiteral("Kategorie"), QStringLiteral("Kontakt"), QStringLiteral("Beschreibung"),
    };
    return captions;
}

const QList<int> &DateRecord::columnWidths()
{
    static const QList<int> widths{200, 90, 80, 35, 80, 35, 120, 120, 120};
    return widths;
}

const QStringList &DateRecord::priorityItems()
{
    static const QStringList items = [] {
        QStringList i{QString()};
        for (int n = 1; n <= 9; ++n)
            i << QString::number(n);
        return i;
    }();
    return items;
}
