#pragma once

#include <string>
#include <string_view>

// Files at host paths that another program names (the query server's answer
// files): the path may lead through folders others can write, so it is
// walked without trusting what they planted there.
namespace plat {

// Opens a host folder one part at a time, never through a symbolic link of
// another user: a link is followed only when this process's user or root owns
// it, and its target is walked the same way. Returns the folder's open
// descriptor (the caller closes it). Raises plat::Exception "Cannot create
// <shown>: <reason>" when a part is missing, is no folder, or is a link of
// another user.
int OpenFolderOfOwnLinks(const std::string &hostFolder, const std::string &shown);

// The files the process itself keeps at fixed places while it runs (its lock,
// socket and transaction files): a NamedFile is never put at one, whatever spelling of
// the path leads there (a link, "./", a separator more). The folder must
// exist; it is told by its identity, so a place kept before its folder was
// made anew is kept again by a second call. KeepFromNamedFiles of a path
// already kept only brings it up to date; ReleaseForNamedFiles gives it back.
void KeepFromNamedFiles(const std::string &hostPath);
void ReleaseForNamedFiles(const std::string &hostPath);

// A new, empty file only its owner may read or write, put at a host path in
// place of what stood there: made beside it (O_EXCL|O_NOFOLLOW, mode 0600) and
// renamed over it at once, so that the file exists, empty, whatever happens
// later. What stood there is replaced only when it is a regular file of this
// process's user; a symbolic link, a FIFO, a device, a folder, a file of
// another user or a place kept by KeepFromNamedFiles is refused, and nothing
// is opened, changed or created. Raises
// plat::Exception "Cannot create <shown>: <reason>".
class NamedFile {
public:
    NamedFile(const std::string &hostPath, const std::string &shown);
    ~NamedFile();
    NamedFile(const NamedFile &) = delete;
    NamedFile &operator=(const NamedFile &) = delete;

    // Appends bytes; raises plat::Exception "Cannot write <shown>: <reason>".
    void Write(std::string_view bytes);

private:
    std::string shown_;
    int fd_ = -1;
};

} // namespace plat
