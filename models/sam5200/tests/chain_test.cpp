// The time, date and miscellaneous chains of the 5200 and 5240: one block
// walked through six part tables, both ways, and a receive stored whole or
// not at all.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/settings.h"
#include "framework/block_file.h"
#include "models/sam5200/programs/programs.h"
#include "models/sam5200/tests/sam5200_fixture.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/bytes.h"

namespace {

using namespace sam5200test;
using familytest::Row;
using testsupport::hex;

// Pos + Len must lie within Block, as the iterators are not checked. Returning Bytes lets the
// result be compared directly with hex().
Bytes bytesOf(const std::string &Block, int Pos, int Len)
{
    return Bytes(Block.begin() + Pos, Block.begin() + Pos + Len);
}

// Sends a composite program to a file and reads its block back, or feeds blocks in as a received
// file, and reads the part tables to see what arrived. The clock stands still, so dates taken from
// the PC are known in advance.
class Sam5200Chain : public ModelTest {
protected:
    // setClock hands back the clock it replaces. The destructor restores it before clock_ is
    // destroyed, so no pointer to a dead clock stays behind.
    Sam5200Chain() : ModelTest(tEcrSam520031::ClassRef()) { previous_ = plat::setClock(&clock_); }
    ~Sam5200Chain() override { plat::setClock(previous_); }

    std::string sendBlock(tEcr &Model, const char *Composite)
    {
        tEcrPrg &c = *Model.FindPrg(Composite);
        c.PrgFlFromTbl(file("chain.prg"), true);
        const TBlockFileData data = ReadBlockFile(file("chain.prg"));
        EXPECT_EQ(data.Count, 1);
        // An empty string when nothing was written, so the caller's size check fails instead of an
        // index beyond the list.
        return data.Blocks.empty() ? std::string() : data.Blocks[0];
    }
    // Stores blocks as the link hands them (three bytes after the block).
    void receive(tEcr &Model, const char *Composite, const std::vector<std::string> &Blocks)
    {
        TBlockFileData data;
        data.Count = std::int32_t(Blocks.size());
        for (const std::string &b : Blocks)
            data.Blocks.push_back(b + std::string(3, '\0'));
        WriteBlockFile(file("in.prg"), data);
        Model.FindPrg(Composite)->PrgFlToTbl(file("in.prg"));
    }
    // Closes the table after copying its rows, so the next transfer does not meet it open.
    std::vector<familytest::Snapshot> rows(tEcr &Model, const char *Part)
    {
        db::Table &t = Model.FindPrg(Part)->OpenPrgTable();
        auto out = familytest::snapshots(t);
        t.Close();
        return out;
    }
    static void sendType(int Value)
    {
        auto settings = OpenSettings("DateTime160");
        settings->WriteInteger("SendType", Value);
        // Writes the value out, so that the program sees it when it opens the settings itself.
        settings->UpdateFile();
    }

    // The 59 seconds show that the time is cut to the minute: 13:45:59 goes out as 1345.
    plat::ManualClock clock_{plat::EncodeDate(2024, 5, 17) + plat::EncodeTime(13, 45, 59, 0)};
    plat::Clock *previous_ = nullptr;
};

TEST_F(Sam5200Chain, ANewProgramSetSendsZerosAndThePcsDateAndTime)
{
    const std::string b = sendBlock(*model_, "tEcrPrgSam5200TimeDateMisc160");
    // The 160-key block: 2 leading bytes, 117 codes of 2 bytes up to 236, 5 tare weights of 4 up
    // to 256, 12 miscellaneous bytes up to 268, 2 ports of 12 up to 292, 160 keys up to 452, 8
    // bytes of date and time, and 6 more.
    ASSERT_EQ(b.size(), 466u);
    // Both are little-endian numbers written as decimal digits: 03AB85 hex is 240517, year 24,
    // month 05, day 17, and 0541 hex is 1345.
    EXPECT_EQ(bytesOf(b, 452, 8), hex("85 AB 03 00 41 05 00 00"));   // 240517, 1345
    EXPECT_EQ(b.substr(0, 452), std::string(452, '\0'));
    EXPECT_EQ(b.substr(460), std::string(6, '\0'));

    // Created without an owner, so the unique_ptr is what frees the model.
    std::unique_ptr<tEcr> m(static_cast<tEcr *>(CreateComponent(tEcrSam5200M46::ClassRef(), nullptr)));
    const std::string mb = sendBlock(*m, "tEcrPrgSam5200TimeDateMisc160");
    ASSERT_EQ(mb.size(), 1170u);
    EXPECT_EQ(bytesOf(mb, 1162, 8), hex("85 AB 03 00 41 05 00 00"));

    std::unique_ptr<tEcr> k90(static_cast<tEcr *>(CreateComponent(tEcrSam524031::ClassRef(), nullptr)));
    const std::string b90 = sendBlock(*k90, "tEcrPrgSam5200TimeDateMisc90");
    // With 90 keys instead of 160 the date moves from 452 to 292 + 90 = 382, and 4 bytes follow
    // it.
    ASSERT_EQ(b90.size(), 394u);
    EXPECT_EQ(bytesOf(b90, 382, 8), hex("85 AB 03 00 41 05 00 00"));
    std::unique_ptr<tEcr> m90(static_cast<tEcr *>(CreateComponent(tEcrSam5240M43::ClassRef(), nullptr)));
    const std::string mb90 = sendBlock(*m90, "tEcrPrgSam5200TimeDateMisc90");
    // An M code takes 8 bytes instead of 2, which accounts for 117 x 6 = 702 of the 710 bytes
    // between the date's place here, 1092, and 382 in the plain block.
    ASSERT_EQ(mb90.size(), 1168u);
    EXPECT_EQ(bytesOf(mb90, 1092, 8), hex("85 AB 03 00 41 05 00 00"));
    EXPECT_EQ(mb90.substr(1100), std::string(68, '\0'));
}

TEST_F(Sam5200Chain, PartsWriteTheirEntriesAndComeBackFromTheRegistersBlock)
{
    // Makes the date and time of the table go out rather than the clock's, which the bytes at 452
    // check.
    sendType(0);
    // The last entry holds the largest value two bytes can carry, so both ends of the code area
    // are checked, at 2 and at 2 + 116 x 2 = 234.
    fillRows(prg("tEcrPrgSam5200NLU160"), 117, [](int n) { return Row{{"Number", n}, {"PLU Code", n == 117 ? 65535 : n}}; });
    fillRows(prg("tEcrPrgSam5200Tare160"), 5, [](int n) { return Row{{"Number", n}, {"Tare Weight", n == 1 ? 0.3 : 0.7}}; });
    fillRows(prg("tEcrPrgSam5200Misc160"), 1,
             [](int) { return Row{{"Drawer Limit", 125.5}, {"Machine Number", 7}, {"Check Change", 0.01}}; });
    fillRows(prg("tEcrPrgSam5200CommOpts160"), 2, [](int n) { return Row{{"Number", n}, {"Baud Rate", 4 + n}, {"Pole Display Type", 255}}; });
    // Data is the entry's own number except for key 1, so a shifted key would show at once.
    fillRows(prg("tEcrPrgSam5200Keyboard160"), 160, [](int n) { return Row{{"Number", n}, {"Data", n == 1 ? 150 : n}}; });
    // The block carries two year digits, so 2099 leaves as 99 and the same bytes come back as 1999
    // below.
    fillRows(prg("tEcrPrgSam5200DateTime160"), 1,
             [](int) { return Row{{"Date", plat::EncodeDate(2099, 12, 31)}, {"Time", plat::EncodeTime(23, 59, 0, 0)}}; });
    const std::string b = sendBlock(*model_, "tEcrPrgSam5200TimeDateMisc160");
    ASSERT_EQ(b.size(), 466u);
    EXPECT_EQ(bytesOf(b, 2, 2), hex("01 00"));
    EXPECT_EQ(bytesOf(b, 234, 2), hex("FF FF"));
    EXPECT_EQ(bytesOf(b, 236, 8), hex("2C 01 00 00 BC 02 00 00"));   // 300, 700
    EXPECT_EQ(bytesOf(b, 256, 12), hex("06 31 00 00 07 00 00 00 01 00 00 00"));   // 12550, 7, 1
    EXPECT_EQ(bytesOf(b, 268, 1), hex("05"));
    // The last byte of port 1 and the first of port 2: 268 + 11 = 279 holds the display type 255,
    // and 280 the second baud rate, 4 + 2 = 6.
    EXPECT_EQ(bytesOf(b, 279, 2), hex("FF 06"));
    EXPECT_EQ(bytesOf(b, 292, 2), hex("96 02"));
    EXPECT_EQ(bytesOf(b, 452, 8), hex("FF 1F 0F 00 37 09 00 00"));   // 991231, 2359

    // Back from the register into emptied part tables.
    for (const char *part : {"tEcrPrgSam5200NLU160", "tEcrPrgSam5200Tare160", "tEcrPrgSam5200Misc160",
                             "tEcrPrgSam5200Keyboard160", "tEcrPrgSam5200DateTime160"})
        fillRows(prg(part), 0, [](int) { return Row{}; });
    // The tables named above were emptied first, so the values checked from here on can only come
    // from the block.
    receive(*model_, "tEcrPrgSam5200TimeDateMisc160", {b});
    EXPECT_EQ(rows(*model_, "tEcrPrgSam5200NLU160").at(116).at("PLU Code"), "65535");
    EXPECT_EQ(rows(*model_, "tEcrPrgSam5200Tare160").at(0).at("Tare Weight"), "0.3");
    EXPECT_EQ(rows(*model_, "tEcrPrgSam5200Misc160").at(0).at("Drawer Limit"), "125.5");
    const auto keys = rows(*model_, "tEcrPrgSam5200Keyboard160");
    ASSERT_EQ(keys.size(), 160u);
    EXPECT_EQ(keys[0].at("Data"), "150");
    EXPECT_EQ(keys[0].at("Color"), "255");
    EXPECT_EQ(keys[0].at("Title"), "Check Cash");   // function key 150 - 131 = 19
    EXPECT_EQ(keys[9].at("Color"), "16777215");
    // 991231 is 31 December 1999: two-digit years below 90 are this century.
    EXPECT_EQ(rows(*model_, "tEcrPrgSam5200DateTime160").at(0).at("Date"), "12/31/1999");
}

// A value that is no real date or time is replaced and reported, one message for each: a bad date
// becomes 1 January 2000, a bad time 12:00 PM. A time of 0 is valid midnight and shows as the bare
// zero day, 12/30/1899.
TEST_F(Sam5200Chain, DatesAndTimesTheRegisterSendsAreReadOrReplaced)
{
    struct Case {
        const char *Bytes;
        const char *Date;
        const char *Time;
        std::size_t Messages;
    };
    // The first two rows stand on either side of the century rule: year 99 is read as 1999 and 89
    // as 2089. In the last row the digits before month and day are 100, which is refused rather
    // than read as a year.
    const Case cases[] = {
        {"FF 1F 0F 00 00 00 00 00", "12/31/1999", "12/30/1899", 0},   // 991231
        {"5F 99 0D 00 00 00 00 00", "12/31/2089", "12/30/1899", 0},   // 891231
        {"A5 AE 03 00 00 00 00 00", "1/1/2000", "12/30/1899", 1},     // 241317: month 13
        {"00 00 00 00 9C 09 00 00", "1/1/2000", "12/30/1899 12:00:00 PM", 2},     // date 0; 2460
        {"A5 42 0F 00 00 00 00 00", "1/1/2000", "12/30/1899", 1},     // 1000101: the year 2100
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Bytes);
        // Zeros everywhere except the 8 bytes of date and time at 452, so the messages counted
        // come from those alone.
        std::string block(466, '\0');
        const Bytes b = hex(c.Bytes);
        std::copy(b.begin(), b.end(), block.begin() + 452);
        // Messages gather over the whole test, so each case counts from where the previous one
        // stopped.
        const std::size_t shown = dialogs_.messages().size();
        receive(*model_, "tEcrPrgSam5200TimeDateMisc160", {block});
        const auto row = rows(*model_, "tEcrPrgSam5200DateTime160").at(0);
        EXPECT_EQ(row.at("Date"), c.Date);
        EXPECT_EQ(row.at("Time"), c.Time);
        EXPECT_EQ(dialogs_.messages().size() - shown, c.Messages);
    }
}

TEST_F(Sam5200Chain, AReceiveFailingInItsFourthPartLeavesAllSixTables)
{
    // Known values for the first and third part. The block would bring others, 0101 hex = 257
    // instead of 9 for a code, so a part stored too early would show.
    fillRows(prg("tEcrPrgSam5200NLU160"), 117, [](int n) { return Row{{"Number", n}, {"PLU Code", 9}}; });
    fillRows(prg("tEcrPrgSam5200Misc160"), 1, [](int) { return Row{{"Machine Number", 3}}; });
    // In the order the chain walks them, which makes the port options the fourth.
    const char *parts[] = {"tEcrPrgSam5200NLU160",      "tEcrPrgSam5200Tare160",     "tEcrPrgSam5200Misc160",
                           "tEcrPrgSam5200CommOpts160", "tEcrPrgSam5200Keyboard160", "tEcrPrgSam5200DateTime160"};
    std::vector<std::vector<familytest::Snapshot>> before;
    for (const char *p : parts)
        before.push_back(rows(*model_, p));
    // A block that ends inside the port options: the fourth part cannot read its bytes.
    std::string shortBlock(275, '\x01');
    // With the three bytes receive adds, the block has 278 bytes. The first three parts end at 268
    // and can be read in full, while the ports need bytes up to 292.
    EXPECT_THROW(receive(*model_, "tEcrPrgSam5200TimeDateMisc160", {shortBlock}), ERecMismatch);
    for (std::size_t i = 0; i < std::size(parts); ++i)
        EXPECT_EQ(rows(*model_, parts[i]), before[i]) << parts[i];
}

TEST_F(Sam5200Chain, TheNinetyKeyChainSendsTareWeightsOnTheExactDecimal)
{
    std::unique_ptr<tEcr> k90(static_cast<tEcr *>(CreateComponent(tEcrSam524031::ClassRef(), nullptr)));
    // This chain cuts decimals off instead of rounding. The doubles nearest 0.3 and 0.7 lie just
    // below those values, so cutting the raw binary product could give 299 or 699; the expected
    // bytes are 300 and 700. The last weight fills a signed 32-bit number, 2147483647 thousandths.
    const double tares[] = {0.3, 0.7, 0.126, 0.125, 2147483.647};
    fillRows(*k90->FindPrg("tEcrPrgSam5200Tare90"), 5, [&](int n) { return Row{{"Number", n}, {"Tare Weight", tares[n - 1]}}; });
    const std::string b = sendBlock(*k90, "tEcrPrgSam5200TimeDateMisc90");
    EXPECT_EQ(bytesOf(b, 236, 20), hex("2C 01 00 00 BC 02 00 00 7E 00 00 00 7D 00 00 00 FF FF FF 7F"));
    // M: the two-half NLU codes.
    std::unique_ptr<tEcr> m90(static_cast<tEcr *>(CreateComponent(tEcrSam5240M46::ClassRef(), nullptr)));
    fillRows(*m90->FindPrg("tEcrPrgSam5200MNLU90"), 117,
             [](int n) { return Row{{"Number", n}, {"PLU Code", n == 1 ? 1234567890123.0 : 0.0}}; });
    const std::string mb = sendBlock(*m90, "tEcrPrgSam5200TimeDateMisc90");
    // The code is split at its last eight digits: 1234567890123 gives 12345 (3039 hex) and
    // 67890123 (040BEBCB hex), each little-endian in 4 bytes.
    EXPECT_EQ(bytesOf(mb, 2, 8), hex("39 30 00 00 CB EB 0B 04"));
    receive(*m90, "tEcrPrgSam5200TimeDateMisc90", {mb});
    EXPECT_EQ(rows(*m90, "tEcrPrgSam5200MNLU90").at(0).at("PLU Code"), "1234567890123");
}

// A part's value that its bytes of the block cannot hold fails the chain's
// send, naming the value and what the bytes take; so does one with more
// decimals than they keep, naming what the register would hold (the 90-key
// chain truncates a tare weight, the 160-key one rounds it).
TEST_F(Sam5200Chain, APartsValueBeyondItsBytesOrTheirDecimalsFailsTheChainNamingIt)
{
    std::unique_ptr<tEcr> m(static_cast<tEcr *>(CreateComponent(tEcrSam5200M46::ClassRef(), nullptr)));
    std::unique_ptr<tEcr> k90(static_cast<tEcr *>(CreateComponent(tEcrSam524031::ClassRef(), nullptr)));
    struct Case {
        tEcr *Model;
        const char *Part;
        Row Bad;
        const char *Column, *Says;
    };
    // The limits follow from the bytes: four unsigned bytes of thousandths end at 4294967.295, two
    // bytes at 65535 and one at 255. The two tare rows with 0.1259 differ only in the chain, which
    // rounds to 0.126 with 160 keys and cuts to 0.125 with 90.
    const Case cases[] = {
        {model_.get(), "tEcrPrgSam5200Tare160", {{"Number", 1}, {"Tare Weight", -0.001}}, "Tare Weight",
         "-0.001 is not between 0.000 and 4294967.295"},
        {model_.get(), "tEcrPrgSam5200Misc160", {{"Machine Number", -1}}, "Machine Number",
         "-1 is not between 0 and 4294967295"},
        {model_.get(), "tEcrPrgSam5200Keyboard160", {{"Number", 1}, {"Data", 256}}, "Data",
         "256 is not between 0 and 255"},
        {model_.get(), "tEcrPrgSam5200NLU160", {{"Number", 1}, {"PLU Code", 65536}}, "PLU Code",
         "65536 is not between 0 and 65535"},
        {m.get(), "tEcrPrgSam5200MNLU160", {{"Number", 1}, {"PLU Code", -5}}, "PLU Code",
         "-5 is not between 0 and 999999999999999"},
        {model_.get(), "tEcrPrgSam5200Tare160", {{"Number", 1}, {"Tare Weight", 0.1259}}, "Tare Weight",
         "0.1259 has more decimals than the register keeps: it would hold 0.126"},
        {k90.get(), "tEcrPrgSam5200Tare90", {{"Number", 1}, {"Tare Weight", 0.1259}}, "Tare Weight",
         "0.1259 has more decimals than the register keeps: it would hold 0.125"},
        {model_.get(), "tEcrPrgSam5200Misc160", {{"Drawer Limit", 10.005}}, "Drawer Limit",
         "10.005 has more decimals than the register keeps: it would hold 10.00"},
        {m.get(), "tEcrPrgSam5200MNLU160", {{"Number", 1}, {"PLU Code", 42949672.96}}, "PLU Code",
         "42949672.96 has more decimals than the register keeps: it would hold 42949673"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Part);
        tEcrPrg &part = *c.Model->FindPrg(c.Part);
        // The bad value in the first entry, every other entry of the part in its row.
        const std::optional<TNumberPlaces> places = part.NumberPlaces();
        // For a part with numbered entries the greatest number is also its count of entries; a
        // part without them, such as the miscellaneous one, has a single row. The other entries
        // have to be there, or the send would fail for a missing row instead of the bad value.
        const int entries = places ? int(*places->Greatest) : 1;
        fillRows(part, entries, [&](int n) { return n == 1 ? c.Bad : Row{{"Number", n}}; });
        // The part's name ends in its key count, which tells the chain it belongs to.
        const bool ninety = std::string(c.Part).ends_with("90");
        tEcrPrg &chain = *c.Model->FindPrg(ninety ? "tEcrPrgSam5200TimeDateMisc90" : "tEcrPrgSam5200TimeDateMisc160");
        try {
            chain.PrgFlFromTbl(file("chain.prg"), true);
            // Reached only if the send did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << "sent";
        } catch (const EPrgConvertError &e) {
            EXPECT_EQ(e.Column, c.Column);
            EXPECT_TRUE(std::string(e.what()).ends_with(std::string(": ") + c.Says)) << e.what();
        }
        // A refused send must leave nothing waiting to be confirmed as sent.
        EXPECT_FALSE(chain.HasPendingSnt());
        // Puts harmless rows back, or empties a part without numbered entries. Several cases share
        // a model and chain, so a bad value left behind would make the next case fail for the
        // wrong part.
        fillRows(part, places ? entries : 0, [](int n) { return Row{{"Number", n}}; });
    }
}

// A part of numbered entries puts each row into the entry its number names:
// a row beyond the part's entries, an entry left without its row (which
// would go out with another row's values) and a row without a number refuse
// the chain's send by part, row and column, before its block; the transfer
// file stays as it was. A receive leaves the part one row an entry. Each part
// of numbered entries, in the 160-key and the 90-key chain.
TEST_F(Sam5200Chain, APartsRowOutsideItsEntriesFailsTheChainNamingIt)
{
    std::unique_ptr<tEcr> k90(static_cast<tEcr *>(CreateComponent(tEcrSam524031::ClassRef(), nullptr)));
    // Name is the part's title as the error message gives it, not its class name.
    const struct {
        tEcr *Model;
        const char *Composite, *Part, *Name;
        int Entries;
    } parts[] = {
        {model_.get(), "tEcrPrgSam5200TimeDateMisc160", "tEcrPrgSam5200NLU160", "NLU", 117},
        {model_.get(), "tEcrPrgSam5200TimeDateMisc160", "tEcrPrgSam5200Tare160", "Tare Weight", 5},
        {model_.get(), "tEcrPrgSam5200TimeDateMisc160", "tEcrPrgSam5200CommOpts160",
         "Communication Options Port 1 - 2", 2},
        {model_.get(), "tEcrPrgSam5200TimeDateMisc160", "tEcrPrgSam5200Keyboard160", "Keyboard", 160},
        {k90.get(), "tEcrPrgSam5200TimeDateMisc90", "tEcrPrgSam5200Keyboard90", "Keyboard", 90},
    };
    // Builds rows that hold nothing but their number; 0 stands for a row whose number is left
    // blank.
    const auto numbered = [](std::vector<int> Numbers) {
        std::vector<Row> rows;
        for (int n : Numbers)
            rows.push_back(n ? Row{{"Number", n}} : Row{});
        return rows;
    };
    for (const auto &p : parts) {
        SCOPED_TRACE(p.Part);
        std::vector<int> all;
        for (int n = 1; n <= p.Entries; ++n)
            all.push_back(n);
        // Each list breaks the full one in a single way: one row too many, entry 2 removed, the
        // last entry removed, the last number blanked. For the two ports, removing entry 2 and
        // removing the last entry are the same fault.
        std::vector<int> beyond = all, gap = all, short_ = all, unnumbered = all;
        beyond.push_back(p.Entries + 1);
        gap.erase(gap.begin() + 1);
        short_.pop_back();
        unnumbered.back() = 0;
        // Row is the place the error must name: for a missing entry, the entry's number. The blank
        // row is written last but reported as row 1, so rows are not counted in the order they
        // were written.
        const struct {
            const char *What;
            std::vector<int> Numbers;
            std::int64_t Row;
            std::string Says;
        } cases[] = {
            {"a row beyond the entries", beyond, p.Entries + 1,
             "the value is not between 1 and " + std::to_string(p.Entries)},
            {"the second entry without its row", gap, 2, "no row holds 2"},
            {"the last entry without its row", short_, p.Entries, "no row holds " + std::to_string(p.Entries)},
            {"a row without a number", unnumbered, 1, "the row has no number"},
        };
        tEcrPrg &part = *p.Model->FindPrg(p.Part);
        tEcrPrg &chain = *p.Model->FindPrg(p.Composite);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.What);
            familytest::fill(part.OpenPrgTable(), numbered(c.Numbers));
            part.OpenPrgTable().Close();
            // Marks the transfer file with known text before each send. The temporary stream
            // closes at the end of the statement, so the text is on disk when the send starts.
            std::ofstream(plat::hostPath(file("chain.prg")), std::ios::binary) << "kept";
            // Clears what an earlier send left pending, so the check after the failure speaks of
            // this send only.
            chain.DiscardPendingSnt();
            try {
                chain.PrgFlFromTbl(file("chain.prg"), true);
                ADD_FAILURE() << "sent";
            } catch (const EPrgConvertError &e) {
                EXPECT_EQ(e.Row, c.Row) << e.what();
                EXPECT_EQ(e.Column, "Number");
                EXPECT_TRUE(std::string(e.what()).starts_with("Cannot convert " + std::string(p.Name) + ", row "))
                    << e.what();
                EXPECT_NE(std::string(e.what()).find(c.Says), std::string::npos) << e.what();
            }
            // The text is still there, so the send was refused before it touched the file.
            EXPECT_EQ(familytest::fileBytes(file("chain.prg")), "kept");
            EXPECT_FALSE(chain.HasPendingSnt());
        }
        // Every entry in its row goes; a receive leaves the part one row an
        // entry, a row beyond them gone.
        familytest::fill(part.OpenPrgTable(), numbered(all));
        part.OpenPrgTable().Close();
        const std::string block = sendBlock(*p.Model, p.Composite);
        EXPECT_EQ(block.size(), std::size_t(p.Entries == 90 ? 394 : 466));
        // One row more than the part has entries, so the count after the receive shows that the
        // extra row was removed and not just left alone.
        familytest::fill(part.OpenPrgTable(), numbered(beyond));
        part.OpenPrgTable().Close();
        receive(*p.Model, p.Composite, {block});
        const std::vector<familytest::Snapshot> back = rows(*p.Model, p.Part);
        ASSERT_EQ(back.size(), std::size_t(p.Entries));
        EXPECT_EQ(back.back().at("Number"), std::to_string(p.Entries));
        // A second send gives the same bytes, so nothing was lost on the way through the tables.
        // The date bytes agree as well, because the clock has not moved.
        EXPECT_EQ(sendBlock(*p.Model, p.Composite), block);
    }
}

} // namespace

namespace {

// The 5215 keeps the whole block in one row of one table, with columns such as NLU1 and TareWt1,
// instead of six part tables. The models are created without an owner and freed with the fixture.
class Sam5200Block : public Sam5200Chain {
protected:
    std::unique_ptr<tEcr> m5215_{static_cast<tEcr *>(CreateComponent(tEcrSam5215M46::ClassRef(), nullptr))};
    std::unique_ptr<tEcr> p5215_{static_cast<tEcr *>(CreateComponent(tEcrSam521531::ClassRef(), nullptr))};
};

TEST_F(Sam5200Block, The5215BlockGoesOutFromByteTwoAndComesBackFromByteThree)
{
    // This program has its own settings section, "DateTime", so the fixture's sendType, which
    // writes "DateTime160", would not reach it.
    auto settings = OpenSettings("DateTime");
    settings->WriteInteger("SendType", 0);
    settings->UpdateFile();
    tEcrPrg &block = *p5215_->FindPrg("tEcrPrgSam5200TimeDateMisc");
    fillRows(block, 1, [](int) {
        return Row{{"Line Number", 1}, {"NLU1", 65535}, {"TareWt1", 9.999}, {"DrawerLimit", 999999.99},
                   {"PoleDisplayType", 255}, {"PGMKey60", 200}, {"Date", plat::EncodeDate(2024, 12, 31)},
                   {"Time", plat::EncodeTime(23, 59, 59, 0)}};
    });
    block.PrgFlFromTbl(file("5215.prg"), true);
    TBlockFileData data = ReadBlockFile(file("5215.prg"));
    ASSERT_EQ(data.Blocks.size(), 1u);
    const std::string b = data.Blocks[0];
    // Two leading bytes and a record of 366. The layout is that of the larger chains up to the
    // keys at 292; with 60 keys, key 60 lies at 351 and the date at 352.
    ASSERT_EQ(b.size(), 368u);
    EXPECT_EQ(bytesOf(b, 2, 2), hex("FF FF"));
    EXPECT_EQ(bytesOf(b, 236, 4), hex("0F 27 00 00"));   // 9999
    EXPECT_EQ(bytesOf(b, 256, 4), hex("FF E0 F5 05"));   // 99999999
    EXPECT_EQ(bytesOf(b, 279, 1), hex("FF"));
    EXPECT_EQ(bytesOf(b, 351, 1), hex("C8"));
    EXPECT_EQ(bytesOf(b, 352, 8), hex("4F AE 03 00 37 09 00 00"));   // 241231, 2359

    // Received with the record a byte on, as the link hands it (13 bytes besides it) or as the program
    // base frames it (5).
    for (std::size_t extra : {13u, 5u}) {
        SCOPED_TRACE(extra);
        // One extra byte in front moves the record from byte 2 to byte 3. The tail fills up to the
        // wanted length: for 13, 1 + 368 + 10 = 379 = 366 + 13.
        std::string received = std::string(1, '\0') + b + std::string(extra - 3, '\0');
        ASSERT_EQ(received.size(), 366 + extra);
        data.Blocks = {received};
        WriteBlockFile(file("in.prg"), data);
        // Emptied on each pass, so the second length cannot pass on the row stored by the first.
        fillRows(block, 0, [](int) { return Row{}; });
        block.PrgFlToTbl(file("in.prg"));
        const auto rowsBack = rows(*p5215_, "tEcrPrgSam5200TimeDateMisc");
        ASSERT_EQ(rowsBack.size(), 1u);
        EXPECT_EQ(rowsBack[0].at("Line Number"), "1");
        EXPECT_EQ(rowsBack[0].at("NLU1"), "65535");
        EXPECT_EQ(rowsBack[0].at("TareWt1"), "9.999");
        EXPECT_EQ(rowsBack[0].at("PGMKey60"), "200");
        EXPECT_EQ(rowsBack[0].at("Date"), "12/31/2024");
    }
    // Any other length: nothing stored.
    data.Blocks = {std::string(370, '\0')};
    // 370 is 366 + 4, one byte less than the shorter of the two accepted lengths.
    WriteBlockFile(file("bad.prg"), data);
    EXPECT_THROW(block.PrgFlToTbl(file("bad.prg")), ERecMismatch);
    // The row from the last good receive is still there: the refused block neither added a row nor
    // removed one.
    EXPECT_EQ(rows(*p5215_, "tEcrPrgSam5200TimeDateMisc").size(), 1u);
}

TEST_F(Sam5200Block, TheMBlockCarriesFifteenDigitCodesAndASecondPort)
{
    tEcrPrg &block = *m5215_->FindPrg("tEcrPrgSam5200MTimeDateMisc");
    fillRows(block, 1, [](int) {
        return Row{{"Line Number", 1}, {"NLU1", 123}, {"NLU2", 123456789012345.0}, {"BaudRate2", 7}};
    });
    block.PrgFlFromTbl(file("m.prg"), true);
    TBlockFileData data = ReadBlockFile(file("m.prg"));
    ASSERT_EQ(data.Blocks.size(), 1u);
    const std::string b = data.Blocks[0];
    ASSERT_EQ(b.size(), 1078u);
    // Two codes of 8 bytes, the high part first. 123 has a high part of 0; 123456789012345 splits
    // into 1234567 (12D687 hex) and 89012345 (054E3879 hex).
    EXPECT_EQ(bytesOf(b, 2, 16), hex("00 00 00 00 7B 00 00 00 87 D6 12 00 79 38 4E 05"));
    EXPECT_EQ(bytesOf(b, 990, 1), hex("07"));
    EXPECT_EQ(bytesOf(b, 1062, 8), hex("85 AB 03 00 41 05 00 00"));   // the PC's date and time
    // The 13-byte framing again, now around a record of 1076 bytes: 1 + 1078 + 10 = 1089.
    data.Blocks = {std::string(1, '\0') + b + std::string(10, '\0')};
    ASSERT_EQ(data.Blocks[0].size(), 1089u);
    WriteBlockFile(file("in.prg"), data);
    block.PrgFlToTbl(file("in.prg"));
    const auto back = rows(*m5215_, "tEcrPrgSam5200MTimeDateMisc");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].at("NLU1"), "123");
    // All fifteen digits come back, since a double holds whole numbers of this size exactly.
    EXPECT_EQ(back[0].at("NLU2"), "123456789012345");
    EXPECT_EQ(back[0].at("BaudRate2"), "7");
}

} // namespace
