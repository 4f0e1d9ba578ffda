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

namespace {

// A text's place in the list text order, as far as its first characters tell: their order bytes
// packed big-end first, so that comparing the integers compares the texts.
struct SortKey
{
    static constexpr qsizetype kPacked = 16;

    quint64 high = 0;
    quint64 low = 0;
    QStringView text;
    int index = 0;

    SortKey(QStringView t, int i) : text(t), index(i)
    {
        const qsizetype n = std::min(t.size(), kPacked);
        for (qsizetype k = 0; k < n; ++k) {
            const quint64 byte = quint64(orderByte(t[k].unicode()));
            if (k < 8)
                high |= byte << (8 * (7 - k));
            else
                low |= byte << (8 * (15 - k));
        }
    }

    // Texts that differ in their packed bytes are ordered by them: where one text has run out, its
    // zero byte stands before the other's character, as the shorter text stands before the longer.
    static int compare(const SortKey &a, const SortKey &b)
    {
        if (a.high != b.high)
            return a.high < b.high ? -1 : 1;
        if (a.low != b.low)
            return a.low < b.low ? -1 : 1;
        if (a.text.size() <= kPacked && b.text.size() <= kPacked)
            return a.text.size() < b.text.size() ? -1 : (a.text.size() > b.text.size() ? 1 : 0);
        return compareText(a.text, b.text);
    }
};

} // namespace

void TextRowOrder::stableSort(std::vector<int> &order, const RowAt &rowAt, int column, bool ascending) const
{
    std::vector<SortKey> keys;
    keys.reserve(order.size());
    // Rows lie all over the heap: ask for a row's block a few rows before reading it.
    constexpr size_t kAhead = 8;
    for (size_t k = 0; k < order.size(); ++k) {
        if (k + kAhead < order.size())
            rowAt(order[k + kAhead]).prefetch();
        keys.emplace_back(columnText(rowAt(order[k]), column), order[k]);
    }
    if (ascending)
        std::stable_sort(keys.begin(), keys.end(),
                         [](const SortKey &a, const SortKey &b) { return SortKey::compare(a, b) < 0; });
    else
        std::stable_sort(keys.begin(), keys.end(),
                         [](const SortKey &a, const SortKey &b) { return SortKey::compare(b, a) < 0; });
    for (size_t k = 0; k < keys.size(); ++k)
        order[k] = keys[k].index;
}

void configureDataList(ListTable &table, const QList<ListColumn> &columns, ListTable::CompareHandler compare)
{
    table.setColumns(columns);
    table.setRowOrder(std::make_shared<TextRowOrder>(std::move(compare)));
    table.setAutoSort(true);
    table.setSortColumn(0);
    table.setSortAscending(true);
}

} // namespace ListTextCompare
