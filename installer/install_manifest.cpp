/*
 * Keeps the manifest as tab-separated text and compares files on disk with it. Save writes five
 * fields per item in the order Load reads them, escaping path and version so that neither can hold
 * a raw tab or line break. The path is the key: Load adds its items through Put, so of two lines
 * with one path the later wins. Describe and Unchanged both take size and modification time from
 * lstat, so an item recorded by one can be compared by the other.
 */
#include "installer/install_manifest.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "installer/archive_errors.h"
#include "installer/binary_file.h"

namespace installer {
namespace {

constexpr const char *kFirstLine = "tillsetup install manifest 1";

std::string escaped(const std::string &text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

std::string unescaped(const std::string &text)
{
    // Reads pairs from left to right, so an escaped backslash followed by t gives a backslash and
    // a t, not a tab. An unknown escape gives its second character, and a lone backslash at the
    // end stays.
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return out;
}

const char *kindName(ManifestItem::Kind kind)
{
    switch (kind) {
    case ManifestItem::Kind::File: return "file";
    case ManifestItem::Kind::Data: return "data";
    case ManifestItem::Kind::Folder: return "folder";
    }
    return "file";
}

std::vector<std::string> fields(const std::string &line)
{
    // Starts with one empty field and keeps empty ones: "a", tab, tab, "b" gives three. Folder
    // items need this, as their version is empty.
    std::vector<std::string> out(1);
    for (char c : line) {
        if (c == '\t') out.emplace_back();
        else out.back() += c;
    }
    return out;
}

} // namespace

InstallManifest InstallManifest::Load(const std::string &hostPath)
{
    InstallManifest manifest;
    std::ifstream in(hostPath, std::ios::binary);
    std::string line;
    // The first line must match exactly; anything else gives an empty manifest, not an error.
    if (!std::getline(in, line) || line != kFirstLine) return manifest;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = fields(line);
        // A line with another field count or an unknown kind is skipped and the rest is still
        // read.
        if (f.size() != 5) continue;
        ManifestItem item;
        if (f[0] == "file") item.kind = ManifestItem::Kind::File;
        else if (f[0] == "data") item.kind = ManifestItem::Kind::Data;
        else if (f[0] == "folder") item.kind = ManifestItem::Kind::Folder;
        else continue;
        item.path = unescaped(f[1]);
        item.size = std::strtoll(f[2].c_str(), nullptr, 10);
        item.version = unescaped(f[3]);
        item.modified = std::strtoll(f[4].c_str(), nullptr, 10);
        // Only absolute paths get in, so what Uninstall removes never depends on the working
        // directory.
        if (!item.path.empty() && item.path[0] == '/') manifest.Put(std::move(item));
    }
    return manifest;
}

void InstallManifest::Save(const std::string &hostPath) const
{
    std::ostringstream text;
    text << kFirstLine << '\n';
    for (const ManifestItem &item : items_)
        text << kindName(item.kind) << '\t' << escaped(item.path) << '\t' << item.size << '\t' << escaped(item.version)
             << '\t' << item.modified << '\n';
    const std::string bytes = text.str();
    BinaryFile file;
    if (!file.CreateBeside(hostPath)) throw EDarozuroAbnormal("Cannot write " + hostPath);
    const std::string temp = file.HostPath();
    // Synced before the rename, so hostPath names either the old manifest or the complete new one.
    const bool ok = file.WriteExact(0, bytes.data(), bytes.size()) && file.Sync();
    file.Close();
    ::chmod(temp.c_str(), 0644);
    if (!ok || std::rename(temp.c_str(), hostPath.c_str()) != 0) {
        std::remove(temp.c_str());
        throw EDarozuroAbnormal("Cannot write " + hostPath);
    }
}

const ManifestItem *InstallManifest::Find(const std::string &path) const
{
    for (const ManifestItem &item : items_)
        if (item.path == path) return &item;
    return nullptr;
}

void InstallManifest::Put(ManifestItem item)
{
    for (ManifestItem &existing : items_)
        if (existing.path == item.path) {
            existing = std::move(item);
            return;
        }
    items_.push_back(std::move(item));
}

bool InstallManifest::Describe(const std::string &hostPath, ManifestItem::Kind kind, const std::string &version,
                               ManifestItem &out)
{
    struct stat st{};
    if (::lstat(hostPath.c_str(), &st) != 0) return false;
    out.kind = kind;
    out.path = hostPath;
    out.size = S_ISDIR(st.st_mode) ? 0 : int64_t(st.st_size);
    out.version = version;
    out.modified = int64_t(st.st_mtim.tv_sec);
    return true;
}

bool InstallManifest::Unchanged(const ManifestItem &item)
{
    struct stat st{};
    // A link or folder now at the path counts as changed, as does a missing file.
    return ::lstat(item.path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && int64_t(st.st_size) == item.size &&
           int64_t(st.st_mtim.tv_sec) == item.modified;
}

} // namespace installer
