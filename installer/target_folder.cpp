#include "installer/target_folder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "installer/archive_errors.h"
#include "platform/core/named_file.h"
#include "platform/core/owner_only_file.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void cannotCreate(const std::string &folder, const std::string &reason)
{
    throw EVaraCompress("Cannot create the folder " + folder + ": " + reason);
}

// plat::OpenFolderOfOwnLinks, its refusal worded for this folder.
int openOwn(const std::string &hostFolder, const std::string &shown)
{
    try {
        return plat::OpenFolderOfOwnLinks(hostFolder, "the folder " + shown);
    } catch (const plat::Exception &e) {
        throw EVaraCompress(e.what());
    }
}

} // namespace

TargetFolder::TargetFolder(const std::string &hostFolder, unsigned mode) : path_(hostFolder)
{
    while (path_.size() > 1 && path_.back() == '/') path_.pop_back();
    if (path_.empty()) path_ = ".";
    // The parts that are missing, the one nearest the root last.
    std::vector<fs::path> missing;
    for (fs::path at = path_; !at.empty(); at = at.parent_path()) {
        struct stat st{};
        if (::lstat(at.c_str(), &st) == 0 || at == at.parent_path()) break;
        missing.push_back(at);
    }
    for (auto part = missing.rbegin(); part != missing.rend(); ++part) {
        const fs::path parent = part->has_parent_path() ? part->parent_path() : fs::path(".");
        const int parentFd = openOwn(parent.string(), parent.string());
        const std::string name = part->filename().string();
        if (::mkdirat(parentFd, name.c_str(), mode_t(mode)) != 0) {
            const int error = errno;
            ::close(parentFd);
            // Made meanwhile by someone else: the last open checks what it is.
            if (error == EEXIST) continue;
            cannotCreate(part->string(), std::strerror(error));
        }
        // The mode asked for, not less: the process's own umask keeps its other files private.
        const int made = ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(parentFd);
        if (made >= 0) {
            ::fchmod(made, mode_t(mode));
            ::close(made);
        }
    }
    fd_ = openOwn(path_, path_);
}

TargetFolder::~TargetFolder()
{
    if (fd_ >= 0) ::close(fd_);
}

unsigned CallersFolderMode() { return 0777 & ~plat::CallersUmask(); }
unsigned CallersFileMode() { return 0666 & ~plat::CallersUmask(); }
