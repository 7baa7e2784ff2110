#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The list of what an install placed ("install.manifest" in the program's
// folder), which the uninstaller works from. One line per item: its kind, host
// path, size, version and modification time (seconds since 1970), separated by
// tabs, with backslash, tab and line breaks escaped.
namespace installer {

struct ManifestItem {
    enum class Kind { File, Data, Folder };
    Kind kind = Kind::File;   // File: removed by the uninstaller; Data: never; Folder: made by the install
    std::string path;
    int64_t size = 0;
    std::string version;
    int64_t modified = 0;
};

class InstallManifest {
public:
    // Reads a manifest; an unreadable or missing one is empty.
    static InstallManifest Load(const std::string &hostPath);
    // Writes it (0644) through a file renamed over the old one; raises EDarozuroAbnormal.
    void Save(const std::string &hostPath) const;

    const std::vector<ManifestItem> &Items() const { return items_; }
    const ManifestItem *Find(const std::string &path) const;
    // Adds an item or replaces the one of the same path.
    void Put(ManifestItem item);
    // The size and modification time of an existing file as an item of the given kind and version.
    static bool Describe(const std::string &hostPath, ManifestItem::Kind kind, const std::string &version,
                         ManifestItem &out);
    // Whether a file is still as the item recorded it.
    static bool Unchanged(const ManifestItem &item);

private:
    std::vector<ManifestItem> items_;
};

} // namespace installer
