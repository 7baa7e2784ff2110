// A simulated register on a pseudo-terminal, for trying the link by hand:
//   tillsim --model 5100 [--baud 9600] [--trace file] [--replay file]
// prints the pseudo-terminal's path to type into the port chooser (or to set
// as TILLHOST_COM<n>) and answers there until it is interrupted (SIGINT,
// SIGTERM); --trace then writes what went over the line.

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/core/owner_only_file.h"
#include "testsupport/simreg/register.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int)
{
    stopRequested = 1;
}

int usage(const char *argv0)
{
    std::fprintf(stderr, "usage: %s --model 5100|6500|1000|650|600|5200 [--baud N] [--trace FILE] [--replay FILE]\n",
                 argv0);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    plat::UseOwnerOnlyUmask();
    std::string model, tracePath, replayPath;
    int baud = 9600;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--model")
            model = argv[i + 1];
        else if (flag == "--baud")
            baud = std::atoi(argv[i + 1]);
        else if (flag == "--trace")
            tracePath = argv[i + 1];
        else if (flag == "--replay")
            replayPath = argv[i + 1];
        else
            return usage(argv[0]);
    }
    const simreg::Profile *profile = simreg::profileFor(model);
    if (!profile || argc % 2 == 0)
        return usage(argv[0]);

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    simreg::Register reg(*profile, baud);
    if (!replayPath.empty()) {
        std::ifstream in(replayPath);
        std::stringstream text;
        text << in.rdbuf();
        reg.Replay(text.str());
    }
    std::printf("%s\n", reg.DevicePath().c_str());
    std::fflush(stdout);

    while (!stopRequested)
        ::pause();
    if (!tracePath.empty()) {
        std::ofstream out(tracePath);
        out << reg.TraceText();
    }
    return 0;
}
