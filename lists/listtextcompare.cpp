#include "lists/listtextcompare.h"

#include "platform/ansitext.h"

#include <QHash>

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

namespace {

// The rank of each row's text in one column: texts level in the text order share a rank, and
// a descending key counts the ranks down.
struct ColumnRanks
{
    QHash<QStringView, quint32> ids; // a distinct text's number, in order of first appearance
    std::vector<QStringView> distinct;
    std::vector<quint32> rank; // of each row: first the number of its text, then the rank
    quint32 count = 0;

    quint32 idOf(QStringView text)
    {
        const auto found = ids.constFind(text);
        if (found != ids.cend())
            return *found;
        const auto id = quint32(distinct.size());
        ids.insert(text, id);
        distinct.push_back(text);
        return id;
    }

    void rankDistinct(bool ascending)
    {
        struct Text
        {
            PackedText packed;
            quint32 id;
        };
        std::vector<Text> texts;
        texts.reserve(distinct.size());
        for (size_t id = 0; id < distinct.size(); ++id)
            texts.push_back({PackedText(distinct[id]), quint32(id)});
        std::sort(texts.begin(), texts.end(),
                  [](const Text &a, const Text &b) { return PackedText::compare(a.packed, b.packed) < 0; });
        std::vector<quint32> rankOf(texts.size());
        quint32 r = 0;
        for (size_t k = 0; k < texts.size(); ++k) {
            if (k > 0 && PackedText::compare(texts[k - 1].packed, texts[k].packed) != 0)
                ++r;
            rankOf[texts[k].id] = r;
        }
        count = texts.empty() ? 0 : r + 1;
        for (quint32 &x : rank)
            x = ascending ? rankOf[x] : count - 1 - rankOf[x];
    }
};

} // namespace

void sortByColumns(std::vector<int> &order, const RowOrder::RowAt &rowAt, std::span<const ColumnKey> keys)
{
    const size_t n = order.size();
    std::vector<ColumnRanks> columns(keys.size());
    for (ColumnRanks &c : columns)
        c.rank.resize(n);
    // Rows in index order lie in the order they were read: one pass over them for every key.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n)
            rowAt(int(i + kAhead)).prefetch();
        const ListRow &row = rowAt(int(i));
        for (size_t k = 0; k < keys.size(); ++k)
            columns[k].rank[i] = columns[k].idOf(columnText(row, keys[k].column));
    }
    for (size_t k = 0; k < keys.size(); ++k)
        columns[k].rankDistinct(keys[k].ascending);

    // A stable counting sort by each key, the last key first, leaves the rows in the order of
    // the first key, those level in it in the order of the second, and so on.
    std::vector<int> sorted(n);
    std::vector<quint32> start;
    for (size_t k = keys.size(); k-- > 0;) {
        const ColumnRanks &c = columns[k];
        if (c.count < 2)
            continue;
        start.assign(c.count + 1, 0);
        for (int row : order)
            ++start[c.rank[size_t(row)] + 1];
        for (size_t r = 1; r < start.size(); ++r)
            start[r] += start[r - 1];
        for (int row : order)
            sorted[start[c.rank[size_t(row)]]++] = row;
        order.swap(sorted);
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
