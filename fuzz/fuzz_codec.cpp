// The data files' line codec, with both delimiters the program uses: whatever it reads, it
// writes, and what it writes reads back field for field, double quotes included, with and without
// a record's fields to pad to. A read that pads the rows to a record's fields gives what padding
// them afterwards gives, but for a line with quotes that it reads as the record's fields where the
// plain read gives fewer.
#include "fuzzsupport.h"

#include "lists/delimitedlistfile.h"

#include <algorithm>

namespace {

constexpr int kRecordFields = 9;

// A row as the data files' load pads it: the row of an empty line stays as it is.
ListRow padded(ListRow row)
{
    if (row.fieldCount() > 1 || !row.view(0).isEmpty())
        row.resize(std::max(row.fieldCount(), kRecordFields));
    return row;
}

void requireWrittenReadsBack(const std::vector<ListRow> &read, QChar delimiter, int minimumFieldCount)
{
    ListTable table;
    table.setRows(std::vector<ListRow>(read));
    const QByteArray written = DelimitedListFile::encode(table, delimiter);
    const std::vector<ListRow> again = DelimitedListFile::decode(written, delimiter, minimumFieldCount);
    FuzzSupport::require(again.size() == read.size(), "row count changed by writing");
    for (size_t r = 0; r < read.size(); ++r) {
        FuzzSupport::require(again[r].fieldCount() == read[r].fieldCount(), "field count changed by writing");
        for (int f = 0; f < read[r].fieldCount(); ++f)
            FuzzSupport::require(again[r].view(f) == read[r].view(f), "field changed by writing");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    for (const QChar delimiter : {QChar(u'|'), QChar(u';')}) {
        const std::vector<ListRow> read = DelimitedListFile::decode(bytes, delimiter);
        const std::vector<ListRow> readPadded = DelimitedListFile::decode(bytes, delimiter, kRecordFields);
        FuzzSupport::require(DelimitedListFile::Testing::decodeInParts(bytes, delimiter, 1, 3) == read,
                             "decoded in parts differs");
        FuzzSupport::require(DelimitedListFile::Testing::decodeInParts(bytes, delimiter, kRecordFields, 3)
                                 == readPadded,
                             "decoded in parts differs");
        FuzzSupport::require(readPadded.size() == read.size(), "row count changed by padding");
        for (size_t r = 0; r < read.size(); ++r) {
            FuzzSupport::require(
                readPadded[r] == padded(read[r])
                    || (read[r].fieldCount() < kRecordFields && readPadded[r].fieldCount() == kRecordFields),
                "padding at the read differs");
        }
        requireWrittenReadsBack(read, delimiter, 1);
        requireWrittenReadsBack(readPadded, delimiter, kRecordFields);
    }
    return 0;
}
