#include "bench/bench_data.h"

#include <memory>
#include <vector>

#include "comms/actions.h"
#include "comms/history.h"
#include "foundation/global_values.h"
#include "foundation/object_database.h"
#include "framework/ecr.h"
#include "framework/ecr_rpt.h"
#include "framework/machine.h"
#include "models/sam5100/model.h"

std::string BenchPort(int Index)
{
    return "Direct to COM" + std::to_string(Index + 1);
}

void StoreBenchMachines(int Count)
{
    OpenMachineFile();
    TOdbDriver &driver = ObjectDatabase->Driver();
    driver.StartTransaction();
    for (int i = 0; i < Count; ++i) {
        tMachine m;
        m.MachineId = "M" + std::to_string(i + 1);
        m.CommPort = BenchPort(i);
        m.SetEcr(CreateComponent<tEcrSam510037>(nullptr));
        MachineFile()->SetCurrent(&m);
        MachineFile()->Insert();
    }
    driver.Commit();
}

void QueueBenchEvents(int Count, int Ports)
{
    tHistory &history = HistoryManager();
    std::vector<std::unique_ptr<tActn>> actions;
    for (int p = 0; p < Ports; ++p) {
        const std::unique_ptr<tMachine> m(FindMachine("M" + std::to_string(p + 1)));
        actions.push_back(tActn::CreateActn(tActnRpt::ClassRef(), m.get(), *m->GetEcr()));
        static_cast<tActnRpt &>(*actions.back()).SetRpt(*m->GetEcr()->FindRpt("tEcrRptSam5100Financial"));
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
