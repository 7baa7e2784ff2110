#include "testsupport/simreg/register.h"

#include <algorithm>

// The register's memory side: programs and reports answered, sent programs
// taken in, the consolidation flag and the Z resets, by model group.
namespace simreg {

namespace {

std::uint8_t byteAt(const std::string &body, std::size_t pos)
{
    return pos < body.size() ? std::uint8_t(body[pos]) : 0;
}

} // namespace

void Register::SetProgram(std::string key, std::vector<std::string> blocks)
{
    std::lock_guard lock(mutex_);
    programs_[std::move(key)] = std::move(blocks);
}

std::vector<std::string> Register::Program(const std::string &key) const
{
    std::lock_guard lock(mutex_);
    const auto it = programs_.find(key);
    return it == programs_.end() ? std::vector<std::string>{} : it->second;
}

void Register::SetReport(std::string key, std::vector<std::string> blocks)
{
    SetReport(std::move(key), std::move(blocks), {});
}

void Register::SetReport(std::string key, std::vector<std::string> blocks, std::vector<int> counts)
{
    std::lock_guard lock(mutex_);
    reportCounts_[key] = std::move(counts);
    reports_[std::move(key)] = std::move(blocks);
}

std::vector<std::string> Register::Report(const std::string &key) const
{
    std::lock_guard lock(mutex_);
    const auto it = reports_.find(key);
    return it == reports_.end() ? std::vector<std::string>{} : it->second;
}

int Register::Resets(const std::string &key) const
{
    std::lock_guard lock(mutex_);
    const auto it = resets_.find(key);
    return it == resets_.end() ? 0 : it->second;
}

std::vector<std::pair<std::string, std::vector<std::string>>> Register::Sent() const
{
    std::lock_guard lock(mutex_);
    return sent_;
}

void Register::HoldOnly(std::set<std::string> keys)
{
    std::lock_guard lock(mutex_);
    held_ = std::move(keys);
}

bool Register::ConsolidationPending() const
{
    std::lock_guard lock(mutex_);
    return consolidationPending_;
}

std::vector<std::string> Register::shortened(std::vector<std::string> blocks)
{
    for (Fault &f : faults_) {
        const std::size_t at = std::size_t(f.block), lead = std::size_t(profile_.recordsAt), size = std::size_t(f.param);
        if (f.kind != Fault::ShortBlock || f.times <= 0 || (f.transfer >= 0 && f.transfer != transfers_) ||
            f.block < 0 || at >= blocks.size() || size == 0 || blocks[at].size() < lead + size)
            continue;
        --f.times;
        note("block " + std::to_string(f.block) + " a record short, its last record " +
             (f.bit == 1 ? "carried on" : "lost"));
        const std::string ownLead = blocks[at].substr(0, lead);
        const std::size_t full = blocks[at].size() - lead;
        std::string rest = blocks[at].substr(blocks[at].size() - size);
        blocks[at].resize(blocks[at].size() - size);
        if (f.bit != 1)
            break;
        // The records after it in blocks of as many bytes as it held, each
        // behind the leading bytes of the block that stood in its place.
        std::vector<std::string> leads{ownLead};
        for (std::size_t b = at + 1; b < blocks.size(); ++b) {
            leads.push_back(blocks[b].substr(0, lead));
            rest += blocks[b].substr(std::min(lead, blocks[b].size()));
        }
        blocks.resize(at + 1);
        for (std::size_t from = 0, i = 1; from < rest.size(); from += full, ++i)
            blocks.push_back(leads[std::min(i, leads.size() - 1)] + rest.substr(from, full));
        break;
    }
    return blocks;
}

void Register::startRun(const std::string &request, const std::vector<std::string> &blocks,
                        const std::vector<int> *counts)
{
    const std::vector<std::string> records = shortened(blocks);
    std::vector<std::string> bodies;
    for (std::size_t i = 0; i < records.size(); ++i) {
        bodies.push_back(registerBlock(profile_, request, int(i), int(records.size()), records[i]));
        if (counts && i < counts->size() && bodies.back().size() >= 7) {
            const int n = (*counts)[i];
            bodies.back()[5] = char(n & 0xFF);
            bodies.back()[6] = char((n >> 8) & 0xFF);
        }
    }
    // A SAM5200 run ends with its end block: sequence past the last, no records.
    if (std::string_view(profile_.group) == "5200")
        endBlock_ = registerBlock(profile_, request, int(records.size()), int(records.size()) + 1, "");
    run_ = Run{transfers_++, std::move(bodies), 0, !records.empty()};
    repeatDue_ = false;
    note("transfer " + std::to_string(run_.transfer) + " of " + std::to_string(run_.bodies.size()) +
         " blocks from memory");
    if (run_.active)
        sendRunBlock();
}

void Register::commitSend()
{
    if (sendRefused_) {
        note("refused send dropped");
        receiving_ = false;
        sendRefused_ = false;
        sendBlocks_.clear();
        return;
    }
    note("program taken into memory, " + std::to_string(sendBlocks_.size()) + " blocks");
    programs_[sendKey_] = sendBlocks_;
    sent_.emplace_back(sendKey_, sendBlocks_);
    receiving_ = false;
    sendBlocks_.clear();
}

void Register::SetZeroedReport(std::string key, std::vector<std::string> blocks)
{
    std::lock_guard lock(mutex_);
    zeroedReports_[std::move(key)] = std::move(blocks);
}

void Register::resetReport(const std::string &key)
{
    note("report totals reset");
    const auto zeroed = zeroedReports_.find(key);
    if (zeroed == zeroedReports_.end()) {
        reports_[key].clear();
        reportCounts_[key].clear();
    } else {
        reports_[key] = zeroed->second;   // the same records, so the same counts
    }
    ++resets_[key];
}

bool Register::memoryRequest(const std::string &body)
{
    const std::string_view group = profile_.group;
    if (group == "5100")
        return memoryRequest5100(body);
    if (group == "crc" || group == "crc1000")
        return memoryRequestCrc(body);
    if (group == "sum")
        return memoryRequestSum(body);
    if (group == "5200")
        return memoryRequest5200(body);
    return false;
}

bool Register::memoryRequest5100(const std::string &body)
{
    // Length, block count (requests 01), command, three request bytes, 01 ...
    if (body.size() < 6)
        return false;
    const std::uint8_t cmd = byteAt(body, 2);
    // A host that missed the DLE ACK of a program's last block sends it again
    // after the program was taken: the repeat changes nothing.
    const bool repeatOfLast = !takenLast_.empty() && body == takenLast_;
    takenLast_.clear();
    if (cmd == profile_.cmdSend && repeatOfLast) {
        note("last block repeated");
        takenLast_ = body;
        write(std::string{DLE, ACK});
        return true;
    }
    if (cmd == profile_.cmdSend) {
        const int left = byteAt(body, 1);
        const std::string key = body.substr(3, 3);
        if (!receiving_ || key != sendKey_ || left > sendLeft_) {
            receiving_ = true;
            sendKey_ = key;
            sendBlocks_.clear();
        } else if (left == sendLeft_ && !sendBlocks_.empty()) {
            sendBlocks_.pop_back(); // the host repeated its block
        }
        sendLeft_ = left;
        sendBlocks_.push_back(body.size() > 11 ? body.substr(11) : std::string());
        write(std::string{DLE, ACK});
        if (left <= 1) {
            commitSend();
            takenLast_ = body;
        }
        return true;
    }
    if (cmd == profile_.cmdReceive) {
        const auto it = programs_.find(body.substr(3, 3));
        startRun(body, it == programs_.end() || it->second.empty() ? std::vector<std::string>{std::string()}
                                                                    : it->second);
        return true;
    }
    if (cmd == profile_.cmdReport) {
        const std::uint8_t selector = byteAt(body, 3);
        const std::uint8_t code = byteAt(body, 5);
        if (selector >= 2) {
            if (takeFault(Fault::RefuseReset, false, nullptr)) {
                note("reset refused");
                write(std::string{DLE, NAK});
                return true;
            }
            // The closing request of a Z read: its totals start again.
            resetReport(reportKey(profile_, std::uint8_t(selector - 2), code));
            write(std::string{DLE, ACK});
            return true;
        }
        const auto it = reports_.find(reportKey(profile_, selector, code));
        startRun(body, it == reports_.end() || it->second.empty() ? std::vector<std::string>{std::string()}
                                                                   : it->second);
        return true;
    }
    return false;
}

bool Register::memoryRequestCrc(const std::string &body)
{
    // After a refused send the host may start another: a request is shorter
    // than a data block with a record.
    const bool newSend = sendRefused_ && body.size() <= 7 &&
                         (byteAt(body, 0) == 0xF0 || byteAt(body, 0) == 0xF2 || byteAt(body, 0) == 0xF3);
    if (receiving_ && !newSend) {
        // A data block of the send in progress: its seven header bytes (the
        // number counted up from 0, the code, the record indexes), then records.
        const std::string records = body.size() > 7 ? body.substr(7) : std::string();
        if (sendRefused_ || !fitsMemory(records)) {
            note("block refused: its records do not fit the memory");
            sendRefused_ = true;
            write(std::string{DLE, NAK});
            return true;
        }
        sendBlocks_.push_back(records);
        write(std::string{DLE, ACK});
        return true;
    }
    const std::uint8_t cmd = byteAt(body, 0);
    const std::uint8_t code = byteAt(body, 1);
    const bool program = cmd == 0xE0 || cmd == 0xF0 || cmd == 0xF2 || cmd == 0xF3;
    if (program && held_ && !held_->count(std::string(1, char(code)))) {
        note("program code not in this firmware");
        SendBlock(statusReply(profile_, 'E'));
        return true;
    }
    switch (cmd) {
    case 0xE0: {
        const auto it = programs_.find(std::string(1, char(code)));
        if (it == programs_.end() || it->second.empty())
            write(std::string{DLE, EOT});
        else
            startRun(body, it->second);
        return true;
    }
    case 0xF0:
    case 0xF2:
    case 0xF3:
        receiving_ = true;
        sendRefused_ = false;
        sendKey_ = std::string(1, char(code));
        sendBlocks_.clear();
        write(std::string{DLE, ACK});
        return true;
    case 0xD0:
    case 0xD1: {
        const std::string key = reportKey(profile_, 0, code);
        // A reset read without consolidation (D1h) empties its report, as a
        // Z consolidation does, once the host clears the flag.
        if (cmd == 0xD1)
            consolidationPending_ = true;
        if (consolidationPending_)
            consolidatedKey_ = key;
        const auto it = reports_.find(key);
        const auto counts = reportCounts_.find(key);
        if (it == reports_.end() || it->second.empty())
            write(std::string{DLE, EOT});
        else
            startRun(body, it->second, counts == reportCounts_.end() ? nullptr : &counts->second);
        return true;
    }
    case 0xB0:
        write(std::string{DLE, ACK});
        if (consolidationPending_ && !consolidatedKey_.empty())
            resetReport(consolidatedKey_);
        consolidationPending_ = false;
        consolidatedKey_.clear();
        return true;
    case 0xC0:
    case 0xC1:
        if (consolidationPending_) {
            note("previous consolidation not reset");
            SendBlock(statusReply(profile_, '8'));
            return true;
        }
        // Only a Z consolidation (C0h) ends in a reset when its flag is cleared.
        consolidationPending_ = cmd == 0xC0;
        write(std::string{DLE, ACK});
        return true;
    default:
        return false;
    }
}

bool Register::memoryRequestSum(const std::string &body)
{
    // Eight address bytes, command, four request bytes, then (data blocks)
    // the block count and sequence in nibbles and the block's bytes.
    if (body.size() < 13)
        return false;
    const std::uint8_t cmd = byteAt(body, 8);
    const std::uint8_t code = byteAt(body, 12);
    if (cmd == profile_.cmdSend && body.size() >= 17) {
        const int sequence = byteAt(body, 15) + 16 * byteAt(body, 16);
        if (sequence == 0 || !receiving_) {
            receiving_ = true;
            sendKey_ = std::string(1, char(code));
            sendBlocks_.clear();
        }
        if (int(sendBlocks_.size()) == sequence)
            sendBlocks_.push_back(body.substr(17));
        write(std::string{DLE, ACK});
        // The block counts the blocks left, itself included: the last one
        // completes the program, whether the end of transmission follows or not.
        if (byteAt(body, 13) + 16 * byteAt(body, 14) <= 1)
            commitSend();
        return true;
    }
    if (cmd == profile_.cmdReceive) {
        const auto it = programs_.find(std::string(1, char(code)));
        startRun(body, it == programs_.end() || it->second.empty() ? std::vector<std::string>{std::string()}
                                                                    : it->second);
        return true;
    }
    if (cmd == profile_.cmdReport) {
        const std::uint8_t areaMode = byteAt(body, 9);
        const std::string key = reportKey(profile_, std::uint8_t(areaMode & 1), code);
        const auto it = reports_.find(key);
        startRun(body, it == reports_.end() || it->second.empty() ? std::vector<std::string>{std::string()}
                                                                   : it->second);
        // A Z read empties the totals at the request.
        if (areaMode & 2)
            resetReport(reportKey(profile_, std::uint8_t(areaMode & 1), code));
        return true;
    }
    return false;
}

std::string Register::MemoryAt(std::uint32_t Address, std::size_t Length) const
{
    std::lock_guard lock(mutex_);
    std::string out(Length, '\0');
    for (const auto &[at, bytes] : memory_)
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (at + i >= Address && at + i < Address + Length)
                out[at + i - Address] = bytes[i];
    return out;
}

bool Register::logoStep5200(const std::string &body)
{
    // The machine number, seven zeros, 04 00 00 00 and the step: 1 opens a
    // logo (a 15-byte request), 2 follows, 3 carries data at an address, 4
    // (the end block) closes it.
    const std::uint8_t step = byteAt(body, 12);
    if (byteAt(body, 8) != 0x04 || byteAt(body, 9) != 0 || byteAt(body, 10) != 0 || byteAt(body, 11) != 0)
        return false;
    if (!logo_ && !(step == 1 && body.size() == 15))
        return false;
    switch (step) {
    case 1:
    case 2:
        logo_ = true;
        write(std::string{DLE, ACK});
        return true;
    case 3: {
        const auto le32 = [&](std::size_t at) {
            return std::uint32_t(byteAt(body, at)) | std::uint32_t(byteAt(body, at + 1)) << 8 |
                   std::uint32_t(byteAt(body, at + 2)) << 16 | std::uint32_t(byteAt(body, at + 3)) << 24;
        };
        const std::uint32_t address = le32(13), length = le32(17);
        memory_[address] = body.substr(std::min<std::size_t>(21, body.size()), length);
        write(std::string{DLE, ACK});
        return true;
    }
    default:
        logo_ = false;   // the end block: nothing is answered
        return true;
    }
}

bool Register::memoryRequest5200(const std::string &body)
{
    if (logoStep5200(body))
        return true;
    // The machine number, seven zeros, the command and four request bytes;
    // data blocks then their three counters (left, sequence, records).
    if (body.size() < 13)
        return false;
    const std::uint8_t cmd = byteAt(body, 8);
    const std::uint8_t code = byteAt(body, 12);
    const auto answer = [&](const std::vector<std::string> &records) {
        if (records.empty())
            SendBlock(registerBlock(profile_, body, 0, 1, ""));
        else
            startRun(body, records);
    };
    switch (cmd) {
    case 0x09:
        // The first request of every exchange: the register is there.
        write(std::string{DLE, ACK});
        return true;
    case 0x02:
    case 0x04: {
        const int sequence = byteAt(body, 15) + 16 * byteAt(body, 16);
        if (sequence == 0 || !receiving_) {
            receiving_ = true;
            sendKey_ = std::string(1, char(code));
            sendBlocks_.clear();
        }
        // The records, then the two zero bytes the host's buffer ends with.
        if (int(sendBlocks_.size()) == sequence)
            sendBlocks_.push_back(body.size() > 21 ? body.substr(19, body.size() - 21) : std::string());
        write(std::string{DLE, ACK});
        if (byteAt(body, 13) + 16 * byteAt(body, 14) <= 1)
            commitSend();
        return true;
    }
    case 0x03: {
        const auto it = programs_.find(std::string(1, char(code)));
        answer(it == programs_.end() ? std::vector<std::string>{} : it->second);
        return true;
    }
    case 0x01: {
        const std::uint8_t areaMode = byteAt(body, 9);
        const std::string key = reportKey(profile_, std::uint8_t(areaMode & 1), code);
        const auto it = reports_.find(key);
        const bool empty = it == reports_.end() || it->second.empty();
        answer(empty ? std::vector<std::string>{} : it->second);
        // A Z read empties the totals once the whole report is out.
        if ((areaMode & 2) && empty)
            resetReport(key);
        else if (areaMode & 2)
            zResetAfterRun_ = key;
        return true;
    }
    default:
        return false;
    }
}

} // namespace simreg
