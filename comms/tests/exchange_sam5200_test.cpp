// The SAM5200 family's programs over the link against the simulated
// register, on a machine of each firmware line: each program that travels
// is sent, then received back into its emptied tables, which then build the
// very blocks the register holds.
#include <cstdint>
#include <string>
#include <vector>

#include "comms/tests/exchange_fixture.h"
#include "foundation/settings.h"
#include "framework/block_file.h"
#include "models/sam5200/model.h"
#include "models/sam5200/programs/programs.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace commstest {
namespace {

// A machine, and the programs that travel from index First (in the machine's
// order) up to Last, so that each test stays short.
struct MachineCase {
    const char *Model;
    int First = 0, Last = 0;
};

// Rows of a program: a block and a bit more where a program takes several records a block.
std::vector<Row> rowsOf(const std::string &Cls)
{
    auto is = [&](const char *Name) { return Cls.find(Name) != std::string::npos; };
    if (is("TimeDateMisc160") || is("TimeDateMisc90"))
        return {};   // the chain's part tables, with their default rows
    if (is("MClerk") || is("Sam5200Clerk"))
        return NumberedRows("Clerk Number", 21, {{"Description", "ANN"}, {"Code", 123456}, {"Status", 2}});
    if (is("Group"))   // every group the register keeps
        return NumberedRows("Group Number", 20, {{"Description", "GROCERY"}, {"Send To KP", true}});
    if (is("FunctionKeys")) {
        std::vector<Row> keys = NumberedRows("Number", 84, {{"Description", "KEY"}, {"Price", 12.34}});
        for (const char *status : {"Status0", "Status1", "Status2", "Status3", "Status4"}) {
            keys[49].push_back({status, 255});   // each block's last key keeps its last status byte
            keys[83].push_back({status, 255});
        }
        return keys;
    }
    if (is("MPLU"))
        return NumberedRows("PLU Code", 21, {{"Description", "MILK"}, {"Price", 1.25}, {"Tax 1", true}});
    if (is("PLU"))
        return NumberedRows("PLU Code", 21, {{"Description", "MILK"}, {"Price", 1.25}, {"Tax 1", true}});
    if (is("PluStock"))
        return NumberedRows("Number", 51, {{"PLU Code", 300}, {"Count", -1.5}});
    if (is("SysOptions"))
        return {{{"BeeperActive", true}, {"DrawerOpenTime", 30}, {"TenderValidation", true}}};
    if (is("PrintOptions"))
        return {{{"HomeCurrencySymbl", "$"}, {"GTMethod", true}, {"NoPreFeedLines", 5}}};
    if (is("Tax"))
        return NumberedRows("Tax Number", 5, {{"Description", "STATE"}, {"TaxRate", 8.25}, {"TBreak60", 7}});
    if (is("LogoDescr"))
        return {{{"LineNo", 1}, {"Preamble 1", "WELCOME"}, {"Endorsement 10", "THANK YOU"}}};
    if (is("LogoFin"))
        return {{{"LineNo", 1}, {"AddPLUTtl", "PLUS"}, {"Blank", "B"}}};
    if (is("LogoClerk"))
        return {{{"LineNo", 1}, {"NetSale", "NET"}, {"Payment", "PAY"}}};
    if (is("Macro"))
        return NumberedRows("Macro Num", 11, {{"Key 1", 35}, {"Key 49", 7}, {"Key 50", 8}});
    if (is("MixMatch"))
        return NumberedRows("LineNo", 11, {{"Description", "TWO FOR"}, {"TripLevel", 300}, {"Price", 2.5}});
    if (is("TimeDateMisc"))
        return {{{"Line Number", 1}, {"NLU1", 7}, {"TareWt1", 0.3}, {"PGMKey60", 150},
                 {"Date", plat::EncodeDate(2024, 5, 17)}, {"Time", plat::EncodeTime(13, 45, 0, 0)}}};
    return {};
}

// Count lines of a logo, different for each address, and the memory they
// fill at the address: 48 bytes of data and 2 zero bytes a line.
void logoLines(std::uint32_t Address, int Count, std::vector<Row> &Lines, std::string &Memory)
{
    for (int line = 1; line <= Count; ++line) {
        std::string data(48, '\0');
        for (int j = 0; j < 48; ++j)
            data[std::size_t(j)] = char(0x20 + (line * 3 + j + (Address >> 14)) % 0x5F);
        Lines.push_back({{"Line", line}, {"LogoData", db::Value::Bytes(data)}});
        Memory += data + std::string(2, '\0');
    }
}

class Sam5200Exchange : public ExchangeTest, public ::testing::WithParamInterface<MachineCase> {
protected:
    void SetUp() override
    {
        start(GetParam().Model, "5200");
        // Dates and times from the tables, so that a block built again is the same.
        for (const char *section : {"DateTime", "DateTime160"}) {
            auto settings = OpenSettings(section);
            settings->WriteInteger("SendType", 0);
            settings->UpdateFile();
        }
    }

    // Sends the program, empties its tables, receives it back and compares
    // the blocks it builds with those the register holds.
    void roundTrip(tEcrPrg &Prg, const std::vector<Row> &Rows)
    {
        if (!Rows.empty()) {
            fill(Prg.OpenPrgTable(), Rows);
            Prg.OpenPrgTable().Close();
        }
        const std::size_t before = outcomes_.size();
        link_->SndPrg(Prg);
        ASSERT_TRUE(waitOutcomes(before + 1, 8000));
        EXPECT_EQ(outcomes_[before].second, MpmSuccessfull) << log_.Text();
        Prg.PrgFlFromTbl(scratch(), true);
        const TBlockFileData sent = ReadBlockFile(scratch());
        ASSERT_FALSE(sent.Blocks.empty());
        const std::vector<std::string> held = reg_->Program(std::string(1, char(Prg.GetPrgCode())));
        ASSERT_EQ(held.size(), sent.Blocks.size());

        if (!Rows.empty()) {
            fill(Prg.OpenPrgTable(), {});
            Prg.OpenPrgTable().Close();
        }
        link_->GetPrg(Prg);
        ASSERT_TRUE(waitOutcomes(before + 2, 8000));
        EXPECT_EQ(outcomes_[before + 1].second, MpmSuccessfull) << log_.Text();
        if (!Rows.empty()) {
            EXPECT_EQ(rowCount(Prg), int(Rows.size()));
        }
        Prg.PrgFlFromTbl(scratch(), true);
        EXPECT_EQ(ReadBlockFile(scratch()).Blocks, sent.Blocks);
        EXPECT_EQ(reg_->Program(std::string(1, char(Prg.GetPrgCode()))), held);
    }
};

TEST_P(Sam5200Exchange, EveryProgramIsSentAndReceivedBack)
{
    tEcr &model = *machine_->GetEcr();
    int travelling = 0, travelled = 0;
    for (int i = 1; i <= model.PrgCount(); ++i) {
        tEcrPrg &prg = *model.Prg(i);
        if (!(prg.PrgCapSet() & EcrPrgSend) || !(prg.PrgCapSet() & EcrPrgReceive))
            continue;
        if (travelling++ < GetParam().First || travelling > GetParam().Last)
            continue;
        SCOPED_TRACE(prg.ClassName());
        for (const char *part : {"tEcrPrgSam5200DateTime160", "tEcrPrgSam5200DateTime90"})
            if (tEcrPrg *dateTime = model.FindPrg(part)) {
                fill(dateTime->OpenPrgTable(), {{{"Date", plat::EncodeDate(2024, 5, 17)},
                                                 {"Time", plat::EncodeTime(13, 45, 0, 0)}}});
                dateTime->OpenPrgTable().Close();
            }
        roundTrip(prg, rowsOf(prg.ClassName()));
        ++travelled;
    }
    EXPECT_EQ(travelling, 14);
    EXPECT_EQ(travelled, GetParam().Last - GetParam().First);
}

// The machines once each.
class Sam5200Machine : public Sam5200Exchange {};

TEST_P(Sam5200Machine, FunctionKeysKeepEveryBlocksLastStatusByte)
{
    const bool m = std::string(GetParam().Model).find('M') != std::string::npos;
    tEcrPrg &keys = program(m ? "tEcrPrgSam5200MFunctionKeys" : "tEcrPrgSam5200FunctionKeys");
    roundTrip(keys, rowsOf("FunctionKeys"));
    db::Table &t = keys.OpenPrgTable();
    for (int key : {50, 84}) {
        ASSERT_TRUE(t.Locate("Number", {db::Value(key)}));
        EXPECT_EQ(t.FieldByName("Status4").AsInteger(), 255) << key;
    }
    t.Close();
}

TEST_P(Sam5200Machine, BothLogosReachTheRegistersMemoryAtTheirAddresses)
{
    for (const auto &[cls, address] : {std::pair{"tEcrPrgSam5200PreambleLogo", 0xF00000u},
                                       std::pair{"tEcrPrgSam5200PostambleLogo", 0xF04000u}}) {
        SCOPED_TRACE(cls);
        tEcrPrg &logo = program(cls);
        std::vector<Row> lines;
        std::string memory;
        logoLines(address, 192, lines, memory);
        fill(logo.OpenPrgTable(), lines);
        logo.OpenPrgTable().Close();
        const std::size_t before = outcomes_.size();
        link_->SndPrg(logo);
        ASSERT_TRUE(waitOutcomes(before + 1, 15000));
        EXPECT_EQ(outcomes_[before].second, MpmSuccessfull) << log_.Text();
        EXPECT_EQ(reg_->MemoryAt(address, memory.size()), memory);
    }
}

// "Send all" on one machine: every program of the model's send-all list, one
// after another over one link, as the queued events run them; the register
// then holds each program's blocks, and each logo's lines at its address.
class Sam5200SendAll : public Sam5200Exchange {};

TEST_P(Sam5200SendAll, EveryProgramOfTheListReachesTheRegister)
{
    tEcr &model = *machine_->GetEcr();
    std::vector<std::string> names;
    model.PrgsToSendAll(names);
    ASSERT_EQ(names.size(), 16u);
    fill(program("tEcrPrgSam5200DateTime160").OpenPrgTable(),
         {{{"Date", plat::EncodeDate(2024, 5, 17)}, {"Time", plat::EncodeTime(13, 45, 0, 0)}}});
    program("tEcrPrgSam5200DateTime160").OpenPrgTable().Close();

    std::vector<tEcrPrg *> prgs;
    std::vector<std::string> logoMemory(names.size());
    std::vector<std::uint32_t> logoAddress(names.size(), 0);
    for (std::size_t i = 0; i < names.size(); ++i) {
        tEcrPrg *prg = nullptr;
        for (int k = 1; k <= model.PrgCount() && !prg; ++k)
            if (model.Prg(k)->PrgName() == names[i])
                prg = model.Prg(k);
        ASSERT_NE(prg, nullptr) << names[i];
        prgs.push_back(prg);
        std::vector<Row> rows = rowsOf(prg->ClassName());
        if (const std::string cls = prg->ClassName(); cls.find("ambleLogo") != std::string::npos) {
            logoAddress[i] = cls.find("Preamble") != std::string::npos ? 0xF00000u : 0xF04000u;
            logoLines(logoAddress[i], 25, rows, logoMemory[i]);   // two blocks
        }
        if (!rows.empty()) {
            fill(prg->OpenPrgTable(), rows);
            prg->OpenPrgTable().Close();
        }
    }

    for (std::size_t i = 0; i < prgs.size(); ++i) {
        const std::size_t before = outcomes_.size();
        link_->SndPrg(*prgs[i]);
        ASSERT_TRUE(waitOutcomes(before + 1, 15000)) << names[i];
        EXPECT_EQ(outcomes_[before].second, MpmSuccessfull) << names[i] << "\n" << log_.Text();
    }

    std::vector<std::string> codes;
    for (std::size_t i = 0; i < prgs.size(); ++i) {
        SCOPED_TRACE(names[i]);
        if (logoAddress[i]) {
            EXPECT_EQ(reg_->MemoryAt(logoAddress[i], logoMemory[i].size()), logoMemory[i]);
            continue;
        }
        // The register keeps each block less its two head bytes.
        prgs[i]->PrgFlFromTbl(scratch(), true);
        std::vector<std::string> records;
        for (const std::string &block : ReadBlockFile(scratch()).Blocks)
            records.push_back(block.substr(2));
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(reg_->Program(std::string(1, char(prgs[i]->GetPrgCode()))), records);
        codes.push_back(std::string(1, char(prgs[i]->GetPrgCode())));
    }
    // One transfer each, in the list's order.
    std::vector<std::string> sent;
    for (const auto &[key, blocks] : reg_->Sent())
        sent.push_back(key);
    EXPECT_EQ(sent, codes);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, Sam5200Exchange,
    ::testing::Values(MachineCase{"tEcrSam5200M43", 0, 5}, MachineCase{"tEcrSam5200M43", 5, 10},
                      MachineCase{"tEcrSam5200M43", 10, 14}, MachineCase{"tEcrSam524027", 0, 5},
                      MachineCase{"tEcrSam524027", 5, 10}, MachineCase{"tEcrSam524027", 10, 14},
                      MachineCase{"tEcrSam521531", 0, 5}, MachineCase{"tEcrSam521531", 5, 10},
                      MachineCase{"tEcrSam521531", 10, 14}),
    [](const auto &info) {
        return std::string(info.param.Model) + "_" + std::to_string(info.param.First) + "_" +
               std::to_string(info.param.Last);
    });

INSTANTIATE_TEST_SUITE_P(Machines, Sam5200Machine,
                         ::testing::Values(MachineCase{"tEcrSam5200M43"}, MachineCase{"tEcrSam524027"},
                                           MachineCase{"tEcrSam521531"}),
                         [](const auto &info) { return std::string(info.param.Model); });

INSTANTIATE_TEST_SUITE_P(Machines, Sam5200SendAll, ::testing::Values(MachineCase{"tEcrSam5200M43"}),
                         [](const auto &info) { return std::string(info.param.Model); });

} // namespace
} // namespace commstest
