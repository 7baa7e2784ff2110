/*
 * Builds temporary table names from a folder, a file name and the current process id, and takes
 * such names apart again. The two path mappings share one parser and hand back unchanged any path
 * it rejects. The folder sweep tests bare names itself, because it has to match SQLite's side
 * files as well.
 */
#include "platform/db/temporary_tables.h"

#include <unistd.h>

#include <optional>
#include <utility>

#include "platform/core/leftover_files.h"

namespace db {
namespace {

constexpr char kMarker[] = ".new";

// Where the file name of a temporary table starts and its marker stands;
// nothing for any other path.
std::optional<std::pair<std::size_t, std::size_t>> temporaryParts(const std::string &hostFile)
{
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so a bare file name parses too.
    const std::size_t name = hostFile.rfind('/') + 1;
    const std::size_t marker = hostFile.rfind(kMarker);
    // In "/d/.A.DB.new12" name is 3 and marker is 8; at least one character must stand between the
    // dot and the marker.
    if (marker == std::string::npos || marker <= name + 1 || hostFile[name] != '.')
        return std::nullopt;
    // sizeof counts the terminating zero, hence the - 1.
    const std::size_t digits = marker + sizeof kMarker - 1;
    if (digits == hostFile.size() ||
        hostFile.find_first_not_of("0123456789", digits) != std::string::npos)
        return std::nullopt;
    return std::pair(name, marker);
}

} // namespace

std::string TemporaryTableBeside(const std::string &hostDir, const std::string &fileName)
{
    return hostDir + "/." + fileName + kMarker + std::to_string(::getpid());
}

std::string TableOfTemporary(const std::string &hostFile)
{
    const auto parts = temporaryParts(hostFile);
    if (!parts)
        return hostFile;
    // Drops the leading dot and everything from the marker on: "/d/.A.DB.new12" becomes "/d/A.DB".
    return hostFile.substr(0, parts->first) + hostFile.substr(parts->first + 1, parts->second - parts->first - 1);
}

std::string LongestTemporaryTable(const std::string &hostFile)
{
    const auto parts = temporaryParts(hostFile);
    if (!parts)
        return hostFile;
    return hostFile.substr(0, parts->second + sizeof kMarker - 1) + std::string(kLongestProcessIdDigits, '9');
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
