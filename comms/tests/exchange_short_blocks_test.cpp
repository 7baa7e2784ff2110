// A program received in blocks, of every family, against a simulated
// register that sends one block a record short or never sends its first:
// the register sends a program in full blocks but the last, whatever its
// records carry (their number by place, or a key of their own), and a block
// that says where it sits says it from the first. A short block before
// another, or a first block that is not the register's first, fails the
// receive with nothing stored, and the retry stores the program under the
// register's numbers; a short last block, or a lone one, is received whole.
#include "comms/tests/exchange_fixture.h"
#include "comms/tests/sam650_poll.h"
#include "framework/ecr_prg.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/simreg/profiles.h"

namespace commstest {
namespace {

using simreg::Fault;

// How the register's blocks come. The first three are faults of one
// transfer: the retry gets the blocks whole.
enum class Shape {
    FirstBlockOneShort,      // the first block a record short, the records after it carried on
    MiddleBlockLostItsLast,  // the second block's last record lost
    FirstBlockLost,          // the first block never sent, the register going on with the second
    LastBlockShort,          // two full blocks and a short one, as the register holds them
    LoneShortBlock,          // one block of three records
};

// The shapes a program is received in, but for a first block never sent,
// which only a block that says where it sits tells (withFirstBlockLost).
const std::vector<Shape> kNumberedShapes{Shape::FirstBlockOneShort, Shape::MiddleBlockLostItsLast,
                                         Shape::LastBlockShort, Shape::LoneShortBlock};

// A family's program received in blocks: the row of its register's record
// Number holding Value in the column compared, and the shapes it is received in.
struct BlockProgram {
    const char *name;
    const char *ecr, *sim, *cls;
    const char *numberColumn, *valueColumn;
    Row (*row)(int Number, int Value);
    std::vector<Shape> shapes = kNumberedShapes;
    // Blocks the link ends by their size (SAM5100 PLU): the register holds
    // a code's hundred records, and a short first block is asked for again.
    bool endsBySize = false;
};

std::string text(const char *Prefix, int Value)
{
    return Prefix + std::to_string(Value);
}

// The numbered shapes and a first block never sent, where the block says where it sits.
std::vector<Shape> withFirstBlockLost()
{
    std::vector<Shape> shapes = kNumberedShapes;
    shapes.push_back(Shape::FirstBlockLost);
    return shapes;
}

const BlockProgram kPrograms[] = {
    {"Sam650Stock", "tEcrSam650V081", "650", "tEcrPrgSam650Stk", "Number", "Code",
     [](int n, int v) -> Row { return {{"Number", n}, {"Code", double(v)}, {"Total", -2.5}}; }, withFirstBlockLost()},
    {"Sam600Stock", "tEcrSam600V034", "650", "tEcrPrgSam600Stk", "Number", "Code",
     [](int n, int v) -> Row { return {{"Number", n}, {"Code", double(v)}, {"Total", 1.5}}; }},
    {"Sam5200Clerk", "tEcrSam524027", "5200", "tEcrPrgSam5200Clerk", "Clerk Number", "Description",
     [](int n, int v) -> Row {
         return {{"Clerk Number", n}, {"Description", text("C", v)}, {"Code", 123456}, {"Status", 2}};
     }},
    {"Sam6500Cashier", "tEcrSam6500V0237", "6500", "tEcrPrgSamCashier", "Number", "Description",
     [](int n, int v) -> Row { return {{"Number", n}, {"Description", text("C", v)}, {"Secret Code", 12}}; },
     withFirstBlockLost()},
    // Its place kept as "Index", from 0, beside the PLU's own code.
    {"Sam6500Plu", "tEcrSam6500V0237", "6500", "tEcrPrgSamPLU", "Index", "PLU_Code",
     [](int n, int v) -> Row {
         return {{"PLU_Code", 1000 + v}, {"Index", n - 1}, {"Descriptor", "ITEM"}, {"Price", 1.25}, {"PluType", 1}};
     }},
    {"Sam1000Employee", "tEcrSam1000V388", "1000", "tEcrPrgSam1000Employee", "Number", "Descriptor",
     [](int n, int v) -> Row { return {{"Number", n}, {"Descriptor", text("E", v)}, {"Sign On", 1234567890.0}}; },
     withFirstBlockLost()},
    {"Sam5100Cashier", "tEcrSam510037", "5100", "tEcrPrgSam5100Cashier", "Clerk Num", "Secret Code",
     [](int n, int v) -> Row { return {{"Clerk Num", n}, {"Secret Code", v}, {"Drawer Num", 1}}; }},
    // A short last block never ends by its size.
    {"Sam5100Plu", "tEcrSam510037", "5100", "tEcrPrgSam5100PLU", "PLU Number", "Price",
     [](int n, int v) -> Row { return {{"PLU Number", n}, {"Price", v / 100.0}, {"PLU Type", 0}}; },
     {Shape::FirstBlockOneShort, Shape::MiddleBlockLostItsLast}, true},
    // Records that carry their own key: a PLU its code, a guest check its number.
    {"Sam5200Plu", "tEcrSam524027", "5200", "tEcrPrgSam5200PLU", "PLU Code", "Price",
     [](int n, int v) -> Row { return {{"PLU Code", double(n)}, {"Description", "ITEM"}, {"Price", v / 100.0}}; },
     {Shape::MiddleBlockLostItsLast}},
    {"Sam6500GuestCheck", "tEcrSam6500V0237", "6500", "tEcrPrgSam6500GstChk223", "Check Number", "Table Number",
     [](int n, int v) -> Row { return {{"Check Number", double(n)}, {"Table Number", v}, {"Amount", 4.5}}; },
     {Shape::MiddleBlockLostItsLast}},
};

struct Case {
    const BlockProgram *program;
    Shape shape;
};

std::vector<Case> cases()
{
    std::vector<Case> out;
    for (const BlockProgram &p : kPrograms)
        for (Shape s : p.shapes)
            out.push_back({&p, s});
    return out;
}

std::string caseName(const ::testing::TestParamInfo<Case> &info)
{
    static const char *const shapes[] = {"FirstBlockOneShort", "MiddleBlockLostItsLast", "FirstBlockLost",
                                         "LastBlockShort", "LoneShortBlock"};
    return std::string(info.param.program->name) + "_" + shapes[int(info.param.shape)];
}

// What the log says of the refused transfer of PerBlock records a block:
// the short block before another, or the block that came first.
std::string refusalSaid(const BlockProgram &P, Shape S, int PerBlock)
{
    if (S != Shape::FirstBlockLost) {
        const int shortBlock = S == Shape::FirstBlockOneShort ? 1 : 2;
        return "Block Size Mismatch, got: " + std::to_string(PerBlock - 1) + " records in block " +
               std::to_string(shortBlock);
    }
    // The sum group's block says its place among the blocks, the CRC
    // group's by the first record it holds (which the simulated register
    // counts by its blocks).
    return std::string(P.sim) == "650" ? "Expecting the first block, got block 2"
                                       : "Expecting the first block, got the block from record ";
}

class ShortBlockReceive : public ExchangeTest, public ::testing::WithParamInterface<Case> {
protected:
    // Each row's number and compared value, in the table's order.
    std::vector<std::string> numbered(tEcrPrg &Prg)
    {
        const BlockProgram &p = *GetParam().program;
        std::vector<std::string> out;
        db::Table &t = Prg.OpenPrgTable();
        for (t.First(); !t.Eof(); t.Next())
            out.push_back(t.FieldByName(p.numberColumn).AsString() + "|" + t.FieldByName(p.valueColumn).AsString());
        t.Close();
        return out;
    }
    void fillRows(tEcrPrg &Prg, int Count, int ValueFrom)
    {
        std::vector<Row> rows;
        for (int n = 1; n <= Count; ++n)
            rows.push_back(GetParam().program->row(n, ValueFrom + n));
        fill(Prg.OpenPrgTable(), rows);
        Prg.OpenPrgTable().Close();
    }
};

TEST_P(ShortBlockReceive, StoresTheRegistersNumbersOrNothing)
{
    const BlockProgram &p = *GetParam().program;
    const Shape shape = GetParam().shape;
    start(p.ecr, p.sim);
    tEcrPrg &prg = program(p.cls);
    const int perBlock = prg.GetMaxRecsInBlk();
    const int count = p.endsBySize ? 10 * perBlock : shape == Shape::LoneShortBlock ? 3 : 2 * perBlock + 3;

    // The register holds the program as the table sends it.
    fillRows(prg, count, 0);
    const std::vector<std::string> registers = numbered(prg);
    ASSERT_EQ(int(registers.size()), count);
    link_->SndPrg(prg);
    ASSERT_TRUE(waitOutcomes(1, 60000));
    ASSERT_EQ(outcomes_[0].second, MpmSuccessfull) << log_.Text();

    fillRows(prg, 2, 500);
    const std::vector<std::string> earlier = numbered(prg);
    const bool faulty = shape == Shape::FirstBlockOneShort || shape == Shape::MiddleBlockLostItsLast ||
                        shape == Shape::FirstBlockLost;
    if (shape == Shape::FirstBlockLost)
        reg_->AddFault({.kind = Fault::SkipBlock, .block = 0});
    else if (faulty)
        reg_->AddFault({.kind = Fault::ShortBlock,
                        .block = shape == Shape::FirstBlockOneShort ? 0 : 1,
                        .param = prg.GetPrgRecSize(),
                        .bit = shape == Shape::FirstBlockOneShort ? 1 : 0});
    link_->GetPrg(prg);
    ASSERT_TRUE(waitOutcomes(2, 60000)) << log_.Text();
    const char *const faultNote = shape == Shape::FirstBlockLost ? "block 0 skipped" : "a record short";
    EXPECT_EQ(reg_->TraceText().find(faultNote) != std::string::npos, faulty) << reg_->TraceText();
    // A first block ended by its size never ends short: the request goes again.
    const bool refused = faulty && !(p.endsBySize && shape == Shape::FirstBlockOneShort);
    if (refused) {
        EXPECT_EQ(outcomes_[1].second, MpmFailed) << log_.Text();
        if (!p.endsBySize) {
            EXPECT_NE(log_.Text().find(refusalSaid(p, shape, perBlock)), std::string::npos) << log_.Text();
        }
        EXPECT_EQ(numbered(prg), earlier) << "nothing stored";
        // The retry, once the line is quiet (a SAM5200 register's end block
        // follows the last block the failed try took): the blocks whole.
        settle();
        link_->GetPrg(prg);
        ASSERT_TRUE(waitOutcomes(3, 60000)) << log_.Text();
    }
    EXPECT_EQ(outcomes_.back().second, MpmSuccessfull) << log_.Text();
    settle();
    EXPECT_EQ(outcomes_.size(), refused ? 3u : 2u);
    EXPECT_EQ(numbered(prg), registers);
}

INSTANTIATE_TEST_SUITE_P(Programs, ShortBlockReceive, ::testing::ValuesIn(cases()), caseName);

// The refusal of a block a record short, as the log says it: the block of
// Got records and the block after it, PerBlock a block.
std::string shortBlockSaid(int Got, int Block, int PerBlock)
{
    return "Block Size Mismatch, got: " + std::to_string(Got) + " records in block " + std::to_string(Block) +
           "\r  expecting: " + std::to_string(PerBlock) + " records in a block before block " +
           std::to_string(Block + 1);
}

using ShortBlockReportAndProgram = Sam650PollTest;

// A SAM650 report and a SAM650 program received from one register, each
// sent with its first block a record short, that record carried into the
// next: a report numbers its records across its blocks as a program does,
// so both fail alike, in the same words, with nothing stored.
TEST_F(ShortBlockReportAndProgram, FailAlikeInTheSameWords)
{
    start("tEcrSam650V081", "650");
    tEcrRpt &rpt = report("tEcrRptSam650Fncl");
    const std::vector<std::string> records = numbered(30);
    std::vector<std::string> blocks;
    for (std::size_t i = 0; i < records.size(); i += 10) {
        blocks.push_back(le(10, 2));
        for (std::size_t j = i; j < i + 10; ++j)
            blocks.back() += records[j];
    }
    reg_->SetReport(simreg::reportKey(reg_->GetProfile(), 1, rpt.GetRptCode()), blocks);
    reg_->AddFault({.kind = Fault::ShortBlock, .block = 0, .param = int(records[0].size()), .bit = 1});
    rpt.SetIntOpt(1, 1);
    rpt.SetIntOpt(5, 1);
    rpt.SetIntOpt(7, 2);
    link_->ReadRpt(rpt);
    ASSERT_TRUE(waitOutcomes(1, 60000));
    EXPECT_EQ(outcomes_[0].second, MpmFailed) << log_.Text();
    EXPECT_NE(log_.Text().find(shortBlockSaid(9, 1, 10)), std::string::npos) << log_.Text();
    settle();
    EXPECT_EQ(rowCount(rpt), 0);
    EXPECT_EQ(allPollsRows(), 0);

    tEcrPrg &prg = program("tEcrPrgSam650Stk");
    const int perBlock = prg.GetMaxRecsInBlk();
    fill(prg.OpenPrgTable(), NumberedRows("Number", 2 * perBlock, {{"Code", 7.0}, {"Total", -2.5}}));
    prg.OpenPrgTable().Close();
    link_->SndPrg(prg);
    ASSERT_TRUE(waitOutcomes(2, 60000));
    ASSERT_EQ(outcomes_[1].second, MpmSuccessfull) << log_.Text();
    fill(prg.OpenPrgTable(), NumberedRows("Number", 1, {{"Code", 9.0}}));
    prg.OpenPrgTable().Close();
    reg_->AddFault({.kind = Fault::ShortBlock, .block = 0, .param = prg.GetPrgRecSize(), .bit = 1});
    link_->GetPrg(prg);
    ASSERT_TRUE(waitOutcomes(3, 60000));
    EXPECT_EQ(outcomes_[2].second, MpmFailed) << log_.Text();
    EXPECT_NE(log_.Text().find(shortBlockSaid(perBlock - 1, 1, perBlock)), std::string::npos) << log_.Text();
    settle();
    EXPECT_EQ(rowCount(prg), 1) << "nothing stored";
}

} // namespace
} // namespace commstest
