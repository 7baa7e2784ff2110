// The SAM6500 family over the link against the simulated register: the
// memory record read at every logon, each program that travels sent, then
// received back into its emptied table, which then builds the very blocks
// the register holds; a register whose memory the family's classes built
// for its firmware, which refuses the program codes that firmware lacks.
#include "comms/tests/exchange_fixture.h"
#include "foundation/obj_registry.h"
#include "framework/block_file.h"
#include "models/sam6500/model.h"
#include "models/sam6500/programs/mem_program.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/simreg/sam6500_memory.h"

namespace commstest {
namespace {

using simreg::Sam6500MemoryRecord;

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

        simreg::SetSam6500MemoryRecord(*reg_, Sam6500MemoryRecord{});
        logon();
        EXPECT_TRUE(model().Z3Allocated);
        EXPECT_TRUE(model().TimePeriods48);
        EXPECT_EQ(model().MemVersion, 237);
        EXPECT_EQ(model().PLUsReserved, 10000);
        EXPECT_EQ(model().MemDate, plat::EncodeDate(1998, 12, 25));
        tEcrPrg &mem = program("tEcrPrgSamMem");
        EXPECT_EQ(rows(mem).size(), 1u);

        // Z3 off; a date the calendar lacks takes day 1.
        simreg::SetSam6500MemoryRecord(*reg_, Sam6500MemoryRecord{.Month = 2, .Day = 31, .Year = 5,
                                                                   .Z3Allocated = false});
        logon();
        EXPECT_FALSE(model().Z3Allocated);
        EXPECT_EQ(model().MemDate, plat::EncodeDate(2005, 2, 1));

        // A block without a record: the model keeps what it had, the log says so.
        model().Z3Allocated = true;
        simreg::SetSam6500MemoryRecord(*reg_, std::nullopt);
        logon();
        EXPECT_TRUE(model().Z3Allocated);
        EXPECT_EQ(log_.LastText(), "No memory record received; the model keeps its memory parameters")
            << "a line of its own, not after \"Completed.\": " << log_.Text();
    }
}

// The register keeps as many cashiers as the memory allocation it reports
// at logon reserves: a table holding one more is refused by its row before
// any block goes, the register's cashiers unchanged; the cashiers reserved
// go out.
TEST_F(Sam6500Exchange, ACashierBeyondThoseTheMemoryReservesRefusesTheSend)
{
    start("tEcrSam6500V0231", "6500");
    simreg::SetSam6500MemoryRecord(*reg_, Sam6500MemoryRecord{.CashiersReserved = 3, .CashiersAssigned = 2});
    logon();
    tEcrPrg &cashiers = program("tEcrPrgSamCashier");
    const std::string key(1, char(cashiers.PrgCode()));
    const std::vector<std::string> held = {std::string(40, 'X')};
    reg_->SetProgram(key, held);

    fill(cashiers.OpenPrgTable(), NumberedRows("Number", 4, {{"Description", "ANN"}}));
    cashiers.OpenPrgTable().Close();
    std::size_t before = outcomes_.size();
    link_->SndPrg(cashiers);
    ASSERT_TRUE(waitOutcomes(before + 1, 8000));
    EXPECT_EQ(outcomes_.back().second, MpmFailed);
    EXPECT_NE(log_.Text().find("Cannot convert Cashier, row 4, column Number: the value is not between 1 and 3"),
              std::string::npos)
        << log_.Text();
    EXPECT_TRUE(reg_->Sent().empty());
    EXPECT_EQ(reg_->Program(key), held);
    EXPECT_EQ(cashiers.LastSnt(), 0);
    settle();

    fill(cashiers.OpenPrgTable(), NumberedRows("Number", 3, {{"Description", "ANN"}}));
    cashiers.OpenPrgTable().Close();
    before = outcomes_.size();
    link_->SndPrg(cashiers);
    ASSERT_TRUE(waitOutcomes(before + 1, 8000));
    EXPECT_EQ(outcomes_.back().second, MpmSuccessfull) << log_.Text();
    const std::vector<std::string> sent = reg_->Program(key);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size(), 3u * 40);
}

// The register takes a tax's type from its type byte alone. A new tax table
// sent unchanged gives the register every tax as type 0, the type each now
// shows; a type typed as a grid's cell takes it (the column's text), once
// saved, goes in the byte: the register's tax 2 is then a tax by table.
TEST_F(Sam6500Exchange, ATaxTypeTypedIsTheTypeOfTheRegistersTax)
{
    start("tEcrSam6500V0237", "6500");
    tEcrPrg &taxes = program("tEcrPrgSamTaxTbl");
    const std::string key(1, char(taxes.PrgCode()));
    constexpr std::size_t kTaxBytes = 142, kTypeByte = 3;
    const auto types = [&] {
        const std::vector<std::string> held = reg_->Program(key);
        std::vector<int> found;
        for (std::size_t at = kTypeByte; held.size() == 1 && at < held[0].size(); at += kTaxBytes)
            found.push_back(std::uint8_t(held[0][at]));
        return found;
    };
    const auto send = [&] {
        const std::size_t before = outcomes_.size();
        link_->SndPrg(taxes);
        ASSERT_TRUE(waitOutcomes(before + 1, 8000));
        EXPECT_EQ(outcomes_.back().second, MpmSuccessfull) << log_.Text();
        settle();
    };
    send();
    EXPECT_EQ(types(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(rows(taxes).size(), 4u);

    db::Table &t = taxes.OpenPrgTable();
    ASSERT_TRUE(t.FindKey({2}));
    t.Edit();
    t.FieldByName("Type").SetText("1");
    t.Post();
    t.Close();
    send();
    EXPECT_EQ(types(), (std::vector<int>{0, 1, 0, 0}));
}

struct RomProgramCase {
    const char *Rom;
    const char *Class;
    std::vector<Row> Rows;
};

class Sam6500Programs : public Sam6500Exchange, public ::testing::WithParamInterface<RomProgramCase> {
protected:
    void SetUp() override { start(GetParam().Rom, "6500"); }
};

TEST_P(Sam6500Programs, AProgramSentComesBackAsTheRegisterHoldsIt)
{
    const RomProgramCase &c = GetParam();
    tEcrPrg &prg = program(c.Class);
    if (!c.Rows.empty())
        fill(prg.OpenPrgTable(), c.Rows);
    // A keyboard receive updates its positions in place; the other programs come back into an empty table.
    expectSentAndReceivedBack(prg, registerBlocks, std::string(c.Class) != "tEcrPrgSamKeyLnk");
}

std::vector<Row> plus(int Count)
{
    std::vector<Row> out;
    for (int n = 0; n < Count; ++n)
        out.push_back({{"PLU_Code", 1000 + n}, {"Index", n}, {"Descriptor", "ITEM"}, {"Price", 1.25}, {"PluType", 1}});
    return out;
}

std::vector<RomProgramCase> romProgramCases()
{
    std::vector<RomProgramCase> out;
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
        out.push_back({rom, "tEcrPrgSamStrRpt", NumberedRows("Report Number", 2, {{"Mode 01", 2}})});
        out.push_back({rom, "tEcrPrgSamFnctKysVII", {}});
        out.push_back({rom, "tEcrPrgSamKeyLnk", {}});
        out.push_back({rom, "tEcrPrgSamCommOptns", {{{"Retries", 3}, {"Store_Num", 1234}}}});
        out.push_back({rom, "tEcrPrgSam6500GstChk223", NumberedRows("Check Number", 8, {{"Amount", 12.34}, {"Non Add Num", 5}})});
    }
    out.push_back({"tEcrSam6500V0237", "tEcrPrgSamAgeVerif", NumberedRows("Number", 6, {{"Age", 21}})});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Programs, Sam6500Programs, ::testing::ValuesIn(romProgramCases()), [](const auto &info) {
    return std::string(info.param.Rom).substr(11) + "_" + std::string(info.param.Class).substr(10);
});

bool travelsBothWays(tEcrPrg &Prg)
{
    const tEcrPrgCapSet caps = Prg.PrgCapSet();
    return (caps & EcrPrgSend) && (caps & EcrPrgReceive);
}

// The codes by which a ROM's register holds its cashiers, PLUs and guest
// checks, and the codes the other firmware uses, which it lacks.
struct FirmwareCase {
    const char *Rom;
    std::vector<int> Holds;
    std::vector<int> Lacks;
};

class Sam6500Firmware : public Sam6500Exchange, public ::testing::WithParamInterface<FirmwareCase> {
protected:
    void SetUp() override { start(GetParam().Rom, "6500"); }
};

// The register of the machine's own firmware, its memory built by the
// family's classes from the tables the program cases fill: every program of
// the ROM's list that travels both ways comes back as the register holds it.
TEST_P(Sam6500Firmware, EveryProgramOfTheRomComesBackFromTheMemoryItsClassesBuilt)
{
    for (const RomProgramCase &c : romProgramCases())
        if (c.Rom == std::string(GetParam().Rom) && !c.Rows.empty()) {
            fill(program(c.Class).OpenPrgTable(), c.Rows);
            program(c.Class).OpenPrgTable().Close();
        }
    tEcr &rom = *machine_->GetEcr();
    simreg::LoadSam6500Memory(*reg_, rom, scratch());
    const std::set<std::string> keys = simreg::Sam6500ProgramKeys(rom);
    for (int code : GetParam().Holds)
        EXPECT_FALSE(reg_->Program(std::string(1, char(code))).empty()) << code;
    for (int code : GetParam().Lacks)
        EXPECT_FALSE(keys.count(std::string(1, char(code)))) << code;
    simreg::SetSam6500MemoryRecord(*reg_, Sam6500MemoryRecord{});
    logon();

    int received = 0;
    for (int i = 1; i <= rom.PrgCount(); ++i) {
        tEcrPrg &prg = *rom.Prg(i);
        if (!travelsBothWays(prg))
            continue;
        SCOPED_TRACE(prg.ClassName());
        const std::vector<std::string> held = reg_->Program(std::string(1, char(prg.PrgCode())));
        if (std::string(prg.ClassName()) != "tEcrPrgSamKeyLnk")
            fill(prg.OpenPrgTable(), {});
        prg.OpenPrgTable().Close();
        const std::size_t before = outcomes_.size();
        link_->GetPrg(prg);
        ASSERT_TRUE(waitOutcomes(before + 1, 8000));
        EXPECT_EQ(outcomes_.back().second, MpmSuccessfull) << log_.Text();
        prg.PrgFlFromTbl(scratch(), true);
        EXPECT_EQ(registerBlocks(ReadBlockFile(scratch()).Blocks), held);
        ++received;
    }
    EXPECT_GT(received, 20);
    EXPECT_EQ(log_.Text().find("Allocation Error"), std::string::npos) << log_.Text();
}

INSTANTIATE_TEST_SUITE_P(Firmware, Sam6500Firmware,
                         ::testing::Values(FirmwareCase{"tEcrSam6500V0237", {35, 45, 50, 19}, {34, 44, 49}},
                                           FirmwareCase{"tEcrSam6500V0231", {34, 44, 49}, {35, 45, 50, 19}}),
                         [](const auto &info) { return std::string(info.param.Rom).substr(11); });

// A request naming a program code the register's firmware lacks is refused
// both ways: the register takes nothing, the host's table and send mark stay.
struct RefusalCase {
    const char *Name;
    const char *MachineRom;
    const char *RegisterRom;
    const char *Class;
    std::vector<Row> Rows;
};

class Sam6500Refusal : public Sam6500Exchange, public ::testing::WithParamInterface<RefusalCase> {
protected:
    void SetUp() override { start(GetParam().MachineRom, "6500"); }
};

TEST_P(Sam6500Refusal, TheRegisterRefusesACodeItsFirmwareLacks)
{
    const RefusalCase &c = GetParam();
    std::unique_ptr<TComponent> other(CreateComponent(FindStreamableClass(c.RegisterRom), nullptr));
    tEcr &registerRom = c.RegisterRom == std::string(c.MachineRom) ? *machine_->GetEcr()
                                                                      : static_cast<tEcr &>(*other);
    simreg::LoadSam6500Memory(*reg_, registerRom, scratch());
    tEcrPrg &prg = program(c.Class);
    fill(prg.OpenPrgTable(), c.Rows);
    prg.OpenPrgTable().Close();
    const std::vector<std::string> before = rows(prg);
    const std::string key(1, char(prg.PrgCode()));
    ASSERT_FALSE(simreg::Sam6500ProgramKeys(registerRom).count(key));

    link_->SndPrg(prg);
    ASSERT_TRUE(waitOutcomes(1, 8000));
    EXPECT_EQ(outcomes_.back().second, MpmFailed) << log_.Text();
    EXPECT_TRUE(reg_->Sent().empty());
    EXPECT_TRUE(reg_->Program(key).empty());
    EXPECT_EQ(prg.LastSnt(), 0);

    link_->GetPrg(prg);
    ASSERT_TRUE(waitOutcomes(2, 8000));
    EXPECT_EQ(rows(prg), before);
    const std::string log = log_.Text();
    const std::size_t first = log.find("Allocation Error");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_NE(log.find("Allocation Error", first + 1), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, Sam6500Refusal,
    ::testing::Values(
        RefusalCase{"AgeVerificationOnlyTheNewestHas", "tEcrSam6500V0231", "tEcrSam6500V0231", "tEcrPrgSamAgeVerif",
                    NumberedRows("Number", 6, {{"Age", 21}})},
        RefusalCase{"CashiersUnderTheOlderCode", "tEcrSam6500V0231", "tEcrSam6500V0237", "tEcrPrgSamCashier",
                    NumberedRows("Number", 3, {{"Description", "ANN"}})},
        RefusalCase{"PluUnderTheNewerCode", "tEcrSam6500V0237", "tEcrSam6500V0231", "tEcrPrgSamPLU", plus(4)},
        RefusalCase{"GuestChecksUnderTheNewerCode", "tEcrSam6500V0237", "tEcrSam6500V0231",
                    "tEcrPrgSam6500GstChk223", NumberedRows("Check Number", 2, {{"Amount", 1.5}})}),
    [](const auto &info) { return std::string(info.param.Name); });

} // namespace
} // namespace commstest
