// The SAM650 family's programs over the link against the simulated register:
// each program that travels is sent, then received back into its emptied
// table, which then builds the very blocks the register holds (the
// composites through their parts); and a poll of every report kind stored
// into its rows and one AllPolls row.
#include <functional>

#include "comms/tests/exchange_fixture.h"
#include "comms/tests/sam650_poll.h"
#include "framework/block_file.h"
#include "models/sam650/model.h"

namespace commstest {
namespace {

// Two test patterns run here on the same register setup. The parameterised suites take one program
// or one report at a time, while the composite tests call a shared helper that fills several
// tables, sends, empties them, receives and rebuilds the blocks. In every exchange the outcome is
// waited for before the register or the tables are inspected.
class Sam650Exchange : public ExchangeTest, public ::testing::WithParamInterface<ProgramCase> {
protected:
    void SetUp() override { start("tEcrSam650V081", "650"); }
};

TEST_P(Sam650Exchange, AProgramSentComesBackAsTheRegisterHoldsIt)
{
    expectSentAndReceivedBack(GetParam());
}

// The PLU code is written as a double because 4006381333931 does not fit 32 bits; a double still
// holds it exactly. Test names drop the 13 characters of "tEcrPrgSam650", so the first case is
// named Plu, and what remains must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Programs, Sam650Exchange,
    ::testing::Values(ProgramCase{"tEcrPrgSam650Plu",
                                  NumberedRows("Number", 21, {{"PLU Code", 4006381333931.0}, {"Price 1", 1.25}})},
                      ProgramCase{"tEcrPrgSam650Clrk", NumberedRows("Number", 3, {{"Description", "ANN"}, {"Code", 12}})},
                      ProgramCase{"tEcrPrgSam650Grp020", NumberedRows("Number", 2, {{"Description", "G"}, {"KV Color", 3}})},
                      ProgramCase{"tEcrPrgSam650Stk", NumberedRows("Number", 2, {{"Code", 7.0}, {"Total", -2.5}})},
                      ProgramCase{"tEcrPrgSam650Tax058", NumberedRows("Tax Num", 4, {{"Tax Type", 0}, {"Tax Rate", 8.25}})},
                      ProgramCase{"tEcrPrgSam650Prnt081", {{{"Home Curr Symbol", "$"}, {"CopyDataTranRcpt", 2}}}},
                      ProgramCase{"tEcrPrgSam650Sys081", {{{"Beeper Active", true}, {"Tender Validation", 1}}}},
                      ProgramCase{"tEcrPrgSam650Fnct33",
                                  NumberedRows("Number", 100, {{"Description", "KEY"}, {"Price", 1.25}, {"Status1", 3}})}),
    [](const auto &info) { return std::string(info.param.Class).substr(13); });

// ---------------------------------------------------------------------------
// Polls

std::string name12(const std::string &s)
{
    // Pads with NULs to 12 bytes: "ITEM" gets eight. A name longer than 12 would make the unsigned
    // subtraction wrap round, and the string constructor would throw.
    return s + std::string(12 - s.size(), '\0');
}

// Cases are filled by position, so a new field belongs after the defaulted ones. The count and the
// size of a block are separate fields so that a case can make them disagree, and rows need not
// equal the number of records: one group record below gives 3 rows.
struct Sam650ReportCase {
    const char *rom, *cls;
    int recsPerBlk;
    std::vector<std::string> records;
    int perBlock;   // records a block
    int rows;
    const char *variant = "";   // the case's name after class and firmware
    bool refused = false;       // the poll fails, its retry counted right stores the rows
};

std::vector<std::string> repeat(const std::string &record, int n)
{
    return std::vector<std::string>(std::size_t(n), record);
}

// One record of 124 bytes: twenty 4-byte values, then twenty 2-byte values, of which only the
// first of each is non-zero (4 + 76 and 2 + 38 bytes), then four closing bytes. The twenty entries
// are why two of these records are expected as 40 rows.
std::string clerkTime()
{
    return le(240315, 4) + std::string(76, '\0') + le(905, 2) + std::string(38, '\0') + le(7, 2) + "\x05\x01";
}

// A 32-byte record: the 12-byte name, then five 4-byte values. The code is the second of them, at
// offset 16, and is all that differs between records.
std::string plu024(int code)
{
    return name12("ITEM") + le(0, 4) + le(std::uint64_t(code), 4) + le(150, 4) + le(0, 4) + le(250, 4);
}

std::vector<Sam650ReportCase> sam650ReportCases()
{
    // Worked through: 25 records at 10 a block go as 10, 10 and 5, which a count of 10 allows.
    // With 30 records a count of 11 is refused, as the first block holds 10 and others follow. In
    // the Clrk023 case a block is three strings, a name and two totals, yet its count is 2.
    return {
        {"tEcrSam650V081", "tEcrRptSam650Fncl", 25, numbered(75), 25, 75},
        // The first block's count against the records its blocks hold: only
        // a last block, or a lone one, may hold fewer than it counts.
        {"tEcrSam650V081", "tEcrRptSam650Fncl", 11, numbered(30), 10, 30, "CountOneMore", true},
        {"tEcrSam650V081", "tEcrRptSam650Fncl", 9, numbered(30), 10, 30, "CountOneLess", true},
        {"tEcrSam650V081", "tEcrRptSam650Fncl", 11, numbered(10), 10, 10, "OneBlockShort"},
        {"tEcrSam650V081", "tEcrRptSam650Fncl", 10, numbered(25), 10, 25, "LastBlockShort"},
        {"tEcrSam650V081", "tEcrRptSam650Time", 13, numbered(25), 13, 25},
        {"tEcrSam650V081", "tEcrRptSam650Day", 16, numbered(32), 16, 32},
        {"tEcrSam650V081", "tEcrRptSam650Grp023", 3,
         {name12("MEAT") + countTotal(1, 100) + name12("FISH") + countTotal(2, 200) + countTotal(3, 300)}, 1, 3},
        {"tEcrSam650V081", "tEcrRptSam650Plu024", 2, {plu024(1), plu024(2), plu024(3)}, 2, 3},
        {"tEcrSam650V081", "tEcrRptSam650PluByGroup024", 2, {plu024(1), plu024(2), plu024(3)}, 2, 3},
        {"tEcrSam650V081", "tEcrRptSam650Stk024", 5, repeat(name12("S") + le(9, 8) + le(100, 4), 1), 5, 1},
        {"tEcrSam650V081", "tEcrRptSam650Clrk023", 2,
         {name12("ANN"), countTotal(1, 1), countTotal(2, 2), name12("BOB"), countTotal(3, 3), countTotal(4, 4)}, 3,
         6},
        {"tEcrSam650V081", "tEcrRptSam650ClrkTm", 1, repeat(clerkTime(), 2), 1, 40},
        {"tEcrSam650V081", "tEcrRptSam650OpnTbl023", 4,
         repeat(name12("ANN") + le(7, 4) + "\x01" + le(250, 4), 2), 4, 2},
        {"tEcrSam650V016", "tEcrRptSam650Grp", 4, numbered(6), 4, 6},
        {"tEcrSam650V016", "tEcrRptSam650Plu", 4, repeat(le(0, 4) + le(5, 4) + countTotal(1, 2), 1), 4, 1},
        {"tEcrSam650V016", "tEcrRptSam650Clrk", 3, numbered(6), 3, 6},
        {"tEcrSam650V016", "tEcrRptSam650OpnTbl", 4, repeat(le(7, 4) + "\x01" + le(250, 4), 3), 4, 3},
    };
}

// The parameter is an index into the case list plus a block fault. The list is rebuilt at each
// call, so it must come out in the same order every time, or the setup, the test body and the test
// name would speak of different cases.
class Sam650Poll : public Sam650PollTest,
                   public ::testing::WithParamInterface<std::tuple<std::size_t, const char *>> {
protected:
    void SetUp() override { start(sam650ReportCases()[std::get<0>(GetParam())].rom, "650"); }
};

TEST_P(Sam650Poll, AReportPolledIsStoredAsItsRowsAndOneAllPollsRow)
{
    // Copied by value: the vector is a temporary, and a reference to its element would dangle
    // after this statement.
    const Sam650ReportCase c = sam650ReportCases()[std::get<0>(GetParam())];
    expectPolled(report(c.cls), c.records, c.recsPerBlk, c.perBlock, c.rows, std::get<1>(GetParam()), c.refused);
}

// Every report case runs with every block fault, so one more line in the case list adds as many
// tests as there are faults.
INSTANTIATE_TEST_SUITE_P(Reports, Sam650Poll,
                         ::testing::Combine(::testing::Range<std::size_t>(0, sam650ReportCases().size()),
                                            ::testing::ValuesIn(PollBlockFaults())),
                         [](const auto &info) {
                             const Sam650ReportCase c = sam650ReportCases()[std::get<0>(info.param)];
                             // Gives names such as Fncl_V081CountOneMore, followed by the fault.
                             // Cases sharing class and firmware need different variants, since
                             // test names must be unique.
                             return std::string(c.cls).substr(13) + "_" + std::string(c.rom).substr(10) +
                                    c.variant + std::get<1>(info.param);
                         });

// A composite goes as one program: its block is assembled from the parts'
// tables, and a receive refills every part.
class Sam650CompositeExchange : public ExchangeTest {
protected:
    void SetUp() override { start("tEcrSam650V081", "650"); }

    // BeforeResend prepares the received tables for a send that must give the held bytes again.
    void sendAndReceive(const char *Composite, const char *OwnColumn, const std::vector<std::pair<const char *, Row>> &Parts,
                        const std::function<void()> &BeforeResend = {})
    {
        // Call this once per test and last: the outcomes are counted from the start of the test,
        // the send being the first and the receive the second, and a failed ASSERT leaves only
        // this helper, not the test.
        tEcrPrg &prg = program(Composite);
        fill(prg.OpenPrgTable(), {{{OwnColumn, 0}}});
        prg.OpenPrgTable().Close();
        for (const auto &[part, row] : Parts) {
            fill(program(part).OpenPrgTable(), {row});
            program(part).OpenPrgTable().Close();
        }
        link_->SndPrg(prg);
        ASSERT_TRUE(waitOutcomes(1, 8000));
        EXPECT_EQ(outcomes_[0].second, MpmSuccessfull) << log_.Text();
        const std::string key(1, char(prg.GetPrgCode()));
        prg.PrgFlFromTbl(scratch(), true);
        const std::vector<std::string> held = reg_->Program(key);
        // Whole blocks are compared, with no header bytes taken off.
        EXPECT_EQ(held, ReadBlockFile(scratch()).Blocks);

        // The composite's own table and each part's are emptied, so rows found later can only have
        // come from the receive.
        fill(prg.OpenPrgTable(), {});
        prg.OpenPrgTable().Close();
        for (const auto &[part, row] : Parts) {
            fill(program(part).OpenPrgTable(), {});
            program(part).OpenPrgTable().Close();
        }
        link_->GetPrg(prg);
        ASSERT_TRUE(waitOutcomes(2, 8000));
        EXPECT_EQ(outcomes_[1].second, MpmSuccessfull) << log_.Text();
        EXPECT_EQ(rowCount(prg), 1);
        for (const auto &[part, row] : Parts)
            EXPECT_GT(rowCount(program(part)), 0) << part;
        if (BeforeResend)
            BeforeResend();
        // Nothing travels a second time; the blocks are only built into the scratch file and
        // compared with those held since the send.
        prg.PrgFlFromTbl(scratch(), true);
        EXPECT_EQ(ReadBlockFile(scratch()).Blocks, held);
    }
};

TEST_F(Sam650CompositeExchange, DateTimeMiscIsSentAndReceivedThroughItsParts)
{
    sendAndReceive("tEcrPrgSam650DtTmMisc", "Dummy",
                   {{"tEcrPrgSam650NLU", {{"Number", 3}, {"PLU Code", 4006381333931.0}}},
                    {"tEcrPrgSam650TareWt", {{"Number", 1}, {"Tare Weight", 0.57}}},
                    {"tEcrPrgSam650ComOptPort243", {{"Device Function", 11}, {"RetryTime", 30}}},
                    {"tEcrPrgSam650DtTm45", {{"Computer", 1}, {"Date", db::Value::DateTime(40000)}}}},
                   // A received date and time goes out again only when marked to be sent.
                   [this] {
                       // The same values as in the first send, since the rebuilt block must match
                       // the held bytes.
                       fill(program("tEcrPrgSam650DtTm45").OpenPrgTable(),
                            {{{"Computer", 1}, {"Date", db::Value::DateTime(40000)}}});
                       program("tEcrPrgSam650DtTm45").OpenPrgTable().Close();
                   });
}

TEST_F(Sam650CompositeExchange, DescriptorsAreSentAndReceivedThroughTheirParts)
{
    // No preparation is passed, so the received tables must give the held bytes just as they
    // stand.
    sendAndReceive("tEcrPrgSam650Descriptors", "No Use",
                   {{"tEcrPrgSam650Logo", {{"Preamble Desc 1", "WELCOME"}}},
                    {"tEcrPrgSam650FnclDesc", {{"Number", 1}, {"Descriptor", "+PLU TTL"}}},
                    {"tEcrPrgSam650CshrDesc", {{"Number", 2}, {"Descriptor", "ANN"}}}});
}

} // namespace
} // namespace commstest
