#pragma once

#include <memory>
#include <string>

#include "platform/core/paths.h"

namespace plat {
class Registry;
}
class TSettings;

// What runs once the install objects are in place: the engine's defaults in
// the registry file, the aliases pointed at the divided data, the shortcuts
// and empty folders of older releases removed, and the settings of older
// releases moved from the registry into one settings file per maker.

// The engine's shared-access and table-creation defaults, then the aliases
// (skipped when the data division failed or was refused, so that "KORVEL
// DATA" keeps reaching the undivided data), then the settings move.
void ChangeBDE(bool divisionFailed = false);

// Deletes the desktop shortcuts of older releases and removes their data
// folders where empty. drive: the letter of the old folder ("" for a path
// without one: the drive's folders are skipped); path: the rest of the old
// folder's name from its first backslash on.
void DeleteIcon(const std::string &drive, const std::string &path);

// Moves the settings of older releases into the settings files and deletes
// the old registry keys once every file is written.
void MoveInfo();
void MoveToIni(const std::string &aliasName, bool perMaker);

// The registry key of a section of the old settings (created where missing).
void SetRegKey(std::unique_ptr<plat::Registry> &registry, const std::string &aliasName, const std::string &section,
               bool perMaker);
// The maker's settings file ("ip??424.cgr") opened on a section.
void SetIniKey(std::unique_ptr<TSettings> &settings, const std::string &aliasName, const std::string &section);
// That file's name: in the engine's folder when it exists, else in the installer's folder.
plat::FilePath InstallerSettingsFileName(const std::string &aliasName);
