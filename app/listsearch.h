#pragma once

#include "lists/listrow.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

class ListTable;

// The rules of the contact and date search: which rows of a list a search text or a choice of
// categories keeps, in which order the result shows them, and which row of the list a chosen
// result row stands for. Letters are folded from A to Z only, and only blanks part words.
namespace ListSearch {

// `text` without the characters up to U+0020 at both ends; nothing else counts as blank.
QStringView trimmed(QStringView text);

// The words of a search text: parted at each blank, where the rest after a blank loses the
// characters up to U+0020 at its start, so that a run of blanks parts once. A text of blanks
// gives one empty word, which occurs nowhere.
QStringList words(QStringView searchText);

// `text` with the letters A to Z made a to z; every other character stays as it is.
QString folded(QStringView text);

// Whether `foldedWord` (see folded()) lies inside `field` once the field's letters A to Z are
// folded too. An empty word lies nowhere.
bool containsFolded(QStringView field, QStringView foldedWord);

// The search words, each to be found whole inside one of a row's first `fieldCount` fields.
class WordFilter
{
public:
    WordFilter(const QStringList &words, int fieldCount);
    bool matches(const ListRow &row) const;

private:
    QStringList m_words; // folded
    int m_fieldCount;
};

// Whether the row's field `categoryField` holds any of `categories` enclosed in "~", letter case
// counting.
bool hasAnyCategory(const ListRow &row, int categoryField, const QStringList &categories);

// A result holds copies of the rows of `source` that a filter keeps, ascending by caption under
// QString::localeAwareCompare (letter case counting); rows with equal captions keep their order
// in `source`.

// The rows of `source` whose search words (see words()) all occur in the first `fieldCount`
// fields, each word inside one field.
std::vector<ListRow> wordResult(const ListTable &source, QStringView searchText, int fieldCount);
// The rows of `source` that hold any of `categories` in field `categoryField`.
std::vector<ListRow> categoryResult(const ListTable &source, int categoryField, const QStringList &categories);

// The index of the last row of `source` equal to `chosen` in every field; -1 when none is.
int takeOverRow(const ListTable &source, const ListRow &chosen);

} // namespace ListSearch
