#pragma once

#include "lists/listrow.h"

#include <map>

namespace RecordRows {

// Field index → text.
using Fields = std::map<int, QString>;

// A record of `fieldCount` fields, empty but for `fields`.
inline ListRow record(int fieldCount, const Fields &fields)
{
    ListRow row;
    row.resize(fieldCount);
    for (const auto &[index, value] : fields)
        row.setField(index, value);
    return row;
}

} // namespace RecordRows
