#include "app/listtextcompare.h"

#include "platform/ansitext.h"

#include <algorithm>
#include <cstring>

namespace {

// The byte a character is ordered by.
inline int orderByte(char16_t u)
{
    if (u < 0x80)
        return u >= u'a' && u <= u'z' ? u - (u'a' - u'A') : u;
    if (u >= 0xA0 && u <= 0xFF)
        return u;
    return static_cast<unsigned char>(AnsiText::encodeChar(QChar(u)));
}

} // namespace

namespace ListTextCompare {

int compareText(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t *pa = a.utf16();
    const char16_t *pb = b.utf16();
    qsizetype i = 0;
    // Lists sort many equal and like-starting texts: skip the equal start four characters at a time.
    for (; i + 4 <= n; i += 4) {
        quint64 x, y;
        std::memcpy(&x, pa + i, sizeof x);
        std::memcpy(&y, pb + i, sizeof y);
        if (x != y)
            break;
    }
    for (; i < n; ++i) {
        if (pa[i] == pb[i])
            continue;
        const int d = orderByte(pa[i]) - orderByte(pb[i]);
        if (d != 0)
            return d;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

void sortByColumn(ListTable &table)
{
    struct Entry
    {
        QStringView key;
        int row;
    };
    const int column = table.sortColumn();
    std::vector<Entry> entries;
    entries.reserve(size_t(table.rowCount()));
    for (int i = 0; i < table.rowCount(); ++i)
        entries.push_back({columnText(table.row(i), column), i});
    // Descending compares the rows the other way round, as the list's own sort does.
    if (table.sortAscending())
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry &a, const Entry &b) { return compareText(a.key, b.key) < 0; });
    else
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry &a, const Entry &b) { return compareText(b.key, a.key) < 0; });
    std::vector<int> order;
    order.reserve(entries.size());
    for (const Entry &e : entries)
        order.push_back(e.row);
    table.reorder(order);
}

void configureDataList(ListTable &table, const QList<ListColumn> &columns, ListTable::CompareHandler compare)
{
    table.setColumns(columns);
    table.setCompareHandler(std::move(compare));
    table.setAutoSort(true);
    table.setSortColumn(0);
    table.setSortAscending(true);
}

} // namespace ListTextCompare
