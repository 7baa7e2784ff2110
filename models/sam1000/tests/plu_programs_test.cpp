// The PLU group, mix and match and the keyboard beyond their layouts:
// record sizes from the register's memory, sale prices, the changes-only
// selection and its send marks, and the keyboard's receive in place.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "framework/block_file.h"
#include "framework/ecr_fnct.h"
#include "framework/sale_lists.h"
#include "models/sam1000/programs/plu_programs.h"
#include "models/sam1000/tests/sam1000_blocks.h"
#include "models/sam1000/tests/sam1000_fixture.h"
#include "platform/core/clock.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/bytes.h"
#include "testsupport/family/family_suite.h"

namespace {

using namespace sam1000test;
using familytest::fill;
using familytest::Row;
using familytest::Snapshot;
using familytest::snapshots;
using testsupport::hex;

// A TDateTime counts in days, so one second is 1/86400 of its unit.
constexpr double kSecond = 1.0 / 86400;

// Sets the time and the register's memory sizes by hand, then drives a program the way a transfer
// does: rows into its table, a send into a block file and a receive back out of one. The helpers
// close the table when they are done, so none stays open between steps.
class PluPrograms : public ModelTest {
protected:
    // The clock starts at noon, which lets tests place changes and sale periods on either side of
    // now within the same day.
    PluPrograms() : clock_(plat::EncodeDate(2026, 3, 14) + plat::EncodeTime(12, 0, 0, 0))
    {
        // The clock is global, so the one replaced is kept and put back in the destructor.
        // Otherwise the global pointer would outlive clock_.
        previous_ = plat::setClock(&clock_);
        // These sizes stand for a logon of a register with three price levels. A PLU record is
        // then 33 + 3 * 5 = 48 bytes, the length on which the byte positions in the sale tests
        // rest.
        sizes(3, 8, 12);
    }
    ~PluPrograms() override { plat::setClock(previous_); }

    // Sizes not named here keep the defaults of TSam1000MemoryParams. A new call replaces the
    // earlier sizes, and a program fetched before it follows the new ones.
    void sizes(int PriceLvls, int DigitRptCtrs, int NumMandM)
    {
        TSam1000MemoryParams params;
        params.PriceLvls = PriceLvls;
        params.DigitRptCtrs = DigitRptCtrs;
        params.NumMandM = NumMandM;
        model_->SetMemoryParams(params);
    }

    // Tests call this again to put other rows in place of the earlier ones, and with an empty list
    // to clear the table.
    void setRows(tEcrPrg &Prg, const std::vector<Row> &Rows)
    {
        fill(Prg.OpenPrgTable(), Rows);
        Prg.OpenPrgTable().Close();
    }

    // The snapshots are copies, so a test can keep them and compare after a later send or receive.
    std::vector<Snapshot> rows(tEcrPrg &Prg)
    {
        db::Table &t = Prg.OpenPrgTable();
        std::vector<Snapshot> out = snapshots(t);
        t.Close();
        return out;
    }

    // The blocks come back with their seven-byte headers, so the first record starts at index 7.
    // An exception from the conversion passes through to the test.
    std::vector<std::string> send(tEcrPrg &Prg)
    {
        Prg.PrgFlFromTbl(file("send"), true);
        return ReadBlockFile(file("send")).Blocks;
    }

    // The blocks as the register sends them back, stored in one receive.
    void receive(tEcrPrg &Prg, const std::vector<std::string> &Blocks)
    {
        TBlockFileData data;
        // Blocks are numbered from 1 in the order given, because the rows they store take their
        // numbers from the block's number and the place in it.
        for (std::size_t i = 0; i < Blocks.size(); ++i)
            data.Blocks.push_back(receivedBlock(Bytes(Blocks[i].begin(), Blocks[i].end()), int(i + 1)));
        data.Count = std::int32_t(data.Blocks.size());
        WriteBlockFile(file("recv"), data);
        Prg.PrgFlToTbl(file("recv"));
    }

    // The message of the exception Work raises; empty when it raises none.
    static std::string failure(const std::function<void()> &Work)
    {
        // An empty result means nothing was thrown, so a test that searches it for expected words
        // fails then too. Exceptions that do not derive from std::exception pass through.
        try {
            Work();
        } catch (const std::exception &e) {
            return e.what();
        }
        return {};
    }

    plat::TDateTime now() { return clock_.now(); }

    // Time moves only when a test advances it. The case of a sale list that ends now relies on
    // this, as a running clock would pass the end before the send.
    plat::ManualClock clock_;
    plat::Clock *previous_ = nullptr;
};

// Sizes --------------------------------------------------------------------------

TEST_F(PluPrograms, RecordsFollowTheSizesOfTheLogon)
{
    tEcrPrg &plu = prg("tEcrPrgSam1000Plu");
    // A record is 33 bytes and five more for each price level, four of price and one of level, so
    // P = 2 gives 43. A block takes as many whole records as fit in 1300 bytes: 1300 / 43 is 30,
    // and a 31st would need 1333.
    const struct {
        int P, Size, PerBlock;
    } pluSizes[] = {{0, 33, 39}, {1, 38, 34}, {2, 43, 30}, {3, 48, 27}, {4, 53, 24}, {5, 58, 22}};
    for (const auto &c : pluSizes) {
        sizes(c.P, 8, 0);
        EXPECT_EQ(plu.GetPrgRecSize(), c.Size) << "P = " << c.P;
        EXPECT_EQ(plu.MaxRecsInBlk(), c.PerBlock) << "P = " << c.P;
    }
    tEcrPrg &stock = prg("tEcrPrgSam1000PluStock");
    const struct {
        // A stock record is the 7-byte code and a count of D + 1 digits and a sign, two to a byte.
        // D = 6 gives 7 + 4 = 11 bytes and 118 records to a block. D = 0 gives the same length as
        // D = 8.
        int D, Size, PerBlock;
    } stockSizes[] = {{0, 12, 108}, {4, 10, 130}, {6, 11, 118}, {8, 12, 108}, {10, 13, 100}};
    for (const auto &c : stockSizes) {
        sizes(0, c.D, 0);
        EXPECT_EQ(stock.GetPrgRecSize(), c.Size) << "D = " << c.D;
        EXPECT_EQ(stock.MaxRecsInBlk(), c.PerBlock) << "D = " << c.D;
    }
    tEcrPrg &mandM = prg("tEcrPrgSam1000MandM");
    // Mix and match goes in one block, so the records per block equal the register's count of
    // entries, and a count of 0 still gives 1.
    for (const auto &[entries, perBlock] : std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {12, 12}, {352, 352}}) {
        sizes(0, 8, entries);
        EXPECT_EQ(mandM.MaxRecsInBlk(), perBlock) << "NumMandM = " << entries;
    }
}

// Without usable sizes the length or number of the records is unknown, so the send must stop
// before it writes a file. ReceiveRefused marks the cases whose receive must fail as well; for the
// changes-only file and for 353 entries only the send is tried.
TEST_F(PluPrograms, SizesTheRegisterDidNotGiveRefuseTheTransferWithAMessage)
{
    const struct {
        const char *Class;
        bool Logon;
        int PriceLvls, DigitRptCtrs, NumMandM;
        const char *Says;
        bool ReceiveRefused;
    } cases[] = {
        {"tEcrPrgSam1000Plu", false, 0, 0, 0, "memory sizes are not known", true},
        {"tEcrPrgSam1000Plu", true, 6, 8, 0, "6 price levels", true},
        {"tEcrPrgSam1000PluCO", true, 6, 8, 0, "6 price levels", false},
        {"tEcrPrgSam1000PluStock", false, 0, 0, 0, "memory sizes are not known", true},
        {"tEcrPrgSam1000PluStkMinimum", true, 3, 16, 0, "16 digits", true},
        {"tEcrPrgSam1000MandM", false, 0, 0, 0, "memory sizes are not known", true},
        {"tEcrPrgSam1000MandM", true, 3, 8, 353, "353 mix-and-match entries", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Class) + " " + c.Says);
        // A new model drops the sizes the fixture's constructor gave, so a case without a logon
        // really starts with none.
        model_.reset(CreateComponent<tEcrSam1000V388>(nullptr));
        if (c.Logon)
            sizes(c.PriceLvls, c.DigitRptCtrs, c.NumMandM);
        tEcrPrg &p = prg(c.Class);
        // The old file goes first, so a file found after the failure can only come from this send.
        plat::DeleteFile(file("send"));
        EXPECT_NE(failure([&] { p.PrgFlFromTbl(file("send"), true); }).find(c.Says), std::string::npos);
        EXPECT_FALSE(plat::FileExists(file("send")));
        // A pending mark left behind would let a later confirmation record a send that did not
        // happen.
        EXPECT_FALSE(p.HasPendingSnt());
        if (c.ReceiveRefused) {
            // The refused receive must not touch the table, so its rows are read just before and
            // compared after. Any message will do for this half.
            const std::vector<Snapshot> before = rows(p);
            WriteBlockFile(file("recv"), {1, {receivedBlock(sent(Bytes(17, 0)), 1)}});
            EXPECT_NE(failure([&] { p.PrgFlToTbl(file("recv")); }), "");
            EXPECT_EQ(rows(p), before);
        }
    }
}

// The register holds its entries, numbered by their place: one entry more
// than it holds, or than one block carries, is refused by row and column
// before anything is sent; as many as it holds go in one block.
TEST_F(PluPrograms, AMixAndMatchTableOfMoreEntriesThanTheRegisterHoldsIsRefusedBeforeSending)
{
    tEcrPrg &mandM = prg("tEcrPrgSam1000MandM");
    for (const int held : {12, 352}) {
        SCOPED_TRACE("NumMandM = " + std::to_string(held));
        sizes(3, 8, held);
        std::vector<Row> entries;
        // The table holds one entry too many, so row held + 1 is the only one at fault and the
        // error must name exactly that row.
        for (int n = 1; n <= held + 1; ++n)
            entries.push_back({{"Number", n}, {"Descriptor", "E"}});
        setRows(mandM, entries);
        plat::DeleteFile(file("send"));
        try {
            mandM.PrgFlFromTbl(file("send"), true);
            ADD_FAILURE() << "sent";
        } catch (const EPrgConvertError &e) {
            EXPECT_EQ(e.Row, held + 1);
            EXPECT_EQ(e.Column, "Number");
            EXPECT_NE(std::string(e.what()).find("not between 1 and " + std::to_string(held)), std::string::npos)
                << e.what();
        }
        EXPECT_FALSE(plat::FileExists(file("send")));

        // The same table without its last entry must pass, which shows that the limit itself is
        // still allowed.
        entries.pop_back();
        setRows(mandM, entries);
        const std::vector<std::string> blocks = send(mandM);
        ASSERT_EQ(blocks.size(), 1u);
        // A record is 17 bytes, so 352 entries make 7 + 352 * 17 = 5991 bytes, while a 353rd would
        // bring the block to 6008.
        EXPECT_EQ(blocks[0].size(), 7u + std::size_t(held) * 17) << "all entries in one block of at most 6001 bytes";
    }
}

// The limits follow from the packed digits of the record: one byte holds a TripLevel up to 99, and
// four bytes hold a Price up to 999999.99. Each limit is tried at its last good value and at the
// next one beyond.
TEST_F(PluPrograms, TheMixAndMatchTableRefusesWhatTheRecordCannotCarry)
{
    db::Table &t = prg("tEcrPrgSam1000MandM").OpenPrgTable();
    const struct {
        const char *Column;
        db::Value Value;
        bool Posts;
    } cases[] = {{"TripLevel", 99, true},
                 {"TripLevel", 100, false},
                 {"Price", 999999.99, true},
                 {"Price", 1000000.0, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Column) + " " + c.Value.asString());
        t.First();
        t.Edit();
        t.FieldByName(c.Column).SetValue(c.Value);
        if (c.Posts) {
            EXPECT_NO_THROW(t.Post());
        } else {
            EXPECT_ANY_THROW(t.Post());
            // The refused edit is dropped, so the next case starts from the stored row.
            t.Cancel();
        }
    }
    t.Close();
}

// Random rows of every size the register may give come back as they went.
TEST_F(PluPrograms, GeneratedRowsComeBackInEverySizeTheRegisterGives)
{
    // The fixed seed gives the same generator sequence on each run, so a failing row can be
    // reproduced.
    std::mt19937 gen(7);
    auto in = [&gen](std::int64_t Lo, std::int64_t Hi) {
        return std::uniform_int_distribution<std::int64_t>(Lo, Hi)(gen);
    };
    // Stores the rows, sends them, empties the table and receives the same blocks back.
    // NotCompared names columns that the receive sets itself, such as the PLU dates, which would
    // differ even after a correct transfer.
    auto check = [&](tEcrPrg &Prg, const std::vector<Row> &Rows, std::size_t Blocks,
                     const std::vector<std::string> &NotCompared) {
        setRows(Prg, Rows);
        const std::vector<Snapshot> before = rows(Prg);
        const std::vector<std::string> blocks = send(Prg);
        EXPECT_EQ(blocks.size(), Blocks);
        // Without this step the comparison could pass on the original rows, even if the receive
        // stored nothing.
        setRows(Prg, {});
        receive(Prg, blocks);
        std::vector<Snapshot> after = rows(Prg);
        // A fatal failure leaves only this lambda, so before[i] is not read past its end and the
        // loops below still go on to the next size.
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            Snapshot expected = before[i];
            for (const std::string &column : NotCompared) {
                expected.erase(column);
                after[i].erase(column);
            }
            EXPECT_EQ(after[i], expected) << "row " << i + 1;
        }
    };
    for (int levels = 0; levels <= 5; ++levels) {
        SCOPED_TRACE("P = " + std::to_string(levels));
        sizes(levels, 8, 0);
        tEcrPrg &plu = prg("tEcrPrgSam1000Plu");
        const int perBlock = plu.MaxRecsInBlk();
        std::vector<Row> pluRows;
        // Two full blocks and one record more give the three blocks expected below; with P = 0
        // that is 2 * 39 + 1 = 79 rows. The row numbers must therefore carry on over two block
        // boundaries.
        for (int n = 1; n <= 2 * perBlock + 1; ++n) {
            // The greatest code has 14 digits and lies below 2 to the power 53, so a double holds
            // each code exactly.
            Row r{{"Number", n},
                  {"Code", double(in(0, 99999999999999))},
                  {"Descriptor", std::string(std::size_t(in(0, 16)), char('A' + n % 26))},
                  {"Lnk Grp1", in(0, 99)},
                  {"Lnk Stat Grp", in(0, 9999)},
                  {"Lnk WLU", in(0, 9999)},
                  {"Count", in(0, 9999)},
                  {"Lnk Recipe", in(0, 9999)},
                  {"Inactive", in(0, 1) == 1},
                  {"Preset", in(0, 1) == 1},
                  {"Override", in(0, 1) == 1}};
            // Levels above the register's are left out, since they have no bytes in the record and
            // could not come back.
            for (int level = 1; level <= levels; ++level) {
                r.push_back({"Price" + std::to_string(level), double(in(0, 99999999)) / 100});
                r.push_back({"Price Lvl" + std::to_string(level), in(0, 99)});
            }
            pluRows.push_back(r);
        }
        check(plu, pluRows, 3, {"DtModified", "DtAdded", "DtDeleted"});
    }
    for (int digits : {4, 6, 8, 10}) {
        SCOPED_TRACE("D = " + std::to_string(digits));
        sizes(0, digits, 0);
        tEcrPrg &stock = prg("tEcrPrgSam1000PluStock");
        // This ends as 10 to the power D + 1, the first number of hundredths that no longer fits.
        // For D = 4 it is 100000, so counts run from -999.99 to 999.99.
        std::int64_t largest = 1;
        for (int d = 0; d < digits + 1; ++d)
            largest *= 10;
        std::vector<Row> stockRows;
        for (int n = 1; n <= 2 * stock.MaxRecsInBlk() + 1; ++n)
            stockRows.push_back({{"Number", n},
                                 {"Code", double(in(0, 99999999999999))},
                                 {"Count", double(in(-(largest - 1), largest - 1)) / 100}});
        check(stock, stockRows, 3, {});
    }
    // The table is filled exactly to the register's count: a row more would be refused, and a full
    // one still makes a single block.
    for (int entries : {1, 12, 352}) {
        SCOPED_TRACE("NumMandM = " + std::to_string(entries));
        sizes(0, 8, entries);
        std::vector<Row> mandMRows;
        for (int n = 1; n <= entries; ++n)
            mandMRows.push_back({{"Number", n},
                                 {"Descriptor", std::string(std::size_t(in(0, 12)), 'M')},
                                 {"TripLevel", in(0, 99)},
                                 {"Price", double(in(0, 99999999)) / 100}});
        check(prg("tEcrPrgSam1000MandM"), mandMRows, 1, {});
    }
}

// Sale prices --------------------------------------------------------------------

struct SaleList {
    // The number decides between lists: of those that hold the PLU and are running, the lowest
    // wins, whatever the order of the rows.
    int Number;
    double BeginSeconds, EndSeconds;   // from now
    std::vector<std::pair<std::string, std::string>> Items;   // code, sale-price line
};

class SalePrices : public PluPrograms {
protected:
    // Writes each list as one row of the sale table, with its items packed into a single bytes
    // column. Periods are relative to the clock, so -3600 and 3600 run from an hour ago to an hour
    // from now.
    void setLists(const std::vector<SaleList> &Lists)
    {
        std::vector<Row> rows;
        for (const SaleList &l : Lists) {
            std::vector<TSaleItem> items;
            // The sale price stays text, sign included, so that a case can also hold a price that
            // does not parse.
            for (const auto &[code, price] : l.Items)
                items.push_back({code, "ITEM", "$19.99", price});
            rows.push_back({{"List Num", l.Number},
                            {"List Name", "LIST"},
                            {"List Begin Date", db::Value::DateTime(now() + l.BeginSeconds * kSecond)},
                            {"List End Date", db::Value::DateTime(now() + l.EndSeconds * kSecond)},
                            {"List Items", db::Value::Bytes(SaleItemsText(items))}});
        }
        setRows(prg("tEcrPrgSam1000PluSale"), rows);
    }

    // The PLU file of PLU 1234 priced 19.99 and 5.55, and PLU 77.
    void setPlus()
    {
        // PLU 1234 comes first, so its record follows the header directly. It was changed a day
        // ago and PLU 77 has no date, so neither counts as changed against a mark set now.
        setRows(prg("tEcrPrgSam1000Plu"),
                {{{"Number", 1}, {"Code", 1234.0}, {"Price1", 19.99}, {"Price2", 5.55}, {"Price3", 1.0},
                  {"DtModified", db::Value::DateTime(now() - 1)}},
                 {{"Number", 2}, {"Code", 77.0}, {"Price1", 3.0}}});
    }
};

// A period includes both its ends. Between running lists the lowest number decides, but within one
// list the last entry of a PLU does. Codes are compared whole, so 12345 does not match 1234. The
// dollar sign and the thousands comma are dropped, so $1,234.56 goes as 00 12 34 56.
TEST_F(SalePrices, ThePriceOfTheFirstListThatHoldsThePluNowReplacesPriceOne)
{
    const struct {
        const char *Name;
        std::vector<SaleList> Lists;
        const char *Price1;   // bytes 33 to 36 of PLU 1234
    } cases[] = {
        {"a list whose period holds now", {{1, -3600, 3600, {{"1234", "$1.50"}}}}, "00 00 01 50"},
        {"a list that begins now", {{1, 0, 3600, {{"1234", "$1.50"}}}}, "00 00 01 50"},
        {"a list that ends now", {{1, -3600, 0, {{"1234", "$1.50"}}}}, "00 00 01 50"},
        {"a list that ended a second ago", {{1, -3600, -1, {{"1234", "$1.50"}}}}, "00 00 19 99"},
        {"a list that begins in a second", {{1, 1, 3600, {{"1234", "$1.50"}}}}, "00 00 19 99"},
        {"the lower list number of two", {{2, -60, 60, {{"1234", "$1.00"}}}, {1, -60, 60, {{"1234", "$1.50"}}}},
         "00 00 01 50"},
        {"a later list when the first is over",
         {{1, -120, -60, {{"1234", "$1.00"}}}, {2, -60, 60, {{"1234", "$1.50"}}}}, "00 00 01 50"},
        {"a list without the PLU", {{1, -60, 60, {{"12345", "$1.00"}, {"77", "$2.00"}}}}, "00 00 19 99"},
        {"the later entry of a PLU entered twice", {{1, -60, 60, {{"1234", "$1.50"}, {"1234", "$1.25"}}}},
         "00 00 01 25"},
        {"a price without its sign", {{1, -60, 60, {{"1234", "1.25"}}}}, "00 00 01 25"},
        {"a price with thousands", {{1, -60, 60, {{"1234", "$1,234.56"}}}}, "00 12 34 56"},
        {"an empty list", {{1, -60, 60, {}}}, "00 00 19 99"},
    };
    tEcrPrg &plu = prg("tEcrPrgSam1000Plu");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        setPlus();
        setLists(c.Lists);
        const std::vector<std::string> blocks = send(plu);
        ASSERT_EQ(blocks.size(), 1u);
        // Record byte 33 is index 40 of the block, where three groups of four price bytes and one
        // level byte begin. The 15 bytes compared are price 1, level 0, 5.55, level 0, 1.00 and
        // level 0.
        EXPECT_EQ(Bytes(blocks[0].begin() + 7 + 33, blocks[0].begin() + 7 + 48),
                  cat({hex(c.Price1), hex("00 00 00 05 55 00 00 00 01 00 00")}))
            << "levels 2 and 3 always come from the table";
    }
}

// A text that does not parse is reported with its list and PLU. -$0.50 does parse, to -0.50, so it
// is stopped later by the range of Price1 and the message names the column instead.
TEST_F(SalePrices, APriceThatIsNoNumberFailsTheSendNamingTheListAndThePlu)
{
    const struct {
        const char *Price, *Says;
    } cases[] = {{"$1.2x", "sale list 4, PLU 1234"}, {"$", "sale list 4, PLU 1234"}, {"-$0.50", "Price1: -0.50 is not between 0.00 and 999999.99"}};
    tEcrPrg &plu = prg("tEcrPrgSam1000Plu");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Price);
        setPlus();
        // List 1 is running too but empty, so the message must name the list that holds the bad
        // price and not simply the first one.
        setLists({{1, -60, 60, {}}, {4, -60, 60, {{"1234", c.Price}}}});
        plat::DeleteFile(file("send"));
        const std::string message = failure([&] { plu.PrgFlFromTbl(file("send"), true); });
        EXPECT_NE(message.find(c.Says), std::string::npos) << message;
        EXPECT_FALSE(plat::FileExists(file("send")));
        EXPECT_FALSE(plu.HasPendingSnt());
    }
}

// The modified time is set ahead of the send, not at it. It is then later than a mark made at the
// time of the send, so the changes-only selection takes the PLU again next time and its table
// price goes out once the sale is over.
TEST_F(SalePrices, APluSentAtASalePriceIsMarkedModifiedFiveMinutesOnAndTheListsAreReadAfresh)
{
    tEcrPrg &plu = prg("tEcrPrgSam1000Plu");
    setPlus();
    setLists({{1, -60, 60, {{"1234", "$1.50"}}}});
    const plat::TDateTime sent = now();
    send(plu);
    const std::vector<Snapshot> after = rows(plu);
    db::Table &t = plu.OpenPrgTable();
    t.Locate("Code", {1234.0});
    EXPECT_NEAR(t.FieldByName("DtModified").AsDateTime(), sent + tEcrPrgSam1000Plu::kSaleMarkDays, kSecond);
    t.Locate("Code", {77.0});
    // PLU 77 is on no list, so sending it must not give it a new modified time.
    EXPECT_LT(t.FieldByName("DtModified").AsDateTime(), sent);
    t.Close();
    EXPECT_EQ(after.size(), 2u) << "the mark leaves the rows sent as they were";

    // The list changes between two sends of the same program object. Prices remembered from the
    // first send would still show 1.50 here.
    setLists({{1, -60, 60, {{"1234", "$1.25"}}}});
    const std::vector<std::string> blocks = send(plu);
    EXPECT_EQ(Bytes(blocks[0].begin() + 40, blocks[0].begin() + 44), hex("00 00 01 25"));
}

// Changes only -------------------------------------------------------------------

class ChangesOnly : public SalePrices {
protected:
    tEcrPrg &plu() { return prg("tEcrPrgSam1000Plu"); }
    // The whole PLU file and the changes-only file each have a last-sent mark, and the selection
    // looks at both.
    tEcrPrg &co() { return prg("tEcrPrgSam1000PluCO"); }

    // The PLU codes the changes-only file carries, in order.
    std::vector<Bytes> codesSent()
    {
        // Steps through each block by the current record length, starting after the header, and
        // takes the seven code bytes that open a record. The loop's bound leaves out a tail
        // shorter than a record.
        std::vector<Bytes> codes;
        const int size = co().GetPrgRecSize();
        for (const std::string &block : send(co()))
            for (std::size_t at = 7; at + std::size_t(size) <= block.size(); at += std::size_t(size))
                codes.push_back(Bytes(block.begin() + long(at), block.begin() + long(at) + 7));
        return codes;
    }

    // Writes the code as 14 digits with a space after each pair, the form hex() reads: 1234
    // becomes 00 00 00 00 00 12 34.
    static std::string code(int Code)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%014d", Code);
        std::string out;
        for (int i = 0; i < 14; i += 2)
            out += (i ? " " : "") + std::string(text + i, 2);
        return out;
    }

    // A time on the day of the fixture's clock, which stands at 12:00, so the hours used in the
    // cases below all lie in the past.
    db::Value at(int Hour, int Minute) { return db::Value::DateTime(plat::EncodeDate(2026, 3, 14) + plat::EncodeTime(Hour, Minute, 0, 0)); }
};

TEST_F(ChangesOnly, SendsWhatChangedSinceBothSendsAndWhatIsOnSaleNumberedFromOne)
{
    // A PLU goes when it changed after the whole file's mark and not before the changes-only mark,
    // or when it is on sale now. With the marks at 9 and 10, a change at 10:00 goes and one at
    // 9:30 does not. With them at 10 and 9, a change at 10:00 stays and one at 10:01 goes. A PLU
    // without a modified time counts as unchanged, and PLU 5 goes only because of its list.
    const struct {
        const char *Name;
        int PluSent, CoSent;   // hours of the two marks
        std::vector<Row> Plus;
        std::vector<SaleList> Lists;
        std::vector<int> Sent;
    } cases[] = {
        {"changed at the changes-only mark and after",
         9, 10,
         {{{"Code", 1.0}, {"DtModified", at(10, 0)}}, {{"Code", 2.0}, {"DtModified", at(9, 30)}},
          {{"Code", 3.0}, {"DtModified", at(11, 0)}}, {{"Code", 4.0}},
          {{"Code", 5.0}, {"DtModified", at(8, 0)}}},
         {{1, -60, 60, {{"5", "$1.00"}}}},
         {1, 3, 5}},
        {"changed before the last whole PLU file",
         10, 9,
         {{{"Code", 6.0}, {"DtModified", at(10, 0)}}, {{"Code", 7.0}, {"DtModified", at(9, 30)}},
          {{"Code", 8.0}, {"DtModified", at(10, 1)}}},
         {},
         {8}},
        {"nothing changed and nothing on sale", 10, 10, {{{"Code", 9.0}, {"DtModified", at(9, 0)}}}, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<Row> plus = c.Plus;
        // Numbers start at 100, so they differ from the places the selected rows take in the
        // changes-only file.
        for (std::size_t i = 0; i < plus.size(); ++i)
            plus[i].push_back({"Number", int(100 + i)});
        setRows(plu(), plus);
        setLists(c.Lists);
        plu().SetLastSnt(at(c.PluSent, 0).asDateTime());
        co().SetLastSnt(at(c.CoSent, 0).asDateTime());
        std::vector<Bytes> expected;
        for (int n : c.Sent)
            expected.push_back(hex(code(n)));
        EXPECT_EQ(codesSent(), expected);
        EXPECT_TRUE(rows(co()).empty()) << "the work table is emptied after the send";
    }
    // The last case selects nothing and its send still writes a file, whose four zero bytes are a
    // block count of 0.
    EXPECT_EQ(familytest::fileBytes(file("send")), std::string(4, '\0')) << "a file of no block";
}

// A send only proposes a mark, and ConfirmSent makes it the last-sent time. The test discards one
// send, repeats it and expects the same rows, then confirms the repeat.
TEST_F(ChangesOnly, TheMarksMoveOnlyWhenTheRegisterTookTheWholeSend)
{
    // Both marks are still 0, so these two changes are selected without any sale list.
    setRows(plu(), {{{"Number", 1}, {"Code", 1.0}, {"DtModified", db::Value::DateTime(now() - kSecond)}},
                    {{"Number", 2}, {"Code", 2.0}, {"DtModified", db::Value::DateTime(now() - 2 * kSecond)}}});
    const std::vector<Bytes> first = codesSent();
    EXPECT_EQ(first, (std::vector<Bytes>{hex(code(1)), hex(code(2))}));
    EXPECT_EQ(co().LastSnt(), 0) << "nothing moves before the register took the send";
    ASSERT_TRUE(co().HasPendingSnt());
    const plat::TDateTime selected = co().PendingSnt();

    co().DiscardPendingSnt();   // the register refused a block
    // The second send now starts a minute later. Had the discarded send moved the mark, both
    // changes would lie before it and drop out.
    clock_.advanceMs(60000);
    EXPECT_EQ(codesSent(), first) << "a failed send leaves the same rows for the next one";

    co().ConfirmSent();
    // The confirmed mark belongs to the second send, so it cannot be earlier than the time the
    // first one proposed.
    EXPECT_GE(co().LastSnt(), selected);
    EXPECT_EQ(plu().LastSnt(), 0) << "a changes-only send leaves the whole file's mark";
    // Both changes now lie before the confirmed mark, and no list is running, so nothing is left
    // to send.
    EXPECT_TRUE(codesSent().empty());
}

TEST_F(ChangesOnly, APluOnSaleGoesAtItsSalePriceAndIsMarkedForTheNextSend)
{
    setPlus();
    // With both marks at now and the last change a day back, PLU 1234 can be selected only through
    // its sale list.
    plu().SetLastSnt(now());
    co().SetLastSnt(now());
    setLists({{1, -60, 60, {{"1234", "$1.50"}}}});
    const std::vector<std::string> blocks = send(co());
    ASSERT_EQ(blocks.size(), 1u);
    // One 48-byte record follows the header, because PLU 77 is neither changed nor on sale.
    EXPECT_EQ(blocks[0].size(), 7u + 48);
    EXPECT_EQ(Bytes(blocks[0].begin() + 7, blocks[0].begin() + 14), hex(code(1234)));
    EXPECT_EQ(Bytes(blocks[0].begin() + 40, blocks[0].begin() + 44), hex("00 00 01 50"));
    db::Table &t = plu().OpenPrgTable();
    t.Locate("Code", {1234.0});
    // A time later than both marks set above selects the PLU again, even when no list holds it any
    // more.
    EXPECT_GT(t.FieldByName("DtModified").AsDateTime(), now());
    t.Close();

    setLists({{1, -60, 60, {{"1234", "$1.5x"}}}});
    plat::DeleteFile(file("send"));
    EXPECT_NE(failure([&] { co().PrgFlFromTbl(file("send"), true); }).find("sale list 1"), std::string::npos);
    EXPECT_FALSE(plat::FileExists(file("send")));
    // A send that fails on a price must still empty the work table, just as a finished one does.
    EXPECT_TRUE(rows(co()).empty());
}

// Keyboard -----------------------------------------------------------------------

class KeyboardProgram : public PluPrograms {
protected:
    // The keyboard table starts with its 845 rows, so the helpers below look up and edit keys and
    // add none.
    tEcrPrg &keyboard() { return prg("tEcrPrgSam1000Keyboard"); }

    // The register's two blocks of keys 1 to 845 whose values are Values
    // (the others 00 01), as a send.
    static std::vector<std::string> blocks(const std::map<int, const char *> &Values)
    {
        // The blocks are returned as strings, the form send() gives, so a received keyboard can be
        // compared directly with what goes back. The cut after 3 * 338 bytes puts three levels in
        // the first block and two in the second.
        Bytes keys;
        for (int n = 1; n <= 845; ++n) {
            const auto it = Values.find(n);
            const Bytes v = hex(it == Values.end() ? "00 01" : it->second);
            keys.insert(keys.end(), v.begin(), v.end());
        }
        const Bytes first = cat({hex("01 00 10 00 00 02 00"), Bytes(keys.begin(), keys.begin() + 3 * 338)});
        const Bytes second = cat({hex("02 00 10 03 00 04 00"), Bytes(keys.begin() + 3 * 338, keys.end())});
        return {std::string(first.begin(), first.end()), std::string(second.begin(), second.end())};
    }

    // Gives the key a look unlike the defaults, so that a test can tell a key that was kept from
    // one that was reset.
    void style(int Number, int Code, const char *Title)
    {
        db::Table &t = keyboard().OpenPrgTable();
        // A failure here leaves only this helper; the test that called it runs on.
        ASSERT_TRUE(t.Locate("Number", {Number}));
        t.Edit();
        t.FieldByName("Key Code").SetAsInteger(Code);
        t.FieldByName("Title").SetAsString(Title);
        t.FieldByName("Color").SetAsInteger(255);
        t.FieldByName("FontName").SetAsString("Courier");
        t.FieldByName("FontBold").SetAsBoolean(true);
        t.FieldByName("Picture").SetAsBytes("BMP");
        t.Post();
        t.Close();
    }

    Snapshot key(int Number)
    {
        // Each call reads the table anew, so the result shows the key after the latest step. A
        // number not found gives an empty snapshot.
        for (const Snapshot &s : rows(keyboard()))
            if (s.at("Number") == std::to_string(Number))
                return s;
        return {};
    }
};

TEST_F(KeyboardProgram, AReceivedKeyboardUpdatesTheKeysInPlaceAndGoesBackAsItCame)
{
    style(1, 5, "CASH");
    style(2, 5, "CHECK");
    style(600, 7, "SALAD");
    // The register holds a code plus one. 00 06 is therefore code 5, which key 1 already has,
    // while 00 01 sets key 2 to 0, 00 00 sets key 3 to -1 and 02 00 sets key 600 to 511.
    const std::vector<std::string> fromRegister = blocks({{1, "00 06"}, {2, "00 01"}, {3, "00 00"}, {600, "02 00"}});
    receive(keyboard(), fromRegister);

    EXPECT_EQ(rows(keyboard()).size(), 845u);
    // The code of key 1 did not change, so its title, colour and font must survive the receive.
    const Snapshot kept = key(1);
    EXPECT_EQ(kept.at("Key Code"), "5");
    EXPECT_EQ(kept.at("Title"), "CASH");
    EXPECT_EQ(kept.at("Color"), "255");
    EXPECT_EQ(kept.at("FontBold"), "True");
    // A new code makes the old title wrong. The title is set again from the code, here Numeric 1
    // for code 0, and colour and font return to the defaults; only the picture stays. Codes -1 and
    // kNluPlu get an empty title.
    const Snapshot numeric = key(2);
    EXPECT_EQ(numeric.at("Key Code"), "0");
    EXPECT_EQ(numeric.at("Title"), "Numeric 1");
    EXPECT_EQ(numeric.at("Color"), "12632256");
    EXPECT_EQ(numeric.at("FontName"), "Arial");
    EXPECT_EQ(numeric.at("FontBold"), "False");
    EXPECT_EQ(numeric.at("Picture"), key(1).at("Picture")) << "a changed key keeps its picture";
    EXPECT_EQ(key(3).at("Key Code"), "-1");
    EXPECT_EQ(key(3).at("Title"), "");
    EXPECT_EQ(key(600).at("Key Code"), std::to_string(tEcrPrgSam1000Keyboard::kNluPlu));
    EXPECT_EQ(key(600).at("Title"), "");

    // The send must rebuild both blocks byte for byte, headers included, so no received key was
    // altered on the way through the table.
    EXPECT_EQ(send(keyboard()), fromRegister);
}

TEST_F(KeyboardProgram, AReceiveThatFailsOrBringsNothingLeavesEveryKey)
{
    style(1, 5, "CASH");
    const std::vector<Snapshot> before = rows(keyboard());
    // A file without blocks is a receive that brought nothing. It must end without an error and
    // must not clear the keys.
    WriteBlockFile(file("recv"), {0, {}});
    keyboard().PrgFlToTbl(file("recv"));
    EXPECT_EQ(rows(keyboard()), before);

    // Four records in a block of at most three.
    WriteBlockFile(file("recv"), {1, {receivedBlock(Bytes(4 * 338, 0), 1)}});
    // The block is refused as a whole, so not even its first three records may reach the table.
    EXPECT_THROW(keyboard().PrgFlToTbl(file("recv")), ERecMismatch);
    EXPECT_EQ(rows(keyboard()), before);
}

TEST_F(KeyboardProgram, AKeyboardWithAKeyMissingIsNotSent)
{
    db::Table &t = keyboard().OpenPrgTable();
    ASSERT_TRUE(t.Locate("Number", {400}));
    // A key is known to the register only by its position, so a gap would move the keys after it.
    // The send has to stop and name the missing key.
    t.Delete();
    t.Close();
    const std::string message = failure([&] { keyboard().PrgFlFromTbl(file("send"), true); });
    EXPECT_NE(message.find("key 400"), std::string::npos) << message;
    EXPECT_FALSE(plat::FileExists(file("send")));
}

// Status groups ------------------------------------------------------------------

TEST_F(PluPrograms, AStatusGroupBlockOfMoreRecordsThanItTakesStoresNothing)
{
    tEcrPrg &groups = prg("tEcrPrgSam1000PluStatusGrp324");
    // The named row shows whether the failed receive cleared or overwrote the table.
    setRows(groups, {{{"Number", 1}, {"Descriptor", "KEEP"}}});
    const std::vector<Snapshot> before = rows(groups);
    // A block takes 31 groups of 41 bytes, and this one holds 32.
    WriteBlockFile(file("recv"), {1, {receivedBlock(sent(Bytes(32 * 41, 0)), 1)}});
    EXPECT_THROW(groups.PrgFlToTbl(file("recv")), ERecMismatch);
    EXPECT_EQ(rows(groups), before);
}

// Options and words -----------------------------------------------------------------

TEST_F(PluPrograms, AnOptionRecordComesBackWithOnlyTheBitsItsFirmwareKnows)
{
    // Each case receives a record with one byte set and sends it back. 5A is 52 with bit 3 added,
    // which is no flag in that program, so 52 returns. The 0A of the report print options loses
    // bit 1 in the 324 program and keeps it in 345, which has a flag there.
    const struct {
        const char *Class;
        int At;
        const char *Received, *Sent;
    } cases[] = {
        {"tEcrPrgSam1000PrintOption324", 3, "5A", "52"},
        {"tEcrPrgSam1000RptPrintOption324", 2, "0A", "08"},
        {"tEcrPrgSam1000RptPrintOption345", 2, "0A", "0A"},
        {"tEcrPrgSam1000TaxOption324", 0, "50", "50"},
        {"tEcrPrgSam1000TaxOption324", 3, "FF", "01"},
        {"tEcrPrgSam1000SModeOption324", 0, "62", "62"},
        {"tEcrPrgSam1000ReportOption324", 4, "FF", "20"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Class) + " byte " + std::to_string(c.At));
        tEcrPrg &p = prg(c.Class);
        Bytes record(std::size_t(p.GetPrgRecSize()), 0);
        record[std::size_t(c.At)] = hex(c.Received)[0];
        WriteBlockFile(file("recv"), {1, {receivedBlock(sent(record), 1)}});
        p.PrgFlToTbl(file("recv"));
        const std::vector<std::string> blocks = send(p);
        ASSERT_EQ(blocks.size(), 1u);
        // The other bytes must return as zero, so a flag stored in the wrong byte shows up as
        // well.
        Bytes expected(record.size(), 0);
        expected[std::size_t(c.At)] = hex(c.Sent)[0];
        EXPECT_EQ(Bytes(blocks[0].begin() + 7, blocks[0].end()), expected);
    }
}

TEST_F(PluPrograms, CodesAndFlagsOfTheNonPluAndStatusGroupTablesShowTheirWords)
{
    // A code without a word, such as 3 in Content F2, shows as empty text and not as a number. A
    // flag has a word for both states, so false shows Active or Optional.
    const struct {
        const char *Class, *Column;
        db::Value Value;
        const char *Shown;
    } cases[] = {
        {"tEcrPrgSam1000NonPLU", "Content F2", 2, "Quantity"},
        {"tEcrPrgSam1000NonPLU", "Content F2", 3, ""},
        {"tEcrPrgSam1000PluStatusGrp", "Inactive", true, "Inactive"},
        {"tEcrPrgSam1000PluStatusGrp047", "Inactive", false, "Active"},
        {"tEcrPrgSam1000PluStatusGrp", "Non Add", true, "Compulsory"},
        {"tEcrPrgSam1000PluStatusGrp047", "Validation", false, "Optional"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Class) + " " + c.Column);
        db::Table &t = prg(c.Class).OpenPrgTable();
        t.Edit();
        t.FieldByName(c.Column).SetValue(c.Value);
        EXPECT_EQ(t.FieldByName(c.Column).DisplayText(), c.Shown);
        // The edit is dropped once the text has been read, so no case changes the stored row.
        t.Cancel();
        t.Close();
    }
    // A typed word sets the first code whose word holds the whole text.
    db::Table &t = prg("tEcrPrgSam1000NonPLU").OpenPrgTable();
    for (const auto &[typed, code] : std::vector<std::pair<const char *, int>>{
             {" weight ", 1}, {"i", 0}, {"t", 1}, {"qua", 2}, {"price weight", 1}}) {
        SCOPED_TRACE(typed);
        t.Edit();
        // Each round starts from code 1, so typing i has to move the field to 0 and qua to 2. The
        // match ignores case, as qua finds Quantity.
        t.FieldByName("Content F2").SetAsInteger(1);
        t.FieldByName("Content F2").SetText(typed);
        EXPECT_EQ(t.FieldByName("Content F2").AsInteger(), code);
        t.Cancel();
    }
    t.Close();
}

} // namespace
