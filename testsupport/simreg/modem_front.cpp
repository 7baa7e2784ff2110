/*
 * Answers AT commands as a modem would and, once a dial connects, joins the host to a register's
 * line. Command() gathers bytes into lines for line() to answer, while Intercept() and
 * FromRegister() watch a call for the escape and for the marker that cuts it. The methods that
 * script it take the mutex; the overrides and line() do not lock it themselves.
 */
#include "testsupport/simreg/modem_front.h"

#include <algorithm>
#include <cctype>

namespace simreg {

namespace {

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

} // namespace

ModemFront::ModemFront(std::string registerPath) : RelayDevice("tillmodem"), registerPath_(std::move(registerPath))
{
    Start();
}

// Stopped here because this class's members and overrides are gone by the time the base destructor
// runs.
ModemFront::~ModemFront() { Stop(); }

void ModemFront::ScriptDials(std::vector<std::string> results)
{
    std::lock_guard lock(mutex_);
    dials_.assign(results.begin(), results.end());
}

void ModemFront::SetSilent(bool silent)
{
    std::lock_guard lock(mutex_);
    silent_ = silent;
}

void ModemFront::DropCarrier()
{
    std::lock_guard lock(mutex_);
    Disconnect();
    Reply("\r\nNO CARRIER\r\n");
}

void ModemFront::DropCarrierAfter(std::string marker)
{
    std::lock_guard lock(mutex_);
    dropMarker_ = std::move(marker);
    sentTail_.clear();
}

void ModemFront::FromRegister(std::string_view bytes)
{
    if (dropMarker_.empty()) {
        Reply(bytes);
        return;
    }
    // The kept tail is shorter than the marker, so a match ends in the new bytes. With marker ABCD
    // and reads xAB then CDE, the match is at 1 and 1 + 4 - 3 = 2 bytes, CD, still go out; E is
    // lost.
    const std::string seen = sentTail_ + std::string(bytes);
    const std::size_t at = seen.find(dropMarker_);
    if (at == std::string::npos) {
        Reply(bytes);
        sentTail_ = seen.substr(seen.size() - std::min(seen.size(), dropMarker_.size() - 1));
        return;
    }
    Reply(bytes.substr(0, at + dropMarker_.size() - sentTail_.size()));
    dropMarker_.clear();
    Disconnect();
    Reply("\r\nNO CARRIER\r\n");
}

std::vector<std::string> ModemFront::Commands() const
{
    std::lock_guard lock(mutex_);
    return commands_;
}

bool ModemFront::Intercept(std::string_view bytes)
{
    if (bytes != "+++")
        return false;
    // The escape: back in command mode, the call still up.
    commands_.push_back("+++");
    Disconnect();
    if (!silent_)
        Reply("\r\nOK\r\n");
    return true;
}

void ModemFront::Command(std::string_view bytes)
{
    for (const char c : bytes) {
        // Only the byte that aborts the dial is lost; the rest of the same read is taken as
        // command input.
        if (dialling_) {
            dialling_ = false;
            if (!silent_)
                Reply("\r\nNO CARRIER\r\n");
            continue;
        }
        if (c == '\r') {
            line(pending_);
            pending_.clear();
        } else if (c == '+' && pending_ == "++") {
            // The escape of a call without a register behind it.
            pending_.clear();
            commands_.push_back("+++");
            if (!silent_)
                Reply("\r\nOK\r\n");
        } else if (c != '\n') {
            pending_ += c;
        }
    }
}

void ModemFront::line(const std::string &raw)
{
    // A command starts at its "AT": what came before it on the line (the
    // host's data written into a call that has gone) is noise.
    const std::size_t at = upper(raw).find("AT");
    const std::string text = at == std::string::npos ? raw : raw.substr(at);
    if (text.empty())
        return;
    commands_.push_back(text);
    if (silent_)
        return;
    const std::string command = upper(text);
    if (command.rfind("AT", 0) != 0)
        return;
    if (command.rfind("ATD", 0) != 0) {
        Reply("\r\nOK\r\n");
        return;
    }
    // The last result stays queued for later dials; an empty queue, like an empty result, leaves
    // the dial unanswered.
    const std::string result = dials_.empty() ? std::string() : dials_.front();
    if (dials_.size() > 1)
        dials_.pop_front();
    if (result.empty()) {
        dialling_ = true;
        return;
    }
    // Sent before the register is joined, so that the result precedes the register's own bytes.
    Reply("\r\n" + result + "\r\n");
    if (result.rfind("CONNECT", 0) == 0 && !registerPath_.empty())
        Connect(registerPath_);
}

} // namespace simreg
