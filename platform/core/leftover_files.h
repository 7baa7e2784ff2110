#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

// Files a process writes beside their places under a name that carries its
// process id, so that one killed midway can be told apart from one still at
// work: a later run removes those whose process is gone.
namespace plat {

// The process id a name ends with, after `stem` and before `suffix`
// (".Polls.DB.new" 4711 ""): the digits must be all of it and name a
// process (above 0).
std::optional<pid_t> ProcessIdIn(std::string_view name, std::string_view stem, std::string_view suffix);

// Whether no process of that id runs any more.
bool ProcessGone(pid_t pid);

// Removes the plain files (not links, not folders) of a host folder for which
// `owner` names a process that is gone. Never raises.
void RemoveFilesOfGoneProcesses(const std::string &hostFolder,
                                const std::function<std::optional<pid_t>(const std::string &name)> &owner);

} // namespace plat
