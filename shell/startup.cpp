#include "shell/startup.h"

#include "foundation/global_values.h"
#include "platform/db/aliases.h"

namespace shell {

std::string PrepareDataFolders()
{
    const std::string dataDir = db::EnsureDataAlias();
    OpenProgDatabase();
    return dataDir;
}

} // namespace shell
