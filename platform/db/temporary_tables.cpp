#include "platform/db/temporary_tables.h"

#include <unistd.h>

#include "platform/core/leftover_files.h"

namespace db {
namespace {

constexpr char kMarker[] = ".new";

} // namespace

std::string TemporaryTableBeside(const std::string &hostDir, const std::string &fileName)
{
    return hostDir + "/." + fileName + kMarker + std::to_string(::getpid());
}

void RemoveLeftOverTemporaryTables(const std::string &hostDir)
{
    plat::RemoveFilesOfGoneProcesses(hostDir, [](const std::string &name) -> std::optional<pid_t> {
        const size_t marker = name.rfind(kMarker);
        if (name.empty() || name[0] != '.' || marker == std::string::npos) return std::nullopt;
        const std::string_view stem(name.data(), marker + sizeof kMarker - 1);
        for (const char *suffix : {"", "-journal", "-wal", "-shm"})
            if (const std::optional<pid_t> pid = plat::ProcessIdIn(name, stem, suffix)) return pid;
        return std::nullopt;
    });
}

} // namespace db
