#include "platform/db/path_limit.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/core/cp1252.h"
#include "platform/core/paths.h"
#include "platform/db/errors.h"
#include "platform/db/temporary_tables.h"

namespace db {
namespace {

// The system root with its links resolved (the files' paths are), as given
// while it does not exist.
std::string resolvedRoot()
{
    const std::string root = plat::systemRoot();
    char resolved[PATH_MAX];
    return ::realpath(root.c_str(), resolved) ? std::string(resolved) : root;
}

} // namespace

void CheckTablePath(const std::string &hostFile)
{
    // A temporary table is measured with the longest process id, so that the
    // limit does not move with the digits of this run's one; it is named by
    // its table.
    const std::size_t length = LongestTemporaryTable(hostFile).size();
    if (length <= kMaxTablePath) return;
    const std::string file = TableOfTemporary(hostFile);
    const std::string root = resolvedRoot();
    const std::string limit = std::to_string(kMaxTablePath);
    std::string message;
    if (file.size() > root.size() && file.compare(0, root.size() + 1, root + "/") == 0) {
        const std::size_t rest = length - root.size();
        message = "The data root's path is too long for the tables: " + root + " is " + std::to_string(root.size()) +
                  " bytes, and the tables take file paths of at most " + limit + " bytes, so the root may be at most " +
                  std::to_string(kMaxTablePath - std::min(rest, kMaxTablePath)) + " bytes for " +
                  file.substr(root.size() + 1);
    } else {
        message = "The path " + file + " is too long for the tables: it is " + std::to_string(length) +
                  " bytes, and the tables take file paths of at most " + limit + " bytes";
    }
    throw EDBEngineError(err::kNoSuchFile, plat::eightBitText(message));
}

} // namespace db
