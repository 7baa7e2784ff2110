// The history windows' opening, against raw SQLite reading the same rows, in
// the same run, over a shop of 5,000 machines of every family:
//   - History over 100,000 ended events (reports, sends and receives of
//     every family, every status) against a streamed read of the History
//     file's rows in id order; and the peak memory (VmHWM) of a fresh process
//     opening it, against the same at 1,000 events;
//   - a port window over 5,000 pending events, one per machine, against a
//     read of those events' rows by key in one read transaction;
//   - History's Delete of 10,000 of the 100,000 events (a tenth), the rows
//     selected in the window, against a raw delete of the same ids in one
//     transaction, each run on a fresh copy of the History file.
// Each window is made, shown and its messages processed, then freed. The
// sides run in turn, medians of their runs; the fresh processes in turn too.
// A window that lists other rows than its data hold, or a delete that leaves
// others, stops the bench with exit code 1. `--smoke` takes the smallest
// sizes and one round. The last line gives the figures against their
// targets.

#include <QApplication>
#include <QItemSelectionModel>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_data.h"
#include "bench/expect_rows.h"
#include "bench/interleaved.h"
#include "bench/proc_status.h"
#include "bench/smoke.h"
#include "comms/actions.h"
#include "comms/forms/history_maint.h"
#include "comms/history.h"
#include "comms/history_files.h"
#include "foundation/global_values.h"
#include "foundation/object_database.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/ecr_rpt.h"
#include "framework/forms/work_windows.h"
#include "framework/machine.h"
#include "platform/core/owner_only_file.h"
#include "platform/core/paths.h"
#include "platform/core/waits.h"
#include "platform/db/aliases.h"
#include "platform/ui/row_grid.h"
#include "shell/registration.h"
#include "testsupport/temp_root.h"

namespace {

constexpr const char *kPort = "Direct to COM1";

struct Sizes {
    int machines;      // of every family, in turn
    int history;       // ended events
    int fewer;         // the smaller History whose memory is the baseline
    int pending;       // pending events on one port, one per machine
    int rounds;        // timed runs of each side
    int memoryRuns;    // fresh processes of each size
};
constexpr Sizes kFull{5000, 100000, 1000, 5000, 5, 3};
constexpr Sizes kSmoke{60, 600, 60, 60, 1, 1};

void registerAll()
{
    shell::RegisterClasses();
    // The wait and progress windows the program shows, as the shell installs them.
    InstallWorkWindows();
    db::EnsureDataAlias();
}

class Raw {
public:
    explicit Raw(const std::string &File)
    {
        if (sqlite3_open(File.c_str(), &db_) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }
    ~Raw() { sqlite3_close(db_); }
    void exec(const std::string &Sql)
    {
        if (sqlite3_exec(db_, Sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }
    sqlite3_stmt *prepare(const std::string &Sql)
    {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db_, Sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        return stmt;
    }
    sqlite3 *db() { return db_; }

private:
    sqlite3 *db_ = nullptr;
};

// One action of each kind for the first machine of each family (M1 to M6).
std::vector<std::unique_ptr<tActn>> actionsOfEveryFamily()
{
    std::vector<std::unique_ptr<tActn>> actions;
    for (int f = 0; f < 6; ++f) {
        const std::unique_ptr<tMachine> m(FindMachine("M" + std::to_string(f + 1)));
        tEcr &ecr = *m->GetEcr();
        actions.push_back(tActn::CreateActn(tActnRpt::ClassRef(), m.get(), ecr));
        static_cast<tActnRpt &>(*actions.back()).SetRpt(*ecr.Rpt(1));
        actions.push_back(tActn::CreateActn(tActnPrgSnd::ClassRef(), m.get(), ecr));
        static_cast<tActnPrg &>(*actions.back()).SetPrg(*ecr.Prg(1));
        actions.push_back(tActn::CreateActn(tActnPrgRec::ClassRef(), m.get(), ecr));
        static_cast<tActnPrg &>(*actions.back()).SetPrg(*ecr.Prg(ecr.PrgCount()));
    }
    return actions;
}

// The machine of the family of action A (three per family) for event I.
std::string machineFor(std::size_t A, int I, int Machines)
{
    const int family = int(A / 3);
    const int perFamily = Machines / 6;
    return "M" + std::to_string((I % perFamily) * 6 + family + 1);
}

// Count ended events in the History file, each a copy of one of the
// actions' events under its own id, machine of the action's family, time
// and status.
void fillHistory(int Count, int Machines)
{
    const std::int32_t statuses[] = {HesSuccessful, HesFailed,  HesUserCancel, HesSuccessWithRetry,
                                     HesActive,     HesPending, HesRetry,      HesSuccessful};
    std::vector<std::unique_ptr<tHistoryEvent>> events;
    const std::vector<std::unique_ptr<tActn>> actions = actionsOfEveryFamily();
    for (std::size_t a = 0; a < actions.size(); ++a)
        events.push_back(
            tHistoryEvent::CreateEvent(false, "User", "Bench", machineFor(a, 0, Machines), kPort, *actions[a], nullptr));
    tHistoryFile &history = OpenHistoryFile();
    TOdbDriver &driver = ObjectDatabase->Driver();
    driver.StartTransaction();
    const double start = plat::Now() - 365;
    for (int i = 0; i < Count; ++i) {
        const std::size_t a = std::size_t(i) % events.size();
        tHistoryEvent &e = *events[a];
        e.HisEvId = ZeroPad(i, 6);
        e.MachineId = machineFor(a, i, Machines);
        e.EventTime = start + i * (365.0 / Count);
        e.Status = statuses[i % std::size(statuses)];
        e.Mode = "History";
        history.InsertObject(e);
    }
    driver.Commit();
}

// One pending event on the port for each of the first Count machines (the
// machine M<i + 1> is of family i mod 6), the kinds in turn.
void queuePortEvents(int Count)
{
    const std::vector<std::unique_ptr<tActn>> actions = actionsOfEveryFamily();
    std::vector<std::unique_ptr<tHistoryEvent>> events;
    for (int i = 0; i < Count; ++i) {
        const std::size_t a = std::size_t(i % 6) * 3 + std::size_t(i / 6) % 3;
        events.push_back(tHistoryEvent::CreateEvent(false, "User", "Bench", "M" + std::to_string(i + 1), kPort,
                                                    *actions[a], nullptr));
    }
    int added = 0;
    HistoryManager().AddPendingEvents(events, added);
}

// What a window lists: its rows, and the ids of its first and last.
struct Listed {
    std::size_t rows = 0;
    std::string first, last;
};

Listed listedIn(const TfmHistoryMaint &Window)
{
    const ui::RowGrid &grid = *Window.grdHistory;
    const int rows = grid.RowCount() - 1;
    return {std::size_t(rows), grid.Cells(1, 1), grid.Cells(1, rows)};
}

// Stops the bench unless a window listed the rows with these ids.
void expectListed(const std::string &Window, const Listed &Got, std::size_t Rows, const std::string &First,
                  const std::string &Last)
{
    ExpectRows(Window, Got.rows, Rows);
    ExpectSample(Window + "'s first row", Got.first, First);
    ExpectSample(Window + "'s last row", Got.last, Last);
}

// Makes the window of a port (or "History"), shows it and frees it.
Listed openWindow(const std::string &Port)
{
    TfmHistoryMaint window(nullptr, Port);
    window.show();
    plat::Application::ProcessMessages();
    return listedIn(window);
}

std::size_t rawHistoryRead()
{
    Raw raw(BenchDataFile("History.DB"));
    sqlite3_stmt *stmt = raw.prepare("select \"HisEvId\", \"Object\" from \"History\" order by \"HisEvId\"");
    std::string id, object;
    std::size_t rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        id.assign(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)), std::size_t(sqlite3_column_bytes(stmt, 0)));
        object.assign(static_cast<const char *>(sqlite3_column_blob(stmt, 1)), std::size_t(sqlite3_column_bytes(stmt, 1)));
        ++rows;
    }
    sqlite3_finalize(stmt);
    return rows;
}

// The History file put back as it was, a copy of Saved under a new inode
// (the engine attaches it anew).
void restoreHistory(const std::string &Saved)
{
    const std::string history = BenchDataFile("History.DB");
    std::filesystem::copy_file(Saved, history + ".restore", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::rename(history + ".restore", history);
}

// The rows of the History file.
std::size_t storedHistoryRows()
{
    Raw raw(BenchDataFile("History.DB"));
    sqlite3_stmt *stmt = raw.prepare("select count(*) from \"History\"");
    const std::size_t rows = sqlite3_step(stmt) == SQLITE_ROW ? std::size_t(sqlite3_column_int64(stmt, 0)) : 0;
    sqlite3_finalize(stmt);
    return rows;
}

// The raw side of the delete: the ids deleted by key in one transaction; the
// rows it deleted.
std::size_t rawDelete(const std::vector<std::string> &Ids)
{
    Raw raw(BenchDataFile("History.DB"));
    raw.exec("begin");
    sqlite3_stmt *stmt = raw.prepare("delete from \"History\" where \"HisEvId\" = ?");
    std::size_t deleted = 0;
    for (const std::string &id : Ids) {
        sqlite3_bind_text(stmt, 1, id.c_str(), int(id.size()), SQLITE_TRANSIENT);
        sqlite3_step(stmt);
        deleted += std::size_t(sqlite3_changes(raw.db()));
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    raw.exec("commit");
    return deleted;
}

std::size_t rawKeyedRead(const std::vector<std::string> &Ids)
{
    Raw raw(BenchDataFile("Pending.DB"));
    return ReadPendingObjectsByKey(raw.db(), Ids);
}

// history_bench --memory: the peak resident size (KB) of this process once
// History is open over the root TILLHOST_ROOT names.
int peakOfHistory()
{
    registerAll();
    const std::size_t rows = openWindow("History").rows;
    std::printf("%zu %ld\n", rows, ProcStatusKb("VmHWM:"));
    return 0;
}

// The same in a fresh process over Root: the rows listed and the peak (KB).
std::pair<std::size_t, long> peakApart(const std::string &Root)
{
    const std::string command = "TILLHOST_ROOT='" + Root + "' '" +
                                QCoreApplication::applicationFilePath().toStdString() + "' --memory";
    FILE *child = ::popen(command.c_str(), "r");
    if (!child)
        throw std::runtime_error("no process for " + command);
    std::size_t rows = 0;
    long peak = -1;
    char line[256];
    while (std::fgets(line, sizeof line, child))
        std::sscanf(line, "%zu %ld", &rows, &peak);
    if (::pclose(child) != 0 || peak < 0)
        throw std::runtime_error("the memory run failed: " + command);
    return {rows, peak};
}

// A copy of the root whose History keeps only its first Count events.
void copyWithFewerEvents(const std::string &From, const std::string &To, int Count)
{
    std::filesystem::copy(From, To, std::filesystem::copy_options::recursive);
    const std::string history = BenchDataFile("History.DB");
    Raw raw(To + history.substr(From.size()));
    raw.exec("delete from \"History\" where \"HisEvId\" >= '" + ZeroPad(Count, 6) + "'");
    raw.exec("vacuum");
}

int run(const Sizes &S)
{
    testsupport::TempRoot root;
    registerAll();
    StoreBenchMachinesOfEveryFamily(S.machines);
    fillHistory(S.history, S.machines);

    // Memory: fresh processes over this root and over a copy with fewer events.
    FreeHistoryManager();
    CloseMachineFile();
    const std::string fewerRoot = root.path() + "-fewer";
    copyWithFewerEvents(root.path(), fewerRoot, S.fewer);
    std::vector<double> manyPeaks, fewPeaks;
    std::size_t manyRows = 0, fewRows = 0;
    for (int run = 0; run < S.memoryRuns; ++run) {
        const auto many = peakApart(root.path());
        const auto few = peakApart(fewerRoot);
        manyRows = many.first;
        fewRows = few.first;
        manyPeaks.push_back(double(many.second));
        fewPeaks.push_back(double(few.second));
    }
    std::filesystem::remove_all(fewerRoot);
    ExpectRows("History in a fresh process", manyRows, std::size_t(S.history));
    ExpectRows("History of fewer events in a fresh process", fewRows, std::size_t(S.fewer));
    const double manyPeak = Median(manyPeaks) / 1024, fewPeak = Median(fewPeaks) / 1024;
    std::printf("History peak memory, fresh processes: %zu events %.1f MB, %zu events %.1f MB: +%.1f MB\n",
                manyRows, manyPeak, fewRows, fewPeak, manyPeak - fewPeak);

    // History against a streamed read of its rows.
    const std::size_t events = std::size_t(S.history);
    const std::string firstId = ZeroPad(0, 6), lastId = ZeroPad(S.history - 1, 6);
    Listed listed;
    std::size_t read = 0;
    openWindow("History");
    const std::vector<double> history = InterleavedMedians(
        {[&] { listed = openWindow("History"); }, [&] { read = rawHistoryRead(); }}, S.rounds);
    expectListed("History", listed, events, firstId, lastId);
    ExpectRows("The raw read of History", read, events);
    const double historyRatio = history[0] / history[1];
    std::printf("History over %zu events: opens in %.1f ms, raw streamed read of %zu rows %.1f ms: %.2fx\n",
                listed.rows, history[0], read, history[1], historyRatio);

    // History's Delete of a tenth of the events, from the middle, against a
    // raw delete of the same ids; each run on a fresh copy of the file.
    const int deleteFirst = S.history / 2 - S.history / 20, deleteCount = S.history / 10;
    std::vector<std::string> deleteIds;
    for (int i = deleteFirst; i < deleteFirst + deleteCount; ++i)
        deleteIds.push_back(ZeroPad(i, 6));
    FreeHistoryManager();
    const std::string saved = root.path() + "-History.DB";
    std::filesystem::copy_file(BenchDataFile("History.DB"), saved);
    std::vector<double> deleteRuns[2];
    for (int round = 0; round < S.rounds; ++round) {
        restoreHistory(saved);
        {
            TfmHistoryMaint window(nullptr, "History");
            window.show();
            plat::Application::ProcessMessages();
            const QAbstractItemModel &rows = *window.grdHistory->model();
            window.grdHistory->selectionModel()->select(
                QItemSelection(rows.index(deleteFirst + 1, 0), rows.index(deleteFirst + deleteCount, 8)),
                QItemSelectionModel::Select);
            deleteRuns[0].push_back(MillisecondsOf([&] { window.btnHistoryDelete->click(); }));
            expectListed("History after its Delete", listedIn(window), events - std::size_t(deleteCount), firstId,
                         lastId);
            ExpectSample("History's row after the deleted ones", window.grdHistory->Cells(1, deleteFirst + 1),
                         ZeroPad(deleteFirst + deleteCount, 6));
        }
        FreeHistoryManager();
        ExpectRows("The History file after the window's Delete", storedHistoryRows(), events - std::size_t(deleteCount));
        restoreHistory(saved);
        std::size_t deleted = 0;
        deleteRuns[1].push_back(MillisecondsOf([&] { deleted = rawDelete(deleteIds); }));
        ExpectRows("The raw delete", deleted, std::size_t(deleteCount));
    }
    restoreHistory(saved);
    std::filesystem::remove(saved);
    const double deleteMs[2] = {Median(deleteRuns[0]), Median(deleteRuns[1])};
    const double deleteRatio = deleteMs[0] / deleteMs[1];
    std::printf("History's Delete of %d of %zu events: %.1f ms, raw delete of the same ids in one transaction "
                "%.1f ms: %.2fx\n",
                deleteCount, events, deleteMs[0], deleteMs[1], deleteRatio);

    // A port window against a read of its events by key.
    queuePortEvents(S.pending);
    std::vector<std::string> ids;
    for (const tHistory::TPendingEntry &entry : HistoryManager().GetPendingList())
        ids.push_back(entry.Id);
    openWindow(kPort);
    const std::vector<double> port = InterleavedMedians(
        {[&] { listed = openWindow(kPort); }, [&] { read = rawKeyedRead(ids); }}, S.rounds);
    expectListed("The port window", listed, ids.size(), ids.front(), ids.back());
    ExpectRows("The raw keyed read", read, ids.size());
    const double portRatio = port[0] / port[1];
    std::printf("Port window over %zu events: opens in %.1f ms, raw keyed read of %zu rows %.1f ms: %.2fx\n",
                listed.rows, port[0], read, port[1], portRatio);

    std::printf("history_bench: History at %d events %.2fx a streamed raw read (target 5), peak memory +%.1f MB "
                "over %d events (target 50); its Delete of %d events %.2fx a raw delete (target 5); port window at "
                "%d events %.2fx a raw keyed read (target 5)\n",
                S.history, historyRatio, manyPeak - fewPeak, S.fewer, deleteCount, deleteRatio, S.pending, portRatio);
    FreeHistoryManager();
    CloseMachineFile();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    plat::UseOwnerOnlyUmask();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const bool smoke = TakeSmokeFlag(argc, argv);
    QApplication app(argc, argv);
    try {
        if (argc == 2 && std::strcmp(argv[1], "--memory") == 0)
            return peakOfHistory();
        return run(smoke ? kSmoke : kFull);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "history_bench: %s\n", e.what());
        return 1;
    }
}
