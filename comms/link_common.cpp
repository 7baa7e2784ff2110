/*
 * Holds the steps that sending to and receiving from a register share: preparing the detectors,
 * building request addresses, counting retries, checking block order and storing received data.
 * The steps work as a state machine on FState and FMsg: a helper sets both and either runs the
 * continuation itself or leaves that to its caller, so the return values decide whether the caller
 * may go on. SAM5100 programs can span several codes, with FNextCode as the one in hand. Logon
 * reads a model-dependent program through the ordinary receive, and LogonDone loads the memory
 * parameters from it.
 */
#include "comms/check_values.h"
#include <memory>

#include "comms/comm_sam.h"
#include "foundation/obj_registry.h"
#include "framework/component.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/machine.h"
#include "models/sam1000/model.h"
#include "models/sam1000/programs/programs.h"
#include "models/sam5100/programs/prg_sam5100.h"
#include "models/sam6500/programs/mem_program.h"
#include "platform/serial/com_port.h"
#include "platform/serial/port_error.h"

namespace {

// Bad-check answers to requests an exchange accepts in a row.
constexpr std::int32_t kMaxBadChecks = 10;

} // namespace

bool TdmCommSam::IsSam5100Plu() const
{
    return FGroup == TModelGroup::Sam5100 && FPrg && FPrg->GetPrgName() == "PLU";
}

// False means the calling step must return at once. The SAM5100 PLU keeps the detector settings
// its own request made, since its blocks end by size and not by an end string.
bool TdmCommSam::BeginStep(const std::string &Tag)
{
    if (!IsSam5100Plu()) {
        adpEot.SetStartString(comms::kDleEot);
        adpSamBlk.SetEndCondition(serial::EndCondition::String);
        adpSamBlk.SetEndString(FGroup == TModelGroup::Sum ? comms::kDleEtxOneByte
                                                          : comms::kDleEtxTwoBytes);
    }
    if (!ProcessMessagesBeforeStep())
        return false;
    EnableTimer(false);
    TraceStep(Tag);
    return true;
}

// Packs two decimal digits into each byte, four digits in general and six for a SAM1000. Store
// 1234 gives 12 34 in hex, or 00 12 34 on a SAM1000; without a machine the number is 0.
std::string TdmCommSam::StoreBcd() const
{
    const std::int32_t store = FMachine ? FMachine->StoreNumber : 0;
    const auto pair = [](std::int32_t high, std::int32_t low) { return char((high * 16 + low) & 0xFF); };
    std::string out;
    if (IsSam1000())
        out += pair(store / 100000, (store / 10000) % 10);
    out += pair(IsSam1000() ? (store / 1000) % 10 : store / 1000, (store / 100) % 10);
    out += pair((store / 10) % 10, store % 10);
    return out;
}

// Meant for 0 to 99: 47 becomes hex 47, that is 4 * 16 + 7.
std::uint8_t TdmCommSam::Bcd2(std::int32_t Value)
{
    return std::uint8_t(((Value / 10) * 16 + Value % 10) & 0xFF);
}

std::string TdmCommSam::Sam5100Address()
{
    auto *prg = dynamic_cast<tEcrPrgSam5100 *>(FPrg);
    if (!prg)
        return std::string(3, '\0');
    std::string address{char(prg->GetPrgCode()), char(prg->GetPrgCode2()), char(prg->GetPrgCode3())};
    // Counted from 1: with codes 5, 0, 1, a result of 3 and FNextCode 4, the address is 5, 0, 4.
    // Other values leave the program's own codes in place.
    const std::uint8_t which = prg->WhichCodeIncs();
    if (which >= 1 && which <= 3)
        address[which - 1] = char(FNextCode);
    return address;
}

void TdmCommSam::SetNextCode(std::uint8_t Code)
{
    FNextCode = Code;
    // The program object converts the rows of the code in hand.
    if (auto *prg = dynamic_cast<tEcrPrgSam5100 *>(FPrg))
        prg->CodeNum = Code;
}

// The largest code is still worked: with a maximum of 8, code 7 has a follower and code 8 has
// none.
bool TdmCommSam::CodesFollow() const
{
    auto *prg = dynamic_cast<tEcrPrgSam5100 *>(FPrg);
    return FGroup == TModelGroup::Sam5100 && prg && prg->GetMoreThanOne() && FNextCode < prg->MaxNumForInc();
}

bool TdmCommSam::StoreInHand() const
{
    return TdmCommBase::StoreInHand() && !CodesFollow();
}

bool TdmCommSam::LineUp() const
{
    return FComPort && FComPort->IsOpen();
}

// True when no code is left. Otherwise it prepares a fresh request for the next code and returns
// false; the caller still has to run the continuation.
bool TdmCommSam::NextCode()
{
    if (!CodesFollow())
        return true;
    SetNextCode(std::uint8_t(FNextCode + 1));
    FState = PollInit;
    FMsg = InitMsg;
    LogAppend("Working code " + std::to_string(FNextCode));
    return false;
}

void TdmCommSam::FirstCode(tEcrPrg &Prg)
{
    auto *prg = dynamic_cast<tEcrPrgSam5100 *>(&Prg);
    if (FGroup != TModelGroup::Sam5100 || !prg)
        return;
    const std::uint8_t which = prg->WhichCodeIncs();
    SetNextCode(which == 1   ? prg->GetPrgCode()
                : which == 2 ? prg->GetPrgCode2()
                : which == 3 ? prg->GetPrgCode3()
                             : FNextCode);
}

// False means the exchange ended or the wait was broken off, and the caller must leave the
// exchange alone. A conversion that throws still returns true, with FState at PollFailed, so
// callers have to look at both.
bool TdmCommSam::StoreStep(const std::string &Line, const std::function<bool()> &Convert,
                           const std::function<void()> &TakeBack)
{
    const TExchangeMark mark = MarkExchange();
    const TStoringScope storing(FStoring);
    const TInputOpenScope input(*this);
    if (!WaitProcessing(0))
        return false;
    LogAppend("E");
    LogLine(Line, false);
    bool whole = false;
    try {
        whole = Convert();
    } catch (const std::exception &E) {
        // Undone before the check below, so that it also happens when the exchange has ended
        // meanwhile.
        if (TakeBack)
            TakeBack();
        // Ended from outside meanwhile: the failure is no longer the
        // exchange's to tell.
        if (!MayTalk(mark))
            return false;
        LogLine(E.what(), true);
        FState = PollFailed;
        return true;
    }
    if (!MayTalk(mark))
        return false;
    // The sum group's pause after what it stored belongs to the store.
    return !whole || FGroup != TModelGroup::Sum || WaitProcessing(kSumStorePauseMs);
}

// With a Limit of 4, four calls repeat the request and the fifth fails. After true the next step
// has already run, so the caller returns without touching the state.
bool TdmCommSam::RetryRequest(std::int32_t Limit, const char *Mark, PollState Again)
{
    LogAppend(Mark);
    if (FCmdRetries < Limit) {
        ++FCmdRetries;
        FState = Again;
        RunContinuation();
        return true;
    }
    FState = PollFailed;
    return false;
}

bool TdmCommSam::RequestAgainAfterBadCheck()
{
    if (++FBadChecks > kMaxBadChecks) {
        TraceMsg("TOO_MANY_BAD_CHECKS");
        LogLine("Too many bad answers to the request", false);
        FState = PollFailed;
        return false;
    }
    // True here too, though nothing was sent: the caller must simply return.
    if (!WaitProcessing(36 * plat::kTickMs))
        return true;
    // Any message but InitMsg makes the receive step send the request it already holds, without
    // building it anew or resetting its counters.
    FMsg = SentNak;
    FState = PollInit;
    RunContinuation();
    return true;
}

void TdmCommSam::StartRequest(const std::string &Log, bool Blank, const std::string &Trace)
{
    FBlkRetries = 0;
    FCmdRetries = 0;
    LogLine(Log, Blank);
    TraceMsg(Trace);
}

void TdmCommSam::AskStatusAfterAck()
{
    adpEot.SetEnabled(true);
    adpSamBlk.SetEnabled(true);
    FBlkRetries = 0;
    FState = PollGetStatus;
    FStatusOfSend = false;
    GetStatusStep();
}

// Replaces the store number in FExtra, so it must run after that was set.
void TdmCommSam::SumPrgRequest()
{
    FReq = std::string(3, '\0') + char(FPrg->GetPrgCode());
    adpSamBlk.SetEndString(comms::kDleEtxOneByte);
    FExtra = std::string(1, '\x01') + std::string(7, '\0');
}

void TdmCommSam::AnswerAgain()
{
    // Read before FMsg is overwritten below. Silences and NAKs share one counter but have
    // different limits.
    const bool silence = FMsg == TimeOut;
    if (silence)
        LogAppend("T");
    if (++FBlkRetries > (silence ? kSilencesAfterBlock : 4)) {
        FState = PollFailed;
        return;
    }
    FMsg = SentNak;
    try {
        if (FBlockRefused) {
            TraceMsg("NAK_AGAIN_" + std::to_string(FBlkRetries));
            adpSamBlk.SetEnabled(true);
            PutLine(std::string{char(comms::DLE), char(comms::NAK)});
        } else {
            SendDleAck();
        }
        EnableTimer(true);
    } catch (const serial::EPortError &) {
        FState = PollFailed;
    }
}

// Taken is the number of blocks accepted so far: after three, a numbered block must say 3. A
// mismatch fails the exchange and leaves the block unanswered.
bool TdmCommSam::BlockInPlace(std::int32_t Taken)
{
    const comms::TPlaceSaid said = comms::PlaceSaid(*this, FGroup);
    // A CRC-group block tells the records before it: of a later block the
    // link does not know them (its count-down keeps the blocks in order).
    if (said.Kind == comms::TPlaceSaid::Unsaid || (said.Kind == comms::TPlaceSaid::Record && Taken > 0))
        return true;
    const comms::TPlaceSaid expected{said.Kind, said.Kind == comms::TPlaceSaid::Block ? Taken : 0};
    if (said.Number == expected.Number)
        return true;
    LogAppend("M");
    LogLine("Expecting " + (Taken == 0 ? std::string("the first block") : comms::PlaceWords(expected)) + ", got " +
                comms::PlaceWords(said),
            false);
    TraceMsg("BLOCK_OUT_OF_PLACE");
    FBlockOutOfPlace = true;
    FState = PollFailed;
    return false;
}

// Steps stop the timer on entry; it is started again only in the states that still expect
// something from the register.
void TdmCommSam::KeepWaiting()
{
    if (!OutcomePosted() && (FState == PollSntCmnd || FState == PollNextBlk || FState == PollSndNxtBlk))
        EnableTimer(true);
}

void TdmCommSam::Logon()
{
    tEcr *ecr = FMachine ? FMachine->GetEcr() : nullptr;
    std::string className;
    if (ClassIs(ecr, "tEcrSam6500"))
        className = "tEcrPrgSamMem";
    else if (ClassIs(ecr, "tEcrSam1000"))
        className = Sam1000Rom324(*ecr) ? "tEcrPrgSam1000MemAlloc324" : "tEcrPrgSam1000MemAlloc";
    else if (ClassIs(ecr, "tEcrSam5100"))
        className = "tEcrPrgSam5100Default";
    if (className.empty()) {
        // Other models need no logon read, so success is reported through an exchange like any
        // other outcome.
        StartExchange([this] { PostOutcome(MpmSuccessfull); });
        return;
    }
    // A SAM1000 reads its memory into an object of the logon's own, in
    // program set "Default": the machine's program keeps its program set.
    FLogonPrg = ClassIs(ecr, "tEcrSam1000") ? nullptr : ecr->FindPrg(className);
    if (!FLogonPrg) {
        // FLogonOwned keeps this object alive, while FLogonPrg merely points to it or to the
        // model's own program.
        FLogonOwned.reset(CreateComponent(FindStreamableClass(className), ecr));
        FLogonPrg = static_cast<tEcrPrg *>(FLogonOwned.get());
    }
    GetPrg(*FLogonPrg);
}

void TdmCommSam::LogonDone()
{
    tEcr *ecr = FMachine ? FMachine->GetEcr() : nullptr;
    if (!FLogonPrg || !(ClassIs(ecr, "tEcrSam6500") || ClassIs(ecr, "tEcrSam1000")))
        return;
    if (auto *mem = dynamic_cast<tEcrPrgSamMem *>(FLogonPrg)) {
        if (!mem->LoadModelParams())
            LogMsg("No memory record received; the model keeps its memory parameters");
    }
    else if (auto *alloc = dynamic_cast<tEcrPrgSam1000MemAlloc *>(FLogonPrg))
        alloc->LoadModelParams();
    // Must come before the reset below, which may free the object FPrg points to.
    if (FPrg == FLogonPrg)
        FPrg = nullptr;
    FLogonPrg = nullptr;
    FLogonOwned.reset();
}
