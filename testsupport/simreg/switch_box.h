#pragma once

#include <map>
#include <string>

#include "testsupport/simreg/relay_device.h"

namespace simreg {

// A switch box in front of several simulated registers. A selection routes
// the line to the register of that number: "Distributed" 13 12 12 04, then
// 13, two hexadecimal digits and 01; "4 Port" 1B 14 04, then 1B 14 and the
// character 64 + n. A number without a register leaves the line silent.
class SwitchBox : public RelayDevice {
public:
    enum Kind { Distributed, FourPort };

    explicit SwitchBox(Kind kind);
    ~SwitchBox() override;

    // The register behind selection `number`.
    void Attach(int number, const std::string &registerPath);
    // The last number selected; 0 when none.
    int Selected() const;

protected:
    void Command(std::string_view bytes) override;

private:
    Kind kind_;
    std::map<int, std::string> routes_;
    std::string input_;
    int selected_ = 0;
};

} // namespace simreg
