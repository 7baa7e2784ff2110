// Feeds damaged received block files to the decoders of every SAM5100
// program (PrgFlToTbl) and report (RptFlToTbl). Each input is either stored
// or fails with one of the system's exceptions, leaving the tables as they
// were; no input shows a dialog. The classes are a plain list, so the same
// runner serves any family.

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "foundation/global_values.h"
#include "framework/all_polls.h"
#include "framework/block_file.h"
#include "framework/ecr_prg.h"
#include "framework/ecr_rpt.h"
#include "framework/machine.h"
#include "framework/registration.h"
#include "models/sam5100/model.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "testsupport/fuzz_runner.h"

namespace {

// The program and report classes of the family's ROM version.
const char *const kProgramClasses[] = {
    "tEcrPrgSam5100Cashier",   "tEcrPrgSam5100CashierDesc", "tEcrPrgSam5100FunctionKeys",
    "tEcrPrgSam5100FunctionKeyDesc", "tEcrPrgSam5100Groups", "tEcrPrgSam5100GroupDesc",
    "tEcrPrgSam5100Keyboard",  "tEcrPrgSam5100LogoMessage", "tEcrPrgSam5100Macro",
    "tEcrPrgSam5100PLU",       "tEcrPrgSam5100PLUSale",     "tEcrPrgSam5100PLUDesc",
    "tEcrPrgSam5100SoftKey",   "tEcrPrgSam5100SysOptions",  "tEcrPrgSam5100TaxTable",
};
const char *const kReportClasses[] = {
    "tEcrRptSam5100Clerk", "tEcrRptSam5100Daily",     "tEcrRptSam5100Financial",    "tEcrRptSam5100Group",
    "tEcrRptSam5100OpenTbl", "tEcrRptSam5100PLU", "tEcrRptSam5100PLUByGroup", "tEcrRptSam5100Time",
};

// A store per input is costly: the samples are cut and changed at few places,
// the mutations do the rest.
constexpr std::size_t kSweepStep = 160;

constexpr const char *kSent = "C:\\Work\\sent";
constexpr const char *kReceived = "C:\\Work\\received";

std::string read(const std::string &path)
{
    std::ifstream in(plat::hostPath(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A block as the register sends it: DLE STX and a head with the block number
// and the area, the records, DLE ETX and two check bytes.
std::string received(int blkNum, int area, const std::string &records)
{
    return std::string({'\x10', '\x02', '\0', char(blkNum), '\0', char(area), '\0', '\0', '\0'}) + records +
           std::string("\x10\x03\x5A\xA5", 4);
}

std::string fileOf(const std::vector<std::string> &blocks)
{
    TBlockFileData data;
    data.Count = std::int32_t(blocks.size());
    data.Blocks = blocks;
    WriteBlockFile(kReceived, data);
    return read(kReceived);
}

// Records of a recognisable pattern: small counts and amounts.
std::string records(int size, int count)
{
    std::string out;
    for (int r = 0; r < count; ++r)
        for (int i = 0; i < size; ++i)
            out += char(i % 4 == 3 ? r + i : 0);
    return out;
}

// What the register sends back for the program's table of defaults, or a
// block of patterned records when the defaults make no block.
std::vector<std::string> programSamples(tEcrPrg &prg)
{
    std::vector<std::string> blocks;
    try {
        prg.PrgFlFromTbl(kSent, true);
        const TBlockFileData sent = ReadBlockFile(kSent);
        for (std::size_t i = 0; i < sent.Blocks.size() && i < 4; ++i)
            blocks.push_back(received(int(i) + 1, 0, sent.Blocks[i]));
    } catch (const plat::Exception &) {
    }
    if (blocks.empty())
        blocks.push_back(received(1, 0, records(prg.GetPrgRecSize(), prg.GetMaxRecsInBlk())));
    return {fileOf(blocks), fileOf({blocks.front()})};
}

// A polled report of either area: an empty header block, then full blocks.
std::vector<std::string> reportSamples(tEcrRpt &rpt)
{
    std::vector<std::string> out;
    for (int area : {0, 1}) {
        rpt.SetIntOpt(1, area);
        const std::string full = records(rpt.GetPrgRecSize(), 15);
        out.push_back(fileOf({received(1, area, ""), received(2, area, full), received(3, area, full.substr(0, 40))}));
    }
    rpt.SetIntOpt(1, 0);
    return out;
}

// Decodes an input as the received file that `store` stores.
std::function<void(const std::string &)> receivedBy(std::function<void(const std::string &file)> store)
{
    return [store](const std::string &input) {
        std::ofstream(plat::hostPath(kReceived), std::ios::binary | std::ios::trunc) << input;
        store(kReceived);
    };
}

} // namespace

int main(int argc, char **argv)
{
    const fuzz::Options options = fuzz::ParseOptions(argc, argv);
    fuzz::UseTemporaryRoot();
    fuzz::ForbidDialogs();
    RegisterFrameworkClasses();
    RegisterSam5100Classes();
    db::EnsureDataAlias();
    plat::ForceDirectories("C:\\Work");
    std::unique_ptr<tEcrSam510037> model(CreateComponent<tEcrSam510037>(nullptr));

    std::vector<fuzz::Decoder> decoders;
    for (const char *name : kProgramClasses) {
        tEcrPrg *prg = model->FindPrg(name);
        if (!prg)
            fuzz::Fault({}, std::string("the model has no program ") + name);
        const auto store = [prg](const std::string &file) { prg->PrgFlToTbl(file); };
        decoders.push_back({name, programSamples(*prg), receivedBy(store), kSweepStep});
    }
    for (const char *name : kReportClasses) {
        tEcrRpt *rpt = model->FindRpt(name);
        if (!rpt)
            fuzz::Fault({}, std::string("the model has no report ") + name);
        const auto store = [rpt](const std::string &file) { rpt->RptFlToTbl(file); };
        decoders.push_back({name, reportSamples(*rpt), receivedBy(store), kSweepStep});
    }
    if (decoders.size() != std::size_t(model->PrgCount() + model->RptCount()))
        fuzz::Fault({}, "the class lists and the model's programs and reports differ");
    const int status = fuzz::Run(options, decoders);
    model.reset();
    CloseMachineFile();
    FreeAllPolls();
    CloseProgDatabase();
    CloseObjectDatabase();
    return status;
}
