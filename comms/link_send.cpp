/*
 * Sends a program to the register as a state machine: each pass of SndPrgStep takes the message in
 * FMsg, acts on it by the phase in FState, and writes the next frame or ends the send. The first
 * pass converts the program into a work file and picks the request by model group; after that each
 * acknowledgement brings out the next block until none is left and the end of transmission goes
 * out. EndSendCheck turns a final phase into the posted outcome. FCodeSentWhole speaks for the
 * current code and FSentWhole for the whole send, and both decide whether the program is confirmed
 * as sent or its pending marks are dropped.
 */
#include <utility>

#include "comms/check_values.h"
#include "comms/comm_sam.h"
#include "framework/ecr_prg.h"
#include "framework/machine.h"
#include "models/sam5100/programs/prg_sam5100.h"
#include "platform/serial/port_error.h"

namespace {

// In the Sam5200 group these two programs get longer pauses, a repeated opening request and an end
// frame of their own.
bool isLogo(const std::string &Name)
{
    return Name == "Preamble Logo" || Name == "Postamble Logo";
}

} // namespace

// Clears what an earlier send left behind before the first step runs. FSentWhole starts true and
// the steps can only clear it, so one code that did not go out whole is enough to keep the program
// from being confirmed.
void TdmCommSam::SndPrg(tEcrPrg &Prg)
{
    FState = PollInit;
    FMsg = InitMsg;
    FPrg = &Prg;
    FToReadRpt = false;
    FTakesBlocks = false;
    FLastPacket.clear();
    FBadChecks = 0;
    FSentWhole = true;
    FSending = true;
    FPartSent = false;
    FSendStatusRead = false;
    FStopSaid = false;
    FirstCode(Prg);
    StartExchange([this] { SndPrgStep(); });
}

// Prepares a new code when needed, then acts on the phase. Cases that break reach EndSendCheck at
// the bottom; cases that return have handed control on, are being retried or were broken off, and
// must not be judged in this pass.
void TdmCommSam::SndPrgStep()
{
    if (!BeginStep("SndPrg-"))
        return;
    const std::string name = PrgName();
    // The register has no room for the program ("E", allocation error): it
    // took nothing, so the send has failed.
    if (FMsg == GotErr && FStatusChar == 'E')
        FState = PollFailed;
    // Both tests are needed: PollInit with another message skips this preparation and sends the
    // request again from the values already set.
    if (FState == PollInit && FMsg == InitMsg) {
        FCodeSentWhole = false;
        if (FGroup == TModelGroup::Sam5200) {
            // Just the low eight bits of the machine number travel: number 300 would go out as 44.
            ReqByte1 = std::uint8_t(FMachine->MachineNumber & 0xFF);
            ReqByte2 = 0;
        } else {
            ReqByte1 = 0x01;
            ReqByte2 = 0x16;
        }
        if (IsSam1000())
            ReqByte2 = 0x24;
        FExtra = StoreBcd();
        try {
            FPrg->PrgFlFromTbl(WorkFileName(), true);
            FSendTotal = WorkFileOpenForSend();
            // NoteSendAcknowledged needs this to tell when the codes still to come carry no
            // records.
            if (auto *codes = dynamic_cast<tEcrPrgSam5100 *>(FPrg))
                FLastRecordsCode = codes->LastCodeWithRecords();
        } catch (const std::exception &E) {
            // Nothing was sent: the conversion's message ends the send. A
            // value the register cannot take refuses it on every try.
            FSentWhole = false;
            // This path returns before EndSendCheck, so the pending marks have to be dropped here.
            FPrg->DiscardPendingSnt();
            if (dynamic_cast<const EPrgConvertError *>(&E))
                RefuseExchange(E.what());
            else
                FailExchange(E.what());
            return;
        }
        // An empty program counts as sent whole: the next pass finds PollDone and EndSendCheck
        // posts a success.
        if (FSendTotal == 0) {
            LogLine("No Data for: " + name, true);
            FCodeSentWhole = true;
            FState = PollDone;
            RunContinuation();
            return;
        }
        BlocksLeft = std::int16_t(FSendTotal);
        BlockSeq = 0;
        switch (FGroup) {
        case TModelGroup::Sam5200:
            FReq = std::string(5, '\x09');
            FLogoIdx = 0;
            break;
        case TModelGroup::Sum:
            FCmd = 0x02;
            SumPrgRequest();
            break;
        case TModelGroup::Sam5100:
            FCmd = 0x01;
            FReq = Sam5100Address();
            break;
        case TModelGroup::Crc:
            // "Date Time" has its own command and fixed request bytes. The two PLU names share
            // 0xF2, and other programs use 0xF0.
            if (name == "Date Time") {
                FCmd = 0xF3;
                ReqByte1 = 0x01;
                ReqByte2 = 0x01;
            } else {
                FCmd = (name == "PLU" || name == "PLU (Changes Only)") ? 0xF2 : 0xF0;
            }
            FReq = std::string(1, char(FPrg->GetPrgCode()));
            adpSamBlk.SetEndString(comms::kDleEtxTwoBytes);
            break;
        case TModelGroup::None:
            break;
        }
        FBlkRetries = 0;
        FCmdRetries = 0;
        // A status of 'C' is used up here: it keeps the start lines out of the log for this one
        // pass.
        if (FStatusChar == 'C') {
            FStatusChar = 0;
        } else {
            LogLine("Sending Program " + name, true);
            TraceMsg("Sending_Program_" + name);
        }
    }

    // Writes the current frame and turns a port error into PollFailed, so that EndSendCheck ends
    // the send in the usual way instead of an exception leaving the step.
    const auto sendFrame = [this] {
        try {
            PutLine(FFrame);
            return true;
        } catch (const serial::EPortError &) {
            FState = PollFailed;
            return false;
        }
    };

    switch (FState) {
    case PollInit:
        adpAck.SetEnabled(true);
        TmrBlock.setIntervalMs(30000);
        // These two groups get no opening request: the first block goes out in the next pass.
        if (FGroup == TModelGroup::Sum || FGroup == TModelGroup::Sam5100) {
            EnableTimer(true);
            adpNak.SetEnabled(true);
            FState = PollSndFrstBlk;
            RunContinuation();
            return;
        }
        SendBlock(FCmd, FReq, FExtra, ReqByte1, ReqByte2, false);
        if (FGroup == TModelGroup::Sam5200 && isLogo(name))
            plat::Sleep(36 * plat::kTickMs);
        break;
    case PollSntCmnd:
        switch (FMsg) {
        case GotErr:
            // A refusal with "7" ends the send as done, the program not taken.
            FState = FStatusChar == '7' ? PollDone : PollFailed;
            break;
        case GotAck:
            LogAppend("A");
            if (FGroup == TModelGroup::Sam5200 && isLogo(name) && FLogoIdx < 3) {
                SendBlock(FCmd, FReq, FExtra, ReqByte1, ReqByte2, false);
                if (!WaitProcessing(18 * plat::kTickMs))
                    return;
                adpNak.SetEnabled(true);
                adpAck.SetEnabled(true);
                adpSamBlk.SetEnabled(true);
                break;
            }
            FState = PollSndNxtBlk;
            RunContinuation();
            return;
        case GotNak:
        case TimeOut:
            // True means the request is being tried again, so this pass is over; false leaves the
            // step to the end check.
            if (RetryRequest(10, FMsg == TimeOut ? "T" : "N"))
                return;
            break;
        default:
            break;
        }
        break;
    case PollSndFrstBlk:
        TmrBlock.setIntervalMs(10000);
        // No block although the total was not zero: PollCanceled becomes PollFailed in the next
        // pass.
        if (!NextSendBlock()) {
            FState = PollCanceled;
            RunContinuation();
            return;
        }
        adpNak.SetEnabled(true);
        adpAck.SetEnabled(true);
        adpSamBlk.SetEnabled(true);
        EnableTimer(true);
        if (FGroup == TModelGroup::Sam5200 && !WaitProcessing(18 * plat::kTickMs))
            return;
        // Set before the write, because sendFrame stores PollFailed when the port throws and a
        // later assignment would hide it.
        FState = PollSndNxtBlk;
        if (sendFrame())
            FPartSent = true;
        break;
    case PollSndNxtBlk:
        switch (FMsg) {
        case GotBlock:
        case GotErr:
            LogAppend("F");
            FState = PollFailed;
            break;
        case GotAck:
            if (FGroup == TModelGroup::Sam5100)
                plat::Sleep(50);
            else if ((FGroup == TModelGroup::Sum || FGroup == TModelGroup::Sam5200) &&
                     !WaitProcessing(18 * plat::kTickMs))
                return;
            // From the first acknowledgement on, the Sam5200 request changes from five 0x09 bytes
            // to three zero bytes and an index or program code. It is set before NextSendBlock is
            // asked for the next block.
            if (FGroup == TModelGroup::Sam5200) {
                if (isLogo(name)) {
                    FReq = std::string(3, '\0') + char(FLogoIdx);
                    FCmd = 0x04;
                } else {
                    FReq = std::string(3, '\0') + char(FPrg->GetPrgCode());
                    FCmd = 0x02;
                }
            }
            // The retry limit applies to a single block, not to the program, so an acknowledgement
            // starts the count again.
            FBlkRetries = 0;
            LogAppend("A");
            if (NextSendBlock()) {
                adpNak.SetEnabled(true);
                adpAck.SetEnabled(true);
                if (sendFrame())
                    EnableTimer(true);
                break;
            }
            // Nothing is left to do in this pass when the closing wait was broken off, or when the
            // phase stands at PollGetStatus and the status answer is still to be judged.
            if (!SendEndOfTransmission() || FState == PollGetStatus)
                return;
            break;
        case GotNak:
        case TimeOut:
            LogAppend(FMsg == TimeOut ? "T" : "N");
            // FFrame is unchanged, so the same block goes out again. Ten repeats are allowed; the
            // eleventh refusal or time-out in a row fails the send.
            if (FBlkRetries < 10) {
                ++FBlkRetries;
                adpNak.SetEnabled(true);
                adpAck.SetEnabled(true);
                if (sendFrame())
                    EnableTimer(true);
            } else {
                FState = PollFailed;
            }
            break;
        default:
            break;
        }
        break;
    // The status exchange comes back here with GotStat or GotErr, and only GotStat makes the code
    // count as whole.
    case PollGetStatus:
        if (FMsg == GotStat) {
            FCodeSentWhole = true;
            FState = PollDone;
        } else {
            FState = PollFailed;
        }
        break;
    case PollCanceled:
        FState = PollFailed;
        break;
    default:
        break;
    }
    KeepWaiting();
    EndSendCheck();
}

// Returns false only when the closing wait was broken off. Otherwise the Crc group goes on with a
// status request, and the other groups stand at PollDone even if the port refused the closing
// bytes.
bool TdmCommSam::SendEndOfTransmission()
{
    const std::string name = PrgName();
    std::string end;
    try {
        if (FGroup != TModelGroup::Sam5100 && FGroup != TModelGroup::Sam5200) {
            // If this write throws, KeepNow is skipped too, so a Crc send is not marked as kept
            // before the register was told the end.
            PutLine(comms::kDleEot);
            if (FGroup == TModelGroup::Crc)
                KeepNow();
        }
        if (FGroup == TModelGroup::Sam5200 && isLogo(name)) {
            // The logo frame is 25 bytes long: 3 at the head, 7 zeros, a 4, 3 zeros, a 4, 8 zeros
            // and the 2 end bytes. The check byte added below makes 26.
            end = std::string{char(comms::DLE), char(comms::STX), char(ReqByte1)} + std::string(7, '\0') + '\x04' +
                  std::string(3, '\0') + '\x04' + std::string(8, '\0') + char(comms::DLE) + char(comms::ETX);
        }
        end += char(comms::SumCheck(end));
        if (!WaitProcessing(36 * plat::kTickMs))
            return false;
        PutLine(end);
    } catch (const serial::EPortError &E) {
        // The register has the whole program; the end of transmission is a courtesy.
        TraceMsg(std::string("END_OF_TRANSMISSION_NOT_SENT-") + E.what());
    }
    if (FGroup == TModelGroup::Crc) {
        // GetStatusStep takes over only when it finds this phase, so it must be set before the
        // call. FStatusOfSend selects the busy test meant for sends.
        FState = PollGetStatus;
        FMsg = InitMsg;
        FStatusOfSend = true;
        GetStatusStep();
        return true;
    }
    FCodeSentWhole = true;
    FState = PollDone;
    return true;
}

// Runs at the end of a pass but acts only in a final phase and only while no outcome is posted, so
// a send posts one outcome.
void TdmCommSam::EndSendCheck()
{
    if (OutcomePosted() || (FState != PollDone && FState != PollFailed))
        return;
    const bool done = FState == PollDone;
    LogAppend(done ? "E" : "F");
    // PollDone alone is not enough. A refusal with '7' ends as done with FCodeSentWhole still
    // false: the outcome posted is a success, yet the pending marks are discarded.
    if (!(done && FCodeSentWhole))
        FSentWhole = false;
    if (FGroup == TModelGroup::Sam5100) {
        plat::Sleep(1000);
        // A failed code ends the send: the codes after it are not sent.
        if (done && !NextCode()) {
            // Codes remain, so the outcome is not posted yet and the steps go on.
            RunContinuation();
            return;
        }
    }
    // Timer and detectors go off before the outcome is posted, so a late answer does not wake the
    // ended send.
    EnableTimer(false);
    DisableDetectors();
    if (FPrg) {
        if (done && FSentWhole)
            FPrg->ConfirmSent();
        else
            FPrg->DiscardPendingSnt();
    }
    PostOutcome(done ? MpmSuccessfull : MpmFailed);
    TraceMsg("SndPrgComplt-" + PollStateName(FState));
}

// True when the position is past the list or the block there is empty. The size test comes first
// because it guards the index.
bool TdmCommSam::LastBlockOut() const
{
    return FSendPos >= FSendBlocks.size() || FSendBlocks[FSendPos].empty();
}

void TdmCommSam::NoteSendAcknowledged()
{
    // The acknowledgement of the last block (of the last code that carries
    // records): its count of the blocks left told the register it has the
    // whole program, whatever stops the send from here. A CRC-group block
    // counts nothing: that register has it once told the transfer's end.
    const bool recordsFollow = CodesFollow() && FNextCode < FLastRecordsCode;
    // With FLastRecordsCode at 4 and codes still to follow, an acknowledgement while FNextCode is
    // 3 keeps nothing yet; once FNextCode is 4 the program counts as kept.
    if (FSending && FState == PollSndNxtBlk && !OutcomePosted() && LastBlockOut() && !recordsFollow &&
        FGroup != TModelGroup::Crc)
        KeepNow();
}

// Ends a send or read that is stopped from outside. FStopSaid lets the lines and the confirmation
// happen once, however often this is called, while the base class is asked for the outcome each
// time.
tMpMessage TdmCommSam::EndStopped(bool LineLost)
{
    if (!OutcomePosted() && !std::exchange(FStopSaid, true)) {
        const std::string name = PrgName();
        if (FSending && Kept()) {
            // Sent, as the send's own end would have confirmed it.
            if (FGroup == TModelGroup::Crc && !FSendStatusRead)
                LogLine("Status unread: the register took every block of " + name, false);
            FPrg->ConfirmSent();
        } else if (FSending && FPartSent) {
            LogLine("The register may hold part of " + name + ": send it again", false);
        } else if (!FSending && FPrg) {
            SayNotStored();
        }
    }
    return TdmCommBase::EndStopped(LineLost);
}
