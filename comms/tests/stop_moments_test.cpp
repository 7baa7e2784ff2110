#include <gtest/gtest.h>

#include <QPointer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "comms/actions.h"
#include "comms/com_ctrl.h"
#include "comms/comm_base.h"
#include "comms/communicate.h"
#include "comms/history_event.h"
#include "comms/poll_session.h"
#include "comms/report_options.h"
#include "comms/tests/queue_fixture.h"
#include "comms/tests/sam1000_logon.h"
#include "framework/all_polls.h"
#include "framework/ecr.h"
#include "framework/ecr_rpt.h"
#include "framework/machine.h"
#include "platform/core/clock.h"
#include "testsupport/pump.h"
#include "testsupport/simreg/register.h"
#include "testsupport/simreg/sam1000_reports.h"
#include "testsupport/simreg/sam5200_reports.h"

// Cancel, Cancel All and the program's close at every moment of a session
// reading a Z: the register is asked for no Z that is not stored, History
// and the stored polls agree, nothing more goes to the register after the
// stop but the clear of a Z stored, and the machine's next event reads its
// Z once after Cancel, is cancelled by Cancel All and stays pending through
// the close.
namespace {

using testsupport::PumpUntil;

enum class StopRead { Sam5200Z, Sam1000Z, Sam650Z, Sam650XThenZ };
enum class StopCause {
    Close,
    CancelAll,
    // The machine's next event is read once after it.
    Cancel,
    // Cancel, and tillhost closing a second later (inside Cancel's own pause).
    CancelThenClose,
};

struct StopReadRow {
    const char *name;
    StopRead read;
    const char *machine;
    const char *ecrClass;
    const char *profile;
    const char *rptClass;
};

const StopReadRow kStopReads[] = {
    {"SAM5200 Z", StopRead::Sam5200Z, "Till5200", "tEcrSam520027", "5200", "tEcrRptSam5200PLU"},
    {"SAM1000 Z", StopRead::Sam1000Z, "Till1000", "tEcrSam1000V388", "1000", "tEcrRptSam1000Fncl"},
    {"SAM650 Z", StopRead::Sam650Z, "Till650", "tEcrSam650V081", "650", "tEcrRptSam650Fncl"},
    // Cancel inside the X's read: the X stops there, the Z after it is read once.
    {"SAM650 X, then a Z", StopRead::Sam650XThenZ, "Till650", "tEcrSam650V081", "650", "tEcrRptSam650Fncl"},
};

const char *causeName(StopCause Cause)
{
    switch (Cause) {
    case StopCause::Close: return "tillhost closed";
    case StopCause::CancelAll: return "Cancel All";
    case StopCause::Cancel: return "Cancel";
    case StopCause::CancelThenClose: return "Cancel, then tillhost closed";
    }
    return "";
}

constexpr const char *kStopPort = "Direct to COM3";

// Every pause is 1 ms: the moments of a run come again in the next.
class StopFixedPause : public plat::Random {
public:
    int next(int Range) override { return Range > 1 ? 1 : 0; }
};

// The moments of the session's first event, in the order they come: each
// instant the clock is about to move on inside a wait (every wait of a step,
// its window and its link: nothing else can happen then), and each change
// of the session's progress lines (each block taken, each request, each
// store's lines). At the moment numbered Target, Cause is posted: it runs
// as the loop goes on, the steps aside where they were.
class StopMoments : public plat::Activity {
public:
    std::function<void()> Cause;
    std::function<std::string()> Describe;
    int Target = -1;
    std::vector<std::string> Seen;

    void Arm(std::int64_t StartMs)
    {
        FStart = StartMs;
        FArmed = true;
    }
    void Disarm() { FArmed = false; }
    bool Reached() const { return FReached; }
    void Progress() { moment(); }
    bool Busy() const override
    {
        const std::int64_t now = plat::clock().monotonicMs();
        if (FArmed && now != FLastQuiet) {
            FLastQuiet = now;
            const_cast<StopMoments *>(this)->moment();
        }
        return false;
    }

private:
    void moment()
    {
        if (!FArmed)
            return;
        const int at = int(Seen.size());
        Seen.push_back("+" + std::to_string(plat::clock().monotonicMs() - FStart) + " ms: " + Describe());
        if (at != Target)
            return;
        FReached = true;
        FArmed = false;
        QMetaObject::invokeMethod(&FPoster, Cause, Qt::QueuedConnection);
    }

    QObject FPoster;
    std::int64_t FStart = 0;
    bool FArmed = false;
    bool FReached = false;
    mutable std::int64_t FLastQuiet = -1;
};

// What one run came to.
struct StopOutcome {
    bool reached = false;          // the cause came at its moment
    std::string moment;            // the moment, described
    bool beforeLogon = false;      // the click came before the logon succeeded
    bool held = false;             // the click came while the exchange ran to its end
    std::string saidWhileHeld;     // what the window said it waited for then
    int first = 0, second = 0;     // the events' statuses (HesPending: still pending)
    int polls = 0;                 // polls stored
    int resets = 0;                // the register emptied its Z
    int zAsksAfter = 0;            // Z requests the register heard after the cause
    std::vector<std::string> heardAfter; // the other blocks it heard then (hex)
    bool sessionAfterClose = false; // a session started after the close
};

class StopAtEveryMoment : public queuetest::CommsTest {
protected:
    StopAtEveryMoment() : CommsTest(plat::ManualClock::Timers::Virtual)
    {
        previousRandom_ = plat::setRandom(&pause_);
        previousView_ = CommunicateViewFactory();
        HistoryManager().SetInitRetry(0);
        HistoryManager().SetDefRetry(0);
    }
    ~StopAtEveryMoment() override
    {
        SetCommunicateViewFactory(previousView_);
        SetSessionStarter({});
        ::unsetenv("TILLHOST_COM3");
        FreeAllPolls();
        plat::setRandom(previousRandom_);
    }

    // A report action of the row's Z (or X) on the machine; Key: its totals in the register.
    std::unique_ptr<tActn> readOf(const StopReadRow &Row, const tMachine &M, bool Z, std::string &Key)
    {
        std::unique_ptr<tActn> actn = reportAction(M, Row.rptClass);
        tEcrRpt &rpt = *static_cast<tActnRpt &>(*actn).Rpt;
        const bool sum = Row.read == StopRead::Sam650Z || Row.read == StopRead::Sam650XThenZ;
        if (sum) {
            rpt.SetIntOpt(comms::kAreaOption, 1);
            rpt.SetIntOpt(comms::kRegisterMaskOption, 2);
        }
        rpt.SetIntOpt(comms::kModeOption, Z ? 1 : 0);
        Key = simreg::reportKey(*simreg::profileFor(Row.profile), std::uint8_t(rpt.GetIntOpt(comms::kAreaOption)),
                                rpt.GetRptCode());
        return actn;
    }

    // The register's memory: the report's totals, and what a Z leaves of
    // them (every total 0); a SAM1000's memory sizes for its logon.
    void fill(const StopReadRow &Row, simreg::Register &Reg, const tMachine &M, const std::string &Key)
    {
        switch (Row.read) {
        case StopRead::Sam5200Z:
            Reg.SetReport(Key, simreg::Sam5200ReportMemory(2, false, 3).Blocks);
            Reg.SetZeroedReport(Key, simreg::Sam5200ReportMemory(2, false, 0).Blocks);
            break;
        case StopRead::Sam1000Z: {
            const simreg::Sam1000ReportMemory sizes;
            Reg.SetProgram(std::string(1, '\xF1'), commstest::Sam1000MemoryBlocks(M, sizes));
            const std::uint8_t code = M.GetEcr()->FindRpt(Row.rptClass)->GetRptCode();
            Reg.SetReport(Key, simreg::Sam1000ReportMemoryOf(code, sizes, 3).Blocks);
            Reg.SetZeroedReport(Key, simreg::Sam1000ReportMemoryOf(code, sizes, 0).Blocks);
            break;
        }
        case StopRead::Sam650Z:
        case StopRead::Sam650XThenZ: {
            // Three blocks of 25 records, each a number, a count and a total.
            const auto blocks = [](bool Zero) {
                std::vector<std::string> out;
                for (int b = 0; b < 3; ++b) {
                    std::string block = simreg::littleEndian(25, 2);
                    for (int i = 1; i <= 25; ++i)
                        block += simreg::littleEndian(std::uint64_t(i), 4) + simreg::littleEndian(0, 4) +
                                 simreg::littleEndian(Zero ? 0 : std::uint64_t(i) * 100, 4);
                    out.push_back(block);
                }
                return out;
            };
            Reg.SetReport(Key, blocks(false));
            Reg.SetZeroedReport(Key, blocks(true));
            break;
        }
        }
    }

    // Whether a block the register heard asks for a Z of the row's register.
    static bool asksForZ(const StopReadRow &Row, const std::string &Body)
    {
        const auto at = [&](std::size_t I) { return I < Body.size() ? std::uint8_t(Body[I]) : 0; };
        if (Row.read == StopRead::Sam1000Z)
            return at(0) == 0xC0 || at(0) == 0xD1;
        // The report request: its command 01, then its area and mode byte.
        return at(8) == 0x01 && (at(9) & 2) != 0;
    }
    // A block of the clear flag's exchange after a SAM1000 report's store.
    static bool clearsAStoredZ(const StopReadRow &Row, const std::string &Body)
    {
        return Row.read == StopRead::Sam1000Z && !Body.empty() &&
               (std::uint8_t(Body[0]) == 0xB0 || std::uint8_t(Body[0]) == 0xA0);
    }

    // Runs the row's two events on one register; at moment Target (-1: none)
    // the cause. Moments: the moments of the first event, described.
    StopOutcome run(const StopReadRow &Row, StopCause Cause, int Target, std::vector<std::string> *Moments)
    {
        StopOutcome out;
        simreg::Register reg(*simreg::profileFor(Row.profile), 0);
        ::setenv("TILLHOST_COM3", reg.SlavePath().c_str(), 1);
        const std::unique_ptr<tMachine> m = machine(Row.machine);
        std::string key;
        const std::unique_ptr<tActn> first = readOf(Row, *m, Row.read != StopRead::Sam650XThenZ, key);
        const std::unique_ptr<tActn> second = readOf(Row, *m, true, key);
        fill(Row, reg, *m, key);

        auto ctrl = std::make_unique<TfmComCtrl>();
        SetSessionStarter([&](tMachine &M, tHistoryEvent &E) { return ctrl->StartNewSessionHistory(M, E); });
        QPointer<TCommunicate> window;
        StopMoments moments;
        moments.Target = Target;
        moments.Describe = [&] {
            const TdmCommBase *link = window ? window->CommDm() : nullptr;
            const std::vector<std::string> &lines = window ? window->mmoProgress.Lines() : std::vector<std::string>();
            return std::string(link ? PollStateName(link->FState) : "no link") + ", \"" +
                   (lines.empty() ? std::string() : lines.back()) + "\"";
        };
        SetCommunicateViewFactory([&](TCommunicate &W) {
            window = &W;
            QObject::connect(&W.mmoProgress, &TProgressLog::Changed, &W, [&] { moments.Progress(); });
            return std::unique_ptr<TCommunicateView>();
        });

        bool closed = false;
        std::size_t heardAtCause = 0;
        plat::Timer closeLater;
        closeLater.setSingleShot(true);
        const auto close = [&] {
            ctrl->EndSessionsForClose();
            closed = true;
        };
        QObject::connect(&closeLater, &QTimer::timeout, close);
        moments.Cause = [&] {
            // What the host sent before the cause counts as before it.
            for (int i = 0; i < 5000 && !reg.AllHeard(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            heardAtCause = reg.BlocksHeard().size();
            const TPollSession *session = ctrl->Session(1);
            out.beforeLogon = session && session->SessionState != MpsPolling;
            const TdmCommBase *link = window ? window->CommDm() : nullptr;
            out.held = link && link->RunsToItsEnd();
            if (!window)
                return;
            switch (Cause) {
            case StopCause::Close:
                close();
                return;
            case StopCause::CancelAll:
                window->btnCancelAllClick();
                break;
            case StopCause::Cancel:
            case StopCause::CancelThenClose:
                window->btnCancelClick();
                if (Cause == StopCause::CancelThenClose)
                    closeLater.startMs(1000);
                break;
            }
            out.saidWhileHeld = window ? window->WaitingFor() : std::string();
        };

        const auto queue = [&](const tActn &Actn, std::function<void(std::uint8_t)> Callback) {
            const std::unique_ptr<tHistoryEvent> event = tHistoryEvent::CreateEvent(
                false, "Sched1", "Script1", m->MachineId, m->CommPort, Actn, std::move(Callback));
            HistoryManager().AddPending(*event);
            return event->HisEvId;
        };
        const int pollsBefore = storedPolls();
        const std::size_t historyBefore = storedIds("History").size();
        queue(*first, [&](std::uint8_t) { moments.Disarm(); });
        const std::string secondId = queue(*second, {});
        moments.Arm(clock_.monotonicMs());
        HistoryManager().StartNextEvent(kStopPort);
        EXPECT_TRUE(PumpUntil(
            [&] { return closed || (ctrl->SessionCount() == 0 && !HistoryManager().IsPortBusy(kStopPort)); }, 60000));
        if (closed) {
            testsupport::PumpFor(100);
            out.sessionAfterClose = ctrl->SessionCount() != 0;
        }
        moments.Disarm();
        SetCommunicateViewFactory(previousView_);
        SetSessionStarter({});
        ctrl.reset();

        out.reached = moments.Reached();
        if (Moments)
            *Moments = moments.Seen;
        if (Target >= 0 && Target < int(moments.Seen.size()))
            out.moment = moments.Seen[std::size_t(Target)];
        const std::vector<std::string> ids = storedIds("History");
        std::vector<int> statuses;
        for (std::size_t i = historyBefore; i < ids.size(); ++i)
            statuses.push_back(HistoryManager().LoadHistoryEvent(ids[i])->Status);
        out.first = statuses.empty() ? 0 : statuses.front();
        out.second = statuses.size() > 1 ? statuses[1] : 0;
        if (const std::unique_ptr<tHistoryEvent> pending = HistoryManager().LoadPendingEvent(secondId)) {
            out.second = HesPending;
            HistoryManager().RemovePending(*pending);
        }
        out.polls = storedPolls() - pollsBefore;
        out.resets = reg.Resets(key);
        const std::vector<std::string> heard = reg.BlocksHeard();
        for (std::size_t i = heardAtCause; Target >= 0 && i < heard.size(); ++i) {
            if (asksForZ(Row, heard[i]))
                ++out.zAsksAfter;
            else if (!clearsAStoredZ(Row, heard[i]))
                out.heardAfter.push_back(simreg::hex(heard[i]));
        }
        return out;
    }

    StopFixedPause pause_;
    plat::Random *previousRandom_ = nullptr;
    TCommunicateViewFactory previousView_;
};

bool stopSucceeded(int Status)
{
    return Status == HesSuccessful || Status == HesSuccessWithRetry;
}

TEST_F(StopAtEveryMoment, NoZIsAskedForThatIsNotStoredAndTheNextEventReadsItsZOnce)
{
    const StopCause causes[] = {StopCause::Close, StopCause::CancelAll, StopCause::Cancel,
                                StopCause::CancelThenClose};
    for (const StopReadRow &row : kStopReads) {
        SCOPED_TRACE(row.name);
        if (!machine(row.machine))
            addMachine(row.machine, kStopPort, {}, row.ecrClass);
        // The first run makes the log and the poll index, and finds the moments.
        std::vector<std::string> moments;
        const StopOutcome plain = run(row, StopCause::Close, -1, &moments);
        ASSERT_EQ(plain.first, HesSuccessful);
        ASSERT_EQ(plain.second, HesSuccessful);
        ASSERT_EQ(plain.polls, 2);
        ASSERT_GT(moments.size(), 5u);
        const bool z = row.read != StopRead::Sam650XThenZ;
        ASSERT_EQ(plain.resets, z ? 2 : 1);
        for (const StopCause cause : causes) {
            for (int at = 0; at < int(moments.size()); ++at) {
                SCOPED_TRACE(std::string(causeName(cause)) + " at moment " + std::to_string(at) + " " +
                             moments[std::size_t(at)]);
                const StopOutcome o = run(row, cause, at, nullptr);
                ASSERT_TRUE(o.reached) << "the moment came again";
                const int successes = int(stopSucceeded(o.first)) + int(stopSucceeded(o.second));
                EXPECT_EQ(o.polls, successes) << "History and the stored polls agree";
                EXPECT_EQ(o.resets, int(z && stopSucceeded(o.first)) + int(stopSucceeded(o.second)))
                    << "the register emptied a Z only into a stored poll";
                if (o.held) {
                    EXPECT_TRUE(cause == StopCause::Close ||
                                o.saidWhileHeld.find("once what the register sent is saved") != std::string::npos)
                        << "the window says the click is being applied: " << o.saidWhileHeld;
                }
                // Cancel before the logon succeeded is Cancel All.
                const bool cancelsAll = cause == StopCause::CancelAll || (cause != StopCause::Close && o.beforeLogon);
                if (cause == StopCause::Cancel && !cancelsAll) {
                    EXPECT_EQ(o.second, HesSuccessful) << "the next event goes on";
                    EXPECT_EQ(o.zAsksAfter, 1) << "the next event's Z asked for once";
                    continue;
                }
                EXPECT_EQ(o.zAsksAfter, 0) << "no Z asked for after the stop";
                EXPECT_TRUE(o.heardAfter.empty()) << "nothing more asked of the register: " << o.heardAfter.front();
                if (cancelsAll)
                    EXPECT_EQ(o.second, HesUserCancel) << "the machine's next event cancelled";
                else
                    EXPECT_EQ(o.second, HesPending) << "the machine's next event still pending";
                EXPECT_FALSE(o.sessionAfterClose) << "no next event started during the close";
            }
        }
    }
}

} // namespace
