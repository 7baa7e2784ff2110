/*
 * Plays a register on the master side of a pseudo-terminal. Its thread runs loop(), which decodes
 * the host's bytes into events for handle(); a block goes on to answerBlock(), which picks a
 * fault, a scripted transfer, a memory request, a status answer or a plain ACK. A transfer lives
 * in run_: an ACK moves it on through sendRunBlock(), and endRun() and closeRun() finish it. Test
 * threads share this state under mutex_, which is locked again by nested calls and so must be
 * recursive; stop_, holding_ and stallUntil_ are also read without it.
 */
#include "testsupport/simreg/register.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <sstream>
#include <unistd.h>

#include <stdexcept>

#include "platform/serial/line_traffic.h"

namespace simreg {

Register::Register(const Profile &profile, int baud)
    : profile_(profile), baud_(baud), pty_("tillsim"), decoder_(profile.framing)
{
    // Set before the thread starts, since the stamps of its trace lines count from this moment.
    start_ = std::chrono::steady_clock::now();
    thread_ = std::thread([this] { loop(); });
}

Register::~Register()
{
    // The thread uses the members, so it has to end before they are destroyed.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

void Register::Hangup()
{
    note("hang up");
    // Joined before the mutex is taken: loop() needs that mutex to finish its pass, and the
    // terminal may close only when the thread no longer reads it.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    std::lock_guard lock(mutex_);
    closed_ = true;
    pty_.Close();
}

// Tells whether something is still on its way without the clock moving on: bytes the host has not
// read, a stall already due, a replay line whose host bytes have come, or host bytes not yet
// handled. A stall still in the future is not busy, as nothing happens until its time comes.
bool Register::Busy() const
{
    if (closed_ || stop_)
        return false;
    const serial::LineTraffic host = serial::TrafficOf(pty_.DevicePath());
    if (host.opened > 0 && host.received != written_)
        return true;
    // A held frame waits for the test, whatever the host sends meanwhile.
    if (holding_)
        return false;
    const int64_t stall = stallUntil_;
    if (stall != plat::kNever)
        return stall <= plat::clock().monotonicMs();
    return heardBytes_ >= replayWaitsFor_ || host.sent != consumed_;
}

bool Register::AllHeard() const
{
    return serial::TrafficOf(pty_.DevicePath()).sent == consumed_;
}

bool Register::WaitAllHeard(int ms) const
{
    // Woken by loop(), which raises consumed_ before it notifies. False means that bytes were
    // still unheard after ms.
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return AllHeard(); });
}

int64_t Register::NextDueMs() const
{
    return stallUntil_;
}

double Register::seconds() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

// Writes the line form that Replay() reads back: stamp, direction, hex bytes. write() already
// holds the mutex when it calls this.
void Register::traceLine(const char *direction, std::string_view bytes)
{
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.4f ", seconds());
    std::lock_guard lock(mutex_);
    trace_ += stamp + std::string(direction) + " " + hex(bytes) + "\n";
}

void Register::note(const std::string &text)
{
    std::lock_guard lock(mutex_);
    trace_ += "# " + text + "\n";
}

// Sends at the pace of the line, or adds to heldAnswer_ while an answer is being captured. The
// mutex stays locked for the whole frame, so frames written by a test thread and by the register
// thread do not mix.
void Register::write(std::string_view bytes)
{
    std::lock_guard lock(mutex_);
    if (capturing_) {
        heldAnswer_.append(bytes);
        return;
    }
    if (pty_.Master() < 0 || bytes.empty())
        return;
    traceLine("R>H", bytes);
    // Ten bit times per byte, in nanoseconds: 9600 baud gives 1041666. A baud of 0 turns the
    // pacing off.
    const auto byteTime = baud_ > 0 ? std::chrono::nanoseconds(10'000'000'000LL / baud_) : std::chrono::nanoseconds(0);
    const std::size_t chunk = std::size_t(std::max(1, chunk_.load()));
    auto due = std::chrono::steady_clock::now();
    for (std::size_t done = 0; done < bytes.size();) {
        const std::size_t n = std::min(chunk, bytes.size() - done);
        const ssize_t w = ::write(pty_.Master(), bytes.data() + done, n);
        if (w < 0 && (errno == EINTR || errno == EAGAIN)) {
            // The rest of the frame still goes out, once the line takes it.
            pollfd out{pty_.Master(), POLLOUT, 0};
            ::poll(&out, 1, 5);
            if (stop_)
                return;
            continue;
        }
        // The rest of the frame is given up. written_ holds just the bytes the terminal took, so
        // Busy() does not wait for the others.
        if (w <= 0) {
            note("write failed after " + std::to_string(done) + " of " + std::to_string(bytes.size()) +
                 " bytes: " + std::strerror(errno));
            return;
        }
        done += std::size_t(w);
        written_ += std::uint64_t(w);
        // Added up from the start of the frame, so that a late wake-up is made good by the next
        // chunk. Single-byte chunks are kept at least 200 microseconds apart even without a baud
        // rate.
        due += byteTime * w;
        if (byteTime.count() > 0 || chunk == 1)
            std::this_thread::sleep_until(std::max(due, std::chrono::steady_clock::now() +
                                                             (chunk == 1 ? std::chrono::microseconds(200)
                                                                         : std::chrono::microseconds(0))));
    }
}

void Register::Send(std::string_view bytes)
{
    write(bytes);
}

void Register::SendBlock(std::string_view body)
{
    write(frame(profile_.framing, body));
}

// Lets go of what a hold kept back. A captured answer goes out as it was written; a block stopped
// by Fault::Hold was never written, so sendRunBlock() builds it now and may meet further faults.
void Register::ReleaseHeld()
{
    std::lock_guard lock(mutex_);
    if (!holding_)
        return;
    note("held frame released");
    holding_ = false;
    if (!heldAnswer_.empty()) {
        const std::string answer = std::move(heldAnswer_);
        heldAnswer_.clear();
        write(answer);
        return;
    }
    sendRunBlock();
}

void Register::DropHeld()
{
    std::lock_guard lock(mutex_);
    if (!holding_)
        return;
    note("held frame dropped");
    // Dropping a captured answer leaves the transfer running, so a NAK can still fetch the block.
    // Dropping a held block ends the transfer without endRun(), so no end block or report reset
    // follows.
    holding_ = false;
    if (heldAnswer_.empty())
        run_.active = false;
    heldAnswer_.clear();
}

void Register::OnRequest(std::string match, std::vector<std::string> bodies)
{
    std::lock_guard lock(mutex_);
    scripts_.push_back({std::move(match), std::move(bodies)});
}

// match serves twice: as the prefix that starts the script and as the request whose bytes
// registerBlock() copies into each body, with zeros where it is too short.
void Register::OnRequestRecords(std::string match, const std::vector<std::string> &records)
{
    std::vector<std::string> bodies;
    for (std::size_t i = 0; i < records.size(); ++i)
        bodies.push_back(registerBlock(profile_, match, int(i), int(records.size()), records[i]));
    OnRequest(std::move(match), std::move(bodies));
}

void Register::AddFault(Fault fault)
{
    std::lock_guard lock(mutex_);
    faults_.push_back(std::move(fault));
}

std::string Register::Heard() const
{
    std::lock_guard lock(mutex_);
    return heard_;
}

std::vector<Event> Register::Events() const
{
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<std::string> Register::BlocksHeard() const
{
    std::vector<std::string> out;
    // Events() returns a copy, so the register thread can add events during this walk.
    for (const Event &e : Events())
        if (e.kind == Event::Block)
            out.push_back(e.body);
    return out;
}

std::vector<std::string> Register::FramesHeard() const
{
    std::vector<std::string> out;
    for (const Event &e : Events())
        if (e.kind == Event::Block || e.kind == Event::BadCheck)
            out.push_back(e.raw);
    return out;
}

// pred runs with the mutex held, so it must not wait for anything the register thread has yet to
// do.
bool Register::WaitFor(const std::function<bool(const std::vector<Event> &)> &pred, int ms) const
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return pred(events_); });
}

std::string Register::TraceText() const
{
    std::lock_guard lock(mutex_);
    return trace_;
}

// Turns a trace into the register's lines, each with the number of host bytes that came before it.
// Three host bytes, an answer, two more and another answer give lines that wait for 3 and 5 bytes.
// The count is compared with all of heard_, including what came before this call.
void Register::Replay(const std::string &trace, int waitMs)
{
    std::lock_guard lock(mutex_);
    std::istringstream in(trace);
    std::string line;
    std::size_t hostBytes = 0;
    replay_.clear();
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string stamp, direction;
        if (!(words >> stamp >> direction) || stamp == "#")
            continue;
        std::string rest;
        std::getline(words, rest);
        const std::string bytes = unhex(rest);
        if (direction == "H>R")
            hostBytes += bytes.size();
        else if (direction == "R>H")
            replay_.push_back({hostBytes, bytes});
    }
    replayNext_ = 0;
    // The largest value stands for nothing left to wait for and keeps Busy() from reporting a
    // replay.
    replayWaitsFor_ = replay_.empty() ? UINT64_MAX : replay_[0].hostBytes;
    replayWaitMs_ = waitMs;
    replaySince_ = std::chrono::steady_clock::now();
    note("replay of " + std::to_string(replay_.size()) + " lines");
}

void Register::replayStep()
{
    std::string bytes;
    {
        std::lock_guard lock(mutex_);
        if (replayNext_ >= replay_.size())
            return;
        const ReplayLine &line = replay_[replayNext_];
        // A line also goes out when the host has sent too little for longer than replayWaitMs_, so
        // a host that strays from the trace does not stop the replay.
        const bool waited = std::chrono::steady_clock::now() - replaySince_ > std::chrono::milliseconds(replayWaitMs_);
        if (heard_.size() < line.hostBytes && !waited)
            return;
        bytes = line.bytes;
        ++replayNext_;
        replaySince_ = std::chrono::steady_clock::now();
    }
    write(bytes);
    std::lock_guard lock(mutex_);
    // Moved on after the write, so Busy() stays true while a due line is still going out.
    replayWaitsFor_ = replayNext_ < replay_.size() ? replay_[replayNext_].hostBytes : UINT64_MAX;
}

void Register::loop()
{
    const auto byteTime = baud_ > 0 ? std::chrono::nanoseconds(10'000'000'000LL / baud_) : std::chrono::nanoseconds(0);
    char buffer[4096];
    while (!stop_) {
        replayStep();
        // Nothing is read during a hold: the host's bytes wait in the terminal and get their
        // answers after the release.
        if (holding_) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            continue;
        }
        if (stallUntil_ != plat::kNever) {
            // A stalled register hears nothing until its block is out.
            if (stallUntil_ > plat::clock().monotonicMs()) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                continue;
            }
            std::lock_guard lock(mutex_);
            // Kept so that the exchange below ends this stall and no newer one. If a stall due at
            // 500 leads to another due at 800, the values differ and 800 stays.
            int64_t due = stallUntil_;
            if (lateEnd_) {
                lateEnd_ = false;
                closeRun();
            } else {
                sendRunBlock();
            }
            // Over once the block is out (unless it stalls again).
            stallUntil_.compare_exchange_strong(due, plat::kNever);
        }
        pollfd pfd{pty_.Master(), POLLIN, 0};
        if (::poll(&pfd, 1, 5) <= 0 || !(pfd.revents & POLLIN)) {
            std::lock_guard lock(mutex_);
            // On a quiet line the decoder is told the time. What it gives up on is recorded for
            // the tests but not passed to handle().
            for (const Event &event : decoder_.quiet(plat::clock().monotonicMs())) {
                noteDropped(event);
                events_.push_back(event);
                changed_.notify_all();
            }
            continue;
        }
        const ssize_t n = ::read(pty_.Master(), buffer, sizeof buffer);
        if (n <= 0)
            continue;
        // A block left unfinished is given up by when these bytes started,
        // not by the line time the register takes to hear them.
        const int64_t startedMs = plat::clock().monotonicMs();
        // The bytes took their time on the line before the register has them.
        std::this_thread::sleep_for(byteTime * n);
        const std::string_view bytes(buffer, std::size_t(n));
        traceLine("H>R", bytes);
        std::lock_guard lock(mutex_);
        heard_.append(bytes);
        heardBytes_ = heard_.size();
        // Run before feed(), so that the events of an old unfinished block stand ahead of those of
        // the new bytes.
        std::vector<Event> events = decoder_.expire(startedMs);
        for (const Event &event : decoder_.feed(bytes, plat::clock().monotonicMs()))
            events.push_back(event);
        for (const Event &event : events) {
            noteDropped(event);
            events_.push_back(event);
            handle(event);
        }
        // Counted after the events are handled; otherwise AllHeard() could be true before the
        // answer is written.
        consumed_ += std::uint64_t(n);
        changed_.notify_all();
    }
}

void Register::noteDropped(const Event &event)
{
    if (event.kind == Event::Noise && event.raw.rfind(std::string{DLE, STX}, 0) == 0)
        note("unfinished block of " + std::to_string(event.raw.size()) + " bytes dropped");
}

// Uses up one turn of the first fault, in the order added, that fits; negative fields match
// anything. For outgoing faults block is the place in the transfer and nth the count of frames
// sent before. For incoming ones both mean the block just heard, counted from 0, so 2 is the third
// block. Without a match, out is left untouched.
bool Register::takeFault(Fault::Kind kind, bool outgoing, Fault *out)
{
    for (Fault &f : faults_) {
        if (f.kind != kind || f.times <= 0)
            continue;
        if (outgoing) {
            if ((f.transfer >= 0 && f.transfer != run_.transfer) || (f.block >= 0 && f.block != int(run_.next)) ||
                (f.nth >= 0 && f.nth != sentCount_))
                continue;
        } else if ((f.nth >= 0 && f.nth != heardCount_ - 1) || (f.block >= 0 && f.block != heardCount_ - 1)) {
            continue;
        }
        --f.times;
        if (out)
            *out = f;
        return true;
    }
    return false;
}

void Register::handle(const Event &event)
{
    // A replay says only what the trace holds.
    if (!replay_.empty())
        return;
    switch (event.kind) {
    case Event::Block:
        handleBlock(event);
        break;
    case Event::BadCheck:
        note("bad check: NAK");
        write(std::string{DLE, NAK});
        break;
    case Event::Ack:
        // The ACK is treated as unheard: run_.next stays and the same frame goes out directly,
        // past the faults of sendRunBlock().
        if (run_.active && repeatDue_) {
            repeatDue_ = false;
            note("ACK missed: block " + std::to_string(run_.next) + " sent again");
            ++sentCount_;
            write(frame(profile_.framing, run_.bodies[run_.next]));
        } else if (run_.active) {
            if (++run_.next < run_.bodies.size())
                sendRunBlock();
            else
                endRun();
        }
        break;
    case Event::Nak:
        if (run_.active && takeFault(Fault::MissNak, true, nullptr))
            note("NAK missed");
        else if (run_.active)
            sendRunBlock();
        break;
    case Event::Eot:
        if (receiving_)
            commitSend();
        break;
    case Event::Noise:
    case Event::LoneByte:
        break;
    }
}

void Register::handleBlock(const Event &event)
{
    // Counted first, because takeFault() takes heardCount_ - 1 as this block's number.
    ++heardCount_;
    if (!takeFault(Fault::HoldAnswer, false, nullptr)) {
        answerBlock(event);
        return;
    }
    // The block is handled in full, other faults included, and whatever it writes lands in
    // heldAnswer_. A transfer may thus have begun before the host sees its first block.
    capturing_ = true;
    answerBlock(event);
    capturing_ = false;
    note("answer held");
    holding_ = true;
}

// The first case that fits answers the block. Faults come before scripts and memory, so a block
// whose ACK is lost or that gets a NAK here starts no transfer and changes no memory.
void Register::answerBlock(const Event &event)
{
    Fault fault;
    if (takeFault(Fault::LoseAck, false, &fault)) {
        note("ACK lost");
        return;
    }
    if (takeFault(Fault::Nak, false, &fault)) {
        note("NAK by fault");
        write(std::string{DLE, NAK});
        return;
    }
    if (takeFault(Fault::StatusChar, false, &fault)) {
        note("status reply");
        SendBlock(statusReply(profile_, fault.bytes.empty() ? 'E' : fault.bytes[0]));
        return;
    }
    if (takeFault(Fault::Star, false, &fault)) {
        note("not ready");
        SendBlock(statusAnswer(profile_, '*'));
        return;
    }
    // Scripts match by prefix in the order added and are not used up, so a repeated request starts
    // its transfer anew. One without bodies leaves the host without an answer.
    for (const Script &script : scripts_) {
        if (event.body.compare(0, script.match.size(), script.match) != 0)
            continue;
        run_ = Run{transfers_++, script.bodies, 0, !script.bodies.empty()};
        repeatDue_ = false;
        note("transfer " + std::to_string(run_.transfer) + " of " + std::to_string(run_.bodies.size()) + " blocks");
        if (run_.active)
            sendRunBlock();
        return;
    }
    if (memoryRequest(event.body))
        return;
    const std::size_t cmdPos = std::size_t(profile_.requestCmdPos);
    // The size is checked first, as a short body has no command byte. A Busy fault with three
    // times gives three busy answers, then ready ones.
    if (event.body.size() > cmdPos && std::uint8_t(event.body[cmdPos]) == profile_.cmdStatus) {
        const bool busy = takeFault(Fault::Busy, false, nullptr);
        note(busy ? "status busy" : "status ready");
        SendBlock(statusAnswer(profile_, busy ? 0x80 : 0x20));
        return;
    }
    write(std::string{DLE, ACK});
}

void Register::endRun()
{
    // Cleared before the end block goes out, so that the host's ACK of it does not advance a
    // finished transfer.
    run_.active = false;
    note("transfer " + std::to_string(run_.transfer) + " done");
    Fault fault;
    // run_.next is past the last block here, so after three blocks a fault limited to block 3
    // fits.
    if (!endBlock_.empty() && takeFault(Fault::LateEndBlock, true, &fault)) {
        note("end block " + std::to_string(fault.param) + " ms late");
        lateEnd_ = true;
        stallUntil_ = plat::clock().monotonicMs() + fault.param;
        return;
    }
    closeRun();
}

// Reached straight from endRun() or from loop() after a late end block. The report is reset only
// now, so a transfer cut short leaves it as it was.
void Register::closeRun()
{
    if (!endBlock_.empty()) {
        SendBlock(endBlock_);
        endBlock_.clear();
    }
    if (!zResetAfterRun_.empty()) {
        resetReport(zResetAfterRun_);
        zResetAfterRun_.clear();
    }
    if (profile_.eotAfterLast)
        write(std::string{DLE, EOT});
}

// Sends block run_.next, which must exist, or what a fault makes of it. Faults that replace the
// block return early; the others add up, so one frame can follow garbage, lose a byte and go out
// twice.
void Register::sendRunBlock()
{
    std::string bytes = frame(profile_.framing, run_.bodies[run_.next]);
    Fault fault;
    if (takeFault(Fault::SkipBlock, true, &fault)) {
        note("block " + std::to_string(run_.next) + " skipped");
        // With three blocks and a skip on block 1, the host gets 0 and then 2; the next block
        // meets its own faults.
        if (++run_.next < run_.bodies.size())
            sendRunBlock();
        else
            endRun();
        return;
    }
    if (takeFault(Fault::Stall, true, &fault)) {
        note("stall " + std::to_string(fault.param) + " ms");
        // Nothing is sent now. When the time has come loop() calls this method again from the top,
        // so a second Stall can follow.
        stallUntil_ = plat::clock().monotonicMs() + fault.param;
        return;
    }
    if (takeFault(Fault::Hold, true, &fault)) {
        note("hold");
        holding_ = true;
        return;
    }
    if (takeFault(Fault::Garbage, true, &fault)) {
        note("garbage");
        write(fault.bytes);
    }
    if (takeFault(Fault::EotForBlock, true, &fault)) {
        note("DLE EOT for block " + std::to_string(run_.next));
        ++sentCount_;
        // run_.next does not move: an ACK goes on to the next block, a NAK asks for this one.
        write(std::string{DLE, EOT});
        return;
    }
    if (!endBlock_.empty() && takeFault(Fault::EndBlockForBlock, true, &fault)) {
        note("end block for block " + std::to_string(run_.next));
        ++sentCount_;
        run_.active = false;
        // The transfer breaks off here, so the report must keep its contents.
        zResetAfterRun_.clear();
        SendBlock(endBlock_);
        endBlock_.clear();
        return;
    }
    // param counts in the framed bytes, not in the body. A place past the end changes nothing, yet
    // the fault is used up.
    if (takeFault(Fault::DropByte, true, &fault) && std::size_t(fault.param) < bytes.size()) {
        note("byte " + std::to_string(fault.param) + " dropped");
        bytes.erase(std::size_t(fault.param), 1);
    }
    if (takeFault(Fault::FlipBit, true, &fault) && std::size_t(fault.param) < bytes.size()) {
        note("bit flipped");
        // Bit 3 turns 0x41 into 0x49; the mask keeps the shift within one byte.
        bytes[std::size_t(fault.param)] = char(bytes[std::size_t(fault.param)] ^ (1 << (fault.bit & 7)));
    }
    const bool twice = takeFault(Fault::Duplicate, true, &fault);
    // Duplicate sends the frame twice in a row but counts it once; Repeat waits for the next ACK.
    // Assigning the result also clears a mark left by an earlier block.
    repeatDue_ = takeFault(Fault::Repeat, true, &fault);
    ++sentCount_;
    write(bytes);
    if (twice) {
        note("block repeated");
        write(bytes);
    }
}

} // namespace simreg
