// The CSV import's reader: the text of a file of any bytes (UTF-16, UTF-8 or Windows-1252) split
// into the rows the import takes over, or refused as not text; every row it gives is whole, and
// what the contacts file takes of it holds no control character but the tab.
#include "fuzzsupport.h"

#include "contacts/contactexchange.h"
#include "lists/listrow.h"
#include "platform/errors.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    std::vector<ListRow> rows;
    try {
        ContactExchange::importText(bytes);
        rows = ContactExchange::importRows(bytes);
    } catch (const PendrelError &) {
        FuzzSupport::require(bytes.contains('\0'), "a file without a NUL byte refused as not text");
        return 0;
    }
    for (const ListRow &row : rows) {
        for (int f = 0; f < row.fieldCount(); ++f)
            FuzzSupport::require(row.view(f).size() <= qsizetype(size), "a field longer than the file");
    }
    ContactExchange::makeStorable(rows);
    for (size_t r = 1; r < rows.size(); ++r) {
        for (int f = 0; f < 3; ++f) {
            const QStringView value = rows[r].view(f);
            FuzzSupport::require(
                std::none_of(value.begin(), value.end(),
                             [](QChar c) { return c.category() == QChar::Other_Control && c != u'\t'; }),
                "a control character kept");
        }
    }
    return 0;
}
