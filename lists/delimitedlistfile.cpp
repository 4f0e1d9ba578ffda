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

// How a field that opens with a double quote is enclosed.
enum class Enclosure {
    None, // the field as it stands
    Doubled, // closed by a single quote, a quote inside written as two
    Undoubled, // closed by the first quote that the delimiter or the line end follows
};

// Which enclosures are taken. Earlier versions enclosed only values holding the delimiter and
// wrote the quotes inside as they stand; other programs enclose any field.
enum class Enclosures {
    Any, // doubled, else undoubled
    UndoubledAroundDelimiter, // doubled, else undoubled where a delimiter lies inside
    WithinField, // doubled, where no delimiter lies inside
};

struct FieldSpan
{
    qsizetype start; // first character of the field as written
    qsizetype end; // one past its last character
    Enclosure enclosure;

    QStringView written(QStringView line) const { return line.sliced(start, end - start); }
    QStringView inner(QStringView line) const { return line.sliced(start + 1, end - start - 2); }
    QString value(QStringView line) const
    {
        switch (enclosure) {
        case Enclosure::Doubled: return inner(line).toString().replace(QStringLiteral("\"\""), QStringLiteral("\""));
        case Enclosure::Undoubled: return inner(line).toString();
        case Enclosure::None: break;
        }
        return written(line).toString();
    }
};

// The fields of a line with double quotes, enclosed as splitLine says.
class FieldScanner
{
public:
    FieldScanner(QStringView line, QChar delimiter, Enclosures enclosures)
        : m_line(line), m_delimiter(delimiter), m_enclosures(enclosures)
    {
    }

    std::vector<FieldSpan> fields()
    {
        std::vector<FieldSpan> fields;
        qsizetype pos = 0;
        for (;;) {
            FieldSpan field = enclosedAt(pos);
            if (field.enclosure == Enclosure::None) {
                const qsizetype next = m_line.indexOf(m_delimiter, pos);
                field.end = next < 0 ? m_line.size() : next;
            }
            fields.push_back(field);
            if (field.end == m_line.size())
                return fields;
            pos = field.end + 1; // past the delimiter
        }
    }

private:
    bool closesAt(qsizetype quote) const { return quote + 1 == m_line.size() || m_line[quote + 1] == m_delimiter; }

    FieldSpan enclosedAt(qsizetype open)
    {
        if (open < m_line.size() && m_line[open] == kQuote) {
            if (const qsizetype close = doubledClose(open); close >= 0)
                return {open, close + 1, Enclosure::Doubled};
            if (const qsizetype close = undoubledClose(open); close >= 0)
                return {open, close + 1, Enclosure::Undoubled};
        }
        return {open, open, Enclosure::None};
    }

    // The closing quote with every quote before it doubled; -1 at a single quote that does not
    // close, or none.
    qsizetype doubledClose(qsizetype open) const
    {
        qsizetype limit = m_line.size();
        if (m_enclosures == Enclosures::WithinField) {
            if (const qsizetype delimiter = m_line.indexOf(m_delimiter, open + 1); delimiter >= 0)
                limit = delimiter;
        }
        for (qsizetype q = m_line.indexOf(kQuote, open + 1); q >= 0 && q < limit; q = m_line.indexOf(kQuote, q + 1)) {
            if (q + 1 < m_line.size() && m_line[q + 1] == kQuote)
                ++q;
            else
                return closesAt(q) ? q : -1;
        }
        return -1;
    }

    qsizetype undoubledClose(qsizetype open)
    {
        if (m_enclosures == Enclosures::WithinField)
            return -1;
        qsizetype from = open + 1;
        if (m_enclosures == Enclosures::UndoubledAroundDelimiter) {
            const qsizetype delimiter = m_line.indexOf(m_delimiter, from);
            if (delimiter < 0)
                return -1;
            from = delimiter + 1;
        }
        return closingQuoteFrom(from);
    }

    // The first quote at or after `from` that the delimiter or the line end follows. `from` rises
    // from field to field, so the last answer stands while it is not before it: a line of many
    // opening quotes without a close is searched once, not once per field.
    qsizetype closingQuoteFrom(qsizetype from)
    {
        if (!m_searched || (m_found >= 0 && m_found < from)) {
            m_searched = true;
            m_found = -1;
            for (qsizetype q = m_line.indexOf(kQuote, from); q >= 0 && m_found < 0; q = m_line.indexOf(kQuote, q + 1)) {
                if (closesAt(q))
                    m_found = q;
            }
        }
        return m_found;
    }

    QStringView m_line;
    QChar m_delimiter;
    Enclosures m_enclosures;
    bool m_searched = false;
    qsizetype m_found = -1;
};

// A line break or Ctrl+Z inside a value would end its line or the file: it is written as a blank.
bool endsLineOrFile(char c)
{
    return c == '\r' || c == '\n' || c == kEndOfFile;
}

// The byte that ends a line: LF, or CR in a file that holds CRs but no LF at all, as an old Mac
// tool or a line-end conversion leaves it. A file with LFs takes a lone CR as part of its line.
char lineEndOf(QByteArrayView bytes)
{
    return bytes.contains('\n') || !bytes.contains('\r') ? '\n' : '\r';
}

// Calls `f` with each line of `bytes` without its line end (`lineEnd`, or CR LF).
template<class F> void forEachLine(QByteArrayView bytes, char lineEnd, F &&f)
{
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype end = bytes.indexOf(lineEnd, pos);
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
    LineDecoder(QByteArrayView bytes, char lineEnd, QChar delimiter, int minimumFieldCount)
        : m_bytes(bytes), m_lineEnd(lineEnd), m_delimiter(delimiter), m_delimiterByte(AnsiText::encodeChar(delimiter)),
          m_minimumFieldCount(minimumFieldCount)
    {
    }

    // The room every row takes: exact for a line without quotes, an upper bound otherwise
    // (enclosed fields are fewer, and their text is at most the line). Keeps each line's
    // delimiter count for the second pass.
    void measure()
    {
        forEachLine(m_bytes, m_lineEnd, [&](QByteArrayView line) {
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
        forEachLine(m_bytes, m_lineEnd, [&](QByteArrayView line) {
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
                const QStringList fields =
                    DelimitedListFile::splitLine(AnsiText::decode(line), m_delimiter, m_minimumFieldCount);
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
    char m_lineEnd;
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
    const char lineEnd = lineEndOf(bytes);
    // Each part starts at a line's start; a part may come out empty.
    std::vector<LineDecoder> decoders;
    decoders.reserve(size_t(parts));
    qsizetype start = 0;
    for (int k = 1; k <= parts; ++k) {
        qsizetype end = bytes.size();
        if (k < parts) {
            const qsizetype newline =
                bytes.indexOf(lineEnd, std::max(start, Parallel::partStart(bytes.size(), k, parts)));
            end = newline < 0 ? bytes.size() : newline + 1;
        }
        decoders.emplace_back(bytes.sliced(start, end - start), lineEnd, delimiter, minimumFieldCount);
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

// The values of a data file's line with double quotes. The last of several fields keeps its
// quotes unless they enclose a delimiter: a line whose fields are all quoted, as mail programs
// export them, keeps the quotes of its last field, and the writer leaves a last value that only
// begins with a quote as it stands.
QStringList dataFields(QStringView line, QChar delimiter, const std::vector<FieldSpan> &spans)
{
    QStringList fields;
    fields.reserve(qsizetype(spans.size()));
    for (const FieldSpan &span : spans)
        fields.append(span.value(line));
    const FieldSpan &last = spans.back();
    if (spans.size() > 1 && last.enclosure != Enclosure::None && !last.inner(line).contains(delimiter))
        fields.back() = last.written(line).toString();
    return fields;
}

} // namespace

namespace DelimitedListFile {

QStringList splitLine(QStringView line, QChar delimiter, int recordFieldCount)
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
    const std::vector<FieldSpan> spans = FieldScanner(line, delimiter, Enclosures::UndoubledAroundDelimiter).fields();
    const bool undoubled = std::any_of(spans.begin(), spans.end(),
                                       [](const FieldSpan &span) { return span.enclosure == Enclosure::Undoubled; });
    if (undoubled && qsizetype(spans.size()) < recordFieldCount) {
        const std::vector<FieldSpan> split = FieldScanner(line, delimiter, Enclosures::WithinField).fields();
        if (qsizetype(split.size()) == recordFieldCount)
            return dataFields(line, delimiter, split);
    }
    return dataFields(line, delimiter, spans);
}

QStringList splitLineUnquoting(QStringView line, QChar delimiter)
{
    QStringList fields;
    for (const FieldSpan &span : FieldScanner(line, delimiter, Enclosures::Any).fields()) {
        if (span.enclosure == Enclosure::None)
            fields.append(span.written(line).toString());
        else
            fields.append(span.inner(line).toString().replace(QStringLiteral("\"\""), QStringLiteral("\"")));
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
    // A value holding the delimiter is enclosed, and so is one beginning with a double quote,
    // which the reader would take as opening an enclosure, unless it is the last of several fields:
    // the reader takes that as it stands, as earlier versions wrote it. A quote inside is doubled.
    const auto appendField = [&](QStringView value, bool lastOfSeveral) {
        if (value.contains(delimiter) || (value.startsWith(kQuote) && !lastOfSeveral)) {
            bytes += '"';
            for (const char c : AnsiText::encode(value)) {
                if (c == '"')
                    bytes += '"';
                bytes += endsLineOrFile(c) ? ' ' : c;
            }
            bytes += '"';
        } else {
            const qsizetype start = bytes.size();
            AnsiText::appendEncoded(bytes, value);
            for (qsizetype i = start; i < bytes.size(); ++i) {
                if (endsLineOrFile(bytes[i]))
                    bytes[i] = ' ';
            }
        }
    };
    for (int i = 0; i < table.rowCount(); ++i) {
        const ListRow &row = table.row(i);
        const int fieldCount = row.fieldCount();
        for (int f = 0; f < fieldCount; ++f) {
            if (f > 0)
                bytes += delimiterByte;
            appendField(row.view(f), f > 0 && f == fieldCount - 1);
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
