/*
 * Keeps a grid of text cells and sorts its data rows by one column as text, number, date-time or
 * time, or through a callback. SortRowsByColumn settles the kind and fires the events; between
 * them SortRowsStable turns each key once into a PreparedKey, merge-sorts indexes and then moves
 * whole rows. The SortKeyText conversions serve both the kind detection and the typed comparisons.
 * Those comparisons read m_sortOptions and m_collator, so both must be set before a sort starts
 * comparing. Every row holds m_colCount cells, and at least one data row always follows the header
 * rows.
 */
#include "lists/sortgrid.h"

#include "platform/ansitext.h"
#include "platform/errors.h"
#include "platform/files.h"

#include <QCollator>
#include <QDate>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

QStringView trimBlanks(QStringView text)
{
    while (!text.isEmpty() && text.front() == u' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

// Only 0 to 9 count, not the digits of other scripts that QChar::isDigit accepts, because callers
// subtract u'0' or narrow the character to a char.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Reads 1 to `maxDigits` decimal digits at `pos`.
std::optional<int> readNumber(QStringView text, qsizetype &pos, int maxDigits)
{
    int value = 0;
    int digits = 0;
    while (pos < text.size() && isDigit(text[pos]) && digits < maxDigits) {
        value = value * 10 + (text[pos].unicode() - u'0');
        ++pos;
        ++digits;
    }
    // A further digit means the number is too long: with maxDigits 2, "123" fails instead of
    // reading as 12 and leaving the 3.
    if (digits == 0 || (pos < text.size() && isDigit(text[pos])))
        return std::nullopt;
    return value;
}

bool readChar(QStringView text, qsizetype &pos, QChar c)
{
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

// Minutes and seconds default to 0, and each part takes one or two digits: "6" gives 21600 / 86400
// = 0.25, while "6:" fails for want of a minute.
std::optional<double> timeFraction(QStringView text)
{
    qsizetype pos = 0;
    const auto hour = readNumber(text, pos, 2);
    if (!hour)
        return std::nullopt;
    int minute = 0, second = 0;
    if (readChar(text, pos, u':')) {
        const auto m = readNumber(text, pos, 2);
        if (!m)
            return std::nullopt;
        minute = *m;
        if (readChar(text, pos, u':')) {
            const auto s = readNumber(text, pos, 2);
            if (!s)
                return std::nullopt;
            second = *s;
        }
    }
    if (pos != text.size() || *hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return (*hour * 3600 + minute * 60 + second) / 86400.0;
}

int sign(double a, double b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

QString gridIndexError()
{
    return QStringLiteral("Gitterindex außerhalb des gültigen Bereichs");
}

} // namespace

namespace SortKeyText {

std::optional<double> toNumber(QStringView text)
{
    text = trimBlanks(text);
    QByteArray ascii;
    ascii.reserve(text.size());
    qsizetype pos = 0;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        ascii += char(text[pos++].unicode());
    int mantissaDigits = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        ascii += char(text[pos++].unicode());
        ++mantissaDigits;
    }
    // A whole number, as most keys are, needs neither the locale nor the conversion of a text.
    constexpr int kExactDigits = 15;
    if (pos == text.size() && mantissaDigits > 0 && mantissaDigits <= kExactDigits) {
        const bool negative = ascii.front() == '-';
        double value = 0;
        for (const char digit : ascii.sliced(ascii.size() - mantissaDigits))
            value = value * 10 + (digit - '0');
        return negative ? -value : value;
    }
    const QString separator = pos < text.size() ? QLocale().decimalPoint() : QString();
    if (!separator.isEmpty() && text.sliced(pos).startsWith(separator)) {
        pos += separator.size();
        ascii += '.';
        while (pos < text.size() && isDigit(text[pos])) {
            ascii += char(text[pos++].unicode());
            ++mantissaDigits;
        }
    }
    // Digits on one side of the separator are enough: where it is a comma, "5," and ",5" pass and
    // "," alone fails.
    if (mantissaDigits == 0)
        return std::nullopt;
    if (pos < text.size() && (text[pos] == u'e' || text[pos] == u'E')) {
        ascii += 'e';
        ++pos;
        if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
            ascii += char(text[pos++].unicode());
        int exponentDigits = 0;
        while (pos < text.size() && isDigit(text[pos])) {
            ascii += char(text[pos++].unicode());
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (pos != text.size())
        return std::nullopt;
    bool ok = false;
    const double value = ascii.toDouble(&ok);
    // An exponent that is too large, as in 1e999, counts as not converting rather than as
    // infinity.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> toTime(QStringView text)
{
    return timeFraction(trimBlanks(text));
}

// The whole part is the Julian day, so "2000-01-01 12:00" gives 2451545 + 0.5. A time alone stays
// below 1 and therefore sorts before every date.
std::optional<double> toDateTime(QStringView text)
{
    text = trimBlanks(text);
    qsizetype pos = 0;
    const auto year = readNumber(text, pos, 4);
    if (year && readChar(text, pos, u'-')) {
        const auto month = readNumber(text, pos, 2);
        if (month && readChar(text, pos, u'-')) {
            const auto day = readNumber(text, pos, 2);
            const QDate date = day && *year >= 1 ? QDate(*year, *month, *day) : QDate();
            if (!date.isValid())
                return std::nullopt;
            const double days = double(date.toJulianDay());
            if (pos == text.size())
                return days;
            if (text[pos] != u' ')
                return std::nullopt;
            const auto time = toTime(text.sliced(pos));
            if (!time)
                return std::nullopt;
            return days + *time;
        }
    }
    // Reached when the text does not start like a date. "12:30" has had its 12 read as a year by
    // then, so timeFraction begins again at the first character.
    return timeFraction(text);
}

} // namespace SortKeyText

struct TSortGrid::PreparedKey
{
    QString text; // the key, upper-cased unless the sort is case-sensitive
    std::optional<double> value; // its number, date-time or time for those kinds
};

// The order matters: new rows take their width from m_colCount, and the fixed rows are clamped
// against the row count, so too large a value is lowered here instead of raising an error.
TSortGrid::TSortGrid(int colCount, int rowCount, int fixedRows)
{
    setColCount(colCount);
    setRowCount(rowCount);
    setFixedRows(std::clamp(fixedRows, 0, RowCount() - 1));
    m_currentRow = m_fixedRows;
}

// Defined here because destroying m_collator needs the complete QCollator, which the header only
// forward-declares.
TSortGrid::~TSortGrid() = default;

void TSortGrid::setColCount(int count)
{
    m_colCount = std::max(count, 1);
    for (QStringList &row : m_cells)
        row.resize(m_colCount);
    m_currentColumn = std::min(m_currentColumn, m_colCount - 1);
}

void TSortGrid::setRowCount(int count)
{
    count = std::max(count, 1);
    if (count <= m_fixedRows)
        m_fixedRows = count - 1;
    const size_t before = m_cells.size();
    m_cells.resize(size_t(count));
    for (size_t r = before; r < m_cells.size(); ++r)
        m_cells[r].resize(m_colCount);
    m_currentRow = std::min(m_currentRow, count - 1);
}

void TSortGrid::setFixedRows(int count)
{
    if (count < 0 || count >= RowCount())
        throw PendrelError(QStringLiteral("Die Anzahl der fixierten Zeilen muss kleiner als die Zeilenanzahl sein"));
    m_fixedRows = count;
    m_currentRow = std::max(m_currentRow, m_fixedRows);
}

QString TSortGrid::cell(int column, int row) const
{
    if (column < 0 || column >= m_colCount || row < 0 || row >= RowCount())
        return QString();
    return m_cells[size_t(row)].at(column);
}

void TSortGrid::setCell(int column, int row, const QString &text)
{
    if (column < 0 || column >= m_colCount || row < 0 || row >= RowCount())
        throw PendrelError(gridIndexError());
    m_cells[size_t(row)][column] = text;
}

QStringList TSortGrid::rowCells(int row) const
{
    if (row < 0 || row >= RowCount())
        return QStringList();
    return m_cells[size_t(row)];
}

void TSortGrid::setCurrentCell(int column, int row)
{
    if (column < 0 || column >= m_colCount || row < 0 || row >= RowCount())
        throw PendrelError(gridIndexError());
    m_currentColumn = column;
    m_currentRow = row;
}

void TSortGrid::SortRowsByColumn(int column, const TSortOptions &options)
{
    TSortOptions own = options;
    if (RowCount() <= m_fixedRows + 1)
        return;
    if (own.SortKind == skDetect)
        own.SortKind = DetectColumnSortKind(column);
    // The handler may still change the kind, direction or callback in `own`; skDetect put back
    // here would compare as text.
    if (OnBeginSort)
        OnBeginSort(*this, column, own);
    SortRowsStable(column, own);
    if (OnEndSort)
        OnEndSort(*this, column);
}

// Rules kinds out row by row and stops once none is left; an empty cell converts to nothing and so
// makes the column text. Number is preferred because "5" and "12" would also pass as hours. A
// column of times alone comes out as skDateTime, since toDateTime accepts a time too and gives the
// same value.
TSortKind TSortGrid::DetectColumnSortKind(int column) const
{
    bool number = true, time = true, dateTime = true;
    for (int r = m_fixedRows; r < RowCount() && (number || time || dateTime); ++r) {
        const QString text = cell(column, r);
        if (number && !SortKeyText::toNumber(text))
            number = false;
        if (time && !SortKeyText::toTime(text))
            time = false;
        if (dateTime && !SortKeyText::toDateTime(text))
            dateTime = false;
    }
    if (number)
        return skNumber;
    if (dateTime)
        return skDateTime;
    if (time)
        return skTime;
    return skText;
}

TSortGrid::PreparedKey TSortGrid::prepare(const QString &key) const
{
    // The kinds of a value read no letter but the exponent's, in either case: only texts are
    // upper-cased.
    switch (m_sortOptions.SortKind) {
    case skNumber: return {key, SortKeyText::toNumber(key)};
    case skDateTime: return {key, SortKeyText::toDateTime(key)};
    case skTime: return {key, SortKeyText::toTime(key)};
    // Callback keys come this way too, so the callback sees upper-cased texts unless CaseSensitive
    // is set.
    default: return {m_sortOptions.CaseSensitive == 0 ? QLocale().toUpper(key) : key, std::nullopt};
    }
}

int TSortGrid::compareKeys(const PreparedKey &a, const PreparedKey &b) const
{
    switch (m_sortOptions.SortKind) {
    case skNumber:
    case skDateTime:
    case skTime:
        // A key that does not convert is level with every key.
        return a.value && b.value ? sign(*a.value, *b.value) : 0;
    case skCallback: return m_sortOptions.CompareCallback ? m_sortOptions.CompareCallback(a.text, b.text) : 0;
    default: {
        if (!m_collator)
            return 0;
        const int c = m_collator->compare(a.text, b.text);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    }
}

// Descending reverses the key result but not the row tie-break: of two equal keys in rows 2 and 4,
// row 2 stays first in both directions.
int TSortGrid::compareEntries(const PreparedKey &a, int rowA, const PreparedKey &b, int rowB) const
{
    const int result = compareKeys(a, b);
    if (result == 0)
        return rowA < rowB ? -1 : (rowA > rowB ? 1 : 0);
    return m_sortOptions.Descending == 1 ? -result : result;
}

int TSortGrid::CompareSortCells(const SortKeyEntry &a, const SortKeyEntry &b) const
{
    return compareEntries(prepare(a.key), a.row, prepare(b.key), b.row);
}

void TSortGrid::SortRowsStable(int column, const TSortOptions &options)
{
    m_keys.clear();
    m_sortOptions = options;
    // Made anew for each sort, so it follows the default locale of that moment. It stays
    // case-sensitive because prepare has already upper-cased the keys when case is to be ignored.
    m_collator = std::make_unique<QCollator>(QLocale());
    m_collator->setCaseSensitivity(Qt::CaseSensitive);

    const int first = m_fixedRows;
    const int count = RowCount() - first;
    m_keys.reserve(size_t(count));
    std::vector<PreparedKey> prepared;
    prepared.reserve(size_t(count));
    // m_keys and `prepared` run in step: index i in both stands for grid row first + i, and
    // `order` sorts these indexes.
    for (int r = first; r < RowCount(); ++r) {
        m_keys.push_back({cell(column, r), r});
        prepared.push_back(prepare(m_keys.back().key));
    }

    // A bottom-up merge sort: it never reads outside its ranges, whatever the comparison
    // answers, and with the row tie-break any correct sort gives this order.
    const size_t n = size_t(count);
    std::vector<int> order(n), scratch(n);
    for (int i = 0; i < count; ++i)
        order[size_t(i)] = i;
    const auto after = [&](int i, int j) {
        return compareEntries(prepared[size_t(i)], m_keys[size_t(i)].row, prepared[size_t(j)], m_keys[size_t(j)].row)
            > 0;
    };
    // Each pass merges neighbouring runs of `width` entries. With 5 rows, width 1 merges 0|1 and
    // 2|3, width 2 merges 0-1|2-3, and width 4 brings in the last row. A run without a partner has
    // mid == hi and is just copied, so `scratch` is complete before the swap.
    for (int width = 1; width < count; width *= 2) {
        for (int lo = 0; lo < count; lo += 2 * width) {
            const int mid = std::min(lo + width, count), hi = std::min(lo + 2 * width, count);
            int i = lo, j = mid, k = lo;
            while (i < mid && j < hi)
                scratch[size_t(k++)] =
                    after(order[size_t(i)], order[size_t(j)]) ? order[size_t(j++)] : order[size_t(i++)];
            while (i < mid)
                scratch[size_t(k++)] = order[size_t(i++)];
            while (j < hi)
                scratch[size_t(k++)] = order[size_t(j++)];
        }
        order.swap(scratch);
    }

    std::vector<SortKeyEntry> sortedKeys;
    sortedKeys.reserve(size_t(count));
    // Rows are gathered first and written back afterwards; writing straight into m_cells would
    // overwrite rows still to be read.
    std::vector<QStringList> rows;
    rows.reserve(size_t(count));
    for (int i : order) {
        sortedKeys.push_back(m_keys[size_t(i)]);
        rows.push_back(m_cells[size_t(m_keys[size_t(i)].row)]);
    }
    for (int i = 0; i < count; ++i)
        m_cells[size_t(first + i)] = std::move(rows[size_t(i)]);
    m_keys = std::move(sortedKeys);

    // Each key still carries its row from before the sort, which leads to the current row's new
    // place; a current row in the header stays.
    if (m_currentRow >= first) {
        for (int i = 0; i < count; ++i) {
            if (m_keys[size_t(i)].row == m_currentRow) {
                m_currentRow = first + i;
                // The search must stop here because m_currentRow has just changed. With one header
                // row, current row 3 and old rows 3, 1, 2 in sorted order, it becomes 1; going on
                // would match old row 1 and make it 2.
                break;
            }
        }
    }
}

void TSortGrid::ClearAllCells()
{
    for (QStringList &row : m_cells)
        std::fill(row.begin(), row.end(), QString());
}

// The last line ends with CR LF too, and a character that Windows-1252 lacks is written as "?".
void TSortGrid::SaveRowsDelimited(const QString &path, QChar delimiter) const
{
    QStringList lines;
    lines.reserve(RowCount());
    for (const QStringList &row : m_cells)
        lines.append(row.join(delimiter));
    Files::writeAtomically(path, AnsiText::encodeLines(lines));
}
