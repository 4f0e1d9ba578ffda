#pragma once

#include "platform/freshmemory.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstddef>
#include <cstdint>

class ListRowBulk;

// One row of a list: field 0 is the caption, fields 1, 2, ... its sub-items. A row lives in one
// block: its field count, the end of each field and then the fields' text back to back. A record
// of many short or empty fields thus costs one allocation instead of one per field, and a big
// list loads, sorts and scans through far less memory. A row always has its caption, even when
// that is empty. The rows of a load share one bulk block (ListRowBulk); to its readers such a row
// is like any other.
class ListRow
{
public:
    ListRow() = default;
    // A row of the caption alone.
    explicit ListRow(QStringView caption);
    ListRow(const QString &caption, const QStringList &subItems);
    static ListRow fromFields(const QStringList &fields);
    // For decoders: a row of `fieldCount` fields and `textSize` characters in all, whose text and
    // field ends the caller then writes through textData() and fieldEnds().
    static ListRow withSize(int fieldCount, qsizetype textSize);

    ListRow(const ListRow &other);
    ListRow(ListRow &&other) noexcept : m_block(other.m_block) { other.m_block = nullptr; }
    ListRow &operator=(const ListRow &other);
    ListRow &operator=(ListRow &&other) noexcept;
    ~ListRow();

    int fieldCount() const { return m_block ? int(m_block[0]) : 1; }
    // The text of a field; a field beyond the last reads as empty.
    QStringView view(int index) const
    {
        if (!m_block || index < 0 || std::uint32_t(index) >= m_block[0])
            return {};
        const std::uint32_t start = index == 0 ? 0 : m_block[index];
        return QStringView(text() + start, qsizetype(m_block[index + 1] - start));
    }
    QString field(int index) const { return view(index).toString(); }
    // Asks the processor to bring the row's block into the cache ahead of a read.
    void prefetch() const { __builtin_prefetch(m_block); }
    QString caption() const { return field(0); }
    QStringList fields() const;
    QStringList subItems() const { return fields().mid(1); }

    // Sets a field, adding empty fields before it where the row is shorter.
    void setField(int index, QStringView text);
    void appendField(QStringView text) { setField(fieldCount(), text); }
    // Pads the row with empty fields or drops its last ones; a row keeps at least its caption.
    void resize(int fieldCount);

    char16_t *textData() { return const_cast<char16_t *>(text()); }
    std::uint32_t *fieldEnds() { return m_block + 1; }

    friend bool operator==(const ListRow &a, const ListRow &b);
    friend bool operator!=(const ListRow &a, const ListRow &b) { return !(a == b); }

private:
    friend class ListRowBulk;
    static qsizetype textSizeOf(const QStringList &fields);
    // Writes `fields` into a row sized for their text, the row's fields after them left empty.
    void fill(const QStringList &fields);

    qsizetype textSize() const { return m_block ? qsizetype(m_block[m_block[0]]) : 0; }
    const char16_t *text() const { return reinterpret_cast<const char16_t *>(m_block + 1 + m_block[0]); }

    // [0] the field count n, [1..n] the end of each field, then the text. Null: one empty field.
    // The word before [0] tells who holds the block: 0 the row alone, otherwise the distance in
    // words back to the start of the bulk block it lies in.
    std::uint32_t *m_block = nullptr;
};

// The memory of one load's rows: a single block, sized beforehand and populated at once, that
// holds the rows' blocks back to back. Touching fresh pages one by one costs far more than
// populating them in one go, and one block saves an allocation per row. A row placed in it stays
// an ordinary row: a copy gets a block of its own, a change moves the row into one, and the bulk
// block is freed with the last row that still lies in it.
class ListRowBulk
{
public:
    // Room for rows whose bytesFor() add up to `bytes`, its memory populated now or by populate().
    explicit ListRowBulk(std::size_t bytes, FreshMemory::Population population = FreshMemory::Population::Now);
    ~ListRowBulk();
    ListRowBulk(ListRowBulk &&other) noexcept;
    ListRowBulk(const ListRowBulk &) = delete;
    ListRowBulk &operator=(const ListRowBulk &) = delete;
    ListRowBulk &operator=(ListRowBulk &&) = delete;

    // The next `bytes` of the room as a bulk of its own in the same block, for another thread to
    // fill side by side with this one.
    ListRowBulk split(std::size_t bytes);
    // Populates the room not used yet.
    void populate();

    // What a row of `fieldCount` fields and `textSize` characters in all takes up in the block.
    static std::size_t bytesFor(int fieldCount, qsizetype textSize);
    // As ListRow::withSize, placed in the block while it has room and in a block of its own after.
    ListRow withSize(int fieldCount, qsizetype textSize);
    // A row of `fields`, with empty fields after them up to `minimumFieldCount`.
    ListRow fromFields(const QStringList &fields, int minimumFieldCount);

private:
    friend class ListRow;
    struct Header;
    static void release(Header *header, std::size_t references = 1);

    ListRowBulk() = default;

    Header *m_header = nullptr;
    char *m_room = nullptr;
    std::size_t m_used = 0;
    std::size_t m_capacity = 0;
    std::size_t m_placed = 0;
};
