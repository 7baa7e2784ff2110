// The SAM600 family's programs over the link against the simulated register:
// each program that travels is sent, then received back into its emptied
// table, which then builds the very blocks the register holds (the
// composites through their parts); and polls stored into their rows and one
// AllPolls row.
#include "comms/tests/exchange_fixture.h"
#include "comms/tests/sam650_poll.h"
#include "foundation/settings.h"
#include "framework/block_file.h"
#include "models/sam600/model.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace commstest {
namespace {

class Sam600Exchange : public ExchangeTest, public ::testing::WithParamInterface<ProgramCase> {
protected:
    void SetUp() override { start("tEcrSam600V034", "650"); }
};

TEST_P(Sam600Exchange, AProgramSentComesBackAsTheRegisterHoldsIt)
{
    expectSentAndReceivedBack(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Programs, Sam600Exchange,
    ::testing::Values(
        ProgramCase{"tEcrPrgSam600Plu",
                    NumberedRows("Number", 21, {{"PLU Code", 4006381333931.0}, {"Price 1", 1.15}, {"MixMatch", 9}})},
        ProgramCase{"tEcrPrgSam600Grp", NumberedRows("Number", 2, {{"Description", "G"}, {"KP Port 4", true}})},
        ProgramCase{"tEcrPrgSam600ComOpt", NumberedRows("Number", 4, {{"Device Function", 11}, {"Retry Time", 99}})},
        ProgramCase{"tEcrPrgSam600Macro", NumberedRows("Number", 10, {{"AbsoluteCode", "M"}, {"Key Code 50", 199}})},
        ProgramCase{"tEcrPrgSam600MixMatch", NumberedRows("Number", 3, {{"Description", "MIX"}, {"Amount", 300.0}})},
        ProgramCase{"tEcrPrgSam600PLULookUp", NumberedRows("Number", 15, {{"PLU Code 8", 123.0}})},
        ProgramCase{"tEcrPrgSam600Prnt34", {{{"Home Curr Symbol", "$"}, {"CopyDataTran", 2}, {"UseModem", true}}}},
        ProgramCase{"tEcrPrgSam600Sys34", {{{"Beeper Active", true}, {"EFTDraft", 1}, {"MSRConnect", 2}}}},
        ProgramCase{"tEcrPrgSam600Fnct23",
                    NumberedRows("Number", 110, {{"Description", "KEY"}, {"Price", 1.25}, {"Status1", 3}})}),
    [](const auto &info) { return std::string(info.param.Class).substr(13); });

// Program 9 goes as one block of 787 bytes from the parts' tables; the
// register's frame of it refills every part, the date and time unchanged.
TEST_F(ExchangeTest, Sam600DateTimeMiscTravelsThroughItsParts)
{
    start("tEcrSam600V034", "650");
    const db::Value date = db::Value::DateTime(plat::EncodeDate(2004, 3, 5));
    const db::Value time = db::Value::DateTime(plat::EncodeTime(9, 7, 0, 0));
    fill(program("tEcrPrgSam600DtTm").OpenPrgTable(), {{{"Date", date}, {"Time", time}}});
    program("tEcrPrgSam600DtTm").OpenPrgTable().Close();
    fill(program("tEcrPrgSam600TareWt").OpenPrgTable(), {{{"Number", 1}, {"Tare Weight", 2.5}}});
    program("tEcrPrgSam600TareWt").OpenPrgTable().Close();
    OpenSettings("DateTime600")->WriteInteger("SendType", 0);

    tEcrPrg &prg = program("tEcrPrgSam600DateTimeMisc");
    link_->SndPrg(prg);
    ASSERT_TRUE(waitOutcomes(1, 8000));
    EXPECT_EQ(outcomes_[0].second, MpmSuccessfull) << log_.Text();
    const std::vector<std::string> held = reg_->Program(std::string(1, '\x09'));
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].size(), 787u);

    fill(program("tEcrPrgSam600DtTm").OpenPrgTable(), {});
    program("tEcrPrgSam600DtTm").OpenPrgTable().Close();
    link_->GetPrg(prg);
    ASSERT_TRUE(waitOutcomes(2, 8000));
    EXPECT_EQ(outcomes_[1].second, MpmSuccessfull) << log_.Text();
    db::Table &t = program("tEcrPrgSam600DtTm").OpenPrgTable();
    EXPECT_EQ(t.FieldByName("Date").AsDateTime(), date.asFloat());
    EXPECT_EQ(t.FieldByName("Time").AsDateTime(), time.asFloat());
    t.Close();
    EXPECT_EQ(rowCount(program("tEcrPrgSam600TareWt")), 5);
    prg.PrgFlFromTbl(scratch(), true);
    EXPECT_EQ(ReadBlockFile(scratch()).Blocks, held);
}

// ---------------------------------------------------------------------------
// Polls

struct Sam600ReportCase {
    const char *cls;
    int recsPerBlk;
    std::vector<std::string> records;
    int rows;
    const char *variant = "";   // the case's name after the class
    int perBlock = 0;           // records a block when not recsPerBlk
    bool refused = false;       // the poll fails, its retry counted right stores the rows
};

std::vector<Sam600ReportCase> sam600ReportCases()
{
    const std::string clerkTime = le(240315, 4) + std::string(316, '\0') + le(905, 2) + std::string(158, '\0') +
                                  le(7, 2) + "\x05\x01";
    return {
        {"tEcrRptSam600Fncl", 30, numbered(85), 85},
        // The first block's count against the records its blocks hold: only
        // a last block, or a lone one, may hold fewer than it counts.
        {"tEcrRptSam600Fncl", 31, numbered(90), 90, "CountOneMore", 30, true},
        {"tEcrRptSam600Fncl", 29, numbered(90), 90, "CountOneLess", 30, true},
        {"tEcrRptSam600Fncl", 31, numbered(30), 30, "OneBlockShort", 30},
        {"tEcrRptSam600MixMatch", 50, numbered(100), 100},
        {"tEcrRptSam600ClrkTm", 2, {clerkTime, clerkTime}, 160},
    };
}

class Sam600Poll : public Sam650PollTest,
                   public ::testing::WithParamInterface<std::tuple<std::size_t, const char *>> {
protected:
    void SetUp() override { start("tEcrSam600V034", "650"); }
};

TEST_P(Sam600Poll, AReportPolledIsStoredAsItsRowsAndOneAllPollsRow)
{
    const Sam600ReportCase c = sam600ReportCases()[std::get<0>(GetParam())];
    expectPolled(report(c.cls), c.records, c.recsPerBlk, c.perBlock ? c.perBlock : c.recsPerBlk, c.rows,
                 std::get<1>(GetParam()), c.refused);
}

INSTANTIATE_TEST_SUITE_P(Reports, Sam600Poll,
                         ::testing::Combine(::testing::Range<std::size_t>(0, sam600ReportCases().size()),
                                            ::testing::ValuesIn(PollBlockFaults())),
                         [](const auto &info) {
                             const Sam600ReportCase c = sam600ReportCases()[std::get<0>(info.param)];
                             return std::string(c.cls).substr(13) + c.variant + std::get<1>(info.param);
                         });

} // namespace
} // namespace commstest
