/*
 * Holds the parsing and formatting rules shared by the code that reads settings and the code that
 * shows or writes them. Number parsing is the base: column widths and hidden columns go through it
 * and skip the pieces it refuses. The functions keep no state, and malformed text leads to a
 * fallback, a skipped piece or an empty result, never to an error message.
 */
#include "config/configrules.h"

#include "config/settings.h"

#include "lists/listtable.h"

#include <limits>

namespace ConfigRules {

std::optional<int> toInt(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < u'0' || u > u'9')
            return std::nullopt;
        value = value * 10 + (u - u'0');
        // Allows one more than the largest int so that "-2147483648" gets through; the range check
        // at the end still refuses "2147483648". Stopping here also keeps a long row of digits
        // from overflowing the 64-bit value.
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

int toIntOr(QStringView text, int fallback)
{
    return toInt(text).value_or(fallback);
}

void applyColumnWidths(const QString &text, ListTable &table)
{
    const QStringList parts = text.split(QLatin1Char('|'));
    // The last part has no closing bar.
    const int closedFields = int(parts.size()) - 1;
    // "100|50" splits into two parts, of which only "100" is closed, so column 1 keeps its width;
    // "100|50|" splits into three and sets both columns.
    for (int i = 0; i < table.columnCount() && i < closedFields; ++i) {
        if (const auto width = toInt(parts.at(i)))
            table.setColumnWidth(i, *width);
    }
}

QString columnWidthsText(const ListTable &table)
{
    QString text;
    // The bar after the last width is what lets applyColumnWidths() read that column back.
    for (const ListColumn &column : table.columns())
        text += QString::number(column.width) + QLatin1Char('|');
    return text;
}

QStringList categoryItems(const QString &text)
{
    QStringList items;
    for (const QString &part : text.split(QLatin1Char('|'))) {
        if (!part.isEmpty())
            items << part;
    }
    return items;
}

QList<int> hiddenSearchColumns(const QString &text)
{
    QList<int> columns;
    for (const QString &piece : text.split(QLatin1Char(','))) {
        const auto n = toInt(piece);
        // Column 1 becomes index 0 and column 45 index 44; order and duplicates are kept as
        // written.
        if (n && *n >= 1 && *n <= 45)
            columns << *n - 1;
    }
    return columns;
}

bool switchIsOn(QStringView text, SwitchRule rule)
{
    if (rule == SwitchRule::OnUnlessZero)
        return text != u"0";
    return text == u"1";
}

QString switchText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

bool choosesEnglish(const QString &language)
{
    return language == QLatin1String("English");
}

QString minutesDisplay(int minutes)
{
    if (minutes < 10)
        return QStringLiteral("00") + QString::number(minutes);
    if (minutes < 100)
        return QStringLiteral("0") + QString::number(minutes);
    if (minutes <= 999)
        return QString::number(minutes);
    return QStringLiteral("999");
}

QChar delimiterChar(const QString &setting)
{
    if (setting.isEmpty())
        return QLatin1Char('|');
    const QChar c = setting.at(0);
    if (c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(26))
        return QLatin1Char('|');
    return c;
}

// Replaces both category lists and the hidden columns as a whole, so entries removed from the text
// disappear from the settings too.
void applyAdditional(const KonfigurationControls &c, Settings &s)
{
    s.SearchOnTyping = c.SearchOnTyping;
    s.SearchResultHiddenColumns = hiddenSearchColumns(c.RemovedColumnsInSearchresult);
    s.ContactsURLPhonebookStandardSearch = c.ContactsURLPhonebookStandardSearch;
    s.ContactsURLPhonebookReverseSearch = c.ContactsURLPhonebookReverseSearch;
    s.ContactsURLMap = c.ContactsURLMap;
    s.ContactsURLWeather = c.ContactsURLWeather;
    s.ContactCategoryItems = categoryItems(c.ContactCategories);
    s.DateCategoryItems = categoryItems(c.DateCategories);
}

} // namespace ConfigRules
