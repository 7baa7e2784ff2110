/*
 * Turns system paths (8-bit text in the Windows manner) into UTF-8 host paths, and checks, makes,
 * deletes and renames files and folders on top of that. A function that takes a system path maps
 * it once with hostPath and hands the result to a Host* function, to makeFolders or to the
 * filesystem library. The mapping walks the path component by component and asks
 * FolderNames::match for the existing entry of each name. A FolderNames object keeps its folder
 * listings between calls, while the free hostPath starts with an empty one each time. The text
 * helpers at the end work on the path's characters alone and never touch the disk.
 */
#include "platform/core/paths.h"

#include <QString>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/cp1252.h"
#include "platform/core/exception.h"

namespace fs = std::filesystem;

namespace plat {
namespace {

bool isSep(char c) { return c == '\\' || c == '/'; }

// The colon counts as a separator too, so "C:a.txt" splits into "C:" and "a.txt".
size_t lastSep(std::string_view path)
{
    const size_t p = path.find_last_of("\\/:");
    return p;
}

} // namespace

FilePath FilePath::Host(std::string hostPath)
{
    // The constructor makes a system path; without the flag set next, HostText would map the UTF-8
    // text again.
    FilePath path(std::move(hostPath));
    path.host_ = true;
    return path;
}

std::string FilePath::HostText() const { return host_ ? text_ : hostPath(text_); }

QString FilePath::Shown() const
{
    const std::string host = HostText();
    return QString::fromUtf8(host.data(), qsizetype(host.size()));
}

FilePath FilePath::ChangeExt(std::string_view ext) const
{
    // ChangeFileExt gives plain text, which becomes a system path here, so the kind has to be
    // carried over.
    FilePath path(ChangeFileExt(text_, ext));
    path.host_ = host_;
    return path;
}

std::string ShownPath(const FilePath &path) { return eightBitText(path.HostText()); }

std::string systemRoot()
{
    // A variable that is set but empty counts as not set.
    if (const char *root = std::getenv("TILLHOST_ROOT"); root && *root) return root;
    return defaultSystemRoot();
}

std::string defaultSystemRoot()
{
    const char *home = std::getenv("HOME");
    // Without HOME the root lies below the current directory.
    return std::string(home && *home ? home : ".") + "/.local/share/tillhost/c";
}

// A folder's entries by their case-folded names; the first entry of a folded
// name wins, as a listing in the folder's own order finds it.
struct FolderNames::Listings {
    std::map<std::string, std::map<QString, std::string>> folders;
};

FolderNames::FolderNames() = default;
FolderNames::~FolderNames() = default;

namespace {

QString folded(const std::string &name)
{
    return QString::fromUtf8(name.data(), qsizetype(name.size())).toCaseFolded();
}

} // namespace

// Tries the name as spelled first, so a folder is listed only when that spelling is missing, and
// an exact match wins over entries that differ in case.
std::string FolderNames::match(const std::string &folder, const std::string &name)
{
    std::error_code ec;
    if (fs::exists(fs::path(folder.empty() ? "." : folder) / name, ec)) return name;
    if (!listings_) listings_ = std::make_unique<Listings>();
    // try_emplace tells whether the folder is new here; only then is it read. A folder that can't
    // be read leaves an empty map and is not tried again by this object.
    auto [at, listed] = listings_->folders.try_emplace(folder);
    std::map<QString, std::string> &entries = at->second;
    if (listed) {
        for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string entry = it->path().filename().string();
            entries.try_emplace(folded(entry), entry);
        }
    }
    const auto found = entries.find(folded(name));
    // A name with no match comes back as asked for, which gives a file about to be created its
    // spelling.
    return found == entries.end() ? name : found->second;
}

void FolderNames::Added(const std::string &hostPath)
{
    if (!listings_) return;
    const fs::path path(hostPath);
    const auto at = listings_->folders.find(path.parent_path().string());
    // A folder not listed yet needs no entry: when match lists it later, it finds the new file on
    // the disk.
    if (at == listings_->folders.end()) return;
    const std::string name = path.filename().string();
    at->second.try_emplace(folded(name), name);
}

// Picks a base from the drive letter or leading separator, then adds the components one at a time.
// With the root "/r/c", "C:\Data\A.TXT" becomes "/r/c/Data/a.txt" when the folder holds "Data" and
// that holds "a.txt".
std::string FolderNames::hostPath(std::string_view path)
{
    const std::string utf8 = cp1252ToUtf8(path);
    std::string_view rest = utf8;
    std::string base;
    // A host path's names stand as they are: only the system's paths match without case.
    bool existing = true;
    if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
        const char drive = char(std::tolower(static_cast<unsigned char>(rest[0])));
        base = systemRoot();
        // Other drives are siblings of the root: with the root "/r/c", drive D: is "/r/d".
        if (drive != 'c') base = (fs::path(base).parent_path() / std::string(1, drive)).string();
        rest.remove_prefix(2);
    } else if (!rest.empty() && rest[0] == '\\') {
        base = systemRoot();
    } else if (!rest.empty() && rest[0] == '/') {
        base = "/";
        existing = false;
    }
    std::string out = base;
    std::string component;
    auto flush = [&] {
        if (component.empty()) return;
        // "." and ".." are passed on unmatched. Once a component is missing, nothing below it can
        // exist, so the remaining names are added without a lookup.
        if (component != "." && component != ".." && existing) {
            component = match(out, component);
            std::error_code ec;
            existing = fs::exists(fs::path(out.empty() ? "." : out) / component, ec);
        }
        // The base "/" already ends in a separator and must not get a second one.
        if (!out.empty() && out.back() != '/') out += '/';
        out += component;
        component.clear();
    };
    for (char c : rest) {
        // A separator with no name before it flushes an empty component, which adds nothing, so
        // doubled separators collapse into one.
        if (isSep(c)) flush();
        else component += c;
    }
    // The last name has no separator after it to flush it.
    flush();
    // A trailing separator is kept, as "/", so a folder written as "C:\Data\" still ends in one.
    if (!rest.empty() && isSep(rest.back()) && !out.empty() && out.back() != '/') out += '/';
    return out.empty() ? base : out;
}

std::string hostPath(std::string_view path)
{
    FolderNames names;
    return names.hostPath(path);
}

std::string programDir()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // When the link can't be read, the current directory stands in.
    return ec ? std::string(".") : exe.parent_path().string();
}

bool FileExists(std::string_view path) { return HostFileExists(hostPath(path)); }

bool DirectoryExists(std::string_view path) { return HostDirectoryExists(hostPath(path)); }

bool ForceDirectories(std::string_view path, unsigned mode)
{
    return ForceHostDirectories(hostPath(ExcludeTrailingBackslash(path)), mode);
}

bool HostFileExists(const std::string &hostPath)
{
    std::error_code ec;
    // Links are followed, a folder gives false, and so does an error such as a folder that may not
    // be searched.
    return fs::is_regular_file(hostPath, ec);
}

bool HostDirectoryExists(const std::string &hostPath)
{
    std::error_code ec;
    return fs::is_directory(hostPath, ec);
}

namespace {

// Makes the folder and its missing parents; the first folder that could not
// be made, with errno's reason, or nothing.
std::optional<std::pair<std::string, int>> makeFolders(const std::string &hostPath, unsigned mode)
{
    const fs::path target = hostPath;
    std::error_code ec;
    // A folder that is there already is left alone, its mode included; the same goes for existing
    // parents in the loop.
    if (fs::is_directory(target, ec)) return std::nullopt;
    fs::path partial;
    for (const auto &part : target) {
        partial /= part;
        if (fs::is_directory(partial, ec)) continue;
        // mkdir cuts the mode by the umask, so the chmod further down sets it in full. A folder
        // that appeared between the check and the mkdir counts as made.
        if (::mkdir(partial.c_str(), mode) != 0) {
            // The mkdir's reason, before the check below can overwrite errno.
            const int reason = errno;
            if (!fs::is_directory(partial, ec))
                return std::pair(partial.string(), reason == EEXIST ? ENOTDIR : reason);
        }
        ::chmod(partial.c_str(), mode);
    }
    if (fs::is_directory(target, ec)) return std::nullopt;
    // An empty path has no part to make and ends here as a failure.
    return std::pair(target.string(), ENOTDIR);
}

} // namespace

bool ForceHostDirectories(const std::string &hostPath, unsigned mode) { return !makeFolders(hostPath, mode); }

void MakeDirectories(std::string_view path, unsigned mode)
{
    if (const auto failed = makeFolders(hostPath(ExcludeTrailingBackslash(path)), mode))
        throw Exception("Cannot create the folder " + eightBitText(failed->first) + ": " + std::strerror(failed->second));
}

bool DeleteFile(std::string_view path)
{
    std::error_code ec;
    // fs::remove also takes an empty folder; a missing file gives false without setting an error.
    return fs::remove(hostPath(path), ec) && !ec;
}

bool RenameFile(std::string_view from, std::string_view to)
{
    const std::string source = hostPath(from), target = hostPath(to);
    std::error_code ec;
    // A POSIX rename replaces an existing target silently, so this check is what keeps that file.
    if (fs::exists(target, ec)) return false;
    fs::rename(source, target, ec);
    return !ec;
}

std::string ExtractFilePath(std::string_view path)
{
    const size_t p = lastSep(path);
    return p == path.npos ? std::string() : std::string(path.substr(0, p + 1));
}

std::string ExtractFileName(std::string_view path)
{
    const size_t p = lastSep(path);
    return std::string(p == path.npos ? path : path.substr(p + 1));
}

std::string ExtractFileExt(std::string_view path)
{
    // Looks at the file's name alone, so a point in a folder's name is not taken for an extension.
    // A name such as ".profile" is all extension.
    const std::string name = ExtractFileName(path);
    const size_t dot = name.rfind('.');
    return dot == name.npos ? std::string() : name.substr(dot);
}

std::string ChangeFileExt(std::string_view path, std::string_view ext)
{
    const size_t sep = lastSep(path);
    const size_t dot = path.rfind('.');
    // A point before the last separator belongs to a folder: "C:\a.b\file" with ".txt" becomes
    // "C:\a.b\file.txt", while "C:\a.b\file.dat" is cut at its last point.
    const size_t cut = (dot == path.npos || (sep != path.npos && dot < sep)) ? path.size() : dot;
    return std::string(path.substr(0, cut)) + std::string(ext);
}

std::string IncludeTrailingBackslash(std::string_view path)
{
    std::string out(path);
    // An empty path becomes "\"; one that ends in "/" is left as it is.
    if (out.empty() || !isSep(out.back())) out += '\\';
    return out;
}

std::string ExcludeTrailingBackslash(std::string_view path)
{
    // Strips all trailing separators but stops at a root: "C:\Data\\" becomes "C:\Data", while
    // "C:\" and "\" stay.
    std::string out(path);
    while (out.size() > 1 && isSep(out.back()) && !(out.size() == 3 && out[1] == ':')) out.pop_back();
    return out;
}

} // namespace plat
