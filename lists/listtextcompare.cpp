#include "lists/listtextcompare.h"

#include "platform/ansitext.h"
#include "platform/parallel.h"

#include <algorithm>
#include <bit>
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
    const ColumnKey key{column, ascending};
    sortByColumns(order, rowAt, {&key, 1}, levelWithPrevious);
}

namespace {

// Below this many rows a sort ranks its texts on one thread.
constexpr qint64 kRowsPerPart = 8192;

// A hash of a text's characters as they are.
quint64 hashOf(QStringView text)
{
    const char16_t *p = text.utf16();
    const qsizetype n = text.size();
    quint64 h = quint64(n) * 0x9E3779B97F4A7C15ull;
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        quint64 w;
        std::memcpy(&w, p + i, sizeof w);
        h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 29;
    }
    for (; i < n; ++i)
        h = (h ^ p[i]) * 0x94D049BB133111EBull;
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    return h ^ (h >> 32);
}

// Numbers the texts of one column, equal texts alike: an open-addressing table over the texts, so
// that a repeated text costs a hash, one slot and one comparison; each slot keeps a part of its
// text's hash, so that a new text rarely reads another. Where the first texts hardly repeat, the
// table would only cost: every further text then gets a number of its own. The ranking puts
// texts that are level in the text order together.
class TextClasses
{
public:
    explicit TextClasses(size_t texts) { m_classes.reserve(texts); }

    quint32 idOf(QStringView text)
    {
        // Most of the first texts were new: the rest will hardly repeat either.
        if (++m_seen == kSample && m_classes.size() > kSample / 4 * 3) {
            m_hashing = false;
            m_slots = {};
            m_hashes = {};
        }
        if (!m_hashing)
            return add(text, 0);
        const quint64 hash = hashOf(text);
        const quint64 tag = hash << 32;
        const size_t mask = m_slots.size() - 1;
        size_t slot = size_t(hash >> m_shift);
        for (; m_slots[slot] != 0; slot = (slot + 1) & mask) {
            const quint64 entry = m_slots[slot];
            const auto id = quint32(entry) - 1;
            if ((entry & kTagMask) == tag && m_texts[id] == text)
                return id;
        }
        const quint32 id = add(text, hash);
        m_slots[slot] = tag | (id + 1);
        if (2 * m_classes.size() > m_slots.size())
            grow();
        return id;
    }

    struct Class
    {
        PackedText packed;
        quint32 id;
    };

    // Ends the numbering: the rank of each number among this part's texts, ascending, texts
    // level in the text order alike, and one text of each rank.
    struct Ranks
    {
        std::vector<quint32> ofNumber;
        std::vector<Class> texts; // of each rank, in order; only their `packed` counts
    };
    Ranks takeRanks()
    {
        m_slots = {};
        m_hashes = {};
        m_texts = {};
        // Sorted in place: a merge sort's buffer as big again would stay behind in the part's
        // thread heap after the sort. Level texts get one rank whatever their order.
        std::sort(m_classes.begin(), m_classes.end(),
                  [](const Class &a, const Class &b) { return PackedText::compare(a.packed, b.packed) < 0; });
        Ranks ranks;
        ranks.ofNumber.resize(m_classes.size());
        // Each rank's first text moves to the front, where the texts of the ranks before lie.
        size_t rankCount = 0;
        for (size_t k = 0; k < m_classes.size(); ++k) {
            const Class c = m_classes[k];
            if (rankCount == 0 || PackedText::compare(m_classes[rankCount - 1].packed, c.packed) != 0)
                m_classes[rankCount++] = c;
            ranks.ofNumber[c.id] = quint32(rankCount - 1);
        }
        m_classes.erase(m_classes.begin() + qsizetype(rankCount), m_classes.end());
        ranks.texts = std::move(m_classes);
        m_classes = {};
        return ranks;
    }

private:
    // A slot holds the lower half of its text's hash above the text's number + 1; 0 is free.
    static constexpr quint64 kTagMask = 0xFFFFFFFF00000000ull;
    static constexpr size_t kInitialSlots = 1024;
    static constexpr size_t kSample = 4096;

    quint32 add(QStringView text, quint64 hash)
    {
        const auto id = quint32(m_classes.size());
        m_classes.push_back({PackedText(text), id});
        if (m_hashing) {
            m_texts.push_back(text);
            m_hashes.push_back(hash);
        }
        return id;
    }

    void grow()
    {
        m_slots.assign(2 * m_slots.size(), 0);
        m_shift -= 1;
        const size_t mask = m_slots.size() - 1;
        for (quint32 id = 0; id < m_hashes.size(); ++id) {
            size_t slot = size_t(m_hashes[id] >> m_shift);
            while (m_slots[slot] != 0)
                slot = (slot + 1) & mask;
            m_slots[slot] = (m_hashes[id] << 32) | (id + 1);
        }
    }

    std::vector<quint64> m_slots = std::vector<quint64>(kInitialSlots);
    int m_shift = 64 - std::countr_zero(kInitialSlots);
    std::vector<Class> m_classes;
    std::vector<QStringView> m_texts; // while hashing: of each number
    std::vector<quint64> m_hashes; // while hashing: of each number
    size_t m_seen = 0;
    bool m_hashing = true;
};

// One key's ranks over all parts from each part's own: the parts' texts of each rank, in order,
// are merged, texts level in the text order getting one rank. Returns, for each part, the rank of
// each of its ranks, and the number of ranks in all.
quint32 mergeRanks(const std::vector<const std::vector<TextClasses::Class> *> &parts,
                   std::vector<std::vector<quint32>> &merged)
{
    merged.assign(parts.size(), {});
    // The parts' next texts, least on top; a part's own texts all differ.
    struct Head
    {
        const PackedText *text;
        size_t part;
    };
    const auto after = [](const Head &a, const Head &b) { return PackedText::compare(*a.text, *b.text) > 0; };
    std::vector<Head> heads;
    std::vector<size_t> next(parts.size(), 0);
    for (size_t p = 0; p < parts.size(); ++p) {
        if (!parts[p]->empty())
            heads.push_back({&(*parts[p])[0].packed, p});
    }
    std::make_heap(heads.begin(), heads.end(), after);
    quint32 rank = 0;
    while (!heads.empty()) {
        const PackedText least = *heads.front().text;
        // Every part whose next text is level with the least one gives it this rank.
        while (!heads.empty() && PackedText::compare(*heads.front().text, least) == 0) {
            std::pop_heap(heads.begin(), heads.end(), after);
            const size_t p = heads.back().part;
            heads.pop_back();
            merged[p].push_back(rank);
            if (++next[p] < parts[p]->size()) {
                heads.push_back({&(*parts[p])[next[p]].packed, p});
                std::push_heap(heads.begin(), heads.end(), after);
            }
        }
        ++rank;
    }
    return rank;
}

} // namespace

void sortByColumns(std::vector<int> &order, const RowOrder::RowAt &rowAt, std::span<const ColumnKey> keys,
                   std::vector<bool> *levelWithPrevious)
{
    const size_t n = order.size();
    size_t indexes = 0;
    for (int row : order) {
        Q_ASSERT(row >= 0);
        indexes = std::max(indexes, size_t(row) + 1);
    }
    std::vector<bool> present(indexes);
    for (int row : order)
        present[size_t(row)] = true;

    // Each part of the rows numbers and ranks its own texts of every key, side by side with the
    // others; the parts' ranks are then merged into one rank per text and key.
    const size_t keyCount = keys.size();
    const int parts = Parallel::partsFor(qint64(indexes), kRowsPerPart);
    const auto partBegin = [&](int p) { return size_t(Parallel::partStart(qint64(indexes), p, parts)); };
    std::vector<std::vector<quint32>> rank(keyCount, std::vector<quint32>(indexes));
    std::vector<std::vector<TextClasses::Ranks>> partRanks;
    partRanks.resize(size_t(parts));
    Parallel::run(parts, [&](int p) {
        const size_t begin = partBegin(p), end = partBegin(p + 1);
        std::vector<TextClasses> classes;
        classes.reserve(keyCount);
        for (size_t k = 0; k < keyCount; ++k)
            classes.emplace_back(end - begin);
        // Rows in index order lie in the order they were read: one pass over them for every key.
        constexpr size_t kAhead = 8;
        for (size_t i = begin; i < end; ++i) {
            if (i + kAhead < end && present[i + kAhead])
                rowAt(int(i + kAhead)).prefetch();
            if (!present[i])
                continue;
            const ListRow &row = rowAt(int(i));
            for (size_t k = 0; k < keyCount; ++k)
                rank[k][i] = classes[k].idOf(columnText(row, keys[k].column));
        }
        for (TextClasses &c : classes)
            partRanks[size_t(p)].push_back(c.takeRanks());
    });
    std::vector<quint32> rankCount(keyCount);
    std::vector<std::vector<std::vector<quint32>>> merged(keyCount);
    for (size_t k = 0; k < keyCount; ++k) {
        std::vector<const std::vector<TextClasses::Class> *> texts;
        for (const std::vector<TextClasses::Ranks> &part : partRanks)
            texts.push_back(&part[k].texts);
        rankCount[k] = mergeRanks(texts, merged[k]);
    }
    Parallel::run(parts, [&](int p) {
        for (size_t k = 0; k < keyCount; ++k) {
            const std::vector<quint32> &ofNumber = partRanks[size_t(p)][k].ofNumber;
            const std::vector<quint32> &global = merged[k][size_t(p)];
            const quint32 last = rankCount[k] - 1;
            for (size_t i = partBegin(p); i < partBegin(p + 1); ++i) {
                if (present[i]) {
                    const quint32 r = global[ofNumber[rank[k][i]]];
                    rank[k][i] = keys[k].ascending ? r : last - r;
                }
            }
        }
    });

    // A stable counting sort by each key, the last key first, leaves the rows in the order of
    // the first key, those level in it in the order of the second, and so on.
    std::vector<int> sorted(n);
    std::vector<quint32> start;
    for (size_t k = keyCount; k-- > 0;) {
        if (rankCount[k] < 2)
            continue;
        start.assign(rankCount[k] + 1, 0);
        for (int row : order)
            ++start[rank[k][size_t(row)] + 1];
        for (size_t r = 1; r < start.size(); ++r)
            start[r] += start[r - 1];
        for (int row : order)
            sorted[start[rank[k][size_t(row)]]++] = row;
        order.swap(sorted);
    }

    if (levelWithPrevious) {
        levelWithPrevious->assign(n, false);
        for (size_t p = 1; p < n; ++p) {
            const auto a = size_t(order[p - 1]), b = size_t(order[p]);
            (*levelWithPrevious)[p] =
                std::all_of(rank.begin(), rank.end(), [&](const std::vector<quint32> &r) { return r[a] == r[b]; });
        }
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
