#include "shell/startup.h"

#include "platform/core/paths.h"
#include "platform/db/aliases.h"

namespace shell {

std::string PrepareDataFolders()
{
    const std::string dataDir = db::EnsureDataAlias();
    plat::ForceDirectories(plat::IncludeTrailingBackslash(dataDir) + "Program Data", 0700);
    return dataDir;
}

} // namespace shell
