#pragma once

#include <QList>
#include <QString>

// Text entering a Windows-1252 file from outside: typed, pasted, dropped, composed by an input
// method or read from a file the user chose. Text from other systems and some keyboards writes
// an accented letter as its base letter and a combining mark, which the code page lacks, so the
// text is composed (Unicode NFC) before anything is changed: only what the file truly cannot hold
// is. A letter the code page lacks keeps its base letter where the code page holds that (its
// canonical decomposition without the combining marks: Č is C, ễ is e), as the code page
// conversion of the original platform did; what has none there (Ł, emoji, Hebrew) is left out.
namespace TextEntry {

enum class LineBreaks {
    Kept, // the lines of a memo
    // A one-line value: each line break (CR LF, CR, LF, U+2028, U+2029) becomes one blank, as the
    // value then shows, is listed and comes back from the file.
    OneBlank,
};

// `length` characters at `position` replaced by `text`.
struct Change
{
    qsizetype position;
    qsizetype length;
    QString text;

    friend bool operator==(const Change &a, const Change &b)
    {
        return a.position == b.position && a.length == b.length && a.text == b.text;
    }
};

// The changes, in order of position, that make `text` what the file holds: each character with the
// combining marks after it composed, what the code page still lacks given as its base letter or
// left out (each such character, composed, appended to `notHeld`) and the line breaks as
// `lineBreaks` says. None when the file holds `text` as it stands.
QList<Change> changes(QStringView text, LineBreaks lineBreaks, QString *notHeld = nullptr);

// `text` with `changes` applied. `cursor`, when given, keeps its place in the text around it; a
// cursor inside a changed stretch goes to the end of what replaced it.
QString applied(QStringView text, const QList<Change> &changes, qsizetype *cursor = nullptr);

// `text` as the file holds it.
QString storable(QStringView text, LineBreaks lineBreaks, QString *notHeld = nullptr);

} // namespace TextEntry
