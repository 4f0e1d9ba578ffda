#include "platform/textentry.h"

#include "platform/ansitext.h"

#include <algorithm>

namespace TextEntry {

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// The length of the line break at `i`; 0 where none begins.
qsizetype lineBreakAt(QStringView text, qsizetype i)
{
    if (text[i] == u'\r')
        return i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1;
    return isLineBreak(text[i]) ? 1 : 0;
}

bool hasLineBreak(QStringView text)
{
    return std::any_of(text.begin(), text.end(), isLineBreak);
}

char32_t codePointAt(QStringView text, qsizetype i, qsizetype *length)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        *length = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    *length = 1;
    return c.unicode();
}

// One past the character at `i` and the combining marks after it: what composition may merge.
qsizetype characterEnd(QStringView text, qsizetype i)
{
    qsizetype length = 0;
    codePointAt(text, i, &length);
    i += length;
    while (i < text.size() && QChar::combiningClass(codePointAt(text, i, &length)) != 0)
        i += length;
    return i;
}

// What the code page holds of one code point it lacks: its base letter, or nothing.
QString baseLetter(char32_t codePoint)
{
    QString base = QString::fromUcs4(&codePoint, 1).normalized(QString::NormalizationForm_D);
    base.removeIf([](QChar c) { return c.isMark(); });
    return AnsiText::canEncodeAll(base) ? base : QString();
}

// `composed` with each code point the code page lacks given as its base letter or left out.
QString heldOrBase(QStringView composed, QString *notHeld)
{
    QString kept;
    qsizetype length = 0;
    for (qsizetype i = 0; i < composed.size(); i += length) {
        const char32_t codePoint = codePointAt(composed, i, &length);
        const QStringView character = composed.sliced(i, length);
        if (AnsiText::canEncodeAll(character)) {
            kept += character;
            continue;
        }
        kept += baseLetter(codePoint);
        if (notHeld)
            *notHeld += character;
    }
    return kept;
}

} // namespace

QList<Change> changes(QStringView text, LineBreaks lineBreaks, QString *notHeld)
{
    // The code page has no combining marks, so text it holds whole is composed already.
    if (AnsiText::canEncodeAll(text) && (lineBreaks == LineBreaks::Kept || !hasLineBreak(text)))
        return {};
    QList<Change> result;
    qsizetype i = 0;
    while (i < text.size()) {
        if (const qsizetype breakLength = lineBreakAt(text, i); breakLength > 0) {
            if (lineBreaks == LineBreaks::OneBlank)
                result.append({i, breakLength, QStringLiteral(" ")});
            i += breakLength;
            continue;
        }
        const qsizetype end = characterEnd(text, i);
        if (end - i > 1 || !AnsiText::canEncode(text[i])) {
            const QStringView written = text.sliced(i, end - i);
            const QString composed = written.toString().normalized(QString::NormalizationForm_C);
            QString kept = heldOrBase(composed, notHeld);
            if (kept != written)
                result.append({i, end - i, std::move(kept)});
        }
        i = end;
    }
    return result;
}

QString applied(QStringView text, const QList<Change> &changes, qsizetype *cursor)
{
    QString result;
    result.reserve(text.size());
    const qsizetype oldCursor = cursor ? *cursor : 0;
    qsizetype newCursor = oldCursor;
    qsizetype from = 0;
    for (const Change &change : changes) {
        result += text.sliced(from, change.position - from);
        const qsizetype changeEnd = change.position + change.length;
        if (changeEnd <= oldCursor)
            newCursor += change.text.size() - change.length;
        else if (change.position < oldCursor)
            newCursor = result.size() + change.text.size();
        result += change.text;
        from = changeEnd;
    }
    result += text.sliced(from);
    if (cursor)
        *cursor = newCursor;
    return result;
}

QString storable(QStringView text, LineBreaks lineBreaks, QString *notHeld)
{
    return applied(text, changes(text, lineBreaks, notHeld));
}

} // namespace TextEntry
