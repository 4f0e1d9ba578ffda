#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct KonfigurationControls;
struct Settings;

class ListTable;

// The rules by which setting texts become numbers, lists, widths and display texts.
namespace ConfigRules {

// A decimal integer with an optional sign and nothing else ("010" is 10, " 1" and "$10" are no
// number); empty when the text is no number or does not fit 32 bits.
std::optional<int> toInt(QStringView text);
int toIntOr(QStringView text, int fallback);

// Widths rule: field i is the text between the i-th "|" (the start for i = 0) and the next "|".
// A field without a closing "|", or one that is no number, leaves column i's width as it is;
// fields beyond the last column are ignored.
void applyColumnWidths(const QString &text, ListTable &table);
// Each column's width in decimal followed by "|": the text the closing compares and writes.
QString columnWidthsText(const ListTable &table);

// Category rule: the parts between bars, empty parts skipped, untrimmed, duplicates kept.
QStringList categoryItems(const QString &text);

// Column rule: the 0-based indices of the contact search result columns to hide, from a comma
// list of column numbers 1 to 45; pieces that are no number or out of range are skipped.
QList<int> hiddenSearchColumns(const QString &text);

// The shared settings of section Additional that follow the dialog's controls: search, web
// addresses and category lists (not the debug mode, which the start only ever switches on).
void applyAdditional(const KonfigurationControls &controls, Settings &settings);

// How a switch setting reads. Texts are compared as read, so " 1", "01" and "true" are not "1".
enum class SwitchRule {
    OnWhenOne, // on only when the text is exactly "1" (a missing switch is off)
    OnUnlessZero, // on unless the text is exactly "0" (a missing switch is on)
};
bool switchIsOn(QStringView text, SwitchRule rule = SwitchRule::OnWhenOne);
// The text a switch is written as: "1" or "0".
QString switchText(bool on);

// The language setting chooses the English language file only when it is exactly "English".
bool choosesEnglish(const QString &language);

// Minutes display rule: 5 shows "005", 42 "042", 123 "123", above 999 "999".
QString minutesDisplay(int minutes);

// The delimiter of a data file from its setting: the first character; an empty setting, or a
// character that would break the data file's lines or quoting (a double quote, CR, LF or the
// end-of-file mark 26) gives "|".
QChar delimiterChar(const QString &setting);

} // namespace ConfigRules
