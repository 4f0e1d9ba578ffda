/*
 * Builds a contact's texts as lists of lines and turns such lists into HTML or plain text.
 * fullText and addressText share the name and place helpers, which read values and captions
 * through Source and add nothing for an empty value. html and plainText accept any list of lines,
 * so one list can feed both formats. mailRecipients stands apart and only joins two addresses.
 */
#include "contacts/contactclipboardtexts.h"

#include "app/fieldtext.h"

namespace ContactClipboardTexts {

namespace {

using F = ContactRecord::Field;

QString joinedIfBoth(const QString &first, const QString &second)
{
    if (!first.isEmpty() && !second.isEmpty())
        return first + QLatin1Char(' ') + second;
    return first.isEmpty() ? second : first;
}

void addIfSet(QStringList &lines, const QString &line)
{
    if (!line.isEmpty())
        lines << line;
}

// Salutation, name and street, the lines both texts start with.
QStringList nameLines(const Source &c)
{
    QStringList lines;
    addIfSet(lines, c.value(F::Salutation));
    addIfSet(lines, joinedIfBoth(c.value(F::Firstname), c.value(F::LastnameOrCompany)));
    addIfSet(lines, c.value(F::Street));
    return lines;
}

// Separate from nameLines so that addressText can put an empty line between the two parts.
void addPlaceLines(QStringList &lines, const Source &c)
{
    addIfSet(lines, joinedIfBoth(c.value(F::PostalCode), c.value(F::City)));
    addIfSet(lines, c.value(F::State));
    addIfSet(lines, c.value(F::Country));
}

void addCaptioned(QStringList &lines, const Source &c, F field)
{
    const QString value = c.value(field);
    if (!value.isEmpty())
        lines << c.caption(field) + QStringLiteral(": ") + value;
}

void addDate(QStringList &lines, const Source &c, F field)
{
    const QString stored = c.value(field);
    const QDate date = FieldText::pickerDate(stored);
    // The stored text is tested as well as the date, so an empty field gives no line whatever
    // pickerDate makes of it.
    if (stored.isEmpty() || FieldText::isNoDate(date))
        return;
    // Capital MM is the month in Qt's format, small mm would be minutes: 17 May 1980 becomes
    // "17.05.1980".
    lines << c.caption(field) + QStringLiteral(": ") + date.toString(QStringLiteral("dd.MM.yyyy"));
}

void addNotes(QStringList &lines, const Source &c)
{
    const QString notes = c.value(F::Notes);
    if (notes.isEmpty())
        return;
    // Notes without a tilde fit on the caption's own line; otherwise the pieces follow below it.
    if (!notes.contains(QLatin1Char('~'))) {
        lines << c.caption(F::Notes) + QStringLiteral(": ") + notes;
        return;
    }
    lines << c.caption(F::Notes) + QLatin1Char(':');
    lines << FieldText::tildeLines(notes);
}

void addCategories(QStringList &lines, const Source &c)
{
    QStringList names;
    // Empty pieces come from leading, trailing or doubled tildes: "~A~~B~" gives "A, B". The names
    // keep their stored order, with no check against a configured list.
    for (const QString &piece : c.value(F::Categories).split(QLatin1Char('~'))) {
        if (!piece.isEmpty())
            names << piece;
    }
    if (!names.isEmpty())
        lines << c.caption(F::Categories) + QStringLiteral(": ") + names.join(QStringLiteral(", "));
}

} // namespace

QStringList fullText(const Source &c)
{
    QStringList lines = nameLines(c);
    addPlaceLines(lines, c);
    // The order here is the order of the lines, private details before business ones.
    for (F field : {F::PhonePrivate, F::MobilePrivate, F::FaxPrivate, F::EMailPrivate, F::WebsitePrivate,
                    F::IMAddressPrivate, F::PhoneBusiness, F::MobileBusiness, F::FaxBusiness, F::EMailBusiness,
                    F::WebsiteBusiness, F::IMAddressBusiness})
        addCaptioned(lines, c, field);
    addDate(lines, c, F::Birthday);
    addNotes(lines, c);
    addCaptioned(lines, c, F::Link);
    addDate(lines, c, F::Anniversary);
    addDate(lines, c, F::DayOfDeath);
    for (F field : {F::Field22, F::Field23, F::Field24, F::Field25, F::Field26, F::Field27, F::Field28, F::Field39,
                    F::Field40, F::Field41, F::Field42, F::Field43, F::Field44, F::Field45})
        addCaptioned(lines, c, field);
    addCategories(lines, c);
    return lines;
}

QStringList addressText(const Source &c)
{
    QStringList lines = nameLines(c);
    // Added in any case, even when no place line follows.
    lines << QString();
    addPlaceLines(lines, c);
    return lines;
}

QString html(const QStringList &lines)
{
    QStringList escaped;
    // Each line is escaped before joining; escaping the joined text would turn the line breaks
    // into visible characters.
    for (const QString &line : lines)
        escaped << line.toHtmlEscaped();
    return escaped.join(QStringLiteral("<br>"));
}

QString plainText(const QStringList &lines)
{
    QString text;
    // Every line gets its line feed, the last one too, and an empty list gives empty text.
    for (const QString &line : lines)
        text += line + QLatin1Char('\n');
    return text;
}

QString mailRecipients(const QString &privateAddress, const QString &businessAddress)
{
    // The comma appears only between two addresses; with both empty the result is empty.
    if (!privateAddress.isEmpty() && !businessAddress.isEmpty())
        return privateAddress + QLatin1Char(',') + businessAddress;
    return privateAddress.isEmpty() ? businessAddress : privateAddress;
}

} // namespace ContactClipboardTexts
