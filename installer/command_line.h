#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// tillsetup's commands:
//   pack ARCHIVE [--update] [--group N] [--level none|fastest|default|max] [--file-version V] [--base DIR] FILE...
//   span ARCHIVE FOLDER [--volume-size N]
//   list ARCHIVE
//   extract ARCHIVE FOLDER [--overwrite always|never|version|date|version-date] [NAME...]
//   attach SETUP ARCHIVE OUT
//   install [--prefix P] [--root R] [--archive A] [--no-shortcuts] [--assume-yes|--assume-no]
//   uninstall --prefix P
// Answers the exit status: 0 on success, 1 on failure, 2 on a usage error;
// errors go to err.
namespace installer {

int RunCommand(const std::vector<std::string> &arguments, std::ostream &out, std::ostream &err);

} // namespace installer
