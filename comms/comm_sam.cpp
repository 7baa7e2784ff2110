/*
 * Frames request and data blocks for each SAM model group, and turns the blocks that come back
 * into a state and message for the exchange's current step. CreateLink fixes FGroup, which selects
 * the framing and the DLE reading from then on. On the way out, SendBlock frames requests, while
 * WorkFileOpenForSend loads a work file that NextSendBlock frames into FFrame block by block. On
 * the way in, the detector hands packets to adpSamBlkPacket, which sets FState and FMsg and then
 * runs the continuation. FBlock and FBlockLen are shared by both directions, so their content
 * lasts until the next block.
 */
#include "comms/comm_sam.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "comms/check_values.h"
#include "framework/component.h"
#include "framework/ecr_prg.h"
#include "framework/machine.h"
#include "models/sam5200/programs/prg_sam5200.h"
#include "platform/db/table.h"
#include "platform/db/field.h"
#include "platform/serial/com_port.h"
#include "platform/serial/port_error.h"

namespace {

using comms::DLE;

// Built by appending rather than from a C string, so zero bytes inside a frame survive: {1, 0, 4}
// gives a string of length 3.
std::string bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out += char(v);
    return out;
}

// Low byte first: 0x00012345 becomes 45 23 01 00.
std::string le32(std::uint32_t v)
{
    return bytes({int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), int((v >> 24) & 0xFF)});
}

const std::string kDleStx = bytes({DLE, comms::STX});

} // namespace

// The block detector starts disabled, and has no port until CreateLink; SendBlock and NakOut
// enable it once an answer is expected.
TdmCommSam::TdmCommSam(QObject *Parent) : TdmCommBase(Parent)
{
    adpSamBlk.SetEnabled(false);
    adpSamBlk.SetEndCondition(serial::EndCondition::String);
    adpSamBlk.SetStartString(kDleStx);
    adpSamBlk.SetEndString(bytes({DLE, comms::ETX, '?', '?'}));
    adpSamBlk.SetPacketSize(0);
    adpSamBlk.SetTimeOut(3000);
    adpSamBlk.OnPacket = [this](const std::string &Packet) { adpSamBlkPacket(Packet); };
    adpSamBlk.OnTimeout = [this] { adpSamBlkTimeout(); };
    adpSamBlk.OnError = [this](const std::exception &Error) { FailExchange(Error.what()); };
}

bool TdmCommSam::IsSam1000() const
{
    return FMachine && ClassIs(FMachine->GetEcr(), "tEcrSam1000");
}

std::string TdmCommSam::PrgName() const
{
    return FPrg ? FPrg->GetPrgName() : std::string();
}

// The base call comes first, then the group is read from the machine's register. The detector
// set-up depends on that group, so a link to another model has to pass through here again before
// any block is exchanged.
void TdmCommSam::CreateLink(tMachine &Machine, serial::ComPort &Port, std::uint8_t SessionIdx,
                            TNotifyTarget NotifyWnd, TProgressLog &Memo)
{
    TdmCommBase::CreateLink(Machine, Port, SessionIdx, std::move(NotifyWnd), Memo);
    FGroup = ModelGroupOf(Machine.GetEcr());
    adpSamBlk.SetComPort(&Port);
    // SAM5100 blocks carry their DLEs single and count their own bytes from
    // byte 2 up to their DLE ETX: a DLE ETX among their data is data. Every
    // other group doubles its DLEs, and a doubled DLE never ends a block.
    adpSamBlk.SetDleDoubled(FGroup != TModelGroup::Sam5100);
    adpSamBlk.SetLengthAt(FGroup == TModelGroup::Sam5100 ? 2 : -1);
}

// Replacing the handlers matters because a packet may still arrive after the abort; it then goes
// to DefaultPacket instead of resuming the stopped exchange.
void TdmCommSam::AbortLink()
{
    TdmCommBase::AbortLink();
    TmrBlock.stop();
    const auto ignore = [this](const std::string &Data) { DefaultPacket(Data); };
    adpAck.OnPacket = ignore;
    adpEot.OnPacket = ignore;
    adpNak.OnPacket = ignore;
    adpSamBlk.OnPacket = ignore;
}

void TdmCommSam::DisableDetectors()
{
    TdmCommBase::DisableDetectors();
    adpSamBlk.SetEnabled(false);
}

// A missing port raises the same error type as a refusing one, so callers handle both with a
// single catch.
void TdmCommSam::PutLine(const std::string &Bytes)
{
    if (!FComPort)
        throw serial::EPortError("Port not open");
    FComPort->PutString(Bytes);
}

void TdmCommSam::SendDleAck()
{
    PutLine(bytes({DLE, comms::ACK}));
    // Reached once the bytes were accepted: if PutLine raises, the block in hand keeps its refused
    // mark.
    FBlockRefused = false;
}

// The groups use different arguments. The CRC group sends Cmd, Data, Extra, B1 and B2 in that
// order; the sum group sends Extra, Cmd and Data and ignores B1 and B2; SAM5100 takes Cmd and
// FReq; SAM5200 takes B1, B2 and FReq and ignores Cmd. FReq must therefore be set before the call
// for the last two.
void TdmCommSam::SendBlock(std::uint8_t Cmd, const std::string &Data, const std::string &Extra, std::uint8_t B1,
                           std::uint8_t B2, bool NoLogo)
{
    std::string Frame;
    switch (FGroup) {
    case TModelGroup::Crc:
        Frame = comms::CrcFrame(char(Cmd) + Data + Extra + char(B1) + char(B2));
        break;
    case TModelGroup::Sam5100:
        Frame = comms::Sam5100Frame(bytes({0x0B, 0x01, Cmd}) + FReq + bytes({0x01, 0, 0, 0, 0}));
        break;
    case TModelGroup::Sam5200: {
        const std::string Name = PrgName();
        std::string Payload;
        // Logo requests overwrite the member FReq, so the new value outlasts this call. Index 1
        // gives a payload of 8 + 7 = 15 bytes, index 2 one of 8 + 13 = 21; a higher index sends
        // the FReq left from before.
        if (!NoLogo && (Name == "Preamble Logo" || Name == "Postamble Logo") && FLogoIdx > 0) {
            if (FLogoIdx == 1)
                FReq = Name == "Preamble Logo" ? bytes({4, 0, 0, 0, 1, 0, 0}) : bytes({4, 0, 0, 0, 1, 1, 2});
            else if (FLogoIdx == 2)
                FReq = bytes({4, 0, 0, 0, 2}) + std::string(8, '\0');
            Payload = char(B1) + std::string(7, '\0') + FReq;
        } else {
            Payload = char(B1) + std::string(7, '\0') + FReq + bytes({1, 0, 0, 0}) + char(B2) + '\0';
        }
        // Counts SAM5200 requests of whatever program, so a logo that enters with index 1 sends
        // its second request with index 2.
        ++FLogoIdx;
        Frame = comms::SumRequestFrame(Payload);
        break;
    }
    case TModelGroup::Sum:
        Frame = comms::SumRequestFrame(Extra + char(Cmd) + Data + bytes({1, 0, 0, 0, 1, 0}));
        break;
    case TModelGroup::None:
        // Not the whole program: the exchange fails with this line.
        throw plat::Exception("Bad Machine Type");
    }
    FBlockRefused = false;
    // A port refusal is kept in FState instead of leaving this method; the timer and detectors
    // below are enabled either way. The exception for a model of no group is thrown before this
    // point and does reach the caller.
    try {
        PutLine(Frame);
        FState = PollSntCmnd;
    } catch (const serial::EPortError &) {
        FState = PollFailed;
    }
    EnableTimer(true);
    adpSamBlk.SetEnabled(true);
    adpNak.SetEnabled(true);
}

// The command is tested before the name, so command 1 on "PLU" gives Request1, not Plu.
comms::TSam5200Trim TdmCommSam::TrimKind() const
{
    using comms::TSam5200Trim;
    if (FCmd == 1)
        return TSam5200Trim::Request1;
    const std::string Name = PrgName();
    if (Name == "PLU")
        return TSam5200Trim::Plu;
    if (Name == "Macro")
        return TSam5200Trim::Macro;
    if (Name == "Time&Date/Misc")
        return TSam5200Trim::TimeDate;
    return TSam5200Trim::Other;
}

// The order of the tests matters: a repeat of the last block is answered first, even while a store
// runs, then blocks with no exchange to serve are dropped, and what remains is decoded and handed
// to the step.
void TdmCommSam::adpSamBlkPacket(const std::string &Packet)
{
    if ((FStoring || FState == PollGood) && !OutcomePosted() && MayTalk() && !FLastPacket.empty() &&
        Packet == FLastPacket) {
        // The register missed the DLE ACK of the block that completed the
        // transfer and sent it again while the exchange stores: it has its
        // answer again, the store already holds the block.
        TraceMsg("Repeated_Block");
        // A failed repeat answer is just traced, since raising here would disturb the store that
        // is running.
        try {
            SendDleAck();
        } catch (const serial::EPortError &) {
            TraceMsg("ACK_COMM_FAILED");
        }
        adpSamBlk.SetEnabled(true);
        return;
    }
    // A block after the exchange was stopped is read into nothing, on
    // every road it comes by (a report's answer on the consolidation road too).
    if (OutcomePosted() || FStoring || !MayTalk()) {
        TraceMsg("No_Exchange-Block");
        return;
    }
    ++FPacketsHandled;
    // Lowers the count on every way out, including an exception. TInputOpenScope reads the count
    // to tell whether a store runs inside the handling of a packet.
    struct Handled {
        int &Count;
        ~Handled() { --Count; }
    } handled{FPacketsHandled};
    Guarded([&] {
        const comms::TBlockReading R =
            comms::ReadSamBlock(FBlock, FBlockLen, *this, FGroup, IsSam1000(), Packet, TrimKind());
        adpSamBlk.SetPacketSize(int(std::min<std::size_t>(Packet.size(), comms::kBlockBytes)));
        switch (R.Verdict) {
        // FState stays as it was here; the step sees BadCrc in FMsg and decides whether to ask
        // again.
        case comms::TBlockReading::BadCheck:
            FMsg = BadCrc;
            LogAppend("C[" + std::to_string(R.Received) + "-" + std::to_string(R.Computed) + "]");
            break;
        case comms::TBlockReading::StatusError:
            FStatusChar = char(R.StatusChar);
            LogLine("Allocation Error ", false);
            FState = PollDone;
            FMsg = GotErr;
            break;
        case comms::TBlockReading::StatusRestart:
            FStatusChar = char(R.StatusChar);
            // The acknowledgement goes out before the state returns to PollInit, so the register
            // has its answer before the step starts its request over.
            SendDleAck();
            FState = PollInit;
            break;
        case comms::TBlockReading::StatusOther:
            FStatusChar = char(R.StatusChar);
            LogLine("[" + std::to_string(int(R.StatusChar)) + "]", false);
            FMsg = GotErr;
            break;
        case comms::TBlockReading::Data:
            FMsg = GotBlock;
            // Kept for exchanges that store blocks; the repeat test above and the end-block test
            // below both rely on it being empty until the first data block.
            if (FTakesBlocks)
                FLastPacket = Packet;
            // PollNextBlk is also what adpSamBlkTimeout looks for when it decides that a transfer
            // block was cut short.
            if (FGroup == TModelGroup::Sam5200)
                FState = PollNextBlk;
            break;
        case comms::TBlockReading::Sam5200Failed:
            FState = PollFailed;
            break;
        case comms::TBlockReading::Sam5200Good:
            // An end block before any block of the exchange in hand closes a
            // transfer before it, whose end block came late: it answers
            // nothing asked now.
            if (FLastPacket.empty()) {
                TraceMsg("Stale_End_Block");
                adpSamBlk.SetEnabled(true);
                return;
            }
            FState = PollGood;
            break;
        }
        // The flag is cleared as it is read, so one answer redirects the continuation to the
        // report step. A stale end block returned earlier and leaves the flag for the real answer.
        if (std::exchange(FToReadRpt, false))
            FNext = [this] { ReadRptStep(); };
        RunContinuation();
    });
}

// Outside packet handling FPort stays null and the scope does nothing, so the destructor holds the
// input again just when this constructor released it. Being a QPointer, it also turns null if the
// port is destroyed during the store.
TdmCommSam::TInputOpenScope::TInputOpenScope(TdmCommSam &Link)
{
    if (Link.FPacketsHandled > 0 && Link.FComPort) {
        FPort = Link.FComPort;
        FPort->ReleaseInput();
    }
}

TdmCommSam::TInputOpenScope::~TInputOpenScope()
{
    if (FPort)
        FPort->HoldInput();
}

// The clamp keeps a negative length from turning into a huge unsigned size, and a long one from
// reading past the block bytes.
std::string TdmCommSam::HandedBlock() const
{
    return std::string(reinterpret_cast<const char *>(FBlock.data()),
                       std::size_t(std::clamp<std::int32_t>(FBlockLen, 0, comms::kBlockBytes)));
}

// Runs no step itself; it leaves the refused mark for the next answer on the line, which is then
// DLE NAK instead of DLE ACK.
void TdmCommSam::adpSamBlkTimeout()
{
    LogMsg("Timed out waiting for block to finish.");
    TraceMsg("Block_Time_Out");
    // A block of the transfer began and never ended: it was not taken.
    if (FState == PollNextBlk)
        FBlockRefused = true;
}

void TdmCommSam::adpAckPacket(const std::string &Data)
{
    // Must precede the base handling, which may run the step and move on to another block.
    NoteSendAcknowledged();
    TdmCommBase::adpAckPacket(Data);
    if (FGroup == TModelGroup::Sam5200)
        FBlockLen = std::int32_t(Data.size());
}

void TdmCommSam::NakOut()
{
    ++FBlkRetries;
    TraceMsg("NAK_" + std::to_string(FBlkRetries));
    // Counts 1 to 4 send a DLE NAK, and the fifth call fails the exchange. The count is not reset
    // here, so it has to be zeroed for each new block.
    if (FBlkRetries > 4) {
        FState = PollFailed;
        RunContinuation();
        return;
    }
    FMsg = SentNak;
    // The detectors are on before the DLE NAK goes out, so a quick answer finds them listening.
    adpEot.SetEnabled(true);
    adpSamBlk.SetEnabled(true);
    EnableTimer(true);
    FBlockRefused = true;
    try {
        PutLine(bytes({DLE, comms::NAK}));
    } catch (const serial::EPortError &) {
        TraceMsg("NAK_COMM_FAILED");
        FState = PollFailed;
        RunContinuation();
    }
}

void TdmCommSam::DleCollapse()
{
    comms::DleCollapse(FBlock, FBlockLen, FBlockLen);
}

void TdmCommSam::DleDouble()
{
    comms::DleDouble(FBlock, FBlockLen);
}

// Takes the blocks into memory and rewinds the position. NextSendBlock goes by the blocks actually
// read, not by the count returned here.
std::int32_t TdmCommSam::WorkFileOpenForSend()
{
    TBlockFileData Data = ReadBlockFile(WorkFileName());
    FSendBlocks = std::move(Data.Blocks);
    FSendPos = 0;
    return Data.Count;
}

// Eight bytes, one per register: position n holds n when "Register n" is ticked, else 0, and
// register 1 is included regardless. With registers 3 and 5 ticked the result is 1 0 3 0 5 0 0 0.
std::string TdmCommSam::IrcBroadcastExtra()
{
    std::string Extra = bytes({1, 0, 0, 0, 0, 0, 0, 0});
    tEcr *Ecr = FMachine ? FMachine->GetEcr() : nullptr;
    if (!Ecr)
        return Extra;
    tEcrPrg *Prg = Ecr->FindPrg(ClassIs(Ecr, "tEcrSam650") ? "tEcrPrgSam650IRCBroadcast"
                                                              : "tEcrPrgSam600IRCBroadcast");
    if (!Prg)
        return Extra;
    try {
        db::Table &Table = Prg->OpenPrgTable();
        try {
            for (int n = 2; n <= 8; ++n)
                Extra[std::size_t(n - 1)] =
                    Table.FieldByName("Register" + std::to_string(n)).AsBoolean() ? char(n) : '\0';
        } catch (const std::exception &) {
            // Drops a half-filled list: if reading register 5 fails, registers 2 to 4 are cleared
            // too. Catching here also lets the table be closed below.
            Extra = bytes({1, 0, 0, 0, 0, 0, 0, 0});
        }
        Table.Close();
    } catch (const std::exception &) {
        // No table: the broadcast goes to the first register only.
    }
    return Extra;
}

// Expects FBlock zero-filled beyond the block, as NextSendBlock leaves it, and the counters still
// at this block's values.
void TdmCommSam::FrameSam5200()
{
    const std::string Name = PrgName();
    const bool Logo = Name == "Preamble Logo" || Name == "Postamble Logo";
    if (!Logo)
        DleDouble();
    const std::int16_t RecSize = FPrg ? FPrg->PrgRecSize() : 0;
    // A record size of zero or less, or no program, gives 0 records instead of a division by zero.
    const std::int32_t Records = RecSize > 0 ? FBlockLen / RecSize : 0;
    std::string Header = char(ReqByte1) + std::string(7, '\0');
    if (Name == "System Options" || Name == "Print Options") {
        Header += char(FCmd) + FReq + char(BlocksLeft & 0xFF) + '\0' + char(BlockSeq & 0xFF) + '\0' +
                  char(Name == "System Options" ? 0x23 : 0x1E) + '\0';
    } else if (Logo) {
        auto *Sam5200 = dynamic_cast<tEcrPrgSam5200 *>(FPrg);
        const double Base = Sam5200 ? Sam5200->GetPrgAddress(FLogoIdx) : 0;
        // Each logo block is addressed from the logo's base: base 1000, 64 records per block and
        // BlockSeq 2 give 1128. FPrg is not null here, because without it the name is empty and
        // Logo is false.
        const double Address = Base + double(FPrg->GetMaxRecsInBlk()) * BlockSeq;
        Header += bytes({4, 0, 0, 0}) + char(FLogoIdx) + le32(std::uint32_t(std::llround(Address))) +
                  le32(std::uint32_t(FBlockLen));
    } else {
        Header += char(FCmd) + FReq + comms::Sam5200Counter(BlocksLeft) + comms::Sam5200Counter(BlockSeq) +
                  comms::Sam5200Counter(Records);
    }
    // The logos from offset 0; the others from offset 2, their last two bytes
    // the zeros the buffer was filled with.
    const std::int32_t From = Logo ? 0 : 2;
    // With FBlockLen 100 and offset 2, bytes 2 to 101 are copied, the last two lying past the
    // block. The limit keeps the copy within the block bytes.
    const std::int32_t Count = std::min(FBlockLen, comms::kBlockBytes - From);
    const std::string Data(reinterpret_cast<const char *>(FBlock.data()) + From, std::size_t(std::max(Count, 0)));
    FFrame = comms::SumDataFrame(Header + Data);
    // Advanced after framing, so the header carries the values from before this block.
    --BlocksLeft;
    ++BlockSeq;
}

// Prepares one block and advances the position; sending FFrame is the caller's part. FReq, FCmd
// and the block counters must be set for the transfer beforehand.
bool TdmCommSam::NextSendBlock()
{
    if (FGroup == TModelGroup::Sam5200)
        std::memset(FBlock.data(), 0, kBlockBufSize);
    if (FSendPos >= FSendBlocks.size())
        return false;
    const std::string &Block = FSendBlocks[FSendPos];
    // An empty block ends the send like the end of the list, without moving the position.
    if (Block.empty())
        return false;
    ++FSendPos;
    FBlockLen = std::int32_t(std::min<std::size_t>(Block.size(), kBlockBufSize));
    std::memcpy(FBlock.data(), Block.data(), std::size_t(FBlockLen));
    const std::string Bytes(reinterpret_cast<const char *>(FBlock.data()), std::size_t(FBlockLen));

    switch (FGroup) {
    case TModelGroup::Crc: {
        std::string Payload = Bytes;
        if (Payload.size() >= 2) {
            // The file numbers its blocks in the first two bytes, low byte first, and the line
            // wants them counted from the total: with FSendTotal 5, number 1 goes out as 4. A
            // block shorter than two bytes is sent unchanged.
            const int Number = std::uint8_t(Payload[0]) | (std::uint8_t(Payload[1]) << 8);
            const int Counted = FSendTotal - Number;
            Payload[0] = char(Counted & 0xFF);
            Payload[1] = char((Counted >> 8) & 0xFF);
        }
        FFrame = comms::CrcFrame(Payload);
        break;
    }
    case TModelGroup::Sam5100:
        // The first byte is a length that keeps its low eight bits: a block of 20 bytes gives 31,
        // one of 250 gives 261 - 256 = 5.
        FFrame = comms::Sam5100Frame(char((FBlockLen + 11) & 0xFF) + std::string(1, char(BlocksLeft & 0xFF)) +
                                     char(FCmd) + FReq + bytes({1, 0, 0, 0, 0}) + Bytes);
        --BlocksLeft;
        break;
    case TModelGroup::Sum: {
        FExtra = IrcBroadcastExtra();
        // Both counters are split into a low and a high part in base 16: BlocksLeft 35 goes out as
        // 3 then 2.
        std::string Header = FExtra + char(FCmd) + FReq + char(BlocksLeft % 16) + char(BlocksLeft / 16) +
                             char(BlockSeq % 16) + char(BlockSeq / 16) + Bytes.substr(0, 2);
        // The DLEs are doubled over header and data together, since a counter or register byte can
        // equal DLE too. The min keeps substr from raising on a one-byte block.
        FFrame = comms::SumDataFrame(comms::DoubleAllDles(Header + Bytes.substr(std::min<std::size_t>(2, Bytes.size()))));
        --BlocksLeft;
        ++BlockSeq;
        break;
    }
    case TModelGroup::Sam5200:
        FrameSam5200();
        break;
    case TModelGroup::None:
        // Raises instead of returning false, which the caller would take for the end of the send.
        throw plat::Exception("Bad Machine Type");
    }
    return true;
}
