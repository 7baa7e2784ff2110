// The family's block engine: its base-256 numbers, the head and length of
// send blocks, the record check of received blocks, conversions that fail,
// and the rules of the first module's classes beyond their layouts.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/obj_registry.h"
#include "framework/block_file.h"
#include "framework/ecr_fnct.h"
#include "framework/field_words.h"
#include "framework/table_def.h"
#include "models/sam1000/programs/programs.h"
#include "models/sam1000/tests/sam1000_blocks.h"
#include "models/sam1000/tests/sam1000_fixture.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/bytes.h"
#include "testsupport/family/family_suite.h"

namespace {

using namespace sam1000test;
using familytest::Row;
using testsupport::hex;

// Pins the number format shared by the block code: BinNumToBuf writes a value at an offset over a
// given count of bytes, and BinNumFromBuf reads it back. With two bytes, 258 is 1 * 256 + 2 and so
// stands as 01 02; with four, 70000 is 00 01 11 70.
TEST(Sam1000Numbers, AreUnsignedMostSignificantByteFirst)
{
    TBlockBuf buf{};
    tEcrPrgSam1000::BinNumToBuf(buf, 10, 2, 258);
    EXPECT_EQ(Bytes(buf.begin() + 10, buf.begin() + 12), hex("01 02"));
    tEcrPrgSam1000::BinNumToBuf(buf, 10, 2, 65535);
    EXPECT_EQ(Bytes(buf.begin() + 10, buf.begin() + 12), hex("FF FF"));
    // FF FF must come back as 65535. A signed reading of the two bytes would give -1.
    EXPECT_EQ(tEcrPrgSam1000::BinNumFromBuf(buf, 10, 2), 65535);
    // A width of zero bytes reads as 0, whatever stands at the offset; here the bytes there are FF
    // FF.
    EXPECT_EQ(tEcrPrgSam1000::BinNumFromBuf(buf, 10, 0), 0);
    tEcrPrgSam1000::BinNumToBuf(buf, 20, 4, 70000);
    EXPECT_EQ(Bytes(buf.begin() + 20, buf.begin() + 24), hex("00 01 11 70"));
    // 65536 needs a third byte. The writer throws instead of dropping the high byte, which would
    // leave 00 00 in the block.
    EXPECT_ANY_THROW(tEcrPrgSam1000::BinNumToBuf(buf, 10, 2, 65536));
    EXPECT_ANY_THROW(tEcrPrgSam1000::BinNumToBuf(buf, 10, 2, -1));
    // The value 1 fits two bytes, so what is refused here is the position 6000.
    EXPECT_ANY_THROW(tEcrPrgSam1000::BinNumToBuf(buf, 6000, 2, 1));
}

// Gives the tests two ways to receive: receiveBlock hands one block straight to BufToTbl, while
// writeFile and writeReceived make a transfer file for PrgFlToTbl, which runs the whole receive.
class Sam1000Programs : public ModelTest {
protected:
    // Stores the records as block BlkNum of a received program into the table.
    void receiveBlock(tEcrPrg &Prg, db::Table &Table, const Bytes &Records, int BlkNum)
    {
        // The record bytes are wrapped twice, first by sent and then by receivedBlock, so callers
        // pass plain records and never a head.
        const std::string block = receivedBlock(sent(Records), BlkNum);
        TBlockBuf buf{};
        // The copy has no bounds check of its own, so a block must not be longer than TBlockBuf.
        // The bytes after a shorter block stay zero.
        std::copy(block.begin(), block.end(), buf.begin());
        // BufToTbl takes no number or length, so both reach it through the program's fields and
        // must be set before the call. BlkLen is the length of the whole wrapped block, not that
        // of the records alone.
        Prg.BlkNum = BlkNum;
        Prg.BlkLen = std::int32_t(block.size());
        Prg.BufToTbl(Table, buf);
    }

    // The transfer file of one received block of Records.
    void writeFile(const std::string &Name, const Bytes &Records) { writeReceived(Name, {Records}); }

    // The transfer file of the received blocks of Records, one block each.
    void writeReceived(const std::string &Name, const std::vector<Bytes> &Blocks)
    {
        TBlockFileData data;
        // Blocks are numbered from 1 in the order given, so index 0 becomes block 1.
        for (std::size_t i = 0; i < Blocks.size(); ++i)
            data.Blocks.push_back(receivedBlock(sent(Blocks[i]), int(i + 1)));
        // Count is a field of its own beside the vector and has to be set to match it before the
        // file is written.
        data.Count = std::int32_t(data.Blocks.size());
        WriteBlockFile(file(Name), data);
    }
};

// A Group record is 13 bytes, so the record bytes must divide by 13 and make no more than 99
// records. 65 bytes store five rows; 14 bytes leave one over, and 1300 bytes divide evenly but
// make 100 records. Both misfits raise ERecMismatch.
TEST_F(Sam1000Programs, AReceivedBlockHoldsThirteenBytesAndWholeRecords)
{
    tEcrPrg &group = prg("tEcrPrgSam1000Group");
    db::Table &t = group.OpenPrgTable();
    // Starts from an empty table, so the counts below are those of received rows alone.
    familytest::fill(t, {});
    // A block without records is valid and stores nothing.
    receiveBlock(group, t, {}, 1);
    EXPECT_EQ(t.RecordCount(), 0);
    EXPECT_THROW(receiveBlock(group, t, Bytes(14, 0), 1), ERecMismatch);
    EXPECT_THROW(receiveBlock(group, t, Bytes(13 * 100, 0), 1), ERecMismatch) << "100 records, 99 a block";
    // The table holds exactly five rows afterwards, which also shows that the two refused blocks
    // before this one left no rows behind.
    receiveBlock(group, t, Bytes(13 * 5, 0), 1);
    EXPECT_EQ(t.RecordCount(), 5);
    t.Close();
}

// The head keeps the block number and the record indexes in words that end at 32767. Both limits
// are tried, since a program with one record a block meets the block number's limit first, and one
// with many records a block meets the index's limit first.
TEST_F(Sam1000Programs, ABlockNumberOrIndexBeyondTheHeadWordsFailsTheBlock)
{
    // One record a block: block 32767 holds record 32766.
    tEcrPrg &option = prg("tEcrPrgSam1000CashDrwrOption");
    db::Table &t = option.OpenPrgTable();
    TBlockBuf buf{};
    // BufFromTbl takes the number of the block before and leaves the number of the block it built,
    // so 32766 going in means that block 32767 is made.
    std::int32_t blkNum = 32766, len = 0;
    t.First();
    option.BufFromTbl(buf, blkNum, len, t);
    EXPECT_EQ(blkNum, 32767);
    // Head words stand low byte first, unlike the numbers inside records: FF 7F is block 32767.
    // The index 32766, FE 7F, stands twice because a block of one record begins and ends with the
    // same record.
    EXPECT_EQ(Bytes(buf.begin(), buf.begin() + 7), hex("FF 7F 05 FE 7F FE 7F"));
    // The cursor goes back to a row, so that the second call has a record to send and fails on the
    // block number.
    t.First();
    len = 0;
    EXPECT_ANY_THROW(option.BufFromTbl(buf, blkNum, len, t)) << "block 32768";
    // A failed call leaves the caller's block number and length as they were; neither is moved on
    // before the check.
    EXPECT_EQ(blkNum, 32767);
    EXPECT_EQ(len, 0);
    // 99 records a block: the first index of block 332 is beyond the head word.
    tEcrPrg &group = prg("tEcrPrgSam1000Group");
    db::Table &g = group.OpenPrgTable();
    // The next block is 332. The 331 blocks before it hold 331 * 99 = 32769 records, so its first
    // index would be 32769, though the block number itself is still far below its limit.
    blkNum = 331;
    EXPECT_ANY_THROW(group.BufFromTbl(buf, blkNum, len, g));
    g.Close();
    t.Close();
}

// One value a program cannot send. Values are the columns set in the bad row, and Column is the
// one the error has to name, which matters where a case sets several columns.
struct BadValue {
    const char *Class;
    Row Values;
    const char *Column;
};

// A send must fail as a whole on a value its bytes cannot hold. The good row goes first and the
// bad one second, so the reported row number has to come from counting rows and not from a fixed
// 1.
TEST_F(Sam1000Programs, AValueBeyondItsBytesFailsTheSendNamingProgramRowAndColumn)
{
    // Several values lie one step past their range, such as 65536 for the two bytes of NumMandM,
    // or -0.01 for an amount that cannot be negative. Tax breaks are judged against what comes
    // before them: Break 00 at 0.10 fails after a No Tax Amt of 0.20, although 0.10 alone would
    // fit.
    const BadValue cases[] = {
        {"tEcrPrgSam1000GenFunctionOpt", {{"Entry Limit", 16}}, "Entry Limit"},
        {"tEcrPrgSam1000GenFunctionOpt", {{"Entry Limit", 9}}, "Entry Limit"},
        {"tEcrPrgSam1000GuestChkMsg", {{"Justification", 8}}, "Justification"},
        {"tEcrPrgSam1000LevelOption", {{"Keyboard", 8}}, "Keyboard"},
        {"tEcrPrgSam1000LevelOption", {{"Price", 5}}, "Price"},
        {"tEcrPrgSam1000KvRouting", {{"Main Port", 9}}, "Main Port"},
        {"tEcrPrgSam1000CashDrwrOption", {{"Cash Limit", 1000000.00}}, "Cash Limit"},
        {"tEcrPrgSam1000MemAllocSend324", {{"NumMandM", 65536}}, "NumMandM"},
        {"tEcrPrgSam1000MemAllocSend324", {{"Price Lvls", -1}}, "Price Lvls"},
        {"tEcrPrgSam1000PayRate", {{"Rate", 100.0}}, "Rate"},
        {"tEcrPrgSam1000PayRate", {{"Rate", -0.01}}, "Rate"},
        {"tEcrPrgSam1000SerialPort", {{"Logo Size", 8}}, "Logo Size"},
        {"tEcrPrgSam1000SerialPort", {{"Baud", 1000000}}, "Baud"},
        {"tEcrPrgSam1000PrintOption", {{"Date Format", 4}}, "Date Format"},
        {"tEcrPrgSam1000SModeOption", {{"Z Password3", 12345}}, "Z Password3"},
        {"tEcrPrgSam1000Recipe", {{"Quantity20", 1000.0}}, "Quantity20"},
        {"tEcrPrgSam1000Tax", {{"Rate", 1000.0}}, "Rate"},
        // A break lower than the one before it, and a step too wide.
        {"tEcrPrgSam1000Tax",
         {{"No Tax Amt", 0.05}, {"Num of No Repeat", 2}, {"Break 00", 0.10}, {"Break 01", 0.08}},
         "Break 01"},
        {"tEcrPrgSam1000Tax", {{"No Tax Amt", 0.20}, {"Num of Repeat", 1}, {"Break 00", 0.10}}, "Break 00"},
        {"tEcrPrgSam1000Tax", {{"Num of Repeat", 1}, {"Break 00", 100.0}}, "Break 00"},
        {"tEcrPrgSam1000TaMacro", {{"Repeat Every", 10000}}, "Repeat Every"},
        {"tEcrPrgSam1000SysPrintConfig", {{"Main Port", 8}}, "Main Port"},
        {"tEcrPrgSam1000TareTable", {{"Weight", 1000000}}, "Weight"},
        {"tEcrPrgSam1000SuperMacro", {{"Key Code", 10000}}, "Key Code"},
        {"tEcrPrgSam1000ValidSubttlOption", {{"Port", 8}}, "Port"},
        {"tEcrPrgSam1000TimeKeepOption", {{"OT Factor", 10.0}}, "OT Factor"},
        {"tEcrPrgSam1000TrainingOption", {{"Password", 10000}}, "Password"},
    };
    for (const BadValue &c : cases) {
        SCOPED_TRACE(std::string(c.Class) + " " + c.Column);
        tEcrPrg &p = prg(c.Class);
        db::Table &t = p.OpenPrgTable();
        // The first row sets no bad value, so it passes and the failure has to come from the
        // second.
        Row first, second = c.Values;
        // Tables without a Number column are filled as they are; where there is one, the two rows
        // get different numbers.
        if (t.FindField("Number")) {
            first.push_back({"Number", 1});
            second.push_back({"Number", 2});
        }
        familytest::fill(t, {first, second});
        // Taken before the attempt, to show below that a failed send does not count as a send.
        const plat::TDateTime sent = p.LastSnt();
        try {
            p.PrgFlFromTbl(file("send"), true);
            ADD_FAILURE() << "sent";
        } catch (const EPrgConvertError &e) {
            EXPECT_EQ(e.PrgName, p.PrgName());
            // Rows are counted from 1 in the error, so the second row is 2.
            EXPECT_EQ(e.Row, 2);
            EXPECT_EQ(e.Column, c.Column);
        }
        // A failed send leaves no transfer file, not even one with the good first row. The next
        // round uses the same name, so a leftover would also spoil its check.
        EXPECT_FALSE(plat::FileExists(file("send")));
        EXPECT_EQ(p.LastSnt(), sent);
        // No send may be left pending either, or a later step could still record it as done.
        EXPECT_FALSE(p.HasPendingSnt());
    }
}

// A table nobody has edited must give records with the bit 40 hex set in each byte and no other
// bit. The employee report takes two blocks and the financial report one.
TEST_F(Sam1000Programs, ReportDefinitionsOfANewTableGoOutPrinted)
{
    const struct {
        // The count of record bytes expected in each block, without the head.
        const char *Class;
        std::vector<int> Blocks;
    } cases[] = {{"tEcrPrgSam1000EmployeeRpt", {118, 70}}, {"tEcrPrgSam1000FinancialRpt", {159}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Class);
        tEcrPrg &p = prg(c.Class);
        // No row is set beforehand, so what goes out is what a newly made table starts with.
        p.PrgFlFromTbl(file("send"), true);
        const TBlockFileData data = ReadBlockFile(file("send"));
        // Stops the test when the counts differ, since the loop below indexes the file's blocks by
        // the expected ones.
        ASSERT_EQ(data.Blocks.size(), c.Blocks.size());
        // substr(7) skips the seven bytes of the head, leaving the record bytes alone.
        for (std::size_t i = 0; i < c.Blocks.size(); ++i)
            EXPECT_EQ(data.Blocks[i].substr(7), std::string(std::size_t(c.Blocks[i]), '\x40'));
    }
}

// A receive is all or nothing. Some cases have good blocks before the bad one, so rows of the good
// blocks must not stay in the table when a later block fails.
TEST_F(Sam1000Programs, AReceiveThatFailsKeepsTheTablesRows)
{
    // The macro case shows the pattern: a full block of 113 bytes comes first and one of 112 after
    // it. For the printer drivers, 14 and 8 records of 88 bytes make 22, one more than the table's
    // 21 models.
    const struct {
        const char *Class;
        std::vector<Bytes> Blocks;
    } cases[] = {
        // A line of report 3.
        {"tEcrPrgSam1000CustomReport", {rec(21, {{17, "01"}}), rec(21, {{17, "03"}})}},
        // A time that is none.
        {"tEcrPrgSam1000KpTimePeriod", {hex("08 00 25 00")}},
        {"tEcrPrgSam1000KpTimePeriod", {hex("0A 00 12 00")}},
        // A short block.
        {"tEcrPrgSam1000Macro", {Bytes(113, 0), Bytes(112, 0)}},
        {"tEcrPrgSam1000KpRouting", {Bytes(1200, 0), Bytes(400, 0), Bytes(399, 0)}},
        // A shift time that is none.
        {"tEcrPrgSam1000ShiftTime", {rec(16, {{12, "08 00 24 00"}})}},
        {"tEcrPrgSam1000ShiftTime", {rec(16, {{12, "1A 00 12 00"}})}},
        // A printer driver beyond the 21 printer models; entry 3's start
        // count wider than its one character.
        {"tEcrPrgSam1000PrntDrvr", {Bytes(14 * 88, 0), Bytes(8 * 88, 0)}},
        {"tEcrPrgSam1000PrntDrvr", {rec(88, {{22, "0A"}})}},
        // Time-activated entries whose time is none.
        {"tEcrPrgSam1000TaKeyboardLvl", {hex("1A 00 00 00")}},
        {"tEcrPrgSam1000TaMacro", {hex("23 60 00 00 00 00")}},
        {"tEcrPrgSam1000TAStringReport", {hex("00 24 00 00 00 00 00 00")}},
        // A time period's end that is none; a start of no decimal digits.
        {"tEcrPrgSam1000TimePeriod", {hex("24 00 24 00 40")}},
        {"tEcrPrgSam1000TimePeriod", {hex("1A 00 12 00 40")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Class);
        tEcrPrg &p = prg(c.Class);
        db::Table &t = p.OpenPrgTable();
        // Snapshots hold the rows' values, so the comparison finds a changed cell as well as a
        // lost or added row.
        const std::vector<familytest::Snapshot> before = familytest::snapshots(t);
        // The test lets go of the table before the receive and opens it again afterwards, so the
        // second snapshot is of the table as the failed receive left it.
        t.Close();
        writeReceived("recv", c.Blocks);
        EXPECT_ANY_THROW(p.PrgFlToTbl(file("recv")));
        db::Table &after = p.OpenPrgTable();
        EXPECT_EQ(familytest::snapshots(after), before);
        after.Close();
    }
}

// A record of this program is one register's 4 periods of 10 routes at 10 bytes each, 400 bytes.
// Records go out whole, so slots without a row have to be filled with zeros.
TEST_F(Sam1000Programs, KitchenRoutingSendsZeroSlotsForTheRowsATableLacks)
{
    tEcrPrg &p = prg("tEcrPrgSam1000KpRouting");
    std::vector<Row> rows;
    // A slot number is split into its three keys: slot 45 is register 2, period 1, route 6. Fifty
    // slots fill register 1 and the first period of register 2, leaving 30 slots of the second
    // record without rows.
    for (int slot = 0; slot < 50; ++slot)
        rows.push_back({{"Register Number", slot / 40 + 1}, {"Period Number", slot % 40 / 10 + 1},
                        {"Route", slot % 10 + 1}, {"Sys Printer", 7}, {"KP_9", 1}});
    familytest::fill(p.OpenPrgTable(), rows);
    p.PrgFlFromTbl(file("send"), true);
    const TBlockFileData data = ReadBlockFile(file("send"));
    ASSERT_EQ(data.Blocks.size(), 1u);
    // The 50 rows round up to two whole records: 2 * 400 bytes after the head.
    ASSERT_EQ(data.Blocks[0].size(), 7u + 800);
    // The block number comes first as 01 00. The last four bytes are the indexes of the first and
    // last record, 0 and 1, which count registers and not table rows.
    EXPECT_EQ(Bytes(data.Blocks[0].begin(), data.Blocks[0].begin() + 7), hex("01 00 2E 00 00 01 00"));
    // Skips the head and register 1, leaving the record that is only partly backed by rows.
    const std::string second = data.Blocks[0].substr(7 + 400);
    std::string expected(400, '\0');
    // In a slot the first byte is Sys Printer and the last is KP_9, so slot 9 sets bytes 90 and
    // 99. From byte 100 on, the record stays zero.
    for (int slot = 0; slot < 10; ++slot) {
        expected[std::size_t(slot * 10)] = 0x07;
        expected[std::size_t(slot * 10 + 9)] = 0x01;
    }
    EXPECT_EQ(second, expected);
}

// Received routing bytes carry no register number; it follows from the record's place in the whole
// receive. The second block therefore continues at register 4 and does not start again at 1.
TEST_F(Sam1000Programs, ReceivedRoutingRowsNumberTheirRegisters)
{
    tEcrPrg &p = prg("tEcrPrgSam1000KpRouting");
    Bytes second(3 * 400, 0);
    // In the second block, 400 skips register 4 and 390 skips 39 slots, so this is the first byte
    // of register 5's last slot. The byte 12 hex is two decimal digits and has to arrive as 12,
    // not as 18.
    second[400 + 390] = 0x12;
    writeReceived("recv", {Bytes(3 * 400, 0), second});
    p.PrgFlToTbl(file("recv"));
    db::Table &t = p.OpenPrgTable();
    const std::vector<familytest::Snapshot> rows = familytest::snapshots(t);
    t.Close();
    // Two blocks of three registers, each of 40 slots, make 240 rows.
    ASSERT_EQ(rows.size(), 240u);
    // Row 120 is the first after the 3 * 40 rows of the first block.
    EXPECT_EQ(rows[120].at("Register Number"), "4");
    // Row 199 is 120 + 40 + 39, the slot whose byte was set above. Its keys are the last of their
    // ranges, period 4 and route 10.
    EXPECT_EQ(rows[199].at("Register Number"), "5");
    EXPECT_EQ(rows[199].at("Period Number"), "4");
    EXPECT_EQ(rows[199].at("Route"), "10");
    EXPECT_EQ(rows[199].at("Sys Printer"), "12");
    EXPECT_EQ(rows[239].at("Register Number"), "6");
}

// Every word list: a typed text, and the code it leaves (-1: the field unchanged, from 99).
struct WordCase {
    const char *Class, *Column, *Text;
    int Code;
};

// A typed text is matched without regard to case or outer blanks, and the start of a word is
// enough: "righ" finds the right-hand choice. Text that runs past a word, such as "Take-Out now",
// matches nothing, and neither does empty text; both leave the field alone.
TEST_F(Sam1000Programs, TypedWordsSetTheirCodes)
{
    // Where a text fits more than one word, the expected code shows which is taken: "z1" gives 0,
    // and "z1 o" is needed to reach 1. Lists belong to the class as well as to the column, so
    // "righ" is 2 in LogoMsg while "r" is 0 in ValidMsg. The EJ Kind codes are powers of two, not
    // positions in a list.
    const WordCase cases[] = {
        {"tEcrPrgSam1000ChkEndorsementMsg", "Justification", "t", 0},
        {"tEcrPrgSam1000GuestChkMsg", "Justification", "  left ", 1},
        {"tEcrPrgSam1000LogoMsg", "Justification", "righ", 2},
        {"tEcrPrgSam1000LogoMsg", "Justification", "left center", -1},
        {"tEcrPrgSam1000LogoMsg", "Justification", "", -1},
        {"tEcrPrgSam1000CustomReport", "Rpt Num", "sales by time periods", 2},
        {"tEcrPrgSam1000CustomReport", "Rpt Num", "Daily", -1},
        {"tEcrPrgSam1000CustomReport", "Non Add", "Add", 1},
        {"tEcrPrgSam1000CustomReport", "Non Add", "NonAdd", 0},
        {"tEcrPrgSam1000CustomReport", "Non Add", "non", 0},
        {"tEcrPrgSam1000CustomReport", "Non Add", "subtract", 2},
        {"tEcrPrgSam1000CustomReport", "Non Add", "Non Add", 0},
        {"tEcrPrgSam1000CustomReport", "Non Add", "non add", 0},
        {"tEcrPrgSam1000EJournal50", "EJ Kind", "Transactions with %", 8},
        {"tEcrPrgSam1000EJournal50", "EJ Kind", "Transactions with Error Correct & Void", 64},
        {"tEcrPrgSam1000EJournal50", "EJ Kind", "Cash Transaction", 1},
        {"tEcrPrgSam1000EJournal50", "EJ Kind", "Check Transaction", 2},
        {"tEcrPrgSam1000EJournal50", "EJ Kind", "transactions with negative items", 512},
        {"tEcrPrgSam1000GenFunctionOpt", "Def Destination", " eat-in ", 1},
        {"tEcrPrgSam1000GenFunctionOpt", "Def Destination", "take", 2},
        {"tEcrPrgSam1000GenFunctionOpt", "Def Destination", "E", 0},
        {"tEcrPrgSam1000GenFunctionOpt", "Def Destination", "Take-Out now", -1},
        {"tEcrPrgSam1000GenFunctionOpt", "Perc Rounding", "always", 1},
        {"tEcrPrgSam1000GenFunctionOpt", "Split Rounding", "down", 2},
        {"tEcrPrgSam1000GenFunctionOpt", "Employee 2", "Clerk#", 2},
        {"tEcrPrgSam1000LevelOption", "Keyboard", "item pop up", 2},
        {"tEcrPrgSam1000LevelOption", "Price", "pop up", 1},
        {"tEcrPrgSam1000LevelOption", "Pop up", "stay down pop up", -1},
        {"tEcrPrgSam1000PrintOption", "Guest Chk", "guest", 1},
        {"tEcrPrgSam1000PrintOption", "Date Format", "yy", 0},
        {"tEcrPrgSam1000PrintOption", "Date Format", "X", -1},
        {"tEcrPrgSam1000SModeOption", "Dec Position", "x.x", 1},
        {"tEcrPrgSam1000SModeOption", "Dec Position", "xxx", 3},
        {"tEcrPrgSam1000SModeOption", "Dec Position", "no", 0},
        {"tEcrPrgSam1000SerialPort", "Parity", "ev", 1},
        {"tEcrPrgSam1000SerialPort", "Device Num", "pole", 8},
        {"tEcrPrgSam1000SerialPort", "Device Num", "k/v", 2},
        {"tEcrPrgSam1000TaxOption", "Rounding", "DOWN", 2},
        {"tEcrPrgSam1000TaxOption", "Rounding", "up", 0},
        {"tEcrPrgSam1000StringReport", "Mode07", "current", 2},
        {"tEcrPrgSam1000StringReport", "Mode01", "x", 0},
        {"tEcrPrgSam1000StringReport", "Mode24", "", -1},
        {"tEcrPrgSam1000WLU", "WLU Type17", "key", 2},
        {"tEcrPrgSam1000WLU", "Sort Method", "numeric", 2},
        {"tEcrPrgSam1000WLU", "Sort Method", "x", -1},
        {"tEcrPrgSam1000WLU", "WLU Type50", "x", -1},
        {"tEcrPrgSam1000TrackOption", "Reset Chk3", "z1 o", 1},
        {"tEcrPrgSam1000TrackOption", "Reset Chk4", "z1", 0},
        {"tEcrPrgSam1000ValidMsg", "Justification", "r", 0},
    };
    // The WLU program cannot be used until the model knows its lines a WLU. The table has columns
    // for more lines than these 8, which is why WLU Type17 and WLU Type50 can be typed into.
    TSam1000MemoryParams params;
    params.LinesWLU = 8;
    model_->SetMemoryParams(params);
    for (const WordCase &c : cases) {
        SCOPED_TRACE(std::string(c.Class) + " " + c.Column + " \"" + c.Text + "\"");
        tEcrPrg &p = prg(c.Class);
        db::Table &t = p.OpenPrgTable();
        // The field is changed inside an edit that is cancelled below, so cases that share a table
        // do not see each other's values.
        t.Edit();
        db::Field &f = t.FieldByName(c.Column);
        // 99 is none of the expected codes, so a field left alone can be told from one that was
        // set to 0.
        f.SetAsInteger(99);
        f.SetText(c.Text);
        EXPECT_EQ(f.AsInteger(), c.Code < 0 ? 99 : c.Code);
        t.Cancel();
        t.Close();
    }
}

// The way back from a code to its word. A code without a word, or a null, shows as empty text and
// raises no error. Flags have a word for both states, and false is not always the negative one: a
// false Time Date shows "Enable".
TEST_F(Sam1000Programs, CodesShowTheirWords)
{
    const struct {
        const char *Class, *Column;
        // A db::Value because the columns differ in type: the cases hold numbers, flags and a
        // null.
        db::Value Code;
        const char *Text;
    } cases[] = {
        {"tEcrPrgSam1000CustomReport", "Rpt Num", 0, ""},
        {"tEcrPrgSam1000CustomReport", "Non Add", 0, "Non Add"},
        {"tEcrPrgSam1000CustomReport", "Non Add", 3, ""},
        {"tEcrPrgSam1000CustomReport", "Non Add", db::Value(), ""},
        {"tEcrPrgSam1000EJournal50", "EJ Kind", 2048, "Program Scans"},
        {"tEcrPrgSam1000LevelOption", "Keyboard", 3, ""},
        {"tEcrPrgSam1000GenFunctionOpt", "Employee 2", 5, ""},
        {"tEcrPrgSam1000GenFunctionOpt", "Perc Rounding", 0, "Up at .5"},
        {"tEcrPrgSam1000GenFunctionOpt", "Alpha Code", false, "A/N Overlay"},
        {"tEcrPrgSam1000GenFunctionOpt", "Time Date", false, "Enable"},
        {"tEcrPrgSam1000AuthLevels", "WLU", true, "Allow Edit"},
        {"tEcrPrgSam1000AuthLevels", "Tip", false, "Optional"},
        {"tEcrPrgSam1000KPKVOption", "Router", true, "Register Seperately"},
        {"tEcrPrgSam1000PrintOption", "Date Format", 1, "DDMMYY"},
        {"tEcrPrgSam1000PrintOption", "Guest Chk", 3, ""},
        {"tEcrPrgSam1000PrintOption", "Slip Printer", true, "Disable"},
        {"tEcrPrgSam1000PrintOption", "Buffered", false, "Stub"},
        {"tEcrPrgSam1000PrintOption", "Journal", true, "Batch"},
        {"tEcrPrgSam1000ReportOption", "Time Keep", false, "100 Units"},
        {"tEcrPrgSam1000SModeOption", "Dec Position", 2, "X.XX"},
        {"tEcrPrgSam1000SerialPort", "Data Bits", true, "7"},
        {"tEcrPrgSam1000SerialPort", "Stop Bits", false, "1"},
        {"tEcrPrgSam1000SerialPort", "Device Num", 0, "Disable"},
        {"tEcrPrgSam1000SerialPort", "Device Num", 10, ""},
        {"tEcrPrgSam1000TaxOption", "Tax Combine", false, "Itemized"},
        {"tEcrPrgSam1000StringReport", "Mode01", 3, ""},
        {"tEcrPrgSam1000StringReport", "Mode24", 2, "Current Mode"},
        {"tEcrPrgSam1000TAStringReport", "IRC", false, "Stand Alone"},
        {"tEcrPrgSam1000TimeKeepOption", "Clerk Time", true, "Secret Code"},
        {"tEcrPrgSam1000TimeKeepOption", "Overtime", false, "Day"},
        {"tEcrPrgSam1000ValidSubttlOption", "Chk Valid Amt", false, "Tender"},
        {"tEcrPrgSam1000TrackOption", "Reset Chk2", 2, "Never"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Class) + " " + c.Column);
        tEcrPrg &p = prg(c.Class);
        db::Table &t = p.OpenPrgTable();
        t.Edit();
        // SetValue stores the code itself, where SetText would look for a matching word first.
        // That is how codes without a word, such as 3 in Non Add, get into the field here.
        t.FieldByName(c.Column).SetValue(c.Code);
        EXPECT_EQ(t.FieldByName(c.Column).DisplayText(), c.Text);
        // Text and DisplayText must agree, so that a cell does not change its wording between
        // being shown and being edited.
        EXPECT_EQ(t.FieldByName(c.Column).Text(), c.Text);
        t.Cancel();
        t.Close();
    }
}

// A boolean column with words takes them the way a code column does, ignoring case. Both
// directions are typed, so the result cannot come from the value the row happened to have.
TEST_F(Sam1000Programs, AFlagShownByWordsTakesATypedWord)
{
    tEcrPrg &p = prg("tEcrPrgSam1000AuthLevels");
    db::Table &t = p.OpenPrgTable();
    t.Edit();
    t.FieldByName("Inven X").SetText("disallow edit");
    EXPECT_FALSE(t.FieldByName("Inven X").AsBoolean());
    t.FieldByName("Inven X").SetText("Allow Edit");
    EXPECT_TRUE(t.FieldByName("Inven X").AsBoolean());
    t.Cancel();
    t.Close();
}

// Text of digits alone is read from the left: five digits of whole units, then up to two decimals,
// with the rest dropped. So "12345678" gives 12345.67 and "123456" gives 12345.6. With a decimal
// point the text is taken as the amount it shows, which is how 250000.00 can be typed.
TEST_F(Sam1000Programs, ATypedCashLimitOfDigitsIsTakenInRegisterUnits)
{
    const struct {
        const char *Text;
        double Amount;
    } cases[] = {{"12345678", 12345.67}, {"1234567", 12345.67}, {"123456", 12345.6}, {"12345", 12345},
                 {"250000.00", 250000}, {"99.5", 99.5}};
    tEcrPrg &p = prg("tEcrPrgSam1000CashDrwrOption");
    db::Table &t = p.OpenPrgTable();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        // Each text is typed into a new edit and then cancelled, so the amounts do not build on
        // each other.
        t.Edit();
        t.FieldByName("Cash Limit").SetText(c.Text);
        EXPECT_DOUBLE_EQ(t.FieldByName("Cash Limit").AsFloat(), c.Amount);
        t.Cancel();
    }
    t.Close();
}

// The same program name is looked up in four models, so the form can differ only through the
// model. It does not follow the order of the numbers in the class names: V335 shares the form of
// V324, while V345 shares the one of V50.
TEST_F(Sam1000Programs, TheMacroEditorFollowsTheFirmware)
{
    const struct {
        TClass Rom;
        const char *Form;
    } cases[] = {{tEcrSam1000V324::ClassRef(), "TfrmEcrPrgSam1000Macro324"},
                 {tEcrSam1000V335::ClassRef(), "TfrmEcrPrgSam1000Macro324"},
                 {tEcrSam1000V50::ClassRef(), "TfrmEcrPrgSam1000Macro"},
                 {tEcrSam1000V345::ClassRef(), "TfrmEcrPrgSam1000Macro"}};
    for (const auto &c : cases) {
        // The model is created from its class reference, as the type is known only at run time.
        // The static cast is unchecked and relies on the listed classes being kinds of tEcr; the
        // unique_ptr destroys the model at the end of the round.
        std::unique_ptr<tEcr> model(static_cast<tEcr *>(CreateComponent(c.Rom, nullptr)));
        EXPECT_EQ(model->FindPrg("tEcrPrgSam1000Macro")->GetDetailForm(), c.Form) << c.Rom->Name;
    }
}

// The memory division's counts of 4 bytes are stored as the register holds
// them, up to FF FF FF FF, and sent back in the same bytes.
TEST_F(Sam1000Programs, FourByteMemoryCountsAreStoredAndSentBackAsReceived)
{
    // Both memory programs run on the same offsets, so these four counts have to stand at the same
    // places in both records.
    for (const char *cls : {"tEcrPrgSam1000MemAllocSend", "tEcrPrgSam1000MemAllocSend324"}) {
        SCOPED_TRACE(cls);
        tEcrPrg &mem = prg(cls);
        // The values lie around the sign bit: 80 00 00 00 is 2147483648, one more than a signed
        // 32-bit number holds, and 7F FF FF FF is the last one that fits. Max Checks1 starts at
        // 20, and three counts of four bytes later Max Checks4 starts at 32.
        const Bytes record = rec(mem.GetPrgRecSize(), {{4, "FF FF FF FF"}, {20, "80 00 00 00"},
                                                       {32, "7F FF FF FF"}, {50, "FF FF FF FE"}});
        writeReceived("recv", {record});
        mem.PrgFlToTbl(file("recv"));
        db::Table &t = mem.OpenPrgTable();
        ASSERT_EQ(t.RecordCount(), 1);
        // Compared as text, because three of the four values are too large for a signed 32-bit
        // integer.
        for (const auto &[column, value] : std::vector<std::pair<const char *, const char *>>{
                 {"PLU", "4294967295"}, {"Max Checks1", "2147483648"}, {"Max Checks4", "2147483647"},
                 {"Lines EJ", "4294967294"}})
            EXPECT_EQ(t.FieldByName(column).AsString(), value) << column;
        t.Close();
        mem.PrgFlFromTbl(file("send"), true);
        const std::vector<std::string> blocks = ReadBlockFile(file("send")).Blocks;
        ASSERT_EQ(blocks.size(), 1u);
        // Guards the step back from the block's end in the next check, which would leave the
        // string if the block were shorter than the record.
        ASSERT_GE(blocks[0].size(), record.size());
        // The record is the tail of the block, so it is taken from the end, whatever the length of
        // the head. Comparing all of it also shows that the zero bytes between the counts come
        // back as zeros.
        EXPECT_EQ(Bytes(blocks[0].end() - std::ptrdiff_t(record.size()), blocks[0].end()), record);
    }
}

// LoadModelParams hands the memory sizes from the program to the model. It must take them only
// when this program object has itself received a record, because a row merely lying in the table
// may belong to another register or an earlier time.
TEST_F(Sam1000Programs, MemoryParametersComeOnlyFromARecordThisObjectReceived)
{
    tEcrPrg &mem = prg("tEcrPrgSam1000MemAlloc324");
    // LoadModelParams is reached through tEcrPrgSam1000MemAlloc. The cast to a reference throws
    // when the program is of another kind, so the test cannot go on with a wrong object.
    auto &alloc = dynamic_cast<tEcrPrgSam1000MemAlloc &>(mem);
    // A plausible row that was written here and not received. Its price levels of 9 must not show
    // up in the model.
    familytest::fill(mem.OpenPrgTable(), {{{"Version", "OTHER"}, {"Price Lvls", 9}, {"NumMandM", 4}}});
    alloc.LoadModelParams();
    EXPECT_FALSE(model_->HasMemoryParams()) << "a row nobody received in this session";
    // Without a load the model's sizes read as 0, which is why code that needs them asks
    // RequireMemoryParams, which throws, and does not use MemoryParams unchecked.
    EXPECT_EQ(model_->MemoryParams().PriceLvls, 0);
    EXPECT_ANY_THROW(model_->RequireMemoryParams("the PLU records"));

    // Sizes are two bytes, high byte first: 00 0A at 26 is 10 report digits, and 00 10 00 02 at 68
    // is 16 WLUs of 2 lines. The four bytes at 1 are the characters "3.88".
    writeReceived("recv", {rec(110, {{1, "33 2E 38 38"}, {26, "00 0A 00 08"}, {36, "00 03"}, {62, "00 04"},
                                     {68, "00 10 00 02"}, {96, "00 0C"}})});
    mem.PrgFlToTbl(file("recv"));
    // The same call on the same object as before; what has changed is that the object has now
    // received a record.
    alloc.LoadModelParams();
    ASSERT_TRUE(model_->HasMemoryParams());
    const TSam1000MemoryParams &p = model_->MemoryParams();
    EXPECT_EQ(p.Version, "3.88");
    EXPECT_EQ(p.DigitRptTotals, 10);
    EXPECT_EQ(p.DigitRptCtrs, 8);
    EXPECT_EQ(p.PriceLvls, 3);
    EXPECT_EQ(p.TimePeriods, 4);
    EXPECT_EQ(p.WLU, 16);
    EXPECT_EQ(p.LinesWLU, 2);
    EXPECT_EQ(p.NumMandM, 12);
    EXPECT_NO_THROW(model_->RequireMemoryParams("the PLU records"));
}

// A model no logon ran on (a machine as Maintain loads it) takes the sizes of
// the "Memory & Version" its program set last received, in its firmware's
// record, and says what to do while there is none: no table, the row of zeros
// the Memory & Version window makes, another program set's record. A logon
// decides for the model it ran on: its own sizes, or none.
TEST_F(Sam1000Programs, AModelNoLogonRanOnTakesTheMemoryAndVersionItsMachineLastReceived)
{
    // Stands for loading the machine anew: programs and model are replaced while the stored tables
    // stay. The programs go first, so none that was made for the old model is used with the new
    // one.
    const auto fresh = [&] {
        ownPrograms_.clear();
        model_.reset(CreateComponent<tEcrSam1000V388>(nullptr));
    };
    // Returns the text of the refusal, or "none" when the call goes through. That word contains
    // none of the phrases looked for, so a missing refusal fails the check and shows in its
    // message.
    const auto refusal = [](const tEcrSam1000 &Model) {
        try {
            Model.RequireMemoryParams("the WLU program");
        } catch (const std::exception &e) {
            return std::string(e.what());
        }
        return std::string("none");
    };
    // The message carries the words passed to RequireMemoryParams, here "the WLU program",
    // followed by what the user has to do.
    const std::string receiveFirst =
        "so the WLU program cannot be laid out. Receive the register's programs first (Communicate > Save Programs > "
        "All Programs)";
    const char *const memory = "tEcrPrgSam1000MemAlloc324";
    // This one file serves the steps below. First another program set receives it and then the
    // machine's own, so the difference between those results lies in whose table it went into.
    writeReceived("recv", {rec(110, {{1, "33 2E 38 38"}, {26, "00 0A 00 08"}, {36, "00 03"}, {68, "00 10 00 05"}})});

    // KnownMemoryParams answers with a null pointer where RequireMemoryParams throws, so callers
    // that can do without the sizes may simply ask.
    EXPECT_EQ(model_->KnownMemoryParams(), nullptr);
    EXPECT_NE(refusal(*model_).find(receiveFirst), std::string::npos) << refusal(*model_);
    // Asking for the sizes must not create the table as a side effect.
    EXPECT_FALSE(prg(memory).PrgTableExists()) << "looked for, not made";

    // Opening makes the table with its row of zeros. That row must not pass for a register with no
    // price levels and no lines.
    prg(memory).OpenPrgTable().Close();
    fresh();
    EXPECT_EQ(model_->KnownMemoryParams(), nullptr) << "the zero row of a table nothing was received into";
    EXPECT_NE(refusal(*model_).find(receiveFirst), std::string::npos) << refusal(*model_);

    std::unique_ptr<tEcrPrg> other(static_cast<tEcrPrg *>(CreateComponent(FindStreamableClass(memory), nullptr)));
    // The program ID is set before the receive, since it decides which set's table the record goes
    // into.
    other->SetProgramID("Other");
    other->PrgFlToTbl(file("recv"));
    fresh();
    EXPECT_EQ(model_->KnownMemoryParams(), nullptr) << "another program set's";

    prg(memory).PrgFlToTbl(file("recv"));
    // A new model again, so the sizes can come only from the stored table and not from the program
    // object that did the receive.
    fresh();
    const TSam1000MemoryParams *stored = model_->KnownMemoryParams();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Version, "3.88");
    EXPECT_EQ(stored->DigitRptTotals, 10);
    EXPECT_EQ(stored->PriceLvls, 3);
    EXPECT_EQ(stored->WLU, 16);
    EXPECT_EQ(stored->LinesWLU, 5);
    // The two questions differ: HasMemoryParams speaks of sizes a logon loaded, while
    // KnownMemoryParams also falls back on the stored record.
    EXPECT_FALSE(model_->HasMemoryParams()) << "no logon loaded them";
    // The stored sizes reach the layouts too: with 5 lines a WLU record is 19 + 8 * 5 = 59 bytes,
    // and 1300 / 59 gives 22 records a block.
    EXPECT_EQ(prg("tEcrPrgSam1000WLU").GetPrgRecSize(), 19 + 8 * 5);
    EXPECT_EQ(prg("tEcrPrgSam1000WLU").MaxRecsInBlk(), 1300 / 59);

    // Loaded sizes must win over the stored ones: the table still says 5 lines, the logon says 3.
    TSam1000MemoryParams logon;
    logon.LinesWLU = 3;
    model_->SetMemoryParams(logon);
    EXPECT_EQ(model_->RequireMemoryParams("the WLU program").LinesWLU, 3) << "a logon's own sizes come first";

    fresh();
    // The new program object has received nothing, so this load stands for a logon without a
    // record. From then on the stored row, still in its table, is no longer used, since it may not
    // describe the register that logged on.
    dynamic_cast<tEcrPrgSam1000MemAlloc &>(prg(memory)).LoadModelParams();
    EXPECT_EQ(model_->KnownMemoryParams(), nullptr) << "a logon that brought none";
    EXPECT_NE(refusal(*model_).find("the register sent no \"Memory & Version\" when it logged on"), std::string::npos)
        << refusal(*model_);

    // A machine of firmware before 3.24 reads the table of its own record.
    std::unique_ptr<tEcrSam1000V50> early(CreateComponent<tEcrSam1000V50>(nullptr));
    // The record stored above belongs to the other memory program, so this model does not find it.
    EXPECT_EQ(early->KnownMemoryParams(), nullptr);
    // A shorter record of 106 bytes, with price levels and WLU sizes at the same offsets as in the
    // 110-byte one: 2 levels, and 4 WLUs of 7 lines.
    writeReceived("recv", {rec(106, {{36, "00 02"}, {68, "00 04 00 07"}})});
    early->FindPrg("tEcrPrgSam1000MemAlloc")->PrgFlToTbl(file("recv"));
    // The model is made again after the receive, so the 7 lines are read from the table.
    early.reset(CreateComponent<tEcrSam1000V50>(nullptr));
    ASSERT_NE(early->KnownMemoryParams(), nullptr);
    EXPECT_EQ(early->KnownMemoryParams()->LinesWLU, 7);
    EXPECT_EQ(early->KnownMemoryParams()->PriceLvls, 2);
}

// The device model's words follow the row's device kind: one table of
// (kind, typed text, stored code, shown text); -1: the cell kept at 99.
TEST_F(Sam1000Programs, ASerialDeviceModelIsTypedAndShownByTheRowsDeviceKind)
{
    // The same word can have another code under another kind: "epson" is 0 for kind 8 and 6 for
    // kind 1. Kinds 0, 5 and 9 have no models and show a fixed word. For kind 10 or a null kind
    // the cell is blank, and so it is for kind 8 when "star" finds no model and the 99 stays.
    const struct {
        db::Value Kind;
        const char *Typed;
        int Code;
        const char *Shown;
    } cases[] = {
        {8, "epson", 0, "EPSON"},        {1, "epson", 6, "EPSON T88-2"}, {4, "cas", 1, "CAS"},
        {1, "generic #5", 20, "GENERIC #5"}, {5, "epson", -1, "Unavailible"}, {0, "disable", -1, "Unavailible"},
        {9, "", -1, "Unavailible"},      {10, "cas", -1, ""},            {db::Value(), "cas", -1, ""},
        {8, "star", -1, ""},
    };
    tEcrPrg &p = prg("tEcrPrgSam1000SerialPort");
    db::Table &t = p.OpenPrgTable();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Typed) + " on kind " + t.FieldByName("Device Num").AsString());
        t.Edit();
        // The kind has to be set before the model is typed, because SetText looks the text up in
        // the list of the row's current kind.
        t.FieldByName("Device Num").SetValue(c.Kind);
        db::Field &type = t.FieldByName("Device Type");
        // 99 marks the cell, so that a refused text can be told from model 0.
        type.SetAsInteger(99);
        type.SetText(c.Typed);
        EXPECT_EQ(type.AsInteger(), c.Code < 0 ? 99 : c.Code);
        EXPECT_EQ(type.DisplayText(), c.Shown);
        t.Cancel();
    }
    t.Close();
}

// A recipe names another recipe once: the kind and the number typed are
// tested against the other entries, with the number's new value.
TEST_F(Sam1000Programs, ARecipeNamesAnotherRecipeOnce)
{
    tEcrPrg &p = prg("tEcrPrgSam1000Recipe");
    db::Table &t = p.OpenPrgTable();
    t.Edit();
    // Entry 2 is made recipe 7 while entry 5 holds number 7 as an ingredient. The same number
    // twice is allowed as long as only one of the two names a recipe.
    t.FieldByName("Recipe Type02").SetAsBoolean(true);
    t.FieldByName("Ingred Num02").SetAsInteger(7);
    t.FieldByName("Ingred Num05").SetAsInteger(7);
    db::Field &kind5 = t.FieldByName("Recipe Type05");
    // This would name recipe 7 a second time. The typed word is not taken and entry 5 stays an
    // ingredient; no error is raised.
    kind5.SetText("Another Recipe");
    EXPECT_FALSE(kind5.AsBoolean());
    EXPECT_EQ(kind5.DisplayText(), "Ingredient");
    // Turning entry 2 back into an ingredient frees number 7, so the same wish succeeds for entry
    // 5 next.
    t.FieldByName("Recipe Type02").SetText("ingr");
    EXPECT_FALSE(t.FieldByName("Recipe Type02").AsBoolean());
    // "recipe" is accepted although the word shown is "Another Recipe", and "another" works as
    // well further down.
    kind5.SetText("recipe");
    EXPECT_TRUE(kind5.AsBoolean());
    EXPECT_EQ(kind5.DisplayText(), "Another Recipe");
    // Text that matches neither word leaves the kind as it was.
    kind5.SetText("x");
    EXPECT_TRUE(kind5.AsBoolean());
    // Entry 2 made a recipe 8, then renumbered to entry 5's 7: it falls back.
    t.FieldByName("Ingred Num02").SetAsInteger(8);
    t.FieldByName("Recipe Type02").SetText("another");
    EXPECT_TRUE(t.FieldByName("Recipe Type02").AsBoolean());
    // Typing the number runs the check as well, against the 7 being typed and not the 8 still
    // stored. The number is kept and the kind gives way.
    t.FieldByName("Ingred Num02").SetText("7");
    EXPECT_FALSE(t.FieldByName("Recipe Type02").AsBoolean());
    EXPECT_EQ(t.FieldByName("Ingred Num02").AsInteger(), 7);
    // Text that is no number is an error here, unlike an unknown word in a kind field, which is
    // ignored.
    EXPECT_ANY_THROW(t.FieldByName("Ingred Num03").SetText("seven"));
    t.Cancel();
    t.Close();
}

// The printer models' rows go out only once their codes are filled in.
TEST_F(Sam1000Programs, PrinterDriversWithoutCodesAreNotSent)
{
    tEcrPrg &p = prg("tEcrPrgSam1000PrntDrvr");
    // Tries a send and expects it to stop at the given column and row without leaving a file. It
    // can be called again after each change to the table.
    const auto refused = [&](const char *Column, std::int64_t Row) {
        SCOPED_TRACE(Column);
        try {
            p.PrgFlFromTbl(file("send"), true);
            ADD_FAILURE() << "sent";
        } catch (const EPrgConvertError &e) {
            EXPECT_EQ(e.Row, Row);
            EXPECT_EQ(e.Column, Column);
        }
        EXPECT_FALSE(plat::FileExists(file("send")));
    };
    // In the untouched table the very first code of the first row is already missing.
    refused("Start01", 1);
    db::Table &t = p.OpenPrgTable();
    t.First();
    t.Edit();
    // Fills the eleven start and cancel codes of row 1, so the check gets past them.
    // NumberedColumn pads the number to two digits, as in Start01.
    for (int n = 1; n <= 11; ++n)
        for (const char *kind : {"Start", "Cancel"})
            t.FieldByName(NumberedColumn(kind, n, 2)).SetAsInteger(n);
    // A count has to be a single digit; "x" makes it the first thing wrong in a row whose codes
    // are now filled in.
    t.FieldByName("Num Start03").SetAsString("x");
    t.Post();
    t.Close();
    refused("Num Start03", 1);
    // The call above has just shown that this same send throws, so here only the wording of the
    // message is checked.
    try {
        p.PrgFlFromTbl(file("send"), true);
    } catch (const EPrgConvertError &e) {
        EXPECT_STREQ(e.what(),
                     "Cannot convert Printer Driver Table, row 1, column Num Start03: \"x\" is no count of one digit");
    }
}

// What the classes write in code is refused as a layout's field is: naming
// the value and what the register's bytes take, the register getting nothing.
TEST_F(Sam1000Programs, ACodedValueBeyondItsBytesFailsTheSendNamingIt)
{
    // The PLU and WLU programs depend on the model's memory sizes. The cases use a second price
    // and a second WLU line, so both counts are set to 2.
    TSam1000MemoryParams params;
    params.PriceLvls = 2;
    params.DigitRptCtrs = 4;
    params.LinesWLU = 2;
    model_->SetMemoryParams(params);
    const Row route1{{"Register Number", 1}, {"Period Number", 1}, {"Route", 1}};
    const Row route2{{"Register Number", 1}, {"Period Number", 1}, {"Route", 2}};
    // Takes the base row by value, so route2 stays unchanged and can serve several cases.
    const auto with = [](Row R, const Row &More) {
        R.insert(R.end(), More.begin(), More.end());
        return R;
    };
    // The bad value stands in the second row, so the message has to say row 2. For a WLU code the
    // allowed range follows the line's type: with type 2 it ends at 9999, while Code02, with no
    // type set, may have 14 digits.
    const struct {
        const char *Class;
        std::vector<Row> Rows;
        const char *Column, *Says;
    } cases[] = {
        {"tEcrPrgSam1000KpRouting", {route1, with(route2, {{"KP_3", -1}})}, "KP_3", "-1 is not between 0 and 99"},
        {"tEcrPrgSam1000KpRouting",
         {route1, with(route2, {{"Sys Printer", 100}})},
         "Sys Printer",
         "100 is not between 0 and 99"},
        {"tEcrPrgSam1000WLU",
         {{{"Number", 1}}, {{"Number", 2}, {"WLU Type02", 4}}},
         "WLU Type02",
         "4 is not between 0 and 3"},
        {"tEcrPrgSam1000WLU",
         {{{"Number", 1}}, {{"Number", 2}, {"WLU Type01", 2}, {"Code01", 10000}}},
         "Code01",
         "10000 is not between 0 and 9999"},
        {"tEcrPrgSam1000WLU",
         {{{"Number", 1}}, {{"Number", 2}, {"Code02", -1}}},
         "Code02",
         "-1 is not between 0 and 99999999999999"},
        {"tEcrPrgSam1000Plu",
         {{{"Number", 1}, {"Code", 1}}, {{"Number", 2}, {"Code", 2}, {"Price2", -0.01}}},
         "Price2",
         "-0.01 is not between 0.00 and 999999.99"},
        {"tEcrPrgSam1000Plu",
         {{{"Number", 1}, {"Code", 1}}, {{"Number", 2}, {"Code", 2}, {"Price Lvl1", 100}}},
         "Price Lvl1",
         "100 is not between 0 and 99"},
        {"tEcrPrgSam1000PluStock",
         {{{"Number", 1}, {"Code", 1}}, {{"Number", 2}, {"Code", 2}, {"Count", 1000.0}}},
         "Count",
         "1000.00 is not between -999.99 and 999.99"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Class) + " " + c.Column);
        tEcrPrg &p = prg(c.Class);
        familytest::fill(p.OpenPrgTable(), c.Rows);
        try {
            p.PrgFlFromTbl(file("send"), true);
            ADD_FAILURE() << "sent";
        } catch (const EPrgConvertError &e) {
            // The whole message is compared: program name, row, column, the value and its range.
            // Prices appear with two decimals, as in "1000.00", and not as raw digits.
            EXPECT_EQ(e.what(), "Cannot convert " + p.PrgName() + ", row 2, column " + c.Column + ": " + c.Says);
        }
        EXPECT_FALSE(plat::FileExists(file("send")));
        EXPECT_FALSE(p.HasPendingSnt());
    }

    // A key code goes out as the code plus one in two bytes.
    tEcrPrg &keyboard = prg("tEcrPrgSam1000Keyboard");
    db::Table &keys = keyboard.OpenPrgTable();
    // First and then Next move to the second row, which is the row the message has to name.
    keys.First();
    keys.Next();
    keys.Edit();
    // -2 would go out as -1, which has no place in two unsigned bytes. The range in the message is
    // that of the code before one is added: -1 goes out as 0 and 65534 as 65535.
    keys.FieldByName("Key Code").SetAsInteger(-2);
    keys.Post();
    keys.Close();
    try {
        keyboard.PrgFlFromTbl(file("send"), true);
        ADD_FAILURE() << "sent";
    } catch (const EPrgConvertError &e) {
        EXPECT_STREQ(e.what(), "Cannot convert Keyboard, row 2, column Key Code: -2 is not between -1 and 65534");
    }
}

// The message of a refused password or code a form hides names its column,
// never its value.
TEST_F(Sam1000Programs, ARefusedPasswordIsNotShown)
{
    // The refused values all contain the digits 9876, so one search of the message finds a leak in
    // any of the cases. Where Says is null, only that search and the column are checked.
    const struct {
        const char *Class;
        Row Values;
        const char *Column, *Says;
    } cases[] = {
        {"tEcrPrgSam1000SModeOption", {{"Sys Password", 987654}}, "Sys Password", nullptr},
        {"tEcrPrgSam1000Employee", {{"Number", 1}, {"Sign On", 98765432101.0}}, "Sign On",
         "Cannot convert Employee, row 1, column Sign On: the value is not between 0 and 9999999999"},
        {"tEcrPrgSam1000Employee", {{"Number", 1}, {"Time In", -9876.0}}, "Time In",
         "Cannot convert Employee, row 1, column Time In: the value is not between 0 and 9999999999"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Column);
        tEcrPrg &p = prg(c.Class);
        familytest::fill(p.OpenPrgTable(), {c.Values});
        try {
            p.PrgFlFromTbl(file("send"), true);
            ADD_FAILURE() << "sent";
        } catch (const EPrgConvertError &e) {
            EXPECT_EQ(e.Column, c.Column);
            EXPECT_EQ(std::string(e.what()).find("9876"), std::string::npos) << e.what();
            // Guards the comparison for the case that gives no expected text.
            if (c.Says) {
                EXPECT_STREQ(e.what(), c.Says);
            }
        }
    }
}

// A falling break is refused with the breaks it compares. The totals go as
// the sums of the breaks' steps, whatever the row holds there: no clerk
// types them, and a row stored by an earlier release, whose Tax Table window
// stored 0, or restored or imported with others, is sent as its breaks say.
TEST_F(Sam1000Programs, ATaxRowGoesByItsBreaksAndAFallingBreakIsRefused)
{
    tEcrPrg &p = prg("tEcrPrgSam1000Tax");
    // The stored totals agree with the breaks. The first two steps are 0.10 - 0.05 = 0.05 and 0.27
    // - 0.10 = 0.17, together 0.22 without repeat; the one repeating step is 0.42 - 0.27 = 0.15.
    const familytest::Row tax{{"Number", 1},        {"No Tax Amt", 0.05}, {"Num of No Repeat", 2},
                              {"Num of Repeat", 1}, {"Break 00", 0.10},   {"Break 01", 0.27},
                              {"Break 02", 0.42},   {"No Repeat Ttl", 0.22}, {"Repeat Ttl", 0.15}};
    // Sends the row with some columns changed and returns the blocks. The changes are appended, so
    // they are set after the base values and replace them.
    const auto sent = [&](const familytest::Row &Changed) {
        familytest::Row row = tax;
        row.insert(row.end(), Changed.begin(), Changed.end());
        familytest::fill(p.OpenPrgTable(), {row});
        p.PrgFlFromTbl(file("send"), true);
        const TBlockFileData data = ReadBlockFile(file("send"));
        // Removes the file after reading it, so each send has to write its own, and the check at
        // the end that no file exists is not met by an old one.
        plat::DeleteFile(file("send"));
        return data.Blocks;
    };
    // The blocks of a row with matching totals are the measure for the rows whose totals are zero,
    // wrong or null.
    const std::vector<std::string> asStored = sent({});
    for (const familytest::Row &totals :
         {familytest::Row{{"No Repeat Ttl", 0.0}, {"Repeat Ttl", 0.0}}, familytest::Row{{"No Repeat Ttl", 5.0}},
          familytest::Row{{"Repeat Ttl", db::Value()}}})
        EXPECT_EQ(sent(totals), asStored);

    // Break 02 drops to 0.20, below the 0.27 of Break 01, so its step would be negative.
    familytest::fill(p.OpenPrgTable(), {[&] {
                         familytest::Row row = tax;
                         row.push_back({"Break 02", 0.20});
                         return row;
                     }()});
    try {
        p.PrgFlFromTbl(file("send"), true);
        ADD_FAILURE() << "sent";
    } catch (const EPrgConvertError &e) {
        EXPECT_EQ(e.Row, 1);
        EXPECT_EQ(e.Column, "Break 02");
        // The text names both breaks by plain number, 2 and 1, while the Column field keeps the
        // column's own name, Break 02.
        EXPECT_NE(std::string(e.what()).find("Break 2 is lower than break 1"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(plat::FileExists(file("send")));
}

// The WLU record follows the register's lines a WLU, read at every call.
TEST_F(Sam1000Programs, AWluRecordHoldsTheRegistersLinesAWlu)
{
    tEcrPrg &p = prg("tEcrPrgSam1000WLU");
    // Changes only the model; the program object stays the same, so a size it had remembered from
    // before would show as a failure.
    const auto lines = [&](int Lines) {
        TSam1000MemoryParams params;
        params.LinesWLU = Lines;
        model_->SetMemoryParams(params);
    };
    // The size is 19 + 8 * Lines, and a block takes as many whole records as fit 1300 bytes: 8
    // lines give 83 bytes, and 1300 / 83 leaves 15 records.
    const struct {
        int Lines, Size, PerBlock;
    } sizes[] = {{1, 27, 48}, {8, 83, 15}, {10, 99, 13}, {50, 419, 3}};
    for (const auto &c : sizes) {
        lines(c.Lines);
        EXPECT_EQ(p.GetPrgRecSize(), c.Size) << c.Lines;
        EXPECT_EQ(p.MaxRecsInBlk(), c.PerBlock) << c.Lines;
    }

    lines(2);
    // Code03 is filled although the register has two lines a WLU. It must not reach the record,
    // which stays at 35 bytes.
    familytest::fill(p.OpenPrgTable(), {{{"Number", 1}, {"Descriptor", "SIDES"}, {"Sort Method", 2}, {"WLU Type01", 2},
                                         {"Code01", 123}, {"WLU Type02", 0}, {"Code02", 1234}, {"Code03", 5}}});
    p.PrgFlFromTbl(file("send"), true);
    const TBlockFileData data = ReadBlockFile(file("send"));
    ASSERT_EQ(data.Blocks.size(), 1u);
    // Byte 18 is the sort method and byte 19 the first line's type, both in the upper three bits,
    // so 2 becomes 40. A code is written as decimal digits, two to a byte: type 2 takes four
    // digits, 01 23, and type 0 takes fourteen over seven bytes.
    EXPECT_EQ(Bytes(data.Blocks[0].begin() + 7, data.Blocks[0].end()),
              rec(35, {{0, "53 49 44 45 53"}, {18, "40 40 01 23"}, {27, "00 00 00 00 00 00 12 34"}}));

    // Received with a line of type 3: its code read as 14 digits.
    writeFile("recv", rec(35, {{19, "60 00 00 00 00 00 00 77"}, {27, "5F 12 34 56"}}));
    // The second line arrives as 5F, whose upper three bits are 2; the lower five are ignored.
    // Being of type 2, it reads just the two bytes 12 34 as its code, and the 56 behind them is
    // not used.
    p.PrgFlToTbl(file("recv"));
    const std::vector<familytest::Snapshot> rows = familytest::snapshots(p.OpenPrgTable());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("WLU Type01"), "3");
    EXPECT_EQ(rows[0].at("Code01"), "77");
    EXPECT_EQ(rows[0].at("WLU Type02"), "2");
    EXPECT_EQ(rows[0].at("Code02"), "1234");
    // A line beyond the register's two is left empty after a receive, not set to 0.
    EXPECT_EQ(rows[0].at("WLU Type03"), "");
    // Type 3 is stored as received but has no word, so it shows as blank.
    EXPECT_EQ(p.OpenPrgTable().FieldByName("WLU Type01").DisplayText(), "");
    p.OpenPrgTable().Close();
}

// A line's type typed (a grid's cell) gives its code another rule: a code
// the type typed does not take (a function key's four digits) refuses the
// type, the line kept as it was; one it takes lets it in.
TEST_F(Sam1000Programs, ALinesTypeTypedHoldsItsCodeToWhatTheTypeTakes)
{
    tEcrPrg &p = prg("tEcrPrgSam1000WLU");
    TSam1000MemoryParams params;
    params.LinesWLU = 2;
    model_->SetMemoryParams(params);
    // Each pair is a code and the expected refusal, with null meaning that the type is taken.
    // 123456 is valid under type 0 and too long for a function key; 1234 is valid under both.
    for (const auto &[code, refusal] : {std::pair<double, const char *>{123456, "Code01 must be between 0 and 9999"},
                                        {1234, nullptr}}) {
        SCOPED_TRACE(code);
        db::Table &t = p.OpenPrgTable();
        familytest::fill(t, {{{"Number", 1}, {"WLU Type01", 0}, {"Code01", code}}});
        t.Edit();
        try {
            t.FieldByName("WLU Type01").SetText("Function Key");
            // Reaching this line means the type was accepted, which is right only when no refusal
            // was expected.
            EXPECT_FALSE(refusal) << "taken";
        } catch (const plat::EConvertError &e) {
            EXPECT_STREQ(e.what(), refusal);
        }
        // After a refusal the old type 0 stays; otherwise the typed word has become 2.
        EXPECT_EQ(t.FieldByName("WLU Type01").AsInteger(), refusal ? 0 : 2);
        // The code is the same in both cases: it is neither cut to four digits nor cleared to make
        // the type fit.
        EXPECT_DOUBLE_EQ(t.FieldByName("Code01").AsFloat(), code);
        t.Cancel();
        t.Close();
    }
}

// Without the register's lines a WLU (none known yet, or a size the table
// cannot hold) nothing is sent or received, and Maintain says why in a box
// and opens nothing.
TEST_F(Sam1000Programs, AWluWithoutTheRegistersLinesIsRefused)
{
    tEcrPrg &p = prg("tEcrPrgSam1000WLU");
    // 27 bytes is the record of a register with one line a WLU, so the file itself is well formed
    // and its refusal comes from the model's missing or unusable size.
    writeFile("recv", Bytes(27, 0));
    // Runs send, receive and Maintain under the model's present sizes and expects the three of
    // them to refuse.
    const auto refused = [&](const char *Case) {
        SCOPED_TRACE(Case);
        try {
            p.PrgFlFromTbl(file("send"), true);
            ADD_FAILURE() << "sent";
        } catch (const std::exception &e) {
            EXPECT_NE(std::string(e.what()).find("register's memory"), std::string::npos) << e.what();
        }
        EXPECT_FALSE(plat::FileExists(file("send")));
        EXPECT_ANY_THROW(p.PrgFlToTbl(file("recv")));
        // Cleared first, so the single message counted below is the one from Maintain.
        dialogs_.clear();
        p.Maintain();
        ASSERT_EQ(dialogs_.messages().size(), 1u);
        EXPECT_NE(dialogs_.messages()[0].find("register's memory"), std::string::npos) << dialogs_.messages()[0];
        // Checked last, so it covers the send and the receive as well: none of the three may make
        // the table before the size is known.
        EXPECT_FALSE(p.PrgTableExists()) << "nothing opened";
    };
    // Must run before the loop, as the model has been given no sizes at this point.
    refused("no logon");
    // One below and one above the 1 to 50 lines the table can hold.
    for (int lines : {0, 51}) {
        TSam1000MemoryParams params;
        params.LinesWLU = lines;
        model_->SetMemoryParams(params);
        refused(lines == 0 ? "0 lines" : "51 lines");
    }
}

} // namespace
