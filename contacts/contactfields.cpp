/*
 * Turns dates and memo lines into the texts the contact panel shows or stores, and supplies the
 * salutation choices. The functions keep no changing state, and today's date comes in as a
 * parameter.
 */
#include "contacts/contactfields.h"

#include "app/anniversary.h"
#include "app/fieldtext.h"

namespace ContactFields {

const QStringList &salutationItems()
{
    static const QStringList items{
        QString(),
        QStringLiteral("Doktor"),
        QStringLiteral("Familie"),
        QStringLiteral("Firma"),
        QStringLiteral("Frau"),
        QStringLiteral("Herr"),
        QStringLiteral("Professor"),
    };
    return items;
}

QString notesText(const QStringList &memoLines)
{
    // The trailing empty lines go before the joining, as they would otherwise end the text in "~":
    // "a", "", "b", "" gives "a~~b".
    return FieldText::tildeText(FieldText::withoutTrailingEmptyLines(memoLines));
}

int DaysLived(QDate date, QDate today)
{
    return int(date.daysTo(today));
}

AgeDisplay ageDisplay(QDate birthday, QDate dayOfDeath, QDate today)
{
    if (FieldText::isNoDate(birthday) || !birthday.isValid())
        return {};
    // A day of death adds the parentheses but does not enter the numbers: 70 years show as "(70)",
    // still counted to today.
    const bool deceased = dayOfDeath.isValid() && !FieldText::isNoDate(dayOfDeath);
    const auto shown = [deceased](int n) {
        const QString number = QString::number(n);
        return deceased ? QLatin1Char('(') + number + QLatin1Char(')') : number;
    };
    return {
        shown(Anniversary::CompletedYears(birthday, today)),
        shown(DaysLived(birthday, today)),
        shown(Anniversary::DaysUntilAnniversary(birthday, today)),
    };
}

} // namespace ContactFields
