#pragma once

#include <QTemporaryDir>
#include <optional>
#include <string>

namespace testsupport {

// A fresh system root for one test: TILLHOST_ROOT points at a temporary folder
// (drive C:) for the object's lifetime, and is restored afterwards. The root
// holds only the database engine's folder "C:\Program Files\Borland\Common
// Files\BDE", so that the settings file is the root's own.
class TempRoot {
public:
    TempRoot();
    ~TempRoot();
    TempRoot(const TempRoot &) = delete;
    TempRoot &operator=(const TempRoot &) = delete;

    // The host folder that stands for drive C:.
    const std::string &path() const { return root_; }
    // The host path of a file under the root, e.g. host("CommError.txt").
    std::string host(const std::string &relative) const { return root_ + "/" + relative; }

private:
    QTemporaryDir dir_;
    std::string root_;
    std::optional<std::string> previous_;
};

} // namespace testsupport
