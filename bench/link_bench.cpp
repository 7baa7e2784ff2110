// SAM5100 exchanges over a pseudo-terminal against the simulated register
// paced at a baud rate: a ten-code PLU receive, the same send and a PLU
// report read. Each is timed against its baseline: the bytes on the wire in
// both directions x 10 / baud, the fixed pauses of the exchange x the time
// scale, and the 0-9 ms yields the link drew x the time scale.
//
//   link_bench                      every baud rate at time scales 1 and 0.1
//   link_bench --child BAUD         one baud rate at this process's time scale
//   link_bench --port DEVICE --model 5100 --exchange logon|receive|send|report-x|report-z [--root DIR]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "comms/comm_sam.h"
#include "comms/registration.h"
#include "foundation/global_values.h"
#include "foundation/obj_registry.h"
#include "framework/all_polls.h"
#include "framework/block_file.h"
#include "framework/data_paths.h"
#include "framework/ecr_rpt.h"
#include "framework/machine.h"
#include "framework/registration.h"
#include "framework/table_staging.h"
#include "models/sam5100/model.h"
#include "models/sam5100/programs/prg_sam5100.h"
#include "platform/core/clock.h"
#include "platform/core/owner_only_file.h"
#include "platform/core/paths.h"
#include "platform/core/waits.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/serial/com_port.h"
#include "testsupport/pump.h"
#include "testsupport/simreg/register.h"
#include "testsupport/temp_root.h"

namespace {

// The system's random source, with the pauses it hands out added up.
class CountingRandom : public plat::Random {
public:
    explicit CountingRandom(plat::Random &inner) : inner_(inner) {}
    int next(int range) override
    {
        const int n = inner_.next(range);
        totalMs += n;
        return n;
    }
    long long totalMs = 0;

private:
    plat::Random &inner_;
};

struct Link {
    serial::ComPort port;
    tMachine machine;
    TProgressLog log;
    QObject receiver;
    std::vector<tMpMessage> outcomes;
    std::unique_ptr<TdmCommSam> dm;

    explicit Link(const std::string &device)
    {
        ::setenv("TILLHOST_COM1", device.c_str(), 1);
        machine.MachineId = "Bench";
        machine.BaudRate = 9600;
        machine.StoreNumber = 1;
        machine.MachineNumber = 1;
        machine.SetEcr(static_cast<tEcr *>(CreateComponent(FindStreamableClass("tEcrSam510037"), nullptr)));
        port.Open("COM1");
        std::unique_ptr<TCommDm> made = machine.GetEcr()->CreateCommDm();
        dm.reset(dynamic_cast<TdmCommSam *>(made.release()));
        dm->CreateLink(machine, port, 1, {&receiver, [this](std::uint8_t, tMpMessage m) { outcomes.push_back(m); }},
                       log);
    }

    tEcrPrgSam5100 &plu() { return static_cast<tEcrPrgSam5100 &>(*machine.GetEcr()->FindPrg("tEcrPrgSam5100PLU")); }
    tEcrRpt &report(const char *cls) { return *machine.GetEcr()->FindRpt(cls); }

    // Runs one exchange to its outcome; the seconds it took.
    double run(const std::function<void()> &start, tMpMessage &outcome)
    {
        const std::size_t before = outcomes.size();
        QElapsedTimer timer;
        timer.start();
        start();
        testsupport::PumpUntil([&] { return outcomes.size() > before; }, 600000);
        outcome = outcomes.size() > before ? outcomes.back() : MpmInitial;
        return double(timer.nsecsElapsed()) / 1e9;
    }
};

void registerClasses()
{
    RegisterFrameworkClasses();
    RegisterSam5100Classes();
    RegisterComms();
    db::EnsureDataAlias();
}

void fillPlu(tEcrPrgSam5100 &plu)
{
    db::Table &t = plu.OpenPrgTable();
    RunInTransaction(t.DatabaseName(), [&] {
        DeleteAllRows(t);
        for (int i = 1; i <= 1000; ++i) {
            t.Append();
            t.FieldByName("PLU Number").SetAsInteger(i);
            t.FieldByName("Price").SetAsFloat(i / 100.0);
            t.FieldByName("PLU Type").SetAsInteger(0);
            t.Post();
        }
    });
    t.Close();
}

// Bytes the register sent, from its trace.
long long registerBytes(const simreg::Register &reg)
{
    long long n = 0;
    std::istringstream in(reg.TraceText());
    std::string line;
    while (std::getline(in, line)) {
        const auto at = line.find(" R>H ");
        if (at != std::string::npos)
            n += (long long)(line.size() - at - 5 + 1) / 3;
    }
    return n;
}

int runChild(int baud)
{
    testsupport::TempRoot root;
    registerClasses();
    simreg::Register reg(*simreg::profileFor("5100"), baud);
    Link link(reg.SlavePath());
    CountingRandom counting(plat::random());
    plat::setRandom(&counting);
    const double scale = plat::timeScale();

    fillPlu(link.plu());
    for (int code = 0; code <= 9; ++code) {
        link.plu().CodeNum = std::uint8_t(code);
        const std::string file = plat::IncludeTrailingBackslash(DataFolder()) + "bench.blk";
        link.plu().PrgFlFromTbl(file, true);
        reg.SetProgram(std::string{char(code), 0, 1}, ReadBlockFile(file).Blocks);
    }
    link.plu().CodeNum = 0;
    std::vector<std::string> report;
    for (int i = 0; i < 1000; i += 15)
        report.push_back(std::string(std::size_t(std::min(15, 1000 - i) * 8), '\x01'));
    reg.SetReport(simreg::reportKey(reg.GetProfile(), 0, 3), report);

    struct Exchange {
        const char *name;
        std::function<void()> start;
        // The fixed pauses of the exchange in milliseconds at scale 1.
        double pausesMs;
    };
    const double sendPauses = 10 * (1000.0 + 36 * plat::kTickMs) + 100 * 50.0;
    const std::vector<Exchange> exchanges = {
        {"plu-receive", [&] { link.dm->GetPrg(link.plu()); }, 0},
        {"plu-send", [&] { link.dm->SndPrg(link.plu()); }, sendPauses},
        {"plu-report", [&] { link.dm->ReadRpt(link.report("tEcrRptSam5100PLU")); }, 0},
    };
    for (const Exchange &e : exchanges) {
        const long long heardBefore = (long long)reg.Heard().size();
        const long long sentBefore = registerBytes(reg);
        const long long yieldsBefore = counting.totalMs;
        tMpMessage outcome = MpmInitial;
        const double seconds = link.run(e.start, outcome);
        const long long wire = (long long)reg.Heard().size() - heardBefore + registerBytes(reg) - sentBefore;
        const double baseline = double(wire) * 10.0 / baud +
                                (e.pausesMs + double(counting.totalMs - yieldsBefore)) * scale / 1000.0;
        std::printf("%-12s baud %6d scale %4.2f  %s  wire %7lld bytes  %8.3f s  baseline %8.3f s  ratio %5.3f\n",
                    e.name, baud, scale, MpMessageName(outcome).c_str(), wire, seconds, baseline,
                    baseline > 0 ? seconds / baseline : 0.0);
        std::fflush(stdout);
    }
    plat::setRandom(nullptr);
    link.dm.reset();
    FreeAllPolls();
    CloseProgDatabase();
    CloseObjectDatabase();
    return 0;
}

int runOnPort(const std::string &device, const std::string &exchange, const std::string &rootDir)
{
    std::unique_ptr<testsupport::TempRoot> temp;
    if (rootDir.empty())
        temp = std::make_unique<testsupport::TempRoot>();
    else
        ::setenv("TILLHOST_ROOT", rootDir.c_str(), 1);
    registerClasses();
    Link link(device);
    link.port.Trace().SetFileName(plat::IncludeTrailingBackslash(DataFolder()) + "link_bench.trace");
    tMpMessage outcome = MpmInitial;
    double seconds = 0;
    if (exchange == "logon") {
        seconds = link.run([&] { link.dm->Logon(); }, outcome);
    } else if (exchange == "receive") {
        seconds = link.run([&] { link.dm->GetPrg(link.plu()); }, outcome);
    } else if (exchange == "send") {
        seconds = link.run([&] { link.dm->SndPrg(link.plu()); }, outcome);
    } else if (exchange == "report-x" || exchange == "report-z") {
        tEcrRpt &rpt = link.report("tEcrRptSam5100Financial");
        rpt.SetIntOpt(5, exchange == "report-z" ? 1 : 0);
        seconds = link.run([&] { link.dm->ReadRpt(rpt); }, outcome);
    } else {
        std::fprintf(stderr, "unknown exchange %s\n", exchange.c_str());
        return 2;
    }
    link.port.Trace().WriteFile();
    std::printf("%s\n", link.log.Text().c_str());
    std::printf("outcome %s\ntrace %s\ntime %.3f s\n", MpMessageName(outcome).c_str(),
                plat::hostPath(link.port.Trace().FileName()).c_str(), seconds);
    link.dm.reset();
    FreeAllPolls();
    CloseProgDatabase();
    CloseObjectDatabase();
    return outcome == MpmSuccessfull ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    plat::UseOwnerOnlyUmask();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QCoreApplication app(argc, argv);
    std::string port, model = "5100", exchange, rootDir;
    int child = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--child")
            child = std::atoi(value.c_str());
        else if (key == "--port")
            port = value;
        else if (key == "--model")
            model = value;
        else if (key == "--exchange")
            exchange = value;
        else if (key == "--root")
            rootDir = value;
    }
    if (!port.empty()) {
        if (model != "5100") {
            std::fprintf(stderr, "only the SAM5100 is built\n");
            return 2;
        }
        return runOnPort(port, exchange, rootDir);
    }
    if (child > 0)
        return runChild(child);
    int status = 0;
    for (const char *scale : {"1", "0.1"}) {
        for (int baud : {9600, 19200, 115200}) {
            const std::string command = std::string("TILLHOST_TIME_SCALE=") + scale + " '" +
                                        QCoreApplication::applicationFilePath().toStdString() + "' --child " +
                                        std::to_string(baud);
            status |= std::system(command.c_str());
        }
    }
    return status == 0 ? 0 : 1;
}
