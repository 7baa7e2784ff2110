// The DDE query MachineList over 500 stored machines (each machine's id with
// its model's maker, model and ROM names, written to the answer file) against
// a raw SQLite read of the same rows (every id and stored object, in the
// order of the key), in the same run. Best of five each; the ratio is printed
// on the last line with its target of 1.5.

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "bench/bench_data.h"
#include "foundation/global_values.h"
#include "framework/machine.h"
#include "platform/core/owner_only_file.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "shell/query_server.h"
#include "shell/registration.h"
#include "testsupport/temp_root.h"

namespace {

constexpr int kMachines = 500;

double bestOfFive(const std::function<void()> &Work)
{
    double best = 1e300;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        Work();
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

std::size_t rows = 0;
std::size_t bytes = 0;

void rawRead(const std::string &File)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(File.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "select \"MachineId\", \"Object\" from \"Machine\" order by \"MachineId\"", -1, &stmt,
                       nullptr);
    std::vector<std::pair<std::string, std::string>> read;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        read.emplace_back(std::string(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)),
                                      std::size_t(sqlite3_column_bytes(stmt, 0))),
                          std::string(static_cast<const char *>(sqlite3_column_blob(stmt, 1)),
                                      std::size_t(sqlite3_column_bytes(stmt, 1))));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    rows = read.size();
    bytes = 0;
    for (const auto &row : read)
        bytes += row.second.size();
}

} // namespace

int main(int argc, char **argv)
{
    plat::UseOwnerOnlyUmask();
    QCoreApplication app(argc, argv);
    testsupport::TempRoot root;
    shell::RegisterClasses();
    db::EnsureDataAlias();
    StoreBenchMachines(kMachines);
    const std::string file =
        plat::hostPath(plat::IncludeTrailingBackslash(db::GetAliasPath(db::kDataAlias)) + "Machine.DB");

    const double list = bestOfFive([] {
        const dde::Reply reply = shell::ExecuteQueryMacro("MachineList\t\tmachines.txt");
        if (!reply.ok)
            std::printf("MachineList failed: %s\n", reply.text.c_str());
    });
    const double raw = bestOfFive([&] { rawRead(file); });
    std::printf("MachineList of %d machines %8.2f ms   raw SQLite read of %zu rows (%zu KB) %8.2f ms\n", kMachines,
                list, rows, bytes / 1024, raw);
    std::printf("machine_bench: MachineList %.2fx a raw read (target 1.5)\n", list / raw);
    CloseMachineFile();
    return 0;
}
