/*
 * Sets up the dates list and sorts it. configure and kind hand the shared list code its columns,
 * compare function, state flags and message texts. sortKeys takes the three keys and directions
 * from the settings, and sortByThreeKeys applies them, either to the rows in the table or to an
 * order of rows that are not yet placed.
 */
#include "dates/datelist.h"

#include "lists/listtextcompare.h"
#include "dates/datecolumns.h"
#include "dates/daterecord.h"
#include "platform/services.h"

#include <numeric>

// Columns and record fields share their numbers, so adding one without the other must stop the
// build.
static_assert(DateColumns::kCount == DateRecord::FieldCount);

namespace DateList {

int JvListViewTermineCompare(const ListRow &a, const ListRow &b, int column)
{
    return ListTextCompare::compareRows(a, b, column);
}

void configure(ListTable &table)
{
    ListTextCompare::configureDataList(table, DateColumns::definitions(), JvListViewTermineCompare);
}

const ListKind &kind()
{
    static const ListKind k = [] {
        ListKind d;
        d.fieldCount = DateRecord::FieldCount;
        // Pointers to members: the shared commands reach the dates' own flags through them in the
        // AppState they are given.
        d.modified = &AppState::DatesModified;
        d.sortAscending = &AppState::DatesSortAscending;
        d.newStarted = QStringLiteral("Neuer Termin wird eingefügt!");
        d.newDone = QStringLiteral("Neuer Termin erfolgreich eingefügt!");
        d.newFailed = QStringLiteral("Abbruch beim Einfügen eines neuen Termins!");
        d.copyStarted = QStringLiteral("Termin wird kopiert!");
        d.copyDone = QStringLiteral("Termin erfolgreich kopiert!");
        d.copyFailed = QStringLiteral("Abbruch beim Kopieren des Termins!");
        d.deleteStarted = QStringLiteral("Termin wird gelöscht!");
        d.deleteDone = QStringLiteral("Termin erfolgreich gelöscht!");
        d.deleteCancelled = QStringLiteral("Termin-Löschung abgebrochen!");
        d.deleteFailed = QStringLiteral("Abbruch beim Löschen des Termins!");
        d.lastRecordStatus =
            QStringLiteral("Der letzte verbleibende Termin kann nicht gelöscht werden! Sie können ihn aber abändern!");
        d.noSelectionStatus = QStringLiteral("Bitte wählen Sie zuerst einen Termin aus!");
        d.lastRecordMessage = Msg::LastDateNotDeletable;
        d.noSelectionMessage = Msg::NoDateSelected;
        d.deleteQuestion = Msg::DeleteDateQuestion;
        d.listName = ProgramText::DatesListName;
        return d;
    }();
    return k;
}

SortKeys sortKeys(const Settings &settings, const KonfigurationControls &controls)
{
    SortKeys keys;
    // A key beyond the record's columns (a hand-edited config.ini) reads empty in every row, also
    // in a row that carries extra fields.
    const auto column = [](int field) { return field >= 0 && field < DateRecord::FieldCount ? field : -1; };
    keys.fields = {column(settings.ListViewSortDates1Field), column(settings.ListViewSortDates2Field),
                   column(settings.ListViewSortDates3Field)};
    keys.ascending = controls.SortAscending;
    return keys;
}

void sortByThreeKeys(ListTable &table, AppState &state, const SortKeys &keys)
{
    // Pending events are handled before the row count is taken and after the reorder, not in
    // between, as the indexes below hold only while the rows stay as they are.
    Services::processEvents();
    std::vector<int> order(size_t(table.rowCount()));
    std::iota(order.begin(), order.end(), 0);
    // This sorts the indexes alone; the rows keep their places until reorder, so the row
    // references used by the comparisons stay good.
    sortByThreeKeys(table, state, keys, order, [&table](int i) -> const ListRow & { return table.row(i); });
    table.reorder(order);
    Services::processEvents();
}

void sortByThreeKeys(ListTable &table, AppState &state, const SortKeys &keys, std::vector<int> &order,
                     const RowOrder::RowAt &rowAt)
{
    std::array<ListTextCompare::ColumnKey, 3> columns;
    for (size_t k = 0; k < columns.size(); ++k)
        columns[k] = {keys.fields[k], keys.ascending[k]};
    ListTextCompare::sortByColumns(order, rowAt, columns);

    // Only the first key is recorded, in the table and in the state, so both must change together.
    table.setSortColumn(keys.fields[0]);
    table.setSortAscending(keys.ascending[0]);
    state.DatesSortAscending = keys.ascending[0];
}

// The sub-items the dates' workbooks write in forms of their own: the description and the
// categories.
SheetRoles sheetRoles()
{
    // Sub-items are counted from 0 after the caption, one below the field number: the description,
    // field 8, is sub-item 7, and the categories, field 6, are sub-item 5.
    return {DateRecord::Description - 1, DateRecord::Categories - 1};
}

} // namespace DateList
