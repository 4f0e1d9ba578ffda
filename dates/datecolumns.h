#pragma once

#include "lists/listtable.h"

// The 9 columns of the date list, one per field of a date, with their built-in captions and
// widths.
namespace DateColumns {

inline constexpr int kCount = 9;

QList<ListColumn> definitions();

} // namespace DateColumns
