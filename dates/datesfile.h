#pragma once

#include "app/datafile.h"
#include "config/settings.h"

// The dates data file: a DataFile of DateRecord lines whose single-name categories of older
// files are upgraded to the list form on loading.
namespace DatesFile {

const DataFileKind &kind();

// The dates file, its backups and its delimiter as the settings give them.
DataFilePaths paths(const Settings &settings);

} // namespace DatesFile
