// The event queue with 5,000 pending events over 50 ports: StartNextEvent for
// the last port, whose events have all been deferred DefRetry times (so every
// pass of the walk runs), against one plain read of every record of the
// Pending file, in the same run. The walk may cost at most (DefRetry + 2)
// times the plain read; the ratio is printed at the end.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "comms/actions.h"
#include "comms/history.h"
#include "comms/history_files.h"
#include "comms/registration.h"
#include "framework/ecr.h"
#include "framework/ecr_rpt.h"
#include "framework/machine.h"
#include "framework/registration.h"
#include "models/sam5100/model.h"
#include "platform/core/owner_only_file.h"
#include "platform/db/aliases.h"

namespace {

constexpr int kEvents = 5000;
constexpr int kPorts = 50;
int starts = 0;

std::string portName(int Port)
{
    return "Direct to COM" + std::to_string(Port + 1);
}

void fillQueue()
{
    for (int p = 0; p < kPorts; ++p) {
        tMachine m;
        m.MachineId = "M" + std::to_string(p + 1);
        m.CommPort = portName(p);
        m.SetEcr(CreateComponent<tEcrSam510037>(nullptr));
        OpenMachineFile();
        MachineFile()->SetCurrent(&m);
        MachineFile()->Insert();
    }
    tHistory &history = HistoryManager();
    std::vector<std::unique_ptr<tActn>> actions;
    for (int p = 0; p < kPorts; ++p) {
        const std::unique_ptr<tMachine> m(FindMachine("M" + std::to_string(p + 1)));
        actions.push_back(tActn::CreateActn(tActnRpt::ClassRef(), m.get(), *m->GetEcr()));
        static_cast<tActnRpt &>(*actions.back()).SetRpt(*m->GetEcr()->FindRpt("tEcrRptSam5100Financial"));
    }
    for (int i = 0; i < kEvents; ++i) {
        const int p = i % kPorts;
        std::unique_ptr<tHistoryEvent> e = tHistoryEvent::CreateEvent(
            false, "User", "Bench", "M" + std::to_string(p + 1), portName(p), *actions[std::size_t(p)], nullptr);
        if (p == kPorts - 1)
            e->DefRetryCount = history.GetDefRetry();
        history.AddPending(*e);
    }
}

void startLastPort()
{
    tHistory &history = HistoryManager();
    history.StartNextEvent(portName(kPorts - 1));
    history.SetPortBusy(portName(kPorts - 1), false);
}

void readEveryPendingRecord()
{
    tPendingFile &file = OpenPendingFile();
    int read = 0;
    for (bool more = file.First(); more; more = file.Next())
        read += file.GetCurrent().ClassType() != nullptr;
    benchmark::DoNotOptimize(read);
}

void BM_PlainReadOfPending(benchmark::State &state)
{
    for (auto _ : state)
        readEveryPendingRecord();
}
BENCHMARK(BM_PlainReadOfPending)->Unit(benchmark::kMillisecond);

void BM_StartNextEventLastPort(benchmark::State &state)
{
    for (auto _ : state)
        startLastPort();
    state.counters["sessions"] = double(starts) / double(state.iterations());
    starts = 0;
}
BENCHMARK(BM_StartNextEventLastPort)->Unit(benchmark::kMillisecond);

template <class F>
double bestOfFive(F Work)
{
    double best = 1e300;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        Work();
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    plat::UseOwnerOnlyUmask();
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    ::setenv("TILLHOST_ROOT", root.path().toLocal8Bit().constData(), 1);
    RegisterFrameworkClasses();
    RegisterSam5100Classes();
    RegisterComms();
    db::EnsureDataAlias();
    SetSessionStarter([](tMachine &, tHistoryEvent &) { return ++starts > 0; });
    fillQueue();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double plain = bestOfFive(readEveryPendingRecord);
    const double walk = bestOfFive(startLastPort);
    const int limit = HistoryManager().GetDefRetry() + 2;
    std::printf("plain read %.2f ms, walk %.2f ms: ratio %.2f (limit %d) %s\n", plain, walk, walk / plain, limit,
                walk / plain <= limit ? "ok" : "OVER");
    FreeHistoryManager();
    CloseMachineFile();
    return 0;
}
