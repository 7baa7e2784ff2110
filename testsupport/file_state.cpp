/*
 * Describes a path and what lies below it as one text for each path, for comparing before and
 * after.
 */
#include "testsupport/file_state.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace testsupport {

namespace fs = std::filesystem;

std::map<std::string, std::string> FileState(const std::string &hostPath)
{
    std::map<std::string, std::string> state;
    const auto look = [&](const fs::path &path) {
        struct stat st{};
        // The entry is made before the look, so a missing path is in the map too.
        std::string &what = state[path.string()];
        if (::lstat(path.c_str(), &st) != 0) {
            what = "nothing";
            return;
        }
        what = "mode " + std::to_string(st.st_mode) + ", inode " + std::to_string(st.st_ino);
        if (S_ISLNK(st.st_mode))
            what += ", to " + fs::read_symlink(path).string();
        if (S_ISREG(st.st_mode)) {
            std::ifstream in(path, std::ios::binary);
            what += ", bytes " + std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    };
    look(hostPath);
    // The link's own status is asked for, so a link to a folder is recorded as a link and its
    // target is not walked.
    if (fs::is_directory(fs::symlink_status(hostPath)))
        for (const auto &entry : fs::recursive_directory_iterator(hostPath))
            look(entry.path());
    return state;
}

} // namespace testsupport
