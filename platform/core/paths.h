#pragma once

#include <QString>
#include <memory>
#include <string>
#include <string_view>

// The system names its files the Windows way ("C:\CommError.txt",
// GetAliasPath(alias) + "\Program Data"). Every file access maps such a path
// to the host first: both separators are accepted, drive C: is the folder named
// by TILLHOST_ROOT (default ~/.local/share/tillhost/c), another drive letter is
// the folder of that letter beside it, and each existing name is matched
// without regard to case. Paths are 8-bit text; host paths are UTF-8.
// A system path that starts with "/" names a host folder in 8-bit text: its
// names are taken as they stand (a "\" in it still separates), never matched
// without case.
//
// A host path (the root, the program's folder, a temporary folder, what
// hostPath gives) is UTF-8 already and is never mapped again: it goes to the
// Host* functions below, never to those that take a system path, which would
// read its UTF-8 bytes as Windows-1252 a second time. Where a file may be
// named either way (the settings file, an export), its path is a FilePath,
// which carries a host path as such down to where the file is opened.
namespace plat {

// A file's path, of one of two kinds: a system path (8-bit text, mapped to the
// host when the file is opened) or a host path (UTF-8, taken as it stands).
// The system's own paths convert to it as they are; a host path is made
// explicitly with Host.
class FilePath {
public:
    FilePath() = default;
    FilePath(std::string systemPath) : text_(std::move(systemPath)) {}
    FilePath(const char *systemPath) : text_(systemPath) {}
    static FilePath Host(std::string hostPath);

    bool IsHost() const { return host_; }
    // The path as it was given: 8-bit text or, for a host path, UTF-8.
    const std::string &Text() const { return text_; }
    // The path on the host: a system path mapped, a host path as it stands.
    std::string HostText() const;
    // The host path as the user reads it, for messages.
    QString Shown() const;
    // The same kind of path with its file's extension changed (ChangeFileExt).
    FilePath ChangeExt(std::string_view ext) const;

    bool operator==(const FilePath &other) const = default;

private:
    std::string text_;
    bool host_ = false;
};

// The path as a message names it to the user (an exception's reason, a log
// line, a dialog, all 8-bit text): where the file is on the host, a system
// path ("C:\CommError.txt", an alias path) mapped first, in Windows-1252
// where it can be held, else in its UTF-8 as it stands.
std::string ShownPath(const FilePath &path);

// The entries of the folders one run of work looks names up in (extracting
// many files into a folder, say): each folder is listed once, only where names
// are matched without regard to case, and is kept current with the files the
// run makes itself. Without it every lookup of a name that is not there yet
// lists its folder anew.
class FolderNames {
public:
    FolderNames();
    ~FolderNames();
    FolderNames(const FolderNames &) = delete;
    FolderNames &operator=(const FolderNames &) = delete;

    // As plat::hostPath, with the folders listed once.
    std::string hostPath(std::string_view path);
    // The run made this file or folder (a host path).
    void Added(const std::string &hostPath);

private:
    struct Listings;
    // The existing entry of a host folder whose name equals name without
    // regard to case, or name itself.
    std::string match(const std::string &folder, const std::string &name);
    std::unique_ptr<Listings> listings_;
};

std::string systemRoot();
// The root when TILLHOST_ROOT is not set: ~/.local/share/tillhost/c.
std::string defaultSystemRoot();
// The host path of a system path.
std::string hostPath(std::string_view path);
// The folder of the running executable, as a host path.
std::string programDir();

bool FileExists(std::string_view path);
bool DirectoryExists(std::string_view path);
// Creates the folder and its missing parents with the given mode (owner-only
// unless told otherwise); true when it exists afterwards.
bool ForceDirectories(std::string_view path, unsigned mode = 0700);

// As ForceDirectories, raising plat::Exception "Cannot create the folder
// <host path>: <the system's reason>" for the first folder that cannot be made.
void MakeDirectories(std::string_view path, unsigned mode = 0700);

// The same on host paths, taken as they stand.
bool HostFileExists(const std::string &hostPath);
bool HostDirectoryExists(const std::string &hostPath);
bool ForceHostDirectories(const std::string &hostPath, unsigned mode = 0700);
bool DeleteFile(std::string_view path);
bool RenameFile(std::string_view from, std::string_view to);

// Path text helpers on the system's own (Windows-style) paths.
std::string ExtractFilePath(std::string_view path);   // up to and including the last separator
std::string ExtractFileName(std::string_view path);
std::string ExtractFileExt(std::string_view path);    // with the point
std::string ChangeFileExt(std::string_view path, std::string_view ext);
std::string IncludeTrailingBackslash(std::string_view path);
std::string ExcludeTrailingBackslash(std::string_view path);

} // namespace plat
