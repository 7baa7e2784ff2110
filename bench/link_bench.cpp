// Every family's exchanges over a pseudo-terminal: the logon, a program send
// and its receive back, and a report read X and Z, each timed against its
// baseline: the bytes on the wire in both directions x 10 / baud plus the
// pauses the link took (its fixed waits and the 0-9 ms yields before each
// step, as slept on the clock).
//
//   link_bench                  the built-in bench: every family against the
//                               simulated register paced at 9,600 and 19,200
//                               baud; the worst ratio on the last line, and
//                               the worst of the exchanges that move data
//   link_bench --smoke          the same for the SAM1000 alone (its exchanges
//                               move the fewest bytes) at 19,200 baud
//   link_bench --child MODEL BAUD
//                               one family at one baud rate
//   link_bench --port DEVICE --model MODEL --exchange EXCHANGE [--root DIR] [--trace FILE]
//                               one exchange with a register on a port, its
//                               bytes both ways traced into FILE
//   link_bench --help
//
// MODEL: 5100, 650, 600, 5200, 6500 or 1000. EXCHANGE: logon, receive, send,
// report-x or report-z.
#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/link_families.h"
#include "bench/smoke.h"
#include "framework/ecr_prg.h"
#include "platform/core/clock.h"
#include "platform/core/owner_only_file.h"
#include "testsupport/simreg/register.h"
#include "testsupport/temp_root.h"

namespace {

const char *const kUsage =
    "usage: link_bench                 every family against the simulated register at 9600 and 19200 baud\n"
    "       link_bench --smoke         the SAM1000 alone at 19200 baud\n"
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

using namespace linkbench;

// How long the register may write nothing before the child gives up: in every
// exchange it answers within seconds (the link's longest pause is 2 s).
constexpr int64_t kSilenceMs = 60000;

// Whether the register has written nothing for kSilenceMs, counted from the
// last byte it wrote or from Restart.
class SilenceWatch {
public:
    explicit SilenceWatch(const simreg::Register &Reg) : reg_(Reg) { Restart(); }
    void Restart()
    {
        written_ = reg_.BytesWritten();
        since_ = plat::clock().monotonicMs();
    }
    bool operator()()
    {
        if (reg_.BytesWritten() != written_)
            Restart();
        return plat::clock().monotonicMs() - since_ >= kSilenceMs;
    }

private:
    const simreg::Register &reg_;
    std::uint64_t written_ = 0;
    int64_t since_ = 0;
};

// One family at one baud rate: a line per exchange, its ratio last; a
// register silent for kSilenceMs ends it with an error.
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
    SilenceWatch silent(reg);
    bench.giveUp = [&] { return silent(); };
    int status = 0;
    for (const char *exchange : kExchanges) {
        silent.Restart();
        const std::uint64_t wireBefore = bench.link.port.BytesSent() + bench.link.port.BytesReceived();
        const int64_t pausesBefore = clock.sleptMs;
        tMpMessage outcome = MpmInitial;
        const double seconds = bench.run(exchange, outcome);
        if (silent()) {
            std::fprintf(stderr, "link_bench: %s at %d baud, %s: the simulated register has written nothing for %lld s\n",
                         family.model, baud, exchange, static_cast<long long>(kSilenceMs / 1000));
            status = 1;
            break;
        }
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

// The worst ratio of a set of exchanges, and the exchange's "MODEL
// EXCHANGE baud N".
struct Worst {
    double ratio = 0;
    std::string exchange;

    // Takes a child's line when its ratio is worse.
    void take(const std::string &line, double Ratio)
    {
        if (Ratio <= ratio)
            return;
        ratio = Ratio;
        const std::size_t baudAt = line.find("baud");
        exchange = line.substr(0, line.find_first_not_of(" 0123456789", baudAt + 4));
        exchange.erase(std::unique(exchange.begin(), exchange.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
                       exchange.end());
        while (!exchange.empty() && exchange.back() == ' ')
            exchange.pop_back();
    }
};

// Families at baud rates, each in a process of its own; the worst ratio
// last, and beside it the worst of the exchanges that move data (a logon's
// few bytes weigh less than its fixed waits, so a logon is the worst of all).
int runAll(const std::vector<Family> &Families, const std::vector<int> &Bauds)
{
    int status = 0;
    Worst worst, worstData;
    for (const Family &family : Families) {
        for (int baud : Bauds) {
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
                worst.take(text, ratio);
                if (text.find(" logon ") == std::string::npos)
                    worstData.take(text, ratio);
            }
            status |= ::pclose(child);
        }
    }
    std::printf("worst ratio to wire time %.3f (%s); of the exchanges that move data %.3f (%s)\n", worst.ratio,
                worst.exchange.c_str(), worstData.ratio, worstData.exchange.c_str());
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
    const bool smoke = TakeSmokeFlag(argc, argv);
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
        if (port.empty() || !family || !knownExchange(exchange)) {
            std::fprintf(stderr, "link_bench: --port, a --model of %s and an --exchange of %s are needed\n",
                         "5100, 650, 600, 5200, 6500, 1000", "logon, receive, send, report-x, report-z");
            return usage(stderr, 2);
        }
        return RunOnPort(*family, port, exchange, rootDir, traceFile);
    }
    return smoke ? runAll({*familyOf("1000")}, {19200}) : runAll(families(), {9600, 19200});
}
