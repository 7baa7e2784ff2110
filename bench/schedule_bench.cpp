// The schedule list's load (LoadScheduleList, which drops the events whose
// machine or script is gone) against raw SQLite reading every row of "Sched"
// and looking up each event's machine id in "Machine" and its script id in
// "Scripts" by key, over a connection kept open as the system keeps its own:
//   - one schedule of 5,000 events over 5,000 machines;
//   - 1,000 schedules of one event each over 500 machines.
// No event is lost, so the load stores nothing. The raw lookups run in one
// read transaction. The two sides run in turn, after one untimed run of
// each; each figure is the median of its runs. The ratios are printed, with
// their target (3), on the last line. A load that lists other schedules than
// stored, or raw lookups that miss an event, stop the bench with exit code 1.
// --smoke: the smallest sizes and one round.

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <utility>
#include <vector>

#include "automation/registration.h"
#include "automation/schedules.h"
#include "automation/scripts.h"
#include "automation/stored_objects.h"
#include "bench/bench_data.h"
#include "bench/expect_rows.h"
#include "bench/interleaved.h"
#include "bench/smoke.h"
#include "foundation/global_values.h"
#include "foundation/obj_array.h"
#include "foundation/object_database.h"
#include "framework/ecr.h"
#include "framework/machine.h"
#include "platform/core/owner_only_file.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "shell/registration.h"
#include "testsupport/temp_root.h"

namespace {

constexpr const char *kScript = "Nightly";

using TEventIds = std::vector<std::pair<std::string, std::string>>;

std::string dataFile(const std::string &Name)
{
    return plat::hostPath(plat::IncludeTrailingBackslash(db::GetAliasPath(db::kDataAlias)) + Name);
}

std::string machineId(int Index)
{
    return "M" + std::to_string(Index + 1);
}

void storeScript()
{
    const std::unique_ptr<tMachine> m(FindMachine(machineId(0)));
    std::unique_ptr<tScrpt> script = tScrpt::CreateScrpt(nullptr, m->GetEcr());
    script->ScrptID = kScript;
    InsertStoredObject(OpenScriptFile(), ScrptFileBusy, "ScrptFileBusy", *script);
}

// Replaces the stored schedules by Schedules schedules of Events events each,
// the events' machines taken in turn from the first Machines; the events'
// (machine id, script id) in the order the schedules are stored.
TEventIds storeSchedules(int Schedules, int Events, int Machines)
{
    tSchedFile &file = OpenSchedFile();
    file.DeleteAll();
    TEventIds ids;
    TOdbDriver &driver = ObjectDatabase->Driver();
    driver.StartTransaction();
    for (int s = 0; s < Schedules; ++s) {
        std::unique_ptr<tSchedule> schedule(CreateComponent<tSchedule>(nullptr));
        schedule->ScheduleId = "Schedule " + std::to_string(s + 1);
        for (int e = 0; e < Events; ++e) {
            auto *event = CreateComponent<tSchEvent>(schedule.get());
            event->MachineId = machineId(int(ids.size()) % Machines);
            event->ScrptId = kScript;
            event->SetTimeOfDay(double(e % 1440) / 1440);
            schedule->Events->Add(event);
            ids.emplace_back(event->MachineId, event->ScrptId);
        }
        file.InsertObject(*schedule);
    }
    driver.Commit();
    return ids;
}

void check(sqlite3 *Db, int Code)
{
    if (Code != SQLITE_OK && Code != SQLITE_ROW && Code != SQLITE_DONE)
        std::printf("raw SQLite: %s\n", sqlite3_errmsg(Db));
}

// The raw side's connection: "Sched" with "Machine" and "Scripts" attached.
class Raw {
public:
    Raw()
    {
        check(db_, sqlite3_open_v2(dataFile("Sched.DB").c_str(), &db_, SQLITE_OPEN_READONLY, nullptr));
        check(db_, sqlite3_exec(db_, ("attach database '" + dataFile("Machine.DB") + "' as m").c_str(), nullptr,
                                nullptr, nullptr));
        check(db_, sqlite3_exec(db_, ("attach database '" + dataFile("Scripts.DB") + "' as s").c_str(), nullptr,
                                nullptr, nullptr));
    }
    ~Raw() { sqlite3_close(db_); }

    // Every Sched row's key and object, then each event's machine and script
    // looked up by key; the events found whole.
    std::size_t load(const TEventIds &Events)
    {
        sqlite3_stmt *rows = prepare("select \"SchedId\", \"Object\" from \"Sched\" order by \"SchedId\"");
        std::string id, object;
        while (sqlite3_step(rows) == SQLITE_ROW) {
            id.assign(reinterpret_cast<const char *>(sqlite3_column_text(rows, 0)),
                      std::size_t(sqlite3_column_bytes(rows, 0)));
            object.assign(static_cast<const char *>(sqlite3_column_blob(rows, 1)),
                          std::size_t(sqlite3_column_bytes(rows, 1)));
        }
        sqlite3_finalize(rows);
        // One read transaction for the lookups, not one each.
        check(db_, sqlite3_exec(db_, "begin", nullptr, nullptr, nullptr));
        sqlite3_stmt *machine = prepare("select 1 from m.\"Machine\" where \"MachineId\" = ?");
        sqlite3_stmt *script = prepare("select 1 from s.\"Scripts\" where \"ScrptId\" = ?");
        std::size_t found = 0;
        for (const auto &[machineId, scriptId] : Events)
            found += lookup(machine, machineId) && lookup(script, scriptId);
        sqlite3_finalize(machine);
        sqlite3_finalize(script);
        check(db_, sqlite3_exec(db_, "commit", nullptr, nullptr, nullptr));
        return found;
    }

private:
    sqlite3_stmt *prepare(const char *Sql)
    {
        sqlite3_stmt *stmt = nullptr;
        check(db_, sqlite3_prepare_v2(db_, Sql, -1, &stmt, nullptr));
        return stmt;
    }
    static bool lookup(sqlite3_stmt *Stmt, const std::string &Key)
    {
        sqlite3_bind_text(Stmt, 1, Key.c_str(), int(Key.size()), SQLITE_TRANSIENT);
        const bool found = sqlite3_step(Stmt) == SQLITE_ROW;
        sqlite3_reset(Stmt);
        return found;
    }

    sqlite3 *db_ = nullptr;
};

// LoadScheduleList over / the raw read and lookups, the medians of Rounds
// runs each in turn after one untimed run of both.
double compare(const char *What, int Schedules, const TEventIds &Events, int Rounds)
{
    Raw raw;
    std::vector<std::string> list;
    std::size_t found = 0;
    const auto load = [&] { LoadScheduleList(list); };
    const auto rawLoad = [&] { found = raw.load(Events); };
    load();
    rawLoad();
    const std::vector<double> medians = InterleavedMedians({load, rawLoad}, Rounds);
    ExpectRows(std::string("LoadScheduleList of ") + What, list.size(), std::size_t(Schedules));
    const std::string last = "Schedule " + std::to_string(Schedules);
    ExpectSample(std::string("LoadScheduleList of ") + What,
                 std::find(list.begin(), list.end(), last) == list.end() ? "no " + last : last, last);
    ExpectRows(std::string("The raw lookups of ") + What, found, Events.size());
    std::printf("%-40s LoadScheduleList %8.2f ms   raw read and lookups %8.2f ms   %.2fx\n", What, medians[0],
                medians[1], medians[0] / medians[1]);
    return medians[0] / medians[1];
}

} // namespace

int main(int argc, char **argv)
{
    plat::UseOwnerOnlyUmask();
    const bool smoke = TakeSmokeFlag(argc, argv);
    QCoreApplication app(argc, argv);
    testsupport::TempRoot root;
    shell::RegisterClasses();
    db::EnsureDataAlias();

    const int fewMachines = smoke ? 10 : 500, manySchedules = smoke ? 20 : 1000;
    const int manyMachines = smoke ? 50 : 5000, manyEvents = manyMachines;
    const int rounds = smoke ? 1 : 9;
    try {
        StoreBenchMachines(fewMachines);
        storeScript();
        const std::string many = std::to_string(manySchedules) + " schedules of one event, " +
                                 std::to_string(fewMachines) + " machines";
        const double schedules =
            compare(many.c_str(), manySchedules, storeSchedules(manySchedules, 1, fewMachines), rounds);
        StoreBenchMachinesOfEveryFamily(manyMachines - fewMachines, fewMachines);
        const std::string one = "one schedule of " + std::to_string(manyEvents) + " events, " +
                                std::to_string(manyMachines) + " machines";
        const double events = compare(one.c_str(), 1, storeSchedules(1, manyEvents, manyMachines), rounds);
        std::printf("schedule_bench: one schedule of %d events %.2fx, %d schedules of one event %.2fx a raw read and "
                    "lookups (target 3)\n",
                    manyEvents, events, manySchedules, schedules);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "schedule_bench: %s\n", e.what());
        CloseAutomationFiles();
        CloseMachineFile();
        return 1;
    }
    CloseAutomationFiles();
    CloseMachineFile();
    return 0;
}
