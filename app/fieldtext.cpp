/*
 * Converts stored field strings into values for controls and back, keeping no state between calls.
 * Dates and times are cut out by character position, so the separators themselves are not checked,
 * and what fails to parse falls back to 1 January 1900 or 00:00. The functions for leaving a
 * picker parse the old string again, to tell a fallback from a value that was chosen. Memo lines
 * and categories share the tilde, but each category has its own enclosing pair.
 */
#include "app/fieldtext.h"

namespace {

const QLatin1Char kTilde('~');

// Characters [from, from + count) of `text`, 1-based; shorter or empty past the end.
QStringView characters(const QString &text, qsizetype from, qsizetype count)
{
    const qsizetype start = from - 1;
    if (start >= text.size())
        return {};
    // The capped count keeps sliced() in range: for "2024-5", from 6 and count 2 give just "5".
    return QStringView(text).sliced(start, std::min(count, text.size() - start));
}

// A decimal number: leading blanks and a sign are allowed, nothing after the digits.
bool readNumber(QStringView text, int &value)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Blanks alone or a lone sign are refused; `value` stays untouched on every failure.
    if (i == text.size())
        return false;
    int result = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        // The callers here pass at most four characters, so the int cannot overflow.
        result = result * 10 + (c - u'0');
    }
    value = negative ? -result : result;
    return true;
}

bool asciiEqualIgnoringCase(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    const auto fold = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (fold(a[i].unicode()) != fold(b[i].unicode()))
            return false;
    }
    return true;
}

} // namespace

namespace FieldText {

QDate noDate()
{
    return QDate(1900, 1, 1);
}

bool isNoDate(QDate date)
{
    return date == noDate();
}

QDate earliestPickerDate()
{
    return QDate(1601, 1, 1);
}

QDate latestPickerDate()
{
    return QDate(9999, 12, 31);
}

QDate pickerDate(const QString &stored)
{
    if (stored.isEmpty())
        return noDate();
    int year = 0, month = 0, day = 0;
    if (!readNumber(characters(stored, 1, 4), year) || !readNumber(characters(stored, 6, 2), month)
        || !readNumber(characters(stored, 9, 2), day))
        return noDate();
    const QDate date(year, month, day);
    // An impossible day such as 2023-02-30 is invalid, while the year 1500 is readable but below
    // the picker's range; both become "no date".
    if (!date.isValid() || date < earliestPickerDate() || date > latestPickerDate())
        return noDate();
    return date;
}

QString dateText(QDate date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString dateOnLeaving(const QString &stored, QDate shown)
{
    // With "abc" stored and 1900-01-01 shown, "abc" survives. With "2024-05-17" stored, the same
    // shown date differs from what the text reads as, so it is written.
    if (!stored.isEmpty() && isNoDate(shown) && isNoDate(pickerDate(stored)))
        return stored;
    return dateText(shown);
}

QTime pickerTime(const QString &stored)
{
    int hour = 0, minute = 0;
    if (stored.isEmpty() || !readNumber(characters(stored, 1, 2), hour)
        || !readNumber(characters(stored, 4, 2), minute))
        return QTime(0, 0);
    const QTime time(hour, minute);
    // "24:00" parses as numbers but is no valid QTime, so it shows as 00:00 and timeOnLeaving can
    // keep the text.
    return time.isValid() ? time : QTime(0, 0);
}

QString timeText(QTime time)
{
    return QStringLiteral("%1:%2")
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

QString timeOnLeaving(const QString &stored, QTime shown)
{
    const QTime none(0, 0);
    if (!stored.isEmpty() && shown == none && pickerTime(stored) == none)
        return stored;
    return timeText(shown);
}

bool isFlagSet(const QString &stored)
{
    return stored == QLatin1String("x") || stored == QLatin1String("X");
}

QString flagText(bool set)
{
    return set ? QStringLiteral("x") : QString();
}

QStringList tildeLines(const QString &stored)
{
    QStringList lines = stored.split(kTilde);
    // split() gives one piece even for an empty string, so last() has an element. "a~~b~" gives a,
    // empty, b, empty, and only the final piece is dropped.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString tildeText(const QStringList &lines)
{
    return lines.join(kTilde);
}

QStringList withoutTrailingEmptyLines(QStringList lines)
{
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool hasCategory(const QString &stored, const QString &name)
{
    // The enclosing tildes keep "art" from matching inside "~party~"; a bare "art" is found only
    // once upgradedCategories has wrapped it.
    return stored.contains(kTilde + name + kTilde, Qt::CaseSensitive);
}

QString categoryList(const QStringList &tickedNames)
{
    QString value;
    // Two names give "~a~~b~": the doubled tilde leaves each name the full pair hasCategory looks
    // for.
    for (const QString &name : tickedNames)
        value += kTilde + name + kTilde;
    return value;
}

QString upgradedCategories(const QString &stored)
{
    return isBareCategory(stored) ? kTilde + stored + kTilde : stored;
}

bool isBareCategory(QStringView stored)
{
    return !stored.isEmpty() && !stored.contains(kTilde);
}

int itemIndex(const QStringList &items, const QString &text)
{
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (asciiEqualIgnoringCase(items.at(i), text))
            return int(i);
    }
    return -1;
}

QString itemText(const QStringList &items, int index)
{
    return index >= 0 && index < items.size() ? items.at(index) : QString();
}

QString itemOnLeaving(const QStringList &items, int index, const QString &stored)
{
    // A negative index keeps the stored text, which itemText's empty string would otherwise erase.
    return index < 0 ? stored : itemText(items, index);
}

} // namespace FieldText
