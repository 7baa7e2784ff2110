// The DDE query MachineList (each machine's id with its model's maker, model
// and ROM names, written to the answer file) against a raw SQLite read of the
// same rows (every id and stored object, in the order of the key, streamed
// through one buffer over a connection kept open), over 500 and then 5,000 machines of every family, in
// the same run. The two sides run in turn, so that a change of load falls on
// both; each figure is the median of its runs. The ratios are printed, with
// their targets (1.5 at 500 machines, 2 at 5,000), on the last line.
// `machine_bench --smoke`: 20 and 200 machines, one run of each side.

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "bench/bench_data.h"
#include "bench/interleaved.h"
#include "bench/smoke.h"
#include "framework/machine.h"
#include "platform/core/owner_only_file.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "shell/query_server.h"
#include "shell/registration.h"
#include "testsupport/temp_root.h"

namespace {

std::size_t rows = 0;
std::size_t bytes = 0;

// Every row's id and object, each copied into the one buffer the read keeps,
// over a connection kept open as the system keeps its own.
void rawRead(sqlite3 *Db)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(Db, "select \"MachineId\", \"Object\" from \"Machine\" order by \"MachineId\"", -1, &stmt,
                       nullptr);
    std::string id, object;
    rows = bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        id.assign(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)),
                  std::size_t(sqlite3_column_bytes(stmt, 0)));
        object.assign(static_cast<const char *>(sqlite3_column_blob(stmt, 1)),
                      std::size_t(sqlite3_column_bytes(stmt, 1)));
        ++rows;
        bytes += object.size();
    }
    sqlite3_finalize(stmt);
}

void machineList()
{
    const dde::Reply reply = shell::ExecuteQueryMacro("MachineList\t\tmachines.txt");
    if (!reply.ok)
        std::printf("MachineList failed: %s\n", reply.text.c_str());
}

// MachineList over / the raw read, the medians of Runs interleaved runs each
// after one untimed run of both.
double compare(int Machines, int Runs, const std::string &File)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(File.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    machineList();
    rawRead(db);
    const std::vector<double> medians = InterleavedMedians({machineList, [&] { rawRead(db); }}, Runs);
    sqlite3_close(db);
    const double l = medians[0], r = medians[1];
    std::printf("%5d machines: MachineList %8.2f ms   raw SQLite read of %zu rows (%zu KB) %8.2f ms   %.2fx\n",
                Machines, l, rows, bytes / 1024, r, l / r);
    return l / r;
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
    const std::string file =
        plat::hostPath(plat::IncludeTrailingBackslash(db::GetAliasPath(db::kDataAlias)) + "Machine.DB");

    const int few = smoke ? 20 : 500, many = smoke ? 200 : 5000;
    StoreBenchMachinesOfEveryFamily(few);
    const double small = compare(few, smoke ? 1 : 9, file);
    StoreBenchMachinesOfEveryFamily(many - few, few);
    const double large = compare(many, smoke ? 1 : 7, file);
    std::printf("machine_bench: MachineList %.2fx a raw read at %d machines (target 1.5), %.2fx at %d "
                "(target 2)\n",
                small, few, large, many);
    CloseMachineFile();
    return 0;
}
