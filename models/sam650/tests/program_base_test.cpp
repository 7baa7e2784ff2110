// The family's block engine: its numbers, the count word and length of send
// blocks, the record check of received blocks, and conversions that fail.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/block_file.h"
#include "framework/component.h"
#include "framework/ecr_fnct.h"
#include "models/sam650/programs/prg_sam650.h"
#include "models/sam650/tests/sam650_fixture.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/bytes.h"
#include "testsupport/family/family_suite.h"

namespace {

using namespace sam650test;
using familytest::Row;
using testsupport::Bytes;
using testsupport::hex;

// Copies Len bytes from Pos without a range check, so Pos + Len must stay inside the buffer.
Bytes bytesAt(const TBlockBuf &Buf, int Pos, int Len)
{
    return Bytes(Buf.begin() + Pos, Buf.begin() + Pos + Len);
}

// Bytes is the expected content as hex text. The cases that must fail leave it empty, since
// nothing may be written for them.
struct NumberCase {
    std::uint8_t Width;
    bool Signed;
    std::int64_t Value;
    const char *Bytes;
};

TEST(Sam650Numbers, WriteTheirBytesAndReadBack)
{
    // Widths 1 to 4 are stored low byte first. Width 8 is two such four-byte numbers, the value
    // divided by 100000000 and then the remainder. For 4006381333931 these are 40063, or 7F 9C 00
    // 00, and 81333931, or AB 0E D9 04.
    const NumberCase cases[] = {
        {1, false, 255, "FF"},
        {2, false, 20, "14 00"},
        {3, false, 0x123456, "56 34 12"},
        {4, true, -1, "FF FF FF FF"},
        {4, true, -250, "06 FF FF FF"},
        {4, false, 4294967295LL, "FF FF FF FF"},
        {8, false, 0, "00 00 00 00 00 00 00 00"},
        {8, false, 99999999, "00 00 00 00 FF E0 F5 05"},
        {8, false, 100000000, "01 00 00 00 00 00 00 00"},
        {8, false, 4006381333931LL, "7F 9C 00 00 AB 0E D9 04"},
        {8, false, 999999999999999LL, "7F 96 98 00 FF E0 F5 05"},
    };
    for (const NumberCase &c : cases) {
        SCOPED_TRACE(c.Value);
        TBlockBuf buf{};
        // The number is written at position 3 between bytes of 0xEE, so a write that runs past
        // either end of its width shows up in the neighbours.
        buf.fill(0xEE);
        tEcrPrgSam650::BinNumToBuf(buf, 3, c.Width, c.Signed, c.Value);
        EXPECT_EQ(bytesAt(buf, 3, c.Width), hex(c.Bytes));
        EXPECT_EQ(buf[2], 0xEE);
        EXPECT_EQ(buf[3 + c.Width], 0xEE);
        EXPECT_EQ(tEcrPrgSam650::BinNumFromBuf(buf, 3, c.Width, c.Signed), c.Value);
    }
    // The same four bytes read as signed would be -1, so the Signed flag has to decide the result.
    TBlockBuf ones{};
    ones.fill(0xFF);
    EXPECT_EQ(tEcrPrgSam650::BinNumFromBuf(ones, 0, 4, false), 4294967295LL);
}

TEST(Sam650Numbers, AValueOutsideItsWidthOrSignIsAnErrorNotTruncated)
{
    // Several values lie just past a limit: 32768 is one more than two signed bytes hold,
    // 0x1000000 is the first to need a fourth byte, and 1000000000000000 is the first with sixteen
    // digits.
    const NumberCase cases[] = {
        {1, false, 300, ""},
        {1, false, -1, ""},
        {2, true, 32768, ""},
        {3, false, 0x1000000, ""},
        {4, false, -1, ""},
        {8, false, 1000000000000000LL, ""},
        {8, false, -1, ""},
    };
    for (const NumberCase &c : cases) {
        SCOPED_TRACE(c.Value);
        TBlockBuf buf{};
        EXPECT_ANY_THROW(tEcrPrgSam650::BinNumToBuf(buf, 0, c.Width, c.Signed, c.Value));
        // The buffer must still be all zero after the throw, so the range is checked before a byte
        // is stored.
        EXPECT_EQ(bytesAt(buf, 0, 8), Bytes(8, 0));
    }
}

class Sam650Transfer : public ModelTest {
protected:
    // The program's table filled with Count rows made by Make.
    void fillRows(tEcrPrg &Prg, int Count, const std::function<Row(int)> &Make)
    {
        std::vector<Row> rows;
        for (int n = 1; n <= Count; ++n)
            rows.push_back(Make(n));
        db::Table &t = Prg.OpenPrgTable();
        familytest::fill(t, rows);
        t.Close();
    }
};

TEST_F(Sam650Transfer, PluBlocksAlwaysCountTwentyRecords)
{
    tEcrPrg &plu = prg("tEcrPrgSam650Plu");
    fillRows(plu, 25, [](int n) { return Row{{"Number", n}, {"PLU Code", double(n)}, {"Price 1", 1.25}}; });
    plu.PrgFlFromTbl(file("plu.prg"), true);

    // The two blocks take 1142 + 287 = 1429 bytes. The other 12 are the four-byte block count and
    // four bytes for each block.
    EXPECT_EQ(familytest::fileBytes(file("plu.prg")).size(), 1441u);
    const TBlockFileData data = ReadBlockFile(file("plu.prg"));
    EXPECT_EQ(data.Count, 2);
    ASSERT_EQ(data.Blocks.size(), 2u);
    // A PLU record has 57 bytes, so a full block is 2 + 20 * 57 = 1142 and the five left over give
    // 2 + 5 * 57 = 287. The count word says 20 in both.
    EXPECT_EQ(data.Blocks[0].size(), 1142u);
    EXPECT_EQ(data.Blocks[1].size(), 287u);
    EXPECT_EQ(data.Blocks[0].substr(0, 2), std::string("\x14\x00", 2));
    EXPECT_EQ(data.Blocks[1].substr(0, 2), std::string("\x14\x00", 2));
    // Record 5 of the second block is PLU 25, its price 1.25 as 7D 00 00 00.
    EXPECT_EQ(data.Blocks[1].substr(2 + 4 * 57 + 4, 1), "\x19");
    EXPECT_EQ(data.Blocks[1].substr(2 + 4 * 57 + 37, 4), std::string("\x7D\x00\x00\x00", 4));
}

TEST_F(Sam650Transfer, APluOnAnActiveSaleListGoesOutAtItsSalePrice)
{
    const double now = plat::Now();
    // Builds the text of a list with a single item, its parts separated by line breaks. The last
    // part is the sale price, the one expected in the block.
    auto items = [](const char *Code, const char *Sale) {
        return db::Value::Bytes(std::string("1\r\n") + Code + "\r\nSOUP\r\n$1.25\r\n" + Sale);
    };
    // Dates count in days. List 1 has ended, lists 2 and 3 are both active with the same PLU at
    // different prices, and list 4 has not begun. List 2 comes first, so 99 cents (0x63) is
    // expected and not 50.
    fillRows(prg("tEcrPrgSam650PluSale"), 4, [&](int n) {
        switch (n) {
        case 1: return Row{{"List Num", n}, {"List Begin Date", now - 9}, {"List End Date", now - 1},
                           {"List Items", items("4006381333931", "$0.10")}};
        case 2: return Row{{"List Num", n}, {"List Begin Date", now - 1}, {"List End Date", now + 1},
                           {"List Items", items("4006381333931", "$0.99")}};
        case 3: return Row{{"List Num", n}, {"List Begin Date", now - 1}, {"List End Date", now + 1},
                           {"List Items", items("4006381333931", "$0.50")}};
        default: return Row{{"List Num", n}, {"List Begin Date", now + 1}, {"List End Date", now + 9},
                            {"List Items", items("7", "$0.01")}};
        }
    });
    tEcrPrg &plu = prg("tEcrPrgSam650Plu");
    // Row 1 has the code on lists 1 to 3. Row 2 gets code 7, which is just on the list that has
    // not begun, and row 3 gets code 8, which is on none.
    fillRows(plu, 3, [](int n) {
        return Row{{"Number", n}, {"PLU Code", n == 1 ? 4006381333931.0 : double(n + 5)}, {"Price 1", 1.25}};
    });
    plu.PrgFlFromTbl(file("plu.prg"), true);
    const TBlockFileData data = ReadBlockFile(file("plu.prg"));
    ASSERT_EQ(data.Blocks.size(), 1u);
    // The first active list that holds the PLU gives its price; a list not
    // yet begun or already ended gives none.
    EXPECT_EQ(data.Blocks[0].substr(2 + 37, 4), std::string("\x63\x00\x00\x00", 4));
    // Rows 2 and 3 keep their own price of 125 cents, 0x7D.
    EXPECT_EQ(data.Blocks[0].substr(2 + 57 + 37, 4), std::string("\x7D\x00\x00\x00", 4));
    EXPECT_EQ(data.Blocks[0].substr(2 + 2 * 57 + 37, 4), std::string("\x7D\x00\x00\x00", 4));
    // The PLU sent on sale counts as changed after this send.
    db::Table &t = plu.OpenPrgTable();
    t.First();
    // 4.0 / 1440 of a day is four minutes, so the stamp has to lie ahead of the time of the send,
    // not at it.
    EXPECT_GT(t.FieldByName("DtModified").AsDateTime(), now + 4.0 / 1440);
    t.Next();
    // Row 2 went out at its own price, so its change time stays empty.
    EXPECT_TRUE(t.FieldByName("DtModified").IsNull());
    EXPECT_EQ(t.RecordCount(), 3);
    t.Close();

    // A sale price that Price 1's bytes cannot take fails the send naming it.
    fillRows(prg("tEcrPrgSam650PluSale"), 1, [&](int n) {
        return Row{{"List Num", n}, {"List Begin Date", now - 1}, {"List End Date", now + 1},
                   {"List Items", items("7", "$-0.50")}};
    });
    // Code 7 belongs to the second PLU, so the error names row 2 and Price 1 of the PLU program
    // although the bad value comes from the sale list. The upper limit is 4294967295 cents, the
    // most four unsigned bytes hold.
    try {
        plu.PrgFlFromTbl(file("plu.prg"), true);
        ADD_FAILURE() << "sent";
    } catch (const EPrgConvertError &e) {
        EXPECT_STREQ(e.what(), "Cannot convert PLU, row 2, column Price 1: -0.50 is not between 0.00 and 42949672.95");
    }
}

TEST_F(Sam650Transfer, ChangesOnlySendsThePlusChangedSinceBothSendsAndThoseOnSale)
{
    const double now = plat::Now();
    tEcrPrg &plu = prg("tEcrPrgSam650Plu");
    tEcrPrg &changes = prg("tEcrPrgSam650PluCO");
    // With no PLU to send, the file is just a block count of zero.
    changes.PrgFlFromTbl(file("none.prg"), true);
    EXPECT_EQ(familytest::fileBytes(file("none.prg")), std::string(4, '\0'));

    // A PLU must have changed after the later of the two sends, here now - 5. Of the four times
    // below, now - 1 alone passes. PLU 4 goes out because of its sale list.
    changes.SetLastSnt(now - 10);
    plu.SetLastSnt(now - 5);
    // PLU 1 changed before the full send, 2 after both, 3 between the two
    // sends, 4 unchanged but on a sale list active now.
    const double modified[] = {now - 20, now - 1, now - 7, now - 30};
    fillRows(plu, 4, [&](int n) {
        return Row{{"Number", n}, {"PLU Code", double(100 + n)}, {"Description", "ITEM"}, {"Price 1", 1.25},
                   {"DtModified", modified[n - 1]}};
    });
    fillRows(prg("tEcrPrgSam650PluSale"), 1, [&](int) {
        return Row{{"List Num", 1}, {"List Begin Date", now - 1}, {"List End Date", now + 1},
                   {"List Items", db::Value::Bytes(std::string("1\r\n104\r\nITEM\r\n$1.25\r\n$0.99"))}};
    });
    changes.PrgFlFromTbl(file("co.prg"), true);

    const TBlockFileData data = ReadBlockFile(file("co.prg"));
    ASSERT_EQ(data.Blocks.size(), 1u);
    // Two records were sent, codes 102 and 104, yet the count word stays 20 as in a full PLU send.
    ASSERT_EQ(data.Blocks[0].size(), 2u + 2 * 57);
    EXPECT_EQ(data.Blocks[0].substr(0, 2), std::string("\x14\x00", 2));
    EXPECT_EQ(data.Blocks[0][2 + 4], char(102));
    EXPECT_EQ(data.Blocks[0][2 + 57 + 4], char(104));
    EXPECT_EQ(data.Blocks[0].substr(2 + 57 + 37, 4), std::string("\x63\x00\x00\x00", 4));
    // The changes program has a table of its own, which must hold no rows once the file is built.
    db::Table &work = changes.OpenPrgTable();
    EXPECT_EQ(work.RecordCount(), 0);
    work.Close();
    // Building the file must not move either last-send time. The new send is just noted as pending
    // on the changes program.
    EXPECT_EQ(plu.LastSnt(), now - 5);
    EXPECT_EQ(changes.LastSnt(), now - 10);
    EXPECT_TRUE(changes.HasPendingSnt());
    db::Table &all = plu.OpenPrgTable();
    // PLU 4 went out at its sale price, so its row in the full PLU table gets the stamp ahead of
    // now.
    ASSERT_TRUE(all.Locate("PLU Code", {104.0}));
    EXPECT_GT(all.FieldByName("DtModified").AsDateTime(), now + 4.0 / 1440);
    all.Close();
}

TEST_F(Sam650Transfer, FirmwareStepsShareOneOptionFileAndAnEarlierStepKeepsTheLaterFields)
{
    // The rows are written through the 081 programs and read back below through a 2.7 model, whose
    // classes are an earlier step. Finding the same single row shows that both steps use one
    // table.
    fillRows(prg("tEcrPrgSam650Prnt081"), 1, [](int) { return Row{{"CopyDataTranRcpt", 5}, {"PrintPLU", true}}; });
    fillRows(prg("tEcrPrgSam650Sys081"), 1, [](int) { return Row{{"MsrConnected", 1}, {"Disp Add Price", true}}; });
    std::unique_ptr<tEcr> older(CreateComponent<tEcrSam650V027>(nullptr));
    for (const char *cls : {"tEcrPrgSam650Prnt033", "tEcrPrgSam650Sys027"}) {
        SCOPED_TRACE(cls);
        tEcrPrg *p = older->FindPrg(cls);
        ASSERT_NE(p, nullptr);
        db::Table &t = p->OpenPrgTable();
        ASSERT_EQ(t.RecordCount(), 1);
        t.First();
        // The loop runs over two programs with different columns, so the class name picks which
        // fields to check.
        if (std::string(cls).find("Prnt") != std::string::npos) {
            EXPECT_EQ(t.FieldByName("CopyDataTranRcpt").AsInteger(), 5);
            EXPECT_TRUE(t.FieldByName("PrintPLU").AsBoolean());
        } else {
            EXPECT_EQ(t.FieldByName("MsrConnected").AsInteger(), 1);
            EXPECT_TRUE(t.FieldByName("Disp Add Price").AsBoolean());
        }
        t.Close();
    }
}

TEST_F(Sam650Transfer, ClerkBlocksCountTheirRecordsAndAnEmptyTableSendsNoBlock)
{
    tEcrPrg &clerk = prg("tEcrPrgSam650Clrk");
    clerk.PrgFlFromTbl(file("empty.prg"), true);
    EXPECT_EQ(familytest::fileBytes(file("empty.prg")), std::string(4, '\0'));

    fillRows(clerk, 25, [](int n) { return Row{{"Number", n}, {"Code", n}}; });
    clerk.PrgFlFromTbl(file("clerk.prg"), true);
    const TBlockFileData data = ReadBlockFile(file("clerk.prg"));
    ASSERT_EQ(data.Blocks.size(), 1u);
    // All 25 clerks fit in one block of 20-byte records, 2 + 25 * 20 = 502. Here the count word is
    // the real number of records, 25 or 0x19, unlike the fixed 20 of the PLU blocks.
    EXPECT_EQ(data.Blocks[0].size(), 2u + 25 * 20);
    EXPECT_EQ(data.Blocks[0].substr(0, 2), std::string("\x19\x00", 2));
}

TEST_F(Sam650Transfer, AValueThatDoesNotFitFailsTheBuildNamingProgramRowAndColumn)
{
    // Says stays null where it is enough to check the program, row and column.
    struct Case {
        const char *Class;
        Row Bad;
        const char *Column;
        const char *Says = nullptr;   // the reason given: the value and what the register takes
    };
    // Amounts are held in cents: 42949672.96 is 4294967296, one more than four unsigned bytes
    // hold, and 21474836.48 is 2147483648, one more than four signed bytes hold. EftDraft already
    // refuses 4, so its limit is narrower than a byte's.
    const Case cases[] = {
        {"tEcrPrgSam650Plu", {{"Group 2", 300}}, "Group 2"},
        {"tEcrPrgSam650Plu", {{"Price 3", 42949672.96}}, "Price 3"},
        // A clerk's code is a secret: its value is not shown.
        {"tEcrPrgSam650Clrk", {{"Code", -1}}, "Code", "the value is not between 0 and 4294967295"},
        {"tEcrPrgSam650Plu", {{"PLU Code", 1e15}}, "PLU Code", "1000000000000000 is not between 0 and 999999999999999"},
        {"tEcrPrgSam650Stk", {{"Total", 21474836.48}}, "Total"},
        {"tEcrPrgSam650Prnt081", {{"Volume Unit", 300}}, "Volume Unit"},
        {"tEcrPrgSam650Prnt081", {{"CopyDataTranRcpt", -1}}, "CopyDataTranRcpt"},
        {"tEcrPrgSam650Sys081", {{"EftDraft", 4}}, "EftDraft"},
        {"tEcrPrgSam650Sys081", {{"MsrConnected", 256}}, "MsrConnected"},
        {"tEcrPrgSam650Fnct33", {{"Status1", 256}}, "Status1"},
        {"tEcrPrgSam650Fnct33", {{"Status1", 1}, {"Price", 42949672.96}}, "Price",
         "42949672.96 is not between 0.00 and 42949672.95"},
        // Key 2 a rate in thousandths, or an amount in cents.
        {"tEcrPrgSam650Fnct33", {{"Price", -0.01}}, "Price", "-0.010 is not between 0.000 and 4294967.295"},
        {"tEcrPrgSam650Fnct33", {{"Status1", 1}, {"Price", -0.01}}, "Price",
         "-0.01 is not between 0.00 and 42949672.95"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Column);
        tEcrPrg &p = prg(c.Class);
        // The Prnt and Sys rows are filled without a Number, so in their tables a row is known by
        // its position alone.
        const bool numbered = std::string(c.Class).find("Prnt") == std::string::npos &&
                              std::string(c.Class).find("Sys") == std::string::npos;
        fillRows(p, 3, [&](int n) {
            Row r;
            if (numbered)
                r.push_back({"Number", n});
            // The bad value goes into the middle of three rows. An error that reports row 2
            // therefore counts from 1 and names neither the first nor the last row by chance.
            if (n == 2)
                r.insert(r.end(), c.Bad.begin(), c.Bad.end());
            return r;
        });
        const std::string name = file(std::string(c.Column) + ".prg");
        try {
            p.PrgFlFromTbl(name, true);
            ADD_FAILURE() << "no conversion error";
        } catch (const EPrgConvertError &e) {
            EXPECT_EQ(e.PrgName, p.PrgName());
            EXPECT_EQ(e.Row, 2);
            EXPECT_EQ(e.Column, c.Column);
            if (c.Says) {
                // Only the end of the message is compared, after the colon that follows the
                // program, row and column.
                EXPECT_TRUE(std::string(e.what()).ends_with(std::string(": ") + c.Says)) << e.what();
            }
        }
        // The send must fail without leaving a file, even though row 1 converted before the error.
        EXPECT_FALSE(plat::FileExists(name));
    }
}

// A part's value that does not fit stops program 9: the error names the
// part, its row and column, and no file is written.
TEST_F(Sam650Transfer, APartsValueThatDoesNotFitFailsItsCompositeNamingPartRowAndColumn)
{
    struct Case {
        const char *Composite, *Part;
        Row Bad;
        const char *Column;
    };
    // All four parts go out through the same composite. Each value is past its limit: 300 and 256
    // exceed a byte, a weight of 4294967.296 is 4294967296 thousandths, and 1e15 has sixteen
    // digits.
    const Case cases[] = {
        {"tEcrPrgSam650DtTmMisc", "tEcrPrgSam650AgeVerification45", {{"Age", 300}}, "Age"},
        {"tEcrPrgSam650DtTmMisc", "tEcrPrgSam650TareWt", {{"Tare Weight", 4294967.296}}, "Tare Weight"},
        {"tEcrPrgSam650DtTmMisc", "tEcrPrgSam650Macro56", {{"Key Code 7", 256}}, "Key Code 7"},
        {"tEcrPrgSam650DtTmMisc", "tEcrPrgSam650NLU", {{"PLU Code", 1e15}}, "PLU Code"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Column);
        tEcrPrg &composite = prg(c.Composite);
        // The composite gets one row of its own. The values under test come from the tables of its
        // parts.
        fillRows(composite, 1, [](int) { return Row{{"Dummy", 0}}; });
        fillRows(prg(c.Part), 3, [&](int n) {
            Row r{{"Number", n}};
            if (n == 2)
                r.insert(r.end(), c.Bad.begin(), c.Bad.end());
            return r;
        });
        const std::string name = file(std::string(c.Column) + ".prg");
        try {
            composite.PrgFlFromTbl(name, true);
            ADD_FAILURE() << "no conversion error";
        } catch (const EPrgConvertError &e) {
            // The error has to carry the name of the part, not that of the composite whose send
            // was started.
            EXPECT_EQ(e.PrgName, prg(c.Part).PrgName());
            EXPECT_EQ(e.Row, 2);
            EXPECT_EQ(e.Column, c.Column);
        }
        EXPECT_FALSE(plat::FileExists(name));
        // A failed build must not count as a send waiting to be confirmed.
        EXPECT_FALSE(composite.HasPendingSnt());
        // Empties the part again. The next case uses the same composite and would otherwise stop
        // at this bad row instead of its own.
        fillRows(prg(c.Part), 0, {});
    }
}

TEST_F(Sam650Transfer, AReceivedBlockOfNoWholeRecordsLeavesTheTableAsItWas)
{
    tEcrPrg &clerk = prg("tEcrPrgSam650Clrk");
    fillRows(clerk, 2, [](int n) { return Row{{"Number", n}, {"Description", "KEPT"}}; });
    struct Case {
        int Bytes;
        int RowsAfter;
    };
    // One byte too many, then more records than a block holds, then a whole block.
    for (const Case c : {Case{24 + 25 * 20 + 1, 2}, Case{24 + 100 * 20, 2}, Case{24 + 25 * 20, 25}}) {
        SCOPED_TRACE(c.Bytes);
        TBlockFileData data;
        data.Count = 1;
        // The block is all zero bytes, so its length alone tells the cases apart.
        data.Blocks = {std::string(std::size_t(c.Bytes), '\0')};
        WriteBlockFile(file("in.prg"), data);
        // The expected row count also selects the outcome: 25 means the block is taken, anything
        // else that it is refused with ERecMismatch. After the good block there are 25 rows, not
        // 27, so the old ones are gone.
        if (c.RowsAfter == 25)
            clerk.PrgFlToTbl(file("in.prg"));
        else
            EXPECT_THROW(clerk.PrgFlToTbl(file("in.prg")), ERecMismatch);
        db::Table &t = clerk.OpenPrgTable();
        EXPECT_EQ(t.RecordCount(), c.RowsAfter);
        t.Close();
    }
}

} // namespace
