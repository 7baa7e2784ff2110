#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/clock.h"
#include "testsupport/simreg/pty.h"

namespace simreg {

// A device between the host and simulated registers, on a pseudo-terminal of
// its own: it hears the host's bytes (recorded with their times), answers
// some itself and passes the rest on to the register it has connected to
// (opened through the register's slave link), whose bytes come back to the
// host. Runs on its own thread; busy for a clock with virtual timers while
// bytes it heard are not yet passed on or bytes it sent not yet read.
class RelayDevice : public plat::Activity {
public:
    struct Chunk {
        double ms;          // of the installed clock, since the device was made
        std::string bytes;  // as one read gave them
    };

    explicit RelayDevice(const char *prefix);
    virtual ~RelayDevice();
    RelayDevice(const RelayDevice &) = delete;
    RelayDevice &operator=(const RelayDevice &) = delete;

    const std::string &SlavePath() const { return pty_.SlavePath(); }
    std::string Heard() const;
    std::vector<Chunk> Chunks() const;
    // Waits until the host's bytes hold `bytes` (or the time is up).
    bool WaitForHeard(std::string_view bytes, int ms = 3000) const;

    bool Busy() const override;
    // Everything the host wrote so far has been heard (passed on or answered).
    bool AllHeard() const;

protected:
    // Starts the thread; the derived constructor calls it last.
    void Start();
    // Stops the thread; the derived destructor calls it first.
    void Stop();
    // The thread calls these three with mutex_ held.
    // The host's bytes while no register is connected.
    virtual void Command(std::string_view bytes) = 0;
    // The host's bytes while connected: true when the device took them itself.
    virtual bool Intercept(std::string_view bytes) { (void)bytes; return false; }
    // The connected register's bytes on their way to the host.
    virtual void FromRegister(std::string_view bytes) { Reply(bytes); }
    void Reply(std::string_view bytes);
    // With mutex_ held (or the thread stopped): the thread reads and writes
    // the register's line only under it, so a connection dropped from
    // another thread (a modem's carrier) is never used after its close, when
    // the descriptor's number may already name a file the program opened.
    void Connect(const std::string &registerPath);
    void Disconnect();
    bool Connected() const { return relay_ >= 0; }

    mutable std::mutex mutex_;

private:
    void loop();
    // Passes what the register sent on `relay` to the host, if it is still
    // the connected line.
    void passFromRegister(int relay);

    PtyPair pty_;
    std::atomic<int> relay_{-1};
    // The register's slave link while connected.
    std::string relayPath_;
    std::atomic<bool> stop_{false};
    int64_t startMs_;
    // Bytes of the host handled to the end, and bytes written to the host.
    std::atomic<std::uint64_t> consumed_{0};
    std::atomic<std::uint64_t> written_{0};
    mutable std::condition_variable changed_;
    std::string heard_;
    std::vector<Chunk> chunks_;
    std::thread thread_;
};

} // namespace simreg
