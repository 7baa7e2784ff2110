// SAM6500 report polls over the link against the simulated register: logon
// (which loads the memory allocation), then X and Z reads of each report
// kind on the latest firmware and an older one, each stored as its rows and
// one AllPolls row; a Z read empties the register's totals.
#include "comms/tests/exchange_fixture.h"
#include "framework/all_polls.h"
#include "models/sam6500/model.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/simreg/profiles.h"

namespace commstest {
namespace {

// Value as Len bytes of packed BCD; Signed: the last nibble C or D.
std::string bcd(std::int64_t Value, int Len, bool Signed = true)
{
    std::uint64_t m = std::uint64_t(Value < 0 ? -Value : Value);
    std::string nibbles(std::size_t(2 * Len), 0);
    int i = 2 * Len - 1;
    if (Signed)
        nibbles[std::size_t(i--)] = Value < 0 ? 0xD : 0xC;
    for (; i >= 0; --i, m /= 10)
        nibbles[std::size_t(i)] = char(m % 10);
    std::string out;
    for (int k = 0; k < Len; ++k)
        out += char((nibbles[std::size_t(2 * k)] << 4) | nibbles[std::size_t(2 * k + 1)]);
    return out;
}

// The register's memory record with the Z3 area on or off.
std::string memoryRecord(bool Z3)
{
    std::string r("\x02\x37\x12\x25\x98", 5);
    r += std::string("\x00\x01\x00\x00\x00\x42\x01\x00\x00\x00\x50\x00\x00\x02\x00\x00\x01\x99\x01\x28", 20);
    r += Z3 ? '\x01' : '\x00';
    r += std::string("\x00\x01", 2);
    return r + std::string(10, '\0');
}

// The header block's bytes from stored byte 9: area, poll type, a spare
// byte, date and time, Z counter, transaction number, a byte, the state.
std::string header(char Type)
{
    return std::string(1, '\x01') + Type + '\0' + bcd(24, 1, false) + bcd(5, 1, false) + bcd(10, 1, false) +
           bcd(18, 1, false) + bcd(45, 1, false) + bcd(17, 2, false) + bcd(4321, 3, false) + '\x03' +
           std::string("1100\0" "0221111111", 16);
}

std::string pairs(int Count, bool Z3)
{
    std::string out;
    for (int p = 0; p < Count; ++p)
        out += bcd(p + 1, Z3 ? 6 : 5) + bcd((p + 1) * 100 + 1, Z3 ? 8 : 7);
    return out;
}

struct PollCase {
    const char *cls;
    // The record blocks after the header block; the register numbers a
    // block's records by its place, so block k (from 1) holds k records.
    std::vector<std::string> records;
    int rows;
    bool z3;
};

std::string plu(int Number)
{
    return bcd(Number, 7, false) + bcd(100, 5) + bcd(250, 7) + bcd(0, 5) + bcd(0, 5);
}

std::vector<PollCase> pollCases()
{
    return {
        {"tEcrRptSamFinancial", {pairs(83, false)}, 1, false},
        {"tEcrRptSamFinancial", {pairs(83, true)}, 1, true},
        {"tEcrRptSamDaily", {pairs(31, true)}, 1, true},
        {"tEcrRptSamTime", {pairs(48, false)}, 1, false},
        {"tEcrRptSamGrandTotal", {bcd(123456, 8) + bcd(12345, 8) + bcd(-100, 8)}, 1, false},
        {"tEcrRptSamPLU", {plu(1), plu(2) + plu(3)}, 3, false},
        {"tEcrRptSamClerkTime", {bcd(7, 5, false) + bcd(830, 3, false) + bcd(100, 5, false)}, 1, false},
    };
}

class Sam6500Poll : public ExchangeTest, public ::testing::WithParamInterface<std::tuple<std::size_t, const char *>> {
protected:
    tEcrSam6500 &model() { return dynamic_cast<tEcrSam6500 &>(*machine_->GetEcr()); }
};

TEST_P(Sam6500Poll, XAndZReadsStoreTheRowsAndOneAllPollsRowEach)
{
    const PollCase c = pollCases()[std::get<0>(GetParam())];
    start(std::get<1>(GetParam()), "6500");
    reg_->SetProgram("\x43", {memoryRecord(c.z3)});
    link_->Logon();
    ASSERT_TRUE(waitOutcomes(1, 8000));
    link_->LogonDone();
    ASSERT_EQ(model().Z3Allocated, c.z3);

    tEcrRpt &rpt = report(c.cls);
    const std::string key = simreg::reportKey(reg_->GetProfile(), 0, rpt.GetRptCode());
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        std::vector<std::string> blocks{header(mode ? 'Z' : 'X')};
        blocks.insert(blocks.end(), c.records.begin(), c.records.end());
        reg_->SetReport(key, blocks);
        rpt.SetIntOpt(5, mode);
        const std::size_t before = outcomes_.size();
        link_->ReadRpt(rpt);
        ASSERT_TRUE(waitOutcomes(before + 1, 8000));
        EXPECT_EQ(outcomes_.back().second, MpmSuccessfull) << log_.Text();
        settle();
        EXPECT_EQ(allPollsRows(), mode + 1);
        EXPECT_EQ(rowCount(rpt), c.rows * (mode + 1));
        EXPECT_EQ(reg_->Resets(key), mode);
    }
    OpenAllPolls();
    db::Table &polls = dmAllPolls()->tblAllPolls;
    polls.Last();
    EXPECT_EQ(polls.FieldByName("EcrRptClass").AsString(), c.cls);
    EXPECT_EQ(polls.FieldByName("Poll Type").AsString(), "Z");
    EXPECT_EQ(polls.FieldByName("Polled Area").AsString(), "AREA 2");
    EXPECT_EQ(polls.FieldByName("Misc Info 1").AsInteger(), 4321);
}

INSTANTIATE_TEST_SUITE_P(Reports, Sam6500Poll,
                         ::testing::Combine(::testing::Range<std::size_t>(0, pollCases().size()),
                                            ::testing::Values("tEcrSam6500V0237", "tEcrSam6500V0231")),
                         [](const auto &info) {
                             return std::string(pollCases()[std::get<0>(info.param)].cls).substr(10) +
                                    (pollCases()[std::get<0>(info.param)].z3 ? "Z3" : "") +
                                    std::string(std::get<1>(info.param)).substr(11);
                         });

// A register with the Z3 area whose memory was not loaded: the poll fails and stores nothing.
TEST_F(ExchangeTest, AFinancialPollOfTheOtherWidthFailsAndStoresNothing)
{
    start("tEcrSam6500V0237", "6500");
    tEcrRpt &rpt = report("tEcrRptSamFinancial");
    reg_->SetReport(simreg::reportKey(reg_->GetProfile(), 0, rpt.GetRptCode()), {header('X'), pairs(83, true)});
    link_->ReadRpt(rpt);
    ASSERT_TRUE(waitOutcomes(1, 8000));
    EXPECT_EQ(outcomes_[0].second, MpmFailed);
    settle();
    EXPECT_EQ(allPollsRows(), 0);
    EXPECT_EQ(rowCount(rpt), 0);
}

} // namespace
} // namespace commstest
