/*
 * Creates a model for each ROM row and turns its programs and reports into fuzz decoders, each a
 * set of valid samples plus a function that stores an input. The samples are framed by the
 * family's ReceivedBlock and pass through WriteBlockFile, so they have the layout of a real
 * received file. Classes are registered before the first CreateComponent, and the decoders run
 * together once the last row is done. Samples and inputs share one received file, each overwriting
 * the one before.
 */
#include "testsupport/family/block_fuzz.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "foundation/global_values.h"
#include "framework/all_polls.h"
#include "framework/block_file.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/ecr_rpt.h"
#include "framework/machine.h"
#include "framework/registration.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "testsupport/fuzz_runner.h"

namespace {

// A store per input is costly: the samples are cut and changed at few places,
// the mutations do the rest.
constexpr std::size_t kSweepStep = 160;

constexpr const char *kSent = "C:\\Work\\sent";
constexpr const char *kReceived = "C:\\Work\\received";

// A file that cannot be opened reads as an empty string.
std::string read(const std::string &path)
{
    std::ifstream in(plat::hostPath(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string fileOf(const std::vector<std::string> &blocks)
{
    TBlockFileData data;
    data.Count = std::int32_t(blocks.size());
    data.Blocks = blocks;
    WriteBlockFile(kReceived, data);
    return read(kReceived);
}

// What the register sends back for the program's table of defaults, or a
// block of patterned records when the defaults make no block.
std::vector<std::string> programSamples(const TFamilyFuzz &F, tEcrPrg &prg)
{
    std::vector<std::string> blocks;
    // An exception here is no fault of the pass: blocks gathered before it are kept, and with none
    // the patterned block below stands in.
    try {
        prg.PrgFlFromTbl(kSent, true);
        const TBlockFileData sent = ReadBlockFile(kSent);
        // At most four blocks are taken, numbered from 1 as they are framed.
        for (std::size_t i = 0; i < sent.Blocks.size() && i < 4; ++i)
            blocks.push_back(F.ReceivedBlock(sent.Blocks[i], int(i) + 1));
    } catch (const plat::Exception &) {
    }
    if (blocks.empty())
        blocks.push_back(F.ReceivedBlock(PatternRecords(prg.GetPrgRecSize(), prg.GetMaxRecsInBlk()), 1));
    // Two samples: all the blocks, then the first alone, so that a count of one is covered too.
    return {fileOf(blocks), fileOf({blocks.front()})};
}

std::vector<std::string> reportSamples(const TFamilyFuzz &F, tEcrRpt &rpt)
{
    std::vector<std::vector<std::string>> polls;
    if (F.ReportPolls) {
        polls = F.ReportPolls(rpt);
    } else {
        // The third block is cut at 40 bytes, whatever the record size: with 16-byte records it
        // holds two and a half.
        const std::string full = PatternRecords(rpt.GetPrgRecSize(), 15);
        polls.push_back({F.ReceivedBlock("", 1), F.ReceivedBlock(full, 2), F.ReceivedBlock(full.substr(0, 40), 3)});
    }
    std::vector<std::string> out;
    for (const auto &poll : polls)
        out.push_back(fileOf(poll));
    return out;
}

// Decodes an input as the received file that `store` stores.
std::function<void(const std::string &)> receivedBy(std::function<void(const std::string &file)> store)
{
    // Truncating leaves no tail of a longer earlier input, and the temporary stream closes at the
    // end of its statement, so store reads the complete file.
    return [store](const std::string &input) {
        std::ofstream(plat::hostPath(kReceived), std::ios::binary | std::ios::trunc) << input;
        store(kReceived);
    };
}

} // namespace

std::string PatternRecords(int Size, int Count)
{
    // Every fourth byte is the record's number plus its offset, the others zero: size 8, count 2
    // gives 00 00 00 03 00 00 00 07, then 00 00 00 04 00 00 00 08.
    std::string out;
    for (int r = 0; r < Count; ++r)
        for (int i = 0; i < Size; ++i)
            out += char(i % 4 == 3 ? r + i : 0);
    return out;
}

int RunFamilyBlockFuzz(int argc, char **argv, const TFamilyFuzz &Family)
{
    const fuzz::Options options = fuzz::ParseOptions(argc, argv);
    fuzz::UseTemporaryRoot();
    fuzz::ForbidDialogs();
    RegisterFrameworkClasses();
    Family.Register();
    db::EnsureDataAlias();
    plat::ForceDirectories("C:\\Work");

    // The decoders capture bare pointers found through these models, so the models must live until
    // fuzz::Run returns. Growing the vector moves only the unique_ptrs, not the machines.
    std::vector<std::unique_ptr<tEcr>> models;
    std::vector<fuzz::Decoder> decoders;
    std::set<std::string> fed;
    for (const TRomRow &rom : Family.List->Roms) {
        models.emplace_back(static_cast<tEcr *>(CreateComponent(rom.Class(), nullptr)));
        tEcr &model = *models.back();
        if (Family.LoggedOn)
            Family.LoggedOn(model);
        const std::string version = rom.Class()->Name;
        std::size_t listed = 0;
        for (const char *name : rom.Prgs) {
            if (!RomRowClass(name))
                continue;
            // Counted before the skips below, so that a program or report that is not fed still
            // enters the comparison with the model's own counts.
            ++listed;
            tEcrPrg *prg = model.FindPrg(name);
            if (!prg)
                fuzz::Fault({}, version + " has no program " + name);
            // A program never received on its own (a composite's part) is fed through its composite.
            if (!(prg->PrgCapSet() & EcrPrgReceive))
                continue;
            // The name is marked only after the receive check, so a program skipped there does not
            // use up its class's one turn.
            if (Family.OncePerClass && !fed.insert(name).second)
                continue;
            // As in a session, the program's messages go to its log.
            prg->MessageLog = [](const std::string &) {};
            const auto store = [prg](const std::string &file) { prg->PrgFlToTbl(file); };
            decoders.push_back({name, programSamples(Family, *prg), receivedBy(store), kSweepStep});
        }
        for (const char *name : rom.Rpts) {
            if (!RomRowClass(name))
                continue;
            ++listed;
            if (Family.ProgramsOnly)
                continue;
            tEcrRpt *rpt = model.FindRpt(name);
            if (!rpt)
                fuzz::Fault({}, version + " has no report " + name);
            if (Family.OncePerClass && !fed.insert(name).second)
                continue;
            const auto store = [rpt](const std::string &file) { rpt->RptFlToTbl(file); };
            decoders.push_back({name, reportSamples(Family, *rpt), receivedBy(store), kSweepStep});
        }
        // The lookups above catch a listed name the model lacks; this total catches one the model
        // holds and the row does not list.
        if (listed != std::size_t(model.PrgCount() + model.RptCount()))
            fuzz::Fault({}, version + " holds other programs or reports than its row lists");
    }
    const int status = fuzz::Run(options, decoders);
    // The machines go first, while the machine file, polls and databases they worked with are
    // still open.
    models.clear();
    CloseMachineFile();
    FreeAllPolls();
    CloseProgDatabase();
    CloseObjectDatabase();
    return status;
}
