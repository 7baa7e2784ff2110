/*
 * Holds the table of register families and drives one exchange between a family's machine and a
 * device. A Bench finds its program and report by the class names in its Family, start() turns an
 * exchange's name into a call on the link, and run() times that call through to its outcome.
 * RunOnPort strings these together for a port: root folder, class registration, Bench, trace, run,
 * printout. The prepare functions write through the Bench's reg, which is null until a caller sets
 * it, so it must be set before prepare is called. RunOnPort uses neither rows nor prepare.
 */
#include "bench/link_families.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "foundation/obj_registry.h"
#include "framework/data_paths.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/ecr_rpt.h"
#include "platform/core/paths.h"
#include "platform/db/table.h"
#include "testsupport/family/table_rows.h"
#include "testsupport/simreg/register.h"
#include "testsupport/simreg/sam1000_reports.h"
#include "testsupport/simreg/sam5200_reports.h"
#include "testsupport/simreg/sam6500_reports.h"
#include "testsupport/temp_root.h"

namespace linkbench {
namespace {

using testsupport::NumberedRows;
using Row = testsupport::TableRow;

// N bytes of V, least significant first.
std::string le(std::uint64_t V, int N)
{
    // le(300, 2) gives the bytes 2C 01 in hex. Bytes of V above the Nth are dropped, and N may be
    // at most 8, the width of V.
    std::string out;
    for (int i = 0; i < N; ++i)
        out += char((V >> (8 * i)) & 0xFF);
    return out;
}

// A sum-group report: blocks of PerBlock count-and-total records behind the
// count word.
std::vector<std::string> sumGroupReport(int PerBlock, int Blocks)
{
    // A record is 12 bytes: its number, a zero word and 100 times its number. Numbers restart at 1
    // in each block, so all blocks are equal; with PerBlock 25 each is 2 + 25 * 12 = 302 bytes.
    std::vector<std::string> out;
    for (int b = 0; b < Blocks; ++b) {
        std::string block = le(std::uint64_t(PerBlock), 2);
        for (int r = 1; r <= PerBlock; ++r)
            block += le(std::uint64_t(r), 4) + le(0, 4) + le(std::uint64_t(r * 100), 4);
        out.push_back(block);
    }
    return out;
}

} // namespace

void fillTable(db::Table &t, const std::vector<Row> &rows)
{
    testsupport::FillTable(t, rows);
    t.Close();
}

// The family must name a program its machine carries, since the pointer is dereferenced as it
// comes. For a class the machine may lack there is otherProgram().
tEcrPrg &Bench::program() { return *link.machine.GetEcr()->FindPrg(family.program); }

tEcrPrg &Bench::otherProgram(const char *cls)
{
    if (tEcrPrg *p = link.machine.GetEcr()->FindPrg(cls))
        return *p;
    // The Bench owns what it creates here. The reference returned stays valid as extra grows,
    // since only the pointers move, and extra is declared after link, so these components are
    // destroyed before the machine. The class must derive from tEcrPrg, because the cast does not
    // check it.
    extra.emplace_back(CreateComponent(FindStreamableClass(cls), link.machine.GetEcr()));
    return static_cast<tEcrPrg &>(*extra.back());
}

tEcrRpt &Bench::report() { return *link.machine.GetEcr()->FindRpt(family.report); }

std::string Bench::scratch() const { return plat::IncludeTrailingBackslash(DataFolder()) + "bench.blk"; }

bool Bench::start(const std::string &exchange)
{
    if (exchange == "logon") {
        link.dm->Logon();
    } else if (exchange == "receive") {
        link.dm->GetPrg(program());
    } else if (exchange == "send") {
        link.dm->SndPrg(program());
    } else if (exchange == "report-x" || exchange == "report-z") {
        // Option 5 is written for both reports, 1 for report-z and 0 for report-x, so an X report
        // run after a Z report on the same Bench does not inherit the 1.
        report().SetIntOpt(5, exchange == "report-z" ? 1 : 0);
        link.dm->ReadRpt(report());
    } else {
        return false;
    }
    return true;
}

double Bench::run(const std::string &exchange, tMpMessage &outcome)
{
    QElapsedTimer timer;
    timer.start();
    // The result of start() is dropped here, so the exchange must be one that knownExchange()
    // accepts.
    outcome = link.Run([&] { start(exchange); }, giveUp);
    // A logon is closed with LogonDone only when it succeeded. The timer is read after it, so its
    // time is part of the figure.
    if (exchange == "logon" && outcome == MpmSuccessfull)
        link.dm->LogonDone();
    return double(timer.nsecsElapsed()) / 1e9;
}

const std::vector<Family> &families()
{
    // Built on the first call and kept until the program ends, so the pointers from familyOf() and
    // the reference in a Bench stay valid. The third string need not equal the model: 600 names
    // 650 there.
    static const std::vector<Family> all = {
        {"5100", "tEcrSam510037", "5100", "tEcrPrgSam5100PLU", "tEcrRptSam5100Financial",
         [] {
             return NumberedRows("PLU Number", 1000, [](int n) {
                 return Row{{"Price", n / 100.0}, {"PLU Type", 0}};
             });
         },
         [](Bench &b) {
             // Four blocks of 15 * 8 = 120 bytes, every byte 1. The key takes the code from the
             // report itself, so it follows the class named above.
             b.reg->SetReport(simreg::reportKey(b.reg->GetProfile(), 0, b.report().GetRptCode()),
                              std::vector<std::string>(4, std::string(15 * 8, '\x01')));
         }},
        {"650", "tEcrSam650V081", "650", "tEcrPrgSam650Plu", "tEcrRptSam650Fncl",
         [] {
             // The codes are doubles: 4006381333000 + 7 is too large for a 32-bit int, but a
             // double holds it exactly.
             return NumberedRows("Number", 200, [](int n) {
                 return Row{{"PLU Code", 4006381333000.0 + n}, {"Price 1", 1.25}};
             });
         },
         [](Bench &b) {
             // start() itself sets only option 5, so options 1 and 7 have to be set here, ahead of
             // the exchange.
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
             // 30 records make a block of 2 + 30 * 12 = 362 bytes.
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
             // One code serves both the key and the blocks, so the two cannot disagree.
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
             // The record and the report blocks below are built from the same sizes. Change a
             // digit count in one place only and the layout told at logon no longer fits the
             // report.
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
             // The same key gets a second memory, built with 0 in place of 3 and otherwise from
             // the same code and sizes, so both share one layout.
             b.reg->SetZeroedReport(key, simreg::Sam1000ReportMemoryOf(code, sizes, 0).Blocks);
         }},
    };
    return all;
}

const Family *familyOf(const std::string &model)
{
    // Compares the text exactly, case included. The pointer returned is into the table and must
    // not be freed.
    for (const Family &f : families())
        if (model == f.model)
            return &f;
    return nullptr;
}

bool knownExchange(const std::string &exchange)
{
    return std::find(std::begin(kExchanges), std::end(kExchanges), exchange) != std::end(kExchanges);
}

int RunOnPort(const Family &family, const std::string &device, const std::string &exchange,
              const std::string &rootDir, const std::string &traceFile)
{
    // Declared at function level and before bench, so a temporary root outlives the link, the
    // trace and the printout. A given RootDir replaces any TILLHOST_ROOT already in the
    // environment.
    std::unique_ptr<testsupport::TempRoot> temp;
    if (rootDir.empty())
        temp = std::make_unique<testsupport::TempRoot>();
    else
        ::setenv("TILLHOST_ROOT", rootDir.c_str(), 1);
    // Comes before the Bench, whose link is made from a class name.
    RegisterBenchClasses();
    Bench bench(family, device);
    serial::PortLog &trace = bench.link.port.Trace();
    // The trace is named and enabled before the run, so that it holds the exchange from its first
    // byte.
    trace.SetFileName(traceFile.empty() ? plat::IncludeTrailingBackslash(DataFolder()) + "link_bench.trace" : traceFile);
    trace.SetEnabled(true);
    tMpMessage outcome = MpmInitial;
    const double seconds = bench.run(exchange, outcome);
    // Written whatever the outcome, so a failed exchange leaves its trace too.
    trace.WriteFile();
    std::printf("%s\n", bench.link.log.Text().c_str());
    std::printf("outcome %s\ntrace %s\ntime %.3f s\n", MpMessageName(outcome).c_str(),
                plat::hostPath(trace.FileName()).c_str(), seconds);
    return outcome == MpmSuccessfull ? 0 : 1;
}

} // namespace linkbench
