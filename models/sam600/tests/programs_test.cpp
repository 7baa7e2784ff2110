// The SAM600 programs beyond the generic suite: the date/time composite and
// its parts, values that do not fit, the option tables shared with SAM650
// machines, the changes-only PLU send, the function keys, the memory sizes
// and the descriptors.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "foundation/settings.h"
#include "foundation/table_backup.h"
#include "framework/errors.h"
#include "framework/sale_lists.h"
#include "framework/component.h"
#include "framework/data_paths.h"
#include "models/sam600/programs/composites.h"
#include "models/sam600/tests/sam600_fixture.h"
#include "models/sam650/tests/report_blocks.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"

using namespace sam600test;
using db::Value;
using testsupport::hex;
using sam650test::rec;

namespace {

// Bytes of Data from Pos, as hex.
std::string at(const Bytes &Data, std::size_t Pos, std::size_t Count)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = Pos; i < Pos + Count; ++i) {
        if (!text.empty())
            text += ' ';
        text += digits[Data[i] >> 4];
        text += digits[Data[i] & 15];
    }
    return text;
}

Value date(int Y, int M, int D)
{
    return Value::DateTime(plat::EncodeDate(Y, M, D));
}

Value time(int H, int M)
{
    return Value::DateTime(plat::EncodeTime(H, M, 0, 0));
}

class DateTimeMisc : public Sam600Test {
protected:
    tEcrPrg &composite(const std::string &Rom = "tEcrSam600V034") { return prg("tEcrPrgSam600DateTimeMisc", Rom); }

    // A received program 9: the 787 bytes of a send block with the pieces
    // placed by their record offsets, framed as the register sends it.
    static std::string frame(std::initializer_list<std::pair<int, const char *>> Pieces)
    {
        return framed(rec(787, Pieces));
    }
};

// Parts at their offsets of the 787-byte block: no count word, the time in two bytes.
TEST_F(DateTimeMisc, SendsThePartsAtTheirOffsets)
{
    OpenSettings("DateTime600")->WriteInteger("SendType", 0);
    fillTable(prg("tEcrPrgSam600NLU"), {{{"Number", 1}, {"PLU Code", 123}}, {{"Number", 80}, {"PLU Code", 1e8}}});
    fillTable(prg("tEcrPrgSam600TareWt"), {{{"Number", 1}, {"Tare Weight", 2.5}}, {{"Number", 5}, {"Tare Weight", 1.234}}});
    fillTable(prg("tEcrPrgSam600Misc"), {{{"Drawer Limit", 150.0}, {"Schedule Active", true}, {"Schedule", time(13, 5)},
                                          {"Train Password", 4321}, {"Check Change", 1.0}}});
    fillTable(prg("tEcrPrgSam600ProgramKey"), {{{"Number", 1}, {"Data", 81}}, {{"Number", 98}, {"Data", 199}}});
    fillTable(prg("tEcrPrgSam600AgeVerification"), {{{"Number", 1}, {"Age", 21}}});
    fillTable(prg("tEcrPrgSam600DtTm"), {{{"Date", date(2004, 3, 5)}, {"Time", time(9, 7)}}});

    const std::vector<Bytes> blocks = send(composite());
    ASSERT_EQ(blocks.size(), 1u);
    const Bytes &b = blocks[0];
    ASSERT_EQ(b.size(), 787u);
    EXPECT_EQ(at(b, 0, 2), "00 00");
    EXPECT_EQ(at(b, 2, 8), "00 00 00 00 7B 00 00 00");
    EXPECT_EQ(at(b, 634, 8), "01 00 00 00 00 00 00 00");
    EXPECT_EQ(at(b, 642, 4), "C4 09 00 00");
    EXPECT_EQ(at(b, 658, 4), "D2 04 00 00");
    EXPECT_EQ(at(b, 662, 16), "98 3A 00 00 19 05 00 00 E1 10 00 00 64 00 00 00");
    EXPECT_EQ(at(b, 678, 1), "51");
    EXPECT_EQ(at(b, 775, 1), "C7");
    EXPECT_EQ(at(b, 776, 1), "15");
    EXPECT_EQ(at(b, 781, 6), "71 CA 31 01 8B 03");
}

TEST_F(DateTimeMisc, SendsTheScheduleAsHourAndMinuteOrNoneAsNineNineNineNine)
{
    const struct {
        bool active;
        Value schedule;
        const char *bytes;
    } cases[] = {{true, time(13, 5), "19 05 00 00"}, {true, time(9, 7), "8B 03 00 00"}, {false, time(9, 7), "0F 27 00 00"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        fillTable(prg("tEcrPrgSam600Misc"), {{{"Schedule Active", c.active}, {"Schedule", c.schedule}}});
        EXPECT_EQ(at(send(composite())[0], 666, 4), c.bytes);
    }
}

// The computer's clock unless "SendType" says otherwise.
TEST_F(DateTimeMisc, SendsTheComputersClockByDefault)
{
    plat::ManualClock clock(plat::EncodeDateTime({2026, 7, 1}, {8, 30, 0, 0}));
    plat::Clock *previous = plat::setClock(&clock);
    fillTable(prg("tEcrPrgSam600DtTm"), {{{"Date", date(2004, 3, 5)}, {"Time", time(9, 7)}}});
    const Bytes b = send(composite())[0];
    plat::setClock(previous);
    EXPECT_EQ(at(b, 781, 6), "5D 27 35 01 3E 03");   // 20260701, 830
}

TEST_F(DateTimeMisc, ASendBeforeAnyReceiveGoesOutFromTheDefaultRows)
{
    const std::vector<Bytes> blocks = send(composite());
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].size(), 787u);
}

// The record stands 19 bytes further into a received frame: the date at
// 800, the time's two bytes at 804; the frame's tail is never read.
TEST_F(DateTimeMisc, AReceivedDateAndTimeAreStoredUnchanged)
{
    receive(composite(), {frame({{781, "71 CA 31 01 8B 03"}})});
    const std::vector<Snapshot> r = rows(prg("tEcrPrgSam600DtTm"));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].at("Date"), date(2004, 3, 5).asString());
    EXPECT_EQ(r[0].at("Time"), time(9, 7).asString());
    EXPECT_TRUE(dialogs_.messages().empty());
}

TEST_F(DateTimeMisc, ReceivedDatesAndSchedulesFollowTheRegistersRules)
{
    const struct {
        const char *dateBytes, *scheduleBytes;
        Value date, schedule;
        bool active;
        std::vector<std::string> messages;
    } cases[] = {
        {"EF F8 0E 00", "8B 03 00 00", date(1998, 12, 31), time(9, 7), true, {}},
        {"1F C8 00 00", "0F 27 00 00", date(2005, 12, 31), Value::DateTime(0), false, {}},
        {"00 00 00 00", "F3 04 00 00", date(2000, 1, 1), time(12, 0), true,
         {"Got Invalid Time From Register.", "Got Invalid Date From Register."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dateBytes);
        dialogs_.clear();
        receive(composite(), {frame({{666, c.scheduleBytes}, {781, c.dateBytes}})});
        EXPECT_EQ(rows(prg("tEcrPrgSam600DtTm"))[0].at("Date"), c.date.asString());
        const Snapshot misc = rows(prg("tEcrPrgSam600Misc"))[0];
        EXPECT_EQ(misc.at("Schedule Active"), Value(c.active).asString());
        EXPECT_EQ(misc.at("Schedule"), c.schedule.asString());
        EXPECT_EQ(dialogs_.messages(), c.messages);
    }
}

// Titles: an NLU key by its PLU's description, digits by their texts, a
// function key by the function-key program once its table exists, else by
// the register's catalogue; a code without a key gets none.
TEST_F(DateTimeMisc, ReceivedKeysAreTitledAndColouredByTheirCodes)
{
    fillTable(prg("tEcrPrgSam600NLU"), {{{"Number", 1}, {"PLU Code", 4006381333931.0}}, {{"Number", 12}, {"PLU Code", 5}}});
    fillTable(prg("tEcrPrgSam600Plu"), {{{"Number", 1}, {"PLU Code", 4006381333931.0}, {"Description", "MILK"}}});
    const std::string keys = "01 0C 5B 5C 5D B5 C7 C8 A5 92";
    receive(composite("tEcrSam600V011"), {frame({{678, keys.c_str()}})});
    const std::vector<Snapshot> r = rows(prg("tEcrPrgSam600ProgramKey", "tEcrSam600V011"));
    ASSERT_EQ(r.size(), 98u);
    const struct {
        std::size_t position;
        const char *title;
        std::int32_t colour;
    } cases[] = {{1, "MILK", 0xFFFFFF},    {2, "NLU 12", 0xFFFFFF},   {3, "00", 0xC0C0C0},
                 {4, ".", 0xC0C0C0},       {5, "#/NS", 0xC0C0C0},     {6, "VALIDATION", 0x0000FF},
                 {7, "INACTIVE", 0xC0C0C0}, {8, "", 0xC0C0C0},        {9, "SBTL", 0x00FFFF},
                 {10, "MDSE RETURN", 0xC0C0C0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(r[c.position - 1].at("Title"), c.title);
        EXPECT_EQ(r[c.position - 1].at("Color"), std::to_string(c.colour));
        EXPECT_EQ(r[c.position - 1].at("FontName"), "Arial");
    }

    // "3.4" titles function keys from its function-key program.
    fillTable(prg("tEcrPrgSam600Fnct23"), {{{"Number", 1}, {"Description", "NO SALE"}}});
    receive(composite(), {frame({{678, keys.c_str()}})});
    EXPECT_EQ(rows(prg("tEcrPrgSam600ProgramKey"))[4].at("Title"), "NO SALE");
}

TEST_F(DateTimeMisc, ReceivingTwiceKeepsEachPartsRows)
{
    for (int i = 0; i < 2; ++i)
        receive(composite(), {frame({})});
    const std::pair<const char *, std::size_t> parts[] = {{"tEcrPrgSam600NLU", 80},
                                                          {"tEcrPrgSam600TareWt", 5},
                                                          {"tEcrPrgSam600ProgramKey", 98},
                                                          {"tEcrPrgSam600AgeVerification", 5},
                                                          {"tEcrPrgSam600Misc", 1},
                                                          {"tEcrPrgSam600DtTm", 1}};
    for (const auto &[cls, n] : parts)
        EXPECT_EQ(rows(prg(cls)).size(), n) << cls;
}

// A frame shorter than the record and its 3 trailing bytes is refused whole.
TEST_F(DateTimeMisc, AShortFrameChangesNoPartTable)
{
    fillTable(prg("tEcrPrgSam600DtTm"), {{{"Date", date(2004, 3, 5)}, {"Time", time(9, 7)}}});
    std::string shortFrame = frame({{781, "01 02 03 04 05 06"}});
    shortFrame.pop_back();
    ASSERT_EQ(shortFrame.size(), 808u);
    EXPECT_THROW(receive(composite(), {shortFrame}), ERecMismatch);
    EXPECT_EQ(rows(prg("tEcrPrgSam600DtTm"))[0].at("Date"), date(2004, 3, 5).asString());
    EXPECT_EQ(rows(prg("tEcrPrgSam600NLU")).size(), 80u);
}

// ---------------------------------------------------------------------------

// A value that does not fit its field fails the build naming program, row
// and column; nothing is sent ("300 sent as 44" is refused).
TEST_F(Sam600Test, AValueThatDoesNotFitFailsTheBuildNamingProgramRowAndColumn)
{
    struct Case {
        const char *Class;
        Row Bad;
        const char *Column;
        const char *Says = nullptr;   // the reason given: the value and what the register takes
    };
    const Case cases[] = {
        {"tEcrPrgSam600Sys34", {{"Clerk Entry", 300}}, "Clerk Entry"},
        {"tEcrPrgSam600Sys34", {{"ScreenSaver", -1}}, "ScreenSaver"},
        {"tEcrPrgSam600Sys34", {{"MSRConnect", 100}}, "MSRConnect"},
        {"tEcrPrgSam600MixMatch", {{"Count", 300}}, "Count"},
        {"tEcrPrgSam600MixMatch", {{"Amount", 655.36}}, "Amount"},
        {"tEcrPrgSam600Grp", {{"KV Color", 100}}, "KV Color"},
        {"tEcrPrgSam600Macro", {{"Key Code 7", 256}}, "Key Code 7"},
        {"tEcrPrgSam600ComOpt", {{"Device Function", 256}}, "Device Function", "256 is not between 0 and 11"},
        {"tEcrPrgSam600ComOpt", {{"Device Function", -1}}, "Device Function", "-1 is not between 0 and 11"},
        {"tEcrPrgSam600ComOpt", {{"Retry Time", 300}}, "Retry Time"},
        {"tEcrPrgSam600Plu", {{"MixMatch", 300}}, "MixMatch"},
        {"tEcrPrgSam600Plu", {{"Group 1", 300}}, "Group 1"},
        {"tEcrPrgSam600Prnt34", {{"CopyDataTran", 300}}, "CopyDataTran"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.Class) + " " + c.Column);
        tEcrPrg &p = prg(c.Class);
        const bool single = std::string(c.Class).find("Prnt") != std::string::npos ||
                            std::string(c.Class).find("Sys") != std::string::npos;
        std::vector<Row> table;
        for (int n = 1; n <= (single ? 1 : 3); ++n) {
            Row r;
            if (!single)
                r.push_back({"Number", n});
            if (single || n == 2)
                r.insert(r.end(), c.Bad.begin(), c.Bad.end());
            table.push_back(r);
        }
        fillTable(p, table);
        const std::string name = file(std::string(c.Column) + ".prg");
        try {
            p.PrgFlFromTbl(name, true);
            ADD_FAILURE() << "no conversion error";
        } catch (const EPrgConvertError &e) {
            EXPECT_EQ(e.PrgName, p.PrgName());
            EXPECT_EQ(e.Row, single ? 1 : 2);
            EXPECT_EQ(e.Column, c.Column);
            if (c.Says) {
                EXPECT_TRUE(std::string(e.what()).ends_with(std::string(": ") + c.Says)) << e.what();
            }
        }
        EXPECT_FALSE(plat::FileExists(name));
        EXPECT_FALSE(p.HasPendingSnt());
    }
}

// A tax table received with breaks up to 65535, all a break's two bytes
// hold (a short integer column kept no more than 32767), is stored as
// received and sent back in the same bytes, by the SAM600 tax and the SAM650
// ones it derives from.
TEST_F(Sam600Test, ATaxTableOfBreaksUpTo65535IsStoredAndSentBackAsReceived)
{
    const struct {
        const char *rom, *cls;
        int taxAt;   // the tax record behind a 12-character description or none
    } taxes[] = {{"tEcrSam600V034", "tEcrPrgSam600Tax", 12},
                 {"tEcrSam650V045", "tEcrPrgSam650Tax", 0},
                 {"tEcrSam650V081", "tEcrPrgSam650Tax058", 12},
                 {"tEcrSam650RV017", "tEcrPrgSam650RTax", 12}};
    for (const auto &t : taxes) {
        SCOPED_TRACE(t.cls);
        tEcrPrg &p = prg(t.cls, t.rom);
        Bytes record = rec(p.GetPrgRecSize(), {{0, "10 00 00 00"}, {16, "04"}, {18, "00 80"}, {20, "FF FF"},
                                               {22, "FF 7F"}, {24, "01 00"}, {136, "FF FF"}, {142, "10"}});
        if (t.taxAt > 0) {
            const Bytes description = hex("53 54 41 54 45");   // "STATE"
            record.insert(record.begin(), std::size_t(t.taxAt) - description.size(), 0);
            record.insert(record.begin(), description.begin(), description.end());
            record.resize(std::size_t(p.GetPrgRecSize()));
        }
        Bytes block = hex("01 00");
        block.insert(block.end(), record.begin(), record.end());
        receive(p, {framed(block)});
        const std::vector<Snapshot> stored = rows(p);
        ASSERT_EQ(stored.size(), 1u);
        for (const auto &[column, value] : std::vector<std::pair<const char *, const char *>>{
                 {"Tax Type", "1"}, {"Break 1", "32768"}, {"Break 2", "65535"}, {"Break 3", "32767"},
                 {"Break 4", "1"}, {"Break 5", "0"}, {"Break 60", "65535"}})
            EXPECT_EQ(stored[0].at(column), value) << column;
        EXPECT_EQ(send(p), std::vector<Bytes>{block});
    }
}

// A table file an earlier release made, its breaks short integers and its
// clerk codes and training password long integers, opens with every value
// it holds, exported in the same text as before, and then takes what the
// register's bytes hold beyond those.
TEST_F(Sam600Test, AnEarlierTablesFileKeepsItsValuesAndTakesTheWholeRangeOfItsFields)
{
    const struct {
        const char *rom, *cls;
        std::vector<std::pair<const char *, db::FieldType>> earlier;   // columns of another type then
        std::vector<Row> rows;
        const char *earlierText;                 // in the export of the first row
        const char *column, *typed, *greatest;   // then typed into the first row
    } cases[] = {
        {"tEcrSam600V034", "tEcrPrgSam600Tax",
         {{"Break 1", db::ftSmallint}, {"Break 2", db::ftSmallint}, {"Break 60", db::ftSmallint}},
         {{{"Tax Num", 1}, {"Tax Type", 1}, {"Description", "STATE"}, {"Break 1", 32767}, {"Break 2", 15},
           {"Break 60", 0}, {"First Amount", 0.01}},
          {{"Tax Num", 2}, {"Tax Type", 0}, {"Tax Rate", 8.25}}},
         "1,1,0.01,,,,,32767,15,", "Break 1", "65535", "65535"},
        {"tEcrSam650V081", "tEcrPrgSam650Tax058", {{"Break 1", db::ftSmallint}},
         {{{"Tax Num", 1}, {"Tax Type", 1}, {"Break 1", 7}}}, ",7,", "Break 1", "65535", "65535"},
        {"tEcrSam600V034", "tEcrPrgSam600Clrk", {{"Code", db::ftInteger}},
         {{{"Number", 1}, {"Description", "ANN"}, {"Code", 2147483647}, {"Drawer Assign", 1}},
          {{"Number", 2}, {"Description", "BOB"}, {"Code", 0}}},
         "1,ANN,2147483647,1", "Code", "4294967295", "4294967295"},
        {"tEcrSam600V034", "tEcrPrgSam600Misc", {{"Train Password", db::ftInteger}},
         {{{"Drawer Limit", 12.5}, {"Train Password", 1234}, {"Check Change", 0.25}}}, ",1234,", "Train Password",
         "4294967295", "4294967295"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cls);
        tEcrPrg &p = prg(c.cls, c.rom);
        db::TableDef earlier = *p.GetTableDef();
        for (const auto &[column, type] : c.earlier)
            for (int i = 0; i < earlier.Fields.Count(); ++i)
                if (earlier.Fields[i].Name == column)
                    earlier.Fields[i].DataType = type;
        const std::string folder = DatabaseFolder(p.GetDataBaseName());
        plat::ForceDirectories(folder);
        db::CreateTableFile(plat::IncludeTrailingBackslash(folder) + p.PrgTableFileName(), earlier);
        const std::string tableName = p.GetProgramID() + "." + p.GetTableName();
        std::vector<Snapshot> before;
        {
            db::Table t;
            t.SetDatabaseName(p.GetDataBaseName());
            t.SetTableName(tableName);
            t.Open();
            familytest::fill(t, c.rows);
            before = familytest::snapshots(t);
        }
        const auto exported = [&](const std::string &Name) {
            TTableBackup backup;
            backup.SetDatabaseName(p.GetDataBaseName());
            backup.WorkDir = file("Exports");
            backup.ExportTable(tableName, Name);
            return familytest::fileBytes(file("Exports\\" + Name + ".txt"));
        };
        const std::string earlierText = exported("earlier");
        EXPECT_NE(earlierText.find(c.earlierText), std::string::npos) << earlierText;

        db::Table &t = p.OpenPrgTable();
        EXPECT_EQ(t.FieldByName(c.column).DataType(), p.GetTableDef()->Fields.Find(c.column)->DataType);
        EXPECT_EQ(familytest::snapshots(t), before);
        t.Close();
        EXPECT_EQ(exported("now"), earlierText);
        t.Open();
        t.First();
        t.Edit();
        t.FieldByName(c.column).SetText(c.typed);
        t.Post();
        t.Close();
        EXPECT_EQ(rows(p)[0].at(c.column), c.greatest);
    }
}

// SAM650 and SAM600 machines of one program set keep their print and system
// options in one file each: a receive of either keeps the other's fields.
TEST_F(Sam600Test, SharedOptionFilesKeepBothModelsFields)
{
    struct Case {
        const char *Sam650, *Sam600;
        Bytes Sam650Record, Sam600Record;
        const char *Sam650Field, *Sam600Field;
        Value Sam650Value;
    };
    const Case cases[] = {
        {"tEcrPrgSam650Prnt081", "tEcrPrgSam600Prnt19", rec(30, {{22, "20"}}), rec(30, {{25, "40"}}),
         "PrntDateOnServ", "DisableLineFind", Value(true)},
        {"tEcrPrgSam650Sys081", "tEcrPrgSam600Sys23", rec(30, {{26, "01"}}), rec(30, {{28, "10"}}), "MsrConnected",
         "MMTaxable", Value(1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Sam600);
        tEcrPrg &sam650 = prg(c.Sam650, "tEcrSam650V081");
        tEcrPrg &sam600 = prg(c.Sam600, "tEcrSam600V024");
        ASSERT_EQ(sam650.PrgTableFileName(), sam600.PrgTableFileName());
        Bytes block650 = hex("1E 00"), block600 = hex("1E 00");
        block650.insert(block650.end(), c.Sam650Record.begin(), c.Sam650Record.end());
        block600.insert(block600.end(), c.Sam600Record.begin(), c.Sam600Record.end());

        receive(sam650, {framed(block650)});
        EXPECT_EQ(rows(sam600)[0].at(c.Sam650Field), c.Sam650Value.asString());
        receive(sam600, {framed(block600)});
        Snapshot both = rows(sam650)[0];
        EXPECT_EQ(both.at(c.Sam600Field), Value(true).asString());
        EXPECT_EQ(send(sam600), std::vector<Bytes>{block600});
        EXPECT_EQ(rows(sam650)[0].at(c.Sam600Field), Value(true).asString());
    }
}

// ---------------------------------------------------------------------------

class ChangesOnly : public Sam600Test {
protected:
    ChangesOnly() : clock_(plat::EncodeDateTime({2026, 5, 10}, {12, 0, 0, 0})) { previous_ = plat::setClock(&clock_); }
    ~ChangesOnly() override { plat::setClock(previous_); }

    static Row plu(int Number, double Code, double Price, plat::TDateTime Modified)
    {
        return {{"Number", Number},
                {"PLU Code", Code},
                {"Description", "PLU " + std::to_string(Number)},
                {"Price 1", Price},
                {"DtModified", Value::DateTime(Modified)}};
    }

    // The PLU codes and first prices of the file's records.
    static std::vector<std::pair<std::string, std::string>> sent(const std::vector<Bytes> &Blocks)
    {
        std::vector<std::pair<std::string, std::string>> out;
        for (const Bytes &b : Blocks)
            for (std::size_t pos = 2; pos + 58 <= b.size(); pos += 58)
                if (std::any_of(b.begin() + std::ptrdiff_t(pos), b.begin() + std::ptrdiff_t(pos + 58),
                                [](std::uint8_t x) { return x != 0; }))
                    out.emplace_back(at(b, pos, 8), at(b, pos + 38, 4));
        return out;
    }

    plat::ManualClock clock_;
    plat::Clock *previous_;
};

// The changed PLUs and those on an active sale list, at the sale price;
// a failed send leaves LastSnt, so the next one carries them again.
TEST_F(ChangesOnly, CarriesTheChangedAndSaleListPlusUntilTheRegisterTookThem)
{
    tEcrPrg &all = prg("tEcrPrgSam600Plu");
    tEcrPrg &co = prg("tEcrPrgSam600PluCO");
    const plat::TDateTime now = plat::Now();
    all.SetLastSnt(now - 1);
    co.SetLastSnt(now - 1);
    fillTable(all, {plu(1, 11, 1.00, now - 2), plu(2, 22, 2.00, now - 0.5), plu(3, 33, 3.00, now - 2)});
    db::Table &lists = prg("tEcrPrgSam600PluSale").OpenPrgTable();
    familytest::fill(lists, {{{"List Num", 1},
                              {"List Name", "SALE"},
                              {"List Begin Date", Value::DateTime(now - 1)},
                              {"List End Date", Value::DateTime(now + 1)},
                              {"List Items", Value::Bytes(SaleItemsText({{"33", "PLU 3", "$3.00", "$0.99"}}))}}});
    lists.Close();

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"00 00 00 00 16 00 00 00", "C8 00 00 00"}, {"00 00 00 00 21 00 00 00", "63 00 00 00"}};
    EXPECT_EQ(sent(send(co)), expected);
    auto &changes = dynamic_cast<tEcrPrgSam600PluCO &>(co);
    EXPECT_EQ(changes.PrevLastSnt, now - 1);
    EXPECT_TRUE(co.HasPendingSnt());
    EXPECT_TRUE(rows(co).empty());

    // The send failed: nothing confirmed, the next file carries the same PLUs.
    co.DiscardPendingSnt();
    EXPECT_EQ(co.LastSnt(), now - 1);
    EXPECT_EQ(sent(send(co)), expected);
}

// ---------------------------------------------------------------------------

// A new table's 110 keys: names "Key 1" to "Key 109", slot 110 zero, the
// look-ups "Not Assigned" (92).
TEST_F(Sam600Test, NewFunctionKeysSendTheirDefaults)
{
    for (const char *cls : {"tEcrPrgSam600Fnct23", "tEcrPrgSam600Fnct33"}) {
        SCOPED_TRACE(cls);
        tEcrPrg &p = prg(cls, std::string(cls).ends_with("23") ? "tEcrSam600V034" : "tEcrSam600V011");
        EXPECT_EQ(rows(p).size(), 110u);
        const std::vector<Bytes> blocks = send(p);
        ASSERT_EQ(blocks.size(), 1u);
        const Bytes &b = blocks[0];
        ASSERT_EQ(b.size(), 2328u);
        EXPECT_EQ(at(b, 0, 2), "6E 00");
        EXPECT_EQ(at(b, 2, 5), "4B 65 79 20 31");
        EXPECT_EQ(at(b, 2 + 108 * 21, 7), "4B 65 79 20 31 30 39");
        EXPECT_EQ(Bytes(b.begin() + 2 + 109 * 21, b.begin() + 2 + 110 * 21), Bytes(21, 0));
        EXPECT_EQ(Bytes(b.begin() + 2312, b.end()), Bytes(16, 92));
    }
}

// The memory sizes: a received frame counts only the record in its length,
// which stands two bytes further in.
TEST_F(Sam600Test, MemorySizesAreReadTwoBytesIntoTheFrame)
{
    std::unique_ptr<tEcrPrg> own(CreateComponent<tEcrPrgSam600MaxInfo>(nullptr));
    tEcrPrg &p = *own;
    ASSERT_EQ(p.GetRecOffset(), 2);
    std::string frame(64, '\0');
    frame[23] = 0x00;
    frame[25] = 0x50;
    frame[62] = 0x99;
    receive(p, {frame});
    const std::vector<Snapshot> r = rows(p);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].at("PLU"), "5000");
    EXPECT_EQ(r[0].at("Mem Used"), "99");

    receive(p, {std::string(24, '\0')});
    EXPECT_TRUE(rows(p).empty());
    EXPECT_THROW(receive(p, {std::string(65, '\0')}), ERecMismatch);
}

// A part's rows go to the slots their numbers name: a row numbered beyond
// the part's slots refuses the composite's send by part, row and column
// before any block is written; a slot left without its row goes out empty,
// the other rows in their own slots.
TEST_F(Sam600Test, APartsRowGoesToTheSlotItsNumberNamesOrTheSendIsRefused)
{
    // The stored date and time: two sends carry the same bytes.
    OpenSettings("DateTime600")->WriteInteger("SendType", 0);
    const struct {
        const char *composite;
        int record;
        const char *part, *column;
        int count, at, width;
    } cases[] = {
        {"tEcrPrgSam600DateTimeMisc", 785, "tEcrPrgSam600NLU", "PLU Code", 80, 0, 8},
        {"tEcrPrgSam600DateTimeMisc", 785, "tEcrPrgSam600TareWt", "Tare Weight", 5, 640, 4},
        {"tEcrPrgSam600DateTimeMisc", 785, "tEcrPrgSam600ProgramKey", "Data", 98, 676, 1},
        {"tEcrPrgSam600DateTimeMisc", 785, "tEcrPrgSam600AgeVerification", "Age", 5, 774, 1},
        {"tEcrPrgSam600Descriptors", 2924, "tEcrPrgSam600FnclDesc", "Descriptor", 84, 1100, 12},
        {"tEcrPrgSam600Descriptors", 2924, "tEcrPrgSam600CshrDesc", "Descriptor", 68, 2108, 12},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.part);
        tEcrPrg &composite = prg(c.composite), &part = prg(c.part);
        receive(composite, {framed(Bytes(std::size_t(2 + c.record)))});
        std::vector<Row> rows;
        for (int n = 1; n <= c.count; ++n)
            rows.push_back({{"Number", n}, {c.column, c.width == 12 ? Value("D" + std::to_string(n)) : Value(n)}});
        fillTable(part, rows);
        const std::vector<Bytes> whole = send(composite);
        ASSERT_EQ(whole.size(), 1u);

        std::vector<Row> beyond = rows;
        beyond.push_back({{"Number", c.count + 1}, {c.column, rows.front().at(1).second}});
        fillTable(part, beyond);
        const std::string before = "\x01\x02\x03";
        std::ofstream(plat::hostPath(file("send")), std::ios::binary) << before;
        try {
            composite.PrgFlFromTbl(file("send"), true);
            ADD_FAILURE() << "a row beyond the slots was sent";
        } catch (const EPrgConvertError &e) {
            EXPECT_EQ(e.PrgName, part.PrgName());
            EXPECT_EQ(e.Row, c.count + 1);
            EXPECT_EQ(e.Column, "Number");
            EXPECT_NE(std::string(e.what()).find("not between 1 and " + std::to_string(c.count)), std::string::npos)
                << e.what();
        }
        EXPECT_EQ(familytest::fileBytes(file("send")), before);

        std::vector<Row> gap = rows;
        gap.erase(gap.begin() + 1);
        fillTable(part, gap);
        Bytes expected = whole[0];
        std::fill_n(expected.begin() + 2 + c.at + c.width, c.width, 0);
        EXPECT_EQ(send(composite), std::vector<Bytes>{expected});
    }
}

// The descriptors: 84 financial and 68 cashier rows from a received record;
// nothing is sent before the first receive.
TEST_F(Sam600Test, DescriptorsComeBackThroughTheirParts)
{
    tEcrPrg &d = prg("tEcrPrgSam600Descriptors");
    EXPECT_TRUE(send(d).empty());
    const std::string line50(50, 'L');
    Bytes record = rec(2926, {{0, "01"}, {2 + 1100, "47 52 4F 53 53"}, {2 + 2108 + 67 * 12, "4C 41 53 54"}});
    std::copy(line50.begin(), line50.end(), record.begin() + 2);
    receive(d, {framed(record)});
    const std::vector<Snapshot> fncl = rows(prg("tEcrPrgSam600FnclDesc"));
    const std::vector<Snapshot> cshr = rows(prg("tEcrPrgSam600CshrDesc"));
    ASSERT_EQ(fncl.size(), 84u);
    ASSERT_EQ(cshr.size(), 68u);
    EXPECT_EQ(fncl[0].at("Descriptor"), "GROSS");
    EXPECT_EQ(cshr[67].at("Number"), "68");
    EXPECT_EQ(cshr[67].at("Descriptor"), "LAST");
    EXPECT_EQ(rows(prg("tEcrPrgSam600Logo"))[0].at("Preamble Desc 1"), line50);
    EXPECT_EQ(send(d), std::vector<Bytes>{record});
}

} // namespace
