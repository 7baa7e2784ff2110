#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "comms/block_codec.h"
#include "comms/comm_base.h"
#include "comms/model_group.h"
#include "framework/all_polls.h"
#include "framework/windows.h"

// The link data module of every Samsung model: the block layer (block
// detector, request frames, received blocks, check values, data frames).
class tActnRpt;

class TdmCommSam : public TdmCommBase, public comms::TSamHeaders {
    Q_OBJECT

public:
    explicit TdmCommSam(QObject *Parent = nullptr);
    ~TdmCommSam() override;

    serial::DataPacket adpSamBlk;

    // Fields, in order (the header fields come from TSamHeaders).
    std::uint8_t FNextCode = 0;
    // The "Save Progress" window of a receive of more than two blocks, from
    // its first block until the transfer is stored or ends.
    std::unique_ptr<TProgressWindow> FSaveForm;
    // The received program was stored: "Completed." follows once its commit worked.
    bool FSavedToCommit = false;
    tEcrPrg *FLogonPrg = nullptr;
    char FStatusChar = 0;
    std::uint8_t FCmd = 0;
    TStep FStatusCaller;
    TStep FClearCaller;
    TStep FCnsldtCaller;
    std::int16_t FLastBlk = 0;
    std::int16_t FCurBlk = 0;
    std::int16_t FRptLast = 0;
    std::int32_t FBlkRetries = 0;
    std::int32_t FCmdRetries = 0;
    std::int32_t FLogoIdx = 0;
    std::int32_t FRecvTotal = 0;
    std::int32_t FSendTotal = 0;
    std::string FFrame;
    std::string FExtra;
    std::string FReq;
    std::int32_t FRegCount = 0;
    bool FFileOpen = false;
    // The sum group's report request went out on the consolidation step's
    // road: that step handles its silences, and the first answer hands the
    // read to the report step.
    bool FToReadRpt = false;
    std::uint8_t ReqByte1 = 0;
    std::uint8_t ReqByte2 = 0;
    std::int16_t BlocksLeft = 0;
    std::int16_t BlockSeq = 0;
    char RptOneCode = '1';
    // Bad-check answers to the requests of the exchange in hand until the
    // register's first good answer to its main request (a receive's or a
    // report's first block, a send's status): the sub-requests a request
    // runs again with it (a report's consolidation and its status) count
    // with it. The eleventh fails the exchange.
    std::int32_t FBadChecks = 0;
    // A SAM5100 Z poll an earlier try stored but could not reset (its Poll
    // Id, 0 when none): the next read stores its report in that poll's
    // place, then resets. After a stored poll whose reset could not be
    // requested, or was refused, it holds that poll's Id.
    std::int32_t FStoredPollId = 0;

    // The base set-up, then the block detector on the same port, its DLE
    // reading by the model group.
    void CreateLink(tMachine &Machine, serial::ComPort &Port, std::uint8_t SessionIdx, TNotifyTarget NotifyWnd,
                    TProgressLog &Memo) override;
    // The base abort, and the block detector's packets reach no step.
    void AbortLink() override;
    // The store of a code that further codes of the same program follow is
    // not in hand: nothing of the program is committed before its last code.
    bool StoreInHand() const override;
    // A Z of the sum group or the SAM5200 being stored: those registers
    // empty a Z as they send it.
    bool StoreOutlivesLine() const override;
    // Besides the base's: a Z of the sum group or the SAM5200 from the
    // moment its request went out (the register empties it as it sends it:
    // stopped, the read would lose it), and a CRC-group report's clear flag
    // after its store (stopped, the register would keep what was stored and
    // give it again).
    bool RunsToItsEnd() const override;
    bool ReadsEmptiedReport() const override;
    std::int64_t EmptiedReadLeftMs() const override;
    // A SAM5100 Z's wait for the answer to its closing request.
    bool InClosingWait() const override;
    void EndClosingWait(bool LineLost) override;
    // Besides the base's: a send the register took whole is confirmed sent
    // (its program's LastSnt), the log saying when a CRC-group register's
    // status was not read; a send stopped while its blocks went says that
    // the register may hold part of the program, which is to be sent
    // again; a receive stopped says its table keeps what it held.
    tMpMessage EndStopped(bool LineLost) override;

    // Builds, frames and sends a request block; the state becomes PollSntCmnd,
    // or PollFailed when the port refuses. Then TmrBlock, adpSamBlk and adpNak
    // are enabled. A model of no group fails the exchange ("Bad Machine Type").
    void SendBlock(std::uint8_t Cmd, const std::string &Data, const std::string &Extra, std::uint8_t B1,
                   std::uint8_t B2, bool NoLogo);
    void adpSamBlkPacket(const std::string &Packet);
    void adpSamBlkTimeout();
    void adpAckPacket(const std::string &Data) override;
    // Answers a bad block with DLE NAK; the fifth for one block fails instead.
    void NakOut();
    void DleCollapse();
    void DleDouble();

    // Reads the work file of a send; returns its block count (the file's own).
    std::int32_t WorkFileOpenForSend();
    // The next block of the send's work file framed for the model into FFrame;
    // false when there is none.
    bool NextSendBlock();

    // The exchanges. DoAction runs the action on the machine's own program
    // or report, with the action's options.
    void DoAction(tActn &Action) override;
    void Logon() override;
    void LogonDone() override;
    void SndPrg(tEcrPrg &Prg) override;
    void GetPrg(tEcrPrg &Prg) override;
    void ReadRpt(tEcrRpt &Rpt) override;
    void SndPrgStep();
    void GetPrgStep();
    // The report step the block detector hands blocks to while FToReadRpt is set.
    virtual void ReadRptStep();
    // The sub-exchanges: entered in their caller's state, they return to it.
    void GetStatusStep();
    void ClearRptFlgStep();
    void ConsldtStep();
    // The next code of a SAM5100 program held under several codes: false
    // (and the exchange set to start again) when there is one.
    bool NextCode();
    // Whether such a code follows the one in hand.
    bool CodesFollow() const;

    TModelGroup Group() const { return FGroup; }
    bool IsSam1000() const;
    // Sends bytes on the port (EPortError when it refuses).
    void PutLine(const std::string &Bytes);
    void SendDleAck();

protected:
    void DisableDetectors() override;

private:
    // Silences after a block (and a SAM5200's second request) answered
    // again before the transfer fails (AnswerAgain).
    static constexpr std::int32_t kSilencesAfterBlock = 10;
    // Refusals and silences that send a report request again; a sum-group
    // register's request goes again only on silence, so many times for
    // each register polled, and as many times as the consolidation step
    // sends it on its road.
    static constexpr std::int32_t kRequestRetries = 50;
    static constexpr std::int32_t kSumRequestSilences = 70;
    static constexpr std::int32_t kSumConsolidationRetries = 35;
    // The sum group's pause after a store.
    static constexpr std::int64_t kSumStorePauseMs = 2000;
    // How many times the report request in hand goes again on silence (and,
    // but for the sum group, on a refusal).
    std::int32_t ReportRequestSilences() const;

    // The detector set-up every step begins with (send and sub-exchanges),
    // then messages once, the timer off and the step's trace line; false
    // when the step has nothing left to do (ProcessMessagesBeforeStep).
    bool BeginStep(const std::string &Tag);
    bool IsSam5100Plu() const;
    // The store number in BCD, high digit first: three bytes for SAM1000, else two.
    std::string StoreBcd() const;
    // The two bytes of a report option as BCD.
    static std::uint8_t Bcd2(std::int32_t Value);
    // The SAM5100 address bytes of FPrg with FNextCode in its counting byte.
    std::string Sam5100Address();
    void SetNextCode(std::uint8_t Code);
    void EndSendCheck();
    // Whether the block in hand is the send's last (no further block).
    bool LastBlockOut() const;
    // A DLE ACK came: that of the last block of the last code (that carries
    // records) makes the
    // send kept (Kept), as it comes, before its step runs; a CRC-group send
    // is kept once its end of transmission went out after that block.
    void NoteSendAcknowledged();
    // False when the exchange ended in its wait: the step leaves.
    bool SendEndOfTransmission();
    void ReceiveFirstBlock();
    // False when the exchange ended in its wait: the step leaves.
    bool ReceiveNextBlock();
    // The register ended the transfer after FBlockCount of Expected blocks:
    // the receive fails, nothing of it stored.
    void ReceiveEndedEarly(std::int32_t Expected);
    // False when the exchange ended in one of its waits: nothing is
    // committed, the step leaves.
    bool StoreReceived();
    void EndReceiveCheck();
    void ReportSetUp();
    void ReportRequestSetUp();
    // False when the exchange ended in the wait before the request: the step leaves.
    bool ReportSecondRequest();
    void ReportFirstBlock();
    void ReportNextBlock();
    // Where a report block goes: the next one (stored), a repeat of the one
    // just taken (acknowledged again, skipped) or out of sequence.
    enum class TBlockPlace { Next, Repeat, OutOfSequence };
    // A numbered block's place: its number follows the last one taken
    // (FRptLast) by Step (SAM5200 counts up, the others down). Out of
    // sequence logs the "Expecting Block" line.
    TBlockPlace NumberedBlockPlace(std::int32_t Number, std::int32_t Step);
    // The block handed over (FBlock, FBlockLen) as bytes.
    std::string HandedBlock() const;
    bool SendSecondRequest();
    void ReportNoData();
    // The transfer ended before the report's last block: the poll fails.
    void EndedEarly();
    // False when the exchange ended in one of its waits: the step leaves.
    bool StoreReport();
    // A store of what the register sent (a report's poll, a program
    // received, the program a logon reads), with the sum group's pause
    // after it, is one step of the exchange: the messages it lets through
    // run no step (a line error, logged as it comes, the register's end of
    // transmission, a copy of the last block, which is answered), so the
    // store ends by what it converted. Convert, after "E" and Line in the
    // log, converts the work file, and answers whether it stored what the
    // register sent whole (the pause follows then). When it raises,
    // TakeBack undoes what it stored, and the exchange fails with the
    // error's text in the log. False when the exchange was ended from
    // outside meanwhile (AbortLink, DropOutcome, the next exchange asked
    // for): the step leaves at once, doing nothing more.
    bool StoreStep(const std::string &Line, const std::function<bool()> &Convert,
                   const std::function<void()> &TakeBack = {});
    // A received program failed: its log says that its table keeps what it
    // held, once blocks of it came.
    void SayNotStored();
    // For the life of a store: the line's input, which the handling of the
    // block that completed the transfer holds, is scanned, so that a copy
    // of that block coming meanwhile is answered; whatever else comes runs
    // no step while the store runs.
    class TInputOpenScope {
    public:
        explicit TInputOpenScope(TdmCommSam &Link);
        ~TInputOpenScope();
        TInputOpenScope(const TInputOpenScope &) = delete;
        TInputOpenScope &operator=(const TInputOpenScope &) = delete;

    private:
        QPointer<serial::ComPort> FPort;
    };
    // Whether the report in hand is a SAM5100 Z, whose closing request
    // resets the register's totals once the report is stored.
    bool ResetsOnClosing() const;
    // Whether the report in hand is a Z of a register that empties it as it
    // sends it (the sum group, SAM5200).
    bool EmptiesAsItSends() const;
    // The report request just sent (the state PollSntCmnd) asked for such a Z.
    void NoteZAsked();
    // The SAM5100's closing request (its Z reset) out, listened for.
    void SendClosingRequest();
    // An event while the closing request is listened for.
    void ClosingAnswer();
    // How the closing wait ended: the reset taken (answered, or unanswered
    // on a line still up), refused (or its request not sent), or not known
    // (the line was lost).
    enum class TClosing { ResetTaken, Refused, LineLost };
    // The read's state, its log and its stored poll after the closing wait.
    void ClosingEnded(TClosing How);
    // Whether the line to the register is still there.
    bool LineUp() const;
    void EndReportCheck();
    // A sub-exchange entered in its caller's state keeps the caller's
    // continuation, installs itself and starts at PollInit; at its end it
    // goes back to the caller in State (with Msg when SetMsg).
    void EnterSub(PollState Calling, TStep &Caller, TStep Self);
    void ReturnFromSub(TStep &Caller, PollState State, bool SetMsg, PollMsg Msg);
    // A request refused or unanswered: Mark, then while fewer than Limit
    // retries the request again from Again (true: the continuation ran);
    // otherwise PollFailed.
    bool RetryRequest(std::int32_t Limit, const char *Mark, PollState Again = PollInit);
    // A bad-check answer to a request: after a 2 s wait the request again
    // (true: the continuation ran, or the exchange ended in the wait: the
    // step leaves); the eleventh in a row fails instead.
    bool RequestAgainAfterBadCheck();
    // A new request: no retries yet, Log on the progress log (Blank as for
    // LogLine) and Trace in the port trace.
    void StartRequest(const std::string &Log, bool Blank, const std::string &Trace);
    // The request accepted: the block and end detectors on and the status
    // enquiry started, the step going on from PollGetStatus.
    void AskStatusAfterAck();
    // The sum group's program request for FPrg (its code, one-byte end, the
    // register list of register 1); FCmd is the caller's.
    void SumPrgRequest();
    // Whether the data block in hand stands where the Taken blocks of its
    // transfer before it put it, where its head says its place
    // (comms::PlaceSaid): a first block says it is the first, a later
    // sum-group block that it is the next. Otherwise the mark M, a line
    // saying which block came where which was expected, and the exchange
    // fails, the block unanswered.
    bool BlockInPlace(std::int32_t Taken);
    // After a block, a DLE NAK (at most 4) or silence (at most 10): the
    // host's last answer again, the timer running for the register's: DLE
    // NAK when the block in hand was refused or never ended (the block is
    // asked for again), else DLE ACK.
    void AnswerAgain();
    // A step that handled an event and still waits on the line keeps the
    // block timer running, whatever the event was: no wait lasts for ever.
    void KeepWaiting();
    // FNextCode (and the program's CodeNum) from the SAM5100 program's counting address byte.
    void FirstCode(tEcrPrg &Prg);
    // The report's sum-group request byte and register list.
    std::string SumRegisterList();

    std::unique_ptr<TComponent> FLogonOwned;
    // The report action in hand: its stored poll goes back to it with the
    // outcome (the session keeps the action until it has the outcome).
    tActnRpt *FRptActn = nullptr;
    // The poll index's messages go to the progress log while the module lives.
    std::unique_ptr<TMessageLogScope> FAllPollsLog;
    // Whether the send in hand reached its normal end for every code.
    bool FSentWhole = false;
    bool FCodeSentWhole = false;
    // Whether the exchange in hand sends a program; whether a block of it
    // went out (the register may hold part of it); whether a CRC-group
    // register answered the status check after it.
    bool FSending = false;
    bool FPartSent = false;
    bool FSendStatusRead = false;
    // The last code of the SAM5100 program in hand whose transfer carries records.
    std::uint8_t FLastRecordsCode = 0;
    // What a stop left has been said in the log (EndStopped).
    bool FStopSaid = false;
    // Whether this read stored its poll (the SAM5100 reset goes out only then).
    bool FPollStored = false;
    // Whether the store step of this read completed: the SAM5100 reset may follow.
    bool FResetDue = false;
    // The last report block taken, as handed over: the report classes that
    // number no blocks skip a block equal to it.
    std::string FRptTaken;
    // Whether the exchange in hand receives blocks to store (a receive or a
    // report read), and the last data block a step was handed, as it came
    // off the line: a copy of it arriving while the exchange stores is
    // acknowledged again.
    bool FTakesBlocks = false;
    std::string FLastPacket;
    // Whether the receive in hand took the block that ends its transfer.
    bool FRecvWhole = false;
    // Whether a block of the exchange in hand came where it does not stand (BlockInPlace).
    bool FBlockOutOfPlace = false;
    // Whether the host's last answer on the line refused a block of the
    // transfer (DLE NAK), or a block began that never ended: that block is
    // asked for again, never acknowledged (DLE ACK goes only for a block
    // taken whole, and a request starts afresh).
    bool FBlockRefused = false;
    // Blocks being handled now (a store runs inside the handling of the
    // block that completed its transfer).
    int FPacketsHandled = 0;
    // Whether the report's last block came (the CRC group: its block
    // numbered 0, after as many blocks as its header announced; SAM5200: its
    // block counted 1, the store waiting for the end block that follows it).
    bool FRptWhole = false;
    // Whether the SAM5100's closing request is out and its answer awaited.
    bool FClosingOut = false;
    // Whether the read in hand asked the register for a Z it empties as it
    // sends it (EmptiesAsItSends).
    bool FZAsked = false;
    // From a CRC-group report's commit until its clear-flag exchange returned.
    bool FClearing = false;
    // From the Z's commit until its closing wait ended.
    bool FClosingWait = false;
    // Whether the status enquiry in hand follows a program send.
    bool FStatusOfSend = false;

    std::string PrgName() const;
    comms::TSam5200Trim TrimKind() const;
    std::string IrcBroadcastExtra();
    void FrameSam5200();

    TModelGroup FGroup = TModelGroup::None;
    std::vector<std::string> FSendBlocks;
    std::size_t FSendPos = 0;
};
