#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/clock.h"
#include "testsupport/simreg/codecs.h"
#include "testsupport/simreg/profiles.h"
#include "testsupport/simreg/pty.h"

namespace simreg {

// What the register does wrong, and when: `transfer` (0-based answer run) and
// `block` (0-based block of that run), or `nth` (0-based count over every
// block it sent or heard); -1 leaves a key open. `times` is how often it fires.
struct Fault {
    enum Kind {
        // On a block the register sends.
        DropByte,    // param: position in the frame
        FlipBit,     // param: position, bit: bit number
        Duplicate,   // the frame goes out twice
        Repeat,      // the host's DLE ACK of the frame is missed: the frame goes out again at it, the copy's DLE ACK goes on
        Stall,       // param: milliseconds before the frame
        Hold,        // the frame waits for ReleaseHeld(), the register hearing nothing and never busy meanwhile
        EotForBlock, // DLE EOT in place of the frame
        EndBlockForBlock, // SAM5200: its end block in place of the frame (the run ends there)
        LateEndBlock, // SAM5200: the end block param ms after the last block's DLE ACK, nothing heard meanwhile
        SkipBlock,   // the frame never goes out: the register goes on as if the host had taken it
        // A run from memory whose block goes out a record short (param: the
        // record size): its last record lost (bit 0), or (bit 1) carried to
        // the head of the next block, the later records in blocks as full as
        // this one was.
        ShortBlock,
        Garbage,     // bytes before the frame
        // On a block the register hears.
        Nak,         // answered by DLE NAK (times: how often)
        MissNak,     // the host's DLE NAK of a frame not heard: the frame is not sent again (keyed as the frame)
        LoseAck,     // not answered
        StatusChar,  // answered by a status reply with bytes[0]
        Busy,        // a status request answered busy (times: how often)
        Star,        // a request answered by a not-ready block (byte 4 "*")
        RefuseReset, // a SAM5100 closing request answered by DLE NAK, the totals kept (times: how often)
        HoldAnswer,  // taken as ever (a closing request resets the totals), the answer waits for ReleaseHeld()
    } kind;
    int transfer = -1;
    int block = -1;
    int nth = -1;
    int param = 0;
    int bit = 0;
    std::string bytes{};
    int times = 1;
};

// A simulated register on a pseudo-terminal: the host opens SlavePath() (a
// link to the pseudo-terminal's slave side, named for this register) as its
// port. It runs on its own thread, paced at the baud rate both ways (ten bit
// times a byte; 0 sends at once), answers requests by script, and records and
// traces everything. A stall waits on the installed clock; under a clock with
// virtual timers the register counts as busy while it has not answered all
// the host sent, or the host has not read all it wrote.
class Register : public plat::Activity {
public:
    explicit Register(const Profile &profile, int baud = 115200);
    ~Register();
    Register(const Register &) = delete;
    Register &operator=(const Register &) = delete;

    const std::string &SlavePath() const { return pty_.SlavePath(); }
    // The pseudo-terminal's own path (/dev/pts/<n>), as a user types it into
    // the port chooser.
    const std::string &DevicePath() const { return pty_.DevicePath(); }
    const Profile &GetProfile() const { return profile_; }

    // On a request whose body starts with `match`, send these block bodies one
    // by one, each after the host's DLE ACK of the one before (DLE NAK or
    // nothing for `resendAfter` repeats it).
    void OnRequest(std::string match, std::vector<std::string> bodies);
    // Bodies built with the profile's header from records, one per block.
    void OnRequestRecords(std::string match, const std::vector<std::string> &records);
    void AddFault(Fault fault);
    // How many bytes go out per write (1: one byte per write).
    void SetChunk(int bytes) { chunk_ = bytes; }
    // Writes bytes as they are (paced), from any thread.
    void Send(std::string_view bytes);
    // Sends a whole frame of the body.
    void SendBlock(std::string_view body);

    // Every byte heard, and the events the decoder made of them.
    std::string Heard() const;
    std::vector<Event> Events() const;
    // Waits until `pred` holds for the events heard (or the time is up).
    bool WaitFor(const std::function<bool(const std::vector<Event> &)> &pred, int ms = 3000) const;
    // Blocks heard (bodies) and the frames (raw).
    std::vector<std::string> BlocksHeard() const;
    std::vector<std::string> FramesHeard() const;

    // "<seconds> H>R <hex>" and "<seconds> R>H <hex>" lines, "# ..." notes.
    std::string TraceText() const;
    // Plays the R>H lines of a trace back, each once the host has sent as many
    // bytes as before it in the trace (at most `waitMs` per line).
    void Replay(const std::string &trace, int waitMs = 2000);

    // Sends the frame a Hold fault keeps back (or the answer a HoldAnswer
    // fault keeps), on the calling thread, and goes on hearing the host;
    // nothing when nothing is held.
    void ReleaseHeld();
    // What is held is never sent, as into a line that has gone (a held
    // frame ends its run), and the register hears the host again.
    void DropHeld();
    // Whether a frame or an answer waits for ReleaseHeld or DropHeld (both do
    // nothing before it does).
    bool Holding() const { return holding_; }

    // Closes the line: the host sees the device go away, and the register's
    // name opens nothing from then on, as an unplugged device's.
    void Hangup();

    // Every byte the register has written to the host so far.
    std::uint64_t BytesWritten() const { return written_; }

    bool Busy() const override;
    int64_t NextDueMs() const override;
    // Everything written to the register so far has been heard and answered.
    bool AllHeard() const;
    // Waits until AllHeard holds (or the time is up, real ms): for a caller
    // that holds the host's loop, the register answering on its own thread.
    bool WaitAllHeard(int ms) const;

    // The register's memory, which answers every request no script matches.
    // Programs are keyed by what their requests name them by (SAM5100: the
    // three address bytes; CRC and sum group: the program code), reports by
    // reportKey; each is a list of blocks of records. A program the host
    // sends replaces the one in memory when its last block came, and is
    // recorded.
    void SetProgram(std::string key, std::vector<std::string> blocks);
    std::vector<std::string> Program(const std::string &key) const;
    // The records the memory holds of a program (SAM1000: sized by the
    // memory division it reports at logon): a block the host sends of other
    // records, or of more than PerBlock (0: any number), is refused by DLE
    // NAK and nothing of the send is taken.
    void SetRecordSize(std::string key, int Size, int PerBlock = 0);
    // The next send of the program is refused at its block Index (from 0),
    // as by a register whose memory is full: DLE NAK, nothing taken.
    void RefuseSendBlock(std::string key, int Index);
    void SetReport(std::string key, std::vector<std::string> blocks);
    // CRC group: a report whose block heads carry each block's record count
    // (bytes 7 and 8 of the frame, in place of the record index).
    void SetReport(std::string key, std::vector<std::string> blocks, std::vector<int> counts);
    std::vector<std::string> Report(const std::string &key) const;
    // The report as a Z reset leaves it, its totals zero; a reset of a report
    // without one empties it.
    void SetZeroedReport(std::string key, std::vector<std::string> blocks);
    // How often the register emptied the report's totals (a Z reset).
    int Resets(const std::string &key) const;
    // The programs the host sent, in order: key and blocks.
    std::vector<std::pair<std::string, std::vector<std::string>>> Sent() const;
    // CRC group: the program keys this register's firmware has. A receive or
    // send request naming another is refused with status "E" (no memory is
    // allocated to it); until this is set every key is taken.
    void HoldOnly(std::set<std::string> keys);
    // A consolidation that no clear-flag request has ended yet (answered "8").
    bool ConsolidationPending() const;
    // SAM5200: Length bytes of memory from Address, as graphic logos wrote
    // them (zero where nothing was written).
    std::string MemoryAt(std::uint32_t Address, std::size_t Length) const;

private:
    struct Script {
        std::string match;
        std::vector<std::string> bodies;
    };
    struct Run {
        int transfer = -1;
        std::vector<std::string> bodies;
        std::size_t next = 0;
        bool active = false;
    };

    void loop();
    // The memory's answer to a request; false when the block is none it knows.
    bool memoryRequest(const std::string &body);
    bool memoryRequest5100(const std::string &body);
    bool memoryRequestCrc(const std::string &body);
    bool memoryRequestSum(const std::string &body);
    bool memoryRequest5200(const std::string &body);
    void startRun(const std::string &request, const std::vector<std::string> &blocks,
                  const std::vector<int> *counts = nullptr);
    // The blocks of records of the run about to start, as a ShortBlock fault
    // of it leaves them.
    std::vector<std::string> shortened(std::vector<std::string> blocks);
    void commitSend();
    void resetReport(const std::string &key);
    void replayStep();
    void handle(const Event &event);
    // Traces a block the decoder gave up (noise from DLE STX on).
    void noteDropped(const Event &event);
    void handleBlock(const Event &event);
    void answerBlock(const Event &event);
    void sendRunBlock();
    // The run's last block taken: its end (SAM5200 end block, Z reset, DLE
    // EOT), at once or, after a LateEndBlock, once its stall is over.
    void endRun();
    void closeRun();
    bool takeFault(Fault::Kind kind, bool outgoing, Fault *out);
    void note(const std::string &text);
    void traceLine(const char *direction, std::string_view bytes);
    void write(std::string_view bytes);
    double seconds() const;

    const Profile &profile_;
    int baud_;
    PtyPair pty_;
    std::atomic<int> chunk_{64};
    std::atomic<bool> stop_{false};
    std::chrono::steady_clock::time_point start_;

    mutable std::recursive_mutex mutex_;
    mutable std::condition_variable_any changed_;
    Decoder decoder_;
    std::vector<Script> scripts_;
    std::vector<Fault> faults_;
    std::string heard_;
    std::vector<Event> events_;
    std::string trace_;
    Run run_;
    struct ReplayLine {
        std::size_t hostBytes;
        std::string bytes;
    };
    std::vector<ReplayLine> replay_;
    std::size_t replayNext_ = 0;
    int replayWaitMs_ = 0;
    std::chrono::steady_clock::time_point replaySince_;
    std::map<std::string, std::vector<std::string>> programs_;
    std::map<std::string, std::vector<std::string>> reports_;
    std::map<std::string, std::vector<std::string>> zeroedReports_;
    std::map<std::string, int> resets_;
    std::map<std::string, std::vector<int>> reportCounts_;
    std::optional<std::set<std::string>> held_;
    std::vector<std::pair<std::string, std::vector<std::string>>> sent_;
    // SAM5100: the last block of the program just taken (until another
    // block comes), whose repeat is acknowledged and changes nothing.
    std::string takenLast_;
    // A send in progress: its key and the blocks so far.
    bool receiving_ = false;
    std::string sendKey_;
    std::vector<std::string> sendBlocks_;
    int sendLeft_ = 0;
    // The report a pending consolidation (C0h) covers; the flag itself.
    bool consolidationPending_ = false;
    std::string consolidatedKey_;
    // SAM5200: the end block still to follow the run in progress.
    std::string endBlock_;
    // SAM5200: the report a Z read empties once its end block is out.
    std::string zResetAfterRun_;
    // SAM5200: a graphic logo in progress, and the memory logos wrote (address, bytes).
    bool logo_ = false;
    std::map<std::uint32_t, std::string> memory_;
    // SAM5200: the logo steps (request, address, data blocks, end block).
    bool logoStep5200(const std::string &body);
    // Record sizes and block capacities by program key; whether the records
    // of a block sent fit the memory of the program in hand (a refusal asked
    // for is used up).
    std::map<std::string, std::pair<int, int>> recordSizes_;
    bool fitsMemory(const std::string &records);
    // A send in progress that the memory refused: its blocks are refused
    // and its end takes nothing.
    bool sendRefused_ = false;
    std::map<std::string, int> refuseAt_;
    // What Busy() reads without the lock, which a paced write holds: bytes
    // handled to the end (answers written), bytes written, the clock time a
    // stalled block goes out (kNever: none), and the host bytes heard and
    // those the next replayed line waits for.
    std::atomic<std::uint64_t> consumed_{0};
    std::atomic<std::uint64_t> written_{0};
    std::atomic<bool> closed_{false};
    std::atomic<int64_t> stallUntil_{plat::kNever};
    std::atomic<bool> holding_{false};
    // HoldAnswer: what the register writes while it answers the block is
    // kept here (capturing_), to go out at ReleaseHeld.
    bool capturing_ = false;
    std::string heldAnswer_;
    std::atomic<std::uint64_t> heardBytes_{0};
    std::atomic<std::uint64_t> replayWaitsFor_{UINT64_MAX};
    // A Repeat fault's frame waits for its DLE ACK, which the register misses.
    bool repeatDue_ = false;
    // The stall in hand holds back the run's end (LateEndBlock), not a block.
    bool lateEnd_ = false;
    int transfers_ = 0;
    int sentCount_ = 0;
    int heardCount_ = 0;
    std::thread thread_;
};

} // namespace simreg
