// A poll session's write of its progress lines to "C:\CommError.txt" with
// "AppendCommErr" on (WriteCommErrorFile appending), to a file of 1,000,000
// lines against the same write to an empty file. The two sides run in turn
// after one untimed run of each; before each run (untimed) the file of that
// side is put in place. Each figure is the median of its runs; the ratio is
// printed, with its target (5), on the last line. A file that does not hold
// its lines after the runs (their number, and the last one) stops the bench
// with exit code 1.
// --smoke: a file of 1,000 lines and one round.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/expect_rows.h"
#include "bench/interleaved.h"
#include "bench/smoke.h"
#include "comms/comm_log.h"
#include "platform/core/owner_only_file.h"
#include "platform/core/paths.h"
#include "testsupport/temp_root.h"

namespace {

constexpr int kSessionLines = 20;

// A progress line as the Communicate window shows it, 64 bytes with its line end.
std::string progressLine(int Number)
{
    char line[80];
    std::snprintf(line, sizeof line, "10:%02d:%02d AM Receiving report block %08d of machine M1   ", Number / 60 % 60,
                  Number % 60, Number);
    return line;
}

// The lines of a file, without their line ends.
std::vector<std::string> linesOf(const std::string &Host)
{
    std::ifstream in(Host, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Stops the bench unless the file holds Count lines, the last of them Last.
void expectLines(const std::string &What, const std::string &Host, std::size_t Count, const std::string &Last)
{
    const std::vector<std::string> lines = linesOf(Host);
    ExpectRows(What, lines.size(), Count);
    ExpectSample(What + ", its last line", lines.back(), Last);
}

} // namespace

int main(int argc, char **argv)
{
    plat::UseOwnerOnlyUmask();
    const bool smoke = TakeSmokeFlag(argc, argv);
    const int fileLines = smoke ? 1000 : 1000000;
    const int rounds = smoke ? 1 : 21;
    testsupport::TempRoot root;
    const std::string file = plat::hostPath("C:\\CommError.txt");
    const std::string full = plat::hostPath("C:\\CommError.full");

    std::vector<std::string> session;
    for (int i = 0; i < kSessionLines; ++i)
        session.push_back(progressLine(i));
    {
        std::string text;
        for (int i = 0; i < fileLines; ++i)
            text += progressLine(i) + "\r\n";
        plat::WriteOwnerOnlyFile("C:\\CommError.full", text);
    }

    // The runs take turns: the full file's side first, then the empty one's.
    bool fullNext = true;
    const auto place = [&] {
        if (fullNext) {
            std::remove(file.c_str());
            std::rename(full.c_str(), file.c_str());
        } else {
            std::rename(file.c_str(), full.c_str());
            plat::CreateOwnerOnlyFile("C:\\CommError.txt");
        }
        fullNext = !fullNext;
    };
    const auto write = [&] { WriteCommErrorFile(session, true); };
    for (int i = 0; i < 2; ++i) {
        place();
        write();
    }
    const std::vector<double> medians = InterleavedMedians({write, write}, rounds, place);
    // The full file's side grew it by a session's lines a run; the empty
    // file's side, run last, holds one session's lines.
    try {
        expectLines("The file of " + std::to_string(fileLines) + " lines", full,
                    std::size_t(fileLines + (rounds + 1) * kSessionLines), session.back());
        expectLines("The file that was empty", file, std::size_t(kSessionLines), session.back());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "commerr_bench: %s\n", e.what());
        return 1;
    }
    std::printf("a session's %d lines appended: to %d lines %8.3f ms   to an empty file %8.3f ms   %.2fx\n",
                kSessionLines, fileLines, medians[0], medians[1], medians[0] / medians[1]);
    std::printf("commerr_bench: appending to a file of %d lines %.2fx an empty file (target 5)\n", fileLines,
                medians[0] / medians[1]);
    return 0;
}
