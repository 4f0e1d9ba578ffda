#pragma once

#include "contacts/contactrecord.h"
#include "lists/listrow.h"

#include <QByteArray>
#include <QList>

#include <initializer_list>
#include <utility>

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

// A line of the contacts data file ("|"): the caption and the given fields, the rest empty.
inline QByteArray contactLine(const QByteArray &lastName,
                              std::initializer_list<std::pair<ContactRecord::Field, QByteArray>> fields = {})
{
    QList<QByteArray> parts(ContactRecord::FieldCount);
    parts[0] = lastName;
    for (const auto &[field, value] : fields)
        parts[field] = value;
    return parts.join('|') + "\r\n";
}

} // namespace RecordRows
