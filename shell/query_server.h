#pragma once

#include <string>

#include "platform/dde/server.h"

namespace shell {

// The service and topic other programs reach the query server under.
inline constexpr const char *kQueryService = "tillhost";
inline constexpr const char *kQueryTopic = "ddeQBServer";

// Runs one macro of the query server and writes its answer file: machines,
// their programs and their stored polls. The answer file is created empty
// first, owner-only, so it exists whatever happens later (see plat::NamedFile
// for the names it refuses); a name without a folder goes under the data
// directory. A line with a TAB inside a field is refused before anything is
// made. The reply, in UTF-8, names the file's host path or says what went
// wrong.
dde::Reply ExecuteQueryMacro(const std::string &line);

} // namespace shell
