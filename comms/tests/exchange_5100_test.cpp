// The SAM5100 exchanges against the simulated register.
#include <algorithm>
#include <filesystem>
#include <optional>

#include "comms/tests/exchange_fixture.h"
#include "framework/block_file.h"
#include "framework/component.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "models/sam5100/programs/prg_sam5100.h"

namespace commstest {
namespace {

const std::string kPluKey0 = bytes({0, 0, 1});

std::string pluKey(int code)
{
    return bytes({code, 0, 1});
}

class Sam5100Exchange : public ExchangeTest {
protected:
    using ExchangeTest::ExchangeTest;
    void SetUp() override { start("tEcrSam510037", "5100"); }

    tEcrPrgSam5100 &plu() { return static_cast<tEcrPrgSam5100 &>(program("tEcrPrgSam5100PLU")); }

    // PLUs 1 to Count, each priced its number in cents.
    void fillPlu(int Count, int PriceFrom = 0)
    {
        std::vector<Row> rows;
        for (int i = 1; i <= Count; ++i)
            rows.push_back({{"PLU Number", i}, {"Price", (PriceFrom + i) / 100.0}, {"PLU Type", 0}});
        fill(plu().OpenPrgTable(), rows);
        plu().OpenPrgTable().Close();
    }

    // The register's memory of the ten PLU codes as the SAM5100 class writes them.
    std::vector<std::vector<std::string>> pluCodesOfTable()
    {
        std::vector<std::vector<std::string>> codes;
        for (int code = 0; code <= 9; ++code) {
            plu().CodeNum = std::uint8_t(code);
            plu().PrgFlFromTbl(scratch(), true);
            codes.push_back(ReadBlockFile(scratch()).Blocks);
        }
        plu().CodeNum = 0;
        plu().DiscardPendingSnt();
        return codes;
    }

    void pluMemoryFromTable()
    {
        const auto codes = pluCodesOfTable();
        for (int code = 0; code <= 9; ++code)
            reg_->SetProgram(pluKey(code), codes[std::size_t(code)]);
    }

    // Report blocks of Count 8-byte records, 15 to a block.
    static std::vector<std::string> reportBlocks(int Count, int Seed)
    {
        std::vector<std::string> blocks;
        for (int i = 0; i < Count; i += 15) {
            std::string block;
            for (int r = i; r < std::min(Count, i + 15); ++r)
                block += bytes({0, 0, 0, (r + Seed) & 0x7F, 0, 0, 0x01, r & 0xFF});
            blocks.push_back(block);
        }
        return blocks;
    }

    tEcrRpt &financial() { return report("tEcrRptSam5100Financial"); }
};

TEST_F(Sam5100Exchange, LogonReceivesTheOpeningProgram)
{
    reg_->SetProgram(bytes({0, 0, 8}), {std::string(28, '\x01')});
    link_->Logon();
    ASSERT_TRUE(waitOutcomes(1));
    EXPECT_EQ(outcomes_[0], std::make_pair(12, MpmSuccessfull));
    EXPECT_EQ(frames(1)[0].substr(0, 29), "10 02 0B 01 02 00 00 08 01 00") << "receive request of address 00 00 08";
    EXPECT_EQ(rowCount(program("tEcrPrgSam5100Default")), 1);
    link_->LogonDone();
    EXPECT_TRUE(ClassIs(link_->FPrg, "tEcrPrgSam5100Default")) << "the opening program stays the link's program";
}

TEST_F(Sam5100Exchange, TenCodePluReceiveIsOneStore)
{
    fillPlu(1000, 5);
    pluMemoryFromTable();
    fillPlu(3);
    link_->GetPrg(plu());
    ASSERT_TRUE(waitOutcomes(1, 20000));
    EXPECT_EQ(outcomes_[0].second, MpmSuccessfull) << log_.Text();
    EXPECT_EQ(outcomes_.size(), 1u);
    EXPECT_NE(log_.Text().find("Working code 9"), std::string::npos);
    EXPECT_EQ(log_.Text().find("Working code 10"), std::string::npos);
    db::Table &t = plu().OpenPrgTable();
    EXPECT_EQ(t.RecordCount(), 1000);
    t.Last();
    EXPECT_EQ(t.FieldByName("PLU Number").AsInteger(), 1000);
    EXPECT_DOUBLE_EQ(t.FieldByName("Price").AsFloat(), 10.05);
    t.Close();
    EXPECT_EQ(reg_->Program(pluKey(0)).size(), 10u);
}

TEST_F(Sam5100Exchange, AFailureAtCodeSevenLeavesTheTableAsItWas)
{
    fillPlu(1000, 5);
    pluMemoryFromTable();
    fillPlu(3);
    const auto before = rows(plu());
    // Every copy of the second block of the eighth transfer arrives damaged.
    reg_->AddFault({simreg::Fault::FlipBit, 7, 1, -1, 20, 0, {}, 5});
    link_->GetPrg(plu());
    ASSERT_TRUE(waitOutcomes(1, 20000));
    EXPECT_EQ(outcomes_[0].second, MpmFailed);
    EXPECT_NE(log_.Text().find("Working code 7"), std::string::npos);
    EXPECT_EQ(log_.Text().find("Working code 8"), std::string::npos);
    EXPECT_EQ(rows(plu()), before);
    settle();
    EXPECT_EQ(outcomes_.size(), 1u);
}

TEST_F(Sam5100Exchange, TwoSendsOfOneProgramObjectWriteTheSameMemory)
{
    fillPlu(1000);
    const auto expected = pluCodesOfTable();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const double lastSntBefore = plu().LastSnt();
        link_->SndPrg(plu());
        ASSERT_TRUE(waitOutcomes(std::size_t(round + 1), 20000));
        EXPECT_EQ(outcomes_.back().second, MpmSuccessfull) << log_.Text();
        for (int code = 0; code <= 9; ++code)
            EXPECT_EQ(reg_->Program(pluKey(code)), expected[std::size_t(code)]) << "code " << code;
        EXPECT_GT(plu().LastSnt(), lastSntBefore) << "the register took the whole program";
        settle();
    }
    EXPECT_EQ(reg_->Sent().size(), 20u);
}

TEST_F(Sam5100Exchange, ASendOfAValueThatDoesNotFitSendsNothing)
{
    fillPlu(2);
    db::Table &t = plu().OpenPrgTable();
    t.Last();
    t.Edit();
    t.FieldByName("Price").SetAsFloat(1e12);
    t.Post();
    t.Close();
    link_->SndPrg(plu());
    ASSERT_TRUE(waitOutcomes(1));
    EXPECT_EQ(outcomes_[0].second, MpmFailed);
    EXPECT_EQ(plu().LastSnt(), 0);
    EXPECT_TRUE(reg_->FramesHeard().empty());
    EXPECT_NE(log_.Lines().back().find("F"), std::string::npos);
}

// A break of 65535, which typing refuses, restored from a text backup: sent
// as FF FF it would end the register's break table there and lose the
// breaks after it. The send names it and the register gets nothing of the
// program; the greatest break the table takes goes out as it is.
TEST_F(Sam5100Exchange, ARestoredBreakThatWouldEndTheBreakTableFailsTheSendNamingIt)
{
    tEcrPrg &tax = program("tEcrPrgSam5100TaxTable");
    const std::string header = "\"Tax Num\",\"Tax Type\",\"Break 1\",\"Break 2\"\r\n1,1,150,300\r\n";
    restore(tax, header + "2,1,65535,150\r\n");
    link_->SndPrg(tax);
    ASSERT_TRUE(waitOutcomes(1));
    EXPECT_EQ(outcomes_[0].second, MpmFailed);
    EXPECT_NE(log_.Text().find("Cannot convert Tax Table, row 2, column Break 1: 65535 ends the register's break table"),
              std::string::npos)
        << log_.Text();
    EXPECT_TRUE(reg_->FramesHeard().empty()) << "no block of the program";
    EXPECT_TRUE(reg_->Sent().empty());
    EXPECT_EQ(tax.LastSnt(), 0);
    settle();

    restore(tax, header + "2,1,65534,150\r\n");
    link_->SndPrg(tax);
    ASSERT_TRUE(waitOutcomes(2));
    EXPECT_EQ(outcomes_[1].second, MpmSuccessfull) << log_.Text();
    const std::vector<std::string> held = reg_->Program(bytes({0, 0, 6}));
    ASSERT_EQ(held.size(), 2u);
    // Breaks 1 to 3 of tax 2: 65534, 150 and the table's end.
    EXPECT_EQ(hex(held[1].substr(18, 6)), "FF FE 00 96 FF FF");
}

// A rate tax sends no breaks: breaks a restore left in its row (one of
// 65535, which would end a break table) stay in the table, show nowhere and
// stop no send, and the register holds the tax as the host shows it, with
// no break; a receive brings back what the host showed.
TEST_F(Sam5100Exchange, ARateTaxsBreaksShowNowhereAndTheRegisterHoldsNone)
{
    tEcrPrg &tax = program("tEcrPrgSam5100TaxTable");
    restore(tax, "\"Tax Num\",\"Tax Type\",\"Tax Rate\",\"Break 1\",\"Break 2\"\r\n"
                 "1,0,6.25,5,65535\r\n2,1,0,150,300\r\n");
    const auto shown = [&](int Number, const char *Column) {
        db::Table &t = tax.OpenPrgTable();
        EXPECT_TRUE(t.FindKey({Number}));
        const std::string text = t.FieldByName(Column).ShownText(true);
        t.Close();
        return text;
    };
    EXPECT_EQ(shown(1, "Break 1"), "");
    EXPECT_EQ(shown(1, "Break 2"), "");
    EXPECT_EQ(shown(2, "Break 1"), "150");
    link_->SndPrg(tax);
    ASSERT_TRUE(waitOutcomes(1));
    EXPECT_EQ(outcomes_[0].second, MpmSuccessfull) << log_.Text();
    const std::vector<std::string> held = reg_->Program(bytes({0, 0, 6}));
    ASSERT_EQ(held.size(), 2u);
    // Tax 1: no break; tax 2: 150, 300 and the table's end.
    EXPECT_EQ(hex(held[0].substr(18, 6)), "00 00 00 00 00 00");
    EXPECT_EQ(hex(held[1].substr(18, 6)), "00 96 01 2C FF FF");
    db::Table &kept = tax.OpenPrgTable();
    ASSERT_TRUE(kept.FindKey({1}));
    EXPECT_EQ(kept.FieldByName("Break 1").AsInteger(), 5);
    kept.Close();
    settle();

    link_->GetPrg(tax);
    ASSERT_TRUE(waitOutcomes(2));
    EXPECT_EQ(outcomes_[1].second, MpmSuccessfull) << log_.Text();
    EXPECT_EQ(shown(1, "Break 1"), "");
    EXPECT_EQ(shown(1, "Tax Rate"), "6.25");
    EXPECT_EQ(shown(2, "Break 1"), "150");
}

// A PLU price with more decimals than the register keeps, left by a restore
// (a price list made elsewhere): the send names the row, the column, the
// price and what the register would hold, its event fails at once, and the
// register keeps the PLU file it held: nothing of the program reaches it.
TEST_F(Sam5100Exchange, ARestoredPriceWithMoreDecimalsThanTheRegisterKeepsFailsTheSendAndTheRegisterKeepsItsPlus)
{
    fillPlu(3);
    pluMemoryFromTable();
    const auto memory = [&] {
        std::vector<std::vector<std::string>> held;
        for (int code = 0; code <= 9; ++code)
            held.push_back(reg_->Program(pluKey(code)));
        return held;
    };
    const auto before = memory();
    restore(plu(), "\"PLU Number\",\"Price\",\"PLU Type\"\r\n1,1.006,0\r\n2,0.02,0\r\n3,0.03,0\r\n");
    link_->SndPrg(plu());
    ASSERT_TRUE(waitOutcomes(1));
    EXPECT_EQ(outcomes_[0].second, MpmFailed);
    EXPECT_NE(log_.Text().find("Cannot convert PLU, row 1, column Price: 1.006 has more decimals than the register "
                               "keeps: it would hold 1.00"),
              std::string::npos)
        << log_.Text();
    EXPECT_TRUE(reg_->FramesHeard().empty()) << "no block of the program";
    EXPECT_TRUE(reg_->Sent().empty());
    EXPECT_EQ(memory(), before);
    EXPECT_EQ(plu().LastSnt(), 0);
    settle();
    EXPECT_EQ(outcomes_.size(), 1u) << "not tried again";
}

// The register numbers its 20 groups by their place in the transfer: a group
// table whose rows do not fill their own places (restored, or changed by
// another program) is refused by name and the register keeps its groups,
// while the table as received goes back byte for byte.
TEST_F(Sam5100Exchange, AGroupTableWhoseRowsLeaveTheirPlacesIsRefusedAndTheRegisterKeepsItsGroups)
{
    const std::string address = bytes({0, 0, 4});
    std::string flags;
    for (int group = 0; group < 20; ++group)
        flags += char(group % 4);
    reg_->SetProgram(address, {flags});
    tEcrPrg &groups = program("tEcrPrgSam5100Groups");
    link_->GetPrg(groups);
    ASSERT_TRUE(waitOutcomes(1));
    ASSERT_EQ(outcomes_[0].second, MpmSuccessfull) << log_.Text();
    ASSERT_EQ(rowCount(groups), 20);
    settle();

    link_->SndPrg(groups);
    ASSERT_TRUE(waitOutcomes(2));
    EXPECT_EQ(outcomes_[1].second, MpmSuccessfull) << log_.Text();
    EXPECT_EQ(reg_->Program(address), std::vector<std::string>{flags}) << "the table as received sends byte-equal";
    settle();

    // A backup of the received groups with group From numbered To (none: left out).
    const auto backup = [](int From, std::optional<int> To) {
        std::string text = "\"Group Number\",\"Not Add To Grp Ttl\",\"KP Item\"\r\n";
        for (int group = 1; group <= 20; ++group) {
            if (group == From && !To)
                continue;
            const int bits = (group - 1) % 4;
            text += std::to_string(group == From ? *To : group) + "," + ((bits & 1) ? "True" : "False") + "," +
                    ((bits & 2) ? "True" : "False") + "\r\n";
        }
        return text;
    };
    const struct {
        const char *what;
        std::string backup;
        const char *refusal;
    } cases[] = {
        {"group 1 as 25", backup(1, 25), "Cannot convert Group, row 20, column Group Number: the value is not between 1 and 20"},
        {"group 4 missing", backup(4, std::nullopt),
         "Cannot convert Group, row 4, column Group Number: no row holds 4; the register numbers the records by their "
         "place and would take this row as 4"},
        {"group 1 as 0", backup(1, 0), "Cannot convert Group, row 1, column Group Number: the value is not between 1 and 20"},
    };
    std::size_t outcomes = outcomes_.size();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        restore(groups, c.backup);
        const std::size_t heard = reg_->FramesHeard().size(), sent = reg_->Sent().size();
        const double lastSnt = groups.LastSnt();
        link_->SndPrg(groups);
        ASSERT_TRUE(waitOutcomes(++outcomes));
        EXPECT_EQ(outcomes_.back().second, MpmFailed);
        EXPECT_NE(log_.Text().find(c.refusal), std::string::npos) << log_.Text();
        EXPECT_EQ(reg_->FramesHeard().size(), heard) << "no block of the program";
        EXPECT_EQ(reg_->Sent().size(), sent);
        EXPECT_EQ(reg_->Program(address), std::vector<std::string>{flags}) << "the register keeps its groups";
        EXPECT_EQ(groups.LastSnt(), lastSnt);
        settle();
    }
}

// The report reads: one table of cases.
struct Sam5100ReadCase {
    const char *name;
    int mode;
    int records;
    // A fault on the register's answer.
    std::vector<simreg::Fault> faults;
    tMpMessage outcome;
    int pollRows;
    int closingRequests;
    int resets;
    const char *progress = "";  // a piece of the progress log
};

class Sam5100Read : public Sam5100Exchange, public ::testing::WithParamInterface<Sam5100ReadCase> {};

TEST_P(Sam5100Read, StoresAtMostOncePerPoll)
{
    const Sam5100ReadCase &c = GetParam();
    const std::string key = simreg::reportKey(reg_->GetProfile(), 0, 1);
    reg_->SetReport(key, reportBlocks(c.records, 3));
    for (const simreg::Fault &f : c.faults)
        reg_->AddFault(f);
    financial().SetIntOpt(5, c.mode);
    link_->ReadRpt(financial());
    ASSERT_TRUE(waitOutcomes(1, 8000));
    EXPECT_EQ(outcomes_[0].second, c.outcome) << log_.Text();
    settle();
    EXPECT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(allPollsRows(), c.pollRows);
    const auto frames = this->frames(1);
    const auto closing = std::count_if(frames.begin(), frames.end(), [](const std::string &f) {
        return f.rfind("10 02 0B 01 03 02 00 01", 0) == 0;
    });
    EXPECT_EQ(closing, c.closingRequests);
    EXPECT_EQ(reg_->Resets(key), c.resets);
    EXPECT_NE(log_.Text().find(c.progress), std::string::npos) << log_.Text();
    if (c.pollRows == 1) {
        EXPECT_EQ(rowCount(financial()), c.records);
    }
}

using simreg::Fault;

INSTANTIATE_TEST_SUITE_P(
    Reads, Sam5100Read,
    ::testing::Values(
        Sam5100ReadCase{"X", 0, 40, {}, MpmSuccessfull, 1, 0, 0},
        Sam5100ReadCase{"Z", 1, 40, {}, MpmSuccessfull, 1, 1, 1},
        Sam5100ReadCase{"ZOneBlock", 1, 10, {}, MpmSuccessfull, 1, 1, 1},
        Sam5100ReadCase{"ZBadThirdBlock", 1, 40, {{Fault::FlipBit, -1, 2, -1, 12, 1, {}, 5}}, MpmFailed, 0, 0, 0},
        Sam5100ReadCase{"ZEarlyEot", 1, 40, {{Fault::EotForBlock, -1, 1, -1, 0, 0, {}, 1}}, MpmFailed, 0, 0, 0},
        Sam5100ReadCase{"XEarlyEot", 0, 40, {{Fault::EotForBlock, -1, 2, -1, 0, 0, {}, 1}}, MpmFailed, 0, 0, 0},
        Sam5100ReadCase{"ZRepeatedBlock", 1, 40, {{Fault::Duplicate, -1, 1, -1, 0, 0, {}, 1}}, MpmSuccessfull, 1, 1, 1},
        Sam5100ReadCase{"ZRepeatedLastBlock", 1, 40, {{Fault::Duplicate, -1, 2, -1, 0, 0, {}, 1}}, MpmSuccessfull, 1, 1, 1},
        Sam5100ReadCase{"ZNakedRequest", 1, 40, {{Fault::Nak, -1, -1, 0, 0, 0, {}, 2}}, MpmSuccessfull, 1, 1, 1},
        // A refused request: nothing read, the poll failed, no reset asked.
        Sam5100ReadCase{"ZErrorStatus", 1, 40, {{Fault::StatusChar, -1, -1, 0, 0, 0, "E", 1}}, MpmFailed, 0, 0, 0,
                        "Allocation Error F"},
        Sam5100ReadCase{"ZRepeatedFirstBlock", 1, 40, {{Fault::Repeat, -1, 0, -1, 0, 0, {}, 1}}, MpmSuccessfull, 1, 1,
                        1},
        // The closing request refused: sent again, ten times at most.
        Sam5100ReadCase{"ZResetRefusedOnce", 1, 40, {{Fault::RefuseReset, -1, -1, -1, 0, 0, {}, 1}}, MpmSuccessfull, 1, 2, 1,
                 "Completed.N"},
        Sam5100ReadCase{"ZResetRefusedTenTimes", 1, 40, {{Fault::RefuseReset, -1, -1, -1, 0, 0, {}, 10}}, MpmSuccessfull, 1, 11,
                 1},
        Sam5100ReadCase{"ZResetAlwaysRefused", 1, 40, {{Fault::RefuseReset, -1, -1, -1, 0, 0, {}, 100}}, MpmFailed, 1, 11, 0,
                 "Report stored, not reset"},
        Sam5100ReadCase{"ZResetAnsweredByAStatus", 1, 40, {{Fault::StatusChar, -1, -1, 1, 0, 0, "E", 1}}, MpmFailed, 1, 1, 0,
                 "Report stored, not reset"},
        // No answer at all to the closing request: it went out, the poll is done.
        Sam5100ReadCase{"ZResetUnanswered", 1, 40, {{Fault::LoseAck, -1, -1, 1, 0, 0, {}, 1}}, MpmSuccessfull, 1, 1, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// A SAM5100 sends its DLEs single and counts each block's bytes in its first
// byte: a block ends where that count puts its DLE ETX, whatever its data
// holds. One table of reads whose blocks hold 10 03 (a countdown of 16
// before the command 03, a count or an amount of those bytes, a program's
// text), or whose register skips a block, misses a DLE NAK or loses a byte:
// each takes whole what the register holds, at once or, when the try
// cannot, on its retry after a try that stored nothing.
struct Sam5100WholeCase {
    const char *name;
    // Clerk report records, 15 a block (0: the cashier descriptors, a
    // program of three blocks whose second one's text holds 10 03).
    int records;
    // Records whose count, and whose amount, hold 10 03 in their bytes.
    std::vector<int> countsAt = {};
    std::vector<int> amountsAt = {};
    std::vector<simreg::Fault> faults = {};
    // The first try fails ("Expecting Block"), nothing stored; its retry reads whole.
    bool retried = false;
    // The host's answers the register heard, in order (A DLE ACK, N DLE NAK); empty: not looked at.
    const char *answers = "";
};

void PrintTo(const Sam5100WholeCase &Case, std::ostream *Out)
{
    *Out << Case.name;
}

// The SAM5100's report numbers: four bytes, high first.
std::string highFirst(std::uint32_t Value)
{
    return bytes({int(Value >> 24), int(Value >> 16 & 0xFF), int(Value >> 8 & 0xFF), int(Value & 0xFF)});
}

std::int32_t highFirstAt(const std::string &Bytes, std::size_t At)
{
    std::uint32_t value = 0;
    for (std::size_t i = At; i < At + 4; ++i)
        value = value << 8 | std::uint8_t(Bytes[i]);
    return std::int32_t(value);
}

class Sam5100Whole : public Sam5100Exchange, public ::testing::WithParamInterface<Sam5100WholeCase> {
protected:
    // Clerk records k: count k + 1, amount 7 (k + 1) cents, or 10 03 where the case puts them.
    static std::vector<std::string> clerkBlocks(const Sam5100WholeCase &c)
    {
        const auto holds = [](const std::vector<int> &At, int k) {
            return std::find(At.begin(), At.end(), k) != At.end();
        };
        std::vector<std::string> blocks;
        for (int k = 0; k < c.records; ++k) {
            if (k % 15 == 0)
                blocks.emplace_back();
            blocks.back() += highFirst(holds(c.countsAt, k) ? 0x1003 : std::uint32_t(k + 1)) +
                             highFirst(holds(c.amountsAt, k) ? 0x00100300 : std::uint32_t(7 * (k + 1)));
        }
        return blocks;
    }
    // What a clerk report holds, a row a line: clerk, item, count, amount.
    static std::vector<std::string> clerkRows(const std::vector<std::string> &Blocks)
    {
        std::vector<std::string> out;
        int k = 0;
        for (const std::string &b : Blocks)
            for (std::size_t at = 0; at < b.size(); at += 8, ++k)
                out.push_back(std::to_string(k / 50 + 1) + "|" + std::to_string(k % 50 + 1) + "|" +
                              std::to_string(highFirstAt(b, at)) + "|" +
                              std::to_string(highFirstAt(b, at + 4) / 100.0));
        return out;
    }
    std::vector<std::string> storedClerkRows()
    {
        std::vector<std::string> out;
        db::Table t;
        clerk().OpenRptTable(t);
        for (t.First(); !t.Eof(); t.Next())
            out.push_back(std::to_string(t.FieldByName("Clerk Number").AsInteger()) + "|" +
                          std::to_string(t.FieldByName("Item Number").AsInteger()) + "|" +
                          std::to_string(std::int32_t(t.FieldByName("Count").AsFloat())) + "|" +
                          std::to_string(t.FieldByName("Amount").AsFloat()));
        t.Close();
        return out;
    }
    tEcrRpt &clerk() { return report("tEcrRptSam5100Clerk"); }
    // The DLE ACKs and NAKs the register heard.
    std::string answersHeard() const
    {
        std::string out;
        for (const simreg::Event &e : reg_->Events())
            if (e.kind == simreg::Event::Ack || e.kind == simreg::Event::Nak)
                out += e.kind == simreg::Event::Ack ? 'A' : 'N';
        return out;
    }
};

TEST_P(Sam5100Whole, TakesWholeWhatTheRegisterHolds)
{
    const Sam5100WholeCase &c = GetParam();
    tEcrPrg &cashiers = program("tEcrPrgSam5100CashierDesc");
    std::vector<std::string> memory;
    if (c.records > 0) {
        memory = clerkBlocks(c);
        reg_->SetReport(simreg::reportKey(reg_->GetProfile(), 0, 4), memory);
    } else {
        for (int b = 0; b < 3; ++b) {
            std::string block;
            for (int r = 0; r < 15; ++r)
                block += b == 1 && r == 4 ? std::string("AB\x10\x03" "CDEFGHIJ", 12)
                                          : "CASHIER " + std::to_string(100 + 15 * b + r) + " ";
            memory.push_back(block);
        }
        reg_->SetProgram(bytes({2, 0, 2}), memory);
    }
    for (const simreg::Fault &f : c.faults)
        reg_->AddFault(f);
    const auto read = [&] { c.records > 0 ? link_->ReadRpt(clerk()) : link_->GetPrg(cashiers); };

    read();
    ASSERT_TRUE(waitOutcomes(1, 20000));
    if (c.retried) {
        EXPECT_EQ(outcomes_[0].second, MpmFailed) << log_.Text();
        EXPECT_NE(log_.Text().find("Expecting Block"), std::string::npos) << log_.Text();
        EXPECT_EQ(allPollsRows(), 0);
        EXPECT_EQ(rowCount(clerk()), 0);
        read();
        ASSERT_TRUE(waitOutcomes(2, 20000));
    }
    EXPECT_EQ(outcomes_.back().second, MpmSuccessfull) << log_.Text();
    settle();
    EXPECT_EQ(outcomes_.size(), c.retried ? 2u : 1u);
    if (c.records > 0) {
        EXPECT_EQ(allPollsRows(), 1);
        EXPECT_EQ(storedClerkRows(), clerkRows(memory));
    } else {
        cashiers.PrgFlFromTbl(scratch(), true);
        EXPECT_EQ(ReadBlockFile(scratch()).Blocks, memory);
    }
    if (*c.answers) {
        EXPECT_EQ(answersHeard(), c.answers) << reg_->TraceText();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, Sam5100Whole,
    ::testing::Values(
        // 17 blocks: the second is counted 16 (10h) before its command 03.
        Sam5100WholeCase{"Countdown16Of17Blocks", 250},
        Sam5100WholeCase{"Countdown16Of30Blocks", 450},
        Sam5100WholeCase{"CountInTheFirstBlock", 100, {3}},
        Sam5100WholeCase{"CountInTheSecondBlock", 100, {15}},
        Sam5100WholeCase{"CountInAMiddleBlock", 100, {52}},
        Sam5100WholeCase{"AmountInTheFirstBlock", 100, {}, {14}},
        Sam5100WholeCase{"AmountInTheSecondBlock", 100, {}, {20}},
        Sam5100WholeCase{"AmountInAMiddleBlock", 100, {}, {60}},
        Sam5100WholeCase{"AProgramBlock", 0},
        Sam5100WholeCase{"SecondBlockSkipped", 250, {}, {}, {{.kind = Fault::SkipBlock, .block = 1}}, true},
        Sam5100WholeCase{"MiddleBlockSkipped", 250, {}, {}, {{.kind = Fault::SkipBlock, .block = 8}}, true},
        // The second block damaged, and the DLE NAK asking for it unheard:
        // the block timer asks for it again, it is never acknowledged unseen.
        Sam5100WholeCase{"NakNotHeard", 40, {}, {},
                         {{.kind = Fault::FlipBit, .block = 1, .param = 12, .bit = 3},
                          {.kind = Fault::MissNak, .block = 1}},
                         false, "ANNAA"},
        // A zero byte lost from the second block, which its sum cannot show:
        // its count puts its end past the DLE ETX that came, and the block,
        // never ended, is asked for again.
        Sam5100WholeCase{"AByteLost", 40, {}, {}, {{.kind = Fault::DropByte, .block = 1, .param = 6}}, false, "ANAA"}),
    [](const auto &info) { return std::string(info.param.name); });

// A poll and a receive under roots whose folder names are not ASCII: the
// tables are made and stored under the root as under any other.
class Sam5100UnderRoot : public Sam5100Exchange, public ::testing::WithParamInterface<testsupport::RootFolder> {
protected:
    Sam5100UnderRoot() : Sam5100Exchange(GetParam()) {}

    bool underTheRoot(const std::string &systemPath) const
    {
        return plat::hostPath(systemPath).rfind(root_.path() + "/", 0) == 0 &&
               std::filesystem::is_regular_file(plat::hostPath(systemPath));
    }
};

TEST_P(Sam5100UnderRoot, APollStoresTheWholeReport)
{
    reg_->SetReport(simreg::reportKey(reg_->GetProfile(), 0, 1), reportBlocks(40, 3));
    financial().SetIntOpt(5, 0);
    link_->ReadRpt(financial());
    ASSERT_TRUE(waitOutcomes(1, 8000));
    EXPECT_EQ(outcomes_[0].second, MpmSuccessfull) << log_.Text();
    EXPECT_EQ(allPollsRows(), 1);
    EXPECT_EQ(rowCount(financial()), 40);
}

TEST_P(Sam5100UnderRoot, AReceiveStoresTheProgram)
{
    fillPlu(20, 5);
    pluMemoryFromTable();
    fillPlu(3);
    link_->GetPrg(plu());
    ASSERT_TRUE(waitOutcomes(1, 20000));
    EXPECT_EQ(outcomes_[0].second, MpmSuccessfull) << log_.Text();
    db::Table &t = plu().OpenPrgTable();
    EXPECT_EQ(t.RecordCount(), 20);
    EXPECT_TRUE(underTheRoot(t.TableFileName())) << t.TableFileName();
    t.Close();
}

INSTANTIATE_TEST_SUITE_P(Roots, Sam5100UnderRoot, ::testing::ValuesIn(testsupport::kRootFolders),
                         [](const auto &info) { return testsupport::RootFolderName(info.param); });

TEST_F(Sam5100Exchange, AZWhoseResetCannotBeSentIsStoredOnceAndResetOnItsRetry)
{
    const std::string key = simreg::reportKey(reg_->GetProfile(), 0, 1);
    reg_->SetReport(key, reportBlocks(40, 3));
    financial().SetIntOpt(5, 1);
    // The line goes down right after the store, before the reset goes out.
    const QMetaObject::Connection cut = QObject::connect(&log_, &TProgressLog::Changed, [this] {
        if (!log_.Lines().empty() && log_.Lines().back().find("Completed.") != std::string::npos && port_.IsOpen())
            port_.Close();
    });
    link_->ReadRpt(financial());
    ASSERT_TRUE(waitOutcomes(1, 8000));
    QObject::disconnect(cut);
    EXPECT_EQ(outcomes_[0].second, MpmFailed);
    EXPECT_NE(log_.Text().find("Report stored, not reset"), std::string::npos);
    EXPECT_EQ(allPollsRows(), 1);
    EXPECT_EQ(reg_->Resets(key), 0);
    EXPECT_NE(link_->FStoredPollId, 0);

    port_.Open("COM1");
    link_->ReadRpt(financial());
    ASSERT_TRUE(waitOutcomes(2, 8000));
    EXPECT_EQ(outcomes_[1].second, MpmSuccessfull) << log_.Text();
    EXPECT_EQ(allPollsRows(), 1) << "the retry's store takes the first one's place";
    EXPECT_TRUE(reg_->WaitFor([&](const auto &) { return reg_->Resets(key) == 1; }));
    EXPECT_EQ(link_->FStoredPollId, 0);
}

TEST_F(Sam5100Exchange, AMismatchOnABlockNumberedOneFailsThePoll)
{
    // Blocks numbered 4, 3, then 1: the block numbered 2 never came.
    std::vector<std::string> bodies;
    for (int n : {4, 3, 1}) {
        std::string body = bytes({0, n, 3, 0, 0, 1, 1}) + std::string(15 * 8, '\x01');
        body[0] = char(body.size());
        bodies.push_back(body);
    }
    reg_->OnRequest(unhex("0B 01 03 00 00 01"), bodies);
    financial().SetIntOpt(5, 1);
    link_->ReadRpt(financial());
    ASSERT_TRUE(waitOutcomes(1, 8000));
    EXPECT_EQ(outcomes_[0].second, MpmFailed);
    EXPECT_NE(log_.Text().find("Expecting Block 2 got 1 Poll Failed"), std::string::npos) << log_.Text();
    EXPECT_EQ(allPollsRows(), 0);
    settle();
    EXPECT_EQ(frames(1).size(), 1u) << "no closing request";
}

TEST_F(Sam5100Exchange, AnEarlyEotFailsAProgramReceive)
{
    const std::string key = bytes({2, 0, 2});   // the cashier descriptors: 12-byte records, 15 a block
    std::vector<std::string> blocks(3, std::string(15 * 12, 'A'));
    reg_->SetProgram(key, blocks);
    tEcrPrg &cashiers = program("tEcrPrgSam5100CashierDesc");
    const auto before = rows(cashiers);
    reg_->AddFault({Fault::EotForBlock, -1, 1, -1, 0, 0, {}, 1});
    link_->GetPrg(cashiers);
    ASSERT_TRUE(waitOutcomes(1));
    EXPECT_EQ(outcomes_[0].second, MpmFailed);
    EXPECT_EQ(rows(cashiers), before);
}

TEST_F(Sam5100Exchange, AReportAfterAPluReceiveIsFramedAsAReport)
{
    fillPlu(1000);
    pluMemoryFromTable();
    link_->GetPrg(plu());
    ASSERT_TRUE(waitOutcomes(1, 20000));
    ASSERT_EQ(outcomes_[0].second, MpmSuccessfull);
    reg_->SetReport(simreg::reportKey(reg_->GetProfile(), 0, 1), reportBlocks(20, 1));
    link_->ReadRpt(financial());
    ASSERT_TRUE(waitOutcomes(2, 8000));
    EXPECT_EQ(outcomes_[1].second, MpmSuccessfull) << log_.Text();
    EXPECT_EQ(link_->FPrg, nullptr);
    EXPECT_EQ(rowCount(financial()), 20);
}

// A register holding PLUs in some codes only: each empty code is answered
// by a block of no records numbered 1, and the receive takes it as no PLUs
// there and goes on with the next code; the table holds the PLUs of the
// other codes, stored at once at the end.
class Sam5100PluCodes : public Sam5100Exchange, public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(Sam5100PluCodes, EmptyCodesAddNoRowsAndTheReceiveGoesOn)
{
    const std::vector<int> held = GetParam();
    fillPlu(1000, 5);
    const auto codes = pluCodesOfTable();
    for (int code : held)
        reg_->SetProgram(pluKey(code), codes[std::size_t(code)]);
    fillPlu(3);
    link_->GetPrg(plu());
    ASSERT_TRUE(waitOutcomes(1, 20000));
    EXPECT_EQ(outcomes_[0].second, MpmSuccessfull) << log_.Text();
    settle();
    EXPECT_EQ(outcomes_.size(), 1u);
    EXPECT_NE(log_.Text().find("Working code 9"), std::string::npos) << log_.Text();

    std::vector<int> expected;
    for (int code : held)
        for (int n = code * 100 + 1; n <= code * 100 + 100; ++n)
            expected.push_back(n);
    std::vector<int> numbers;
    db::Table &t = plu().OpenPrgTable();
    for (t.First(); !t.Eof(); t.Next())
        numbers.push_back(t.FieldByName("PLU Number").AsInteger());
    t.Close();
    EXPECT_EQ(numbers, expected);

    // Each empty code: its request, the register's block of no records
    // (length 7, numbered 1, the request's bytes, no record), the host's
    // DLE ACK, then the next code's request.
    const std::vector<std::string> turns = lineTurns(reg_->TraceText());
    const auto request = [](int code) {
        return hex(simreg::frame(simreg::Framing::Sam5100, bytes({0x0B, 1, 2, code, 0, 1, 1, 0, 0, 0, 0})));
    };
    for (int code = 0; code <= 9; ++code) {
        if (std::find(held.begin(), held.end(), code) != held.end())
            continue;
        SCOPED_TRACE(code);
        // The first request stands alone; the others follow the DLE ACK of the code before.
        const std::string asked = (code == 0 ? "H>R " : "H>R 10 06 ") + request(code);
        const auto at = std::find(turns.begin(), turns.end(), asked);
        ASSERT_NE(at, turns.end()) << asked;
        ASSERT_GE(turns.end() - at, code < 9 ? 3 : 2);
        EXPECT_EQ(at[1], "R>H 10 02 07 01 02 " + hex(bytes({code})) + " 00 01 01 10 03 " +
                             hex(bytes({0x0C + code})) + " 00");
        if (code < 9) {
            EXPECT_EQ(at[2], "H>R 10 06 " + request(code + 1));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Held, Sam5100PluCodes,
                         ::testing::Values(std::vector<int>{0, 2}, std::vector<int>{9}, std::vector<int>{},
                                           std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}),
                         [](const auto &info) {
                             std::string name = "Codes";
                             for (int code : info.param)
                                 name += std::to_string(code);
                             return info.param.empty() ? std::string("None") : name;
                         });

} // namespace
} // namespace commstest
