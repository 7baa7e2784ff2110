#pragma once

#include <QTemporaryDir>
#include <optional>
#include <string>

namespace testsupport {

// What the name of the folder that holds a test's root is made of: users'
// home folders are named in every script, so no root is plain ASCII.
enum class RootFolder {
    Accented,        // "café": a letter Windows-1252 holds, two bytes in UTF-8
    BeyondCp1252,    // "根": a letter Windows-1252 cannot hold
};

// A fresh system root for one test: TILLHOST_ROOT points at a temporary folder
// (drive C:) for the object's lifetime, and is restored afterwards. The root
// holds only the database engine's folder "C:\Program Files\Borland\Common
// Files\BDE", so that the settings file is the root's own.
class TempRoot {
public:
    explicit TempRoot(RootFolder folder = RootFolder::Accented);
    ~TempRoot();
    TempRoot(const TempRoot &) = delete;
    TempRoot &operator=(const TempRoot &) = delete;

    // The host folder that stands for drive C: (UTF-8).
    const std::string &path() const { return root_; }
    // The host path of a file under the root, e.g. host("CommError.txt").
    std::string host(const std::string &relative) const { return root_ + "/" + relative; }

private:
    QTemporaryDir dir_;
    std::string root_;
    std::optional<std::string> previous_;
};

// The folder kinds as a test's table of cases, with names for its cases.
inline constexpr RootFolder kRootFolders[] = {RootFolder::Accented, RootFolder::BeyondCp1252};
std::string RootFolderName(RootFolder folder);
// A QTemporaryDir template of a fresh folder whose name holds those letters.
QString RootFolderTemplate(RootFolder folder);

} // namespace testsupport
