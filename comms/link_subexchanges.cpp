/*
 * Runs three short exchanges inside a longer one: the status request, the clearing of a flag and
 * the consolidation. The caller sets its waiting phase in FState and calls the sub-step; EnterSub
 * saves the caller's step and puts the sub-step in its place, and ReturnFromSub restores both step
 * and phase and runs the caller on. Clearing and consolidation ask for the status themselves after
 * an acknowledgement, so exchanges nest and each keeps its caller in a field of its own. FState,
 * FMsg and the detectors are shared, so the caller's phase has to be put back before it runs
 * again.
 */
#include "comms/check_values.h"
#include "comms/comm_sam.h"
#include "comms/consolidation.h"
#include "comms/report_options.h"
#include "framework/component.h"
#include "framework/ecr_rpt.h"
#include "framework/machine.h"

// Called in each pass of a sub-step but acts only while FState still holds the caller's phase,
// which is the first one. Without that test a later pass would save the sub-step as its own caller
// and the way back would be lost.
void TdmCommSam::EnterSub(PollState Calling, TStep &Caller, TStep Self)
{
    if (FState != Calling)
        return;
    Caller = FNext;
    FNext = std::move(Self);
    FState = PollInit;
    FMsg = InitMsg;
}

// Step, phase and message must be in place before RunContinuation, which goes on with the caller.
// With SetMsg false the caller sees the message that ended the sub-exchange.
void TdmCommSam::ReturnFromSub(TStep &Caller, PollState State, bool SetMsg, PollMsg Msg)
{
    EnableTimer(false);
    DisableDetectors();
    FNext = Caller;
    FState = State;
    if (SetMsg)
        FMsg = Msg;
    RunContinuation();
}

// Asks for the status until the register is ready or the request fails, and reports GotStat or
// GotErr to the caller.
void TdmCommSam::GetStatusStep()
{
    if (!BeginStep("GetStatus-"))
        return;
    EnterSub(PollGetStatus, FStatusCaller, [this] { GetStatusStep(); });
    switch (FState) {
    case PollInit:
        // A repeat after a busy answer comes through PollInit with another message, so the request
        // goes out again without being started anew.
        if (FMsg == InitMsg) {
            FCmd = 0xA0;
            StartRequest("Status Check", true, "Status_Check");
        }
        TmrBlock.setIntervalMs(30000);
        adpEot.SetEnabled(true);
        SendBlock(0xA0, std::string(1, '\0'), FExtra, ReqByte1, ReqByte2, false);
        return;
    case PollSntCmnd:
        switch (FMsg) {
        case GotBlock: {
            FBlkRetries = 0;
            if (FStatusOfSend)
                FBadChecks = 0;
            const std::uint8_t status = FBlock[4];
            // After a send only the top bit counts: 0x80 is busy, 0x00 is ready. Otherwise bits 5
            // and 4 must read 1 and 0: 0x20 is ready, while 0x00, 0x10 and 0x30 are busy.
            const bool ready = FStatusOfSend ? !(status & 0x80) : (status & 0x30) == 0x20;
            if (ready) {
                LogAppend("O");
                if (FStatusOfSend)
                    FSendStatusRead = true;
                FState = PollDone;
                break;
            }
            // Busy: asked again when the timer fires.
            LogAppend(FStatusOfSend ? "B" : "W");
            TmrBlock.setIntervalMs(5000);
            EnableTimer(true);
            FState = PollInit;
            return;
        }
        case GotErr:
        case GotEot:
            FState = PollFailed;
            break;
        case BadCrc:
            if (RequestAgainAfterBadCheck())
                return;
            break;
        // A line error is not answered with a new request; the timer is started again and its
        // time-out leads to the retry.
        case CommErr:
            EnableTimer(true);
            return;
        case GotNak:
            // A refusal is retried up to a limit of 4, a time-out up to 10.
            if (RetryRequest(4, "N"))
                return;
            break;
        case TimeOut:
            if (RetryRequest(10, "T"))
                return;
            break;
        default:
            // Nothing for this phase: the answer is still awaited.
            EnableTimer(true);
            return;
        }
        break;
    default:
        // Ended from outside (an error status, a failed request): back to the caller.
        break;
    }
    // Success and failure both return to the same phase of the caller, so the message alone
    // carries the result.
    if (FState == PollDone || FState == PollFailed)
        ReturnFromSub(FStatusCaller, PollGetStatus, true, FState == PollDone ? GotStat : GotErr);
}

// Sends the clear request and then confirms it by a status request: the acknowledgement alone does
// not end this exchange.
void TdmCommSam::ClearRptFlgStep()
{
    if (!BeginStep("ClearRptFlg-"))
        return;
    EnterSub(PollClearing, FClearCaller, [this] { ClearRptFlgStep(); });
    switch (FState) {
    case PollInit:
        if (FMsg == InitMsg) {
            FCmd = 0xB0;
            StartRequest("Clear Flag", false, "Clear_Flag");
        }
        TmrBlock.setIntervalMs(10000);
        adpEot.SetEnabled(true);
        adpAck.SetEnabled(true);
        SendBlock(0xB0, std::string(1, '\0'), FExtra, ReqByte1, ReqByte2, false);
        return;
    case PollSntCmnd:
        switch (FMsg) {
        case GotAck:
            AskStatusAfterAck();
            return;
        case GotErr:
            FState = PollFailed;
            break;
        case BadCrc:
            if (RequestAgainAfterBadCheck())
                return;
            break;
        case CommErr:
            EnableTimer(true);
            return;
        case GotNak:
        case TimeOut:
            if (RetryRequest(10, FMsg == TimeOut ? "T" : "N"))
                return;
            break;
        default:
            // Nothing for this phase: the answer is still awaited.
            EnableTimer(true);
            return;
        }
        break;
    // The nested status exchange returns to this phase, and anything but GotStat means the flag
    // was not confirmed as cleared.
    case PollGetStatus:
        FState = FMsg == GotStat ? PollDone : PollFailed;
        break;
    default:
        // Ended from outside (an error status, a failed request): back to the caller.
        break;
    }
    // The message is passed on as it stands: GotStat on success, otherwise the one that ended the
    // exchange.
    if (FState == PollDone || FState == PollFailed)
        ReturnFromSub(FClearCaller, PollClearing, false, FMsg);
}

// Asks the register to consolidate the report in FRpt, which must be set, and waits for the status
// after the acknowledgement. In the sum group the same step sends the report request instead.
void TdmCommSam::ConsldtStep()
{
    if (!BeginStep("Consldt-"))
        return;
    EnterSub(PollCnsldt, FCnsldtCaller, [this] { ConsldtStep(); });
    const std::uint8_t code = FRpt->GetRptCode();
    const std::int32_t area = FRpt->GetIntOpt(comms::kAreaOption);
    switch (FState) {
    case PollInit: {
        if (FMsg == InitMsg) {
            // Mode 1 selects 0xC0 and any other mode 0xC1; the sum group replaces either one
            // below.
            FCmd = FRpt->GetIntOpt(comms::kModeOption) == 1 ? 0xC0 : 0xC1;
            StartRequest("Consolidating " + FRpt->GetRptName(), true, "Consolidating_" + FRpt->GetRptName());
        }
        TmrBlock.setIntervalMs(30000);
        adpSamBlk.SetEnabled(true);
        adpEot.SetEnabled(true);
        adpAck.SetEnabled(true);
        std::string data;
        if (FGroup == TModelGroup::Sum) {
            // The sum group has nothing to consolidate: this request is the
            // report request, and its blocks go to the report read.
            FCmd = 0x01;
            FToReadRpt = true;
            const std::int32_t mode = FRpt->GetIntOpt(comms::kModeOption);
            data = std::string(1, '\0');
            // Area and mode share one byte: area 1 with mode 0 gives 1, area 0 with mode 1 gives
            // 2, and both at 1 give 3. If either is out of range the byte stays 0.
            if (area >= 0 && area <= 1 && mode >= 0 && mode <= 1)
                data[0] = char(area + 2 * mode);
            data += std::string(2, '\0') + char(code);
            adpSamBlk.SetEndString(comms::kDleEtxOneByte);
            FExtra = SumRegisterList();
        } else {
            const tEcr *ecr = FMachine->GetEcr();
            const comms::TCnsldtTable table = IsSam1000() ? comms::TCnsldtTable::Sam1000
                                              : ClassIs(ecr, "tEcrSam6500V0237") ? comms::TCnsldtTable::Sam6500V0237
                                                                                 : comms::TCnsldtTable::Other;
            data = comms::ConsolidationData(table, code, area, FRpt->GetIntOpt(comms::kPrintOption));
        }
        SendBlock(FCmd, data, FExtra, ReqByte1, ReqByte2, false);
        // Noted only after SendBlock has been called, since for this group the request just sent
        // is the report request itself.
        if (FGroup == TModelGroup::Sum)
            NoteZAsked();
        return;
    }
    case PollSntCmnd:
        switch (FMsg) {
        case GotErr:
            // Status '8' is logged as a possible loss but counts as done, so the caller gets
            // GotStat. The 56 in the trace is the character code of '8'.
            if (FStatusChar == '8') {
                LogLine("Previous Consolidating not reset, possible data loss", false);
                TraceMsg("GOT_ERR_56_CNS_NOT_RESET");
                FState = PollDone;
            } else {
                FState = PollFailed;
            }
            break;
        case GotAck:
            AskStatusAfterAck();
            return;
        case BadCrc:
            if (RequestAgainAfterBadCheck())
                return;
            break;
        case CommErr:
            EnableTimer(true);
            return;
        case GotNak:
        case TimeOut:
            // The sum group has a retry limit of its own, since here it is the report request that
            // would be repeated.
            if (RetryRequest(FGroup == TModelGroup::Sum ? kSumConsolidationRetries : 10, FMsg == TimeOut ? "T" : "N"))
                return;
            break;
        default:
            // Nothing for this phase: the answer is still awaited.
            EnableTimer(true);
            return;
        }
        break;
    case PollGetStatus:
        FState = FMsg == GotStat ? PollDone : PollFailed;
        break;
    default:
        // Ended from outside (an error status, a failed request): back to the caller.
        break;
    }
    if (FState == PollDone || FState == PollFailed)
        ReturnFromSub(FCnsldtCaller, PollCnsldt, true, FState == PollDone ? GotStat : GotErr);
}
