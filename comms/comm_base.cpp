/*
 * Runs exchanges with a register as a chain of steps: StartExchange installs and runs the first,
 * and later events (a detected answer, the block timer, a signal) run whatever continuation is
 * then in FNext. Events pass through HandleEvent, which runs them as tasks and drops those that no
 * longer apply. Since waits process messages, other steps can run meanwhile; the counts of
 * exchanges, drops and steps let a waiter notice that. An exchange posts at most one outcome,
 * through the target given to CreateLink, which must come before the first exchange.
 */
#include "comms/comm_base.h"

#include <utility>

#include "comms/check_values.h"
#include "framework/data_paths.h"
#include "framework/machine.h"
#include "platform/core/clock.h"
#include "platform/core/cp1252.h"
#include "platform/core/errors.h"
#include "platform/core/owner_only_file.h"
#include "platform/core/paths.h"
#include "platform/core/tasks.h"
#include "platform/serial/com_port.h"

namespace {

const std::string kDleEot{char(comms::DLE), char(comms::EOT)};
const std::string kDleAck{char(comms::DLE), char(comms::ACK)};
const std::string kDleNak{char(comms::DLE), char(comms::NAK)};
// An event's yield: a pause of 0 to 9 ms.
constexpr int kYieldMs = 10;
// The work file's name around the session slot.
constexpr std::string_view kWorkFilePrefix = "tillhostWORKFILE", kWorkFileExtension = ".ECR";

void setUpControlDetector(serial::DataPacket &Packet, const std::string &Start)
{
    Packet.SetEnabled(false);
    Packet.SetStartString(Start);
    Packet.SetEndCondition(serial::EndCondition::None);
    Packet.SetPacketSize(0);
    Packet.SetTimeOut(100);
}

} // namespace

bool IsWorkFileName(std::string_view Name)
{
    // At least one character must stand between prefix and extension, which also keeps the two
    // compared ranges from overlapping: tillhostWORKFILE12.ECR passes, tillhostWORKFILE.ECR does
    // not.
    if (Name.size() <= kWorkFilePrefix.size() + kWorkFileExtension.size() ||
        !plat::sameTextNoCase(Name.substr(0, kWorkFilePrefix.size()), kWorkFilePrefix) ||
        !plat::sameTextNoCase(Name.substr(Name.size() - kWorkFileExtension.size()), kWorkFileExtension))
        return false;
    const std::string_view slot =
        Name.substr(kWorkFilePrefix.size(), Name.size() - kWorkFilePrefix.size() - kWorkFileExtension.size());
    return slot.find_first_not_of("0123456789") == std::string_view::npos;
}

TdmCommBase::TdmCommBase(QObject *Parent) : QObject(Parent)
{
    setUpControlDetector(adpEot, kDleEot);
    setUpControlDetector(adpAck, kDleAck);
    setUpControlDetector(adpNak, kDleNak);
    adpEot.OnPacket = [this](const std::string &Data) { adpEotPacket(Data); };
    adpAck.OnPacket = [this](const std::string &Data) { adpAckPacket(Data); };
    adpNak.OnPacket = [this](const std::string &Data) { adpNakPacket(Data); };
    for (serial::DataPacket *detector : {&adpEot, &adpAck, &adpNak})
        detector->OnError = [this](const std::exception &Error) { FailExchange(Error.what()); };
    // A timer component's own interval until a step sets one.
    TmrBlock.setIntervalMs(1000);
    TmrBlock.stop();
    connect(&TmrBlock, &QTimer::timeout, this, &TdmCommBase::TmrBlockTimer);
    // FNext must hold something callable before an event can arrive.
    ClearContinuation();
}

TdmCommBase::~TdmCommBase()
{
    // The writer goes before its file is deleted. Slot 0 means CreateLink has not set a slot, so
    // there is no file to remove.
    FWorkFile.reset();
    if (FSessionIdx != 0)
        plat::DeleteFile(WorkFileName());
}

void TdmCommBase::DoAction(tActn &) {}
void TdmCommBase::GetPrg(tEcrPrg &) {}
void TdmCommBase::SndPrg(tEcrPrg &) {}
void TdmCommBase::ReadRpt(tEcrRpt &) {}
void TdmCommBase::Logon() {}
void TdmCommBase::LogonDone() {}

// Keeps pointers to the machine, the port and the log without owning them, so they must outlive
// their use by the link.
void TdmCommBase::CreateLink(tMachine &Machine, serial::ComPort &Port, std::uint8_t SessionIdx,
                             TNotifyTarget NotifyWnd, TProgressLog &Memo)
{
    FMachine = &Machine;
    FComPort = &Port;
    FSessionIdx = SessionIdx;
    FNotifyWnd = std::move(NotifyWnd);
    FMemo = &Memo;
    adpEot.SetComPort(&Port);
    adpAck.SetComPort(&Port);
    adpNak.SetComPort(&Port);
    Port.SetBaud(Machine.BaudRate);
    Port.SetDataBits(8);
    tEcr *Ecr = Machine.GetEcr();
    Port.SetParity(Ecr && Ecr->ModelName() == "Ma1535" ? serial::Parity::Odd : serial::Parity::None);
    Port.SetRtsFlow(true);
    ClearContinuation();
}

// Ends talking for good: the handlers are replaced as well as disabled, so a packet still
// delivered runs no step, and FLinkEnded makes MayTalk false for waits under way.
void TdmCommBase::AbortLink()
{
    const auto ignore = [this](const std::string &Data) { DefaultPacket(Data); };
    adpAck.OnPacket = ignore;
    adpNak.OnPacket = ignore;
    adpEot.OnPacket = ignore;
    TmrBlock.stop();
    adpAck.SetEnabled(false);
    adpNak.SetEnabled(false);
    adpEot.SetEnabled(false);
    FLinkEnded = true;
}

bool TdmCommBase::MayTalk() const
{
    return !FLinkEnded && !FOutcomeDropped && (!FEventsEnded || RunsToItsEnd());
}

// A wait may go on only in the exchange it began in: a newer exchange or a dropped outcome changes
// one of the marked counts.
bool TdmCommBase::MayTalk(const TExchangeMark &Mark) const
{
    return MayTalk() && FExchangeCount == Mark.Exchange && FDropCount == Mark.Drops;
}

bool TdmCommBase::WaitProcessing(std::int64_t Ms)
{
    // The mark is taken before the pause, because messages processed in it may start another
    // exchange or drop this one. On false the caller must stop its step.
    const TExchangeMark mark = MarkExchange();
    plat::SleepProcessing(Ms);
    return MayTalk(mark);
}

void TdmCommBase::DefaultPacket(const std::string &) {}

void TdmCommBase::Guarded(const std::function<void()> &Body)
{
    try {
        Body();
    } catch (const std::exception &E) {
        FailExchange(E.what());
    } catch (...) {
        FailExchange("Unknown error");
    }
}

void TdmCommBase::HandleEvent(PollMsg Msg, bool Yield)
{
    // The event's step runs as a task: its waits leave the loop running,
    // whatever window is open, and resume it in turn.
    plat::RunTask([this, Msg, Yield] { handleEventNow(Msg, Yield); },
                  [this](const std::exception &Error) { FailExchange(Error.what()); });
}

void TdmCommBase::handleEventNow(PollMsg Msg, bool Yield)
{
    if (FOutcomePosted || FStoring || !MayTalk()) {
        TraceMsg("No_Exchange-Msg_" + PollMsgName(Msg));
        return;
    }
    // The block timer running out while an answer is being handled (its
    // event yielding or its step running) is late: the answer came first.
    if (Msg == TimeOut && FHandling > 0) {
        // FHandling is above 0 both while an event yields and while a step runs.
        TraceMsg("Answered-Msg_TimeOut");
        return;
    }
    Guarded([&] {
        // Read before the yield, so a step that runs during it shows as a changed count in
        // StillDue.
        const std::uint64_t stepsBefore = FStepsRun;
        if (Yield) {
            const THandlingScope handling(FHandling);
            if (!WaitProcessing(plat::random().next(kYieldMs)))
                return;
        }
        if (StillDue(Msg, stepsBefore))
            RunContinuation();
    });
}

// Repeats the checks after a wait, since the exchange may have ended or moved on. With 4 steps run
// before a time-out's yield and 5 after it, the time-out is dropped; an answer would still run.
bool TdmCommBase::StillDue(PollMsg Msg, std::uint64_t StepsBefore)
{
    if (FOutcomePosted || FStoring) {
        TraceMsg("No_Exchange-Msg_" + PollMsgName(Msg));
        return false;
    }
    // An answer that ran the exchange since the time-out came ended the
    // silence: the time-out is stale.
    if (Msg == TimeOut && FStepsRun != StepsBefore) {
        TraceMsg("Answered-Msg_TimeOut");
        return false;
    }
    // The step runs for this event, not for one handled meanwhile.
    FMsg = Msg;
    return true;
}

bool TdmCommBase::ProcessMessagesBeforeStep()
{
    // Another event may overwrite FMsg during the wait. If a step ran meanwhile, StillDue decides
    // again and puts this step's message back.
    const PollMsg Msg = FMsg;
    const std::uint64_t stepsBefore = FStepsRun;
    if (!WaitProcessing(0))
        return false;
    return FStepsRun == stepsBefore || StillDue(Msg, stepsBefore);
}

void TdmCommBase::TmrBlockTimer()
{
    HandleEvent(TimeOut, true);
}

void TdmCommBase::adpEotPacket(const std::string &)
{
    HandleEvent(GotEot, true);
}

void TdmCommBase::adpAckPacket(const std::string &)
{
    HandleEvent(GotAck, true);
}

void TdmCommBase::adpNakPacket(const std::string &)
{
    HandleEvent(GotNak, true);
}

void TdmCommBase::SignalMsg(PollMsg Msg)
{
    HandleEvent(Msg, true);
}

void TdmCommBase::RunContinuation()
{
    // Counted before the step runs, so a time-out that is yielding goes stale even while this step
    // is still waiting.
    ++FStepsRun;
    const THandlingScope handling(FHandling);
    // A step may install another continuation while it runs.
    const TStep Step = FNext;
    // The copy is called because assigning FNext would otherwise destroy the function being run.
    Step();
}

void TdmCommBase::ClearContinuation()
{
    FNext = [this] { NoStep(); };
}

void TdmCommBase::LogMsg(const std::string &Text)
{
    if (FMemo)
        FMemo->AddLine(Text);
}

void TdmCommBase::LogLine(const std::string &Text, bool Blank)
{
    if (FMemo)
        FMemo->AddLine(Text, Blank);
}

void TdmCommBase::LogAppend(const std::string &Text)
{
    if (FMemo)
        FMemo->Append(Text);
}

void TdmCommBase::TraceMsg(const std::string &Text)
{
    if (FComPort && FComPort->IsOpen())
        FComPort->AddLogEntry(Text);
}

void TdmCommBase::TraceStep(const std::string &Tag)
{
    TraceMsg(Tag + PollStateName(FState) + "-Msg_" + PollMsgName(FMsg));
}

std::string TdmCommBase::WorkFileName() const
{
    return plat::IncludeTrailingBackslash(DataFolder()) + std::string(kWorkFilePrefix) + std::to_string(FSessionIdx) +
           std::string(kWorkFileExtension);
}

// Starts the file with the block now in FBlock as its first, so FBlock and FBlockLen must be
// filled before the call.
void TdmCommBase::WorkFileCreate()
{
    const std::string Name = WorkFileName();
    plat::WriteOwnerOnlyFile(Name, "");
    FWorkFile = std::make_unique<TBlockFileWriter>(Name);
    FWorkFile->Create();
    FBlockCount = 0;
    WorkFileAddBlock();
}

void TdmCommBase::WorkFileAddBlock()
{
    if (!FWorkFile)
        throw plat::EInOutError("File not open: " + plat::ShownPath(WorkFileName()));
    FWorkFile->AddBlock(FBlock.data(), FBlockLen);
    FBlockCount = FWorkFile->BlockCount();
}

void TdmCommBase::WorkFileClose()
{
    if (!FWorkFile)
        throw plat::EInOutError("File not open: " + plat::ShownPath(WorkFileName()));
    FWorkFile->Close();
}

void TdmCommBase::AwaitLastStep()
{
    // A wait of the last exchange's step, marked before it, now finds its
    // exchange gone (MayTalk(Mark)).
    ++FExchangeCount;
    // Remembers the drops so far, so that one made during the wait below still counts against the
    // coming exchange. Must not be called from within a step: its own FHandling count would keep
    // the loop from ending.
    FDropsAsked = FDropCount;
    while (FHandling > 0)
        plat::SleepProcessing(plat::kTickMs);
}

void TdmCommBase::StartExchange(TStep Step)
{
    if (!FDropsAsked)
        AwaitLastStep();
    // Taking the value also empties FDropsAsked, so the next exchange waits for its predecessor
    // again.
    const std::uint32_t drops = *std::exchange(FDropsAsked, std::nullopt);
    FOutcomePosted = false;
    FDecidedOutcome = MpmInitial;
    // If 2 drops were noted and there are now 3, the exchange was stopped while it waited: it
    // starts as dropped and MayTalk refuses it below.
    FOutcomeDropped = FDropCount != drops;
    FKept = false;
    FRefused = false;
    FNext = std::move(Step);
    // Stopped (also by Cancel All or the program's close while it waited),
    // it asks the register nothing.
    if (!MayTalk()) {
        TraceMsg("No_Exchange-Stopped");
        return;
    }
    Guarded([this] { RunContinuation(); });
}

// The first outcome wins; later ones are only traced. Delivery is queued, so the receiver acts
// after the current step has returned to the event loop or waits.
void TdmCommBase::PostOutcome(tMpMessage Message)
{
    if (FOutcomePosted) {
        TraceMsg("Outcome_Already_Posted-" + MpMessageName(Message));
        return;
    }
    FOutcomePosted = true;
    FPostedOutcome = Message;
    if (FOutcomeDropped) {
        TraceMsg("Outcome_Dropped-" + MpMessageName(Message));
        return;
    }
    if (!FNotifyWnd.Receiver || !FNotifyWnd.Deliver)
        return;
    QMetaObject::invokeMethod(
        FNotifyWnd.Receiver.data(),
        [Link = QPointer<TdmCommBase>(this), Drops = FDropCount, Deliver = FNotifyWnd.Deliver, Slot = FSessionIdx,
         Message] {
            // An outcome dropped after posting is withheld here by the changed count. If the link
            // is already deleted, the outcome is still delivered.
            if (!Link || Link->FDropCount == Drops)
                Deliver(Slot, Message);
        },
        Qt::QueuedConnection);
}

// MpmInitial says that nothing was kept and no outcome is decided here. Otherwise the outcome is
// dropped first, so it reaches the caller as the return value and is not delivered as a message
// too.
tMpMessage TdmCommBase::EndStopped(bool LineLost)
{
    if (!FKept)
        return MpmInitial;
    DropOutcome();
    EndClosingWait(LineLost);
    return ExchangeFailed() ? MpmFailed : MpmSuccessfull;
}

void TdmCommBase::DropOutcome()
{
    // The flag stops outcomes posted from now on; the count stops one already queued and ends
    // marked waits.
    FOutcomeDropped = true;
    ++FDropCount;
}

// Timer and detectors are off before the outcome is posted. A second failure still logs its
// reason, but PostOutcome lets no second outcome through.
void TdmCommBase::FailExchange(const std::string &Reason)
{
    TraceMsg("Exchange_Failed");
    LogLine(Reason, false);
    LogAppend("F");
    FState = PollFailed;
    TmrBlock.stop();
    DisableDetectors();
    PostOutcome(MpmFailed);
}

void TdmCommBase::RefuseExchange(const std::string &Reason)
{
    // Set before failing, so the flag already stands when the outcome is posted; StartExchange
    // clears it.
    FRefused = true;
    FailExchange(Reason);
}

void TdmCommBase::DisableDetectors()
{
    adpEot.SetEnabled(false);
    adpAck.SetEnabled(false);
    adpNak.SetEnabled(false);
}

// Switching on a running timer leaves its remaining time alone; for a full interval it must be
// switched off first.
void TdmCommBase::EnableTimer(bool On)
{
    if (!On)
        TmrBlock.stop();
    else if (!TmrBlock.isActive())
        TmrBlock.start();
}
