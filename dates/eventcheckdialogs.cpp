/*
 * Turns a row of the event check's result grid into what the dialogs need: the list and row to
 * open, or a contact's card text. A result item is first checked against the grid, then its kind
 * tag picks the contact or dates list, and its stored index is checked against that list's size.
 * The decision about the no-events message at the end uses only its arguments and is independent
 * of the grid.
 */
#include "dates/eventcheckdialogs.h"

#include "lists/listtable.h"
#include "lists/sortgrid.h"
#include "contacts/contactrecord.h"
#include "dates/eventcheck.h"

namespace {

// Message-box texts end their lines with LF then CR.
const QString kLineEnd = QStringLiteral("\n\r");

// The header takes grid row 0, so a grid of 3 rows holds items 0 and 1. A negative item, such as
// no selection, is refused as well.
bool isItemRow(const TSortGrid &grid, int item)
{
    return item >= 0 && item + 1 < grid.RowCount();
}

// Reads the cell unchecked, so callers test isItemRow first. Every kind other than the date tag
// counts as a contact.
bool isDateItem(const TSortGrid &grid, int item)
{
    return grid.cell(EventCheck::ColKind, item + 1) == QLatin1String(EventCheck::KindDate);
}

// The list row named by the item's ListViewIndex, or -1.
int listRowOf(const TSortGrid &grid, int item, const ListTable &list)
{
    bool ok = false;
    const int row = grid.cell(EventCheck::ColListViewIndex, item + 1).toInt(&ok);
    // Text that is not a number and an index beyond the list both give -1, so callers can index
    // the list with any other result.
    return ok && row >= 0 && row < list.rowCount() ? row : -1;
}

} // namespace

namespace EventCheckDialog {

std::optional<RecordTarget> recordOfItem(const TSortGrid &grid, int item, const ListTable &contacts,
                                         const ListTable &dates)
{
    if (!isItemRow(grid, item))
        return std::nullopt;
    RecordTarget target;
    target.list = isDateItem(grid, item) ? RecordList::Dates : RecordList::Contacts;
    target.row = listRowOf(grid, item, target.list == RecordList::Dates ? dates : contacts);
    return target;
}

QString contactCardText(const ListRow &contact)
{
    QString text;
    if (!contact.field(ContactRecord::Firstname).isEmpty())
        text += contact.field(ContactRecord::Firstname) + u' ';
    if (!contact.field(ContactRecord::LastnameOrCompany).isEmpty())
        text += contact.field(ContactRecord::LastnameOrCompany) + QStringLiteral("  ");
    if (!text.isEmpty())
        text += kLineEnd;

    static const struct
    {
        int field;
        const char *prefix;
    } lines[] = {
        {ContactRecord::PhonePrivate, "Tel. (p): "},   {ContactRecord::MobilePrivate, "Mob. (p): "},
        {ContactRecord::EMailPrivate, "Mail (p): "},   {ContactRecord::PhoneBusiness, "Tel. (b): "},
        {ContactRecord::MobileBusiness, "Mob. (b): "}, {ContactRecord::EMailBusiness, "Mail (b): "},
    };
    for (const auto &line : lines) {
        const QString value = contact.field(line.field);
        if (!value.isEmpty())
            text += QString::fromLatin1(line.prefix) + value + kLineEnd;
    }
    return text;
}

std::optional<QString> contactCardOfItem(const TSortGrid &grid, int item, const ListTable &contacts)
{
    // The order matters: the kind cell is read only once the row is known to exist.
    if (!isItemRow(grid, item) || isDateItem(grid, item))
        return std::nullopt;
    const int row = listRowOf(grid, item, contacts);
    if (row < 0)
        return std::nullopt;
    return contactCardText(contacts.row(row));
}

} // namespace EventCheckDialog

namespace NoEventsDialog {

bool timerStartsOnShow(bool startupDataLoaded)
{
    return startupDataLoaded;
}

Decision decisionAfterDelay(bool startupCheck, const QString &autostartCheckOption)
{
    // Outside start-up the option is not looked at, so even "4" cannot end the program here.
    if (!startupCheck)
        return Decision::ZumProgramm;
    if (autostartCheckOption == QLatin1String("2"))
        return Decision::ZumProgramm;
    if (autostartCheckOption == QLatin1String("3"))
        return Decision::Infobereich;
    if (autostartCheckOption == QLatin1String("4"))
        return Decision::Beenden;
    return Decision::Wait;
}

} // namespace NoEventsDialog
