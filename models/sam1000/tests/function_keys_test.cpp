// The function-key programs beyond the generic suite: a whole program of
// default rows in its four blocks, option values their bytes cannot carry,
// and the key catalogue with the detail form of each key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/block_file.h"
#include "models/sam1000/programs/function_keys.h"
#include "models/sam1000/tests/sam1000_fixture.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/bytes.h"
#include "testsupport/family/family_suite.h"

namespace {

using namespace sam1000test;
using familytest::Row;
using testsupport::Bytes;
using testsupport::hex;

// The two tests on this fixture go through prg() and file(), which it inherits. The catalogue
// tests further down call free functions and need no machine, so they are plain TESTs.
class Sam1000FunctionKeys : public ModelTest {};

// Reads the descriptor out of one 20-byte record, counting records from 0 behind the 7-byte block
// header. Record 26 starts at 7 + 20 * 26 = 527. The text ends at the first NUL, and a descriptor
// that fills all 12 bytes has none, so find gives npos and the whole field is kept, as with "Not
// Found PL".
std::string descriptorOf(const std::string &Block, int Record)
{
    const std::string text = Block.substr(std::size_t(7 + 20 * Record), 12);
    return text.substr(0, text.find('\0'));
}

TEST_F(Sam1000FunctionKeys, ANewTableGoesOutAsTheWholeProgramInFourBlocks)
{
    // The two program classes share the block layout and differ here in the default descriptors of
    // keys 222 and 251, so those two are given for each class.
    struct Case {
        const char *Class;
        const char *Key222;
        const char *Key251;
    };
    for (const Case &c : {Case{"tEcrPrgSam1000FunctionKeys", "TABLE 5", "Not Found PL"},
                          Case{"tEcrPrgSam1000FunctionKeys324", "TABLE 4", "NOT FOUND PL"}}) {
        SCOPED_TRACE(c.Class);
        tEcrPrg &p = prg(c.Class);
        // The test puts no rows in the table first, so what reaches the file comes from the
        // program's own defaults.
        p.PrgFlFromTbl(file("keys"), true);
        const std::vector<std::string> blocks = ReadBlockFile(file("keys")).Blocks;
        ASSERT_EQ(blocks.size(), 4u);
        // Byte 0 counts the blocks from 1. Bytes 3-4 and 5-6 are the first and last record index,
        // low byte first and counted from 0. The ranges must join without a gap: 0-64, 65-129,
        // 130-194 and 195-252, which makes 253 keys.
        const char *heads[] = {"01 00 02 00 00 40 00", "02 00 02 41 00 81 00", "03 00 02 82 00 C2 00",
                               "04 00 02 C3 00 FC 00"};
        // Each size is the 7-byte header plus 20 bytes a record: 65 records give 1307, and the 58
        // left for the last block give 1167.
        const std::size_t sizes[] = {1307, 1307, 1307, 1167};
        for (std::size_t b = 0; b < 4; ++b) {
            EXPECT_EQ(blocks[b].size(), sizes[b]);
            EXPECT_EQ(Bytes(blocks[b].begin(), blocks[b].begin() + 7), hex(heads[b]));
        }
        EXPECT_EQ(descriptorOf(blocks[0], 19), "FUTURE USE");
        // Key numbers start at 1 and record indexes at 0, so the fourth block, from index 195,
        // opens with key 196, and key 222 is its record 26. By the same count the third block
        // opens with key 131.
        EXPECT_EQ(descriptorOf(blocks[3], 222 - 196), c.Key222);
        EXPECT_EQ(descriptorOf(blocks[3], 251 - 196), c.Key251);
        EXPECT_EQ(descriptorOf(blocks[3], 252 - 196), "NEXT DOLLAR");
        EXPECT_EQ(descriptorOf(blocks[2], 147 - 131), "#/NOSALE");
    }
}

TEST_F(Sam1000FunctionKeys, AnOptionItsByteCannotCarryFailsTheSend)
{
    // In each row the key number must come first and the bad option second, because the loop reads
    // them as bad[0] and bad[1]. The values lie just outside their range: 8 where three bits end
    // at 7, 100 where two BCD digits end at 99, 256 and -1 on either side of a byte.
    const Row cases[] = {
        {{"Key Number", 18}, {"Pattern3", 8}},     // three bits
        {{"Key Number", 190}, {"Pattern1", 100}},  // one BCD byte
        {{"Key Number", 147}, {"Pattern3", 100}},
        {{"Key Number", 1}, {"Pattern4", 256}},    // a plain byte
        {{"Key Number", 1}, {"Pattern2", -1}},
    };
    tEcrPrg &p = prg("tEcrPrgSam1000FunctionKeys");
    for (const Row &bad : cases) {
        SCOPED_TRACE(bad[1].first + " " + bad[1].second.asString());
        // Every key up to the one that cannot go, each at its place.
        const int key = int(bad[0].second.asInteger());
        std::vector<Row> keys;
        // With rows 1 to key - 1 in front, the bad row's position equals its key number, which is
        // what e.Row is compared with. For key 1 the loop adds nothing and the bad row stands
        // alone.
        for (int n = 1; n < key; ++n)
            keys.push_back({{"Key Number", n}});
        keys.push_back(bad);
        db::Table &t = p.OpenPrgTable();
        familytest::fill(t, keys);
        t.Close();
        try {
            p.PrgFlFromTbl(file("send"), true);
            // Reached when the send raises nothing. It records the failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "sent";
        } catch (const EPrgConvertError &e) {
            EXPECT_EQ(e.Row, key);
            EXPECT_EQ(e.Column, bad[1].first);
        }
        // A refused value must leave no file behind, even when up to 189 good rows came before it.
        EXPECT_FALSE(plat::FileExists(file("send")));
    }
}

TEST(Sam1000FunctionKeyCatalogue, ListsEveryKeyButTwentyUnderItsTitle)
{
    for (bool v324 : {false, true}) {
        SCOPED_TRACE(v324);
        // KeyNumber in the catalogue counts from 0, one below the key number used in the tables
        // and by FunctionKeyDetail. Key 20 is therefore the 19 that must be missing, leaving 252
        // of 253.
        const auto &keys = sam1000::FunctionKeyCatalogue(v324);
        ASSERT_EQ(keys.size(), 252u);
        // Looks an entry up by its number, since position doesn't follow number: 19 is left out
        // and the older list has its tail out of order. The number must be in the list, because
        // the search result is dereferenced directly.
        const auto at = [&](int KeyNumber) {
            return *std::find_if(keys.begin(), keys.end(), [&](const auto &k) { return k.KeyNumber == KeyNumber; });
        };
        EXPECT_TRUE(std::none_of(keys.begin(), keys.end(), [](const auto &k) { return k.KeyNumber == 19; }));
        EXPECT_EQ(at(0).Component, "FunctionKey1");
        EXPECT_EQ(at(0).Title, "Numeric 1");
        EXPECT_EQ(at(40).Title, "Employee  1");
        EXPECT_EQ(at(49).Title, "Employee 10");
        EXPECT_EQ(at(115).Title, "Macro 40");
        EXPECT_EQ(at(164).Title, "% 9");
        EXPECT_EQ(at(165).Title, "%10");
        EXPECT_EQ(at(221).Title, "Table # 4");
        EXPECT_EQ(at(250).Title, "Not Found PLU");
        EXPECT_EQ(at(251).Title, v324 ? "Next Dollar" : "NEXT DOLLAR");
        // This is key 253, maintained from 3.24 on, which fits the detail test below, where it
        // opens a form with V324 set.
        EXPECT_EQ(at(252).Maintained, v324);
        EXPECT_TRUE(at(250).Maintained);
        // Before 3.24 key 251 stands before 249 and 250.
        std::vector<int> last;
        // Adds 1 so that the expected lists read in key numbers from 1.
        for (auto k = keys.end() - 5; k != keys.end(); ++k)
            last.push_back(k->KeyNumber + 1);
        EXPECT_EQ(last, v324 ? std::vector<int>({249, 250, 251, 252, 253}) : std::vector<int>({251, 249, 250, 252, 253}));
    }
}

TEST(Sam1000FunctionKeyCatalogue, EachKeyOpensItsDetailFormOrSaysWhyNot)
{
    struct Case {
        int Key;
        bool V324;
        const char *FormOrMessage;
    };
    // Keys here count from 1, so 0 and 254 are the first numbers outside the range at each end.
    // Keys 77 and 116 are refused in favour of the macro program; 116 is the catalogue's 115,
    // "Macro 40". Key 208 appears twice because its form depends on the version.
    const Case cases[] = {
        {1, false, "TfrmEcrPrgSam1000FnctKeyDtl1"},
        {253, true, "TfrmEcrPrgSam1000FnctKeyDtl1"},
        {13, false, "TfrmEcrPrgSam1000FnctKeyDtl2"},
        {251, false, "TfrmEcrPrgSam1000FnctKeyDtl3"},
        {23, true, "TfrmEcrPrgSam1000FnctKeysDtl4"},
        {147, false, "TfrmEcrPrgSam1000FnctKeyDtl5"},
        {217, false, "TfrmEcrPrgSam1000FnctKeyDtl6"},
        {18, false, "TfrmEcrPrgSam1000FnctKeyDtl7"},
        {223, false, "TfrmEcrPrgSam1000FnctKeyDtl8"},
        {248, false, "TfrmEcrPrgSam1000FnctKeyDtl9"},
        {232, false, "TfrmEcrPrgSam1000FnctKeyDtl10"},
        {239, false, "TfrmEcrPrgSam1000FnctKeyDtl11"},
        {243, false, "TfrmEcrPrgSam1000FnctKeyDtl12"},
        {26, false, "TfrmEcrPrgSam1000FnctKeyCurrConv"},
        {55, false, "TfrmEcrPrgSam1000FnctKeyFDSTend"},
        {166, false, "TfrmEcrPrgSam1000FnctKeyPerc"},
        {208, false, "TfrmEcrPrgSam1000FnctKeyScale"},
        {208, true, "TfrmEcrPrgSam1000FnctKeyScale324"},
        {77, false, "Use Macro Program instead of Function Key - Macro"},
        {116, true, "Use Macro Program instead of Function Key - Macro"},
        {20, false, "No Programmable Key in Register"},
        {210, true, "No Programmable Key in Register"},
        {14, false, "No Programmable Key in Register"},
        {0, false, "Unsupported Option"},
        {254, true, "Unsupported Option"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.Key) + (c.V324 ? " 3.24" : ""));
        const sam1000::TFunctionKeyDetail d = sam1000::FunctionKeyDetail(c.Key, c.V324);
        EXPECT_EQ(std::string(d.Form ? d.Form : d.Message), c.FormOrMessage);
        // Exactly one of the two pointers may be set: a form to open, or a message saying why
        // there is none.
        EXPECT_TRUE((d.Form == nullptr) != (d.Message == nullptr));
    }
}

} // namespace
