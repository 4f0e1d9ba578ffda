#include "app/delimitedlistfile.h"

#include "platform/ansitext.h"
#include "platform/files.h"

namespace {

constexpr QChar kQuote = u'"';
constexpr char kEndOfFile = 26;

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

QString writtenField(const QString &value, QChar delimiter)
{
    QString field = value;
    for (QChar &c : field) {
        if (c == u'\r' || c == u'\n' || c == QChar(kEndOfFile))
            c = u' ';
    }
    if (field.contains(delimiter))
        return kQuote + field + kQuote;
    return field;
}

} // namespace

namespace DelimitedListFile {

QStringList splitLine(QStringView line, QChar delimiter)
{
    const std::vector<FieldSpan> spans = scanFields(line, delimiter);
    QStringList fields;
    fields.reserve(qsizetype(spans.size()));
    const auto inner = [&](const FieldSpan &f) { return line.sliced(f.innerStart, f.innerEnd - f.innerStart).toString(); };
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
    const bool unquote = last.enclosed
        && line.sliced(last.innerStart, last.innerEnd - last.innerStart).contains(delimiter);
    fields.append(unquote ? inner(last) : raw(last));
    return fields;
}

QString joinRow(const ListRow &row, QChar delimiter)
{
    QString line = writtenField(row.caption, delimiter);
    for (const QString &item : row.subItems) {
        line += delimiter;
        line += writtenField(item, delimiter);
    }
    return line;
}

std::vector<ListRow> decode(QByteArrayView bytes, QChar delimiter)
{
    const qsizetype eof = bytes.indexOf(kEndOfFile);
    if (eof >= 0)
        bytes = bytes.first(eof);
    const QString text = AnsiText::decode(bytes);
    const QStringView view(text);

    std::vector<ListRow> rows;
    rows.reserve(size_t(bytes.count('\n') + 1));
    QString line;
    qsizetype pos = 0;
    while (pos < view.size()) {
        qsizetype end = view.indexOf(u'\n', pos);
        const qsizetype next = end < 0 ? view.size() : end + 1;
        if (end < 0)
            end = view.size();
        QStringView raw = view.sliced(pos, end - pos);
        if (raw.contains(u'\r')) {
            line = raw.toString();
            line.remove(u'\r');
            raw = line;
        }
        QStringList fields = splitLine(raw, delimiter);
        ListRow row;
        row.caption = fields.takeFirst();
        row.subItems = std::move(fields);
        rows.push_back(std::move(row));
        pos = next;
    }
    return rows;
}

QByteArray encode(const ListTable &table, QChar delimiter)
{
    QByteArray bytes;
    for (int i = 0; i < table.rowCount(); ++i) {
        bytes += AnsiText::encode(joinRow(table.row(i), delimiter));
        bytes += "\r\n";
    }
    return bytes;
}

void load(ListTable &table, const QString &path, QChar delimiter)
{
    table.clear();
    table.loadRows(decode(Files::readAll(path), delimiter));
}

void save(const ListTable &table, const QString &path, QChar delimiter)
{
    Files::writeAtomically(path, encode(table, delimiter));
}

} // namespace DelimitedListFile
