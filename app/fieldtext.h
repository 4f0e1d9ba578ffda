#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

// The stored forms of the record fields and what the editing panels make of them. A panel
// reads a field into its control and, on leaving the control, writes the control's value back
// in the stored form.
namespace FieldText {

// ---- DateText: "YYYY-MM-DD", year unpadded; empty or 1900-01-01 means no date.

// The date a date picker shows for a stored date: characters 1-4 are the year, 6-7 the month,
// 9-10 the day; an empty, unreadable or impossible date shows as 1 January 1900.
QDate pickerDate(const QString &stored);
// What leaving a date picker stores (a picker always holds a date).
QString dateText(QDate date);
// What leaving the picker stores into a field holding `stored` while it shows `shown`: a text
// that does not read stays as it is while the picker still shows "no date" for it; an empty field
// becomes 1900-01-01.
QString dateOnLeaving(const QString &stored, QDate shown);
// The picker's "no date".
QDate noDate();
bool isNoDate(QDate date);
// The range of dates a picker can show.
QDate earliestPickerDate();
QDate latestPickerDate();

// ---- Times: "HH:MM"; empty or 00:00 means no time.

// Characters 1-2 are the hour, 4-5 the minute; anything unreadable shows as 00:00.
QTime pickerTime(const QString &stored);
QString timeText(QTime time);
// As dateOnLeaving: a text that does not read stays while the picker still shows 00:00 for it;
// an empty field becomes 00:00.
QString timeOnLeaving(const QString &stored, QTime shown);

// ---- FlagText: "x" when set, empty when not; any value whose lower-case form is "x" is set.

bool isFlagSet(const QString &stored);
QString flagText(bool set);

// ---- TildeText: lines joined by "~".

// The lines a memo shows: each piece before a "~" is a line (an empty piece an empty line);
// the rest after the last "~" is a line only when it is not empty.
QStringList tildeLines(const QString &stored);
// The stored form of a memo's lines: joined by "~"; no lines give "".
QString tildeText(const QStringList &lines);
// The lines without their trailing empty lines (a line of blanks is not empty).
QStringList withoutTrailingEmptyLines(QStringList lines);

// ---- CategoryList: "~name~" for every set category, in the order of the category list.

// Whether `name` is set in `stored`; letter case counts.
bool hasCategory(const QString &stored, const QString &name);
// The stored form of the ticked categories, in the order given.
QString categoryList(const QStringList &tickedNames);
// An older file's single category without tildes in the list form; other values unchanged.
QString upgradedCategories(const QString &stored);
// Whether upgradedCategories changes `stored`.
bool isBareCategory(QStringView stored);

// ---- Drop-down lists (salutation, priority, status)

// Index of the first item equal to `text` when the letters A to Z are folded; -1 when none.
int itemIndex(const QStringList &items, const QString &text);
// What leaving the list stores: the selected item's text, "" when none is selected.
QString itemText(const QStringList &items, int index);
// What leaving the list stores into a field holding `stored`: the selected item's text; with no
// item selected (the field matches none, and the user cannot select none) the field unchanged.
QString itemOnLeaving(const QStringList &items, int index, const QString &stored);

} // namespace FieldText
