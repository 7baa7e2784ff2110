/*
 * Fills the database with machines and queued events for benchmarks, and reads queued objects back
 * by key. Machines are numbered from 0 by callers and named from M1, each on the port BenchPort()
 * gives for its number. QueueBenchEvents() builds on the same naming, so machines for its ports
 * have to be stored first. The bulk writes each run in a single transaction.
 */
#include "bench/bench_data.h"

#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "comms/actions.h"
#include "comms/history.h"
#include "foundation/global_values.h"
#include "foundation/obj_registry.h"
#include "foundation/object_database.h"
#include "framework/ecr.h"
#include "framework/ecr_rpt.h"
#include "framework/machine.h"
#include "models/sam5100/model.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"

std::string BenchPort(int Index)
{
    return "Direct to COM" + std::to_string(Index + 1);
}

namespace {

// Stores the machines First to First + Count - 1. With First 6 and Count 2 these are M7 on COM7
// and M8 on COM8, so calls with ranges that don't overlap add up.
void storeMachines(int First, int Count, const std::function<tEcr *(int Index)> &Model)
{
    OpenMachineFile();
    TOdbDriver &driver = ObjectDatabase->Driver();
    driver.StartTransaction();
    for (int i = First; i < First + Count; ++i) {
        tMachine m;
        m.MachineId = "M" + std::to_string(i + 1);
        m.CommPort = BenchPort(i);
        m.SetEcr(Model(i));
        MachineFile()->SetCurrent(&m);
        MachineFile()->Insert();
    }
    driver.Commit();
}

// One ROM version of each family.
const char *const kModelClasses[] = {"tEcrSam510037", "tEcrSam650V081",   "tEcrSam600V034",
                                     "tEcrSam520027", "tEcrSam6500V0237", "tEcrSam1000V388"};

} // namespace

void StoreBenchMachines(int Count)
{
    storeMachines(0, Count, [](int) { return CreateComponent<tEcrSam510037>(nullptr); });
}

void StoreBenchMachinesOfEveryFamily(int Count, int First)
{
    storeMachines(First, Count, [](int Index) {
        // The class is looked up by name, so it must be registered by then. The number wraps round
        // the six models: 0 and 6 both give the first.
        return static_cast<tEcr *>(CreateComponent(FindStreamableClass(kModelClasses[Index % std::size(kModelClasses)]), nullptr));
    });
}

// Deals the events out in turn: 5 events over 2 ports go to M1, M2, M1, M2, M1. Ports must be at
// least 1 if there are events, and M1 to that number must exist, as the machine found is used
// unchecked.
void QueueBenchEvents(int Count, int Ports)
{
    tHistory &history = HistoryManager();
    std::vector<std::unique_ptr<tActn>> actions;
    for (int p = 0; p < Ports; ++p) {
        const std::unique_ptr<tMachine> m(FindMachine("M" + std::to_string(p + 1)));
        actions.push_back(tActn::CreateActn(tActnRpt::ClassRef(), m.get(), *m->GetEcr()));
        // The SAM5100 financial report, or another family's first report.
        const tEcrRpt *rpt = m->GetEcr()->FindRpt("tEcrRptSam5100Financial");
        // The cast holds because the action was just created from tActnRpt's own class.
        static_cast<tActnRpt &>(*actions.back()).SetRpt(rpt ? *rpt : *m->GetEcr()->Rpt(1));
    }
    // One transaction for the lot, to fill the queue quickly.
    TOdbDriver &driver = ObjectDatabase->Driver();
    driver.StartTransaction();
    for (int i = 0; i < Count; ++i) {
        const int p = i % Ports;
        std::unique_ptr<tHistoryEvent> e = tHistoryEvent::CreateEvent(
            false, "User", "Bench", "M" + std::to_string(p + 1), BenchPort(p), *actions[std::size_t(p)], nullptr);
        history.AddPending(*e);
    }
    driver.Commit();
}

std::string BenchDataFile(const std::string &Name)
{
    return plat::hostPath(plat::IncludeTrailingBackslash(db::GetAliasPath(db::kDataAlias)) + Name);
}

// Returns how many ids were found: an unknown id adds nothing, a repeated one counts again. Db
// must not be in a transaction already, since SQLite does not nest "begin" and the commit at the
// end would close the caller's.
std::size_t ReadPendingObjectsByKey(sqlite3 *Db, const std::vector<std::string> &Ids)
{
    // One read transaction for the lookups, not one each.
    sqlite3_exec(Db, "begin", nullptr, nullptr, nullptr);
    sqlite3_stmt *stmt = nullptr;
    // Prepared once and reset after each id, so the SQL is not parsed again for every lookup.
    sqlite3_prepare_v2(Db, "select \"Object\" from \"Pending\" where \"HisEvId\" = ?", -1, &stmt, nullptr);
    std::vector<std::string> objects;
    for (const std::string &id : Ids) {
        sqlite3_bind_text(stmt, 1, id.c_str(), int(id.size()), SQLITE_TRANSIENT);
        // The blob has to be copied before the reset below, which ends the life of SQLite's
        // pointer to it.
        if (sqlite3_step(stmt) == SQLITE_ROW)
            objects.emplace_back(static_cast<const char *>(sqlite3_column_blob(stmt, 0)),
                                 std::size_t(sqlite3_column_bytes(stmt, 0)));
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(Db, "commit", nullptr, nullptr, nullptr);
    return objects.size();
}
