// The SAM650 family's programs over the link against the simulated register:
// each program that travels is sent, then received back into its emptied
// table, which then builds the very blocks the register holds.
#include "comms/tests/exchange_fixture.h"
#include "framework/block_file.h"
#include "models/sam650/model.h"
#include "platform/db/table.h"

namespace commstest {
namespace {

struct ProgramCase {
    const char *Class;
    std::vector<Row> Rows;
};

class Sam650Exchange : public ExchangeTest, public ::testing::WithParamInterface<ProgramCase> {
protected:
    void SetUp() override { start("tEcrSam650V081", "650"); }
};

TEST_P(Sam650Exchange, AProgramSentComesBackAsTheRegisterHoldsIt)
{
    const ProgramCase &c = GetParam();
    tEcrPrg &prg = program(c.Class);
    fill(prg.OpenPrgTable(), c.Rows);
    prg.OpenPrgTable().Close();

    link_->SndPrg(prg);
    ASSERT_TRUE(waitOutcomes(1, 8000));
    EXPECT_EQ(outcomes_[0].second, MpmSuccessfull) << log_.Text();
    const std::string key(1, char(prg.GetPrgCode()));
    prg.PrgFlFromTbl(scratch(), true);
    EXPECT_EQ(reg_->Program(key), ReadBlockFile(scratch()).Blocks);

    fill(prg.OpenPrgTable(), {});
    prg.OpenPrgTable().Close();
    link_->GetPrg(prg);
    ASSERT_TRUE(waitOutcomes(2, 8000));
    EXPECT_EQ(outcomes_[1].second, MpmSuccessfull) << log_.Text();
    EXPECT_EQ(rowCount(prg), int(c.Rows.size()));
    prg.PrgFlFromTbl(scratch(), true);
    EXPECT_EQ(ReadBlockFile(scratch()).Blocks, reg_->Program(key));
}

std::vector<Row> numbered(const char *Column, int Count, const Row &Extra)
{
    std::vector<Row> out;
    for (int n = 1; n <= Count; ++n) {
        Row r{{Column, n}};
        r.insert(r.end(), Extra.begin(), Extra.end());
        out.push_back(r);
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Programs, Sam650Exchange,
    ::testing::Values(ProgramCase{"tEcrPrgSam650Plu",
                                  numbered("Number", 21, {{"PLU Code", 4006381333931.0}, {"Price 1", 1.25}})},
                      ProgramCase{"tEcrPrgSam650Clrk", numbered("Number", 3, {{"Description", "ANN"}, {"Code", 12}})},
                      ProgramCase{"tEcrPrgSam650Grp020", numbered("Number", 2, {{"Description", "G"}, {"KV Color", 3}})},
                      ProgramCase{"tEcrPrgSam650Stk", numbered("Number", 2, {{"Code", 7.0}, {"Total", -2.5}})},
                      ProgramCase{"tEcrPrgSam650Tax058", numbered("Tax Num", 4, {{"Tax Type", 0}, {"Tax Rate", 8.25}})},
                      ProgramCase{"tEcrPrgSam650Prnt081", {{{"Home Curr Symbol", "$"}, {"CopyDataTranRcpt", 2}}}},
                      ProgramCase{"tEcrPrgSam650Sys081", {{{"Beeper Active", true}, {"Tender Validation", 1}}}}),
    [](const auto &info) { return std::string(info.param.Class).substr(13); });

} // namespace
} // namespace commstest
