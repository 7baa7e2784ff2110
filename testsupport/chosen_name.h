#pragma once

#include <functional>
#include <string>

#include "testsupport/recording_dialogs.h"

namespace testsupport {

// A form that keeps the name of a file chosen in a file dialog as 8-bit text
// (a table, a setting), tried under a fresh folder of each kind
// (kRootFolders): the dialog answers <folder>/<file> and browse() runs. Under
// a folder Windows-1252 can name, kept() is that path in 8-bit text followed
// by addedExt, and maps back to the host file; under one it cannot, kept()
// stays as it was and the user reads that the name holds characters outside
// Windows-1252, in its own letters, with why.
void ExpectChosenNameKeptAsText(RecordingDialogs &dialogs, const std::string &file, const std::string &addedExt,
                                const std::string &why, const std::function<void()> &browse,
                                const std::function<std::string()> &kept);

} // namespace testsupport
