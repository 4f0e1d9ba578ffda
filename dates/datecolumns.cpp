/*
 * Gives each column's caption and width; a caption's place in the list is its column number, so
 * the order must stay that of DateRecord::Field.
 */
#include "dates/datecolumns.h"

namespace DateColumns {

QList<ListColumn> definitions()
{
    return {
        {QStringLiteral("Thema"), 200},          {QStringLiteral("Fälligkeitsdatum"), 90},
        {QStringLiteral("Fälligkeitszeit"), 80}, {QStringLiteral("Prio"), 35},
        {QStringLiteral("Status"), 80},          {QStringLiteral("Check deakt."), 35},
        {QStringLiteral("Kategorie"), 120},      {QStringLiteral("Kontakt"), 120},
        {QStringLiteral("Beschreibung"), 120},
    };
}

} // namespace DateColumns
