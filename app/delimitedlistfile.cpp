/*
 * Turns delimited text into list rows and back. Loading cuts the raw bytes into lines and fields
 * directly; a line holding a double quote is decoded first and split by characters, because a
 * delimiter inside quotes belongs to its field. Saving collects all rows in one byte buffer and
 * passes it on for an atomic write. A row's first field is its caption, the others are its
 * sub-items, and both directions need the same delimiter.
 */
#include "app/delimitedlistfile.h"

#include "platform/ansitext.h"
#include "platform/files.h"

#include <algorithm>
#include <array>

namespace {

constexpr QChar kQuote = u'"';
constexpr char kEndOfFile = 26;

// Holds offsets into the scanned line, so text is copied only once the caller has chosen the field
// with or without its quotes. For a field that is not enclosed, the inner range equals the outer
// one.
struct FieldSpan
{
    qsizetype start; // first character of the field as written
    qsizetype end;   // one past its last character
    bool enclosed;   // opened by a double quote at the start of the field
    qsizetype innerStart;
    qsizetype innerEnd;
};

// A double quote opens an enclosed field only at the start of a field and closes it only when
// the delimiter or the line end follows; any other double quote is an ordinary character.
std::vector<FieldSpan> scanFields(QStringView line, QChar delimiter)
{
    std::vector<FieldSpan> fields;
    const qsizetype length = line.size();
    qsizetype pos = 0;
    for (;;) {
        if (pos < length && line[pos] == kQuote) {
            qsizetype close = -1;
            // In "a"b"|c the quote at 2 is followed by b and skipped; the one at 4 stands before
            // the delimiter and closes the field, whose inner text is a"b.
            for (qsizetype q = line.indexOf(kQuote, pos + 1); q >= 0; q = line.indexOf(kQuote, q + 1)) {
                if (q + 1 == length || line[q + 1] == delimiter) {
                    close = q;
                    break;
                }
            }
            if (close >= 0) {
                fields.push_back({pos, close + 1, true, pos + 1, close});
                pos = close + 1;
            } else {
                // Without a closing quote the field takes the rest of the line, delimiters
                // included.
                fields.push_back({pos, length, true, pos + 1, length});
                pos = length;
            }
        } else {
            // pos may equal length here: after the delimiter in a| this adds an empty second
            // field.
            qsizetype next = line.indexOf(delimiter, pos);
            if (next < 0)
                next = length;
            fields.push_back({pos, next, false, pos, next});
            pos = next;
        }
        if (pos < length && line[pos] == delimiter)
            ++pos;
        else
            break;
    }
    return fields;
}

} // namespace

namespace DelimitedListFile {

QStringList splitLine(QStringView line, QChar delimiter)
{
    if (!line.contains(kQuote)) {
        // Nothing enclosed: every delimiter separates two fields.
        QStringList fields;
        fields.reserve(line.count(delimiter) + 1);
        qsizetype start = 0;
        for (qsizetype next; (next = line.indexOf(delimiter, start)) >= 0; start = next + 1)
            fields.append(line.sliced(start, next - start).toString());
        fields.append(line.sliced(start).toString());
        return fields;
    }
    const std::vector<FieldSpan> spans = scanFields(line, delimiter);
    QStringList fields;
    fields.reserve(qsizetype(spans.size()));
    const auto inner = [&](const FieldSpan &f) { return line.sliced(f.innerStart, f.innerEnd - f.innerStart).toString(); };
    const auto raw = [&](const FieldSpan &f) { return line.sliced(f.start, f.end - f.start).toString(); };
    // A line that is one enclosed field loses its quotes, unlike the last of several fields.
    if (spans.size() == 1) {
        fields.append(spans[0].enclosed ? inner(spans[0]) : raw(spans[0]));
        return fields;
    }
    for (size_t i = 0; i + 1 < spans.size(); ++i)
        fields.append(spans[i].enclosed ? inner(spans[i]) : raw(spans[i]));
    // The last field keeps its quotes unless they enclose a delimiter: a line whose fields are
    // all quoted, as mail programs export them, keeps the quotes of its last field.
    const FieldSpan &last = spans.back();
    const bool unquote = last.enclosed
        && line.sliced(last.innerStart, last.innerEnd - last.innerStart).contains(delimiter);
    // With | as delimiter, "a"|"b" gives a and "b" with its quotes, while "a"|"b|c" gives a and
    // b|c.
    fields.append(unquote ? inner(last) : raw(last));
    return fields;
}

std::vector<ListRow> decode(QByteArrayView bytes, QChar delimiter)
{
    // Byte 26 ends the text; whatever follows it is ignored.
    const qsizetype eof = bytes.indexOf(kEndOfFile);
    if (eof >= 0)
        bytes = bytes.first(eof);
    const char delimiterByte = AnsiText::encodeChar(delimiter);

    // One-character fields (flags such as "x") share one string each instead of one apiece.
    std::array<QString, 256> singles;
    const auto field = [&singles](QByteArrayView text) {
        if (text.size() != 1)
            return AnsiText::decode(text);
        // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
        QString &single = singles[static_cast<unsigned char>(text[0])];
        if (single.isNull())
            single = AnsiText::decode(text);
        return single;
    };

    std::vector<ListRow> rows;
    rows.reserve(size_t(std::count(bytes.begin(), bytes.end(), '\n') + 1));
    QByteArray withoutCr;
    qsizetype pos = 0;
    // A final line break adds no row, but an empty line in between does: a|b, a break and a second
    // break give two rows, the second with an empty caption and no sub-items.
    while (pos < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', pos);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        QByteArrayView line = bytes.sliced(pos, end - pos);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.contains('\r')) {
            // line becomes a view into this buffer, which therefore has to stay unchanged until
            // the row is filled.
            withoutCr = line.toByteArray();
            withoutCr.replace("\r", "");
            line = withoutCr;
        }
        ListRow row;
        if (!line.contains('"')) {
            // Nothing enclosed: every delimiter separates two fields.
            qsizetype start = 0;
            qsizetype cut = line.indexOf(delimiterByte);
            row.caption = field(cut < 0 ? line : line.first(cut));
            if (cut >= 0) {
                row.subItems.reserve(std::count(line.begin() + cut + 1, line.end(), delimiterByte) + 1);
                for (start = cut + 1; (cut = line.indexOf(delimiterByte, start)) >= 0; start = cut + 1)
                    row.subItems.append(field(line.sliced(start, cut - start)));
                row.subItems.append(field(line.sliced(start)));
            }
        } else {
            QStringList fields = splitLine(AnsiText::decode(line), delimiter);
            // splitLine returns at least one field, so there is always a caption to take.
            row.caption = fields.takeFirst();
            row.subItems = std::move(fields);
        }
        rows.push_back(std::move(row));
        pos = next;
    }
    return rows;
}

QByteArray encode(const ListTable &table, QChar delimiter)
{
    const char delimiterByte = AnsiText::encodeChar(delimiter);
    QByteArray bytes;
    const auto appendField = [&](const QString &value) {
        // Quotes are added only for a delimiter inside the value, which would otherwise split it
        // on reading.
        const bool enclose = value.contains(delimiter);
        if (enclose)
            bytes += '"';
        const qsizetype start = bytes.size();
        AnsiText::appendEncoded(bytes, value);
        // Works on the encoded bytes of this value alone. A line break left in would split the row
        // on reading, and byte 26 would cut off all rows after it. Each such byte becomes one
        // blank, so CR LF turns into two.
        for (qsizetype i = start; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (c == '\r' || c == '\n' || c == kEndOfFile)
                bytes[i] = ' ';
        }
        if (enclose)
            bytes += '"';
    };
    for (int i = 0; i < table.rowCount(); ++i) {
        const ListRow &row = table.row(i);
        appendField(row.caption);
        for (const QString &item : row.subItems) {
            bytes += delimiterByte;
            appendField(item);
        }
        bytes += "\r\n";
    }
    return bytes;
}

void load(ListTable &table, const QString &path, QChar delimiter)
{
    // Cleared before the file is read, so a read that raises leaves the table empty.
    table.clear();
    table.loadRows(decode(Files::readAll(path), delimiter));
}

void save(const ListTable &table, const QString &path, QChar delimiter)
{
    // The whole table is encoded in memory before the write begins.
    Files::writeAtomically(path, encode(table, delimiter));
}

} // namespace DelimitedListFile
