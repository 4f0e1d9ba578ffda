/*
 * Builds, changes and frees list rows, each held either in a block of its own or inside a shared
 * bulk block. Both withSize methods only reserve space and write the holder word and field count;
 * the field ends and text must follow before the row is read or copied. A change builds a second
 * row and moves it in, and the destructor then reads the old block's holder word to choose between
 * deleting it and dropping a reference on the bulk. The last reference to go frees the bulk's
 * memory.
 */
#include "lists/listrow.h"

#include "platform/freshmemory.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace {

constexpr std::size_t kWord = sizeof(std::uint32_t);

// Leaves out the holder word, which callers add: 3 fields with 5 characters give 4 * 4 + 2 * 5 =
// 26 bytes.
size_t blockBytes(std::uint32_t fieldCount, qsizetype textSize)
{
    return kWord * (1 + size_t(fieldCount)) + sizeof(char16_t) * size_t(textSize);
}

} // namespace

struct ListRowBulk::Header
{
    std::atomic<std::size_t> references; // the rows in the block, and the ListRowBulks while they live
};

namespace {

// A bulk holds this many references to its block and gives one to each row it places: parts that
// fill one block side by side would otherwise all write the shared count, once per row.
constexpr std::size_t kBulkReferences = std::size_t(1) << 40;

} // namespace

ListRow ListRow::withSize(int fieldCount, qsizetype textSize)
{
    Q_ASSERT(fieldCount >= 1);
    auto *words = static_cast<std::uint32_t *>(::operator new(kWord + blockBytes(std::uint32_t(fieldCount), textSize)));
    words[0] = 0;
    ListRow row;
    row.m_block = words + 1;
    row.m_block[0] = std::uint32_t(fieldCount);
    return row;
}

ListRow::ListRow(QStringView caption)
{
    // An empty caption needs no block, since a null one already reads as a single empty field.
    if (caption.isEmpty())
        return;
    *this = withSize(1, caption.size());
    fieldEnds()[0] = std::uint32_t(caption.size());
    std::copy(caption.utf16(), caption.utf16() + caption.size(), textData());
}

ListRow::ListRow(const QString &caption, const QStringList &subItems)
    : ListRow(fromFields(QStringList{caption} + subItems))
{
}

ListRow ListRow::fromFields(const QStringList &fields)
{
    if (fields.size() <= 1)
        return ListRow(QStringView(fields.value(0)));
    ListRow row = withSize(int(fields.size()), textSizeOf(fields));
    row.fill(fields);
    return row;
}

qsizetype ListRow::textSizeOf(const QStringList &fields)
{
    qsizetype size = 0;
    for (const QString &f : fields)
        size += f.size();
    return size;
}

// Ends are running totals: "ab", "", "c" give 2, 2, 3.
void ListRow::fill(const QStringList &fields)
{
    char16_t *out = textData();
    std::uint32_t *ends = fieldEnds();
    std::uint32_t end = 0;
    for (const QString &f : fields) {
        out = std::copy(f.utf16(), f.utf16() + f.size(), out);
        *ends++ = end += std::uint32_t(f.size());
    }
    // Fields without a value end where the text ends, so they read as empty and the last end still
    // gives the text size.
    std::fill(ends, fieldEnds() + fieldCount(), end);
}

ListRow::ListRow(const ListRow &other)
{
    if (other.m_block) {
        *this = withSize(int(other.m_block[0]), other.textSize());
        // Copies from the count word on, so the holder word stays 0 and the copy of a bulk row
        // owns its block.
        std::memcpy(m_block, other.m_block, blockBytes(other.m_block[0], other.textSize()));
    }
}

ListRow &ListRow::operator=(const ListRow &other)
{
    if (this != &other)
        *this = ListRow(other);
    return *this;
}

ListRow &ListRow::operator=(ListRow &&other) noexcept
{
    // The old block passes to `other` and is freed with it.
    std::swap(m_block, other.m_block);
    return *this;
}

ListRow::~ListRow()
{
    if (!m_block)
        return;
    if (const std::uint32_t back = m_block[-1])
        ListRowBulk::release(reinterpret_cast<ListRowBulk::Header *>(m_block - back));
    else
        ::operator delete(m_block - 1);
}

QStringList ListRow::fields() const
{
    QStringList list;
    list.reserve(fieldCount());
    for (int i = 0; i < fieldCount(); ++i)
        list.append(field(i));
    return list;
}

// A changed row is built anew in a block of its own, also when it lay in a bulk block.
void ListRow::setField(int index, QStringView value)
{
    Q_ASSERT(index >= 0);
    const int count = std::max(fieldCount(), index + 1);
    // Empty for a field beyond the last: setting field 3 of "ab", "c" to "xy" gives size 3 - 0 + 2
    // = 5 and ends 2, 3, 3, 5.
    const QStringView old = view(index);
    const qsizetype size = textSize() - old.size() + value.size();
    // The old block lives until the move below, so `value` may be a view into this very row.
    ListRow row = withSize(count, size);
    char16_t *out = row.textData();
    std::uint32_t end = 0;
    for (int i = 0; i < count; ++i) {
        const QStringView f = i == index ? value : view(i);
        out = std::copy(f.utf16(), f.utf16() + f.size(), out);
        row.fieldEnds()[i] = end += std::uint32_t(f.size());
    }
    *this = std::move(row);
}

void ListRow::resize(int count)
{
    count = std::max(count, 1);
    const int old = fieldCount();
    if (count == old)
        return;
    if (count > old) {
        setField(count - 1, {});
        return;
    }
    // The end of the last field kept is also the length of the text kept.
    const qsizetype size = qsizetype(m_block[count]);
    ListRow row = withSize(count, size);
    std::copy(m_block + 1, m_block + 1 + count, row.fieldEnds());
    std::copy(text(), text() + size, row.textData());
    *this = std::move(row);
}

// Compares by field, so a row without a block equals one whose block holds a single empty field.
bool operator==(const ListRow &a, const ListRow &b)
{
    if (a.fieldCount() != b.fieldCount())
        return false;
    for (int i = 0; i < a.fieldCount(); ++i) {
        if (a.view(i) != b.view(i))
            return false;
    }
    return true;
}

// A row's distance back to the header is one word, so a block holds at most 16 GB of rows; rows
// beyond get blocks of their own.
ListRowBulk::ListRowBulk(std::size_t bytes, FreshMemory::Population population)
    : m_capacity(std::min(bytes, kWord * std::size_t(UINT32_MAX) - sizeof(Header)))
{
    if (m_capacity == 0)
        return;
    // Freed with std::free by release().
    void *memory = FreshMemory::allocate(sizeof(Header) + m_capacity, population).release();
    m_header = new (memory) Header{{kBulkReferences}};
    m_room = reinterpret_cast<char *>(m_header + 1);
}

ListRowBulk::ListRowBulk(ListRowBulk &&other) noexcept
    : m_header(std::exchange(other.m_header, nullptr)), m_room(other.m_room), m_used(other.m_used),
      m_capacity(std::exchange(other.m_capacity, 0)), m_placed(std::exchange(other.m_placed, 0))
{
}

ListRowBulk::~ListRowBulk()
{
    // Keeps one reference per placed row: after 1000 rows, all but 1000 of the held references go
    // back.
    if (m_header)
        release(m_header, kBulkReferences - m_placed);
}

ListRowBulk ListRowBulk::split(std::size_t bytes)
{
    ListRowBulk part;
    bytes = std::min(bytes, m_capacity - m_used);
    if (!m_header || bytes == 0)
        return part;
    // The part gets its own stock of references, so it counts its rows without touching this bulk.
    // Relaxed order is enough, as this bulk's own references keep the block alive meanwhile.
    m_header->references.fetch_add(kBulkReferences, std::memory_order_relaxed);
    part.m_header = m_header;
    part.m_room = m_room + m_used;
    part.m_capacity = bytes;
    // Reserves the stretch, so this bulk places its later rows behind it.
    m_used += bytes;
    return part;
}

void ListRowBulk::populate()
{
    if (m_header)
        FreshMemory::populate(m_room + m_used, m_capacity - m_used);
}

std::size_t ListRowBulk::bytesFor(int fieldCount, qsizetype textSize)
{
    const std::size_t bytes = kWord + blockBytes(std::uint32_t(fieldCount), textSize);
    // Rounded up to whole words to keep the next row aligned: 3 fields with 5 characters take 30
    // bytes, so 32.
    return (bytes + kWord - 1) & ~(kWord - 1);
}

ListRow ListRowBulk::withSize(int fieldCount, qsizetype textSize)
{
    Q_ASSERT(fieldCount >= 1);
    const std::size_t bytes = bytesFor(fieldCount, textSize);
    // A row too big for the room left uses up none of it, so a smaller one may still fit later.
    if (!m_header || bytes > m_capacity - m_used)
        return ListRow::withSize(fieldCount, textSize);
    auto *words = reinterpret_cast<std::uint32_t *>(m_room + m_used);
    m_used += bytes;
    ++m_placed;
    ListRow row;
    row.m_block = words + 1;
    // Never 0, as the header lies in front: after an 8-byte header the first row stores 3.
    row.m_block[-1] = std::uint32_t(row.m_block - reinterpret_cast<std::uint32_t *>(m_header));
    row.m_block[0] = std::uint32_t(fieldCount);
    return row;
}

ListRow ListRowBulk::fromFields(const QStringList &fields, int minimumFieldCount)
{
    ListRow row = withSize(std::max(int(fields.size()), minimumFieldCount), ListRow::textSizeOf(fields));
    row.fill(fields);
    return row;
}

void ListRowBulk::release(Header *header, std::size_t references)
{
    // fetch_sub returns the count before the subtraction, so equality means none are left.
    // Acquire-release order makes the other threads' use of the block finish before it is freed.
    if (header->references.fetch_sub(references, std::memory_order_acq_rel) == references) {
        header->~Header();
        std::free(header);
    }
}
