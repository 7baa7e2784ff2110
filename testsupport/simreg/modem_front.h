#pragma once

#include <deque>
#include <string>
#include <vector>

#include "testsupport/simreg/relay_device.h"

namespace simreg {

// A fake modem in front of a simulated register: AT commands answered in
// verbose form (CR LF text CR LF), a scripted result per dial attempt, and
// after CONNECT the register's line until "+++" or a dropped carrier. A line's
// command starts at its "AT" (bytes before it are noise, as data the host
// wrote into a call that has gone); a line without one gets no answer. A dial
// with no result keeps dialling until a byte arrives, which aborts it ("NO
// CARRIER") and is lost.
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
    // The carrier goes right after the register has sent `marker` to the
    // host: the cut falls inside whatever block carries it.
    void DropCarrierAfter(std::string marker);
    // Bytes to the host as if the line brought them.
    void Inject(std::string_view bytes) { Reply(bytes); }
    // The command lines heard (without their CR), "+++" included.
    std::vector<std::string> Commands() const;

protected:
    void Command(std::string_view bytes) override;
    bool Intercept(std::string_view bytes) override;
    void FromRegister(std::string_view bytes) override;

private:
    void line(const std::string &raw);

    std::string registerPath_;
    std::deque<std::string> dials_{"CONNECT 9600"};
    bool silent_ = false;
    // An unanswered dial still dialling: the next byte aborts it.
    bool dialling_ = false;
    // The register's bytes after which the carrier drops (empty: none), and
    // the end of what it sent so far, for a marker split across reads.
    std::string dropMarker_;
    std::string sentTail_;
    std::string pending_;
    std::vector<std::string> commands_;
};

} // namespace simreg
