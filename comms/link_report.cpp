#include <algorithm>

#include "comms/check_values.h"
#include "comms/actions.h"
#include "comms/comm_sam.h"
#include "comms/report_options.h"
#include "framework/component.h"
#include "framework/ecr_rpt.h"
#include "framework/machine.h"
#include "framework/samsung.h"
#include "platform/serial/port_error.h"

namespace {

// How long the SAM5100's answer to its closing request is listened for (as
// long as a register has to answer a receive request): a DLE NAK refuses the
// reset, a DLE ACK, or nothing on a line still up, lets it stand.
constexpr int kClosingListenMs = 5000;
// Refusals of the closing request that are sent again; one more fails the poll.
constexpr std::int32_t kClosingRefusals = 10;

bool isNoDataCode(char Code)
{
    return Code == 'H' || Code == 'I' || Code == 'J' || Code == 'K' || Code == 'T';
}

// The first request byte of the sum group and SAM5200 for area and mode 0 or 1.
bool areaModeByte(std::int32_t Area, std::int32_t Mode, char &Byte)
{
    if (Area < 0 || Area > 1 || Mode < 0 || Mode > 1)
        return false;
    Byte = char(Area + 2 * Mode);
    return true;
}

// The register's not-ready answer to a report request: a SAM6500 answer of 25
// bytes, or a block with "*" in its flag byte (byte 4). Report blocks carry
// the report's code in that byte, so for a report whose code is "*" only a
// block that holds no records is the answer: that report's first block
// always holds some.
bool isNotReadyAnswer(const comms::TLinkBlock &Block, std::int32_t Len, bool Sam6500, char Code)
{
    if (Sam6500 && Len == 25)
        return true;
    if (Block[4] != '*')
        return false;
    return Code != '*' || Len <= kSamsungBlockOverhead;
}

} // namespace

void TdmCommSam::ReadRpt(tEcrRpt &Rpt)
{
    FState = PollInit;
    FMsg = InitMsg;
    FRpt = &Rpt;
    // A report is framed by its own rules, never by the last program's.
    FPrg = nullptr;
    FSending = false;
    FStopSaid = false;
    adpSamBlk.SetShortPacket(0, {});
    FNextCode = 255;
    FFileOpen = false;
    FToReadRpt = false;
    FBadChecks = 0;
    FPollStored = false;
    FResetDue = false;
    FRptWhole = false;
    FClosingOut = false;
    FClosingWait = false;
    FZAsked = false;
    FClearing = false;
    FBlockOutOfPlace = false;
    // SAM5200 numbers its blocks upwards from 0, the first block included;
    // the others take their first block's number (ReportFirstBlock).
    FRptLast = -1;
    FBlockCount = 0;
    FRecvTotal = 0;
    FTakesBlocks = true;
    FLastPacket.clear();
    StartExchange([this] { ReadRptStep(); });
}

std::string TdmCommSam::SumRegisterList()
{
    const std::int32_t mask = FRpt->GetIntOpt(comms::kRegisterMaskOption);
    std::string list(8, '\0');
    FRegCount = 0;
    // Bit n (1 to 8) of the mask stands for register n.
    for (int n = 1; n <= 8; ++n) {
        if (mask & (1 << n)) {
            list[std::size_t(n - 1)] = char(n);
            ++FRegCount;
        }
    }
    return list;
}

void TdmCommSam::ReadRptStep()
{
    if (!IsSam5100Plu()) {
        adpEot.SetStartString(comms::kDleEot);
        adpSamBlk.SetEndCondition(serial::EndCondition::String);
    }
    RptOneCode = ClassIs(FMachine->GetEcr(), "tEcrSam6500V0237") ? '2' : '1';
    if (!ProcessMessagesBeforeStep())
        return;
    EnableTimer(false);
    TraceStep("ReadRpt-");
    if (FClosingOut) {
        ClosingAnswer();
        return;
    }
    const char code = char(FRpt->GetRptCode());
    const bool sam5200 = FGroup == TModelGroup::Sam5200;
    // A port error: the timer and the detectors on again, the answer awaited.
    const auto rearmAfterCommErr = [this, sam5200] {
        EnableTimer(true);
        adpEot.SetEnabled(!sam5200);
        adpSamBlk.SetEnabled(true);
        adpNak.SetEnabled(true);
    };

    switch (FState) {
    case PollInit:
        ReportSetUp();
        if (code == RptOneCode || FGroup == TModelGroup::Sam5100 || sam5200) {
            FMsg = InitMsg;
            FState = PollSendCmnd;
            RunContinuation();
        } else {
            FState = PollCnsldt;
            ConsldtStep();
        }
        return;
    case PollCnsldt:
        if (FMsg == GotStat) {
            FMsg = InitMsg;
            FState = PollSendCmnd;
            RunContinuation();
            return;
        }
        if (FMsg == GotErr)
            FState = PollFailed;
        break;
    case PollSendCmnd:
        if (FMsg == InitMsg)
            ReportRequestSetUp();
        TmrBlock.setIntervalMs(10000);
        adpSamBlk.SetEnabled(true);
        adpEot.SetEnabled(!sam5200);
        adpAck.SetEnabled(true);
        if (sam5200 && !WaitProcessing(2000))
            return;
        SendBlock(FCmd, FReq, FExtra, ReqByte1, ReqByte2, true);
        // The SAM5200's first request only opens the exchange.
        if (!sam5200)
            NoteZAsked();
        break;
    case PollSntCmnd:
        switch (FMsg) {
        case GotAck:
            if (sam5200 && !ReportSecondRequest())
                return;
            break;
        case GotBlock:
            ReportFirstBlock();
            if (FState == PollGood)
                return;
            break;
        case GotEot:
            if (isNoDataCode(code)) {
                ReportNoData();
                return;
            }
            // The register ended the poll in place of its report: asking
            // again would only bring the same answer.
            LogLine("The register sent no report", false);
            TraceMsg("NO_REPORT");
            FState = PollFailed;
            break;
        case GotErr:
            FState = PollFailed;
            break;
        case GotNak:
        case TimeOut: {
            // The sum group fails at a DLE NAK.
            const bool sum = FGroup == TModelGroup::Sum;
            const std::int32_t limit = sum && FMsg == GotNak ? 0 : ReportRequestSilences();
            if (RetryRequest(limit, FMsg == GotNak ? "N" : "", PollSendCmnd))
                return;
            break;
        }
        case CommErr:
            rearmAfterCommErr();
            break;
        case BadCrc:
            if (RequestAgainAfterBadCheck())
                return;
            break;
        default:
            break;
        }
        break;
    case PollNextBlk:
        switch (FMsg) {
        case GotBlock:
            ReportNextBlock();
            if (FState == PollGood)
                return;
            break;
        case GotEot:
            // Only a CRC-group report ends with DLE EOT, and only once its
            // last block came.
            if (!FRptWhole) {
                EndedEarly();
                break;
            }
            FState = PollGood;
            RunContinuation();
            return;
        case CommErr:
            rearmAfterCommErr();
            break;
        case BadCrc:
            NakOut();
            if (OutcomePosted())
                return;
            break;
        case GotNak:
            // A SAM5200 second request refused before any block came: the
            // request again, counted with the first one's repeats.
            if (sam5200 && !FFileOpen) {
                LogAppend("N");
                if (FCmdRetries < kRequestRetries) {
                    ++FCmdRetries;
                    if (!SendSecondRequest())
                        return;
                } else {
                    FState = PollFailed;
                }
                break;
            }
            AnswerAgain();
            break;
        case TimeOut:
            if (sam5200 && FRptWhole) {
                // No end block after the last block: the report is whole all the same.
                TraceMsg("NO_END_BLOCK");
                FState = PollGood;
                RunContinuation();
                return;
            }
            AnswerAgain();
            break;
        default:
            break;
        }
        break;
    case PollGood:
        if (!StoreReport() || FState == PollClearing)
            return;
        break;
    case PollClearing:
        FClearing = false;
        FState = PollDone;
        break;
    case PollDone:
        // A status "E" in place of the report (no memory allocated to it):
        // nothing was read, the poll failed. The answer to the clear-flag
        // request of a report without data leaves that ending as it is.
        if (FMsg == GotErr && FStatusChar == 'E' && FCmd != 0xB0)
            FState = PollFailed;
        break;
    default:
        break;
    }
    KeepWaiting();
    EndReportCheck();
}

void TdmCommSam::EndedEarly()
{
    LogLine("Report ended before its last block", false);
    TraceMsg("EARLY_END_OF_TRANSMISSION");
    FState = PollFailed;
}

void TdmCommSam::ReportSetUp()
{
    if (IsSam1000())
        FExtra = StoreBcd();
    else if (FGroup == TModelGroup::Sam5200)
        FExtra = std::string(1, char(FMachine->MachineNumber & 0xFF));
    else
        FExtra = StoreBcd();
    if (FGroup == TModelGroup::Sam5200) {
        ReqByte1 = std::uint8_t(FMachine->MachineNumber & 0xFF);
        ReqByte2 = 0;
    } else {
        ReqByte1 = Bcd2(FRpt->GetIntOpt(comms::kFirstRegisterOption));
        ReqByte2 = Bcd2(FRpt->GetIntOpt(comms::kLastRegisterOption));
    }
}

void TdmCommSam::ReportRequestSetUp()
{
    const char code = char(FRpt->GetRptCode());
    const std::int32_t area = FRpt->GetIntOpt(comms::kAreaOption);
    const std::int32_t mode = FRpt->GetIntOpt(comms::kModeOption);
    FReq = std::string(1, code);
    adpSamBlk.SetEndString(comms::kDleEtxTwoBytes);
    switch (FGroup) {
    case TModelGroup::Sum: {
        FCmd = 0x01;
        areaModeByte(area, mode, FReq[0]);
        FReq += std::string(2, '\0') + code;
        adpSamBlk.SetEndString(comms::kDleEtxOneByte);
        FExtra = SumRegisterList();
        break;
    }
    case TModelGroup::Sam5100:
        FCmd = 0x03;
        if (area == 0 || area == 1)
            FReq = std::string{char(area), '\0', code};
        break;
    case TModelGroup::Sam5200:
        FReq = std::string(5, '\x09');
        break;
    case TModelGroup::Crc: {
        const bool modeCodes = code == RptOneCode || code == 'T' || code == 'H' || code == 'I' || code == 'J' ||
                               code == 'K';
        FCmd = (mode == 1 && modeCodes) ? 0xD1 : 0xD0;
        break;
    }
    case TModelGroup::None:
        break;
    }
    FBlkRetries = 0;
    FCmdRetries = 0;
    LogLine("Reading Report " + FRpt->GetRptName(), true);
    TraceMsg("Reading_Report_" + FRpt->GetRptName());
}

bool TdmCommSam::ReportSecondRequest()
{
    const char code = char(FRpt->GetRptCode());
    adpSamBlk.SetEndString(comms::kDleEtxOneByte);
    ReqByte1 = std::uint8_t(FMachine->MachineNumber & 0xFF);
    ReqByte2 = 0;
    FCmd = 0x01;
    char byte = 0;
    const std::string front = areaModeByte(FRpt->GetIntOpt(comms::kAreaOption), FRpt->GetIntOpt(comms::kModeOption), byte)
                                  ? std::string{'\x01', byte}
                                  : FReq;
    FReq = front + std::string(2, '\0') + code;
    return SendSecondRequest();
}

bool TdmCommSam::SendSecondRequest()
{
    TmrBlock.setIntervalMs(10000);
    adpSamBlk.SetEnabled(true);
    adpEot.SetEnabled(false);
    if (!WaitProcessing(2000))
        return false;
    EnableTimer(true);
    SendBlock(FCmd, FReq, FExtra, ReqByte1, ReqByte2, true);
    NoteZAsked();
    if (FState != PollFailed)
        FState = PollNextBlk;
    return true;
}

void TdmCommSam::ReportFirstBlock()
{
    const bool sam5200 = FGroup == TModelGroup::Sam5200;
    if (isNotReadyAnswer(FBlock, FBlockLen, ClassIs(FMachine->GetEcr(), "tEcrSam6500"), char(FRpt->GetRptCode()))) {
        // The register is not ready yet: wait for its next answer.
        LogAppend("*");
        adpEot.SetEnabled(!sam5200);
        adpSamBlk.SetEnabled(true);
        EnableTimer(true);
        return;
    }
    // Not acknowledged: the register keeps its totals.
    if (!BlockInPlace(0))
        return;
    // The numbering starts here: the first block counts down the blocks
    // left, itself included (the CRC group: those after it), so the next
    // must carry one less; a copy of it is acknowledged and skipped.
    FRptLast = std::int16_t(FHdrA);
    FRptTaken = HandedBlock();
    LogAppend("I");
    adpEot.SetEnabled(!sam5200);
    adpSamBlk.SetEnabled(true);
    EnableTimer(true);
    FState = PollNextBlk;
    FBlkRetries = 0;
    FBadChecks = 0;
    // A CRC-group header announces its blocks: it carries the number of the
    // blocks after it, which count down to 0.
    FRecvTotal = FHdrA + 1;
    try {
        SendDleAck();
    } catch (const serial::EPortError &) {
        FState = PollFailed;
    }
    WorkFileCreate();
    FFileOpen = true;
    if (FHdrA == 1 && (FGroup == TModelGroup::Sum || FGroup == TModelGroup::Sam5100)) {
        FRptWhole = true;
        FState = PollGood;
        RunContinuation();
        return;
    }
    // A header numbered 0 is the whole report.
    FRptWhole = FGroup == TModelGroup::Crc && FHdrA == 0;
}

void TdmCommSam::ReportNextBlock()
{
    const bool sam5200 = FGroup == TModelGroup::Sam5200;
    const bool unnumbered = ClassIs(FRpt, "tEcrRptSamPLU") || ClassIs(FRpt, "tEcrRptSam6500Cshr");
    LogAppend(unnumbered ? std::string("P") : "P[" + std::to_string(FHdrA) + "] ");
    std::string block = HandedBlock();
    // Block 0 of a SAM5200 report starts it (a copy of it starts it anew);
    // the reports that number no blocks tell only a copy of the block just
    // taken apart, by its bytes.
    const TBlockPlace place = sam5200 && FSeqB == 0 ? TBlockPlace::Next
                              : unnumbered          ? (block == FRptTaken ? TBlockPlace::Repeat : TBlockPlace::Next)
                                                    : NumberedBlockPlace(sam5200 ? FSeqB : FHdrA, sam5200 ? 1 : -1);
    if (place == TBlockPlace::OutOfSequence) {
        // Not acknowledged: the register keeps its totals.
        FState = PollFailed;
        return;
    }
    if (place == TBlockPlace::Next && !BlockInPlace(FBlockCount))
        return;
    FBlkRetries = 0;
    EnableTimer(true);
    adpEot.SetEnabled(!sam5200);
    adpSamBlk.SetEnabled(true);
    try {
        SendDleAck();
    } catch (const serial::EPortError &) {
        FState = PollFailed;
    }
    EnableTimer(true);
    if (place == TBlockPlace::Next) {
        if (sam5200 && FSeqB == 0) {
            WorkFileCreate();
            FFileOpen = true;
            FRptLast = 0;
        } else {
            WorkFileAddBlock();
        }
        FRptTaken = std::move(block);
    }
    const bool last = ((FGroup == TModelGroup::Sum || FGroup == TModelGroup::Sam5100) && FHdrA == 1) ||
                      (sam5200 && FSeqA == 1);
    if (last) {
        FRptWhole = true;
        // A SAM5200 closes its transfer with its end block once it heard the
        // last block's DLE ACK: the report is stored then, and a copy of the
        // last block that comes first (the DLE ACK was missed) is answered as
        // any repeat.
        if (sam5200 && FState != PollFailed)
            return;
        FState = PollGood;
        RunContinuation();
        return;
    }
    // The CRC group's block numbered 0 is its last, once the blocks its
    // header announced are in (so the reports whose blocks go unnumbered
    // are stored whole or not at all).
    FRptWhole = FGroup == TModelGroup::Crc && FHdrA == 0 && FBlockCount >= FRecvTotal;
}

TdmCommSam::TBlockPlace TdmCommSam::NumberedBlockPlace(std::int32_t Number, std::int32_t Step)
{
    if (Number == FRptLast + Step) {
        FRptLast = std::int16_t(Number);
        return TBlockPlace::Next;
    }
    // The same number again: the register sent the block again, as when it
    // missed the DLE ACK; it has its answer again and nothing of it is stored.
    if (Number == FRptLast)
        return TBlockPlace::Repeat;
    LogLine("Expecting Block " + std::to_string(FRptLast + Step) + " got " + std::to_string(Number) + " Poll Failed",
            true);
    TraceMsg("BLOCK_NUMBER_MISMATCH");
    return TBlockPlace::OutOfSequence;
}

void TdmCommSam::ReportNoData()
{
    const char code = char(FRpt->GetRptCode());
    FCmd = 0xB0;
    FBlkRetries = 0;
    FCmdRetries = 0;
    TmrBlock.setIntervalMs(10000);
    adpEot.SetEnabled(FGroup != TModelGroup::Sam5200);
    adpAck.SetEnabled(true);
    SendBlock(0xB0, std::string(1, '\0'), FExtra, ReqByte1, ReqByte2, true);
    FState = PollDone;
    TraceMsg("Clear_Flag");
    switch (code) {
    case 'H':
        LogLine("No Data For Check Track 1", false);
        LogLine("Clear Flag", true);
        break;
    case 'I':
        LogLine("No Data For Check Track 2", false);
        LogLine("Clear Flag", false);
        break;
    case 'J':
        LogLine("No Data For Check Track 3", false);
        LogLine("Clear Flag", false);
        break;
    case 'K':
        LogLine("No Data For Check Track 4", false);
        break;
    default:
        LogLine("No Data for Electronic Journal", false);
        LogLine("Clear Flag", false);
        break;
    }
}

bool TdmCommSam::StoreReport()
{
    // A poll that failed stores nothing: the poll index's row it added goes.
    const auto takeBack = [this] {
        FPollStored = false;
        FResetDue = false;
        // A replaced poll taken back is gone: the next try stores afresh.
        if (FStoredPollId != 0 && FRpt->AddedPollId() == FStoredPollId)
            FStoredPollId = 0;
        FRpt->DelAddedAllPoll();
    };
    try {
        bool stored = false;
        const bool goOn = StoreStep("Saving Report to Database, ", [&] {
            if (!FFileOpen) {
                // Nothing of this poll arrived: there is no file to store.
                FState = PollFailed;
                return false;
            }
            if (!FRptWhole) {
                // The register ended the transfer before the report's last block.
                EndedEarly();
                return false;
            }
            WorkFileClose();
            FWorkFile.reset();
            TraceMsg("POSTING_TO_FILE");
            // A poll an earlier try stored but could not reset is stored again
            // under its Poll Id: this read holds its totals and what was rung
            // up since, and the reset that follows empties both.
            FRpt->ReplacePollId = FStoredPollId;
            {
                // The conversion processes messages: an end from outside
                // meanwhile (a lost line, the watchdog), or the session gone
                // on to its next event after one, stores nothing.
                const TExchangeMark mark = MarkExchange();
                const TStoreWantedScope wanted(*FRpt, [this, mark] { return MayTalk(mark); });
                FRpt->RptFlToTbl(WorkFileName());
            }
            KeepNow();
            FPollStored = true;
            if (FStoredPollId != 0)
                LogAppend("Poll " + std::to_string(FStoredPollId) + " replaced. ");
            FResetDue = true;
            FClosingWait = ResetsOnClosing();
            LogAppend("Completed.");
            TraceMsg("POSTING_COMPLETED");
            stored = true;
            return true;
        }, takeBack);
        if (!goOn)
            return false;
        if (!stored)
            return true;
        if (FGroup == TModelGroup::Crc) {
            FClearing = true;
            FState = PollClearing;
            ClearRptFlgStep();
            return true;
        }
        FState = PollDone;
    } catch (const std::exception &E) {
        LogLine(E.what(), true);
        FState = PollFailed;
        takeBack();
    }
    return true;
}

bool TdmCommSam::ResetsOnClosing() const
{
    return FGroup == TModelGroup::Sam5100 && FRpt && FRpt->GetIntOpt(comms::kModeOption) == 1;
}

bool TdmCommSam::EmptiesAsItSends() const
{
    // A report read has no program in hand.
    if (FPrg || !FRpt || (FGroup != TModelGroup::Sum && FGroup != TModelGroup::Sam5200))
        return false;
    // The request asks for a Z: its area and mode byte has the mode bit.
    char byte = 0;
    return areaModeByte(FRpt->GetIntOpt(comms::kAreaOption), FRpt->GetIntOpt(comms::kModeOption), byte) &&
           (byte & 2) != 0;
}

void TdmCommSam::NoteZAsked()
{
    if (FState == PollSntCmnd && EmptiesAsItSends())
        FZAsked = true;
}

bool TdmCommSam::StoreOutlivesLine() const
{
    return StoreInHand() && EmptiesAsItSends();
}

bool TdmCommSam::RunsToItsEnd() const
{
    return TdmCommBase::RunsToItsEnd() || (!OutcomePosted() && (FZAsked || FClearing));
}

bool TdmCommSam::ReadsEmptiedReport() const
{
    return FZAsked && !Kept() && !OutcomePosted() && MayTalk();
}

std::int32_t TdmCommSam::ReportRequestSilences() const
{
    return FGroup == TModelGroup::Sum ? kSumRequestSilences * FRegCount : kRequestRetries;
}

std::int64_t TdmCommSam::EmptiedReadLeftMs() const
{
    std::int32_t again = 0;
    if (FState == PollNextBlk)
        again = kSilencesAfterBlock - FBlkRetries;
    else if (FState == PollSntCmnd)
        again = (FToReadRpt ? kSumConsolidationRetries : ReportRequestSilences()) - FCmdRetries;
    const std::int64_t running = TmrBlock.isActive() ? std::max(TmrBlock.remainingTime(), 0) : 0;
    const std::int64_t pause = FGroup == TModelGroup::Sum ? plat::scaledMs(kSumStorePauseMs) : 0;
    return running + std::int64_t(std::max(again, 0)) * TmrBlock.interval() + pause;
}

bool TdmCommSam::InClosingWait() const
{
    return FClosingWait && !OutcomePosted();
}

void TdmCommSam::SendClosingRequest()
{
    const std::int32_t area = FRpt->GetIntOpt(comms::kAreaOption);
    const char code = char(FRpt->GetRptCode());
    FCmd = 0x03;
    FReq = area == 0 || area == 1 ? std::string{char(2 + area), '\0', code} : std::string(1, code);
    adpSamBlk.SetEndString(comms::kDleEtxTwoBytes);
    TmrBlock.setIntervalMs(kClosingListenMs);
    adpAck.SetEnabled(true);
    SendBlock(FCmd, FReq, FExtra, ReqByte1, ReqByte2, true);
    FClosingOut = FState == PollSntCmnd;
    if (FClosingOut)
        FState = PollClearing;
}

void TdmCommSam::ClosingAnswer()
{
    switch (FMsg) {
    case GotAck:
        ClosingEnded(TClosing::ResetTaken);
        break;
    case TimeOut:
        // No answer at all: the request went out, unless the line went
        // with it.
        ClosingEnded(LineUp() ? TClosing::ResetTaken : TClosing::LineLost);
        break;
    case GotNak:
        LogAppend("N");
        if (FCmdRetries < kClosingRefusals) {
            ++FCmdRetries;
            SendClosingRequest();
            if (FClosingOut)
                return;
        }
        ClosingEnded(TClosing::Refused);
        break;
    case GotErr:
        // A status reply in place of the reset.
        ClosingEnded(TClosing::Refused);
        break;
    case CommErr:
    default:
        FState = PollClearing;
        EnableTimer(true);
        return;
    }
    EndReportCheck();
}

void TdmCommSam::ClosingEnded(TClosing How)
{
    FClosingOut = false;
    FClosingWait = false;
    if (How == TClosing::ResetTaken) {
        FState = PollDone;
        FStoredPollId = 0;
    } else {
        // The poll is stored but the register keeps its totals, or may.
        LogLine("Report stored, not reset", false);
        TraceMsg("STORED_NOT_RESET");
        // Refused, the reset certainly did not happen: the next try stores
        // its read in this poll's place. After a lost line the request may
        // have reached the register, and a read after its reset would hold
        // only what was rung up since: the poll is not replaced.
        FStoredPollId = How == TClosing::Refused && FPollStored ? FRpt->AddedPollId() : 0;
        FState = PollFailed;
    }
    DecideOutcome(FState == PollDone ? MpmSuccessfull : MpmFailed);
}

void TdmCommSam::EndClosingWait(bool LineLost)
{
    if (!InClosingWait())
        return;
    ClosingEnded(LineLost || !LineUp() ? TClosing::LineLost : TClosing::ResetTaken);
    if (FRptActn)
        FRptActn->StoredPollId = FStoredPollId;
    EnableTimer(false);
    DisableDetectors();
    PostOutcome(FState == PollDone ? MpmSuccessfull : MpmFailed);
    TraceMsg("ReadRptCmplt-" + PollStateName(FState));
}

void TdmCommSam::EndReportCheck()
{
    if (OutcomePosted() || FClosingOut || (FState != PollDone && FState != PollFailed))
        return;
    const char code = char(FRpt->GetRptCode());
    // A Z stored and not reset has its own line.
    const bool stored5100Z = FResetDue && ResetsOnClosing();
    if (FState == PollFailed && !stored5100Z) {
        LogAppend("F");
        // A guest check poll to which no block came (none refused for its
        // place either) means there was none.
        if (ClassIs(FMachine->GetEcr(), "tEcrSam6500") && code == RptOneCode && !FFileOpen && !FBlockOutOfPlace) {
            LogLine("No Data for Guest Check", false);
            FState = PollDone;
        }
    }
    if (FClosingWait) {
        // The SAM5100's closing request resets the totals just stored; its
        // answer, or the end of the time it is listened for, decides.
        FCmdRetries = 0;
        SendClosingRequest();
        if (FClosingOut)
            return;
        // The request could not be sent: the register keeps its totals.
        ClosingEnded(TClosing::Refused);
    }
    // An exchange the session ended itself has no action to report to any more.
    if (FRptActn && MayTalk())
        FRptActn->StoredPollId = FStoredPollId;
    EnableTimer(false);
    DisableDetectors();
    {
        const TStoringScope storing(FStoring);
        if (!WaitProcessing(0))
            return;
    }
    PostOutcome(FState == PollDone ? MpmSuccessfull : MpmFailed);
    TraceMsg("ReadRptCmplt-" + PollStateName(FState));
}
