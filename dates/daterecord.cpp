/*
 * Builds the priority choices once, the empty one first, so index equals priority.
 */
#include "dates/daterecord.h"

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
