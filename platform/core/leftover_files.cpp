/*
 * Sweeps a folder for files whose names carry the id of a process that no longer runs; the
 * caller's function picks the names that count and yields the id.
 */
#include "platform/core/leftover_files.h"

#include <cerrno>
#include <csignal>
#include <filesystem>

namespace plat {

std::optional<pid_t> ProcessIdIn(std::string_view name, std::string_view stem, std::string_view suffix)
{
    if (name.size() <= stem.size() + suffix.size() || !name.starts_with(stem) || !name.ends_with(suffix))
        return std::nullopt;
    const std::string_view digits = name.substr(stem.size(), name.size() - stem.size() - suffix.size());
    // Nine digits at most keep the sum below inside a 32-bit int.
    if (digits.size() > 9) return std::nullopt;
    pid_t pid = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        pid = pid * 10 + (c - '0');
    }
    if (pid <= 0) return std::nullopt;
    return pid;
}

// Signal 0 delivers nothing. EPERM means the process exists under another user, so only ESRCH
// counts as gone.
bool ProcessGone(pid_t pid) { return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH; }

void RemoveFilesOfGoneProcesses(const std::string &hostFolder,
                                const std::function<std::optional<pid_t>(const std::string &name)> &owner)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::directory_iterator it(hostFolder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        const std::optional<pid_t> pid = owner(it->path().filename().string());
        // The increment clears ec when it succeeds, so one failed removal does not end the sweep.
        if (pid && ProcessGone(*pid)) fs::remove(it->path(), ec);
    }
}

} // namespace plat
