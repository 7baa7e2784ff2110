// The SAM6500 family over the link against the simulated register: the
// memory record read at every logon, and each program that travels sent,
// then received back into its emptied table, which then builds the very
// blocks the register holds.
#include "comms/tests/exchange_fixture.h"
#include "framework/block_file.h"
#include "models/sam6500/model.h"
#include "models/sam6500/programs/mem_program.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace commstest {
namespace {

// The register's memory record: version 2.37, 25 December 1998, the counts,
// then Z3, cashier grouping and 48 periods from their bytes.
std::string memoryRecord(const std::string &Date, char Z3)
{
    std::string r("\x02\x37", 2);
    r += Date;
    r += std::string("\x00\x01\x00\x00\x00\x42\x01\x00\x00\x00\x50\x00\x00\x02\x00\x00\x01\x99\x01\x28", 20);
    r += Z3;
    r += std::string("\x00\x01", 2);
    return r + std::string(10, '\0');
}

// The register's blocks of a program the classes built: their records, the seven header bytes off.
std::vector<std::string> registerBlocks(const std::vector<std::string> &Blocks)
{
    std::vector<std::string> out;
    for (const std::string &b : Blocks)
        out.push_back(b.substr(7));
    return out;
}

class Sam6500Exchange : public ExchangeTest {
protected:
    tEcrSam6500 &model() { return dynamic_cast<tEcrSam6500 &>(*machine_->GetEcr()); }
    void logon()
    {
        const std::size_t before = outcomes_.size();
        link_->Logon();
        ASSERT_TRUE(waitOutcomes(before + 1, 8000));
        EXPECT_EQ(outcomes_.back().second, MpmSuccessfull) << log_.Text();
        link_->LogonDone();
    }
};

TEST_F(Sam6500Exchange, EveryLogonLoadsTheMemoryRecordIntoTheModel)
{
    for (const char *rom : {"tEcrSam6500V0237", "tEcrSam6500V0231"}) {
        SCOPED_TRACE(rom);
        link_.reset();
        outcomes_.clear();
        port_.Close();
        start(rom, "6500");
        EXPECT_FALSE(model().Z3Allocated);

        reg_->SetProgram("\x43", {memoryRecord("\x12\x25\x98", '\x01')});
        logon();
        EXPECT_TRUE(model().Z3Allocated);
        EXPECT_TRUE(model().TimePeriods48);
        EXPECT_EQ(model().MemVersion, 237);
        EXPECT_EQ(model().PLUsReserved, 10000);
        EXPECT_EQ(model().MemDate, plat::EncodeDate(1998, 12, 25));
        tEcrPrg &mem = program("tEcrPrgSamMem");
        EXPECT_EQ(rows(mem).size(), 1u);

        // Z3 off; a date the calendar lacks takes day 1.
        reg_->SetProgram("\x43", {memoryRecord("\x02\x31\x05", '\xFE')});
        logon();
        EXPECT_FALSE(model().Z3Allocated);
        EXPECT_EQ(model().MemDate, plat::EncodeDate(2005, 2, 1));

        // A block without a record: the model keeps what it had, the log says so.
        model().Z3Allocated = true;
        reg_->SetProgram("\x43", {std::string()});
        logon();
        EXPECT_TRUE(model().Z3Allocated);
        EXPECT_NE(log_.Text().find("No memory record"), std::string::npos) << log_.Text();
    }
}

struct ProgramCase {
    const char *Rom;
    const char *Class;
    std::vector<Row> Rows;
};

class Sam6500Programs : public Sam6500Exchange, public ::testing::WithParamInterface<ProgramCase> {
protected:
    void SetUp() override { start(GetParam().Rom, "6500"); }
};

TEST_P(Sam6500Programs, AProgramSentComesBackAsTheRegisterHoldsIt)
{
    const ProgramCase &c = GetParam();
    tEcrPrg &prg = program(c.Class);
    if (!c.Rows.empty())
        fill(prg.OpenPrgTable(), c.Rows);
    prg.OpenPrgTable().Close();
    const int count = rowCount(prg);

    link_->SndPrg(prg);
    ASSERT_TRUE(waitOutcomes(1, 8000));
    EXPECT_EQ(outcomes_[0].second, MpmSuccessfull) << log_.Text();
    const std::string key(1, char(prg.GetPrgCode()));
    prg.PrgFlFromTbl(scratch(), true);
    const std::vector<std::string> sent = ReadBlockFile(scratch()).Blocks;
    EXPECT_EQ(reg_->Program(key), registerBlocks(sent));

    // A keyboard receive updates its positions in place; the other programs come back into an empty table.
    if (std::string(c.Class) != "tEcrPrgSamKeyLnk")
        fill(prg.OpenPrgTable(), {});
    prg.OpenPrgTable().Close();
    link_->GetPrg(prg);
    ASSERT_TRUE(waitOutcomes(2, 8000));
    EXPECT_EQ(outcomes_[1].second, MpmSuccessfull) << log_.Text();
    EXPECT_EQ(rowCount(prg), count);
    prg.PrgFlFromTbl(scratch(), true);
    EXPECT_EQ(ReadBlockFile(scratch()).Blocks, sent);
}

std::vector<Row> plus(int Count)
{
    std::vector<Row> out;
    for (int n = 0; n < Count; ++n)
        out.push_back({{"PLU_Code", 1000 + n}, {"Index", n}, {"Descriptor", "ITEM"}, {"Price", 1.25}, {"PluType", 1}});
    return out;
}

std::vector<ProgramCase> cases()
{
    std::vector<ProgramCase> out;
    for (const char *rom : {"tEcrSam6500V0237", "tEcrSam6500V0231"}) {
        const bool v237 = std::string(rom) == "tEcrSam6500V0237";
        out.push_back({rom, v237 ? "tEcrPrgSamGroup237" : "tEcrPrgSamGroup",
                       NumberedRows("Number", 47, {{"Descriptor", "G"}, {"KP", true}, {"KVNum", 3}})});
        out.push_back({rom, "tEcrPrgSamCashier", NumberedRows("Number", 33, {{"Description", "ANN"}, {"Secret Code", 12}})});
        out.push_back({rom, "tEcrPrgSamPLU", plus(36)});
        out.push_back({rom, "tEcrPrgSamTaxTbl", {}});
        out.push_back({rom, "tEcrPrgSamMacro", NumberedRows("Macro_Num", 27, {{"FctnKey_01", 55}})});
        out.push_back({rom, "tEcrPrgSamNLU", {{{"NluNumber001", 987}}}});
        out.push_back({rom, "tEcrPrgSamTimSch", {{{"String_Num01", 3}}}});
        out.push_back({rom, v237 ? "tEcrPrgSamErrMsgs237" : "tEcrPrgSamErrMsgs", {{{"Error", "ERR"}}}});
        out.push_back({rom, "tEcrPrgSamRegMsgs", {{{"Printed Time", "TIME"}}}});
        out.push_back({rom, "tEcrPrgSamFnclRptMsgs", {{{"NET SALE", "NET"}}}});
        out.push_back({rom, "tEcrPrgSamCshrMsgs", {{{"NET SALE", "NET"}}}});
        out.push_back({rom, v237 ? "tEcrPrgSamLogoMsg237" : "tEcrPrgSamLogoMsg", {{{"Logo Msg 1", "HELLO"}}}});
        out.push_back({rom, "tEcrPrgSamLaborGroup", {{{"Labor Group 01", "COOKS"}}}});
        out.push_back({rom, "tEcrPrgSamPModeOptns231", {}});
        out.push_back({rom, "tEcrPrgSamPrntOptns231", {}});
        out.push_back({rom, "tEcrPrgSamSModeOptns223", {}});
        out.push_back({rom, "tEcrPrgSamStrRpt", NumberedRows("Report Number", 3, {{"Mode 01", 2}})});
        out.push_back({rom, "tEcrPrgSamFnctKysVII", {}});
        out.push_back({rom, "tEcrPrgSamKeyLnk", {}});
        out.push_back({rom, "tEcrPrgSamCommOptns", {{{"Retries", 3}, {"Store_Num", 1234}}}});
        out.push_back({rom, "tEcrPrgSam6500GstChk223", NumberedRows("Check Number", 8, {{"Amount", 12.34}, {"Non Add Num", 5}})});
    }
    out.push_back({"tEcrSam6500V0237", "tEcrPrgSamAgeVerif", NumberedRows("Number", 6, {{"Age", 21}})});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Programs, Sam6500Programs, ::testing::ValuesIn(cases()), [](const auto &info) {
    return std::string(info.param.Rom).substr(11) + "_" + std::string(info.param.Class).substr(10);
});

} // namespace
} // namespace commstest
