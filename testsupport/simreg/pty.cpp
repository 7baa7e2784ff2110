#include "testsupport/simreg/pty.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>

#include "platform/serial/line_traffic.h"

namespace simreg {

namespace {

void makeRaw(int fd)
{
    termios tio{};
    if (::tcgetattr(fd, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(fd, TCSANOW, &tio);
    }
}

} // namespace

PtyPair::PtyPair(const char *prefix)
{
    char name[256] = {};
    if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    devicePath_ = name;
    // The number may have served an earlier pseudo-terminal of this program.
    serial::ForgetTraffic(devicePath_);
    makeRaw(master_);
    makeRaw(slave_);
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
    static std::atomic<int> serial{0};
    slavePath_ = (std::filesystem::temp_directory_path() /
                  (std::string(prefix) + "-" + std::to_string(::getpid()) + "-" + std::to_string(serial++)))
                     .string();
    ::unlink(slavePath_.c_str());
    if (::symlink(name, slavePath_.c_str()) != 0)
        throw std::runtime_error("cannot link " + slavePath_ + " to " + name);
}

PtyPair::~PtyPair()
{
    Close();
}

void PtyPair::Close()
{
    // The name goes first, as an unplugged device's: the system gives the
    // pseudo-terminal's number to the next one any program opens, which a
    // name left behind would lead a later open to.
    ::unlink(slavePath_.c_str());
    if (master_ >= 0)
        ::close(master_);
    if (slave_ >= 0)
        ::close(slave_);
    master_ = slave_ = -1;
}

int OpenRaw(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0)
        makeRaw(fd);
    return fd;
}

} // namespace simreg
