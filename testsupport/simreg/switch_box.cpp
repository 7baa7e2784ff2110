/*
 * Gathers the line's bytes until a wake sequence and a whole selection are in, then connects the
 * route stored under the decoded number.
 */
#include "testsupport/simreg/switch_box.h"

#include <cstdlib>

namespace simreg {

SwitchBox::SwitchBox(Kind kind) : RelayDevice("tillswitch"), kind_(kind) { Start(); }

// Stops here because routes_ and input_ are already destroyed when the base destructor runs.
SwitchBox::~SwitchBox() { Stop(); }

void SwitchBox::Attach(int number, const std::string &registerPath)
{
    std::lock_guard lock(mutex_);
    routes_[number] = registerPath;
}

int SwitchBox::Selected() const
{
    std::lock_guard lock(mutex_);
    return selected_;
}

void SwitchBox::Command(std::string_view bytes)
{
    // Kept across calls, so a selection may arrive in pieces.
    input_ += bytes;
    const std::string wake = kind_ == Distributed ? std::string("\x13\x12\x12\x04") : std::string("\x1b\x14\x04");
    const std::size_t at = input_.find(wake);
    if (at == std::string::npos)
        return;
    const std::string rest = input_.substr(at + wake.size());
    int number = 0;
    if (kind_ == Distributed) {
        if (rest.size() < 4 || rest[0] != '\x13' || rest[3] != '\x01')
            return;
        // Base 16: the digits "1A" select 26.
        number = int(std::strtol(rest.substr(1, 2).c_str(), nullptr, 16));
    } else {
        if (rest.size() < 3 || rest[0] != '\x1b' || rest[1] != '\x14')
            return;
        // 'C' is 67 and selects 3; the cast keeps bytes from 80h up positive.
        number = int(static_cast<unsigned char>(rest[2])) - 64;
    }
    input_.clear();
    selected_ = number;
    const auto route = routes_.find(number);
    if (route != routes_.end())
        Connect(route->second);
}

} // namespace simreg
