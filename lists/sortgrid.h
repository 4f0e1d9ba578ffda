#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// How the keys of one sort compare. Stored as a byte: any value outside the list compares as text.
enum TSortKind : quint8 {
    skDetect = 0, // find the kind from the column (DetectColumnSortKind)
    skText = 1,
    skNumber = 2,
    skDateTime = 3,
    skTime = 4,
    skCallback = 5,
};

// <0, 0 or >0 as the first key sorts before, level with or after the second.
using TSortCompareCallback = int (*)(const QString &first, const QString &second);

// The options of one sort, passed by the caller and never changed by the sort.
struct TSortOptions
{
    quint8 SortKind = skDetect;
    quint8 Descending = 0; // 1: descending; any other value: ascending
    quint8 CaseSensitive = 0; // 0: keys are upper-cased before they compare
    TSortCompareCallback CompareCallback = nullptr; // only for skCallback
};

class QCollator;

// One data row of a sort: its key (the cell text of the sort column) and its row before the sort.
struct SortKeyEntry
{
    QString key;
    int row = 0;
};

// The key conversions of the kind detection and the typed comparisons. Numbers use the default
// locale's decimal separator; dates are year-month-day with "-", as the program writes them.
namespace SortKeyText {

// [blanks] [sign] digits [separator digits] [e [sign] digits] [blanks]
std::optional<double> toNumber(QStringView text);
// A time of day as the fraction of a day: h, h:mm or h:mm:ss (0-23, 0-59, 0-59).
std::optional<double> toTime(QStringView text);
// Days since a fixed day plus the fraction of the time: a date "y-m-d", a date followed by a
// blank and a time, or a time alone.
std::optional<double> toDateTime(QStringView text);

} // namespace SortKeyText

// A grid of text cells with one block of header rows (FixedRows) and a stable sort of the data
// rows by one column. The program keeps two of them as hidden work tables
// (SortGridGebtagListe, SortGridEreignisCheck); they are never shown.
class TSortGrid
{
public:
    // Header rows are kept below the row count.
    explicit TSortGrid(int colCount = 5, int rowCount = 5, int fixedRows = 1);
    virtual ~TSortGrid();

    TSortGrid(const TSortGrid &) = delete;
    TSortGrid &operator=(const TSortGrid &) = delete;

    int ColCount() const { return m_colCount; }
    int RowCount() const { return int(m_cells.size()); }
    int FixedRows() const { return m_fixedRows; }
    // Raised to at least 1; cells of removed columns or rows are dropped, new ones are empty.
    // A row count at or below FixedRows lowers FixedRows to one less.
    void setColCount(int count);
    void setRowCount(int count);
    // Raises PendrelError unless 0 <= count < RowCount.
    void setFixedRows(int count);

    // A cell outside the grid reads as empty; writing one raises PendrelError.
    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString &text);
    // The cells of one row, columns 0 to ColCount - 1.
    QStringList rowCells(int row) const;

    int currentColumn() const { return m_currentColumn; }
    int currentRow() const { return m_currentRow; }
    void setCurrentCell(int column, int row);

    // Sorts the data rows stably by `column`. Fewer than two data rows: nothing moves and no
    // event fires. The current cell moves with its row.
    void SortRowsByColumn(int column, const TSortOptions &options);
    // Empties every cell, header rows included; the size stays.
    void ClearAllCells();
    // Every row, header rows included, as one line of its cells joined by `delimiter`, nothing
    // quoted; Windows-1252 with CR LF, written atomically. Raises OsError.
    void SaveRowsDelimited(const QString &path, QChar delimiter) const;

    // Fired after the kind is detected and before the rows move, with the sort's own options.
    std::function<void(TSortGrid &grid, int column, TSortOptions &options)> OnBeginSort;
    // Fired after the rows have moved.
    std::function<void(TSortGrid &grid, int column)> OnEndSort;

    // The keys of the last sort, in sorted order.
    const std::vector<SortKeyEntry> &sortKeys() const { return m_keys; }

    virtual TSortKind DetectColumnSortKind(int column) const;

protected:
    virtual void SortRowsStable(int column, const TSortOptions &options);
    // -1, 0 or 1: the order of two entries under the options of the running sort. Level keys
    // are ordered by their rows before the sort, in either direction, so the order is total.
    int CompareSortCells(const SortKeyEntry &a, const SortKeyEntry &b) const;

private:
    struct PreparedKey;
    int compareKeys(const PreparedKey &a, const PreparedKey &b) const;
    int compareEntries(const PreparedKey &a, int rowA, const PreparedKey &b, int rowB) const;
    PreparedKey prepare(const QString &key) const;

    int m_colCount = 0;
    int m_fixedRows = 0;
    std::vector<QStringList> m_cells; // [row][column]
    int m_currentColumn = 0;
    int m_currentRow = 0;
    std::vector<SortKeyEntry> m_keys;
    TSortOptions m_sortOptions; // the options of the running (or last) sort
    std::unique_ptr<QCollator> m_collator;
};
