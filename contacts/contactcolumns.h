#pragma once

#include "lists/listtable.h"

// The 45 columns of the contact list, one per field of a contact, with their built-in captions
// and widths.
namespace ContactColumns {

inline constexpr int kCount = 45;
inline constexpr int kWidth = 120;

QList<ListColumn> definitions();

} // namespace ContactColumns
