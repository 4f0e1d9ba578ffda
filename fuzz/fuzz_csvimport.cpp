// The CSV import's reader: the text of a file of any bytes (UTF-8 or Windows-1252) split into
// the rows the import takes over; every row it gives is whole.
#include "fuzzsupport.h"

#include "contacts/contactexchange.h"
#include "lists/listrow.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    ContactExchange::importText(bytes);
    for (const ListRow &row : ContactExchange::importRows(bytes)) {
        for (int f = 0; f < row.fieldCount(); ++f)
            FuzzSupport::require(row.view(f).size() <= qsizetype(size), "a field longer than the file");
    }
    return 0;
}
