// The event queue's operations that users wait on, against raw SQLite doing
// the same reads and writes on the same files, in the same run (5,000
// pending events over 50 ports):
//   - loading the queue: the pending ids in index order;
//   - listing one port's events: its 100 events read by key with their objects;
//   - the start-up move: every pending event read in one pass from the last
//     id back and inserted into History under the next history id, then the
//     Pending file emptied with one statement.
// And adding events to an empty queue as users and schedules do (each made
// with its id and added in turn): 40,000 against 8 x 5,000, so that adding
// stays linear in the events queued (target at most 2).
// The two sides of each comparison run in turn, so that a change of load
// falls on both; each figure is the median of its runs. The ratios are
// printed, all on the last line.
// `queue_bench --smoke`: 100 events over 5 ports, one run of each side.

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_data.h"
#include "bench/interleaved.h"
#include "bench/smoke.h"
#include "comms/history.h"
#include "comms/history_files.h"
#include "comms/registration.h"
#include "foundation/global_values.h"
#include "framework/machine.h"
#include "framework/registration.h"
#include "models/sam5100/model.h"
#include "platform/core/owner_only_file.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "testsupport/temp_root.h"

namespace {

// The queue's size and the runs of each comparison.
struct Sizes {
    int Events;  // pending
    int Ports;   // the events' machines, each on a port of its own
    int Runs;    // of each side of the reads and the move
    int AddRuns; // of each side of the adding
};
constexpr Sizes kFull{5000, 50, 7, 3};
constexpr Sizes kSmoke{100, 5, 1, 1};
Sizes sizes = kFull;

// The port whose events are listed: the last.
int listedPort() { return sizes.Ports - 1; }

void check(sqlite3 *Db, int Code)
{
    if (Code != SQLITE_OK && Code != SQLITE_ROW && Code != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(Db));
}

// A connection to the Pending file with the History file attached.
class Raw {
public:
    Raw()
    {
        check(db_, sqlite3_open(BenchDataFile("Pending.DB").c_str(), &db_));
        exec("attach database '" + BenchDataFile("History.DB") + "' as h");
        exec("attach database '" + BenchDataFile("queue_bench.saved") + "' as s");
    }
    ~Raw() { sqlite3_close(db_); }
    void exec(const std::string &Sql) { check(db_, sqlite3_exec(db_, Sql.c_str(), nullptr, nullptr, nullptr)); }
    sqlite3_stmt *prepare(const std::string &Sql)
    {
        sqlite3_stmt *stmt = nullptr;
        check(db_, sqlite3_prepare_v2(db_, Sql.c_str(), -1, &stmt, nullptr));
        return stmt;
    }
    sqlite3 *db() { return db_; }

private:
    sqlite3 *db_ = nullptr;
};

std::string text(sqlite3_stmt *Stmt, int Column)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(Stmt, Column));
    return p ? std::string(p, std::size_t(sqlite3_column_bytes(Stmt, Column))) : std::string();
}

void fillQueue()
{
    StoreBenchMachines(sizes.Ports);
    QueueBenchEvents(sizes.Events, sizes.Ports);
    OpenHistoryFile();
    // A copy of the full queue, put back before every start-up move.
    Raw raw;
    raw.exec("create table s.Saved as select * from \"Pending\"");
}

// Puts every event back into Pending and empties History, with the queue closed.
void refill()
{
    FreeHistoryManager();
    Raw raw;
    raw.exec("begin; delete from \"Pending\"; insert into \"Pending\" select * from s.Saved; "
             "delete from h.\"History\"; commit");
}

struct Medians {
    double first, second;
};

// Runs First and Second in turn Runs times, Prepare (untimed) before each;
// the medians of each side.
Medians interleaved(int Runs, const std::function<void()> &Prepare, const std::function<void()> &First,
                    const std::function<void()> &Second)
{
    const std::vector<double> medians = InterleavedMedians({First, Second}, Runs, Prepare);
    return {medians[0], medians[1]};
}

std::size_t loadedIds = 0;

void loadQueue()
{
    tHistory history;
    std::vector<tHistory::TPendingEntry> ids;
    history.LoadPendingIds(ids);
    loadedIds = ids.size();
}

void rawLoadQueue()
{
    Raw raw;
    sqlite3_stmt *stmt = raw.prepare("select \"HisEvId\" from \"Pending\" order by \"HisEvId\"");
    std::vector<std::string> ids;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        ids.push_back(text(stmt, 0));
    sqlite3_finalize(stmt);
    loadedIds = ids.size();
}

std::size_t listed = 0;

void listPort()
{
    listed = 0;
    HistoryManager().ListPortEvents(BenchPort(listedPort()), [](const tHistoryRow &) { ++listed; });
}

// The ids of the listed port's events, as the queue remembers them.
std::vector<std::string> listedPortIds()
{
    std::vector<std::string> ids;
    for (const tHistory::TPendingEntry &entry : HistoryManager().GetPendingList())
        if (entry.Mode == BenchPort(listedPort()))
            ids.push_back(entry.Id);
    return ids;
}

void rawListPort(const std::vector<std::string> &Ids)
{
    Raw raw;
    listed = ReadPendingObjectsByKey(raw.db(), Ids);
}

std::string zeroPad(long long Number)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%06lld", Number);
    return buffer;
}

void rawStartupMove()
{
    Raw raw;
    raw.exec("begin");
    long long next = 0;
    {
        sqlite3_stmt *stmt = raw.prepare("select max(cast(\"HisEvId\" as integer)) from h.\"History\"");
        if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL)
            next = sqlite3_column_int64(stmt, 0) + 1;
        sqlite3_finalize(stmt);
    }
    sqlite3_stmt *read = raw.prepare("select \"HisEvId\", \"Object\" from \"Pending\" order by \"HisEvId\" desc");
    sqlite3_stmt *insert = raw.prepare("insert into h.\"History\" (\"HisEvId\", \"Object\") values (?, ?)");
    while (sqlite3_step(read) == SQLITE_ROW) {
        const std::string object(static_cast<const char *>(sqlite3_column_blob(read, 1)),
                                 std::size_t(sqlite3_column_bytes(read, 1)));
        const std::string historyId = zeroPad(next++);
        sqlite3_bind_text(insert, 1, historyId.c_str(), int(historyId.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(insert, 2, object.data(), int(object.size()), SQLITE_TRANSIENT);
        check(raw.db(), sqlite3_step(insert));
        sqlite3_reset(insert);
    }
    sqlite3_finalize(read);
    sqlite3_finalize(insert);
    // The move leaves the emptied rows' storage unwiped: their bytes are in
    // the History file now.
    raw.exec("pragma main.secure_delete = fast");
    raw.exec("delete from \"Pending\"");
    raw.exec("commit");
}

std::size_t storedCount(const char *Table)
{
    Raw raw;
    sqlite3_stmt *stmt = raw.prepare(std::string("select count(*) from ") + Table);
    sqlite3_step(stmt);
    const std::size_t count = std::size_t(sqlite3_column_int64(stmt, 0));
    sqlite3_finalize(stmt);
    return count;
}

// The queue's figure (first) against raw SQLite's (second).
double report(const char *What, const Medians &M)
{
    std::printf("%-28s queue %8.2f ms   raw SQLite %8.2f ms   ratio %.2fx\n", What, M.first, M.second,
                M.first / M.second);
    return M.first / M.second;
}

// Empties the queue, with the queue closed.
void emptyQueue()
{
    FreeHistoryManager();
    Raw raw;
    raw.exec("delete from \"Pending\"");
}

} // namespace

int main(int argc, char **argv)
{
    plat::UseOwnerOnlyUmask();
    if (TakeSmokeFlag(argc, argv))
        sizes = kSmoke;
    QCoreApplication app(argc, argv);
    testsupport::TempRoot root;
    RegisterFrameworkClasses();
    RegisterSam5100Classes();
    RegisterComms();
    db::EnsureDataAlias();
    SetSessionStarter([](tMachine &, tHistoryEvent &) { return true; });
    fillQueue();

    const double load = report("load the queue", interleaved(sizes.Runs, {}, loadQueue, rawLoadQueue));

    const std::vector<std::string> portIds = listedPortIds();
    const double list =
        report("list one port's events", interleaved(sizes.Runs, {}, listPort, [&] { rawListPort(portIds); }));

    const double move =
        report(("start-up move of " + std::to_string(sizes.Events)).c_str(),
               interleaved(sizes.Runs, refill, [] { HistoryManager(); }, rawStartupMove));
    refill();
    HistoryManager();
    if (storedCount("\"Pending\"") != 0 || storedCount("h.\"History\"") != std::size_t(sizes.Events))
        std::printf("the start-up move left events pending\n");

    const Medians adding = interleaved(
        sizes.AddRuns, emptyQueue, [] { QueueBenchEvents(sizes.Events, sizes.Ports); },
        [] { QueueBenchEvents(8 * sizes.Events, sizes.Ports); });
    if (storedCount("\"Pending\"") != std::size_t(8 * sizes.Events))
        std::printf("adding left %zu events pending\n", storedCount("\"Pending\""));
    const double growth = adding.second / (8 * adding.first);
    const std::string added = "add " + std::to_string(sizes.Events) + " events";
    std::printf("%-28s %8.2f ms   %d events %8.2f ms   %.2fx 8 x %d\n", added.c_str(), adding.first,
                8 * sizes.Events, adding.second, growth, sizes.Events);
    std::printf("queue_bench: load %.2fx, list %.2fx, start-up move %.2fx raw SQLite; adding %d events "
                "%.2fx 8 x %d (target 2)\n",
                load, list, move, 8 * sizes.Events, growth, sizes.Events);
    FreeHistoryManager();
    CloseMachineFile();
    return 0;
}
