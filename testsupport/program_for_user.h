#pragma once

#include <QTemporaryDir>
#include <string>
#include <sys/types.h>

namespace testsupport {

// A program of the build made runnable by another user, wherever the
// checkout lies: the build folder may sit under a folder only its owner may
// enter (a clone in a `mktemp -d` folder). The program and the libraries the
// build puts beside it (loaded from the program's folder) are copied into a
// fresh temporary folder every user may enter and read; the copy is used when
// `user` can run it there. When it cannot (the temporary folder itself is out
// of that user's reach), path() is empty and whyNot() says why, for the test
// to skip that case with the reason.
class ProgramForUser {
public:
    ProgramForUser(const std::string &program, uid_t user, gid_t group);
    ProgramForUser(const ProgramForUser &) = delete;
    ProgramForUser &operator=(const ProgramForUser &) = delete;

    const std::string &path() const { return path_; }
    const std::string &whyNot() const { return whyNot_; }

private:
    QTemporaryDir dir_;
    std::string path_;
    std::string whyNot_;
};

// Whether `user` (and `group`) may run the file: asked of a child process
// that becomes that user, which only root may do. False outside root.
bool UserMayRun(const std::string &path, uid_t user, gid_t group);

} // namespace testsupport
