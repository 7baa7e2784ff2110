// The macro program: SAM5200 send blocks with the keys where the register
// reads them, received blocks as the link frames them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/block_file.h"
#include "models/sam5200/programs/programs.h"
#include "models/sam5200/tests/sam5200_fixture.h"
#include "platform/db/table.h"

namespace {

using namespace sam5200test;
using familytest::Row;

class Sam5200Macro : public ModelTest {
protected:
    tEcrPrg &macro() { return prg("tEcrPrgSam5200Macro"); }
    // Macro n's keys: key k = (n + k) mod 256.
    static Row keys(int n)
    {
        Row r{{"Macro Num", n}};
        for (int k = 1; k <= 50; ++k)
            r.push_back({"Key " + std::to_string(k), (n + k) % 256});
        return r;
    }
};

TEST_F(Sam5200Macro, SendBlocksCarryEveryKeyWhereTheRegisterReadsIt)
{
    fillRows(macro(), 12, [](int n) { return keys(n); });
    macro().PrgFlFromTbl(file("macro.prg"), true);
    const TBlockFileData data = ReadBlockFile(file("macro.prg"));
    ASSERT_EQ(data.Blocks.size(), 2u);
    ASSERT_EQ(data.Blocks[0].size(), 1002u);
    ASSERT_EQ(data.Blocks[1].size(), 202u);
    const std::string &b = data.Blocks[0];
    EXPECT_EQ(std::uint8_t(b[52]), 2);     // key 1 of the first macro
    EXPECT_EQ(std::uint8_t(b[252]), 4);    // key 1 of the third
    EXPECT_EQ(std::uint8_t(b[1001]), 60);  // key 50 of the tenth: inside the block, so it is sent
    EXPECT_EQ(b.substr(2, 50), std::string(50, '\0'));
    // What the register gets (the block from its third byte): key k at byte 49 + k of a macro.
    for (int i = 0; i < 10; ++i)
        for (int k = 1; k <= 50; ++k)
            ASSERT_EQ(std::uint8_t(b[std::size_t(2 + 100 * i + 49 + k)]), (i + 1 + k) % 256) << i << " " << k;
}

TEST_F(Sam5200Macro, ReceivedBlocksAsTheLinkFramesThemComeBackNumbered)
{
    fillRows(macro(), 13, [](int n) { return keys(n); });
    macro().PrgFlFromTbl(file("macro.prg"), true);
    TBlockFileData data = ReadBlockFile(file("macro.prg"));
    // The link hands a macro block with 13 bytes besides its records, the keys in place.
    for (std::string &block : data.Blocks)
        block += std::string(11, '\0');
    WriteBlockFile(file("back.prg"), data);
    fillRows(macro(), 1, [](int) { return Row{{"Macro Num", 99}}; });
    macro().PrgFlToTbl(file("back.prg"));
    db::Table &t = macro().OpenPrgTable();
    const auto rows = familytest::snapshots(t);
    t.Close();
    ASSERT_EQ(rows.size(), 13u);
    for (int n = 1; n <= 13; ++n) {
        EXPECT_EQ(rows[std::size_t(n - 1)].at("Macro Num"), std::to_string(n));
        EXPECT_EQ(rows[std::size_t(n - 1)].at("Key 1"), std::to_string((n + 1) % 256));
        EXPECT_EQ(rows[std::size_t(n - 1)].at("Key 50"), std::to_string((n + 50) % 256));
    }
    // A block of the send's shape is not the link's: nothing is stored.
    data = ReadBlockFile(file("macro.prg"));
    data.Blocks.resize(1);
    data.Count = 1;
    data.Blocks[0] += std::string(3, '\0');
    WriteBlockFile(file("bad.prg"), data);
    EXPECT_THROW(macro().PrgFlToTbl(file("bad.prg")), ERecMismatch);
}

TEST_F(Sam5200Macro, ANewTableHoldsOneEmptyMacroAndTheKeyboardItsKeys)
{
    db::Table &t = macro().OpenPrgTable();
    const auto rows = familytest::snapshots(t);
    t.Close();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("Macro Num"), "1");
    EXPECT_EQ(rows[0].at("Key 50"), "0");

    std::unique_ptr<tEcr> m5215(static_cast<tEcr *>(CreateComponent(tEcrSam521531::ClassRef(), nullptr)));
    db::Table &k = m5215->FindPrg("tEcrPrgSam5200Keyboard")->OpenPrgTable();
    const auto keysRows = familytest::snapshots(k);
    k.Close();
    ASSERT_EQ(keysRows.size(), 160u);
    EXPECT_EQ(keysRows[159].at("Number"), "160");
    EXPECT_EQ(keysRows[0].at("Color"), "16777215");
    EXPECT_EQ(keysRows[0].at("FontName"), "Arial");
}

} // namespace
