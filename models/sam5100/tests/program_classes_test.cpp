// The SAM5100 program classes: the generic family suite over every class
// (layouts, round trips, the example records, defaults, the stored machine)
// and the family's own rules: class constants, blocks and transfers, sale
// prices, conversion failures, the opening program and descriptor upkeep.
#include <gtest/gtest.h>

#include <functional>

#include "framework/block_file.h"
#include "framework/ecr.h"
#include "framework/form_registry.h"
#include "framework/table_staging.h"
#include "models/sam5100/programs/programs.h"
#include "models/sam5100/sam5100_format.h"
#include "models/sam5100/tests/sam5100_family.h"
#include "platform/core/clock.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

using namespace sam5100test;
using namespace familytest;
using db::Value;
using testsupport::Bytes;
using testsupport::hex;

// Runs the generic suite for this family. The parameter is an address, so the family object has to
// live until the last test is done.
INSTANTIATE_TEST_SUITE_P(Sam5100, FamilySuite, ::testing::Values(&Sam5100Family()));

namespace {

// Takes the machines, the files and the table helpers from the family suite. The tests below are
// registered under this class alone, so the generic ones do not run a second time.
class ProgramClassTest : public FamilySuite {
protected:
    // A class of another family ends in std::bad_cast, since a cast to a reference cannot return
    // null.
    tEcrPrgSam5100 &sam(const std::string &cls) { return dynamic_cast<tEcrPrgSam5100 &>(prg(cls)); }
};

// Parameterized tests need their own instantiation for each fixture class; the one above does not
// reach the tests below.
INSTANTIATE_TEST_SUITE_P(Sam5100, ProgramClassTest, ::testing::Values(&Sam5100Family()));

// ---------------------------------------------------------------------------
// Class constants.

TEST_P(ProgramClassTest, EveryClassHasItsAddressSizesCapabilitiesAndForms)
{
    const tEcrPrgCapSet S = EcrPrgSend, R = EcrPrgReceive, M = EcrPrgMaint;
    // The three codes address the file in the register. For a file split over several transfers,
    // incs tells which code counts up and max is its last value: the PLU file counts its first
    // code from 0 to 9, the PLU descriptors their second. Record size times records per block
    // gives the most data a block carries, 12 * 10 = 120 bytes for PLUs. PLU Sale and Keyboard are
    // maintained on the PC and never transferred, so their record size is 0.
    const struct {
        const char *cls, *name;
        int code1, code2, code3, incs, max, recSize, perBlock;
        tEcrPrgCapSet caps;
        const char *form, *detail, *listing;
    } cases[] = {
        {"tEcrPrgSam5100PLU", "PLU", 0, 0, 1, 1, 9, 12, 10, S | R | M, "TfrmEcrPrgSam5100PluGrd",
         "TfrmEcrPrgSam5100PLU", "TFrmEcrPrgSam5100PLUQr"},
        {"tEcrPrgSam5100PLUDesc", "PLU Descriptors", 1, 0, 2, 2, 9, 12, 10, S | R, "TFrmEcrPrgMntGrd",
         "TFrmEcrPrgSam5100PLUDescFm", "TFrmEcrPrgSam5100PLUDescQr"},
        {"tEcrPrgSam5100PLUSale", "PLU Sale", 0, 0, 0, 0, 0, 0, 1, M, "TFrmEcrPrgMntGrd",
         "TfrmEcrPrgSam5100PLUSale", ""},
        {"tEcrPrgSam5100Cashier", "Cashier", 0, 0, 5, 0, 0, 5, 15, S | R | M, "TFrmEcrPrgMntGrd",
         "TFrmEcrPrgSam5100CashierFm", "TFrmEcrPrgSam5100CashierQr"},
        {"tEcrPrgSam5100CashierDesc", "Cashier Descriptors", 2, 0, 2, 0, 0, 12, 15, S | R, "TFrmEcrPrgMntGrd",
         "TFrmEcrPrgSam5100CashierDescFm", "TFrmEcrPrgSam5100CashierDescQr"},
        {"tEcrPrgSam5100FunctionKeyDesc", "Function Keys Descriptors", 4, 0, 2, 0, 0, 12, 15, S | R,
         "TFrmEcrPrgMntGrd", "", ""},
        {"tEcrPrgSam5100Groups", "Group", 0, 0, 4, 0, 0, 1, 25, S | R | M, "TFrmEcrPrgMntGrd",
         "TFrmEcrPrgSam5100GroupFm", ""},
        {"tEcrPrgSam5100GroupDesc", "Group Descriptors", 3, 0, 2, 0, 0, 12, 15, S | R, "TFrmEcrPrgMntGrd",
         "TFrmEcrPrgSam5100GroupDescFm", ""},
        {"tEcrPrgSam5100LogoMessage", "Logo Message", 5, 0, 2, 0, 0, 21, 10, S | R | M, "TFrmEcrPrgMntGrd", "", ""},
        {"tEcrPrgSam5100Keyboard", "Keyboard", 0, 0, 0, 0, 0, 0, 1, M, "TfrmEcrPrgSam5100Keyboard", "", ""},
        {"tEcrPrgSam5100FunctionKeys", "Function Keys", 0, 0, 3, 0, 0, 8, 15, S | R | M,
         "TfrmEcrPrgSam5100FuncKeys", "", ""},
        {"tEcrPrgSam5100SoftKey", "Soft Key", 0, 0, 8, 0, 0, 28, 1, S | R | M, "TFrmEcrPrgMntGrd",
         "TFrmEcrPrgSam5100SoftKeyFm", ""},
        {"tEcrPrgSam5100Macro", "Macro", 0, 0, 9, 0, 0, 101, 1, S | R | M, "TFrmEcrPrgMntGrd",
         "TFrmEcrPrgSam5100MacroFm", "TFrmEcrPrgSam5100MacroQr"},
        {"tEcrPrgSam5100SysOptions", "System Options", 0, 0, 7, 0, 0, 79, 1, S | R | M | EcrPrgNotSendAll,
         "TfrmEcrPrgSam5100SysOptions", "", ""},
        {"tEcrPrgSam5100TaxTable", "Tax Table", 0, 0, 6, 0, 0, 143, 1, S | R | M, "TFrmEcrPrgMntGrd",
         "TfrmEcrPrgSam5100TaxTable", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cls);
        tEcrPrgSam5100 &p = sam(c.cls);
        EXPECT_EQ(p.PrgName(), c.name);
        EXPECT_EQ(p.GetPrgCode(), c.code1);
        EXPECT_EQ(p.GetPrgCode2(), c.code2);
        EXPECT_EQ(p.GetPrgCode3(), c.code3);
        EXPECT_EQ(p.WhichCodeIncs(), c.incs);
        EXPECT_EQ(p.MaxNumForInc(), c.max);
        // True for the PLU file and its descriptors, the two with a code that counts up.
        EXPECT_EQ(p.GetMoreThanOne(), c.max > 0);
        EXPECT_EQ(p.GetPrgRecSize(), c.recSize);
        EXPECT_EQ(p.GetMaxRecsInBlk(), c.perBlock);
        EXPECT_EQ(p.PrgCapSet(), c.caps);
        EXPECT_EQ(p.GetFormClass(), c.form);
        EXPECT_EQ(p.GetDetailForm(), c.detail);
        EXPECT_EQ(p.GetGrdRptForm(), c.listing);
        EXPECT_EQ(p.GetFirstBlk(), 1);
        // The bound is the same for all these classes, so the number of blocks sent depends on the
        // rows in the table.
        EXPECT_EQ(p.GetLastBlk(), 32767);
        EXPECT_EQ(p.PrgTableFileName(), std::string("Default.") + c.cls + ".db");
    }

    // The opening program: created by the logon, never sent.
    std::unique_ptr<tEcrPrgSam5100Default> opening(CreateComponent<tEcrPrgSam5100Default>(machines_.front().get()));
    // It is not among the model's 15 programs, so it is created here by hand. An empty capability
    // set keeps it out of sending, receiving and maintenance by the user.
    EXPECT_EQ(opening->PrgName(), "Opening Communications");
    EXPECT_EQ(opening->PrgCapSet(), 0u);
    EXPECT_EQ(opening->GetPrgCode3(), 8);
    EXPECT_EQ(opening->GetPrgRecSize(), 28);
}

// Forty cashiers at 15 to a block make blocks of 15, 15 and 10 records. At 5 bytes a record that
// is 75, 75 and 50 bytes, so the last block is short and not padded.
TEST_P(ProgramClassTest, SplitsTheTableIntoBlocksOfItsRecordsPerBlock)
{
    tEcrPrgSam5100 &p = sam("tEcrPrgSam5100Cashier");
    std::vector<Row> rows;
    for (int i = 1; i <= 40; ++i)
        rows.push_back({{"Clerk Num", i}, {"Secret Code", i}, {"Drawer Num", 1}});
    fill(p.OpenPrgTable(), rows);
    p.PrgFlFromTbl(file("send"), true);
    const TBlockFileData data = ReadBlockFile(file("send"));
    ASSERT_EQ(data.Count, 3);
    EXPECT_EQ(data.Blocks[0].size(), 75u);
    EXPECT_EQ(data.Blocks[1].size(), 75u);
    EXPECT_EQ(data.Blocks[2].size(), 50u);
    // After the conversion BlkNum holds the number of blocks written.
    EXPECT_EQ(p.BlkNum, 3);
}

TEST_P(ProgramClassTest, SendsThePluFileAsTenCodesOfAHundredRows)
{
    tEcrPrgSam5100 &p = sam("tEcrPrgSam5100PLU");
    std::vector<Row> rows;
    // Each price in cents equals the PLU number, so a price found in a block tells which row it
    // came from.
    for (int i = 1; i <= 250; ++i)
        rows.push_back({{"PLU Number", i}, {"Price", i / 100.0}, {"PLU Type", 0}});
    fill(p.OpenPrgTable(), rows);
    for (int code = 0; code <= 9; ++code) {
        SCOPED_TRACE(code);
        // The code picks the hundred rows that go into the file, so it has to be set before each
        // conversion.
        p.CodeNum = std::uint8_t(code);
        p.PrgFlFromTbl(file("plu"), true);
        const TBlockFileData data = ReadBlockFile(file("plu"));
        // With 250 rows, codes 0 and 1 are full and code 2 takes rows 201 to 250. Codes 3 to 9
        // still write a valid file, with no blocks in it.
        const int records = code < 2 ? 100 : code == 2 ? 50 : 0;
        ASSERT_EQ(data.Count, records / 10);
        ASSERT_EQ(int(data.Blocks.size()), records / 10);
        // An empty file has no first block to look into.
        if (records > 0) {
            // The number reader works on a block buffer, so the block's bytes are copied into one.
            TBlockBuf buf{};
            std::copy(data.Blocks[0].begin(), data.Blocks[0].end(), buf.begin());
            // Code 2 begins with row 201, whose price of 2.01 is sent as 201.
            EXPECT_EQ(Sam5100NumFromBuf(buf, 0, 4, false), code * 100 + 1);   // the price in cents of the first row
        }
    }
}

TEST_P(ProgramClassTest, SendsTheSalePriceOfAListOfToday)
{
    // The sale depends on the current date, so the clock is fixed at nine in the morning of 10 May
    // 2024.
    plat::ManualClock clock(plat::EncodeDateTime({2024, 5, 10}, {9, 0, 0, 0}));
    plat::Clock *previous = plat::setClock(&clock);
    const double today = plat::EncodeDate(2024, 5, 10);
    // List 2 ran from yesterday and ends today, and its last day still counts although the clock
    // stands after midnight. List 1 starts tomorrow and must not apply. In the items text the
    // second line is the PLU number, the fourth the normal price and the fifth the sale price.
    fill(prg("tEcrPrgSam5100PLUSale").OpenPrgTable(),
         {{{"List Num", 2}, {"List Begin Date", Value::DateTime(today - 1)}, {"List End Date", Value::DateTime(today)},
           {"List Items", Value::Bytes("1\r\n7\r\nCOLA\r\n$2.50\r\n$1.99\r\n")}},
          {{"List Num", 1}, {"List Begin Date", Value::DateTime(today + 1)},
           {"List End Date", Value::DateTime(today + 5)},
           {"List Items", Value::Bytes("1\r\n6\r\nTEA\r\n$1.00\r\n$0.50\r\n")}}});
    // Closed on purpose, so that the send has to open the lists itself.
    prg("tEcrPrgSam5100PLUSale").OpenPrgTable().Close();
    tEcrPrgSam5100 &p = sam("tEcrPrgSam5100PLU");
    std::vector<Row> plus;
    for (int n = 1; n <= 7; ++n)
        plus.push_back({{"PLU Number", n}, {"Price", n == 7 ? 2.5 : 1.0}, {"PLU Type", 0}});
    fill(p.OpenPrgTable(), plus);
    p.PrgFlFromTbl(file("plu"), true);
    const TBlockFileData data = ReadBlockFile(file("plu"));
    ASSERT_EQ(data.Blocks.size(), 1u);
    // PLU 6 keeps its price, PLU 7 goes at the list's: the sixth and seventh records.
    EXPECT_EQ(Bytes(data.Blocks[0].begin() + 60, data.Blocks[0].begin() + 64), hex("00 00 00 64"));
    // PLU 7 is the seventh record and starts at 6 * 12 = 72. C7 hex is 199, the list's $1.99 in
    // cents.
    EXPECT_EQ(Bytes(data.Blocks[0].begin() + 72, data.Blocks[0].begin() + 76), hex("00 00 00 C7"));
    db::Table &t = p.OpenPrgTable();
    t.Last();
    // The sale price goes into the transfer file alone; the PLU table keeps its normal price of
    // 2.50.
    EXPECT_DOUBLE_EQ(t.FieldByName("Price").AsFloat(), 2.5);
    t.Close();

    // The sale lists' maintenance closes their table; the next send opens it again.
    prg("tEcrPrgSam5100PLUSale").OpenPrgTable().Close();
    p.PrgFlFromTbl(file("plu"), true);
    const TBlockFileData again = ReadBlockFile(file("plu"));
    EXPECT_EQ(Bytes(again.Blocks[0].begin() + 72, again.Blocks[0].begin() + 76), hex("00 00 00 C7"));
    // The manual clock is a local of this test, so the program's clock has to be back in place
    // before it goes away.
    plat::setClock(previous);
}

// ---------------------------------------------------------------------------
// Received blocks.


TEST_P(ProgramClassTest, ReceivedPluRowsAreMarkedModifiedNow)
{
    plat::ManualClock clock(plat::EncodeDateTime({2024, 5, 10}, {9, 30, 0, 0}));
    plat::Clock *previous = plat::setClock(&clock);
    const std::vector<Snapshot> rows = receive(sam("tEcrPrgSam5100PLU"), Bytes(12, 0), 1, 0);
    // The clock goes back before the first assertion, which would leave the test on failure. The
    // local object can still be asked for its time below.
    plat::setClock(previous);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("DtModified"), Value::DateTime(clock.now()).asString());
    // A received row counts as not deleted, which is stored as date zero.
    EXPECT_EQ(rows[0].at("DtDeleted"), Value::DateTime(0).asString());
}

// Both limits are checked: the length must be a multiple of the record size, and the records may
// not exceed what a block holds. For the two programs with one record per block, 78 is one byte
// short of 79, and 286 is two whole records of 143.
TEST_P(ProgramClassTest, RefusesReceivedBlocksThatDoNotHoldWholeRecords)
{
    const struct {
        const char *cls;
        int recordBytes;
    } cases[] = {
        {"tEcrPrgSam5100PLU", 11},       // short of a whole record
        {"tEcrPrgSam5100PLU", 132},      // eleven records, one more than a block holds
        {"tEcrPrgSam5100Cashier", 80},   // sixteen records
        {"tEcrPrgSam5100SysOptions", 78},
        {"tEcrPrgSam5100TaxTable", 286},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cls);
        EXPECT_THROW(receive(sam(c.cls), Bytes(std::size_t(c.recordBytes), 0), 1, 0), ERecMismatch);
    }
    // A block head alone, or a length below the framing, stores nothing or refuses.
    EXPECT_TRUE(receive(sam("tEcrPrgSam5100Cashier"), {}, 1, 0).empty());
}


// ---------------------------------------------------------------------------
// Failures, defaults, maintenance.

TEST_P(ProgramClassTest, AValueThatDoesNotFitFailsTheTransferFileNamingRowAndColumn)
{
    // Each case holds one table and the first value in it that cannot be sent. The row is counted
    // from 1 in table order. Most limits follow from the field's width: one byte ends at 255, two
    // at 65535, and an amount in four bytes at 4294967295 cents, which is 42949672.95. Tax breaks
    // stop at 65534 because 65535 is the end mark. In the macro with 60 and 231 both keys are
    // wrong, and the error names the first, Key 02.
    const struct {
        const char *cls;
        std::vector<Row> rows;
        std::int64_t badRow;
        const char *column;
        const char *says = nullptr;   // the reason given: the value and what the register takes
    } cases[] = {
        {"tEcrPrgSam5100Cashier",
         {{{"Clerk Num", 1}, {"Drawer Num", 1}}, {{"Clerk Num", 2}, {"Drawer Num", 256}}}, 2, "Drawer Num"},
        {"tEcrPrgSam5100FunctionKeys", {{{"Number", 1}, {"Status3", 300}}}, 1, "Status3"},
        {"tEcrPrgSam5100SoftKey", {{{"Key 05", -1}}}, 1, "Key 05"},
        // A macro key number the register has no code for, as typed before it
        // was checked or restored: sent, it would be "no key".
        {"tEcrPrgSam5100Macro",
         {{{"Macro Num", 1}, {"Key 01", 1}}, {{"Macro Num", 2}, {"Key 01", 5}}},
         2,
         "Key 01",
         "5 is not a key number: 0-3, 9-56 or 101-230"},
        {"tEcrPrgSam5100Macro",
         {{{"Macro Num", 1}, {"Key 01", 56}, {"Key 02", 60}, {"Key 03", 231}}},
         1,
         "Key 02",
         "60 is not a key number: 0-3, 9-56 or 101-230"},
        {"tEcrPrgSam5100SysOptions", {{{"Drawer Limit", 65536}}}, 1, "Drawer Limit"},
        {"tEcrPrgSam5100SysOptions", {{{"Default Level", 256}}}, 1, "Default Level", "256 is not between 0 and 255"},
        {"tEcrPrgSam5100SysOptions", {{{"Drawer Open", -1}}}, 1, "Drawer Open", "-1 is not between 0 and 255"},
        {"tEcrPrgSam5100TaxTable",
         {{{"Tax Num", 1}, {"Tax Type", 0}, {"First Amount", 42949672.96}}},
         1,
         "First Amount",
         "42949672.96 is not between 0.00 and 42949672.95"},
        {"tEcrPrgSam5100TaxTable",
         {{{"Tax Num", 1}, {"Tax Type", 1}, {"Break 2", 65536}}},
         1,
         "Break 2",
         "65536 is not between 0 and 65534"},
        {"tEcrPrgSam5100TaxTable",
         {{{"Tax Num", 1}, {"Tax Type", 1}, {"Break 1", 150}, {"Break 2", -1}}},
         1,
         "Break 2",
         "-1 is not between 0 and 65534"},
        // FF FF would end the register's break table at it.
        {"tEcrPrgSam5100TaxTable",
         {{{"Tax Num", 1}, {"Tax Type", 1}, {"Break 1", 150}}, {{"Tax Num", 2}, {"Tax Type", 1}, {"Break 1", 65535}}},
         2,
         "Break 1",
         "65535 ends the register's break table"},
        {"tEcrPrgSam5100PLU",
         {{{"PLU Number", 1}, {"Price", -0.01}, {"PLU Type", 0}}},
         1,
         "Price",
         "-0.01 is not between 0.00 and 42949672.95"},
        {"tEcrPrgSam5100PLU",
         {{{"PLU Number", 1}, {"Price", 1.0}, {"PLU Type", 10}}},
         1,
         "PLU Type",
         "10 is not between 0 and 9"},
        {"tEcrPrgSam5100PLU", {{{"PLU Number", 1}, {"PLU Type", 1}, {"Group 1", 256}}}, 1, "Group 1"},
        {"tEcrPrgSam5100GroupDesc", {{{"Group Number", 1}, {"Descriptor", "A~\xE9"}}}, 1, "Descriptor"},
        // A character of 80 hex or above that another program stored.
        {"tEcrPrgSam5100PLUDesc",
         {{{"PLU Number", 1}, {"Descriptor", "TEA"}}, {{"PLU Number", 2}, {"Descriptor", "CAF\xC9 \x80" "5"}}},
         2,
         "Descriptor"},
        {"tEcrPrgSam5100LogoMessage", {{{"Number", 1}, {"Descriptor", "NA\xCFVE BR\xDBL\xC9" "E"}}}, 1, "Descriptor"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cls);
        tEcrPrgSam5100 &p = sam(c.cls);
        // The rows go straight into the table, past the checks made on typed input, as a restored
        // table would bring them.
        fill(p.OpenPrgTable(), c.rows);
        // A file found after the failure can then come from this conversion alone.
        plat::DeleteFile(file("send"));
        try {
            p.PrgFlFromTbl(file("send"), true);
            // Reached when the conversion succeeds, which would otherwise pass without a check.
            ADD_FAILURE() << "no error";
        } catch (const EPrgConvertError &e) {
            EXPECT_EQ(e.PrgName, p.PrgName());
            EXPECT_EQ(e.Row, c.badRow);
            EXPECT_EQ(e.Column, c.column);
            // Cases without a reason check just the row and the column. With one, the whole
            // message must match, as in "Cannot convert PLU, row 1, column PLU Type: 10 is not
            // between 0 and 9".
            if (c.says) {
                EXPECT_EQ(e.what(), "Cannot convert " + p.PrgName() + ", row " + std::to_string(c.badRow) +
                                        ", column " + c.column + ": " + c.says);
            }
        }
        // A failed conversion leaves no file that could be sent by mistake.
        EXPECT_FALSE(plat::FileExists(file("send")));
        // Nor may it leave a sent time waiting to be recorded, since nothing went out.
        EXPECT_FALSE(p.HasPendingSnt());
    }
}

// Row 750 belongs to code 7, yet the conversion for code 0 must already fail on it. If the error
// came up at its own code, the register would by then have taken the first seven hundred PLUs and
// hold a mix of old and new.
TEST_P(ProgramClassTest, ABadRowOfALaterCodeFailsTheFirstTransfer)
{
    tEcrPrgSam5100 &p = sam("tEcrPrgSam5100PLU");
    std::vector<Row> rows;
    // 50000000.00 is above the 42949672.95 that four bytes of cents can hold.
    for (int i = 1; i <= 800; ++i)
        rows.push_back({{"PLU Number", i}, {"Price", i == 750 ? 50000000.0 : 1.0}, {"PLU Type", 0}});
    fill(p.OpenPrgTable(), rows);
    p.CodeNum = 0;
    try {
        p.PrgFlFromTbl(file("plu0"), true);
        ADD_FAILURE() << "no error";
    } catch (const EPrgConvertError &e) {
        EXPECT_EQ(e.Row, 750);
        EXPECT_EQ(e.Column, "Price");
    }
    EXPECT_FALSE(plat::FileExists(file("plu0")));
}

// The ten codes are received as one unit: the rows are staged from BeginReceive on and reach the
// table with CommitReceive, so a failure on the way costs nothing that was there before.
TEST_P(ProgramClassTest, AFailedCodeOfAMultiCodeReceiveLeavesTheTableAsItWas)
{
    tEcrPrgSam5100 &p = sam("tEcrPrgSam5100PLUDesc");
    std::vector<Row> rows;
    for (int i = 1; i <= 1000; ++i)
        rows.push_back({{"PLU Number", i}, {"Descriptor", "ITEM " + std::to_string(i)}});
    fill(p.OpenPrgTable(), rows);
    // Taken before any code is received, to be compared with the table at the end.
    const std::vector<Snapshot> before = snapshots(p.OpenPrgTable());
    for (int code = 0; code <= 9; ++code) {
        TBlockFileData data;
        data.Count = 1;
        // Good codes bring two records of 12 bytes. Code 7 comes after seven good ones, so there
        // are staged rows that must not get through.
        const Bytes records(code == 7 ? 11 : 24, 0x41);   // code 7's block is short of a record
        data.Blocks.push_back(receivedBlock(records, 1));
        WriteBlockFile(file("recv" + std::to_string(code)), data);
    }
    p.BeginReceive();
    bool failed = false;
    // The loop stops at the failed code, as a transfer would, and codes 8 and 9 are not read.
    for (int code = 0; code <= 9 && !failed; ++code) {
        p.CodeNum = std::uint8_t(code);
        try {
            p.PrgFlToTbl(file("recv" + std::to_string(code)));
        } catch (const ERecMismatch &) {
            failed = code == 7;
        }
    }
    EXPECT_TRUE(failed);
    // After a failed code the commit is refused, so a caller that missed the error cannot store
    // half of the file.
    EXPECT_THROW(p.CommitReceive(), plat::Exception);
    // The staged rows have to be dropped explicitly, since the refused commit does not end the
    // receive.
    p.DiscardReceive();
    // The two records of each of the codes 0 to 6 were converted without error, but none of them
    // may show in the table.
    EXPECT_EQ(snapshots(p.OpenPrgTable()), before);
}

TEST_P(ProgramClassTest, ANewKeyboardTableHoldsAHundredAndSixtyGreyKeys)
{
    // Opening the table for the first time creates and fills it. The snapshots hold the values as
    // text, hence the quoted numbers.
    const std::vector<Snapshot> keys = snapshots(prg("tEcrPrgSam5100Keyboard").OpenPrgTable());
    ASSERT_EQ(keys.size(), 160u);
    EXPECT_EQ(keys.back().at("Number"), "160");
    // 12632256 is C0C0C0 hex, equal parts of red, green and blue at 192, a light grey.
    EXPECT_EQ(keys.back().at("Color"), "12632256");
}

TEST_P(ProgramClassTest, TheOpeningProgramIsReceivedAndNeverSent)
{
    std::unique_ptr<tEcrPrgSam5100Default> opening(CreateComponent<tEcrPrgSam5100Default>(machines_.front().get()));
    // The keys do not lie in the record in the order of their numbers: byte 23 holds Key 01 and
    // byte 1 holds Key 27. Two different values in an otherwise empty record show that they are
    // not swapped.
    Bytes record(28, 0);
    record[23] = 5;
    record[1] = 7;
    const std::vector<Snapshot> rows = receive(*opening, record, 1, 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("Key 01"), "5");
    EXPECT_EQ(rows[0].at("Key 27"), "7");
    EXPECT_EQ(opening->PrgTableFileName(), "Default.tEcrPrgSam5100Default.db");
    opening->PrgFlFromTbl(file("opening"), true);
    // The table now holds 5 and 7, but the file written is a single record of zeros, so the
    // received content does not find its way back out.
    EXPECT_EQ(fileBytes(file("opening")), testsupport::transferFileBytes({Bytes(28, 0)}));
}

// Four programs show a descriptor next to their own columns, while the register keeps the
// descriptors in a file of their own. Maintain copies the descriptors into the main table, runs
// the form, and writes the result back to the descriptor program.
TEST_P(ProgramClassTest, MaintainKeepsTheDescriptorProgramInStepWithTheMainTable)
{
    const struct {
        const char *cls, *descCls, *key;
    } cases[] = {
        {"tEcrPrgSam5100Cashier", "tEcrPrgSam5100CashierDesc", "Clerk Num"},
        {"tEcrPrgSam5100Groups", "tEcrPrgSam5100GroupDesc", "Group Number"},
        {"tEcrPrgSam5100FunctionKeys", "tEcrPrgSam5100FunctionKeyDesc", "Number"},
        {"tEcrPrgSam5100PLU", "tEcrPrgSam5100PLUDesc", "PLU Number"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cls);
        const std::string key = c.key;
        db::Table &main = prg(c.cls).OpenPrgTable();
        DeleteAllRows(main);
        // Rows 1 to 3 start with descriptors of their own, so it shows afterwards which of them
        // were replaced.
        for (int n = 1; n <= 3; ++n) {
            main.Append();
            main.FieldByName(key).SetAsInteger(n);
            main.FieldByName("Descriptor").SetAsString("OLD " + std::to_string(n));
            main.Post();
        }
        main.Close();
        // Key 2 is in both tables, and key 9 has no row in the main table.
        fill(prg(c.descCls).OpenPrgTable(), {{{key, 2}, {"Descriptor", "TWO"}}, {{key, 9}, {"Descriptor", "GONE"}}});
        prg(c.descCls).OpenPrgTable().Close();

        // Filled by the form below with what the table holds when it opens, before any edit.
        std::vector<Snapshot> seen;
        // The function takes the place of the form's window, so Maintain runs without a user.
        // Several programs share a form class, and the function writes to this round's list, so it
        // is registered anew in each round.
        RegisterPrgMaintForm(prg(c.cls).GetFormClass(),
                             [&](tEcrPrg &, db::Table &Table, tEcrPrgMaint &, const std::string &) {
                                 seen = snapshots(Table);
                                 Table.First();
                                 Table.Delete();   // the user deletes 1 and renames 3
                                 Table.Last();
                                 Table.Edit();
                                 Table.FieldByName("Descriptor").SetAsString("NEW 3");
                                 Table.Post();
                             });
        prg(c.cls).Maintain();
        // Key 9 of the descriptor program does not create a row in the main table.
        ASSERT_EQ(seen.size(), 3u);
        EXPECT_EQ(seen[1].at("Descriptor"), "TWO");   // taken from the descriptor program
        // Row 3 has no descriptor record and keeps its own text instead of being emptied.
        EXPECT_EQ(seen[2].at("Descriptor"), "OLD 3");
        std::vector<std::string> desc;
        for (const Snapshot &r : snapshots(prg(c.descCls).OpenPrgTable()))
            desc.push_back(r.at(key) + "=" + r.at("Descriptor"));
        prg(c.descCls).OpenPrgTable().Close();
        // Afterwards the descriptor program has exactly the keys of the main table: 1 was deleted
        // in the form, 3 is added with its new name, and 9 is removed because no main row has that
        // key.
        EXPECT_EQ(desc, (std::vector<std::string>{"2=TWO", "3=NEW 3"}));
    }
}

} // namespace
