#pragma once

#include <string>

namespace shell {

// Makes sure the data alias and the data folders exist, so that a first start
// on a machine without an installation works: the alias points at the
// installer's default folder, and the folder and its "Program Data" are made
// readable by their owner only. Returns the data directory.
std::string PrepareDataFolders();

} // namespace shell
