#include "lists/listtextcompare.h"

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

PackedText::PackedText(QStringView text) : m_text(text)
{
    const qsizetype n = std::min(text.size(), kPacked);
    for (qsizetype k = 0; k < n; ++k) {
        const quint64 byte = quint64(orderByte(text[k].unicode()));
        if (k < 8)
            m_high |= byte << (8 * (7 - k));
        else
            m_low |= byte << (8 * (15 - k));
    }
}

// Texts that differ in their packed bytes are ordered by them: where one text has run out, its
// zero byte stands before the other's character, as the shorter text stands before the longer.
int PackedText::compare(const PackedText &a, const PackedText &b)
{
    if (a.m_high != b.m_high)
        return a.m_high < b.m_high ? -1 : 1;
    if (a.m_low != b.m_low)
        return a.m_low < b.m_low ? -1 : 1;
    if (a.m_text.size() <= kPacked && b.m_text.size() <= kPacked)
        return a.m_text.size() < b.m_text.size() ? -1 : (a.m_text.size() > b.m_text.size() ? 1 : 0);
    return compareText(a.m_text, b.m_text);
}

void TextRowOrder::stableSort(std::vector<int> &order, const RowAt &rowAt, int column, bool ascending,
                              std::vector<bool> *levelWithPrevious) const
{
    struct Key
    {
        PackedText text;
        int index;
    };
    std::vector<Key> keys;
    keys.reserve(order.size());
    // Rows lie all over the heap: ask for a row's block a few rows before reading it.
    constexpr size_t kAhead = 8;
    for (size_t k = 0; k < order.size(); ++k) {
        if (k + kAhead < order.size())
            rowAt(order[k + kAhead]).prefetch();
        keys.push_back({PackedText(columnText(rowAt(order[k]), column)), order[k]});
    }
    if (ascending)
        std::stable_sort(keys.begin(), keys.end(),
                         [](const Key &a, const Key &b) { return PackedText::compare(a.text, b.text) < 0; });
    else
        std::stable_sort(keys.begin(), keys.end(),
                         [](const Key &a, const Key &b) { return PackedText::compare(b.text, a.text) < 0; });
    for (size_t k = 0; k < keys.size(); ++k)
        order[k] = keys[k].index;
    if (levelWithPrevious) {
        levelWithPrevious->assign(keys.size(), false);
        for (size_t k = 1; k < keys.size(); ++k)
            (*levelWithPrevious)[k] = PackedText::compare(keys[k - 1].text, keys[k].text) == 0;
    }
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
