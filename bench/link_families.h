#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_link.h"
#include "comms/comm_sam.h"
#include "framework/component.h"

class tEcrRpt;

namespace simreg {
class Register;
}

// link_bench's families and exchanges: what it runs against the simulated
// register, and one exchange with a register on a port.
namespace linkbench {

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
    std::function<std::vector<testsupport::TableRow>()> rows;
    // The register's memory the logon reads, and the report; the report's options.
    std::function<void(Bench &)> prepare;
};

const std::vector<Family> &families();
// The family of a MODEL (5100, 650, 600, 5200, 6500, 1000); null for another.
const Family *familyOf(const std::string &model);

// The exchanges, in the order the bench runs them.
inline constexpr const char *kExchanges[] = {"logon", "send", "receive", "report-x", "report-z"};
// Whether an exchange is one of them.
bool knownExchange(const std::string &exchange);

// The link of a family's machine to a device, with the program and report it carries.
struct Bench {
    Bench(const Family &f, const std::string &device) : family(f), link(f.ecr, device) {}

    tEcrPrg &program();
    tEcrPrg &otherProgram(const char *cls);
    tEcrRpt &report();
    std::string scratch() const;

    // Starts the exchange; false for an exchange it does not know.
    bool start(const std::string &exchange);
    // Runs the exchange to its outcome (MpmInitial when giveUp held first);
    // the seconds it took.
    double run(const std::string &exchange, tMpMessage &outcome);

    const Family &family;
    BenchLink link;
    simreg::Register *reg = nullptr;
    std::function<bool()> giveUp;
    std::vector<std::unique_ptr<TComponent>> extra;
};

// The program's rows replaced, its table closed for the link to open.
void fillTable(db::Table &t, const std::vector<testsupport::TableRow> &rows);

// One exchange with a register on Device, every byte of it both ways traced
// into TraceFile (the data folder's link_bench.trace when empty), in the
// system root RootDir (a temporary one when empty); prints the link's log,
// the outcome, the trace file and the time. 0 when the exchange succeeded.
int RunOnPort(const Family &family, const std::string &device, const std::string &exchange,
              const std::string &rootDir, const std::string &traceFile);

} // namespace linkbench
