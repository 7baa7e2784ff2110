#include "platform/db/path_limit.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/core/cp1252.h"
#include "platform/core/paths.h"
#include "platform/db/errors.h"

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
    if (hostFile.size() <= kMaxTablePath) return;
    const std::string root = resolvedRoot();
    const std::string limit = std::to_string(kMaxTablePath);
    std::string message;
    if (hostFile.size() > root.size() && hostFile.compare(0, root.size() + 1, root + "/") == 0) {
        const std::size_t rest = hostFile.size() - root.size();
        message = "The data root's path is too long for the tables: " + root + " is " + std::to_string(root.size()) +
                  " bytes, and the tables take file paths of at most " + limit + " bytes, so the root may be at most " +
                  std::to_string(kMaxTablePath - std::min(rest, kMaxTablePath)) + " bytes for " +
                  hostFile.substr(root.size() + 1);
    } else {
        message = "The path " + hostFile + " is too long for the tables: it is " + std::to_string(hostFile.size()) +
                  " bytes, and the tables take file paths of at most " + limit + " bytes";
    }
    throw EDBEngineError(err::kNoSuchFile, plat::eightBitText(message));
}

} // namespace db
