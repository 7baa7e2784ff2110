// One suite over every SAM5100 program class: the class constants, the
// Parts' example records (sent through the transfer file, received through
// the block store), and a round trip of random valid rows: table -> transfer
// file -> the blocks re-framed as the register sends them back -> table.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <random>

#include "foundation/obj_registry.h"
#include "framework/block_file.h"
#include "framework/ecr.h"
#include "framework/form_registry.h"
#include "framework/table_staging.h"
#include "models/sam5100/programs/macro_keys.h"
#include "models/sam5100/programs/programs.h"
#include "models/sam5100/sam5100_format.h"
#include "models/sam5100/tests/sam5100_fixture.h"
#include "platform/core/clock.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

using namespace sam5100test;
using db::Value;

namespace {

using Row = std::vector<std::pair<std::string, Value>>;
using Snapshot = std::map<std::string, std::string>;

void setRow(db::Table &t, const Row &row)
{
    for (const auto &[column, value] : row)
        t.FieldByName(column).SetValue(value);
}

void fill(db::Table &t, const std::vector<Row> &rows)
{
    RunInTransaction(t.DatabaseName(), [&] {
        DeleteAllRows(t);
        for (const Row &row : rows) {
            t.Append();
            setRow(t, row);
            t.Post();
        }
    });
}

Snapshot snapshot(db::Table &t)
{
    Snapshot s;
    for (int i = 0; i < t.FieldCount(); ++i)
        s[t.Fields(i).FieldName()] = t.Fields(i).AsValue().asString();
    return s;
}

std::vector<Snapshot> snapshots(db::Table &t)
{
    std::vector<Snapshot> rows;
    for (t.First(); !t.Eof(); t.Next())
        rows.push_back(snapshot(t));
    return rows;
}

std::string fileBytes(const std::string &name)
{
    std::ifstream in(plat::hostPath(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string le32(std::int32_t n)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[std::size_t(i)] = char((std::uint32_t(n) >> (8 * i)) & 0xFF);
    return s;
}

std::string str(const Bytes &b)
{
    return std::string(b.begin(), b.end());
}

// A transfer file of the given blocks.
std::string transferFile(const std::vector<Bytes> &blocks)
{
    std::string s = le32(std::int32_t(blocks.size()));
    for (const Bytes &b : blocks)
        s += le32(std::int32_t(b.size())) + str(b);
    return s;
}

// The blocks of a transfer file as the register sends them back: a 9-byte
// head (DLE STX, the header with the block number in byte 3) before the
// records and DLE ETX with two check bytes after them.
void reframe(const std::string &from, const std::string &to)
{
    TBlockFileData data = ReadBlockFile(from);
    for (std::size_t i = 0; i < data.Blocks.size(); ++i) {
        const std::string head = {'\x10', '\x02', '\0', char(i + 1), '\0', '\0', '\0', '\0', '\0'};
        data.Blocks[i] = head + data.Blocks[i] + std::string("\x10\x03\x5A\xA5", 4);
    }
    WriteBlockFile(to, data);
}

// A received block of the given records.
std::string receivedBlock(const Bytes &records, int blkNum)
{
    return std::string({'\x10', '\x02', '\0', char(blkNum), '\0', '\0', '\0', '\0', '\0'}) + str(records) +
           std::string("\x10\x03\x00\x00", 4);
}

const db::TableDef &prgTableDef(const std::string &cls)
{
    static std::map<std::string, db::TableDef> defs;
    if (!defs.count(cls)) {
        std::unique_ptr<TComponent> p(CreateComponent(FindStreamableClass(cls), nullptr));
        defs[cls] = *dynamic_cast<tEcrPrg &>(*p).GetTableDef();
    }
    return defs[cls];
}

class ProgramClassTest : public ModelTest {
protected:
    std::vector<int> codesOf(tEcrPrgSam5100 &p) const
    {
        std::vector<int> codes;
        for (int c = 0; c <= p.MaxNumForInc(); ++c)
            codes.push_back(c);
        return codes;
    }

    // Builds the transfer files of every code, re-frames them and stores them
    // back in one receive.
    void sendAndReceive(tEcrPrgSam5100 &p)
    {
        for (int code : codesOf(p)) {
            p.CodeNum = std::uint8_t(code);
            p.PrgFlFromTbl(file("send" + std::to_string(code)), true);
            reframe(file("send" + std::to_string(code)), file("recv" + std::to_string(code)));
        }
        p.BeginReceive();
        for (int code : codesOf(p)) {
            p.CodeNum = std::uint8_t(code);
            p.PrgFlToTbl(file("recv" + std::to_string(code)));
        }
        p.CommitReceive();
        p.CodeNum = 0;
    }

    tEcrPrgSam5100 &sam(const std::string &cls) { return dynamic_cast<tEcrPrgSam5100 &>(prg(cls)); }

    // Stores one received block (records from byte 9) into the program's emptied table.
    std::vector<Snapshot> receive(tEcrPrgSam5100 &p, const Bytes &records, int blkNum, int codeNum)
    {
        db::Table &t = p.OpenPrgTable();
        DeleteAllRows(t);
        TBlockBuf buf{};
        const std::string block = receivedBlock(records, blkNum);
        std::copy(block.begin(), block.end(), buf.begin());
        p.BlkNum = blkNum;
        p.BlkLen = std::int32_t(block.size());
        p.CodeNum = std::uint8_t(codeNum);
        p.BufToTbl(t, buf);
        std::vector<Snapshot> rows = snapshots(t);
        t.Close();
        p.CodeNum = 0;
        return rows;
    }
};

// ---------------------------------------------------------------------------
// Class constants.

TEST_F(ProgramClassTest, EveryClassHasItsAddressSizesCapabilitiesAndForms)
{
    const tEcrPrgCapSet S = EcrPrgSend, R = EcrPrgReceive, M = EcrPrgMaint;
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
        EXPECT_EQ(p.GetMoreThanOne(), c.max > 0);
        EXPECT_EQ(p.GetPrgRecSize(), c.recSize);
        EXPECT_EQ(p.GetMaxRecsInBlk(), c.perBlock);
        EXPECT_EQ(p.PrgCapSet(), c.caps);
        EXPECT_EQ(p.GetFormClass(), c.form);
        EXPECT_EQ(p.GetDetailForm(), c.detail);
        EXPECT_EQ(p.GetGrdRptForm(), c.listing);
        EXPECT_EQ(p.GetFirstBlk(), 1);
        EXPECT_EQ(p.GetLastBlk(), 32767);
        EXPECT_EQ(p.PrgTableFileName(), std::string("Default.") + c.cls + ".db");
    }

    // The opening program: created by the logon, never sent.
    std::unique_ptr<tEcrPrgSam5100Default> opening(CreateComponent<tEcrPrgSam5100Default>(model_.get()));
    EXPECT_EQ(opening->PrgName(), "Opening Communications");
    EXPECT_EQ(opening->PrgCapSet(), 0u);
    EXPECT_EQ(opening->GetPrgCode3(), 8);
    EXPECT_EQ(opening->GetPrgRecSize(), 28);
}

// ---------------------------------------------------------------------------
// Example records of the Parts, sent through the transfer file.

// A zero record of Size bytes with the given hex pieces at their positions.
Bytes rec(int size, std::initializer_list<std::pair<int, const char *>> pieces)
{
    Bytes r(std::size_t(size), 0);
    for (const auto &[pos, text] : pieces) {
        const Bytes b = hex(text);
        std::copy(b.begin(), b.end(), r.begin() + pos);
    }
    return r;
}

Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes &b : parts)
        out.insert(out.end(), b.begin(), b.end());
    return out;
}

struct SendCase {
    const char *cls;
    std::vector<Row> rows;
    std::vector<Bytes> blocks;
};

std::vector<SendCase> sendCases()
{
    return {
        {"tEcrPrgSam5100PLU",
         {{{"PLU Number", 1}, {"Price", 1.25}, {"Negative", true}, {"Tax 1", true}, {"PLU Type", 0}, {"Group 2", 2},
           {"Group 1", 5}, {"Link PLU", 65535}},
          {{"PLU Number", 2}, {"Price", 19.99}, {"Scale", true}, {"PLU Type", 3}, {"Group 1", 255}, {"Link PLU", 258}}},
         {hex("00 00 00 7D 00 0F 42 41 02 05 FF FF  00 00 07 CF 00 01 87 CC 00 FF 01 02")}},
        {"tEcrPrgSam5100PLUDesc",
         {{{"PLU Number", 1}, {"Descriptor", "AB~C"}}},
         {hex("41 42 C3 20 00 00 00 00 00 00 00 00")}},
        {"tEcrPrgSam5100Cashier",
         {{{"Clerk Num", 1}, {"Descriptor", "ANN"}, {"Secret Code", 1234}, {"Drawer Num", 1}},
          {{"Clerk Num", 2}, {"Secret Code", 123456}, {"Drawer Num", 2}}},
         {hex("00 00 04 D2 01  00 01 E2 40 02")}},
        {"tEcrPrgSam5100CashierDesc",
         {{{"Clerk Num", 1}, {"Descriptor", "ANN"}}},
         {hex("41 4E 4E 00 00 00 00 00 00 00 00 00")}},
        {"tEcrPrgSam5100GroupDesc",
         {{{"Group Number", 1}, {"Descriptor", "~~"}}},
         {hex("FE 20 00 00 00 00 00 00 00 00 00 00")}},
        {"tEcrPrgSam5100Groups",
         {{{"Group Number", 1}, {"Not Add To Grp Ttl", true}, {"KP Item", true}},
          {{"Group Number", 2}, {"Not Add To Grp Ttl", false}, {"KP Item", true}}},
         {hex("03 02")}},
        {"tEcrPrgSam5100FunctionKeyDesc",
         {{{"Number", 1}, {"Descriptor", "ABCDEFGHIJKLMNOPQRST"}}},
         {hex("41 42 43 44 45 46 47 48 49 4A 4B 4C")}},
        {"tEcrPrgSam5100LogoMessage",
         {{{"Number", 1}, {"Descriptor", "THANK YOU"}}},
         {rec(21, {{0, "54 48 41 4E 4B 20 59 4F 55"}})}},
        {"tEcrPrgSam5100FunctionKeys",
         {{{"Number", 1}, {"Status1", 1}, {"Status2", 2}, {"Status3", 3}, {"Status4", 4}, {"Status5", 5},
           {"Status6", 6}, {"Status7", 7}, {"Status8", 8}, {"Status", Value::Bytes("zzzzzzzz")}}},
         {hex("01 02 03 04 05 06 07 08")}},
        {"tEcrPrgSam5100SoftKey",
         {{{"Key 01", 5}, {"Key 27", 7}, {"Key 02", 200}}},
         {rec(28, {{1, "07"}, {8, "C8"}, {23, "05"}})}},
        {"tEcrPrgSam5100Macro",
         {{{"Macro Num", 1}, {"Key 01", 1}, {"Key 02", 101}, {"Key 03", 230}, {"Key 04", 999}},
          {{"Macro Num", 2}, {"Key 50", 146}}},
         {rec(101, {{0, "FF 01 17 FF E0 FF"}, {100, "03"}}), rec(101, {{98, "D8 FF"}, {100, "01"}})}},
        {"tEcrPrgSam5100SysOptions",
         {{{"Cash Decl Comp", true}, {"Drwr No Open On Rep", true}, {"Curr Sym", "$"}, {"Drawer Open", 30},
           {"Feed Lines", 7}, {"Default Level", 1}, {"Level Sys 1", true}, {"Drawer Limit", 258},
           {"ECR On Time", 65535}, {"Machine Num", 9}},
          {{"Curr Sym", "\x9C"}, {"Drawer Open", 12}, {"Feed Lines", 0}, {"Default Level", 0}},
          {{"Curr Sym", ""}, {"Drawer Open", 0}, {"Feed Lines", 3}, {"Default Level", 2}}},
         {rec(79, {{0, "05"}, {59, "01"}, {61, "01 09"}, {64, "01 02"}, {77, "FF FF"}}),
          rec(79, {{15, "9C"}, {18, "0C"}}),
          rec(79, {{43, "03"}, {61, "02"}})}},
        {"tEcrPrgSam5100TaxTable",
         {{{"Tax Num", 1}, {"Tax Type", 1}, {"Break 1", 150}, {"Break 2", 300}, {"First Amount", 0.5},
           {"Non Repeat Break Count", 2}, {"Tax Rate", 8.25}, {"GST Tax 2", true}},
          {{"Tax Num", 2}, {"Tax Type", 0}, {"Tax Rate", 8.25}, {"Break 1", 7}, {"Repeat Break Count", 1}},
          {{"Tax Num", 3}, {"Tax Type", 2}, {"GST Tax 1", true}, {"GST Tax 3", true}}},
         {rec(143, {{0, "00 00 00 32"}, {16, "02"}, {18, "00 96 01 2C FF FF"}, {138, "00 00 20 3A"}, {142, "0A"}}),
          rec(143, {{17, "01"}, {138, "00 00 20 3A"}}),
          rec(143, {{142, "15"}})}},
    };
}

TEST_F(ProgramClassTest, SendsTheExampleRecordsInTheTransferFile)
{
    for (const SendCase &c : sendCases()) {
        SCOPED_TRACE(c.cls);
        tEcrPrgSam5100 &p = sam(c.cls);
        fill(p.OpenPrgTable(), c.rows);
        p.PrgFlFromTbl(file("send"), true);
        EXPECT_EQ(fileBytes(file("send")), transferFile(c.blocks));
    }
}

TEST_F(ProgramClassTest, SplitsTheTableIntoBlocksOfItsRecordsPerBlock)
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
    EXPECT_EQ(p.BlkNum, 3);
}

TEST_F(ProgramClassTest, SendsThePluFileAsTenCodesOfAHundredRows)
{
    tEcrPrgSam5100 &p = sam("tEcrPrgSam5100PLU");
    std::vector<Row> rows;
    for (int i = 1; i <= 250; ++i)
        rows.push_back({{"PLU Number", i}, {"Price", i / 100.0}, {"PLU Type", 0}});
    fill(p.OpenPrgTable(), rows);
    for (int code = 0; code <= 9; ++code) {
        SCOPED_TRACE(code);
        p.CodeNum = std::uint8_t(code);
        p.PrgFlFromTbl(file("plu"), true);
        const TBlockFileData data = ReadBlockFile(file("plu"));
        const int records = code < 2 ? 100 : code == 2 ? 50 : 0;
        ASSERT_EQ(data.Count, records / 10);
        ASSERT_EQ(int(data.Blocks.size()), records / 10);
        if (records > 0) {
            TBlockBuf buf{};
            std::copy(data.Blocks[0].begin(), data.Blocks[0].end(), buf.begin());
            EXPECT_EQ(Sam5100NumFromBuf(buf, 0, 4, false), code * 100 + 1);   // the price in cents of the first row
        }
    }
}

TEST_F(ProgramClassTest, SendsTheSalePriceOfAListOfToday)
{
    plat::ManualClock clock(plat::EncodeDateTime({2024, 5, 10}, {9, 0, 0, 0}));
    plat::Clock *previous = plat::setClock(&clock);
    const double today = plat::EncodeDate(2024, 5, 10);
    fill(prg("tEcrPrgSam5100PLUSale").OpenPrgTable(),
         {{{"List Num", 2}, {"List Begin Date", Value::DateTime(today - 1)}, {"List End Date", Value::DateTime(today)},
           {"List Items", Value::Bytes("1\r\n7\r\nCOLA\r\n$2.50\r\n$1.99\r\n")}},
          {{"List Num", 1}, {"List Begin Date", Value::DateTime(today + 1)},
           {"List End Date", Value::DateTime(today + 5)},
           {"List Items", Value::Bytes("1\r\n6\r\nTEA\r\n$1.00\r\n$0.50\r\n")}}});
    prg("tEcrPrgSam5100PLUSale").OpenPrgTable().Close();
    tEcrPrgSam5100 &p = sam("tEcrPrgSam5100PLU");
    fill(p.OpenPrgTable(), {{{"PLU Number", 6}, {"Price", 1.0}, {"PLU Type", 0}},
                            {{"PLU Number", 7}, {"Price", 2.5}, {"PLU Type", 0}}});
    p.PrgFlFromTbl(file("plu"), true);
    const TBlockFileData data = ReadBlockFile(file("plu"));
    ASSERT_EQ(data.Blocks.size(), 1u);
    EXPECT_EQ(Bytes(data.Blocks[0].begin(), data.Blocks[0].begin() + 4), hex("00 00 00 64"));
    EXPECT_EQ(Bytes(data.Blocks[0].begin() + 12, data.Blocks[0].begin() + 16), hex("00 00 00 C7"));
    db::Table &t = p.OpenPrgTable();
    t.Last();
    EXPECT_DOUBLE_EQ(t.FieldByName("Price").AsFloat(), 2.5);
    t.Close();

    // The sale lists' maintenance closes their table; the next send opens it again.
    prg("tEcrPrgSam5100PLUSale").OpenPrgTable().Close();
    p.PrgFlFromTbl(file("plu"), true);
    const TBlockFileData again = ReadBlockFile(file("plu"));
    EXPECT_EQ(Bytes(again.Blocks[0].begin() + 12, again.Blocks[0].begin() + 16), hex("00 00 00 C7"));
    plat::setClock(previous);
}

// ---------------------------------------------------------------------------
// Example records of the Parts, received.

struct ReceiveCase {
    const char *cls;
    Bytes records;
    int blkNum, codeNum;
    std::vector<Row> rows;   // the columns to check in each row stored
};

std::vector<ReceiveCase> receiveCases()
{
    Bytes softKey(28, 0);
    softKey[23] = 5;
    softKey[1] = 7;
    Bytes macro(101, 0);
    for (const auto &[at, code] : {std::pair{0, "FF 32"}, {2, "FF 28"}, {4, "12 34"}, {6, "D8 FF"}, {98, "00 00"}}) {
        const Bytes b = hex(code);
        std::copy(b.begin(), b.end(), macro.begin() + at);
    }
    return {
        {"tEcrPrgSam5100PLU",
         cat({Bytes(36, 0), hex("00 00 00 7D 00 0F 42 41 02 05 FF FF")}), 2, 1,
         {{}, {}, {},
          {{"PLU Number", 114}, {"Price", 1.25}, {"Negative", true}, {"Tax 1", true}, {"Scale", false},
           {"Tax 2", false}, {"Gallonage", false}, {"PLU Type", 0}, {"Group 2", 2}, {"Group 1", 5},
           {"Link PLU", 65535}, {"Descriptor", ""}, {"DtAdded", ""}}}},
        {"tEcrPrgSam5100PLU", hex("00 00 07 CF 00 01 87 CC 00 00 00 00"), 1, 0,
         {{{"PLU Number", 1}, {"Price", 19.99}, {"Scale", true}, {"PLU Type", 3}}}},
        {"tEcrPrgSam5100PLUDesc", cat({Bytes(12, 0), hex("41 42 43 44 45 46 47 48 49 4A C1 20")}), 1, 9,
         {{{"PLU Number", 901}, {"Descriptor", ""}}, {{"PLU Number", 902}, {"Descriptor", "ABCDEFGHIJ~A"}}}},
        {"tEcrPrgSam5100Cashier", hex("00 00 04 D2 01  00 00 00 00 00  00 01 E2 40 02"), 2, 0,
         {{{"Clerk Num", 16}, {"Secret Code", 1234}, {"Drawer Num", 1}, {"Descriptor", ""}},
          {{"Clerk Num", 17}, {"Secret Code", 0}, {"Drawer Num", 0}},
          {{"Clerk Num", 18}, {"Secret Code", 123456}, {"Drawer Num", 2}}}},
        {"tEcrPrgSam5100Groups", hex("03 02 FC"), 2, 0,
         {{{"Group Number", 26}, {"Not Add To Grp Ttl", true}, {"KP Item", true}},
          {{"Group Number", 27}, {"Not Add To Grp Ttl", false}, {"KP Item", true}},
          {{"Group Number", 28}, {"Not Add To Grp Ttl", false}, {"KP Item", false}}}},
        {"tEcrPrgSam5100FunctionKeyDesc", hex("41 42 43 44 45 46 47 48 49 4A 4B 4C"), 1, 0,
         {{{"Number", 1}, {"Descriptor", "ABCDEFGHIJKL"}}}},
        {"tEcrPrgSam5100FunctionKeys", cat({Bytes(16, 0), hex("01 02 03 04 05 06 07 08")}), 1, 0,
         {{}, {},
          {{"Number", 3}, {"Status1", 1}, {"Status4", 4}, {"Status8", 8},
           {"Status", Value::Bytes(str(hex("01 02 03 04 05 06 07 08")))}}}},
        {"tEcrPrgSam5100SoftKey", softKey, 1, 0, {{{"Key 01", 5}, {"Key 27", 7}, {"Key 02", 0}}}},
        {"tEcrPrgSam5100Macro", macro, 4, 0,
         {{{"Macro Num", 4}, {"Key 01", 50}, {"Key 02", 40}, {"Key 03", 0}, {"Key 04", 145}, {"Key 50", 0}}}},
        {"tEcrPrgSam5100SysOptions", Bytes(79, 0), 1, 0,
         {{{"Curr Sym", "$"},
           {"Drawer Open", 30},
           {"Feed Lines", 7},
           {"Default Level", 1},
           {"Cash Decl Comp", false}}}},
        {"tEcrPrgSam5100SysOptions",
         rec(79, {{0, "FF"}, {15, "9C"}, {18, "05"}, {43, "06"}, {61, "03"}, {64, "01 02"}}),
         1, 0,
         {{{"Curr Sym", "\x9C"}, {"Drawer Open", 5}, {"Feed Lines", 6}, {"Default Level", 3}, {"Cash Decl Comp", true},
           {"Drwr No Open On Rep", true}, {"Drawer Limit", 258}}}},
        {"tEcrPrgSam5100TaxTable",
         rec(143, {{0, "00 00 00 32"}, {16, "02 03"}, {18, "00 96 FF FF"}, {138, "00 00 20 3A"}, {142, "09"}}), 3, 0,
         {{{"Tax Num", 3}, {"Tax Type", 1}, {"GST Tax 1", true}, {"GST Tax 2", false}, {"First Amount", 0.5},
           {"Non Repeat Break Count", 2}, {"Repeat Break Count", 3}, {"Break 1", 150}, {"Break 2", 0},
           {"Tax Rate", 0}}}},
        {"tEcrPrgSam5100TaxTable",
         rec(143, {{0, "00 00 00 32"}, {16, "02"}, {18, "00 96"}, {138, "00 00 20 3A"}, {142, "18"}}), 1, 0,
         {{{"Tax Num", 1}, {"Tax Type", 2}, {"First Amount", 0}, {"Non Repeat Break Count", 0}, {"Break 1", 0},
           {"Tax Rate", 8.25}}}},
    };
}

TEST_F(ProgramClassTest, StoresTheExampleRecordsOfAReceivedBlock)
{
    for (const ReceiveCase &c : receiveCases()) {
        SCOPED_TRACE(c.cls);
        const std::vector<Snapshot> rows = receive(sam(c.cls), c.records, c.blkNum, c.codeNum);
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (const auto &[column, value] : c.rows[i])
                EXPECT_EQ(rows[i].at(column), value.asString()) << "row " << i << " " << column;
    }
}

TEST_F(ProgramClassTest, ReceivedPluRowsAreMarkedModifiedNow)
{
    plat::ManualClock clock(plat::EncodeDateTime({2024, 5, 10}, {9, 30, 0, 0}));
    plat::Clock *previous = plat::setClock(&clock);
    const std::vector<Snapshot> rows = receive(sam("tEcrPrgSam5100PLU"), Bytes(12, 0), 1, 0);
    plat::setClock(previous);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("DtModified"), Value::DateTime(clock.now()).asString());
    EXPECT_EQ(rows[0].at("DtDeleted"), Value::DateTime(0).asString());
}

TEST_F(ProgramClassTest, RefusesReceivedBlocksThatDoNotHoldWholeRecords)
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
// Round trip of random valid rows.

class Rand {
public:
    explicit Rand(unsigned seed) : gen_(seed) {}
    std::int64_t in(std::int64_t lo, std::int64_t hi)
    {
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(gen_);
    }
    bool flag() { return in(0, 1) == 1; }
    double money(std::int64_t maxUnits, int decimals = 2)
    {
        return double(in(0, maxUnits)) / (decimals == 2 ? 100.0 : 1000.0);
    }
    // A text of at most Bytes register bytes: plain characters and "~" pairs.
    std::string text(int bytes)
    {
        std::string s;
        int used = 0;
        const int want = int(in(0, bytes));
        while (used < want) {
            if (used + 2 <= want && in(0, 5) == 0) {
                s += '~';
                s += char(in(0x21, 0x7E));
                used += 2;
            } else {
                s += char(in(0x20, 0x7D));
                ++used;
            }
        }
        return s;
    }

private:
    std::mt19937 gen_;
};

struct RoundTripCase {
    const char *cls;
    int rows;
    std::function<Row(Rand &, int number)> make;
    // What comes back for a row sent: the columns that do not travel by their own rules.
    std::function<void(Snapshot &row)> comesBack;
    std::vector<std::string> notCompared;
};

// The text a 12-byte field keeps of a longer descriptor.
std::string firstTwelveBytes(const std::string &text)
{
    std::string kept;
    int bytes = 0;
    for (std::size_t i = 0; i < text.size() && bytes < 12; ++i) {
        const bool pair = text[i] == '~' && i + 1 < text.size();
        kept += text.substr(i, pair ? 2 : 1);
        bytes += pair ? 2 : 1;
        i += pair ? 1 : 0;
    }
    return kept;
}

std::string columnName(const char *prefix, int n, int digits = 1)
{
    std::string number = std::to_string(n);
    if (int(number.size()) < digits)
        number.insert(0, std::size_t(digits) - number.size(), '0');
    return prefix + number;
}

std::vector<RoundTripCase> roundTripCases()
{
    const std::vector<std::string> pluFlags = {
        "Gallonage", "Single Item", "Food Stamp Item", "Negative", "Condiment", "Hash", "Scale", "Non Add",
        "Valid Print", "Cond Compuls", "KP Red", "Price No Print", "No Print Rcpt", "No Print Jrnl", "Guest Check",
        "Decrement", "Non Reset", "Tax 1", "Tax 2", "Tax 3", "Tax 4"};
    auto descriptorGone = [](Snapshot &r) { r["Descriptor"] = ""; };
    return {
        {"tEcrPrgSam5100PLU", 130,
         [pluFlags](Rand &r, int n) {
             Row row = {{"PLU Number", n}, {"Descriptor", r.text(12)}, {"Price", r.money(4294967295LL)},
                        {"PLU Type", int(r.in(0, 9))}, {"Group 1", int(r.in(0, 255))}, {"Group 2", int(r.in(0, 255))},
                        {"Link PLU", int(r.in(0, 65535))}, {"DtAdded", Value::DateTime(45000 + n)}};
             for (const std::string &f : pluFlags)
                 row.push_back({f, r.flag()});
             return row;
         },
         [](Snapshot &r) {
             r["Descriptor"] = "";
             r["DtAdded"] = "";
             r["DtDeleted"] = Value::DateTime(0).asString();
         },
         {"DtModified"}},
        {"tEcrPrgSam5100PLUDesc", 110,
         [](Rand &r, int n) { return Row{{"PLU Number", n}, {"Descriptor", r.text(12)}}; }, {}, {}},
        {"tEcrPrgSam5100Cashier", 20,
         [](Rand &r, int n) {
             return Row{{"Clerk Num", n}, {"Descriptor", r.text(12)}, {"Secret Code", r.in(0, 2147483647)},
                        {"Drawer Num", int(r.in(0, 255))}};
         },
         descriptorGone, {}},
        {"tEcrPrgSam5100CashierDesc", 16,
         [](Rand &r, int n) { return Row{{"Clerk Num", n}, {"Descriptor", r.text(12)}}; }, {}, {}},
        {"tEcrPrgSam5100FunctionKeyDesc", 16,
         [](Rand &r, int n) { return Row{{"Number", n}, {"Descriptor", r.text(24)}}; },
         [](Snapshot &r) { r["Descriptor"] = firstTwelveBytes(r["Descriptor"]); }, {}},
        {"tEcrPrgSam5100Groups", 30,
         [](Rand &r, int n) {
             return Row{{"Group Number", n}, {"Descriptor", r.text(12)}, {"Not Add To Grp Ttl", r.flag()},
                        {"KP Item", r.flag()}};
         },
         descriptorGone, {}},
        {"tEcrPrgSam5100GroupDesc", 16,
         [](Rand &r, int n) { return Row{{"Group Number", n}, {"Descriptor", r.text(12)}}; }, {}, {}},
        {"tEcrPrgSam5100LogoMessage", 12,
         [](Rand &r, int n) { return Row{{"Number", n}, {"Descriptor", r.text(21)}}; }, {}, {}},
        {"tEcrPrgSam5100FunctionKeys", 16,
         [](Rand &r, int n) {
             Row row = {{"Number", n}, {"Descriptor", r.text(12)}, {"Status", Value::Bytes(r.text(8))}};
             for (int i = 1; i <= 8; ++i)
                 row.push_back({columnName("Status", i), int(r.in(0, 255))});
             return row;
         },
         [](Snapshot &r) {
             r["Descriptor"] = "";
             std::string status;
             for (int i = 1; i <= 8; ++i)
                 status += char(std::stoi(r[columnName("Status", i)]));
             r["Status"] = status;
         },
         {}},
        {"tEcrPrgSam5100SoftKey", 2,
         [](Rand &r, int) {
             Row row;
             for (int k = 1; k <= 27; ++k)
                 row.push_back({columnName("Key ", k, 2), int(r.in(0, 255))});
             return row;
         },
         {}, {}},
        {"tEcrPrgSam5100Macro", 3,
         [](Rand &r, int n) {
             const auto keys = sam5100::MacroKeys();
             Row row = {{"Macro Num", n}};
             for (int k = 1; k <= 50; ++k) {
                 std::int32_t key = 146;
                 while (key == 146)
                     key = keys[std::size_t(r.in(0, std::int64_t(keys.size()) - 1))].Key;
                 row.push_back({columnName("Key ", k, 2), key});
             }
             return row;
         },
         {}, {}},
        {"tEcrPrgSam5100SysOptions", 2,
         [](Rand &r, int) {
             Row row;
             const db::TableDef &def = prgTableDef("tEcrPrgSam5100SysOptions");
             for (const db::FieldDef &f : def.Fields) {
                 if (f.DataType == db::ftBoolean)
                     row.push_back({f.Name, r.flag()});
                 else if (f.DataType == db::ftString)
                     row.push_back({f.Name, std::string(1, char(r.in(0x21, 0xFE)))});
                 else if (f.Name == "Drawer Open" || f.Name == "Feed Lines" || f.Name == "Default Level")
                     row.push_back({f.Name, int(r.in(1, 255))});
                 else if (f.DataType == db::ftSmallint || f.Name == "Machine Num")
                     row.push_back({f.Name, int(r.in(0, 255))});
                 else
                     row.push_back({f.Name, int(r.in(0, 65535))});
             }
             return row;
         },
         {}, {}},
        {"tEcrPrgSam5100TaxTable", 6,
         [](Rand &r, int n) {
             Row row = {{"Tax Num", n},
                        {"Tax Type", (n - 1) % 3},
                        {"First Amount", r.money(4294967295LL)},
                        {"Non Taxable Amount", r.money(4294967295LL)},
                        {"Last Non Repeat Break", r.money(99999)},
                        {"Diff Repeat Break", r.money(99999)},
                        {"Non Repeat Break Count", int(r.in(0, 255))},
                        {"Repeat Break Count", int(r.in(0, 255))},
                        {"Tax Rate", r.money(4294967295LL, 3)},
                        {"GST Tax 1", r.flag()},
                        {"GST Tax 2", r.flag()},
                        {"GST Tax 3", r.flag()}};
             for (int i = 1; i <= 60; ++i)
                 row.push_back({columnName("Break ", i), r.in(0, 3) == 0 ? 0 : int(r.in(1, 65534))});
             return row;
         },
         [](Snapshot &r) {
             const bool breakTable = r["Tax Type"] == "1";
             const std::string zero = Value(0.0).asString();
             if (breakTable) {
                 r["Tax Rate"] = zero;
                 return;
             }
             for (const char *c : {"First Amount", "Non Taxable Amount", "Last Non Repeat Break", "Diff Repeat Break"})
                 r[c] = zero;
             r["Non Repeat Break Count"] = "0";
             r["Repeat Break Count"] = "0";
             for (int i = 1; i <= 60; ++i)
                 r[columnName("Break ", i)] = zero;
         },
         {}},
    };
}

class RoundTripTest : public ProgramClassTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(RoundTripTest, RandomRowsComeBackThroughTheTransferFileAndTheRegistersBlocks)
{
    const RoundTripCase c = roundTripCases()[GetParam()];
    tEcrPrgSam5100 &p = sam(c.cls);
    Rand rand(5100 + unsigned(GetParam()));
    std::vector<Row> rows;
    for (int n = 1; n <= c.rows; ++n)
        rows.push_back(c.make(rand, n));
    db::Table &t = p.OpenPrgTable();
    fill(t, rows);
    std::vector<Snapshot> sent = snapshots(t);
    t.Close();

    sendAndReceive(p);

    db::Table &back = p.OpenPrgTable();
    const std::vector<Snapshot> received = snapshots(back);
    back.Close();
    ASSERT_EQ(received.size(), sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        Snapshot expected = sent[i];
        if (c.comesBack)
            c.comesBack(expected);
        for (const auto &[column, value] : expected) {
            if (std::find(c.notCompared.begin(), c.notCompared.end(), column) == c.notCompared.end()) {
                EXPECT_EQ(received[i].at(column), value) << "row " << i + 1 << " " << column;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EverySentProgram, RoundTripTest, ::testing::Range<std::size_t>(0, roundTripCases().size()),
                         [](const ::testing::TestParamInfo<std::size_t> &info) {
                             return std::string(roundTripCases()[info.param].cls);
                         });

// ---------------------------------------------------------------------------
// Failures, defaults, maintenance.

TEST_F(ProgramClassTest, AValueThatDoesNotFitFailsTheTransferFileNamingRowAndColumn)
{
    const struct {
        const char *cls;
        std::vector<Row> rows;
        std::int64_t badRow;
        const char *column;
    } cases[] = {
        {"tEcrPrgSam5100Cashier",
         {{{"Clerk Num", 1}, {"Drawer Num", 1}}, {{"Clerk Num", 2}, {"Drawer Num", 256}}}, 2, "Drawer Num"},
        {"tEcrPrgSam5100FunctionKeys", {{{"Number", 1}, {"Status3", 300}}}, 1, "Status3"},
        {"tEcrPrgSam5100SoftKey", {{{"Key 05", -1}}}, 1, "Key 05"},
        {"tEcrPrgSam5100SysOptions", {{{"Drawer Limit", 65536}}}, 1, "Drawer Limit"},
        {"tEcrPrgSam5100SysOptions", {{{"Default Level", 256}}}, 1, "Default Level"},
        {"tEcrPrgSam5100TaxTable",
         {{{"Tax Num", 1}, {"Tax Type", 0}, {"First Amount", 42949672.96}}},
         1,
         "First Amount"},
        {"tEcrPrgSam5100TaxTable", {{{"Tax Num", 1}, {"Tax Type", 1}, {"Break 2", 65536}}}, 1, "Break 2"},
        {"tEcrPrgSam5100PLU", {{{"PLU Number", 1}, {"Price", -0.01}, {"PLU Type", 0}}}, 1, "Price"},
        {"tEcrPrgSam5100PLU", {{{"PLU Number", 1}, {"Price", 1.0}, {"PLU Type", 10}}}, 1, "PLU Type"},
        {"tEcrPrgSam5100PLU", {{{"PLU Number", 1}, {"PLU Type", 1}, {"Group 1", 256}}}, 1, "Group 1"},
        {"tEcrPrgSam5100GroupDesc", {{{"Group Number", 1}, {"Descriptor", "A~\xE9"}}}, 1, "Descriptor"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cls);
        tEcrPrgSam5100 &p = sam(c.cls);
        fill(p.OpenPrgTable(), c.rows);
        plat::DeleteFile(file("send"));
        try {
            p.PrgFlFromTbl(file("send"), true);
            ADD_FAILURE() << "no error";
        } catch (const EPrgConvertError &e) {
            EXPECT_EQ(e.PrgName, p.PrgName());
            EXPECT_EQ(e.Row, c.badRow);
            EXPECT_EQ(e.Column, c.column);
        }
        EXPECT_FALSE(plat::FileExists(file("send")));
        EXPECT_FALSE(p.HasPendingSnt());
    }
}

TEST_F(ProgramClassTest, ABadRowOfALaterCodeFailsTheFirstTransfer)
{
    tEcrPrgSam5100 &p = sam("tEcrPrgSam5100PLU");
    std::vector<Row> rows;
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

TEST_F(ProgramClassTest, AFailedCodeOfAMultiCodeReceiveLeavesTheTableAsItWas)
{
    tEcrPrgSam5100 &p = sam("tEcrPrgSam5100PLUDesc");
    std::vector<Row> rows;
    for (int i = 1; i <= 1000; ++i)
        rows.push_back({{"PLU Number", i}, {"Descriptor", "ITEM " + std::to_string(i)}});
    fill(p.OpenPrgTable(), rows);
    const std::vector<Snapshot> before = snapshots(p.OpenPrgTable());
    for (int code = 0; code <= 9; ++code) {
        TBlockFileData data;
        data.Count = 1;
        const Bytes records(code == 7 ? 11 : 24, 0x41);   // code 7's block is short of a record
        data.Blocks.push_back(receivedBlock(records, 1));
        WriteBlockFile(file("recv" + std::to_string(code)), data);
    }
    p.BeginReceive();
    bool failed = false;
    for (int code = 0; code <= 9 && !failed; ++code) {
        p.CodeNum = std::uint8_t(code);
        try {
            p.PrgFlToTbl(file("recv" + std::to_string(code)));
        } catch (const ERecMismatch &) {
            failed = code == 7;
        }
    }
    EXPECT_TRUE(failed);
    EXPECT_THROW(p.CommitReceive(), plat::Exception);
    p.DiscardReceive();
    EXPECT_EQ(snapshots(p.OpenPrgTable()), before);
}

TEST_F(ProgramClassTest, NewTablesHoldTheDefaultRecords)
{
    const struct {
        const char *cls;
        int rows;
        Row first;
    } cases[] = {
        {"tEcrPrgSam5100PLU", 1, {{"PLU Number", 1}, {"Price", 0.0}, {"Negative", false}, {"PLU Type", 0}}},
        {"tEcrPrgSam5100PLUDesc", 1, {{"PLU Number", 1}, {"Descriptor", ""}}},
        {"tEcrPrgSam5100PLUSale", 0, {}},
        {"tEcrPrgSam5100Cashier", 1, {{"Clerk Num", 1}, {"Secret Code", 0}, {"Drawer Num", 0}}},
        {"tEcrPrgSam5100Groups", 1, {{"Group Number", 1}, {"KP Item", false}}},
        {"tEcrPrgSam5100Macro", 1, {{"Macro Num", 1}, {"Key 01", 0}, {"Key 50", 0}}},
        {"tEcrPrgSam5100FunctionKeys", 1, {{"Number", 1}, {"Status1", 0}}},
        {"tEcrPrgSam5100SoftKey", 1, {{"Key 01", 0}, {"Key 27", 0}}},
        {"tEcrPrgSam5100SysOptions", 1,
         {{"Curr Sym", "$"}, {"Drawer Open", 30}, {"Feed Lines", 7}, {"Default Level", 1}, {"Allow Train", false},
          {"Machine Num", 0}}},
        {"tEcrPrgSam5100TaxTable", 1, {{"Tax Num", 1}, {"Tax Type", 0}, {"Tax Rate", 0.0}, {"GST Tax 1", false}}},
        {"tEcrPrgSam5100Keyboard", 160,
         {{"Number", 1}, {"Key Code", 0}, {"BtnType", 0}, {"Color", 12632256}, {"FontName", "Arial"},
          {"FontColor", 0}, {"FontSize", 8}, {"FontBold", false}, {"FontStrikeOut", false}, {"Picture", ""}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cls);
        const std::vector<Snapshot> rows = snapshots(prg(c.cls).OpenPrgTable());
        ASSERT_EQ(int(rows.size()), c.rows);
        for (const auto &[column, value] : c.first)
            EXPECT_EQ(rows[0].at(column), value.asString()) << column;
    }
    const std::vector<Snapshot> keys = snapshots(prg("tEcrPrgSam5100Keyboard").OpenPrgTable());
    EXPECT_EQ(keys.back().at("Number"), "160");
    EXPECT_EQ(keys.back().at("Color"), "12632256");
}

TEST_F(ProgramClassTest, TheOpeningProgramIsReceivedAndNeverSent)
{
    std::unique_ptr<tEcrPrgSam5100Default> opening(CreateComponent<tEcrPrgSam5100Default>(model_.get()));
    Bytes record(28, 0);
    record[23] = 5;
    record[1] = 7;
    const std::vector<Snapshot> rows = receive(*opening, record, 1, 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("Key 01"), "5");
    EXPECT_EQ(rows[0].at("Key 27"), "7");
    EXPECT_EQ(opening->PrgTableFileName(), "Default.tEcrPrgSam5100Default.db");
    opening->PrgFlFromTbl(file("opening"), true);
    EXPECT_EQ(fileBytes(file("opening")), transferFile({Bytes(28, 0)}));
}

TEST_F(ProgramClassTest, MaintainKeepsTheDescriptorProgramInStepWithTheMainTable)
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
        for (int n = 1; n <= 3; ++n) {
            main.Append();
            main.FieldByName(key).SetAsInteger(n);
            main.FieldByName("Descriptor").SetAsString("OLD " + std::to_string(n));
            main.Post();
        }
        main.Close();
        fill(prg(c.descCls).OpenPrgTable(), {{{key, 2}, {"Descriptor", "TWO"}}, {{key, 9}, {"Descriptor", "GONE"}}});
        prg(c.descCls).OpenPrgTable().Close();

        std::vector<Snapshot> seen;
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
        ASSERT_EQ(seen.size(), 3u);
        EXPECT_EQ(seen[1].at("Descriptor"), "TWO");   // taken from the descriptor program
        EXPECT_EQ(seen[2].at("Descriptor"), "OLD 3");
        std::vector<std::string> desc;
        for (const Snapshot &r : snapshots(prg(c.descCls).OpenPrgTable()))
            desc.push_back(r.at(key) + "=" + r.at("Descriptor"));
        prg(c.descCls).OpenPrgTable().Close();
        EXPECT_EQ(desc, (std::vector<std::string>{"2=TWO", "3=NEW 3"}));
    }
}

} // namespace
