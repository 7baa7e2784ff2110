// The SAM1000 family over the link against the simulated register: the
// logon reads the register's memory sizes from "Memory & Version", and each
// program that travels is sent, then received back into its emptied table,
// which then builds the very blocks the register holds.
#include "comms/tests/exchange_fixture.h"
#include "framework/block_file.h"
#include "models/sam1000/model.h"
#include "models/sam1000/programs/programs.h"
#include "platform/db/table.h"

namespace commstest {
namespace {

// The register's memory of a program: the records of each block the
// family's class writes, without the head the register numbers itself.
std::vector<std::string> registerMemory(const std::vector<std::string> &Blocks)
{
    // Blocks stay separate, so a comparison also checks where one ends and the next begins. A
    // block shorter than the head would make substr throw.
    std::vector<std::string> memory;
    for (const std::string &b : Blocks)
        memory.push_back(b.substr(kSam1000SendHead));
    return memory;
}

class Sam1000Exchange : public ExchangeTest {
protected:
    // The cast is to a reference, so a machine of another family throws std::bad_cast instead of
    // giving a null to check.
    tEcrSam1000 &model() { return dynamic_cast<tEcrSam1000 &>(*machine_->GetEcr()); }

    // The register's "Memory & Version" record of the machine's generation,
    // as the family's class writes it from these sizes.
    void setRegisterMemory(const Row &Sizes)
    {
        // The two generations keep their memory sizes in different programs, and the record must
        // come from the one that fits the machine started.
        tEcrPrg &mem = program(Sam1000Rom324(model()) ? "tEcrPrgSam1000MemAlloc324" : "tEcrPrgSam1000MemAlloc");
        // The sizes go under a program ID of their own, which keeps them apart from the "Default"
        // table that one test fills with another machine's sizes.
        mem.SetProgramID("Register");
        fill(mem.OpenPrgTable(), {Sizes});
        mem.OpenPrgTable().Close();
        // The table is written out as a program file and read back as blocks, so the register
        // holds what the family's own class makes of the sizes. They are filed under F1, which is
        // code 241.
        mem.PrgFlFromTbl(scratch(), true);
        reg_->SetProgram(std::string(1, '\xF1'), registerMemory(ReadBlockFile(scratch()).Blocks));
    }

    void logon()
    {
        // Counting from the present number lets a test log on several times, or after other
        // exchanges.
        const std::size_t before = outcomes_.size();
        link_->Logon();
        ASSERT_TRUE(waitOutcomes(before + 1, 8000));
        // Unlike an ASSERT, this lets the helper go on to LogonDone after a failure.
        EXPECT_EQ(outcomes_.back().second, MpmSuccessfull) << log_.Text();
        link_->LogonDone();
    }
};

TEST_F(Sam1000Exchange, TheLogonLoadsTheRegistersMemorySizesOfEachGeneration)
{
    // The two machines expect different sizes, so values left over from the first case could not
    // satisfy the second.
    const struct {
        const char *Rom;
        int PriceLvls, NumMandM;
    } cases[] = {{"tEcrSam1000V44", 4, 0}, {"tEcrSam1000V345", 5, 12}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Rom);
        // A fresh machine is started for each case: the old link goes first, then its outcomes,
        // then the port it used.
        link_.reset();
        outcomes_.clear();
        port_.Close();
        start(c.Rom, "1000");
        Row sizes{{"Version", "REG"}, {"Price Lvls", c.PriceLvls}, {"Digit Rpt Totals", 10}, {"Lines WLU", 3}};
        // The column is added where Sam1000Rom324 holds. The other sizes are in the row for both
        // machines.
        if (Sam1000Rom324(model()))
            sizes.push_back({"NumMandM", c.NumMandM});
        setRegisterMemory(sizes);
        logon();
        // The frame is compared as hex text, three characters to a byte with the space, so 11
        // characters cover its first four bytes.
        EXPECT_EQ(frames(1)[0].substr(0, 11), "10 02 E0 F1") << "code 241 comes first";
        ASSERT_TRUE(model().HasMemoryParams());
        EXPECT_EQ(model().MemoryParams().Version, "REG");
        EXPECT_EQ(model().MemoryParams().PriceLvls, c.PriceLvls);
        EXPECT_EQ(model().MemoryParams().DigitRptTotals, 10);
        EXPECT_EQ(model().MemoryParams().LinesWLU, 3);
        EXPECT_EQ(model().MemoryParams().NumMandM, c.NumMandM);
    }
}

TEST_F(Sam1000Exchange, ALogonWithoutARecordKeepsTheModelsSizesAndTakesNoOtherMachines)
{
    start("tEcrSam1000V345", "1000");
    // Another machine's sizes in the shared "Default" table.
    tEcrPrg &shared = program("tEcrPrgSam1000MemAlloc324");
    // Nine price levels are a value the register does not report, so finding 9 in the model later
    // would mean it had read this table.
    fill(shared.OpenPrgTable(), {{{"Version", "OTHER"}, {"Price Lvls", 9}}});
    shared.OpenPrgTable().Close();
    logon();
    // An empty record does not fail the logon, since the helper above expects success; it leaves a
    // line in the log.
    EXPECT_TRUE(log_.Text().find("Empty File") != std::string::npos) << log_.Text();
    EXPECT_FALSE(model().HasMemoryParams());
    // Zero is what the model starts with, not the 9 of the shared table.
    EXPECT_EQ(model().MemoryParams().PriceLvls, 0);

    setRegisterMemory({{"Version", "MINE"}, {"Price Lvls", 5}});
    logon();
    ASSERT_EQ(model().MemoryParams().PriceLvls, 5);
    // The record is taken away after a logon that did load it. The next logon must keep 5 levels
    // and "MINE" instead of falling back to 0.
    reg_->SetProgram(std::string(1, '\xF1'), {});
    logon();
    EXPECT_EQ(model().MemoryParams().PriceLvls, 5);
    EXPECT_EQ(model().MemoryParams().Version, "MINE");
}

// The WLU goes out in records of the lines the register's memory gives it,
// and not at all before a logon has brought them.
TEST_F(Sam1000Exchange, AWluTravelsInTheLinesTheLogonBrought)
{
    start("tEcrSam1000V388", "1000");
    tEcrPrg &wlu = program("tEcrPrgSam1000WLU");
    // No logon has been made yet, so the number of WLU lines is unknown. The send must fail, say
    // why in the log and leave the register empty.
    link_->SndPrg(wlu);
    ASSERT_TRUE(waitOutcomes(1, 8000));
    EXPECT_NE(outcomes_[0].second, MpmSuccessfull);
    EXPECT_NE(log_.Text().find("register's memory"), std::string::npos) << log_.Text();
    // The register files a program under its code as a single byte, so the key is built from the
    // code the program itself reports.
    const std::string key(1, char(wlu.GetPrgCode()));
    EXPECT_TRUE(reg_->Program(key).empty());

    setRegisterMemory({{"Version", "REG"}, {"Lines WLU", 3}});
    logon();
    std::vector<Row> rows;
    for (int n = 1; n <= 31; ++n)
        rows.push_back({{"Number", n}, {"Descriptor", "W"}, {"WLU Type01", 2}, {"Code01", 1234},
                        {"WLU Type03", 1}, {"Code03", 99999999999999.0}});
    fill(wlu.OpenPrgTable(), rows);
    wlu.OpenPrgTable().Close();
    // The failed send and the logon are already counted, so the send below is outcome before + 1
    // and the later receive before + 2.
    const std::size_t before = outcomes_.size();
    link_->SndPrg(wlu);
    ASSERT_TRUE(waitOutcomes(before + 1, 8000));
    EXPECT_EQ(outcomes_.back().second, MpmSuccessfull) << log_.Text();
    // The expected bytes are built from the same table after the send, then stripped of their
    // heads for the comparison with the register.
    wlu.PrgFlFromTbl(scratch(), true);
    const std::vector<std::string> written = ReadBlockFile(scratch()).Blocks;
    ASSERT_EQ(written.size(), 2u) << "30 records of 43 bytes to a block";
    EXPECT_EQ(reg_->Program(key), registerMemory(written));

    // The table is emptied before the receive, so the blocks built from it afterwards can come
    // from the register's records alone.
    fill(wlu.OpenPrgTable(), {});
    wlu.OpenPrgTable().Close();
    link_->GetPrg(wlu);
    ASSERT_TRUE(waitOutcomes(before + 2, 8000));
    EXPECT_EQ(outcomes_.back().second, MpmSuccessfull) << log_.Text();
    wlu.PrgFlFromTbl(scratch(), true);
    EXPECT_EQ(ReadBlockFile(scratch()).Blocks, written);
}

// A kitchen printer of -42 restored from a text backup: written as BCD it
// would go out as 42. The send names it and the register gets nothing of the
// program; the greatest printer a byte takes goes out as it is.
TEST_F(Sam1000Exchange, ARestoredNegativePrinterFailsTheSendNamingIt)
{
    start("tEcrSam1000V388", "1000");
    tEcrPrg &routing = program("tEcrPrgSam1000KpRouting");
    const std::string key(1, char(routing.GetPrgCode()));
    // The text carries a valid first row as well as the column names. The row added to it is
    // therefore row 2, the number the error message must give.
    const std::string header = "\"Register Number\",\"Period Number\",\"Route\",\"Sys Printer\",\"KP_1\"\r\n"
                               "1,1,1,1,2\r\n";
    restore(routing, header + "1,1,2,1,-42\r\n");
    link_->SndPrg(routing);
    ASSERT_TRUE(waitOutcomes(1, 8000));
    EXPECT_EQ(outcomes_[0].second, MpmFailed);
    EXPECT_NE(log_.Text().find("Cannot convert KP Routing, row 2, column KP_1: -42 is not between 0 and 99"),
              std::string::npos)
        << log_.Text();
    // No logon comes before this send, so an empty list shows that not even the valid first row
    // went out.
    EXPECT_TRUE(reg_->FramesHeard().empty()) << "no block of the program";
    EXPECT_TRUE(reg_->Program(key).empty());
    EXPECT_EQ(routing.LastSnt(), 0);
    settle();

    // The same two rows with 99, the upper end of the range the message names, so the printer
    // number is the one thing that differs.
    restore(routing, header + "1,1,2,1,99\r\n");
    link_->SndPrg(routing);
    ASSERT_TRUE(waitOutcomes(2, 8000));
    EXPECT_EQ(outcomes_[1].second, MpmSuccessfull) << log_.Text();
    const std::vector<std::string> held = reg_->Program(key);
    ASSERT_EQ(held.size(), 1u);
    // The register's two routes: system printer 1, then kitchen printers 2 and 99.
    EXPECT_EQ(hex(held[0].substr(0, 2)), "01 02");
    // The second route starts at byte 10. Its printer 99 is BCD, and so appears as 99 in hex too.
    EXPECT_EQ(hex(held[0].substr(10, 2)), "01 99");
}

// Every key of the program with options in all four bytes, each within
// what the key's bytes carry (BCD bytes to 99, the cash key's bits to 7).
std::vector<Row> functionKeys()
{
    std::vector<Row> out;
    for (int key = 1; key <= 253; ++key) {
        // These flags mark the keys whose byte 2, 3 or 4 is held as BCD. A value above 99 there
        // could not come back as it went, so it is cut to key % 100: key 140 gets 40 in bytes 2
        // and 3, but 700 % 256 = 188 in byte 4.
        const bool bcd2 = (key >= 26 && key <= 30) || (key >= 136 && key <= 145);
        const bool bcd3 = bcd2 || key == 38 || key == 39 || key == 147 || key == 223;
        const bool bcd4 = (key >= 197 && key <= 200) || (key >= 214 && key <= 217);
        // The factors 7, 3 and 5 give the bytes of a key different values: key 100 has 100, 188,
        // 44 and 244, so swapped bytes would show. Key 190 is cut to 90 in the first byte, and key
        // 18 has 5 in the third, within its limit of 7.
        out.push_back({{"Key Number", key},
                       {"Descriptor", "KEY " + std::to_string(key)},
                       {"Halo", key + 0.25},
                       {"Pattern1", key == 190 ? key % 100 : key % 256},
                       {"Pattern2", bcd2 ? key % 100 : key * 7 % 256},
                       {"Pattern3", key == 18 ? 5 : bcd3 ? key % 100 : key * 3 % 256},
                       {"Pattern4", bcd4 ? key % 100 : key * 5 % 256}});
    }
    return out;
}

// Function keys the register holds, received and sent back: the register
// gets its own bytes again, for a machine of each generation.
class Sam1000FunctionKeys : public Sam1000Exchange, public ::testing::WithParamInterface<const char *> {
protected:
    // The machine comes from the test's parameter. There is no logon, as the function keys travel
    // without the register's memory sizes.
    void SetUp() override { start(GetParam(), "1000"); }
};

TEST_P(Sam1000FunctionKeys, ReceivedAndSentBackTheRegisterGetsItsOwnBytes)
{
    // The program of the newer generation is looked for first; a machine without it gives null and
    // the other class is tried.
    tEcrPrg *keys = model().FindPrg("tEcrPrgSam1000FunctionKeys324");
    if (!keys)
        keys = model().FindPrg("tEcrPrgSam1000FunctionKeys");
    ASSERT_NE(keys, nullptr);
    fill(keys->OpenPrgTable(), functionKeys());
    keys->OpenPrgTable().Close();
    // The register's memory is made by the program's own class from the full set of keys, and
    // serves below as the expected result too.
    keys->PrgFlFromTbl(scratch(), true);
    const std::vector<std::string> memory = registerMemory(ReadBlockFile(scratch()).Blocks);
    ASSERT_EQ(memory.size(), 4u);
    reg_->SetProgram(std::string(1, '\x02'), memory);

    // With the table empty, the 253 rows counted after the receive must have come from the
    // register.
    fill(keys->OpenPrgTable(), {});
    keys->OpenPrgTable().Close();
    link_->GetPrg(*keys);
    ASSERT_TRUE(waitOutcomes(1, 8000));
    EXPECT_EQ(outcomes_[0].second, MpmSuccessfull) << log_.Text();
    EXPECT_EQ(rowCount(*keys), 253);
    // The register is cleared between receive and send, so it does not already hold what the send
    // should bring.
    reg_->SetProgram(std::string(1, '\x02'), {});

    link_->SndPrg(*keys);
    ASSERT_TRUE(waitOutcomes(2, 8000));
    EXPECT_EQ(outcomes_[1].second, MpmSuccessfull) << log_.Text();
    // The receive adds nothing to this list, so it has one entry: the program just sent, with its
    // blocks.
    ASSERT_EQ(reg_->Sent().size(), 1u);
    EXPECT_EQ(reg_->Sent()[0].second, memory);
}

// The first 11 characters, "tEcrSam1000", are cut off to leave V50 and V345 as the test names.
INSTANTIATE_TEST_SUITE_P(Generations, Sam1000FunctionKeys, ::testing::Values("tEcrSam1000V50", "tEcrSam1000V345"),
                         [](const auto &info) { return std::string(info.param).substr(11); });

class Sam1000Programs : public Sam1000Exchange, public ::testing::WithParamInterface<ProgramCase> {
protected:
    void SetUp() override { start("tEcrSam1000V388", "1000"); }
};

TEST_P(Sam1000Programs, AProgramSentComesBackAsTheRegisterHoldsIt)
{
    // The shared check works for other families too, so it is given the function that turns this
    // family's blocks into what its register holds.
    expectSentAndReceivedBack(GetParam(), registerMemory);
}

// The 21 printer models with their codes filled in.
std::vector<Row> printerDrivers()
{
    // To the numbered rows come 22 codes each, Start01 to Start11 and Cancel01 to Cancel11.
    // Numbers below 10 need the leading zero to match the column names. The code ends in its
    // number, 0x1B4001 for 01, so codes put in the wrong place would show, though Start and Cancel
    // of one number share a value.
    std::vector<Row> out = NumberedRows("Number", 21, {{"Num Start03", "3"}});
    for (Row &r : out)
        for (int n = 1; n <= 11; ++n)
            for (const char *kind : {"Start", "Cancel"})
                r.push_back({kind + std::string(n < 10 ? "0" : "") + std::to_string(n), 0x1B4000 + n});
    return out;
}

std::vector<Row> kpRouting(int Registers)
{
    std::vector<Row> out;
    // A register has 40 slots, four periods of ten routes, and the loop counts through them in
    // order. Slot 57 is register 2, period 2, route 8, with system printer 57 % 7 = 1. Four
    // registers make 160 rows.
    for (int slot = 0; slot < Registers * 40; ++slot)
        out.push_back({{"Register Number", slot / 40 + 1}, {"Period Number", slot % 40 / 10 + 1},
                       {"Route", slot % 10 + 1}, {"Sys Printer", slot % 7}, {"KP_3", 1}});
    return out;
}

// A case is a program class and the rows to fill its table with; programs of a single record have
// one row without a number. The test name is the class without its first 14 characters,
// "tEcrPrgSam1000", so a class added here must start with that prefix and appear once, as test
// names have to differ.
INSTANTIATE_TEST_SUITE_P(
    Programs, Sam1000Programs,
    ::testing::Values(
        ProgramCase{"tEcrPrgSam1000AuthLevels", NumberedRows("Number", 20, {{"Descriptor", "MGR"}, {"Tip", true}})},
        ProgramCase{"tEcrPrgSam1000CashDrwrOption", {{{"Cash Limit", 12345.67}, {"Alarm", true}}}},
        ProgramCase{"tEcrPrgSam1000ChkEndorsementMsg", {{{"Justification", 1}, {"Line10", "PAID"}}}},
        ProgramCase{"tEcrPrgSam1000CustomReport", NumberedRows("Number", 60, {{"Rpt Num", 2}, {"Non Add", 1}})},
        ProgramCase{"tEcrPrgSam1000DetailRouting", NumberedRows("Number", 40, {{"Printer3", 4}})},
        ProgramCase{"tEcrPrgSam1000EJrnlPrintOption", {{{"Activate", true}, {"Chk Tracking", true}}}},
        ProgramCase{"tEcrPrgSam1000Employee", NumberedRows("Number", 31, {{"Descriptor", "ANN"}, {"Sign On", 1234567890.0}})},
        ProgramCase{"tEcrPrgSam1000EmployeeCardRead", {{{"Read From", 1.0}, {"Card Id", 77.0}}}},
        ProgramCase{"tEcrPrgSam1000EmployeeGroup", NumberedRows("EmployeeID", 44, {{"Group30", 99}})},
        ProgramCase{"tEcrPrgSam1000EmployeeRpt", NumberedRows("Number", 188, {{"Print", true}})},
        ProgramCase{"tEcrPrgSam1000EmplRptMsg", NumberedRows("Number", 118, {{"Message", "LINE~"}})},
        ProgramCase{"tEcrPrgSam1000ErrorMsg", NumberedRows("Number", 44, {{"Message", "ERROR"}})},
        ProgramCase{"tEcrPrgSam1000FinancialRpt", NumberedRows("Number", 159, {{"Red", true}})},
        ProgramCase{"tEcrPrgSam1000FinancialRptMsg", NumberedRows("Number", 143, {{"Message", "TOTAL"}})},
        ProgramCase{"tEcrPrgSam1000GenFunctionOpt", {{{"Qty Limit", 1.234}, {"Guest Chk HALO", 250.0}}}},
        ProgramCase{"tEcrPrgSam1000Group", NumberedRows("Number", 100, {{"Descriptor", "G"}, {"Add Total", true}})},
        ProgramCase{"tEcrPrgSam1000GuestChkMsg", {{{"Preamble1", "WELCOME"}}}},
        ProgramCase{"tEcrPrgSam1000Ingredient", NumberedRows("Number", 87, {{"Cost", 12.345}})},
        ProgramCase{"tEcrPrgSam1000JobCode", NumberedRows("Number", 45, {{"Descriptor", "COOK"}})},
        ProgramCase{"tEcrPrgSam1000KPKVOption", {{{"Router", true}, {"Start Feed", 12}}}},
        ProgramCase{"tEcrPrgSam1000KpRouting", kpRouting(4)},
        ProgramCase{"tEcrPrgSam1000KvRouting", {{{"Descriptor", "GRILL"}, {"Main Port", 5}}}},
        ProgramCase{"tEcrPrgSam1000LevelOption", {{{"Keyboard", 1}, {"Def Price", 12}}}},
        ProgramCase{"tEcrPrgSam1000LogoMsg", {{{"Postamble5", "BYE"}}}},
        ProgramCase{"tEcrPrgSam1000Macro", NumberedRows("Macro Num", 12, {{"FctnKey50", 1036}})},
        ProgramCase{"tEcrPrgSam1000MemAllocSend324", {{{"PLU", 70000}, {"NumMandM", 300}}}},
        ProgramCase{"tEcrPrgSam1000Nlu", NumberedRows("NLU Num", 186, {{"PLU Code WLU Num", 120000000007.0}})},
        ProgramCase{"tEcrPrgSam1000PayRate", NumberedRows("Number", 51, {{"Rate", 12.34}})},
        ProgramCase{"tEcrPrgSam1000PrntDrvr", printerDrivers()},
        ProgramCase{"tEcrPrgSam1000ProdMixGroup", NumberedRows("Number", 73, {{"Descriptor", "MIX"}, {"Unit", 5}})},
        // A register keeps 24, 48 or 96 time periods of either kind: 96, one full block.
        ProgramCase{"tEcrPrgSam1000ProdMixTimePeriod", NumberedRows("Number", 96, {{"Activate", true}})},
        ProgramCase{"tEcrPrgSam1000ReceiptRouting", NumberedRows("Number", 33, {{"Printer5", 12}})},
        ProgramCase{"tEcrPrgSam1000Recipe", NumberedRows("Number", 10, {{"Quantity20", 1.5}, {"Recipe Type03", true}})},
        ProgramCase{"tEcrPrgSam1000SerialPort", NumberedRows("Number", 8, {{"Baud", 9600}, {"Device Num", 1}})},
        ProgramCase{"tEcrPrgSam1000ShiftTime", NumberedRows("Number", 6, {{"Descriptor", "DAY"}, {"Enable", false}})},
        ProgramCase{"tEcrPrgSam1000StringReport", NumberedRows("Number", 5, {{"Mode24", 2}, {"Descriptor", "END~"}})},
        ProgramCase{"tEcrPrgSam1000SuperMacro", NumberedRows("Number", 651, {{"Key Code", 1234}})},
        ProgramCase{"tEcrPrgSam1000SysDescriptor", NumberedRows("Number", 111, {{"Descriptor", "SYSTEM"}})},
        ProgramCase{"tEcrPrgSam1000SysPrintConfig", NumberedRows("Number", 41, {{"Main Port", 3}, {"Backup Port", 5}})},
        ProgramCase{"tEcrPrgSam1000TaKeyboardLvl", NumberedRows("Number", 21, {{"Sun", true}, {"Enable", false}})},
        ProgramCase{"tEcrPrgSam1000TaMacro", NumberedRows("Number", 41, {{"Repeat Every", 15}, {"Enable", false}})},
        ProgramCase{"tEcrPrgSam1000TaPriceLvl", NumberedRows("Number", 21, {{"Sat", true}, {"Enable", false}})},
        ProgramCase{"tEcrPrgSam1000TareTable", NumberedRows("Number", 21, {{"Weight", 1250}})},
        ProgramCase{"tEcrPrgSam1000TAStringReport", NumberedRows("Number", 5, {{"IRC", true}, {"Register", 3}})},
        ProgramCase{"tEcrPrgSam1000Tax",
                    NumberedRows("Number", 6, {{"Num of Repeat", 1}, {"Break 00", 0.25}, {"Repeat Ttl", 0.25}})},
        ProgramCase{"tEcrPrgSam1000TimeKeepOption", {{{"Tip", 0.15}, {"OT Factor", 1.5}}}},
        ProgramCase{"tEcrPrgSam1000TimePeriod", NumberedRows("Number", 96, {{"Activate", true}})},
        ProgramCase{"tEcrPrgSam1000TrackOption", {{{"Reset Chk2", 1}, {"Limit4", 9999999999.0}}}},
        ProgramCase{"tEcrPrgSam1000TrainingOption", {{{"Password", 1234}}}},
        ProgramCase{"tEcrPrgSam1000ValidMsg", {{{"Line3", "PAID"}}}},
        ProgramCase{"tEcrPrgSam1000ValidSubttlOption", {{{"Port", 5}, {"Running Ttl", true}}}}),
    [](const auto &info) { return std::string(info.param.Class).substr(14); });

} // namespace
} // namespace commstest
