/*
 * Builds the list in two steps: fillGrid copies the dated contacts into the grid and sorts them,
 * and lines turns the sorted rows into text. The grid is all that passes between them, so fillGrid
 * has to run first. lines starts a heading whenever the month changes, and so depends on that
 * order to name each month once.
 */
#include "contacts/birthdaylist.h"

#include "config/messagetable.h"
#include "lists/listtable.h"
#include "lists/sortgrid.h"
#include "platform/errors.h"

using F = ContactRecord::Field;

namespace {

// These are the grid's column numbers, shared by fillGrid and lines. A new column also needs
// kGridColumns raised.
enum Column { LastName, FirstName, Year, Month, Day, Phone, Mobile, Deceased };

bool isNoDate(QStringView text)
{
    return text.isEmpty() || text == u"1900-01-01";
}

// The month's name; empty for anything but "01" to "12". Line 100 is a placeholder, so August
// stands in line 101.
QString monthName(const QString &month, const MessageTable &messages)
{
    // Only the two-digit form matches: "1" is not found, which makes m 0 and the name empty.
    static const QStringList kMonths = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"};
    const int m = int(kMonths.indexOf(month)) + 1;
    if (m == 0)
        return QString();
    // "07" gives January + 6, "08" gives August + 0 and "12" gives August + 4.
    return m <= 7 ? messages[Msg(int(Msg::January) + m - 1)] : messages[Msg(int(Msg::August) + m - 8)];
}

QString joinedPair(const QString &first, const QString &second, const QString &separator)
{
    if (!first.isEmpty() && !second.isEmpty())
        return first + separator + second;
    return first.isEmpty() ? second : first;
}

} // namespace

namespace BirthdayList {

void fillGrid(TSortGrid &grid, const ListTable &contacts, ContactRecord::Field dateField, const QString &deceasedMarker,
              const TSortOptions &sortOptions)
{
    grid.ClearAllCells();
    grid.setColCount(kGridColumns);
    // One header row and one free row, which the loop fills first.
    grid.setRowCount(2);
    grid.setFixedRows(1);
    for (int i = 0; i < contacts.rowCount(); ++i) {
        const ListRow &row = contacts.row(i);
        const QStringView date = row.view(dateField);
        if (isNoDate(date))
            continue;
        // The last row is always the free one. Filling row 1 sets the count to 3, which makes row
        // 2 the next free row.
        const int r = grid.RowCount() - 1;
        grid.setCell(LastName, r, row.field(F::LastnameOrCompany));
        grid.setCell(FirstName, r, row.field(F::Firstname));
        // The parts are cut at fixed positions: "1980-05-17" gives "1980", "05" and "17".
        grid.setCell(Year, r, date.left(4).toString());
        grid.setCell(Month, r, date.mid(5, 2).toString());
        grid.setCell(Day, r, date.mid(8, 2).toString());
        grid.setCell(Phone, r, row.field(F::PhonePrivate));
        grid.setCell(Mobile, r, row.field(F::MobilePrivate));
        grid.setCell(Deceased, r, isNoDate(row.view(F::DayOfDeath)) ? QString() : deceasedMarker);
        grid.setRowCount(r + 2);
    }
    // Drops the free row left over at the end.
    grid.setRowCount(grid.RowCount() - 1);
    // The less important key is sorted first; swapping the two calls would order the list by day
    // across all months.
    grid.SortRowsByColumn(Day, sortOptions);
    grid.SortRowsByColumn(Month, sortOptions);
}

QStringList lines(const TSortGrid &grid, const MessageTable &messages, const Options &options)
{
    QStringList out = {options.title};
    // No real month equals "00", so the first entry gets its heading too.
    QString headingMonth = QStringLiteral("00");
    for (int r = 1; r < grid.RowCount(); ++r) {
        const QString year = grid.cell(Year, r);
        int yearsThisYear = 0;
        // The year is converted only if an option needs it; otherwise any text in that column is
        // printed as it stands.
        if (options.roundOnly || options.yearAddition) {
            bool isNumber = false;
            const int born = year.toInt(&isNumber);
            if (!isNumber)
                throw PendrelError(QStringLiteral("'%1' is not a valid year").arg(year));
            yearsThisYear = options.currentYear - born;
        }
        // With 2025 as the current year, 1975 gives 50 and stays, 1977 gives 48 and is skipped.
        // Filtering before the heading keeps months without a round year from getting one.
        if (options.roundOnly && (yearsThisYear <= 0 || yearsThisYear % 5 != 0))
            continue;

        const QString month = grid.cell(Month, r);
        if (month != headingMonth) {
            out << QString();
            if (const QString name = monthName(month, messages); !name.isEmpty())
                out << name;
            out << QString();
            headingMonth = month;
        }

        const QString names = joinedPair(grid.cell(FirstName, r), grid.cell(LastName, r), QStringLiteral(" "));
        if (names.isEmpty())
            continue;
        QString entry =
            grid.cell(Day, r) + u'.' + month + QStringLiteral(". ") + names + QStringLiteral(" (") + year + u')';
        if (options.yearAddition)
            entry += QStringLiteral(" (%1. in %2)").arg(yearsThisYear).arg(options.currentYear);
        if (options.phones) {
            if (const QString phones = joinedPair(grid.cell(Phone, r), grid.cell(Mobile, r), QStringLiteral(", "));
                !phones.isEmpty())
                entry += QStringLiteral(" (Tel. ") + phones + u')';
        }
        // Added without a separator, so any blank before the marker has to be part of the marker
        // itself.
        entry += grid.cell(Deceased, r);
        out << entry;
    }
    return out;
}

} // namespace BirthdayList
