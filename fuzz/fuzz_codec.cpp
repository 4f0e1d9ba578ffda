// The data files' line codec, with both delimiters the program uses: whatever it reads, it
// writes; and what its writer makes of rows without a double quote reads back field for field.
// The format has no escape for a double quote inside a value (the writer writes it as it
// stands), so rows holding one are read and written but not compared. A read that pads the rows
// to a record's fields gives what padding them afterwards gives.
#include "fuzzsupport.h"

#include "lists/delimitedlistfile.h"

#include <algorithm>

namespace {

bool holdsQuote(const ListRow &row)
{
    for (int f = 0; f < row.fieldCount(); ++f) {
        if (row.view(f).contains(u'"'))
            return true;
    }
    return false;
}

constexpr int kRecordFields = 9;

// A row as the data files' load pads it: the row of an empty line stays as it is.
ListRow padded(ListRow row)
{
    if (row.fieldCount() > 1 || !row.view(0).isEmpty())
        row.resize(std::max(row.fieldCount(), kRecordFields));
    return row;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    for (const QChar delimiter : {QChar(u'|'), QChar(u';')}) {
        std::vector<ListRow> rows = DelimitedListFile::decode(bytes, delimiter);
        const std::vector<ListRow> read = rows;
        const std::vector<ListRow> readPadded = DelimitedListFile::decode(bytes, delimiter, kRecordFields);
        FuzzSupport::require(DelimitedListFile::Testing::decodeInParts(bytes, delimiter, 1, 3) == read,
                             "decoded in parts differs");
        FuzzSupport::require(readPadded.size() == read.size(), "row count changed by padding");
        for (size_t r = 0; r < read.size(); ++r)
            FuzzSupport::require(readPadded[r] == padded(read[r]), "padding at the read differs");
        ListTable table;
        table.setRows(std::move(rows));
        const QByteArray written = DelimitedListFile::encode(table, delimiter);
        const std::vector<ListRow> again = DelimitedListFile::decode(written, delimiter);
        FuzzSupport::require(again.size() == read.size(), "row count changed by writing");
        for (size_t r = 0; r < read.size(); ++r) {
            if (holdsQuote(read[r]))
                continue;
            FuzzSupport::require(again[r].fieldCount() == read[r].fieldCount(), "field count changed by writing");
            for (int f = 0; f < read[r].fieldCount(); ++f)
                FuzzSupport::require(again[r].view(f) == read[r].view(f), "field changed by writing");
        }
    }
    return 0;
}
