#include "shell/startup.h"

#include "automation/registration.h"
#include "comms/history.h"
#include "foundation/global_values.h"
#include "framework/all_polls.h"
#include "framework/machine.h"
#include "platform/db/aliases.h"

namespace shell {

std::string PrepareDataFolders()
{
    std::string dataDir;
    try {
        dataDir = db::EnsureDataAlias();
    } catch (const std::exception &e) {
        TerminateWithoutDatabase(e.what());
    }
    OpenProgDatabase();
    return dataDir;
}

void CloseDataFiles()
{
    CloseAutomationFiles();
    FreeHistoryManager();
    CloseMachineFile();
    FreeAllPolls();
    CloseProgDatabase();
}

} // namespace shell
