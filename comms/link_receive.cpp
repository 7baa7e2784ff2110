#include "comms/check_values.h"
#include "comms/comm_sam.h"
#include "framework/ecr_prg.h"
#include "framework/machine.h"
#include "framework/samsung.h"
#include "platform/serial/port_error.h"

namespace {

// A start string that never comes on the line: SAM5100 PLU data may hold DLE EOT.
const char *const kNoEot = "MERLOWSYSTEMSSAYSTHATTHE5100SHOULDESNDDUPDLES";

} // namespace

void TdmCommSam::GetPrg(tEcrPrg &Prg)
{
    FState = PollInit;
    FMsg = InitMsg;
    FPrg = &Prg;
    FBadChecks = 0;
    FirstCode(Prg);
    FToReadRpt = false;
    FSending = false;
    FStopSaid = false;
    FSavedToCommit = false;
    FTakesBlocks = true;
    FLastPacket.clear();
    FRecvWhole = false;
    FBlockOutOfPlace = false;
    // The numbering starts at the transfer's first block (a SAM5200 block 0
    // is the next one), whatever block a try before ended at, and the
    // transfer's counts are its own.
    FLastBlk = 0;
    FBlockCount = 0;
    FRecvTotal = 0;
    // Every transfer of the program goes into one store.
    Prg.DiscardReceive();
    Prg.BeginReceive();
    StartExchange([this] { GetPrgStep(); });
}

void TdmCommSam::GetPrgStep()
{
    if (!IsSam5100Plu()) {
        adpEot.SetStartString(FGroup == TModelGroup::Sam5200 ? comms::kDleEtx : comms::kDleEot);
        adpSamBlk.SetEndCondition(serial::EndCondition::String);
        if (FGroup == TModelGroup::Sam5200)
            adpSamBlk.SetStartString(comms::kDleStx);
        adpSamBlk.SetEndString(FGroup == TModelGroup::Sam5200 || FGroup == TModelGroup::Sum
                                   ? comms::kDleEtxOneByte
                                   : comms::kDleEtxTwoBytes);
    }
    if (!ProcessMessagesBeforeStep())
        return;
    EnableTimer(false);
    TraceStep("GetPrg-");
    const std::string name = PrgName();

    if (FState == PollInit && FMsg == InitMsg) {
        FSaveForm.reset();
        FExtra = StoreBcd();
        ReqByte1 = 0x01;
        ReqByte2 = IsSam1000() ? 0x01 : 0x16;
        switch (FGroup) {
        case TModelGroup::Sum:
            FCmd = 0x03;
            SumPrgRequest();
            break;
        case TModelGroup::Sam5100:
            FCmd = 0x02;
            if (name == "PLU") {
                adpSamBlk.SetEndCondition(serial::EndCondition::PacketSize);
                adpSamBlk.SetPacketSize(FPrg->PrgRecSize() * FPrg->GetMaxRecsInBlk() + kSamsungBlockOverhead);
                // A code that holds no PLUs is answered by a block of no
                // records: its DLE ETX stands where a full block holds the
                // first bytes of a price, never 10 03 (that price passes the
                // largest a PLU takes).
                adpSamBlk.SetShortPacket(kSamsungBlockOverhead, comms::kDleEtxTwoBytes);
                adpEot.SetStartString(kNoEot);
            }
            FReq = Sam5100Address();
            break;
        case TModelGroup::Sam5200:
            ReqByte2 = 0x00;
            FReq = std::string(5, '\x09');
            adpAck.SetEnabled(true);
            FLogoIdx = 0;
            break;
        case TModelGroup::Crc:
            FCmd = 0xE0;
            FReq = std::string(1, char(FPrg->GetPrgCode()));
            adpSamBlk.SetEndString(comms::kDleEtxTwoBytes);
            break;
        case TModelGroup::None:
            break;
        }
        StartRequest("Saving Program " + name, true, "Saving_Program_" + name);
    }

    switch (FState) {
    case PollInit:
        TmrBlock.setIntervalMs(5000);
        // SAM5200 transfers end with their end block: a DLE ETX detector
        // would fire inside every block.
        adpEot.SetEnabled(FGroup != TModelGroup::Sam5200);
        SendBlock(FCmd, FReq, FExtra, ReqByte1, ReqByte2, false);
        break;
    case PollSntCmnd:
        switch (FMsg) {
        case GotAck:
            LogMsg("Got ack");
            adpSamBlk.SetEnabled(false);
            adpEot.SetEnabled(false);
            adpSamBlk.SetEnabled(true);
            adpEot.SetEnabled(FGroup != TModelGroup::Sam5200);
            if (FGroup == TModelGroup::Sam5200) {
                FReq = std::string{'\x03', '\0', '\0', '\0', char(FPrg->GetPrgCode())};
                ReqByte1 = 0x01;
                ReqByte2 = 0x01;
                SendBlock(FCmd, FReq, FExtra, ReqByte1, ReqByte2, false);
            }
            break;
        case GotBlock:
            // A block that says it is not the register's first is refused
            // unanswered: the blocks after it would be stored in its place.
            if (!BlockInPlace(0))
                break;
            ReceiveFirstBlock();
            return;
        case GotErr:
            FState = PollDone;
            break;
        case GotEot:
            LogLine("Empty File", false);
            FState = PollDone;
            break;
        case GotNak:
        case TimeOut:
            if (RetryRequest(4, FMsg == TimeOut ? "T" : "N"))
                return;
            break;
        case CommErr:
            EnableTimer(true);
            break;
        case BadCrc:
            if (RequestAgainAfterBadCheck())
                return;
            break;
        default:
            LogMsg("Unexpected Message");
            break;
        }
        break;
    case PollNextBlk:
        switch (FMsg) {
        case GotBlock:
            if (!ReceiveNextBlock() || FState == PollGood)
                return;
            break;
        case GotEot: {
            // A transfer the register ended before its last block stores nothing.
            const std::int32_t expected = FGroup == TModelGroup::Crc ? FRecvTotal : FRecvTotal - 1;
            if (FGroup != TModelGroup::Sam5200 && FBlockCount < expected) {
                ReceiveEndedEarly(expected);
                break;
            }
            FState = PollGood;
            RunContinuation();
            return;
        }
        case CommErr:
            EnableTimer(true);
            break;
        case BadCrc:
            NakOut();
            if (OutcomePosted())
                return;
            break;
        case TimeOut:
            if (FGroup == TModelGroup::Sam5200 && FRecvWhole) {
                // No end block after the last block: the program is whole all the same.
                TraceMsg("NO_END_BLOCK");
                FState = PollGood;
                RunContinuation();
                return;
            }
            AnswerAgain();
            break;
        case GotNak:
            AnswerAgain();
            break;
        default:
            LogMsg("Unexpected Message");
            break;
        }
        break;
    case PollGood:
        // A SAM5200 transfer ends with the end block that follows its block
        // counted 1; an end block before that block (or a damaged block read
        // as one) leaves the program short.
        if (FGroup == TModelGroup::Sam5200 && !FRecvWhole) {
            ReceiveEndedEarly(FRecvTotal);
            break;
        }
        if (!StoreReceived())
            return;
        break;
    case PollCanceled:
        LogMsg("Unexpected Message");
        break;
    default:
        break;
    }
    KeepWaiting();
    EndReceiveCheck();
}

void TdmCommSam::ReceiveFirstBlock()
{
    LogAppend("P");
    try {
        SendDleAck();
    } catch (const serial::EPortError &) {
        // The next event of the session ends the exchange.
        FState = PollFailed;
        return;
    }
    TmrBlock.setIntervalMs(FGroup == TModelGroup::Sum ? 15000 : 30000);
    adpEot.SetEnabled(true);
    adpSamBlk.SetEnabled(true);
    FState = PollNextBlk;
    FBlkRetries = 0;
    FBadChecks = 0;
    FRecvTotal = FGroup == TModelGroup::Sam5200 ? FSeqA : FHdrA + 1;
    FCurBlk = 0;
    FLastBlk = std::int16_t(FRecvTotal - 1);
    if (FRecvTotal > 2)
        FSaveForm = ShowSaveProgress();
    WorkFileCreate();
    if (FHdrA == 1 && (FGroup == TModelGroup::Sum || FGroup == TModelGroup::Sam5100)) {
        FState = PollGood;
        RunContinuation();
        return;
    }
    EnableTimer(true);
}

bool TdmCommSam::ReceiveNextBlock()
{
    FCurBlk = std::int16_t(FGroup == TModelGroup::Sam5200 ? FSeqB + 1 : FHdrA);
    if (PrgName() == "Function Keys")
        adpSamBlk.SetPacketSize(FCurBlk > 2 ? 133 : 117);
    LogAppend("[" + std::to_string(FHdrA) + "] ");
    const auto ack = [this] {
        try {
            SendDleAck();
        } catch (const serial::EPortError &) {
            FState = PollFailed;
        }
    };
    if (FLastBlk == FCurBlk) {
        // The register sent the previous block again.
        LogAppend("D");
        if (!WaitProcessing(4 * plat::kTickMs))
            return false;
        ack();
        EnableTimer(true);
    } else if (!((FGroup == TModelGroup::Sam5200 && FLastBlk == FCurBlk - 1) || FLastBlk == FCurBlk + 1)) {
        LogAppend("M");
        FState = PollFailed;
    } else if (!BlockInPlace(FBlockCount)) {
        // Refused unanswered, its line said: the end check fails the receive.
        return true;
    } else {
        if (FRecvTotal > 2 && FSaveForm)
            FSaveForm->SetPercent(int((FRecvTotal - FHdrA) * 100 / FRecvTotal));
        if (FGroup == TModelGroup::Sam5200 && FSeqB == 0) {
            // Block 0 counts the blocks of the transfer.
            FRecvTotal = FSeqA;
            WorkFileCreate();
        } else {
            WorkFileAddBlock();
        }
        if (FGroup != TModelGroup::Sam5100 && PrgName() != "PLU" && !WaitProcessing(4 * plat::kTickMs))
            return false;
        ack();
        const bool last = ((FGroup == TModelGroup::Sum || FGroup == TModelGroup::Sam5100) && FHdrA == 1) ||
                          (FGroup == TModelGroup::Sam5200 && FSeqA == 1);
        if (last) {
            if (FSaveForm && FGroup != TModelGroup::Sum)
                FSaveForm->SetPercent(100);
            FRecvWhole = true;
        }
        // A SAM5200 closes its transfer with its end block once it heard the
        // last block's DLE ACK: the program is stored then, or when the block
        // timer runs out, never while the register may still send. A copy
        // of the last block that comes first (the DLE ACK was missed) is
        // answered as any repeat.
        if (last && (FGroup != TModelGroup::Sam5200 || FState == PollFailed)) {
            FState = PollGood;
            RunContinuation();
            return true;
        }
        EnableTimer(true);
        FLastBlk = FCurBlk;
        if (last) {
            FBlkRetries = 0;
            adpSamBlk.SetEnabled(true);
            return true;
        }
    }
    LogAppend("P");
    FBlkRetries = 0;
    adpEot.SetEnabled(FGroup != TModelGroup::Sam5200);
    adpSamBlk.SetEnabled(true);
    return true;
}

void TdmCommSam::ReceiveEndedEarly(std::int32_t Expected)
{
    LogLine("Transfer ended after " + std::to_string(FBlockCount) + " of " + std::to_string(Expected) + " blocks",
            false);
    TraceMsg("EARLY_END_OF_TRANSMISSION");
    FState = PollFailed;
}

bool TdmCommSam::StoreReceived()
{
    try {
        bool whole = false;
        const bool goOn = StoreStep("Saving Program to Database, ", [&] {
            WorkFileClose();
            FWorkFile.reset();
            SetNextCode(FNextCode);
            FPrg->PrgFlToTbl(WorkFileName());
            // Nothing of the program is committed before its last code.
            whole = !CodesFollow();
            return whole;
        });
        // Ended meanwhile from outside (the session maybe on to its next
        // event already): no further request, no commit.
        if (!goOn)
            return false;
        if (!whole) {
            NextCode();
            FSaveForm.reset();
            RunContinuation();
            return true;
        }
        if (FGroup == TModelGroup::Sam5200)
            FLastBlk = 0;
        FSavedToCommit = true;
        FState = PollDone;
    } catch (const std::exception &E) {
        LogLine(E.what(), true);
        FState = PollFailed;
    }
    return true;
}

void TdmCommSam::EndReceiveCheck()
{
    if (OutcomePosted() || (FState != PollDone && FState != PollFailed))
        return;
    FSaveForm.reset();
    EnableTimer(false);
    DisableDetectors();
    if (LinkEnded()) {
        // Nothing commits after an end from outside.
        if (FPrg)
            FPrg->DiscardReceive();
        return;
    }
    if (FState == PollDone && FPrg && FPrg->InReceive()) {
        try {
            FPrg->CommitReceive();
            KeepNow();
        } catch (const std::exception &E) {
            LogLine(E.what(), true);
            FState = PollFailed;
        }
    }
    if (FState == PollDone && FSavedToCommit)
        LogAppend("Completed.");
    FSavedToCommit = false;
    if (FState == PollFailed) {
        LogAppend("Failed");
        SayNotStored();
        if (FPrg)
            FPrg->DiscardReceive();
    }
    {
        const TStoringScope storing(FStoring);
        if (!WaitProcessing(0))
            return;
    }
    PostOutcome(FState == PollDone ? MpmSuccessfull : MpmFailed);
    TraceMsg("GetPrgCmplt-" + PollStateName(FState));
}

void TdmCommSam::SayNotStored()
{
    // Nothing of the register's came for the program: nothing to say.
    if (FPrg && FRecvTotal > 0)
        LogLine(PrgName() + " not stored: its table keeps what it held", false);
}
