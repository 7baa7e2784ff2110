#include <gtest/gtest.h>

#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>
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
#include "framework/block_file.h"
#include "framework/data_paths.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/ecr_rpt.h"
#include "framework/machine.h"
#include "framework/table_staging.h"
#include "framework/windows.h"
#include "models/sam5100/programs/prg_sam5100.h"
#include "platform/core/clock.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/pump.h"
#include "testsupport/simreg/register.h"
#include "testsupport/simreg/sam1000_reports.h"
#include "testsupport/simreg/sam5200_reports.h"
#include "testsupport/simreg/sam6500_memory.h"

// Cancel, Cancel All, the program's close and a line error at every moment
// of a session, each row's first event stopped there and the machine's next
// event after it:
// - a Z read: the register is asked for no Z that is not stored, History and
//   the stored polls agree, nothing more goes to the register after the stop
//   but the clear of a Z stored, and the machine's next event reads its Z
//   once after Cancel, is cancelled by Cancel All and stays pending through
//   the close;
// - a program send: Successful, its Last Sent set, once the register has
//   its last block (of its last code); User Cancel while blocks still go,
//   the log saying the register may hold part of it once it heard one;
// - a program receive, a line error at each moment: counted a success only
//   with the register's program in its table; a failed try leaves the
//   program the table held before, and says so.
namespace {

using testsupport::PumpUntil;

enum class StopJob { Sam5200Z, Sam1000Z, Sam650Z, Sam650XThenZ, Sam650Send, Sam5100PluSend, Sam650Receive };
enum class StopCause {
    Close,
    CancelAll,
    // The machine's next event is run once after it.
    Cancel,
    // Cancel, and tillhost closing a second later (inside Cancel's own pause).
    CancelThenClose,
    // A framing error on the line: the session goes on.
    LineError,
    // The device gone (its line's error, the port closed).
    LineLost,
};

struct StopRow {
    const char *name;
    StopJob job;
    const char *machine;
    const char *ecrClass;
    const char *profile;
    const char *cls; // the report or program class
};

const StopRow kStopRows[] = {
    {"Sam5200Z", StopJob::Sam5200Z, "Till5200", "tEcrSam520027", "5200", "tEcrRptSam5200PLU"},
    {"Sam1000Z", StopJob::Sam1000Z, "Till1000", "tEcrSam1000V388", "1000", "tEcrRptSam1000Fncl"},
    {"Sam650Z", StopJob::Sam650Z, "Till650", "tEcrSam650V081", "650", "tEcrRptSam650Fncl"},
    // Cancel inside the X's read: the X stops there, the Z after it is read once.
    {"Sam650XThenZ", StopJob::Sam650XThenZ, "Till650", "tEcrSam650V081", "650", "tEcrRptSam650Fncl"},
    // Two blocks of stock records, the register pausing after each.
    {"Sam650StockSend", StopJob::Sam650Send, "Till650", "tEcrSam650V081", "650", "tEcrPrgSam650Stk"},
    // PLUs under the first two of its ten codes, the codes after them empty.
    {"Sam5100PluSend", StopJob::Sam5100PluSend, "Till5100", "tEcrSam510037", "5100", "tEcrPrgSam5100PLU"},
    {"Sam650StockReceive", StopJob::Sam650Receive, "Till650", "tEcrSam650V081", "650", "tEcrPrgSam650Stk"},
};

bool isRead(StopJob Job)
{
    return Job == StopJob::Sam5200Z || Job == StopJob::Sam1000Z || Job == StopJob::Sam650Z ||
           Job == StopJob::Sam650XThenZ;
}

bool isSend(StopJob Job)
{
    return Job == StopJob::Sam650Send || Job == StopJob::Sam5100PluSend;
}

const char *causeName(StopCause Cause)
{
    switch (Cause) {
    case StopCause::Close: return "Close";
    case StopCause::CancelAll: return "CancelAll";
    case StopCause::Cancel: return "Cancel";
    case StopCause::CancelThenClose: return "CancelThenClose";
    case StopCause::LineError: return "LineError";
    case StopCause::LineLost: return "LineLost";
    }
    return "";
}

// A row of the table and the stop at each of its moments.
struct StopCase {
    const StopRow *row;
    StopCause cause;
};

std::string stopCaseName(const StopCase &Case)
{
    return std::string(Case.row->name) + "_" + causeName(Case.cause);
}

void PrintTo(const StopCase &Case, std::ostream *Out)
{
    *Out << stopCaseName(Case);
}

constexpr const char *kStopPort = "Direct to COM3";
constexpr const char *kPartWord = "may hold part of";
constexpr const char *kNotStoredWord = "not stored: its table keeps what it held";

// A SAM650 financial report of three blocks of 25 records, each a number, a
// count and a total (0 in what a Z leaves).
std::vector<std::string> sam650Totals(bool Zero)
{
    std::vector<std::string> out;
    for (int b = 0; b < 3; ++b) {
        std::string block = simreg::littleEndian(25, 2);
        for (int i = 1; i <= 25; ++i)
            block += simreg::littleEndian(std::uint64_t(i), 4) + simreg::littleEndian(0, 4) +
                     simreg::littleEndian(Zero ? 0 : std::uint64_t(i) * 100, 4);
        out.push_back(block);
    }
    return out;
}

// The stored machine's program of the class holds Rows rows, as Fill writes row I (from 1).
void fillRows(tMachine &M, const char *PrgClass, int Rows, const std::function<void(db::Table &, int)> &Fill)
{
    db::Table &table = M.GetEcr()->FindPrg(PrgClass)->OpenPrgTable();
    RunInTransaction(table.DatabaseName(), [&] {
        DeleteAllRows(table);
        for (int i = 1; i <= Rows; ++i) {
            table.Append();
            Fill(table, i);
            table.Post();
        }
    });
    table.Close();
}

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
    std::string log;               // the session's lines
    // A send: at the cause, whether the register held every block of it, or
    // had heard one; whether its Last Sent moved.
    bool wholeAtCause = false;
    bool partAtCause = false;
    bool lastSentMoved = false;
    // The register's acknowledgements of blocks the session's lines showed at the cause.
    int acksAtCause = 0;
    // The register's program as the session left it (a send: the last the
    // register took of each of its keys), and the blocks the table builds.
    std::vector<std::string> registerHolds, tableBuilds;
    // A receive: the program's rows as the session left them.
    std::vector<std::string> tableRows;
};

class StopAtEveryMoment : public queuetest::CommsTest,
                          public ::testing::WithParamInterface<StopCase> {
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

    const StopRow &row() const { return *GetParam().row; }
    StopCause cause() const { return GetParam().cause; }

    tEcrPrg &program(tMachine &M) const { return *M.GetEcr()->FindPrg(row().cls); }

    // A report action of the row's Z (or X) on the machine; Key: its totals in the register.
    std::unique_ptr<tActn> readOf(const tMachine &M, bool Z, std::string &Key)
    {
        std::unique_ptr<tActn> actn = reportAction(M, row().cls);
        tEcrRpt &rpt = *static_cast<tActnRpt &>(*actn).Rpt;
        const bool sum = row().job == StopJob::Sam650Z || row().job == StopJob::Sam650XThenZ;
        if (sum) {
            rpt.SetIntOpt(comms::kAreaOption, 1);
            rpt.SetIntOpt(comms::kRegisterMaskOption, 2);
        }
        rpt.SetIntOpt(comms::kModeOption, Z ? 1 : 0);
        Key = simreg::reportKey(*simreg::profileFor(row().profile), std::uint8_t(rpt.GetIntOpt(comms::kAreaOption)),
                                rpt.GetRptCode());
        return actn;
    }

    std::unique_ptr<tActn> programAction(const tMachine &M, TClass Kind)
    {
        std::unique_ptr<tActn> actn = tActn::CreateActn(Kind, &M, *M.GetEcr());
        static_cast<tActnPrg &>(*actn).SetPrg(*M.GetEcr()->FindPrg(row().cls));
        return actn;
    }

    // The program's table holds the rows Fill writes.
    void fillProgram(const std::function<void(db::Table &, int)> &Fill, int Rows)
    {
        fillRows(*machine(row().machine), row().cls, Rows, Fill);
    }
    // Stock records numbered 1 to 100 (two blocks of fifty), their totals Base + number.
    void fillStock(int Base)
    {
        fillProgram(
            [Base](db::Table &T, int I) {
                T.FieldByName("Number").SetAsInteger(I);
                T.FieldByName("Code").SetAsFloat(double(Base + I));
                T.FieldByName("Total").SetAsFloat((Base + I) / 4.0);
            },
            100);
    }
    // The machine's program table, a row a line.
    std::vector<std::string> tableRows()
    {
        const std::unique_ptr<tMachine> m = machine(row().machine);
        db::Table &table = program(*m).OpenPrgTable();
        std::vector<std::string> rows;
        for (table.First(); !table.Eof(); table.Next()) {
            std::string line;
            for (int i = 0; i < table.FieldCount(); ++i)
                line += table.Fields(i).AsValue().asString() + "|";
            rows.push_back(line);
        }
        table.Close();
        return rows;
    }
    // The blocks the program's table builds, code by code (one code but for
    // the SAM5100 PLUs), only those of the codes that hold some.
    std::vector<std::string> tableBlocks()
    {
        const std::unique_ptr<tMachine> m = machine(row().machine);
        tEcrPrg &prg = program(*m);
        const std::string scratch = plat::IncludeTrailingBackslash(DataFolder()) + "stop.blk";
        std::vector<std::string> blocks;
        const int codes = row().job == StopJob::Sam5100PluSend ? 10 : 1;
        for (int code = 0; code < codes; ++code) {
            if (auto *plus = dynamic_cast<tEcrPrgSam5100 *>(&prg))
                plus->CodeNum = std::uint8_t(code);
            prg.PrgFlFromTbl(scratch, true);
            for (const std::string &block : ReadBlockFile(scratch).Blocks)
                blocks.push_back(block);
        }
        return blocks;
    }
    // Each program transfer a whole send of the row makes (the SAM5100 PLUs: one a code that holds some).
    int transfers() const { return row().job == StopJob::Sam5100PluSend ? 2 : 1; }

    // The register's memory: a read's totals, and what a Z leaves of them
    // (every total 0); a SAM1000's memory sizes for its logon; a receive's
    // program.
    void fill(simreg::Register &Reg, const tMachine &M, const std::string &Key)
    {
        switch (row().job) {
        case StopJob::Sam5200Z:
            Reg.SetReport(Key, simreg::Sam5200ReportMemory(2, false, 3).Blocks);
            Reg.SetZeroedReport(Key, simreg::Sam5200ReportMemory(2, false, 0).Blocks);
            break;
        case StopJob::Sam1000Z: {
            const simreg::Sam1000ReportMemory sizes;
            Reg.SetProgram(std::string(1, '\xF1'), commstest::Sam1000MemoryBlocks(M, sizes));
            const std::uint8_t code = M.GetEcr()->FindRpt(row().cls)->GetRptCode();
            Reg.SetReport(Key, simreg::Sam1000ReportMemoryOf(code, sizes, 3).Blocks);
            Reg.SetZeroedReport(Key, simreg::Sam1000ReportMemoryOf(code, sizes, 0).Blocks);
            break;
        }
        case StopJob::Sam650Z:
        case StopJob::Sam650XThenZ:
            Reg.SetReport(Key, sam650Totals(false));
            Reg.SetZeroedReport(Key, sam650Totals(true));
            break;
        case StopJob::Sam650Receive:
            Reg.SetProgram(Key, registerBlocks_);
            break;
        case StopJob::Sam650Send:
        case StopJob::Sam5100PluSend:
            break;
        }
    }

    // Whether a block the register heard asks for a Z of the row's register.
    bool asksForZ(const std::string &Body) const
    {
        const auto at = [&](std::size_t I) { return I < Body.size() ? std::uint8_t(Body[I]) : 0; };
        if (row().job == StopJob::Sam1000Z)
            return at(0) == 0xC0 || at(0) == 0xD1;
        // The report request: its command 01, then its area and mode byte.
        return at(8) == 0x01 && (at(9) & 2) != 0;
    }
    // A block of the clear flag's exchange after a SAM1000 report's store.
    bool clearsAStoredZ(const std::string &Body) const
    {
        return row().job == StopJob::Sam1000Z && !Body.empty() &&
               (std::uint8_t(Body[0]) == 0xB0 || std::uint8_t(Body[0]) == 0xA0);
    }
    // Whether a block the register heard carries a program sent to it (its
    // command byte: the sum group's 02 behind the register list, the
    // SAM5100's 01 behind the length and the blocks left).
    bool carriesProgram(const std::string &Body) const
    {
        const std::size_t at = row().job == StopJob::Sam650Send ? 8 : 2;
        return at < Body.size() && std::uint8_t(Body[at]) == (row().job == StopJob::Sam650Send ? 0x02 : 0x01);
    }

    // Runs the row's two events on one register; at moment Target (-1: none)
    // the cause. Moments: the moments of the first event, described.
    StopOutcome run(StopCause Cause, int Target, std::vector<std::string> *Moments)
    {
        StopOutcome out;
        const StopJob job = row().job;
        simreg::Register reg(*simreg::profileFor(row().profile), 0);
        ::setenv("TILLHOST_COM3", reg.SlavePath().c_str(), 1);
        const std::unique_ptr<tMachine> m = machine(row().machine);
        std::string key;
        std::unique_ptr<tActn> first, second;
        if (isRead(job)) {
            first = readOf(*m, job != StopJob::Sam650XThenZ, key);
            second = readOf(*m, true, key);
        } else if (isSend(job)) {
            first = programAction(*m, tActnPrgSnd::ClassRef());
            second = programAction(*m, tActnPrgSnd::ClassRef());
        } else {
            // The program received, then sent back as the table holds it.
            key = std::string(1, char(program(*m).GetPrgCode()));
            first = programAction(*m, tActnPrgRec::ClassRef());
            second = programAction(*m, tActnPrgSnd::ClassRef());
            fillStock(kEarlierBase);
        }
        fill(reg, *m, key);
        const plat::TDateTime lastSentBefore = isRead(job) ? 0 : program(*m).LastSnt();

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
            QObject::connect(&W.mmoProgress, &TProgressLog::Changed, &W, [&, win = &W] {
                out.log = win->mmoProgress.Text();
            });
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
            reg.WaitAllHeard(5000);
            const std::vector<std::string> heard = reg.BlocksHeard();
            heardAtCause = heard.size();
            if (window)
                out.acksAtCause = acksShown(window->mmoProgress.Lines());
            out.partAtCause =
                std::any_of(heard.begin(), heard.end(), [&](const std::string &B) { return carriesProgram(B); });
            out.wholeAtCause = isSend(job) && int(reg.Sent().size()) >= transfers();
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
            case StopCause::LineError:
                window->LineError(4, false);
                break;
            case StopCause::LineLost:
                reg.Hangup();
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
            if (asksForZ(heard[i]))
                ++out.zAsksAfter;
            else if (!clearsAStoredZ(heard[i]))
                out.heardAfter.push_back(simreg::hex(heard[i]));
        }
        if (!isRead(job)) {
            const std::unique_ptr<tMachine> after = machine(row().machine);
            out.lastSentMoved = program(*after).LastSnt() != lastSentBefore;
            // The last the register took of each key, in the order it first took it.
            std::vector<std::pair<std::string, std::vector<std::string>>> held;
            for (const auto &sent : reg.Sent()) {
                const auto it = std::find_if(held.begin(), held.end(), [&](const auto &H) { return H.first == sent.first; });
                if (it == held.end())
                    held.push_back(sent);
                else
                    it->second = sent.second;
            }
            for (const auto &entry : held)
                out.registerHolds.insert(out.registerHolds.end(), entry.second.begin(), entry.second.end());
            out.tableBuilds = tableBlocks();
            out.tableRows = tableRows();
        }
        return out;
    }

    // A Z read stopped: no Z asked for that is not stored, the next event as the stop leaves it.
    void expectRead(const StopOutcome &O, StopCause Cause)
    {
        const int successes = int(stopSucceeded(O.first)) + int(stopSucceeded(O.second));
        const bool z = row().job != StopJob::Sam650XThenZ;
        EXPECT_EQ(O.polls, successes) << "History and the stored polls agree";
        EXPECT_EQ(O.resets, int(z && stopSucceeded(O.first)) + int(stopSucceeded(O.second)))
            << "the register emptied a Z only into a stored poll";
        if (O.held) {
            EXPECT_TRUE(Cause == StopCause::Close ||
                        O.saidWhileHeld.find("once what the register sent is saved") != std::string::npos)
                << "the window says the click is being applied: " << O.saidWhileHeld;
        }
        if (goesOn(O, Cause)) {
            EXPECT_EQ(O.second, HesSuccessful) << "the next event goes on";
            EXPECT_EQ(O.zAsksAfter, 1) << "the next event's Z asked for once";
            return;
        }
        EXPECT_EQ(O.zAsksAfter, 0) << "no Z asked for after the stop:\n" << O.log;
        expectNothingMoreAsked(O, Cause);
    }

    static std::vector<std::string> linesOf(const std::string &Text)
    {
        std::vector<std::string> lines;
        std::size_t from = 0;
        for (std::size_t end; (end = Text.find('\n', from)) != std::string::npos; from = end + 1)
            lines.push_back(Text.substr(from, end - from));
        lines.push_back(Text.substr(from));
        return lines;
    }

    // The acknowledgements of blocks a session's lines show: the marks A
    // (on the lines of marks, which carry no time).
    static int acksShown(const std::vector<std::string> &Lines)
    {
        int acks = 0;
        for (const std::string &line : Lines)
            if (line.find(':') == std::string::npos)
                acks += int(std::count(line.begin(), line.end(), 'A'));
        return acks;
    }

    // A send stopped: as the register holds it. The register's
    // acknowledgement of the last block may be on its way as the stop
    // comes: the send is then stopped as one whose blocks still go.
    void expectSend(const StopOutcome &O, StopCause Cause)
    {
        if (O.acksAtCause >= int(sendBlocks_.size())) {
            EXPECT_TRUE(stopSucceeded(O.first)) << "the register acknowledged the last block: Successful\n"
                                                << O.log;
        }
        if (stopSucceeded(O.first)) {
            EXPECT_TRUE(O.wholeAtCause) << "Successful with the register holding the whole program";
            EXPECT_EQ(O.log.find(kPartWord), std::string::npos) << O.log;
        } else {
            EXPECT_EQ(O.first, HesUserCancel) << "stopped while blocks still go: User Cancel";
            EXPECT_EQ(O.log.find(kPartWord) != std::string::npos, O.partAtCause)
                << "the log says the register may hold part of the program once it heard a block of it:\n"
                << O.log;
        }
        if (goesOn(O, Cause)) {
            EXPECT_EQ(O.second, HesSuccessful) << "the next event goes on";
            EXPECT_EQ(O.registerHolds, O.tableBuilds) << "the register holds the program sent again";
            return;
        }
        EXPECT_EQ(O.lastSentMoved, stopSucceeded(O.first)) << "Last Sent set only by a Successful send";
        if (stopSucceeded(O.first)) {
            EXPECT_EQ(O.registerHolds, O.tableBuilds) << "the register holds what the table builds";
        }
        expectNothingMoreAsked(O, Cause);
    }

    // A receive with a line error, or its line lost: counted a success only
    // with the register's rows stored.
    void expectReceive(const StopOutcome &O, StopCause Cause)
    {
        ASSERT_TRUE(stopSucceeded(O.first) || O.first == HesFailed) << O.first;
        if (stopSucceeded(O.first)) {
            EXPECT_EQ(O.tableRows, registerRows_) << "counted a success with the register's rows in the table:\n"
                                                  << O.log;
        } else {
            EXPECT_EQ(O.tableRows, earlierRows_) << "the table keeps the program it held";
            // Once a block of the program came (the mark P).
            const std::vector<std::string> lines = linesOf(O.log);
            const bool blockCame = std::any_of(lines.begin(), lines.end(), [](const std::string &L) {
                return L.find(':') == std::string::npos && L.find('P') != std::string::npos;
            });
            EXPECT_EQ(O.log.find(kNotStoredWord) != std::string::npos, blockCame) << "the log says so:\n" << O.log;
        }
        EXPECT_NE(O.log.find(Cause == StopCause::LineError ? "<Comm. Error 4 framing>" : "<UNDEFINED COMM ERROR>"),
                  std::string::npos)
            << "the line error logged:\n" << O.log;
        // The send behind it sends what the table holds.
        if (stopSucceeded(O.second)) {
            EXPECT_EQ(O.registerHolds, O.tableBuilds) << "the send took the table's program to the register";
        }
    }

    // Cancel once the logon succeeded goes on to the machine's next event.
    static bool goesOn(const StopOutcome &O, StopCause Cause)
    {
        return Cause == StopCause::Cancel && !O.beforeLogon;
    }
    static bool stopSucceeded(int Status) { return Status == HesSuccessful || Status == HesSuccessWithRetry; }

    void expectNothingMoreAsked(const StopOutcome &O, StopCause Cause)
    {
        EXPECT_TRUE(O.heardAfter.empty()) << "nothing more asked of the register: " << O.heardAfter.front();
        // Cancel before the logon succeeded is Cancel All.
        if (Cause == StopCause::CancelAll || (Cause != StopCause::Close && O.beforeLogon))
            EXPECT_EQ(O.second, HesUserCancel) << "the machine's next event cancelled";
        else
            EXPECT_EQ(O.second, HesPending) << "the machine's next event still pending";
        EXPECT_FALSE(O.sessionAfterClose) << "no next event started during the close";
    }

    StopFixedPause pause_;
    plat::Random *previousRandom_ = nullptr;
    TCommunicateViewFactory previousView_;
    // A receive's program: the register's, and the one the table held before.
    static constexpr int kRegisterBase = 1000, kEarlierBase = 5000;
    std::vector<std::string> registerBlocks_, registerRows_, earlierRows_;
    // The blocks a whole send of the row carries.
    std::vector<std::string> sendBlocks_;
};

TEST_P(StopAtEveryMoment, TheEventEndsAsTheRegisterAndTheTablesHoldIt)
{
    const StopCause stop = cause();
    if (!machine(row().machine))
        addMachine(row().machine, kStopPort, {}, row().ecrClass);
    switch (row().job) {
    case StopJob::Sam650Send:
        fillStock(kRegisterBase);
        break;
    case StopJob::Sam5100PluSend:
        // The first code's hundred PLUs and one under the second.
        fillProgram(
            [](db::Table &T, int I) {
                T.FieldByName("PLU Number").SetAsInteger(I);
                T.FieldByName("Price").SetAsFloat(I / 100.0);
                T.FieldByName("PLU Type").SetAsInteger(0);
            },
            101);
        break;
    case StopJob::Sam650Receive:
        // Line errors come alone: the receive may be tried again.
        HistoryManager().SetInitRetry(2);
        fillStock(kRegisterBase);
        registerBlocks_ = tableBlocks();
        ASSERT_EQ(registerBlocks_.size(), 2u);
        registerRows_ = tableRows();
        fillStock(kEarlierBase);
        earlierRows_ = tableRows();
        break;
    default:
        break;
    }
    if (isSend(row().job))
        sendBlocks_ = tableBlocks();
    // The first run makes the log and the poll index, and finds the moments.
    std::vector<std::string> moments;
    const StopOutcome plain = run(stop, -1, &moments);
    ASSERT_EQ(plain.first, HesSuccessful) << plain.log;
    ASSERT_EQ(plain.second, HesSuccessful) << plain.log;
    ASSERT_GT(moments.size(), 5u);
    if (isRead(row().job)) {
        ASSERT_EQ(plain.polls, 2);
        ASSERT_EQ(plain.resets, row().job != StopJob::Sam650XThenZ ? 2 : 1);
    } else if (isSend(row().job)) {
        ASSERT_EQ(plain.registerHolds, plain.tableBuilds);
        ASSERT_TRUE(plain.lastSentMoved);
    } else {
        ASSERT_EQ(plain.tableRows, registerRows_);
    }
    // A send's stops end both ways, as the register held the program or part
    // of it; a lost line leaves a receive both ways, as it came before or in
    // its store.
    int sentWhole = 0, sentPart = 0, received = 0, notReceived = 0;
    for (int at = 0; at < int(moments.size()); ++at) {
        SCOPED_TRACE("moment " + std::to_string(at) + " " + moments[std::size_t(at)]);
        const StopOutcome o = run(stop, at, nullptr);
        ASSERT_TRUE(o.reached) << "the moment came again";
        if (isRead(row().job)) {
            expectRead(o, stop);
        } else if (isSend(row().job)) {
            expectSend(o, stop);
            sentWhole += int(stopSucceeded(o.first));
            sentPart += int(o.first == HesUserCancel && o.partAtCause);
        } else {
            expectReceive(o, stop);
            received += int(stopSucceeded(o.first));
            notReceived += int(o.first == HesFailed);
        }
    }
    if (isSend(row().job)) {
        EXPECT_GT(sentWhole, 0) << "no stop came once the register had the whole program";
        EXPECT_GT(sentPart, 0) << "no stop came while the register held part of it";
    }
    if (stop == StopCause::LineLost) {
        EXPECT_GT(received, 0) << "no loss came in the store";
        EXPECT_GT(notReceived, 0) << "no loss came before the store";
    }
}

std::vector<StopCase> stopCases()
{
    std::vector<StopCase> cases;
    for (const StopRow &row : kStopRows) {
        if (row.job == StopJob::Sam650Receive) {
            cases.push_back({&row, StopCause::LineError});
            cases.push_back({&row, StopCause::LineLost});
            continue;
        }
        for (const StopCause cause :
             {StopCause::Close, StopCause::CancelAll, StopCause::Cancel, StopCause::CancelThenClose})
            cases.push_back({&row, cause});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Rows, StopAtEveryMoment, ::testing::ValuesIn(stopCases()),
                         [](const auto &Info) { return stopCaseName(Info.param); });

} // namespace
