// The SAM5200 program base: its codecs, the send blocks, the store of a
// received transfer (whole or nothing), the append of a program to a
// transfer file, and values that do not fit.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/block_file.h"
#include "framework/ecr_fnct.h"
#include "models/sam5200/programs/programs.h"
#include "models/sam5200/tests/sam5200_fixture.h"
#include "platform/core/datetime.h"
#include "platform/core/errors.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/bytes.h"

namespace {

using namespace sam5200test;
using familytest::Row;
using testsupport::hex;

// Copies Len bytes starting at Pos, so that a failed comparison prints two byte vectors. Nothing
// here checks the range: Pos + Len must stay within the buffer.
Bytes bytesAt(const TBlockBuf &Buf, int Pos, int Len)
{
    return Bytes(Buf.begin() + Pos, Buf.begin() + Pos + Len);
}

// Adds a second, plain-generation machine to the fixture's own, so one test can work with M
// programs through prg() and plain ones through plainPrg(). A round trip runs through receive(),
// which writes a transfer file and stores it, and rows(), which reads the table back.
class Sam5200Base : public ModelTest {
protected:
    // The codecs are members of the SAM5200 program base, and the M clerk serves as an instance of
    // it. The cast to a reference throws for a program not derived from that base, rather than
    // giving a null.
    tEcrPrgSam5200 &base() { return dynamic_cast<tEcrPrgSam5200 &>(prg("tEcrPrgSam5200MClerk")); }
    // The program of a plain-generation machine ("5200 - 3.0/3.1").
    tEcrPrg &plainPrg(const std::string &ClassName) { return *plain_->FindPrg(ClassName); }

    // Stores a transfer file of the given received blocks into Prg.
    void receive(tEcrPrg &Prg, const std::vector<std::string> &Blocks)
    {
        // The file states its block count apart from the blocks, so both are taken from the same
        // vector. An exception from the store passes through to the caller, which is how the
        // refusal tests see it.
        TBlockFileData data;
        data.Count = std::int32_t(Blocks.size());
        data.Blocks = Blocks;
        WriteBlockFile(file("in.prg"), data);
        Prg.PrgFlToTbl(file("in.prg"));
    }

    std::vector<familytest::Snapshot> rows(tEcrPrg &Prg)
    {
        // The values are copied out before the table is closed, so the snapshots stay usable while
        // later steps refill or store into the same table.
        db::Table &t = Prg.OpenPrgTable();
        auto out = familytest::snapshots(t);
        t.Close();
        return out;
    }

    // Built anew for each test, as the fixture is, and destroyed with it. What a test stores in a
    // program object here does not carry over to the next.
    std::unique_ptr<tEcr> plain_{static_cast<tEcr *>(CreateComponent(tEcrSam520031::ClassRef(), nullptr))};
};

TEST_F(Sam5200Base, CodecsWriteAndReadTheRegistersBytes)
{
    tEcrPrgSam5200 &p = base();
    TBlockBuf buf{};
    // The EE filling shows how far a codec writes: an EE at the end of an expected slice is a byte
    // the call must have left alone.
    buf.fill(0xEE);
    p.StrToBuf(buf, 10, 12, "ABCDEFGHIJKLM");
    EXPECT_EQ(bytesAt(buf, 10, 14), hex("41 42 43 44 45 46 47 48 49 4A 4B 4C 4D EE"));
    // A tilde goes out as FD, and a text shorter than its field is filled with zeros: three
    // characters and two zeros for a length of 5, with the sixth byte still EE.
    p.StrToBuf(buf, 30, 5, "A~B");
    EXPECT_EQ(bytesAt(buf, 30, 6), hex("41 FD 42 00 00 EE"));

    // The zero ends the text, so the 43 behind it is not read although the length of 5 covers it.
    const Bytes text = hex("41 FD 42 00 43");
    std::copy(text.begin(), text.end(), buf.begin());
    std::string s;
    p.StrFromBuf(buf, 0, 5, s);
    EXPECT_EQ(s, "A~B");
    // StrFromBuf reads 80 as a tilde, just as it reads FD, while DescrFromBuf hands the 80 through
    // unchanged.
    buf[1] = 0x80;
    p.StrFromBuf(buf, 0, 5, s);
    EXPECT_EQ(s, "A~B");
    p.DescrFromBuf(buf, 0, 5, s);
    // The literal is split because a hex escape takes in every hex digit that follows: written in
    // one piece, the B would become part of the escape.
    EXPECT_EQ(s, "A\x80" "B");

    struct Read {
        const char *Bytes;
        bool Signed;
        std::int64_t Value;
    };
    // Unsigned bytes are read high byte first: 01 02 is 1 x 256 + 2 = 258. A signed value ends in
    // a sign nibble, D for minus and C for plus: in 00 12 3D, 12 hex is 18, and 18 x 10 + 3 = 183.
    // FF FF has neither nibble, so it reads as 65535 even when signed.
    for (const Read &r : {Read{"01 02", false, 258}, Read{"FF FF", false, 65535}, Read{"FF FF", true, 65535},
                          Read{"00 12 3D", true, -183}, Read{"00 12 3C", true, 183}}) {
        SCOPED_TRACE(r.Bytes);
        const Bytes b = hex(r.Bytes);
        std::copy(b.begin(), b.end(), buf.begin() + 40);
        EXPECT_EQ(p.BcdNumFromBuf(buf, 40, std::uint8_t(b.size()), r.Signed), r.Value);
    }
    // One byte ends at 255, and an unsigned field takes no negative number. The same 300 fits two
    // bytes below as 1 x 256 + 44, which is 01 2C.
    EXPECT_THROW(p.BcdNumToBuf(buf, 50, 1, false, 300), ERangeError);
    EXPECT_THROW(p.BcdNumToBuf(buf, 50, 1, false, -1), ERangeError);
    p.BcdNumToBuf(buf, 50, 2, false, 300);
    EXPECT_EQ(bytesAt(buf, 50, 2), hex("01 2C"));

    std::vector<std::int64_t> digits;
    // The digits are base 256, lowest first: 64 + 226 x 256 + 1 x 65536 = 123456. ConvertSamNumber
    // adds them up again.
    tEcrPrgSam5200::FormatSamNumber(123456, 3, digits);
    EXPECT_EQ(digits, (std::vector<std::int64_t>{64, 226, 1}));
    EXPECT_EQ(tEcrPrgSam5200::ConvertSamNumber(digits), 123456);
    tEcrPrgSam5200::FormatSamNumber(2.5, 1, digits);
    EXPECT_EQ(digits, std::vector<std::int64_t>{2});   // halves to even
    tEcrPrgSam5200::FormatSamNumber(65536, 2, digits);
    EXPECT_EQ(digits, (std::vector<std::int64_t>{0, 256}));   // too big: the top digit says so

    // Eight bytes hold two little-endian words split at 10^8, the high one first: 1234567890123 is
    // 12345 (39 30 00 00) and 67890123 (CB EB 0B 04).
    p.NumToBuf(buf, 60, 8, false, 1234567890123LL);
    EXPECT_EQ(bytesAt(buf, 60, 8), hex("39 30 00 00 CB EB 0B 04"));
    p.NumToBuf(buf, 70, 4, true, -2);
    EXPECT_EQ(bytesAt(buf, 70, 4), hex("FE FF FF FF"));
    EXPECT_THROW(p.NumToBuf(buf, 70, 4, false, 4294967296LL), ERangeError);
    // Four bytes, whatever the length: no value of 2^32 or more slips through.
    EXPECT_THROW(p.NumToBuf(buf, 70, 2, false, -1), ERangeError);

    std::string padded;
    // False puts the padding in front and true puts it behind. A text longer than the width is cut
    // to its first characters, as ABCDEF to ABCD below.
    tEcrPrgSam5200::StringPad("123", "0", 15, false, padded);
    EXPECT_EQ(padded, "000000000000123");
    tEcrPrgSam5200::StringPad("ABC", " ", 5, true, padded);
    EXPECT_EQ(padded, "ABC  ");
    tEcrPrgSam5200::StringPad("ABCDEF", " ", 4, true, padded);
    EXPECT_EQ(padded, "ABCD");
    EXPECT_EQ(tEcrPrgSam5200::HexToInt("FF"), 255);
    EXPECT_EQ(tEcrPrgSam5200::HexToInt("6a"), 106);
    EXPECT_THROW(tEcrPrgSam5200::HexToInt("G1"), plat::EConvertError);

    // Both description lists are numbered from 1, so 0 is out of range. The clerk list ends at 70,
    // and 71 throws instead of giving an empty text.
    tEcrPrgSam5200::GetFinDescr(26, s);
    EXPECT_EQ(s, "Credit Tax l");
    tEcrPrgSam5200::GetFinDescr(84, s);
    EXPECT_EQ(s, "Blank");
    tEcrPrgSam5200::GetClerkDescr(70, s);
    EXPECT_EQ(s, "Payment");
    EXPECT_THROW(tEcrPrgSam5200::GetFinDescr(0, s), ERangeError);
    EXPECT_THROW(tEcrPrgSam5200::GetClerkDescr(71, s), ERangeError);
}

// A received block that holds no whole number of records is refused with the
// family's one-line text, the single-block program of the 5215 included.
TEST_F(Sam5200Base, ABlockOfTheWrongSizeIsRefusedWithTheFamilysText)
{
    // The size reported is the length less five framing bytes: 81 gives 76, one more than three
    // clerks of 25. The size expected there is a full block, 99 x 25 = 2475. The last case holds
    // two whole records, 2 x 366 = 732, and is still refused because that program takes a single
    // one.
    const struct {
        TClass Model;
        const char *Program;
        std::size_t Length;   // the received block, its five framing bytes included
        const char *Message;
    } cases[] = {
        {tEcrSam5200M43::ClassRef(), "tEcrPrgSam5200MClerk", 81, "Block Size Mismatch, got: 76  expecting: 2475"},
        {tEcrSam520031::ClassRef(), "tEcrPrgSam5200Group", 63, "Block Size Mismatch, got: 58  expecting: 340"},
        {tEcrSam521520::ClassRef(), "tEcrPrgSam5200TimeDateMisc", 63, "Block Size Mismatch, got: 58  expecting: 366"},
        {tEcrSam521520::ClassRef(), "tEcrPrgSam5200TimeDateMisc", 737,
         "Block Size Mismatch, got: 732  expecting: 366"},
    };
    // Each case gets a machine of its own, so a table or state left by one model cannot decide the
    // next.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Program) + " " + std::to_string(c.Length));
        std::unique_ptr<tEcr> model(static_cast<tEcr *>(CreateComponent(c.Model, nullptr)));
        tEcrPrg *program = model->FindPrg(c.Program);
        ASSERT_NE(program, nullptr);
        try {
            receive(*program, {std::string(c.Length, '\0')});
            ADD_FAILURE() << "stored";
        } catch (const ERecMismatch &e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
}

TEST_F(Sam5200Base, AReceivedTimeDateBlockOfNoRecordStoresNothing)
{
    std::unique_ptr<tEcr> model(static_cast<tEcr *>(CreateComponent(tEcrSam521520::ClassRef(), nullptr)));
    tEcrPrg &block = *model->FindPrg("tEcrPrgSam5200TimeDateMisc");
    // Five bytes are the framing alone. No record is a valid count, so the store succeeds and
    // leaves the table empty instead of raising a size mismatch.
    receive(block, {std::string(5, '\0')});
    EXPECT_TRUE(rows(block).empty());
}

TEST_F(Sam5200Base, AReceivedBlockHoldsWholeRecordsBesidesItsFiveFramingBytes)
{
    tEcrPrg &clerk = prg("tEcrPrgSam5200MClerk");
    // Two rows are put in first so that a refused store can be told from one that emptied the
    // table: after either wrong size there must still be two.
    fillRows(clerk, 2, [](int n) { return Row{{"Clerk Number", n}, {"Description", "KEPT"}}; });
    // 2 + 3 x 25 + 3 = 80 bytes: three clerks; one byte more or less: nothing stored.
    for (int size : {81, 79}) {
        SCOPED_TRACE(size);
        try {
            receive(clerk, {std::string(std::size_t(size), '\0')});
            ADD_FAILURE() << "stored";
        } catch (const ERecMismatch &e) {
            // A result of 0 from rfind with start 0 means that the message begins with this text;
            // the expected size after it is not compared here.
            EXPECT_EQ(e.Message().rfind("Block Size Mismatch, got: " + std::to_string(size - 5), 0), 0u);
        }
        EXPECT_EQ(rows(clerk).size(), 2u);
    }
    receive(clerk, {std::string(80, '\0')});
    EXPECT_EQ(rows(clerk).size(), 3u);

    // The plain clerk: 62 bytes are three clerks, 63 are not.
    tEcrPrg &plain = plainPrg("tEcrPrgSam5200Clerk");
    // The plain clerk record has 19 bytes: 5 + 3 x 19 = 62. The refused 63 must leave the three
    // rows just stored.
    receive(plain, {std::string(62, '\0')});
    EXPECT_EQ(rows(plain).size(), 3u);
    EXPECT_THROW(receive(plain, {std::string(63, '\0')}), ERecMismatch);
    EXPECT_EQ(rows(plain).size(), 3u);
}

TEST_F(Sam5200Base, ARecordThatDoesNotConvertFailsTheWholeStoreAndADuplicateKeyKeepsTheFirst)
{
    // Tax 2's status byte 1A has no decimal reading: nothing of the receive is stored.
    tEcrPrg &tax = prg("tEcrPrgSam5200MTax");
    fillRows(tax, 1, [](int n) { return Row{{"Tax Number", n}, {"Description", "KEPT"}}; });
    // The good record comes first, so a store that wrote record by record would leave it behind.
    // The last of the 161 bytes is the status.
    const Bytes good = Rec(161, {{160, "12"}}), bad = Rec(161, {{160, "1A"}});
    EXPECT_ANY_THROW(receive(tax, {ReceivedBlock(Block({good, bad}), 1)}));
    ASSERT_EQ(rows(tax).size(), 1u);
    EXPECT_EQ(rows(tax)[0].at("Description"), "KEPT");

    // Two records of one PLU code: the first is kept, the second counted in the log.
    tEcrPrg &plu = prg("tEcrPrgSam5200MPLU");
    std::vector<std::string> log;
    // The hook refers to a local vector, so the program must log nothing through it once this test
    // body has returned.
    plu.MessageLog = [&](const std::string &line) { log.push_back(line); };
    // The code starts at byte 4 of a record and the description at byte 8. Codes 7, 7 and 8 come
    // in, FIRST and SECOND share the 7, and two rows remain.
    receive(plu, {ReceivedBlock(Block({Rec(48, {{4, "07"}, {8, "46 49 52 53 54"}}),
                                       Rec(48, {{4, "07"}, {8, "53 45 43 4F 4E 44"}}),
                                       Rec(48, {{4, "08"}})}),
                                1)});
    const auto stored = rows(plu);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].at("Description"), "FIRST");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("1 received records"), std::string::npos) << log[0];
}

TEST_F(Sam5200Base, SendBlocksHoldAtMostABlocksRecordsAndAnEmptyTableSendsNone)
{
    tEcrPrg &clerk = prg("tEcrPrgSam5200MClerk");
    // True starts a new transfer file. An empty table still writes one, with a count of 0, so the
    // file can be read back.
    clerk.PrgFlFromTbl(file("empty.prg"), true);
    EXPECT_EQ(ReadBlockFile(file("empty.prg")).Count, 0);
    // 99 is the limit of a clerk block: 2 leading bytes and 99 x 25. Row 100 opens a second block
    // of 2 + 25 bytes.
    fillRows(clerk, 99, [](int n) { return Row{{"Clerk Number", n}, {"Code", n}}; });
    clerk.PrgFlFromTbl(file("full.prg"), true);
    TBlockFileData data = ReadBlockFile(file("full.prg"));
    ASSERT_EQ(data.Count, 1);
    EXPECT_EQ(data.Blocks[0].size(), 2u + 99 * 25);
    fillRows(clerk, 100, [](int n) { return Row{{"Clerk Number", n}, {"Code", n}}; });
    clerk.PrgFlFromTbl(file("more.prg"), true);
    data = ReadBlockFile(file("more.prg"));
    ASSERT_EQ(data.Count, 2);
    EXPECT_EQ(data.Blocks[1].size(), 2u + 25);
    // Received back, the second block's clerk is number 100.
    receive(clerk, {ReceivedBlock(Bytes(data.Blocks[0].begin(), data.Blocks[0].end()), 1),
                    ReceivedBlock(Bytes(data.Blocks[1].begin(), data.Blocks[1].end()), 2)});
    // The numbers come from the place in the transfer, 99 records before block 2 and then one
    // more. Code was filled with the same number, so it shows that the right record landed there.
    const auto back = rows(clerk);
    ASSERT_EQ(back.size(), 100u);
    EXPECT_EQ(back[99].at("Clerk Number"), "100");
    EXPECT_EQ(back[99].at("Code"), "100");
}

TEST_F(Sam5200Base, AnAppendedProgramGoesAfterTheLastBlock)
{
    tEcrPrg &group = prg("tEcrPrgSam5200MGroup");
    tEcrPrg &clerk = prg("tEcrPrgSam5200MClerk");
    fillRows(group, 1, [](int n) { return Row{{"Group Number", n}, {"Description", "G"}}; });
    fillRows(clerk, 2, [](int n) { return Row{{"Clerk Number", n}, {"Description", "C"}}; });
    group.PrgFlFromTbl(file("both.prg"), true);
    // False appends, so the file must already hold the group's block. The different first letters
    // tell whose block is whose.
    clerk.PrgFlFromTbl(file("both.prg"), false);
    const TBlockFileData data = ReadBlockFile(file("both.prg"));
    ASSERT_EQ(data.Count, 2);
    ASSERT_EQ(data.Blocks.size(), 2u);
    EXPECT_EQ(data.Blocks[0].size(), 2u + 23);
    EXPECT_EQ(data.Blocks[0][2], 'G');
    EXPECT_EQ(data.Blocks[1].size(), 2u + 2 * 25);
    EXPECT_EQ(data.Blocks[1][2], 'C');
}

TEST_F(Sam5200Base, AValueThatDoesNotFitFailsTheBuildNamingProgramRowAndColumnAndSendsNothing)
{
    // AtRow is the row the error must name. It defaults to 2 because the loop puts the bad value
    // into the second of three rows.
    struct Case {
        const char *Model;
        const char *Class;
        Row Bad;
        const char *Column;
        int AtRow = 2;
        const char *Says = nullptr;   // the reason given: the value and what the register takes
    };
    // Most values lie one step outside their field: 16777216 is 2^24 for three bytes, and
    // 42949672.96 is 2^32 cents for four. Code 70000 replaces the second row's code and sorts
    // behind 1 and 3, hence row 3.
    const Case cases[] = {
        {"plain", "tEcrPrgSam5200PLU", {{"PLU Code", 70000}}, "PLU Code", 3},   // sent in code order
        {"plain", "tEcrPrgSam5200PLU", {{"Group 2", 256}}, "Group 2"},
        {"plain", "tEcrPrgSam5200PLU", {{"Price", 42949672.96}}, "Price", 2,
         "42949672.96 is not between 0.00 and 42949672.95"},
        {"plain", "tEcrPrgSam5200PLU", {{"Price", -0.01}}, "Price", 2, "-0.01 is not between 0.00 and 42949672.95"},
        {"plain", "tEcrPrgSam5200Clerk", {{"Code", 16777216}}, "Code"},
        {"M", "tEcrPrgSam5200MClerk", {{"Status", -1}}, "Status"},
        {"M", "tEcrPrgSam5200MFunctionKeys", {{"Price", -0.01}}, "Price"},
        {"M", "tEcrPrgSam5200MFunctionKeys", {{"Status3", 256}}, "Status3"},
        {"M", "tEcrPrgSam5200MTax", {{"TBreak7", 65536}}, "TBreak7"},
        {"M", "tEcrPrgSam5200MTax", {{"TStatus", 100}}, "TStatus"},
        {"M", "tEcrPrgSam5200MPluStock", {{"Count", 21474836.48}}, "Count"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Column);
        tEcrPrg &p = std::string(c.Model) == "M" ? prg(c.Class) : plainPrg(c.Class);
        // Programs without a number column leave the pointer null and are keyed by PLU code
        // instead.
        const std::string key = p.PrgInfo()->NumberColumn ? p.PrgInfo()->NumberColumn : "PLU Code";
        fillRows(p, 3, [&](int n) {
            Row r{{key, n}};
            if (n == 2)
                r.insert(r.end(), c.Bad.begin(), c.Bad.end());
            return r;
        });
        const std::string name = file(std::string(c.Class) + c.Column + ".prg");
        try {
            p.PrgFlFromTbl(name, true);
            ADD_FAILURE() << "no conversion error";
        } catch (const EPrgConvertError &e) {
            EXPECT_EQ(e.PrgName, p.PrgName());
            EXPECT_EQ(e.Row, c.AtRow);
            EXPECT_EQ(e.Column, c.Column);
            if (c.Says) {
                EXPECT_EQ(e.what(), "Cannot convert " + p.PrgName() + ", row " + std::to_string(c.AtRow) +
                                        ", column " + c.Column + ": " + c.Says);
            }
        }
        // The refusal must come before the file is written and must leave no send time, pending or
        // confirmed, so the failed build cannot pass for a sent one.
        EXPECT_FALSE(plat::FileExists(name));
        EXPECT_FALSE(p.HasPendingSnt());
        EXPECT_EQ(p.LastSnt(), 0);
    }
}

// A row goes to the register's record its number names, or the send is
// refused by its row and number column before a block is written. The
// receipt and report texts and the 5215 block are one record: one row goes
// to it, numbered 1 or without a number as a form leaves it (0, or none).
// The graphic logo's 192 lines go to the logo's memory in line order, the
// line number naming its place.
TEST_F(Sam5200Base, ARowGoesOnlyToThePlaceItsNumberNames)
{
    std::unique_ptr<tEcr> k5215(static_cast<tEcr *>(CreateComponent(tEcrSam521531::ClassRef(), nullptr)));
    // Stands for a row filled without its number column. A 0 in the list is a different case: the
    // row then holds the number 0.
    constexpr std::int64_t none = -1;
    const auto lines = [](int From, int To) {
        std::vector<std::int64_t> n;
        for (int i = From; i <= To; ++i)
            n.push_back(i);
        return n;
    };
    std::vector<std::int64_t> gap = lines(1, 192);
    gap.erase(gap.begin() + 1);
    const struct {
        tEcr *Model;
        const char *Class;
        std::vector<std::int64_t> Numbers;   // none: the row has no number
        std::int64_t RefusedRow;             // 0: sent
        int Blocks = 1;
    } cases[] = {
        {model_.get(), "tEcrPrgSam5200LogoDescr", {1}, 0},
        {model_.get(), "tEcrPrgSam5200LogoDescr", {0}, 0},
        {model_.get(), "tEcrPrgSam5200LogoDescr", {none}, 0},
        {model_.get(), "tEcrPrgSam5200LogoDescr", {2}, 1},
        {model_.get(), "tEcrPrgSam5200LogoDescr", {1, 2}, 2},
        {plain_.get(), "tEcrPrgSam5200LogoFin", {0, 1}, 2},
        {model_.get(), "tEcrPrgSam5200MLogoClerk", {none}, 0},
        {k5215.get(), "tEcrPrgSam5200TimeDateMisc", {none}, 0},
        {k5215.get(), "tEcrPrgSam5200TimeDateMisc", {1, 2}, 2},
        {model_.get(), "tEcrPrgSam5200PreambleLogo", lines(1, 192), 0, 10},
        {model_.get(), "tEcrPrgSam5200PostambleLogo", lines(1, 193), 193},
        {model_.get(), "tEcrPrgSam5200PreambleLogo", gap, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Class) + " of " + std::to_string(c.Numbers.size()) + " rows, the first " +
                     std::to_string(c.Numbers[0]));
        tEcrPrg &p = *c.Model->FindPrg(c.Class);
        const std::string column = p.PrgInfo()->NumberColumn;
        fillRows(p, int(c.Numbers.size()), [&](int n) {
            const std::int64_t number = c.Numbers[std::size_t(n - 1)];
            return number == none ? Row{} : Row{{column, number}};
        });
        const std::string name = file("places.prg");
        // The cases share one file name. A file left by a case that was sent would make the check
        // after a later refusal fail.
        plat::DeleteFile(name);
        try {
            p.PrgFlFromTbl(name, true);
            // Both outcomes are compared with RefusedRow. An unexpected send fails here, and an
            // unexpected refusal fails below, since rows count from 1 and never match 0.
            EXPECT_EQ(c.RefusedRow, 0) << "sent";
            EXPECT_EQ(ReadBlockFile(name).Count, c.Blocks);
        } catch (const EPrgConvertError &e) {
            EXPECT_EQ(e.Row, c.RefusedRow) << e.what();
            EXPECT_EQ(e.Column, column) << e.what();
            EXPECT_FALSE(plat::FileExists(name));
        }
        // Several cases run the same program object again, so the send time left pending by a sent
        // case is dropped first.
        p.DiscardPendingSnt();
    }
}

} // namespace
