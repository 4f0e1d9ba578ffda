#pragma once

#include "contacts/contactrecord.h"

#include <QString>
#include <QStringList>

#include <functional>

class ListTable;

// The contact block of the print and text-export commands: one line per filled field, in a fixed
// order, captioned with the contact list's column captions as shown.
namespace ContactBlock {

// How a date field is written.
enum class DateForm {
    Panel, // the picker's text: DD.MM.YYYY; no line for 1900-01-01
    Stored, // the stored DateText as it stands
    Rearranged, // the stored DateText as DD.MM.YYYY
};

enum class Extent {
    Whole,
    AddressOnly, // salutation, name, street, postal code and city, state, country
};

struct Layout
{
    QStringList captions; // the contact list's column captions, column 0 first
    QStringList categoryItems; // the configured categories in the order of their list
    DateForm dateForm = DateForm::Stored;
    Extent extent = Extent::Whole;
};

// A contact's field in its stored form.
using FieldSource = std::function<QString(ContactRecord::Field)>;

// The lines of one contact, without an empty line after them.
QStringList lines(const FieldSource &field, const Layout &layout);

// Every row in list order, each followed by an empty line; with `leaveOutHidden` the rows whose
// HideInExports is set leave nothing.
QStringList listLines(const ListTable &contacts, const Layout &layout, bool leaveOutHidden);

// "YYYY-MM-DD" as "DD.MM.YYYY"; safe on shorter text.
QString rearrangedDate(const QString &dateText);

} // namespace ContactBlock
