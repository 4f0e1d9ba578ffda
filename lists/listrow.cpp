#include "lists/listrow.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

size_t blockBytes(std::uint32_t fieldCount, qsizetype textSize)
{
    return sizeof(std::uint32_t) * (1 + size_t(fieldCount)) + sizeof(char16_t) * size_t(textSize);
}

} // namespace

ListRow ListRow::withSize(int fieldCount, qsizetype textSize)
{
    Q_ASSERT(fieldCount >= 1);
    ListRow row;
    row.m_block = static_cast<std::uint32_t *>(::operator new(blockBytes(std::uint32_t(fieldCount), textSize)));
    row.m_block[0] = std::uint32_t(fieldCount);
    return row;
}

ListRow::ListRow(QStringView caption)
{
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
    qsizetype size = 0;
    for (const QString &f : fields)
        size += f.size();
    ListRow row = withSize(int(fields.size()), size);
    char16_t *out = row.textData();
    std::uint32_t end = 0;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString &f = fields.at(i);
        out = std::copy(f.utf16(), f.utf16() + f.size(), out);
        row.fieldEnds()[i] = end += std::uint32_t(f.size());
    }
    return row;
}

ListRow::ListRow(const ListRow &other)
{
    if (other.m_block) {
        const size_t bytes = blockBytes(other.m_block[0], other.textSize());
        m_block = static_cast<std::uint32_t *>(::operator new(bytes));
        std::memcpy(m_block, other.m_block, bytes);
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
    std::swap(m_block, other.m_block);
    return *this;
}

ListRow::~ListRow()
{
    ::operator delete(m_block);
}

QStringList ListRow::fields() const
{
    QStringList list;
    list.reserve(fieldCount());
    for (int i = 0; i < fieldCount(); ++i)
        list.append(field(i));
    return list;
}

void ListRow::setField(int index, QStringView value)
{
    Q_ASSERT(index >= 0);
    const int count = std::max(fieldCount(), index + 1);
    const QStringView old = view(index);
    const qsizetype size = textSize() - old.size() + value.size();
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
    const qsizetype size = qsizetype(m_block[count]);
    ListRow row = withSize(count, size);
    std::copy(m_block + 1, m_block + 1 + count, row.fieldEnds());
    std::copy(text(), text() + size, row.textData());
    *this = std::move(row);
}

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
