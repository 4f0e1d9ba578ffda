#pragma once

#include "lists/listtable.h"

#include <QStringList>

// One date or task: a row of the dates list and a line of the dates data file. Field 0 is the
// row's caption, field n (1 to 8) its sub-item n - 1. The record is the row itself; this class
// names its fields.
class DateRecord
{
public:
    enum Field : int {
        Topic,
        DueDate,
        DueTime,
        Priority,
        Status,
        CheckOff,
        Categories,
        Contact,
        Description,
    };
    static constexpr int FieldCount = 9;

    explicit DateRecord(const ListRow &row) : m_row(&row) { }

    // A field the row lacks reads as empty.
    QString operator[](Field field) const { return m_row->field(field); }
    const ListRow &row() const { return *m_row; }

    // The items of the priority list: "" and "1" to "9".
    static const QStringList &priorityItems();

private:
    const ListRow *m_row;
};
