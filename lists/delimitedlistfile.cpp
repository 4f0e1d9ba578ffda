#include "lists/delimitedlistfile.h"

#include "platform/ansitext.h"
#include "platform/files.h"
#include "platform/freshmemory.h"
#include "platform/parallel.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr QChar kQuote = u'"';
constexpr char kEndOfFile = 26;
// Below this a file is decoded on one thread: a thread of its own costs more than it saves.
constexpr qsizetype kBytesPerPart = qsizetype(1) << 18;

struct FieldSpan
{
    qsizetype start; // first character of the field as written
    qsizetype end; // one past its last character
    bool enclosed; // opened by a double quote at the start of the field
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
                fields.push_back({pos, length, true, pos + 1, length});
                pos = length;
            }
        } else {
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

// Calls `f` with each line of `bytes` without its line end (LF, or CR LF).
template<class F> void forEachLine(QByteArrayView bytes, F &&f)
{
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', pos);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        QByteArrayView line = bytes.sliced(pos, end - pos);
        if (line.endsWith('\r'))
            line.chop(1);
        f(line);
        pos = next;
    }
}

// The decode of a run of whole lines in two passes: first the room each row takes, then the rows
// written into a bulk block of that size.
class LineDecoder
{
public:
    LineDecoder(QByteArrayView bytes, QChar delimiter, int minimumFieldCount)
        : m_bytes(bytes), m_delimiter(delimiter), m_delimiterByte(AnsiText::encodeChar(delimiter)),
          m_minimumFieldCount(minimumFieldCount)
    {
    }

    // The room every row takes: exact for a line without quotes, an upper bound otherwise
    // (enclosed fields are fewer, and their text is at most the line). Keeps each line's
    // delimiter count for the second pass.
    void measure()
    {
        forEachLine(m_bytes, [&](QByteArrayView line) {
            const qsizetype delimiters = qsizetype(std::count(line.begin(), line.end(), m_delimiterByte));
            const bool quoted = line.contains('"');
            m_delimiterCounts.push_back(quoted ? kQuoted : delimiters);
            if (!line.isEmpty())
                m_bulkBytes +=
                    ListRowBulk::bytesFor(paddedCount(delimiters + 1), quoted ? line.size() : line.size() - delimiters);
        });
    }

    size_t lineCount() const { return m_delimiterCounts.size(); }
    size_t bulkBytes() const { return m_bulkBytes; }

    // Writes the row of each line to `rows` onwards, a line with quotes through the splitter.
    void decode(ListRowBulk &bulk, ListRow *rows) const
    {
        QByteArray withoutCr;
        size_t lineIndex = 0;
        forEachLine(m_bytes, [&](QByteArrayView line) {
            const qsizetype delimiters = m_delimiterCounts[lineIndex++];
            if (line.contains('\r')) {
                withoutCr = line.toByteArray();
                withoutCr.replace("\r", "");
                line = withoutCr;
            }
            ListRow &row = *rows++;
            if (line.isEmpty())
                return;
            if (delimiters != kQuoted) {
                row = unquotedRow(bulk, line, delimiters);
            } else {
                const QStringList fields = DelimitedListFile::splitLine(AnsiText::decode(line), m_delimiter);
                if (fields.size() > 1 || !fields[0].isEmpty())
                    row = bulk.fromFields(fields, m_minimumFieldCount);
            }
        });
    }

private:
    static constexpr qsizetype kQuoted = -1;

    int paddedCount(qsizetype fieldCount) const { return std::max(int(fieldCount), m_minimumFieldCount); }

    // Nothing enclosed: every delimiter separates two fields, so the row's text is the line
    // without its delimiters.
    ListRow unquotedRow(ListRowBulk &bulk, QByteArrayView line, qsizetype delimiters) const
    {
        const int fieldCount = paddedCount(delimiters + 1);
        ListRow row = bulk.withSize(fieldCount, line.size() - delimiters);
        char16_t *out = row.textData();
        std::uint32_t *ends = row.fieldEnds();
        std::uint32_t length = 0;
        for (const char b : line) {
            if (b == m_delimiterByte) {
                *ends++ = length;
            } else {
                const auto byte = static_cast<unsigned char>(b);
                out[length++] = byte < 0x80 ? char16_t(byte) : AnsiText::decodeChar(byte).unicode();
            }
        }
        std::fill(ends, row.fieldEnds() + fieldCount, length);
        return row;
    }

    QByteArrayView m_bytes;
    QChar m_delimiter;
    char m_delimiterByte;
    int m_minimumFieldCount;
    std::vector<qsizetype> m_delimiterCounts;
    size_t m_bulkBytes = 0;
};

// The rows of whole lines split into `parts` that are decoded side by side.
std::vector<ListRow> decodeInParts(QByteArrayView bytes, QChar delimiter, int minimumFieldCount, int parts)
{
    const qsizetype eof = bytes.indexOf(kEndOfFile);
    if (eof >= 0)
        bytes = bytes.first(eof);
    // Each part starts at a line's start; a part may come out empty.
    std::vector<LineDecoder> decoders;
    decoders.reserve(size_t(parts));
    qsizetype start = 0;
    for (int k = 1; k <= parts; ++k) {
        qsizetype end = bytes.size();
        if (k < parts) {
            const qsizetype newline = bytes.indexOf('\n', std::max(start, Parallel::partStart(bytes.size(), k, parts)));
            end = newline < 0 ? bytes.size() : newline + 1;
        }
        decoders.emplace_back(bytes.sliced(start, end - start), delimiter, minimumFieldCount);
        start = end;
    }
    Parallel::run(parts, [&](int k) { decoders[size_t(k)].measure(); });

    // One block for all rows, each part placing its rows in its own stretch of it; each part
    // populates its stretch, as the kernel does that faster side by side than at once.
    size_t lines = 0, bulkBytes = 0;
    for (const LineDecoder &decoder : decoders) {
        lines += decoder.lineCount();
        bulkBytes += decoder.bulkBytes();
    }
    ListRowBulk bulk(bulkBytes, FreshMemory::Population::Later);
    std::vector<ListRowBulk> stretches;
    std::vector<ListRow *> firstRows;
    std::vector<ListRow> rows(lines);
    ListRow *next = rows.data();
    for (const LineDecoder &decoder : decoders) {
        stretches.push_back(bulk.split(decoder.bulkBytes()));
        firstRows.push_back(next);
        next += decoder.lineCount();
    }
    Parallel::run(parts, [&](int k) {
        stretches[size_t(k)].populate();
        decoders[size_t(k)].decode(stretches[size_t(k)], firstRows[size_t(k)]);
    });
    return rows;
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
    const auto inner = [&](const FieldSpan &f) {
        return line.sliced(f.innerStart, f.innerEnd - f.innerStart).toString();
    };
    const auto raw = [&](const FieldSpan &f) { return line.sliced(f.start, f.end - f.start).toString(); };
    if (spans.size() == 1) {
        fields.append(spans[0].enclosed ? inner(spans[0]) : raw(spans[0]));
        return fields;
    }
    for (size_t i = 0; i + 1 < spans.size(); ++i)
        fields.append(spans[i].enclosed ? inner(spans[i]) : raw(spans[i]));
    // The last field keeps its quotes unless they enclose a delimiter: a line whose fields are
    // all quoted, as mail programs export them, keeps the quotes of its last field.
    const FieldSpan &last = spans.back();
    const bool unquote =
        last.enclosed && line.sliced(last.innerStart, last.innerEnd - last.innerStart).contains(delimiter);
    fields.append(unquote ? inner(last) : raw(last));
    return fields;
}

QStringList splitLineUnquoting(QStringView line, QChar delimiter)
{
    QStringList fields;
    for (const FieldSpan &f : scanFields(line, delimiter)) {
        if (f.enclosed && f.innerEnd < f.end) {
            QString inner = line.sliced(f.innerStart, f.innerEnd - f.innerStart).toString();
            fields.append(inner.replace(QStringLiteral("\"\""), QStringLiteral("\"")));
        } else {
            fields.append(line.sliced(f.start, f.end - f.start).toString());
        }
    }
    return fields;
}

std::vector<ListRow> decode(QByteArrayView bytes, QChar delimiter, int minimumFieldCount)
{
    return decodeInParts(bytes, delimiter, minimumFieldCount, Parallel::partsFor(bytes.size(), kBytesPerPart));
}

std::vector<ListRow> Testing::decodeInParts(QByteArrayView bytes, QChar delimiter, int minimumFieldCount, int parts)
{
    return ::decodeInParts(bytes, delimiter, minimumFieldCount, parts);
}

QByteArray encode(const ListTable &table, QChar delimiter)
{
    const char delimiterByte = AnsiText::encodeChar(delimiter);
    QByteArray bytes;
    const auto appendField = [&](QStringView value) {
        const bool enclose = value.contains(delimiter);
        if (enclose)
            bytes += '"';
        const qsizetype start = bytes.size();
        AnsiText::appendEncoded(bytes, value);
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
        for (int f = 0; f < row.fieldCount(); ++f) {
            if (f > 0)
                bytes += delimiterByte;
            appendField(row.view(f));
        }
        bytes += "\r\n";
    }
    return bytes;
}

std::vector<ListRow> read(const QString &path, QChar delimiter, int minimumFieldCount)
{
    std::vector<ListRow> rows;
    Files::withContents(path, [&](QByteArrayView bytes) { rows = decode(bytes, delimiter, minimumFieldCount); });
    return rows;
}

void load(ListTable &table, const QString &path, QChar delimiter)
{
    table.clear();
    table.loadRows(read(path, delimiter));
}

void save(const ListTable &table, const QString &path, QChar delimiter)
{
    Files::writeAtomically(path, encode(table, delimiter));
}

} // namespace DelimitedListFile
