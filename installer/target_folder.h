#pragma once

#include <string>

// A folder the installer writes into (an extract's target folder, the folder
// of a new archive or volume, the install's own folders), opened one part at
// a time as plat::OpenFolderOfOwnLinks does: a symbolic link on the way is
// followed only when this process's user or root owns it. Missing parts are
// made first, each with the given mode whatever the process's umask.
class TargetFolder {
public:
    // Raises EVaraCompress "Cannot create the folder <folder>: <reason>",
    // naming the part that could not be made or opened.
    TargetFolder(const std::string &hostFolder, unsigned mode);
    ~TargetFolder();
    TargetFolder(const TargetFolder &) = delete;
    TargetFolder &operator=(const TargetFolder &) = delete;

    int Fd() const { return fd_; }
    const std::string &HostPath() const { return path_; }

private:
    int fd_ = -1;
    std::string path_;
};

// Folders made by the caller's choice (extract, pack, span): 0777 less the
// umask tillsetup was started with, as its files are 0666 less it.
unsigned CallersFolderMode();
unsigned CallersFileMode();
