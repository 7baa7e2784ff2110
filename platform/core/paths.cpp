#include "platform/core/paths.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/cp1252.h"

namespace fs = std::filesystem;

namespace plat {
namespace {

bool isSep(char c) { return c == '\\' || c == '/'; }

// The existing entry of dir whose name equals name without regard to case, or name itself.
std::string matchEntry(const std::string &dir, const std::string &name)
{
    std::error_code ec;
    if (fs::exists(fs::path(dir) / name, ec)) return name;
    const QString wanted = QString::fromUtf8(name.data(), qsizetype(name.size()));
    for (fs::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (QString::fromUtf8(entry.data(), qsizetype(entry.size())).compare(wanted, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return name;
}

size_t lastSep(std::string_view path)
{
    const size_t p = path.find_last_of("\\/:");
    return p;
}

} // namespace

std::string systemRoot()
{
    if (const char *root = std::getenv("TILLHOST_ROOT"); root && *root) return root;
    return defaultSystemRoot();
}

std::string defaultSystemRoot()
{
    const char *home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/tillhost/c";
}

std::string hostPath(std::string_view path)
{
    const std::string utf8 = cp1252ToUtf8(path);
    std::string_view rest = utf8;
    std::string base;
    if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
        const char drive = char(std::tolower(static_cast<unsigned char>(rest[0])));
        base = systemRoot();
        if (drive != 'c') base = (fs::path(base).parent_path() / std::string(1, drive)).string();
        rest.remove_prefix(2);
    } else if (!rest.empty() && rest[0] == '\\') {
        base = systemRoot();
    } else if (!rest.empty() && rest[0] == '/') {
        base = "/";
    }
    std::string out = base;
    std::string component;
    bool existing = true;
    auto flush = [&] {
        if (component.empty()) return;
        if (component != "." && component != ".." && existing) {
            component = matchEntry(out, component);
            std::error_code ec;
            existing = fs::exists(fs::path(out.empty() ? "." : out) / component, ec);
        }
        if (!out.empty() && out.back() != '/') out += '/';
        out += component;
        component.clear();
    };
    for (char c : rest) {
        if (isSep(c)) flush();
        else component += c;
    }
    flush();
    if (!rest.empty() && isSep(rest.back()) && !out.empty() && out.back() != '/') out += '/';
    return out.empty() ? base : out;
}

std::string programDir()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

bool FileExists(std::string_view path)
{
    std::error_code ec;
    return fs::is_regular_file(hostPath(path), ec);
}

bool DirectoryExists(std::string_view path)
{
    std::error_code ec;
    return fs::is_directory(hostPath(path), ec);
}

bool ForceDirectories(std::string_view path, unsigned mode)
{
    const fs::path target = hostPath(ExcludeTrailingBackslash(path));
    std::error_code ec;
    if (fs::is_directory(target, ec)) return true;
    fs::path partial;
    for (const auto &part : target) {
        partial /= part;
        if (fs::is_directory(partial, ec)) continue;
        if (::mkdir(partial.c_str(), mode) != 0 && !fs::is_directory(partial, ec)) return false;
        ::chmod(partial.c_str(), mode);
    }
    return fs::is_directory(target, ec);
}

bool DeleteFile(std::string_view path)
{
    std::error_code ec;
    return fs::remove(hostPath(path), ec) && !ec;
}

bool RenameFile(std::string_view from, std::string_view to)
{
    const std::string source = hostPath(from), target = hostPath(to);
    std::error_code ec;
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
    const std::string name = ExtractFileName(path);
    const size_t dot = name.rfind('.');
    return dot == name.npos ? std::string() : name.substr(dot);
}

std::string ChangeFileExt(std::string_view path, std::string_view ext)
{
    const size_t sep = lastSep(path);
    const size_t dot = path.rfind('.');
    const size_t cut = (dot == path.npos || (sep != path.npos && dot < sep)) ? path.size() : dot;
    return std::string(path.substr(0, cut)) + std::string(ext);
}

std::string IncludeTrailingBackslash(std::string_view path)
{
    std::string out(path);
    if (out.empty() || !isSep(out.back())) out += '\\';
    return out;
}

std::string ExcludeTrailingBackslash(std::string_view path)
{
    std::string out(path);
    while (out.size() > 1 && isSep(out.back()) && !(out.size() == 3 && out[1] == ':')) out.pop_back();
    return out;
}

} // namespace plat
