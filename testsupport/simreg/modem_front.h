#pragma once

#include <deque>
#include <string>
#include <vector>

#include "testsupport/simreg/relay_device.h"

namespace simreg {

// A fake modem in front of a simulated register: AT commands answered in
// verbose form (CR LF text CR LF), a scripted result per dial attempt, and
// after CONNECT the register's line until "+++" or a dropped carrier.
class ModemFront : public RelayDevice {
public:
    // registerPath: the slave link of the register a call reaches.
    explicit ModemFront(std::string registerPath = {});
    ~ModemFront() override;

    // The result of each dial in turn ("CONNECT 9600", "BUSY", "" for none);
    // once used up, every further dial gets the last.
    void ScriptDials(std::vector<std::string> results);
    // A modem that answers nothing at all.
    void SetSilent(bool silent);
    // The carrier goes: "NO CARRIER" to the host, the register's line is cut.
    void DropCarrier();
    // The command lines heard (without their CR), "+++" included.
    std::vector<std::string> Commands() const;

protected:
    void Command(std::string_view bytes) override;
    bool Intercept(std::string_view bytes) override;

private:
    void line(const std::string &text);

    std::string registerPath_;
    std::deque<std::string> dials_{"CONNECT 9600"};
    bool silent_ = false;
    std::string pending_;
    std::vector<std::string> commands_;
};

} // namespace simreg
