// The SAM6500 programs' rules beyond their layouts: program codes by
// firmware, record numbering and send order, values that do not fit, the
// memory record, and the message tables kept by two firmware lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/block_file.h"
#include "framework/errors.h"
#include "framework/table_staging.h"
#include "models/sam6500/programs/function_keys.h"
#include "models/sam6500/programs/programs.h"
#include "models/sam6500/tests/framing.h"
#include "models/sam6500/tests/sam6500_bytes.h"
#include "models/sam6500/tests/sam6500_fixture.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/family/family_suite.h"

namespace {

using namespace sam6500test;
using familytest::Row;
using familytest::fill;
using familytest::snapshots;
using testsupport::hex;

// Gives the tests a round trip through the block file: send() returns the blocks as a program
// writes them, receive() frames such blocks and stores them through the receiving side. What a
// test sends it can thus alter and feed back.
class Sam6500Programs : public ModelTest {
protected:
    // The blocks of the program's transfer file after a send.
    std::vector<std::string> send(tEcrPrg &Prg)
    {
        Prg.PrgFlFromTbl(file("send"), true);
        return ReadBlockFile(file("send")).Blocks;
    }
    // Stores the blocks (as the register frames them) as one received transfer.
    void receive(tEcrPrg &Prg, const std::vector<std::string> &Blocks)
    {
        TBlockFileData data;
        for (const std::string &b : Blocks)
            data.Blocks.push_back(ReceivedFrame(b, 0));
        // The file states its number of blocks beside the blocks, so the two must agree.
        data.Count = std::int32_t(data.Blocks.size());
        WriteBlockFile(file("recv"), data);
        Prg.PrgFlToTbl(file("recv"));
    }
    // Returns one column as text, in the order of the table's current index. A test that sorted
    // the table has to clear the index first if it wants the rows by number. An unknown column
    // name throws.
    std::vector<std::string> column(tEcrPrg &Prg, const std::string &Name)
    {
        db::Table &t = Prg.OpenPrgTable();
        std::vector<std::string> values;
        for (const auto &row : snapshots(t))
            values.push_back(row.at(Name));
        t.Close();
        return values;
    }
};

TEST_F(Sam6500Programs, CashierCodeFollowsTheOwnersRomLabelAtEveryCall)
{
    // One class gives 35 or 34 according to the label of the model owning it. A code stored once
    // for the class would be wrong for one of them.
    EXPECT_EQ(prg("tEcrPrgSamCashier").PrgCode(), 35);
    EXPECT_EQ(prg("tEcrPrgSamCashier", v231_.get()).PrgCode(), 34);
    // This class keeps 35 even under a V2.31 owner, so its code does not depend on the firmware.
    std::unique_ptr<tEcrPrg> fixed(CreateComponent<tEcrPrgSamCashier237>(v231_.get()));
    EXPECT_EQ(fixed->PrgCode(), 35);
    // Without an owner there is no label to compare, which counts as older firmware and gives 34.
    std::unique_ptr<tEcrPrg> lone(CreateComponent<tEcrPrgSamCashier>(nullptr));
    EXPECT_EQ(lone->PrgCode(), 34);
    EXPECT_EQ(prg("tEcrPrgSam6500GstChk223").PrgCode(), 50);
    EXPECT_EQ(prg("tEcrPrgSam6500GstChk223", v231_.get()).PrgCode(), 49);
}

TEST_F(Sam6500Programs, RowsGoOutInNumberOrderAndComeBackNumberedByTheirPlace)
{
    for (const char *cls : {"tEuwSrpSaoOztbi309", "tEcrPrgSamCashier"}) {
        SCOPED_TRACE(cls);
        tEcrPrg &p = prg(cls);
        const char *name = std::string(cls) == "tEcrPrgSamCashier" ? "Description" : "Descriptor";
        db::Table &t = p.OpenPrgTable();
        // The names fall while the numbers rise, so sorting by name turns the rows round and a
        // send in grid order would be noticed.
        fill(t, {{{"Number", 1}, {name, "C"}}, {{"Number", 2}, {name, "B"}}, {{"Number", 3}, {name, "A"}}});
        // A grid sorted by the descriptor: the send still goes by Number.
        t.SetIndexName(name);
        const std::vector<std::string> blocks = send(p);
        ASSERT_EQ(blocks.size(), 1u);
        // Header bytes 3 to 6 hold the first and last record number, counted from 0 with the low
        // byte first: three rows give 0 and 2.
        EXPECT_EQ(blocks[0].substr(3, 4), testsupport::bytesText(hex("00 00 02 00")));
        // The name begins at byte 5 of a cashier record but at byte 0 of a group record; the 7
        // header bytes are added to both. "C" in front shows that number 1 went first.
        EXPECT_EQ(blocks[0].substr(std::string(cls) == "tEcrPrgSamCashier" ? 12 : 7, 1), "C");
        // The send has to put the caller's sort order back after working by number.
        EXPECT_EQ(t.IndexName(), name);
        t.SetIndexName("");
        receive(p, blocks);
        EXPECT_EQ(column(p, "Number"), (std::vector<std::string>{"1", "2", "3"}));
        EXPECT_EQ(column(p, name), (std::vector<std::string>{"C", "B", "A"}));

        // Group 5 without a group 3 would be the register's third: refused
        // by its place in number order, whatever order the grid shows.
        db::Table &gap = p.OpenPrgTable();
        fill(gap, {{{"Number", 1}, {name, "C"}}, {{"Number", 2}, {name, "B"}}, {{"Number", 5}, {name, "A"}}});
        gap.SetIndexName(name);
        // The file of the good send above must go, or the check that nothing was written would
        // find that one.
        plat::DeleteFile(file("send"));
        try {
            p.PrgFlFromTbl(file("send"), true);
            ADD_FAILURE() << "sent";
        } catch (const EPrgConvertError &e) {
            // Number 5 is third by number but first by name, since it is called "A". Row 3
            // therefore shows that the error counts in number order.
            EXPECT_EQ(e.Row, 3);
            EXPECT_EQ(e.Column, "Number");
        }
        EXPECT_FALSE(plat::FileExists(file("send")));
        EXPECT_EQ(gap.IndexName(), name);
        gap.SetIndexName("");
        gap.Close();
    }
}

// The register keeps as many cashiers as the memory allocation read at the
// last logon reserves; before any logon of this run the count is unknown
// and only the column bounds the numbers. Typing and the send both hold it.
TEST_F(Sam6500Programs, TheCashiersTheMemoryReservesAreTheCashierPlaces)
{
    // Greatest is the upper limit offered for typing, RefusedRow the row at which the send must
    // stop. The two are kept apart because a limit matters to the send only when there is a row
    // beyond it.
    struct PlaceCase {
        std::int32_t Reserved;   // 0: no memory read
        int Rows;
        std::int64_t Greatest;   // of the typed rule
        std::int64_t RefusedRow; // 0: sent
    };
    // With nothing reserved the limit is the largest 32-bit integer. Three reserved places take
    // three rows and refuse the fourth. 40 places with 33 rows go through and need a second block.
    const PlaceCase cases[] = {{0, 5, 2147483647, 0}, {3, 3, 3, 0}, {3, 4, 3, 4}, {40, 33, 40, 0}};
    auto &model = dynamic_cast<tEcrSam6500 &>(*model_);
    tEcrPrg &p = prg("tEcrPrgSamCashier");
    for (const PlaceCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.Reserved) + " reserved, " + std::to_string(c.Rows) + " rows");
        model.CashiersReserved = c.Reserved;
        std::vector<Row> rows;
        for (int n = 1; n <= c.Rows; ++n)
            rows.push_back({{"Number", n}, {"Description", "C" + std::to_string(n)}});
        db::Table &t = p.OpenPrgTable();
        fill(t, rows);
        // The rule is asked again for each case after the reserved count has changed, so an answer
        // kept from an earlier case would fail.
        const std::optional<TTypedRule> rule = p.TypedRule(t.FieldByName("Number"));
        ASSERT_TRUE(rule.has_value());
        EXPECT_EQ(rule->Least, 1);
        EXPECT_EQ(rule->Greatest, c.Greatest);
        t.Close();
        plat::DeleteFile(file("send"));
        try {
            p.PrgFlFromTbl(file("send"), true);
            // Reached when the send went through, so a case that expected a refusal fails here
            // with its row number.
            EXPECT_EQ(c.RefusedRow, 0);
            // A block holds 32 cashiers, and the division rounds up: 5 rows give (5 + 31) / 32 = 1
            // block, 33 rows give 2.
            EXPECT_EQ(ReadBlockFile(file("send")).Blocks.size(), std::size_t((c.Rows + 31) / 32));
        } catch (const EPrgConvertError &e) {
            EXPECT_EQ(c.RefusedRow, e.Row);
            EXPECT_STREQ(e.what(), ("Cannot convert Cashier, row " + std::to_string(c.RefusedRow) +
                                    ", column Number: the value is not between 1 and " + std::to_string(c.Reserved))
                                       .c_str());
            EXPECT_FALSE(plat::FileExists(file("send")));
        }
    }
    model.CashiersReserved = 0;
}

// The ports and kitchen devices travel inside the communication options, each
// in the record its number names: a part whose rows leave a record to
// another row's refuses the send by its own name, nothing of the program written.
TEST_F(Sam6500Programs, APortOrDeviceAwayFromItsPlaceRefusesTheCommunicationOptions)
{
    // Numbers lists the rows of one part in order. RefusedRow counts those rows from 1 and is not
    // the number they hold: in 1, 2, 4 the refused row is 3.
    struct PartCase {
        const char *Class, *Column;
        std::vector<int> Numbers;   // each row also holds its number in a column its record carries
        std::int64_t RefusedRow;   // 0: sent
        const char *Says;
    };
    std::vector<int> devices(24);
    for (int n = 1; n <= 24; ++n)
        devices[std::size_t(n - 1)] = n;
    std::vector<int> devicesGap = devices;
    // Taking out index 6 removes device 7, so the seventh row holds 8 and would land in the
    // seventh record.
    devicesGap.erase(devicesGap.begin() + 6);
    std::vector<int> devices25 = devices;
    // The count stays 24 and just the last number is beyond the range, so this tests the range and
    // not a gap.
    devices25.back() = 25;
    // A gap and a value out of range get different messages. Rows 0, 1, 2, 3 also stand off their
    // places, but the first is reported for its range.
    const PartCase cases[] = {
        {"tEcrPrgSamCommPorts", "PortNum", {1, 2, 3, 4}, 0, ""},
        // Fewer ports than the area holds leave the last records empty.
        {"tEcrPrgSamCommPorts", "PortNum", {1, 2}, 0, ""},
        {"tEcrPrgSamCommPorts", "PortNum", {1, 2, 4}, 3,
         "no row holds 3; the register numbers the records by their place and would take this row as 3"},
        {"tEcrPrgSamCommPorts", "PortNum", {0, 1, 2, 3}, 1, "the value is not between 1 and 4"},
        {"tEcrPrgSamKpKvDevices", "Device Number", devices, 0, ""},
        {"tEcrPrgSamKpKvDevices", "Device Number", devicesGap, 7,
         "no row holds 7; the register numbers the records by their place and would take this row as 7"},
        {"tEcrPrgSamKpKvDevices", "Device Number", devices25, 24, "the value is not between 1 and 24"},
    };
    tEcrPrg &options = prg("tEcrPrgSamCommOptns");
    options.OpenPrgTable().Close();
    for (const PartCase &c : cases) {
        SCOPED_TRACE(std::string(c.Class) + " " + std::to_string(c.Numbers.size()) + " rows");
        tEcrPrg &part = prg(c.Class);
        const bool ports = std::string(c.Class) == "tEcrPrgSamCommPorts";
        // Where a row's value lies in the sent block: a port's "MaxLines", a device's "Register".
        const auto at = [ports](int Number) {
            return ports ? 57 + 11 * (Number - 1) + 9 : Number <= 14 ? 101 + 16 * (Number - 1) + 12
                                                                     : 325 + 4 * (Number - 15);
        };
        std::vector<Row> rows;
        for (int n : c.Numbers)
            rows.push_back({{c.Column, n}, {ports ? "MaxLines" : "Register", n}});
        fill(part.OpenPrgTable(), rows);
        part.OpenPrgTable().Close();
        plat::DeleteFile(file("send"));
        try {
            options.PrgFlFromTbl(file("send"), true);
            EXPECT_EQ(c.RefusedRow, 0);
            const std::vector<std::string> blocks = ReadBlockFile(file("send")).Blocks;
            ASSERT_EQ(blocks.size(), 1u);
            for (int n : c.Numbers)
                EXPECT_EQ(std::uint8_t(blocks[0][std::size_t(at(n))]), (n / 10) * 16 + n % 10) << n;
        } catch (const EPrgConvertError &e) {
            EXPECT_EQ(c.RefusedRow, e.Row);
            // The message names the part, not the communication options that were being sent,
            // because the row and column lie in the part's table.
            EXPECT_STREQ(e.what(), ("Cannot convert " + part.PrgName() + ", row " + std::to_string(c.RefusedRow) +
                                    ", column " + c.Column + ": " + c.Says)
                                       .c_str());
            EXPECT_FALSE(plat::FileExists(file("send")));
        }
        // The part as the defaults make it, for the next case.
        std::vector<Row> whole;
        // Without this the ports left as 0 to 3 would refuse the device cases that follow.
        for (int n = 1; n <= (ports ? 4 : 24); ++n)
            whole.push_back({{c.Column, n}});
        fill(part.OpenPrgTable(), whole);
        part.OpenPrgTable().Close();
    }
}

TEST_F(Sam6500Programs, ASecondBlockCarriesOnTheRecordNumbers)
{
    tEcrPrg &p = prg("tEcrPrgSamGroup", v231_.get());
    std::vector<Row> rows;
    // One group more than the 46 that fit into a block, so the second block holds a single record.
    for (int n = 1; n <= 47; ++n)
        rows.push_back({{"Number", n}, {"Descriptor", "G" + std::to_string(n)}});
    fill(p.OpenPrgTable(), rows);
    const std::vector<std::string> blocks = send(p);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].size(), 7u + 46 * 28);
    // The second block starts with its own number, 02, and gives first and last record as hex 2E,
    // which is 46 counted from 0. The record begins with the letters G47.
    EXPECT_EQ(blocks[1], testsupport::bytesText(cat({hex("02 00 01 2E 00 2E 00"), rec(28, {{0, "47 34 37"}})})));
    receive(p, blocks);
    // On the way back the number comes from the record number in the header. Counting from 1 in
    // each block would turn the last group into a second number 1.
    EXPECT_EQ(column(p, "Number").back(), "47");
    EXPECT_EQ(column(p, "Descriptor").back(), "G47");
}

// Two BCD bytes the register sends as FF FF read as 65535: the column keeps
// it (a short integer kept no more than 32767), and the send writes FF FF
// back.
TEST_F(Sam6500Programs, TwoBcdBytesOfFFFFAreStoredAs65535AndSentBack)
{
    const struct {
        const char *cls, *column;
    } fields[] = {{"tEcrPrgSam6500GstChk223", "Table Number"},
                  {"tEzcLmlJxwCQuauWctlg713", "StdLaborRate"},
                  {"tEzcLmlJxwCQuauWctlg713", "TrainPassword"},
                  {"tEcrPrgSamCommOptns", "Store_Num"},
                  {"tEcrPrgSamCommPorts", "RetrySeconds"}};
    for (const auto &f : fields) {
        SCOPED_TRACE(std::string(f.cls) + " " + f.column);
        tEcrPrg &p = prg(f.cls);
        db::Table &t = p.OpenPrgTable();
        t.First();
        t.Edit();
        // 1234 is a marker: it goes out as the bytes 12 34, which are looked for in the blocks to
        // find the column without knowing its offset.
        t.FieldByName(f.column).SetAsInteger(1234);
        t.Post();
        t.Close();
        const std::vector<std::string> sent = send(p);
        const std::string bcd = testsupport::bytesText(hex("12 34")), ffff = testsupport::bytesText(hex("FF FF"));
        std::vector<std::string> registers = sent;
        bool replaced = false;
        for (std::string &block : registers) {
            const std::size_t at = block.find(bcd);
            // Just the first match over the blocks is replaced, so other bytes stay as sent. Two
            // bytes replace two, which keeps the block length.
            if (!replaced && at != std::string::npos) {
                block.replace(at, 2, ffff);
                replaced = true;
            }
        }
        ASSERT_TRUE(replaced) << "1234 went out as 12 34";
        receive(p, registers);
        EXPECT_EQ(column(p, f.column).front(), "65535");
        // The whole transfer is compared, header and neighbouring fields included, so storing
        // 65535 must not have disturbed anything beside it.
        EXPECT_EQ(send(p), registers);
    }
}

TEST_F(Sam6500Programs, AValueThatDoesNotFitFailsTheSendNamingProgramRowAndColumn)
{
    struct Case {
        const char *Class, *Column;
        double Value;
    };
    // The values are just past what their bytes take: 256 for a one-byte number, 100 for two BCD
    // digits, and a negative one. The secret code has eleven digits.
    const Case cases[] = {
        {"tEuwSrpSaoOztbi309", "KVNum", 256},     {"tEuwSrpSaoOztbi309", "KPDevice3", 100},
        {"tEuwSrpSaoOztbi309", "AgeVerif", 100},  {"tEcrPrgSamCashier", "Secret Code", 12345678901.0},
        {"tEcrPrgSamCashier", "Link Group20", 100}, {"tEcrPrgSamCashier", "Drawer Num", -1},
        {"tEcrPrgSamMacro", "FctnKey_50", 256},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.Class) + " " + c.Column);
        tEcrPrg &p = prg(c.Class);
        std::vector<Row> rows;
        const char *number = std::string(c.Class) == "tEcrPrgSamMacro" ? "Macro_Num" : "Number";
        for (int n = 1; n <= 50; ++n)
            rows.push_back({{number, n}});
        // Index 47 is row 48. For cashiers, 32 to a block, that row falls into the second block,
        // so the failure comes after a whole block has already been converted.
        rows[47].push_back({c.Column, c.Value});
        fill(p.OpenPrgTable(), rows);
        plat::DeleteFile(file("send"));
        const plat::TDateTime lastSent = p.LastSnt();
        try {
            p.PrgFlFromTbl(file("send"), true);
            ADD_FAILURE() << "no error";
        } catch (const EPrgConvertError &e) {
            EXPECT_EQ(e.PrgName, p.PrgName());
            EXPECT_EQ(e.Row, 48);
            EXPECT_EQ(e.Column, c.Column);
        }
        // Nothing may be on disk although earlier rows were good, for a partial file could be sent
        // on. No send may be pending and the last send time must stay, or the changes would count
        // as delivered.
        EXPECT_FALSE(plat::FileExists(file("send")));
        EXPECT_FALSE(p.HasPendingSnt());
        EXPECT_EQ(p.LastSnt(), lastSent);
    }
}

// What the classes write in code is refused as a layout's field is: naming
// the value and what the register's bytes take (a password by its column
// alone), the register getting nothing.
TEST_F(Sam6500Programs, ACodedValueBeyondItsBytesFailsTheSendNamingIt)
{
    // AtRow is the row the message must name, counted from 1, and Says the text after the column.
    // Together they fix the whole message.
    struct Case {
        const char *Class;
        std::vector<Row> Rows;
        int AtRow;
        const char *Column, *Says;
    };
    const auto plu = [](int Code, double Price) {
        return Row{{"PLU_Code", Code}, {"Index", Code}, {"Price", Price}};
    };
    // Keys 1 to Last, the last with Halo.
    const auto keys = [](int Last, double Halo) {
        // The rows before the last carry a HALO of 0, so the last is the one that can be refused.
        std::vector<Row> rows;
        for (int n = 1; n <= Last; ++n)
            rows.push_back({{"Key Number", n}, {"Halo", n == Last ? Halo : 0}});
        return rows;
    };
    // The limits follow from the digits sent. Eight BCD digits give 999999.99 with cents and
    // 99999999 for a whole amount, while a password has four digits and ends at 9999. In the tax
    // case hex 31 is 49, whose type is 1, and the row shows 2.
    const Case cases[] = {
        {"tEcrPrgSamPLU", {plu(1, 1), plu(2, -0.01)}, 2, "Price", "-0.01 is not between 0.00 and 999999.99"},
        {"tEcrPrgSamPLU", {plu(1, 1), plu(2, 1000000)}, 2, "Price", "1000000.00 is not between 0.00 and 999999.99"},
        {"tEcrPrgSamFnctKysVII", keys(2, -0.01), 2, "Halo", "-0.01 is not between 0.00 and 999999.99"},
        // The currency keys' HALO is whole.
        {"tEcrPrgSamFnctKysVII", keys(12, 100000000), 12, "Halo", "100000000 is not between 0 and 99999999"},
        {"tEmuTyrVdtRSoynQuxun675", {{{"Z2 Password", 10000}}}, 1, "Z2 Password", "the value is not between 0 and 9999"},
        {"tEmuTyrVdtRSoynQuxun675", {{{"Z2 Password", -1}}}, 1, "Z2 Password", "the value is not between 0 and 9999"},
        // The register takes the type from the type byte: a row showing another is refused.
        {"tEcrPrgSamTaxTbl",
         {{{"Number", 1}, {"Type", 0}, {"GST Type", 0}}, {{"Number", 2}, {"Type", 2}, {"GST Type", 0x31}}},
         2,
         "Type",
         "2 is not the type the row sends: GST Type 49 holds type 1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.Class) + " " + c.Says);
        tEcrPrg &p = prg(c.Class);
        fill(p.OpenPrgTable(), c.Rows);
        plat::DeleteFile(file("send"));
        try {
            p.PrgFlFromTbl(file("send"), true);
            ADD_FAILURE() << "no error";
        } catch (const EPrgConvertError &e) {
            // The right side is a std::string, so the texts are compared and not the addresses of
            // two character arrays.
            EXPECT_EQ(e.what(), "Cannot convert " + p.PrgName() + ", row " + std::to_string(c.AtRow) + ", column " +
                                    c.Column + ": " + c.Says);
        }
        EXPECT_FALSE(plat::FileExists(file("send")));
        EXPECT_FALSE(p.HasPendingSnt());
    }
}

// A new tax table's four taxes each show the type it sends: 0, its type byte
// 0, as every tax of it goes to the register.
TEST_F(Sam6500Programs, ANewTaxTableShowsTheTypeEachTaxSends)
{
    tEcrPrg &taxes = prg("tEcrPrgSamTaxTbl");
    EXPECT_EQ(column(taxes, "Number"), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(column(taxes, "Type"), (std::vector<std::string>{"0", "0", "0", "0"}));
    EXPECT_EQ(column(taxes, "GST Type"), (std::vector<std::string>{"0", "0", "0", "0"}));
    const std::vector<std::string> blocks = send(taxes);
    ASSERT_EQ(blocks.size(), 1u);
    // Each tax takes 142 bytes after the 7-byte header and has its type byte at 3, so the bytes
    // read are 10, 152, 294 and 436.
    for (int tax = 0; tax < 4; ++tax)
        EXPECT_EQ(blocks[0][std::size_t(7 + 142 * tax + 3)], '\0') << tax + 1;
}

TEST_F(Sam6500Programs, MessagesGoByColumnNameAndTheSharedFileKeepsBothListsColumns)
{
    tEcrPrg &older = prg("tEcrPrgSamErrMsgs", v231_.get());
    tEcrPrg &newer = prg("tEcrPrgSamErrMsgs237");
    // Both lists use one table name, so whatever one of them does to the columns is seen by the
    // other.
    EXPECT_EQ(older.TableName(), newer.TableName());
    fill(older.OpenPrgTable(), {{{"Buff Full", "FULL"}, {"Weight Under", "UNDER"}, {"Error", "ERR"}}});
    std::vector<std::string> blocks = send(older);
    ASSERT_EQ(blocks.size(), 1u);
    // 71 messages of 12 bytes and the 7-byte header make 859.
    EXPECT_EQ(blocks[0].size(), 859u);
    EXPECT_EQ(blocks[0].substr(7 + 67 * 12, 5), "UNDER");
    EXPECT_EQ(blocks[0].substr(7 + 70 * 12, 3), "ERR");

    // The V2.37 list opens the same file: "Weight Under" stays, its own columns come in.
    fill(newer.OpenPrgTable(), {{{"Not Zero2", "NZ2"}, {"Age Restrict", "AGE"}, {"Error", "ERR"}}});
    blocks = send(newer);
    ASSERT_EQ(blocks.size(), 1u);
    // Two messages more than the older list, 73 in all, make 883 bytes. The header's last record
    // is hex 48, which is 72 counted from 0.
    EXPECT_EQ(blocks[0].size(), 883u);
    EXPECT_EQ(blocks[0].substr(5, 2), testsupport::bytesText(hex("48 00")));
    // Places 67 and 70 held "Weight Under" and "Error" in the older list. "Error" has moved to 72,
    // so a message must be found by its column name and not by its place.
    EXPECT_EQ(blocks[0].substr(7 + 67 * 12, 3), "NZ2");
    EXPECT_EQ(blocks[0].substr(7 + 70 * 12, 3), "AGE");
    EXPECT_EQ(blocks[0].substr(7 + 72 * 12, 3), "ERR");
    db::Table &t = older.OpenPrgTable();
    // Opening the file with the newer list must add columns without dropping the older ones, or a
    // V2.31 register's texts would be lost.
    EXPECT_NO_THROW(t.FieldByName("Weight Under"));
    EXPECT_NO_THROW(t.FieldByName("Clock Out Req"));
    t.Close();

    // A register-message block one byte long is refused.
    TBlockFileData data{1, {std::string(1166, '\0')}};
    WriteBlockFile(file("recv"), data);
    try {
        prg("tEcrPrgSamRegMsgs").PrgFlToTbl(file("recv"));
        ADD_FAILURE() << "no error";
    } catch (const std::exception &e) {
        EXPECT_NE(std::string(e.what()).find("got: 1153"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("expecting: 1152"), std::string::npos) << e.what();
    }
}

TEST_F(Sam6500Programs, DateTimeGoesOutFromTheClockAsOneBlock)
{
    tEcrPrg &p = prg("tEcrPrgSam6500DtTm");
    EXPECT_EQ(p.PrgCapSet(), unsigned(EcrPrgSend));
    // Hour, minute and second come first, then month, day and a two-digit year, in BCD. The 600
    // milliseconds are dropped, not rounded up to second 10, and the year 2000 goes out as 00.
    const std::pair<plat::TDateTime, const char *> cases[] = {
        {plat::EncodeDateTime({2024, 3, 5}, {14, 7, 9, 600}), "01 00 00 14 07 09 03 05 24"},
        {plat::EncodeDate(2000, 1, 1), "01 00 00 00 00 00 01 01 00"}};
    for (const auto &[when, bytes] : cases) {
        plat::ManualClock clock(when);
        plat::Clock *previous = plat::setClock(&clock);
        const std::vector<std::string> blocks = send(p);
        // The clock lives for one pass of the loop, so the previous one must be back before it is
        // destroyed.
        plat::setClock(previous);
        EXPECT_EQ(blocks, std::vector<std::string>{testsupport::bytesText(hex(bytes))});
    }
    // The values come from the clock, but a table row is still needed to have a block at all: with
    // none, nothing is sent.
    DeleteAllRows(p.OpenPrgTable());
    EXPECT_TRUE(send(p).empty());
}

TEST_F(Sam6500Programs, MacroStepsShowAndTakeKeyNames)
{
    db::Table &t = prg("tEcrPrgSamMacro").OpenPrgTable();
    db::Field &step = t.FieldByName("FctnKey_07");
    t.Edit();
    // The names do not follow the codes evenly: code 112 is NLU13 while 229 is NLU130, right
    // before Macro16 at 230. Code 254 has no name and shows empty.
    const std::pair<int, const char *> shown[] = {{0, "Not Used"}, {3, "Charge1"}, {10, "Charge8"}, {14, "% Key1"},
                                                  {55, "Subtotal"}, {79, "Numeric0"}, {97, "Undefined"},
                                                  {112, "NLU13"}, {229, "NLU130"}, {230, "Macro16"},
                                                  {253, "Macro39"}, {254, ""}};
    for (const auto &[code, name] : shown) {
        step.SetAsInteger(code);
        EXPECT_EQ(step.DisplayText(), name) << code;
    }
    // Names are matched whole, without regard to case or outer blanks: "macro1" gives 67 although
    // "macro16" begins the same, and "subtotal" is not taken for the food stamp one. Unknown or
    // empty text gives 97, Undefined, and does not keep the old code.
    const std::pair<const char *, int> typed[] = {{"subtotal", 55}, {"food stamp subtotal", 35}, {"macro1", 67},
                                                  {"macro16", 230}, {"nlu13", 112}, {" undefined ", 97},
                                                  {"nothing like it", 97}, {"", 97}};
    for (const auto &[text, code] : typed) {
        step.SetText(text);
        EXPECT_EQ(step.AsInteger(), code) << text;
    }
    step.Clear();
    step.SetText("cash");
    // On a null step typed text is not taken, so the field stays null.
    EXPECT_TRUE(step.IsNull());
    t.Cancel();
    t.Close();
}

TEST_F(Sam6500Programs, TheFunctionKeyCatalogueNamesEightyKeys)
{
    const auto keys = sam6500::FunctionKeyCatalogue();
    ASSERT_EQ(keys.size(), 80u);
    EXPECT_EQ(std::count_if(keys.begin(), keys.end(), [](const auto &k) { return k.Tag == 0; }), 66);
    EXPECT_STREQ(keys[13].Title, "% Key  1");
    // The component's number, 29, differs from the key number, 28, for the same entry. Neither may
    // be worked out from the other.
    EXPECT_STREQ(keys[27].Component, "FunctionKey29");
    EXPECT_EQ(keys[27].KeyNumber, 28);
    EXPECT_STREQ(keys[79].Title, "Unused");
    // The flag chooses between two forms for the same key: for key 3 the one ending in VII belongs
    // to true.
    EXPECT_STREQ(sam6500::FunctionKeyForm(3, false), "TfrmEcrPrgSam6500FuncKeysChrg");
    EXPECT_STREQ(sam6500::FunctionKeyForm(3, true), "TfrmEcrPrgSam6500FuncKeysChrgVII");
    EXPECT_STREQ(sam6500::FunctionKeyForm(23, true), "TfrmEcrPrgSam6500FnctKysAll");
    EXPECT_STREQ(sam6500::FunctionKeyForm(66, false), "TfrmEcrPrgSam6500FuncKeysPrcInq");
    // Keys 0 and 67 have no form and give null, so a caller has to check before using the name.
    EXPECT_EQ(sam6500::FunctionKeyForm(0, false), nullptr);
    EXPECT_EQ(sam6500::FunctionKeyForm(67, true), nullptr);
}

TEST_F(Sam6500Programs, StringReportModesShowAndTakeTheirNames)
{
    db::Table &t = prg("tEcrPrgSamStrRpt").OpenPrgTable();
    db::Field &mode = t.FieldByName("Mode 07");
    t.Edit();
    const std::pair<int, const char *> shown[] = {{0, "ACTUAL"}, {1, "X"}, {2, "Z"}, {3, ""}};
    for (const auto &[value, text] : shown) {
        mode.SetAsInteger(value);
        EXPECT_EQ(mode.DisplayText(), text);
    }
    // The beginning of the text decides: "zz" is taken as Z. Outer blanks and case do not matter.
    const std::pair<const char *, int> typed[] = {{"x", 1}, {"zz", 2}, {"abc", 0}, {" actual ", 0}};
    for (const auto &[text, value] : typed) {
        mode.SetText(text);
        EXPECT_EQ(mode.AsInteger(), value) << text;
    }
    mode.Clear();
    EXPECT_EQ(mode.DisplayText(), "ACTUAL");
    // A null field shows ACTUAL but takes no typed text: "Z" would give 2, and the value still
    // reads as 0.
    mode.SetText("Z");
    EXPECT_EQ(mode.AsInteger(), 0);
    t.Cancel();
    t.Close();
}

TEST_F(Sam6500Programs, AKeyboardReceiveUpdatesItsPositionsInPlace)
{
    tEcrPrg &p = prg("tEcrPrgSamKeyLnk");
    db::Table &t = p.OpenPrgTable();
    ASSERT_EQ(t.RecordCount(), 160);
    ASSERT_TRUE(t.Locate("Number", {db::Value(3)}));
    t.Edit();
    t.FieldByName("Title").SetAsString("KEEP");
    // Key code 2 is what the block below brings for position 3, so this position counts as
    // unchanged while position 4 changes.
    t.FieldByName("Key Code").SetAsInteger(2);
    t.FieldByName("FontSize").SetAsInteger(20);
    t.Post();
    ASSERT_TRUE(t.Locate("Number", {db::Value(4)}));
    t.Edit();
    t.FieldByName("Title").SetAsString("GONE");
    t.Post();
    t.Close();

    // Keys 88 to 157 all 0: the 6540 keyboard, its detail feed at 7.
    receive(p, {testsupport::bytesText(cat({hex("01 00 07 00 00 9D 00"), rec(158, {{0, "01 02 03 04 05 06 E5"}})}))});
    EXPECT_EQ(column(p, "Key Code").size(), 160u);
    EXPECT_EQ(column(p, "Key Code")[1], "1");
    EXPECT_EQ(column(p, "Title")[0], "RCPT FEED");
    EXPECT_EQ(column(p, "Title")[2], "KEEP");   // the same key keeps its title
    // The font size returns to 8 even where the title is kept, so the receive preserves the title
    // but not the look of the key.
    EXPECT_EQ(column(p, "FontSize")[2], "8");
    EXPECT_EQ(column(p, "Title")[3], "");       // a changed key loses it
    EXPECT_EQ(column(p, "Key Code")[6], "0");
    EXPECT_EQ(column(p, "Title")[6], "DETL FEED");
    EXPECT_EQ(column(p, "Key Code")[7], "6");
    EXPECT_EQ(column(p, "Key Code")[8], "229");
    EXPECT_EQ(column(p, "Color")[8], std::to_string(0x00808080));
    EXPECT_EQ(column(p, "Color")[1], std::to_string(0x00FF0000));

    // A non-zero key among 88 to 157: the 6500 keyboard, its detail feed at 11.
    receive(p, {testsupport::bytesText(cat({hex("01 00 07 00 00 9D 00"), rec(158, {{0, "01"}, {9, "0A"}, {157, "FF"}})}))});
    EXPECT_EQ(column(p, "Title")[10], "DETL FEED");
    EXPECT_EQ(column(p, "Key Code")[11], "10");
    EXPECT_EQ(column(p, "Key Code")[159], "255");
    // Sent back it is the register's block again.
    const std::vector<std::string> blocks = send(p);
    ASSERT_EQ(blocks.size(), 1u);
    // The feed positions must be left out again on sending; with them each later code would be
    // shifted.
    EXPECT_EQ(blocks[0], testsupport::bytesText(cat({hex("01 00 07 00 00 9D 00"), rec(158, {{0, "01"}, {9, "0A"}, {157, "FF"}})})));
}

TEST_F(Sam6500Programs, CommunicationOptionsTravelAsOneAreaOfFourTables)
{
    tEcrPrg &options = prg("tEcrPrgSamCommOptns");
    tEcrPrg &ports = prg("tEcrPrgSamCommPorts");
    tEcrPrg &devices = prg("tEcrPrgSamKpKvDevices");
    tEcrPrg &tare = prg("tEcrPrgSamTareTbl");
    fill(options.OpenPrgTable(), {{{"Retries", 3}}});
    // Just two ports are given, so the records of ports 3 and 4 go out empty and still hold their
    // space in the area.
    fill(ports.OpenPrgTable(), {{{"PortNum", 1}}, {{"PortNum", 2}, {"Seven Bit Chars", true}, {"Two Stop Bits", true}}});
    std::vector<Row> deviceRows;
    for (int n = 1; n <= 24; ++n)
        deviceRows.push_back({{"Device Number", n}});
    // The descriptor has 15 characters where the record takes 12. Device 15 gets one too, although
    // records from 15 on have no room for it.
    deviceRows[0] = {{"Device Number", 1}, {"Descriptor", "ABCDEFGHIJKLMNO"}, {"Register", 16}};
    deviceRows[14] = {{"Device Number", 15}, {"Descriptor", "NOT SENT"}, {"Backup Port", 4}};
    fill(devices.OpenPrgTable(), deviceRows);
    fill(tare.OpenPrgTable(), {{{"Tare Weight 01", 1.25}, {"Tare Weight 20", 99.99}}});
    for (tEcrPrg *p : {&options, &ports, &devices, &tare})
        p->OpenPrgTable().Close();

    std::vector<std::string> blocks = send(options);
    ASSERT_EQ(blocks.size(), 1u);
    // The area is complete at 405 bytes: devices from 101 and 325, and from 365 on 20 tare weights
    // of two bytes.
    ASSERT_EQ(blocks[0].size(), 405u);
    const testsupport::Bytes b(blocks[0].begin(), blocks[0].end());
    EXPECT_EQ(b[10], 0x03);                                      // retries
    // Port 2 starts at 57 + 11 = 68, and its two settings share the byte after that as bits 1 and
    // 2.
    EXPECT_EQ(b[69], 0x03);                                      // port 2: seven bits, two stop bits
    // Twelve letters, then the register number 16 as BCD. The letters M, N and O are cut without
    // an error.
    EXPECT_EQ(testsupport::Bytes(b.begin() + 101, b.begin() + 114), hex("41 42 43 44 45 46 47 48 49 4A 4B 4C 16"));
    EXPECT_EQ(testsupport::Bytes(b.begin() + 117, b.begin() + 121), hex("00 00 00 00"));   // device 2
    EXPECT_EQ(testsupport::Bytes(b.begin() + 325, b.begin() + 329), hex("00 00 00 04"));   // device 15: no descriptor
    EXPECT_EQ(testsupport::Bytes(b.begin() + 365, b.begin() + 367), hex("01 25"));
    EXPECT_EQ(testsupport::Bytes(b.begin() + 403, b.begin() + 405), hex("99 99"));

    // Received back: one store over the four tables, renumbered from the places.
    receive(options, blocks);
    // Two port rows went out and four come back, because the receive makes a row for each record
    // of the area.
    EXPECT_EQ(column(ports, "PortNum"), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(column(ports, "Two Stop Bits")[1], "True");
    EXPECT_EQ(column(devices, "Device Number").size(), 24u);
    EXPECT_EQ(column(devices, "Descriptor")[0], "ABCDEFGHIJKL");
    EXPECT_EQ(column(devices, "Backup Port")[14], "4");
    // The descriptor of device 15 never reached the block, so the receive leaves it empty instead
    // of keeping the old text.
    EXPECT_EQ(column(devices, "Descriptor")[14], "");
    EXPECT_EQ(column(tare, "Tare Weight 01"), std::vector<std::string>{"1.25"});

    // A block one byte short of the area changes no table.
    TBlockFileData data{1, {std::string("\x10\x02", 2) + blocks[0].substr(0, 404) + std::string("\x10\x03\x00\x00", 4)}};
    WriteBlockFile(file("recv"), data);
    EXPECT_THROW(options.PrgFlToTbl(file("recv")), ERecMismatch);
    // The length is checked before any of the tables is written: the options row is as it was, and
    // so are the tare weights.
    EXPECT_EQ(column(options, "Retries"), std::vector<std::string>{"3"});
    EXPECT_EQ(column(tare, "Tare Weight 01"), std::vector<std::string>{"1.25"});

    // A value that does not fit fails the whole send; no tare row sends nothing.
    fill(tare.OpenPrgTable(), {{{"Tare Weight 05", 100.0}}});
    try {
        options.PrgFlFromTbl(file("send"), true);
        ADD_FAILURE() << "no error";
    } catch (const EPrgConvertError &e) {
        EXPECT_EQ(e.PrgName, "Tare Table");
        EXPECT_EQ(e.Column, "Tare Weight 05");
    }
    fill(tare.OpenPrgTable(), {});
    tare.OpenPrgTable().Close();
    // A part without its row stops the whole area, as the register takes it in one piece; the
    // result is no block, not an error.
    EXPECT_TRUE(send(options).empty());
}

TEST_F(Sam6500Programs, SModeDecimalsAndPriceTypesShowAndTakeTheirTexts)
{
    std::unique_ptr<tEcr> v209(CreateComponent<tEcrSam6500V0209>(nullptr));
    db::Table &t = prg("tEcrPrgSamSModeOptns", v209.get()).OpenPrgTable();
    db::Field &dec = t.FieldByName("Dec Pos");
    db::Field &type = t.FieldByName("PLU Price Type");
    t.Edit();
    // The number stands for decimal places, so 3 shows as 0.999. Price type 3 has no text and
    // shows empty.
    dec.SetAsInteger(3);
    EXPECT_EQ(dec.DisplayText(), "0.999");
    type.SetAsInteger(3);
    EXPECT_EQ(type.DisplayText(), "");
    type.SetText(" type 1 and more");
    // Leading blanks are skipped and text after the name is ignored.
    EXPECT_EQ(type.AsInteger(), 1);
    // The 3 set above is not kept: text that names no decimal setting here gives 0. On a null
    // field, as below, it leaves the null.
    dec.SetText("000.99");
    EXPECT_EQ(dec.AsInteger(), 0);
    dec.SetText("4");
    EXPECT_EQ(dec.AsInteger(), 0);
    dec.Clear();
    dec.SetText("0000.");
    EXPECT_TRUE(dec.IsNull());
    t.Cancel();
    t.Close();
}

// A memory-allocation block of the given records (38 bytes each) as the register frames it.
std::string memoryBlock(const std::vector<testsupport::Bytes> &Records)
{
    // Hex 43 is 67, the program's code. The record numbers stay 0 however many records follow, so
    // the reader has to go by the block's length.
    testsupport::Bytes block = hex("01 00 43 00 00 00 00");
    for (const auto &r : Records)
        block.insert(block.end(), r.begin(), r.end());
    return testsupport::bytesText(block);
}

TEST_F(Sam6500Programs, MemoryRecordsFillTheTableAndTheModel)
{
    auto &model = static_cast<tEcrSam6500 &>(*model_);
    EXPECT_FALSE(model.Z3Allocated);
    tEcrPrg &p = prg("tEcrPrgSamMem");
    EXPECT_EQ(p.PrgCode(), 67);
    EXPECT_EQ(p.PrgCapSet(), unsigned(EcrPrgReceive | EcrPrgMaint));
    // Numbers are BCD with the high digits first: 02 37 is version 237 and 00 01 00 is 100
    // cashiers. Reserved and assigned counts come in pairs of three bytes each. The date is month,
    // day, year. The flag byte FE reads as false although it is not zero.
    const testsupport::Bytes full = rec(38, {{0, "02 37"}, {2, "12 25 98"}, {5, "00 01 00 00 00 42"},
                                             {11, "01 00 00 00 50 00"}, {17, "00 02 00 00 01 99"},
                                             {23, "01 28 01 FE 01"}});
    receive(p, {memoryBlock({full})});
    // Receiving fills just the table; this call copies its row into the model, where programs such
    // as the cashiers' look up their limits.
    ASSERT_TRUE(static_cast<tEcrPrgSamMem &>(p).LoadModelParams());
    EXPECT_EQ(model.MemVersion, 237);
    EXPECT_EQ(model.MemDate, plat::EncodeDate(1998, 12, 25));
    EXPECT_EQ(model.CashiersReserved, 100);
    EXPECT_EQ(model.CashiersAssigned, 42);
    EXPECT_EQ(model.PLUsReserved, 10000);
    EXPECT_EQ(model.PLUsAssigned, 5000);
    EXPECT_EQ(model.ChecksReserved, 200);
    EXPECT_EQ(model.ChecksAssigned, 199);
    EXPECT_EQ(model.MemorySize, 128);
    EXPECT_TRUE(model.Z3Allocated);
    EXPECT_FALSE(model.GroupByCashier);
    EXPECT_TRUE(model.TimePeriods48);

    // Dates out of the calendar: month or day 00, 13, 32, 31 February read as 1.
    struct DateCase {
        const char *Bytes;
        int Year, Month, Day;
    };
    // Two-digit years from 90 on belong to the 1900s, lower ones to the 2000s: 90 is 1990 but 89
    // is 2089. Month and day are corrected separately, so 31 February keeps its month and becomes
    // 1 February.
    const DateCase dates[] = {{"00 00 89", 2089, 1, 1}, {"13 32 90", 1990, 1, 1}, {"02 31 05", 2005, 2, 1},
                              {"12 31 99", 1999, 12, 31}};
    for (const DateCase &d : dates) {
        SCOPED_TRACE(d.Bytes);
        receive(p, {memoryBlock({rec(38, {{2, d.Bytes}})})});
        ASSERT_TRUE(static_cast<tEcrPrgSamMem &>(p).LoadModelParams());
        EXPECT_EQ(model.MemDate, plat::EncodeDate(d.Year, d.Month, d.Day));
        // The records here have zero flags, so the true left by the full record must be
        // overwritten by each load.
        EXPECT_FALSE(model.Z3Allocated);
    }

    // Two records, two rows; a record one byte short, none: the model keeps its values.
    receive(p, {memoryBlock({full, full})});
    EXPECT_EQ(column(p, "Version").size(), 2u);
    // The whole record is stored and the 37 bytes after it are dropped, being one short of a
    // second.
    receive(p, {memoryBlock({full}) + std::string(37, '\0')});
    EXPECT_EQ(column(p, "Version").size(), 1u);
    receive(p, {memoryBlock({}) + std::string(37, '\0')});
    EXPECT_TRUE(column(p, "Version").empty());
    // Set by hand so that a load without a row would show if it cleared the model.
    model.Z3Allocated = true;
    EXPECT_FALSE(static_cast<tEcrPrgSamMem &>(p).LoadModelParams());
    EXPECT_TRUE(model.Z3Allocated);
    // The 0 comes from the last date record, whose version bytes are zero. The full records
    // received since were not loaded, so 237 does not return.
    EXPECT_EQ(model.MemVersion, 0);
}

} // namespace
