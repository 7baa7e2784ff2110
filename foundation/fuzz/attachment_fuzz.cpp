// Feeds damaged program files to the attachment reader, extracting into
// memory and into files: each input either extracts or fails with the
// reader's errors, and nothing is ever written outside the system root.

#include <filesystem>
#include <fstream>

#include "foundation/exe_attachment.h"
#include "foundation/fuzz/attachment_samples.h"
#include "foundation/memory_stream.h"
#include "platform/core/paths.h"
#include "testsupport/fuzz_runner.h"

namespace {

namespace fs = std::filesystem;
using attachsample::Item;

std::vector<std::string> samples()
{
    const std::string program = std::string("MZ program code ") + std::string(200, 'x');
    std::vector<std::string> out;
    std::string one = program;
    attachsample::appendSession(one, "PreReleaseData", {{"Release.txt", "C:\\Korvel\\", attachsample::pattern(3000)}});
    out.push_back(one);
    std::string two = program;
    attachsample::appendSession(two, "Other", {{"a.bin", "", "first"}});
    attachsample::appendSession(two, "PreReleaseData",
                                {{"b.txt", "\\Korvel\\", "second"}, {"c.txt", "C:\\Out\\", "", 0}});
    out.push_back(two);
    return out;
}

// Every file and folder under a host folder.
std::vector<fs::path> entriesOf(const fs::path &folder)
{
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        out.push_back(it->path());
    return out;
}

fs::path outside;   // the host folder that holds the root: only the root may change in it

void decode(const std::string &input)
{
    const std::string exe = "C:\\tillhost.exe";
    std::ofstream(plat::hostPath(exe), std::ios::binary | std::ios::trunc) << input;
    {
        TExeAttachment attachment;
        attachment.setExeFile(exe);
        TMemoryStream out;
        attachment.OutStream = &out;
        attachment.Extract("PreReleaseData");
    }
    const auto checkRoot = [&] {
        if (entriesOf(outside).size() != 1 + entriesOf(outside / "c").size())
            fuzz::Fault(input, "an extraction wrote outside the system root");
    };
    TExeAttachment attachment;
    attachment.setExeFile(exe);
    try {
        attachment.Extract("PreReleaseData");
    } catch (...) {
        checkRoot();
        throw;
    }
    checkRoot();
}

} // namespace

int main(int argc, char **argv)
{
    const fuzz::Options options = fuzz::ParseOptions(argc, argv);
    outside = fuzz::UseTemporaryRoot();
    fuzz::ForbidDialogs();
    for (const char *folder : {"C:\\Out", "C:\\Korvel"})
        fs::create_directories(plat::hostPath(folder));
    return fuzz::Run(options, {{"TExeAttachment", samples(), decode, 7}});
}
