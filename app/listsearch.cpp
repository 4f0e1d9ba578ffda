#include "app/listsearch.h"

#include "app/fieldtext.h"
#include "lists/listtable.h"

#include <algorithm>

namespace ListSearch {

namespace {

bool isBlank(QChar c)
{
    return c.unicode() <= 0x20;
}

QStringView trimmedStart(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    return text.mid(start);
}

bool isLowerLetter(char16_t c)
{
    return c >= u'a' && c <= u'z';
}

// Copies of the rows `keep` accepts, in the order of the result.
template<typename Keep> std::vector<ListRow> keptRows(const ListTable &source, const Keep &keep)
{
    struct Kept
    {
        QStringView caption;
        const ListRow *row;
    };
    std::vector<Kept> kept;
    qsizetype captionChars = 0;
    for (int i = 0; i < source.rowCount(); ++i) {
        const ListRow &row = source.row(i);
        if (keep(row)) {
            kept.push_back({row.view(0), &row});
            captionChars += row.view(0).size();
        }
    }
    // The captions copied side by side: the sort then reads them from a small block of memory
    // instead of from rows spread over the whole list.
    QString captions;
    captions.reserve(captionChars);
    for (Kept &k : kept) {
        const qsizetype start = captions.size();
        captions.append(k.caption);
        k.caption = QStringView(captions).sliced(start, k.caption.size());
    }
    // Filtering first and sorting what is left gives the order of a list that sorts itself as
    // each copy comes in, without sorting the whole copy once per row.
    std::stable_sort(kept.begin(), kept.end(), [](const Kept &a, const Kept &b) {
        return QString::localeAwareCompare(a.caption, b.caption) < 0;
    });
    std::vector<ListRow> rows;
    rows.reserve(kept.size());
    for (const Kept &k : kept)
        rows.push_back(*k.row);
    return rows;
}

} // namespace

QStringView trimmed(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && isBlank(text[end - 1]))
        --end;
    return trimmedStart(text.first(end));
}

QStringList words(QStringView searchText)
{
    QStringList result;
    QStringView rest = trimmed(searchText);
    for (qsizetype blank = rest.indexOf(u' '); blank >= 0; blank = rest.indexOf(u' ')) {
        result << rest.first(blank).toString();
        rest = trimmedStart(rest.mid(blank + 1));
    }
    result << rest.toString();
    return result;
}

QString folded(QStringView text)
{
    QString result = text.toString();
    for (QChar &c : result) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 0x20);
    }
    return result;
}

bool containsFolded(QStringView field, QStringView foldedWord)
{
    const qsizetype length = foldedWord.size();
    if (length == 0 || length > field.size())
        return false;
    const char16_t *word = foldedWord.utf16();
    const char16_t *text = field.utf16();
    // Setting bit 0x20 turns A to Z into a to z and leaves a to z as they are; a word character
    // that is no such letter must match exactly.
    const auto same = [](char16_t c, char16_t w) { return (isLowerLetter(w) ? char16_t(c | 0x20) : c) == w; };
    const char16_t first = word[0];
    const qsizetype lastStart = field.size() - length;
    for (qsizetype start = 0; start <= lastStart; ++start) {
        if (!same(text[start], first))
            continue;
        qsizetype i = 1;
        while (i < length && same(text[start + i], word[i]))
            ++i;
        if (i == length)
            return true;
    }
    return false;
}

WordFilter::WordFilter(const QStringList &words, int fieldCount) : m_fieldCount(fieldCount)
{
    for (const QString &word : words)
        m_words << folded(word);
}

bool WordFilter::matches(const ListRow &row) const
{
    for (const QString &word : m_words) {
        if (word.isEmpty())
            return false;
        bool found = false;
        for (int f = 0; f < m_fieldCount && !found; ++f)
            found = containsFolded(row.view(f), word);
        if (!found)
            return false;
    }
    return true;
}

bool hasAnyCategory(const ListRow &row, int categoryField, const QStringList &categories)
{
    const QString stored = row.field(categoryField);
    return std::any_of(categories.cbegin(), categories.cend(),
                       [&stored](const QString &category) { return FieldText::hasCategory(stored, category); });
}

std::vector<ListRow> wordResult(const ListTable &source, QStringView searchText, int fieldCount)
{
    const WordFilter filter(words(searchText), fieldCount);
    return keptRows(source, [&filter](const ListRow &row) { return filter.matches(row); });
}

std::vector<ListRow> categoryResult(const ListTable &source, int categoryField, const QStringList &categories)
{
    return keptRows(source, [&](const ListRow &row) { return hasAnyCategory(row, categoryField, categories); });
}

int takeOverRow(const ListTable &source, const ListRow &chosen)
{
    for (int i = source.rowCount() - 1; i >= 0; --i) {
        if (source.row(i) == chosen)
            return i;
    }
    return -1;
}

} // namespace ListSearch
