// Every family's exchanges over a pseudo-terminal: the logon, a program send
// and its receive back, and a report read X and Z, each timed against its
// baseline: the bytes on the wire in both directions x 10 / baud plus the
// pauses the link took (its fixed waits and the 0-9 ms yields before each
// step, as slept on the clock).
//
//   link_bench                  the built-in bench: every family against the
//                               simulated register paced at 9,600 and 19,200
//                               baud; the worst ratio on the last line
//   link_bench --child MODEL BAUD
//                               one family at one baud rate
//   link_bench --port DEVICE --model MODEL --exchange EXCHANGE [--root DIR] [--trace FILE]
//                               one exchange with a register on a port
//   link_bench --help
//
// MODEL: 5100, 650, 600, 5200, 6500 or 1000. EXCHANGE: logon, receive, send,
// report-x or report-z.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_link.h"
#include "comms/comm_sam.h"
#include "comms/registration.h"
#include "foundation/global_values.h"
#include "foundation/obj_registry.h"
#include "framework/all_polls.h"
#include "framework/block_file.h"
#include "framework/data_paths.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/ecr_rpt.h"
#include "framework/machine.h"
#include "framework/registration.h"
#include "models/sam1000/model.h"
#include "models/sam5100/model.h"
#include "models/sam5200/model.h"
#include "models/sam600/model.h"
#include "models/sam650/model.h"
#include "models/sam6500/model.h"
#include "platform/core/clock.h"
#include "platform/core/owner_only_file.h"
#include "platform/core/paths.h"
#include "platform/core/waits.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/serial/com_port.h"
#include "testsupport/pump.h"
#include "testsupport/family/table_rows.h"
#include "testsupport/simreg/register.h"
#include "testsupport/simreg/sam1000_reports.h"
#include "testsupport/simreg/sam5200_reports.h"
#include "testsupport/simreg/sam6500_reports.h"
#include "testsupport/temp_root.h"

namespace {

const char *const kUsage =
    "usage: link_bench                 every family against the simulated register at 9600 and 19200 baud\n"
    "       link_bench --child MODEL BAUD\n"
    "       link_bench --port DEVICE --model MODEL --exchange EXCHANGE [--root DIR] [--trace FILE]\n"
    "       link_bench --help\n"
    "MODEL: 5100, 650, 600, 5200, 6500, 1000\n"
    "EXCHANGE: logon, receive, send, report-x, report-z\n";

// The system clock, with the time slept on it added up: the pauses the link took.
class PauseCountingClock : public plat::Clock {
public:
    explicit PauseCountingClock(plat::Clock &inner) : inner_(inner) {}
    plat::TDateTime now() override { return inner_.now(); }
    int64_t monotonicMs() override { return inner_.monotonicMs(); }
    void sleepMs(int64_t ms) override
    {
        sleptMs += ms;
        inner_.sleepMs(ms);
    }
    int64_t sleptMs = 0;

private:
    plat::Clock &inner_;
};

using testsupport::NumberedRows;
using Row = testsupport::TableRow;

// The program's rows replaced, its table closed for the link to open.
void fillTable(db::Table &t, const std::vector<Row> &rows)
{
    testsupport::FillTable(t, rows);
    t.Close();
}

// N bytes of V, least significant first.
std::string le(std::uint64_t V, int N)
{
    std::string out;
    for (int i = 0; i < N; ++i)
        out += char((V >> (8 * i)) & 0xFF);
    return out;
}

// A sum-group report: blocks of PerBlock count-and-total records behind the
// count word.
std::vector<std::string> sumGroupReport(int PerBlock, int Blocks)
{
    std::vector<std::string> out;
    for (int b = 0; b < Blocks; ++b) {
        std::string block = le(std::uint64_t(PerBlock), 2);
        for (int r = 1; r <= PerBlock; ++r)
            block += le(std::uint64_t(r), 4) + le(0, 4) + le(std::uint64_t(r * 100), 4);
        out.push_back(block);
    }
    return out;
}

struct Bench;

// One family: its machine, the program and report it carries, and what the
// simulated register holds for them.
struct Family {
    const char *model;
    const char *ecr;
    const char *sim;
    const char *program;
    const char *report;
    // The program's table before the send.
    std::function<std::vector<Row>()> rows;
    // The register's memory the logon reads, and the report; the report's options.
    std::function<void(Bench &)> prepare;
};

const std::vector<Family> &families();

// The link of a family's machine to a device, with the program and report it carries.
struct Bench {
    const Family &family;
    BenchLink link;
    simreg::Register *reg = nullptr;

    Bench(const Family &f, const std::string &device) : family(f), link(f.ecr, device) {}

    tEcrPrg &program() { return *link.machine.GetEcr()->FindPrg(family.program); }
    tEcrPrg &otherProgram(const char *cls)
    {
        if (tEcrPrg *p = link.machine.GetEcr()->FindPrg(cls))
            return *p;
        extra.emplace_back(CreateComponent(FindStreamableClass(cls), link.machine.GetEcr()));
        return static_cast<tEcrPrg &>(*extra.back());
    }
    tEcrRpt &report() { return *link.machine.GetEcr()->FindRpt(family.report); }
    std::string scratch() const { return plat::IncludeTrailingBackslash(DataFolder()) + "bench.blk"; }

    // Starts the exchange; false for an exchange it does not know.
    bool start(const std::string &exchange)
    {
        if (exchange == "logon") {
            link.dm->Logon();
        } else if (exchange == "receive") {
            link.dm->GetPrg(program());
        } else if (exchange == "send") {
            link.dm->SndPrg(program());
        } else if (exchange == "report-x" || exchange == "report-z") {
            report().SetIntOpt(5, exchange == "report-z" ? 1 : 0);
            link.dm->ReadRpt(report());
        } else {
            return false;
        }
        return true;
    }

    // Runs the exchange to its outcome; the seconds it took.
    double run(const std::string &exchange, tMpMessage &outcome)
    {
        QElapsedTimer timer;
        timer.start();
        outcome = link.Run([&] { start(exchange); });
        if (exchange == "logon" && outcome == MpmSuccessfull)
            link.dm->LogonDone();
        return double(timer.nsecsElapsed()) / 1e9;
    }

    std::vector<std::unique_ptr<TComponent>> extra;
};

const std::vector<Family> &families()
{
    static const std::vector<Family> all = {
        {"5100", "tEcrSam510037", "5100", "tEcrPrgSam5100PLU", "tEcrRptSam5100Financial",
         [] {
             return NumberedRows("PLU Number", 1000, [](int n) {
                 return Row{{"Price", n / 100.0}, {"PLU Type", 0}};
             });
         },
         [](Bench &b) {
             b.reg->SetReport(simreg::reportKey(b.reg->GetProfile(), 0, b.report().GetRptCode()),
                              std::vector<std::string>(4, std::string(15 * 8, '\x01')));
         }},
        {"650", "tEcrSam650V081", "650", "tEcrPrgSam650Plu", "tEcrRptSam650Fncl",
         [] {
             return NumberedRows("Number", 200, [](int n) {
                 return Row{{"PLU Code", 4006381333000.0 + n}, {"Price 1", 1.25}};
             });
         },
         [](Bench &b) {
             b.report().SetIntOpt(1, 1);
             b.report().SetIntOpt(7, 2);
             b.reg->SetReport(simreg::reportKey(b.reg->GetProfile(), 1, b.report().GetRptCode()),
                              sumGroupReport(25, 3));
         }},
        {"600", "tEcrSam600V034", "650", "tEcrPrgSam600Plu", "tEcrRptSam600Fncl",
         [] {
             return NumberedRows("Number", 200, [](int n) {
                 return Row{{"PLU Code", 4006381333000.0 + n}, {"Price 1", 1.15}};
             });
         },
         [](Bench &b) {
             b.report().SetIntOpt(1, 1);
             b.report().SetIntOpt(7, 2);
             b.reg->SetReport(simreg::reportKey(b.reg->GetProfile(), 1, b.report().GetRptCode()),
                              sumGroupReport(30, 3));
         }},
        {"5200", "tEcrSam520027", "5200", "tEcrPrgSam5200PLU", "tEcrRptSam5200Financial",
         [] {
             return NumberedRows("PLU Code", 200, [](int) {
                 return Row{{"Description", "MILK"}, {"Price", 1.25}, {"Tax 1", true}};
             });
         },
         [](Bench &b) {
             const std::uint8_t code = b.report().GetRptCode();
             b.reg->SetReport(simreg::reportKey(b.reg->GetProfile(), 0, code),
                              simreg::Sam5200ReportMemory(code, false, 3).Blocks);
         }},
        {"6500", "tEcrSam6500V0237", "6500", "tEcrPrgSamPLU", "tEcrRptSamFinancial",
         [] {
             return NumberedRows("Index", 200, [](int n) {
                 return Row{{"PLU_Code", 1000 + n}, {"Descriptor", "ITEM"}, {"Price", 1.25}, {"PluType", 1}};
             });
         },
         [](Bench &b) {
             SetSam6500LogonMemory(*b.reg);
             const simreg::Sam6500Report report =
                 simreg::Sam6500ReportMemoryOf(simreg::Sam6500ReportKind::Financial, {}, {}, 1);
             b.reg->SetReport(simreg::reportKey(b.reg->GetProfile(), 0, b.report().GetRptCode()), report.Blocks,
                              report.Counts);
         }},
        {"1000", "tEcrSam1000V388", "1000", "tEcrPrgSam1000Group", "tEcrRptSam1000Fncl",
         [] {
             return NumberedRows("Number", 100, [](int) { return Row{{"Descriptor", "G"}, {"Add Total", true}}; });
         },
         [](Bench &b) {
             // The "Memory & Version" record the logon reads.
             const simreg::Sam1000ReportMemory sizes;
             SetSam1000LogonMemory(b.otherProgram("tEcrPrgSam1000MemAlloc324"),
                                   {{"Version", "REG"},
                                    {"Digit Rpt Ctrs", sizes.CounterDigits},
                                    {"Digit Rpt Totals", sizes.TotalDigits},
                                    {"PMix Time Periods", sizes.PMixTimePeriods},
                                    {"PMix Groups", sizes.PMixGroups},
                                    {"Time Entries", sizes.TimeEntries}},
                                   b.scratch(), *b.reg);
             const std::uint8_t code = b.report().GetRptCode();
             const std::string key = simreg::reportKey(b.reg->GetProfile(), 0, code);
             b.reg->SetReport(key, simreg::Sam1000ReportMemoryOf(code, sizes, 3).Blocks);
             b.reg->SetZeroedReport(key, simreg::Sam1000ReportMemoryOf(code, sizes, 0).Blocks);
         }},
    };
    return all;
}

const Family *familyOf(const std::string &model)
{
    for (const Family &f : families())
        if (model == f.model)
            return &f;
    return nullptr;
}

const char *const kExchanges[] = {"logon", "send", "receive", "report-x", "report-z"};

// One family at one baud rate: a line per exchange, its ratio last.
int runChild(const Family &family, int baud)
{
    testsupport::TempRoot root;
    RegisterBenchClasses();
    simreg::Register reg(*simreg::profileFor(family.sim), baud);
    Bench bench(family, reg.SlavePath());
    bench.reg = &reg;
    PauseCountingClock clock(plat::clock());
    plat::setClock(&clock);
    fillTable(bench.program().OpenPrgTable(), family.rows());
    family.prepare(bench);
    int status = 0;
    for (const char *exchange : kExchanges) {
        const std::uint64_t wireBefore = bench.link.port.BytesSent() + bench.link.port.BytesReceived();
        const int64_t pausesBefore = clock.sleptMs;
        tMpMessage outcome = MpmInitial;
        const double seconds = bench.run(exchange, outcome);
        const double wire = double(bench.link.port.BytesSent() + bench.link.port.BytesReceived() - wireBefore);
        const double baseline = wire * 10.0 / baud + double(clock.sleptMs - pausesBefore) / 1000.0;
        std::printf("%-5s %-9s baud %6d  %-14s wire %7.0f bytes  %8.3f s  baseline %8.3f s  ratio %6.3f\n",
                    family.model, exchange, baud, MpMessageName(outcome).c_str(), wire, seconds, baseline,
                    baseline > 0 ? seconds / baseline : 0.0);
        std::fflush(stdout);
        if (outcome != MpmSuccessfull) {
            std::fprintf(stderr, "%s\n", bench.link.log.Text().c_str());
            status = 1;
        }
    }
    plat::setClock(nullptr);
    return status;
}

int runOnPort(const Family &family, const std::string &device, const std::string &exchange,
              const std::string &rootDir, const std::string &traceFile)
{
    std::unique_ptr<testsupport::TempRoot> temp;
    if (rootDir.empty())
        temp = std::make_unique<testsupport::TempRoot>();
    else
        ::setenv("TILLHOST_ROOT", rootDir.c_str(), 1);
    RegisterBenchClasses();
    Bench bench(family, device);
    bench.link.port.Trace().SetFileName(traceFile.empty() ? plat::IncludeTrailingBackslash(DataFolder()) + "link_bench.trace"
                                                     : traceFile);
    tMpMessage outcome = MpmInitial;
    const double seconds = bench.run(exchange, outcome);
    bench.link.port.Trace().WriteFile();
    std::printf("%s\n", bench.link.log.Text().c_str());
    std::printf("outcome %s\ntrace %s\ntime %.3f s\n", MpMessageName(outcome).c_str(),
                plat::hostPath(bench.link.port.Trace().FileName()).c_str(), seconds);
    return outcome == MpmSuccessfull ? 0 : 1;
}

// Every family at both baud rates, each in a process of its own; the
// worst ratio last.
int runAll()
{
    int status = 0;
    double worst = 0;
    std::string worstLine;
    for (const Family &family : families()) {
        for (int baud : {9600, 19200}) {
            const std::string command = "'" + QCoreApplication::applicationFilePath().toStdString() + "' --child " +
                                        family.model + " " + std::to_string(baud);
            FILE *child = ::popen(command.c_str(), "r");
            if (!child)
                return 1;
            char line[512];
            while (std::fgets(line, sizeof line, child)) {
                std::fputs(line, stdout);
                std::fflush(stdout);
                const std::string text(line);
                const std::size_t at = text.rfind("ratio ");
                if (at == std::string::npos)
                    continue;
                const double ratio = std::atof(text.c_str() + at + 6);
                if (ratio > worst) {
                    worst = ratio;
                    // "MODEL EXCHANGE baud N"
                    const std::size_t baudAt = text.find("baud");
                    const std::size_t end = text.find_first_not_of(" 0123456789", baudAt + 4);
                    worstLine = text.substr(0, end);
                    worstLine.erase(std::unique(worstLine.begin(), worstLine.end(),
                                                [](char a, char b) { return a == ' ' && b == ' '; }),
                                    worstLine.end());
                    while (!worstLine.empty() && worstLine.back() == ' ')
                        worstLine.pop_back();
                }
            }
            status |= ::pclose(child);
        }
    }
    std::printf("worst ratio to wire time %.3f (%s)\n", worst, worstLine.c_str());
    return status == 0 ? 0 : 1;
}

int usage(FILE *to, int status)
{
    std::fputs(kUsage, to);
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    plat::UseOwnerOnlyUmask();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QCoreApplication app(argc, argv);
    std::string port, model, exchange, rootDir, traceFile, childModel;
    int childBaud = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string key = argv[i];
        if (key == "--help" || key == "-h")
            return usage(stdout, 0);
        const bool hasValue = i + 1 < argc;
        if (key == "--child" && i + 2 < argc) {
            childModel = argv[++i];
            childBaud = std::atoi(argv[++i]);
        } else if (key == "--port" && hasValue) {
            port = argv[++i];
        } else if (key == "--model" && hasValue) {
            model = argv[++i];
        } else if (key == "--exchange" && hasValue) {
            exchange = argv[++i];
        } else if (key == "--root" && hasValue) {
            rootDir = argv[++i];
        } else if (key == "--trace" && hasValue) {
            traceFile = argv[++i];
        } else {
            std::fprintf(stderr, "link_bench: %s: unknown option or missing value\n", key.c_str());
            return usage(stderr, 2);
        }
    }
    if (!childModel.empty()) {
        const Family *family = familyOf(childModel);
        return family && childBaud > 0 ? runChild(*family, childBaud) : usage(stderr, 2);
    }
    if (!port.empty() || !model.empty() || !exchange.empty() || !rootDir.empty() || !traceFile.empty()) {
        const Family *family = familyOf(model);
        const bool known = std::find(std::begin(kExchanges), std::end(kExchanges), exchange) != std::end(kExchanges);
        if (port.empty() || !family || !known) {
            std::fprintf(stderr, "link_bench: --port, a --model of %s and an --exchange of %s are needed\n",
                         "5100, 650, 600, 5200, 6500, 1000", "logon, receive, send, report-x, report-z");
            return usage(stderr, 2);
        }
        return runOnPort(*family, port, exchange, rootDir, traceFile);
    }
    return runAll();
}
