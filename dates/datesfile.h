#pragma once

#include "app/datafile.h"

// The dates data file: a DataFile of DateRecord lines whose single-name categories of older
// files are upgraded to the list form on loading.
namespace DatesFile {

const DataFileKind &kind();

} // namespace DatesFile
