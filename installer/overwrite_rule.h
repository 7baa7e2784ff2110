#pragma once

#include <string>

#include "platform/core/datetime.h"

enum TOverwriteType { owAlways, owNever, owVersion, owDate, owVersionDate };

// Whether an archive entry of the given version and date replaces an existing
// file of the given version and date. A version is empty (none: older than any
// version) or one to four dot-separated numbers; anything else raises
// "Error comparing file versions in TVaraCompress". Dates compare in whole seconds.
bool ShouldReplace(TOverwriteType rule, const std::string &entryVersion, plat::TDateTime entryDate,
                   const std::string &existingVersion, plat::TDateTime existingDate);
