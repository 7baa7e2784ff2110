// The places of the programs whose register numbers the records by their
// place: from the fixed counts of the register's files, from its memory read at logon
// (and what stands while no logon brought it), by the record's own code;
// and the kitchen printer routing, whose rows fill the slots of a register
// by their place.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/block_file.h"
#include "models/sam1000/programs/plu_programs.h"
#include "models/sam1000/programs/programs.h"
#include "models/sam1000/tests/sam1000_fixture.h"
#include "platform/core/paths.h"
#include "platform/db/table.h"
#include "testsupport/family/family_suite.h"

namespace {

using namespace sam1000test;
using familytest::Row;

// The memory sizes a logon gave: nothing when none did.
using TLogon = std::function<void(TSam1000MemoryParams &)>;

class Sam1000Places : public ModelTest {
protected:
    void logon(const TLogon &Sizes)
    {
        if (!Sizes)
            return;
        TSam1000MemoryParams params;
        params.LinesWLU = 8;
        Sizes(params);
        model_->SetMemoryParams(params);
    }
    // Sends the table's rows; 0 when sent, else the row refused (and its
    // column in Column).
    std::int64_t refusedRow(tEcrPrg &Prg, const std::vector<Row> &Rows, std::string &Column)
    {
        familytest::fill(Prg.OpenPrgTable(), Rows);
        plat::DeleteFile(file("send"));
        try {
            Prg.PrgFlFromTbl(file("send"), true);
            return 0;
        } catch (const EPrgConvertError &e) {
            EXPECT_FALSE(plat::FileExists(file("send"))) << e.what();
            Column = e.Column;
            return e.Row;
        }
    }
};

std::vector<Row> numbered(const char *Column, int Count)
{
    std::vector<Row> rows;
    for (int n = 1; n <= Count; ++n)
        rows.push_back({{Column, n}});
    return rows;
}

TEST_F(Sam1000Places, EachProgramNumberedByPlaceHasTheRegistersPlaces)
{
    const struct {
        const char *Class;
        TLogon Logon;
        const char *Column;
        std::optional<std::int64_t> Greatest;
        bool OrderOnly;
        // The last place a clerk types, where the program's grid shows fewer.
        std::optional<std::int64_t> Shown = std::nullopt;
    } cases[] = {
        // Fixed counts, the same for every register of the family.
        {"tEcrPrgSam1000FunctionKeys", {}, "Key Number", 253, false},
        {"tEcrPrgSam1000FunctionKeys324", {}, "Key Number", 253, false},
        {"tEcrPrgSam1000PrntDrvr", {}, "Number", 21, false},
        {"tEcrPrgSam1000NonPLU", {}, "Number", 11, false},
        {"tEcrPrgSam1000Nlu", {}, "NLU Num", 845, false},
        {"tEcrPrgSam1000KpTimePeriod", {}, "Period", 4, false},
        // One text a place: a report message a totalizer, as many error
        // messages and descriptors as their grids show.
        {"tEcrPrgSam1000EmplRptMsg", {}, "Number", 118, false, 101},
        {"tEcrPrgSam1000FinancialRptMsg", {}, "Number", 143, false},
        {"tEcrPrgSam1000ErrorMsg", {}, "Number", 184, false},
        {"tEcrPrgSam1000SysDescriptor", {}, "Number", 111, false},
        // No count given: the column bounds the number.
        {"tEcrPrgSam1000Group", {}, "Number", std::nullopt, false},
        {"tEcrPrgSam1000Macro", {}, "Macro Num", std::nullopt, false},
        {"tEcrPrgSam1000Employee", {}, "Number", std::nullopt, false},
        // Found by the PLU code the record carries: the number orders the rows.
        {"tEcrPrgSam1000Plu", {}, "Number", std::nullopt, true},
        {"tEcrPrgSam1000PluCO", {}, "Number", std::nullopt, true},
        {"tEcrPrgSam1000PluStock", {}, "Number", std::nullopt, true},
        {"tEcrPrgSam1000PluStkMinimum", {}, "Number", std::nullopt, true},
        // Counted by the register's memory; a logon that brought no count
        // (0, as a register that sent nothing leaves it) says nothing, and
        // the most its memory allocation takes stands.
        {"tEcrPrgSam1000WLU", {}, "Number", 999, false},
        {"tEcrPrgSam1000WLU", [](TSam1000MemoryParams &) {}, "Number", 999, false},
        {"tEcrPrgSam1000WLU", [](TSam1000MemoryParams &P) { P.WLU = 20; }, "Number", 20, false},
        {"tEcrPrgSam1000WLU", [](TSam1000MemoryParams &P) { P.WLU = 5000; }, "Number", 999, false},
        {"tEcrPrgSam1000TimePeriod", {}, "Number", 96, false},
        {"tEcrPrgSam1000TimePeriod", [](TSam1000MemoryParams &P) { P.TimePeriods = 48; }, "Number", 48, false},
        {"tEcrPrgSam1000ProdMixGroup", {}, "Number", 999, false},
        {"tEcrPrgSam1000ProdMixGroup", [](TSam1000MemoryParams &P) { P.PMixGroups = 30; }, "Number", 30, false},
        {"tEcrPrgSam1000ProdMixTimePeriod", [](TSam1000MemoryParams &) {}, "Number", 96, false},
        {"tEcrPrgSam1000ProdMixTimePeriod", [](TSam1000MemoryParams &P) { P.PMixTimePeriods = 24; }, "Number", 24,
         false},
        {"tEcrPrgSam1000MandM", {}, "Number", 352, false},
        {"tEcrPrgSam1000MandM", [](TSam1000MemoryParams &P) { P.NumMandM = 12; }, "Number", 12, false},
        {"tEcrPrgSam1000MandM", [](TSam1000MemoryParams &P) { P.NumMandM = 400; }, "Number", 352, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Class) + (c.Logon ? " after a logon" : " before a logon") + ", greatest " +
                     (c.Greatest ? std::to_string(*c.Greatest) : std::string("the column's")));
        ownPrograms_.clear();
        model_.reset(CreateComponent<tEcrSam1000V388>(nullptr));
        logon(c.Logon);
        const std::optional<TNumberPlaces> places = prg(c.Class).NumberPlaces();
        ASSERT_TRUE(places);
        EXPECT_EQ(places->Column, c.Column);
        EXPECT_EQ(places->Least, 1);
        EXPECT_EQ(places->Greatest, c.Greatest);
        EXPECT_EQ(places->OrderOnly, c.OrderOnly);
        EXPECT_EQ(places->GreatestShown, c.Shown);
    }
    // The routing's rows fill slots, checked by their keys.
    EXPECT_FALSE(prg("tEcrPrgSam1000KpRouting").NumberPlaces());
}

// A table of more records than the register's memory gives the program is
// refused at the first row beyond them, by row and number column, before
// any block; as many as it gives go.
TEST_F(Sam1000Places, ASendBeyondTheRegistersCountIsRefusedByRow)
{
    const struct {
        const char *Class;
        TLogon Logon;
        int Rows;
        std::int64_t Refused;
    } cases[] = {
        {"tEcrPrgSam1000WLU", [](TSam1000MemoryParams &P) { P.WLU = 2; }, 3, 3},
        {"tEcrPrgSam1000WLU", [](TSam1000MemoryParams &P) { P.WLU = 2; }, 2, 0},
        {"tEcrPrgSam1000TimePeriod", [](TSam1000MemoryParams &P) { P.TimePeriods = 48; }, 96, 49},
        {"tEcrPrgSam1000TimePeriod", [](TSam1000MemoryParams &) {}, 96, 0},
        {"tEcrPrgSam1000TimePeriod", {}, 97, 97},
        {"tEcrPrgSam1000ProdMixGroup", [](TSam1000MemoryParams &P) { P.PMixGroups = 2; }, 3, 3},
        {"tEcrPrgSam1000ProdMixTimePeriod", [](TSam1000MemoryParams &P) { P.PMixTimePeriods = 4; }, 5, 5},
        {"tEcrPrgSam1000ProdMixTimePeriod", [](TSam1000MemoryParams &P) { P.PMixTimePeriods = 4; }, 4, 0},
        {"tEcrPrgSam1000NonPLU", {}, 12, 12},
        {"tEcrPrgSam1000PrntDrvr", {}, 22, 22},
        // Rows beyond what a grid shows go, as received.
        {"tEcrPrgSam1000EmplRptMsg", {}, 118, 0},
        {"tEcrPrgSam1000EmplRptMsg", {}, 119, 119},
        {"tEcrPrgSam1000FinancialRptMsg", {}, 143, 0},
        {"tEcrPrgSam1000FinancialRptMsg", {}, 144, 144},
        {"tEcrPrgSam1000ErrorMsg", {}, 184, 0},
        {"tEcrPrgSam1000ErrorMsg", {}, 185, 185},
        {"tEcrPrgSam1000SysDescriptor", {}, 111, 0},
        {"tEcrPrgSam1000SysDescriptor", {}, 112, 112},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Class) + ", " + std::to_string(c.Rows) + " rows");
        ownPrograms_.clear();
        model_.reset(CreateComponent<tEcrSam1000V388>(nullptr));
        logon(c.Logon);
        tEcrPrg &p = prg(c.Class);
        std::vector<Row> rows = numbered(p.NumberPlaces()->Column.c_str(), c.Rows);
        // A printer driver goes with its codes.
        if (std::string(c.Class) == "tEcrPrgSam1000PrntDrvr")
            for (Row &r : rows) {
                for (int n = 1; n <= 11; ++n)
                    for (const char *kind : {"Start", "Cancel"})
                        r.push_back({kind + std::string(n < 10 ? "0" : "") + std::to_string(n), 0});
                r.push_back({"Num Start03", "0"});
            }
        std::string column;
        EXPECT_EQ(refusedRow(p, rows, column), c.Refused);
        if (c.Refused) {
            EXPECT_EQ(column, p.NumberPlaces()->Column);
        }
    }
}

// The rows of a routing table fill the 40 slots of each register in table
// order, whatever their keys: a register, period or route left without its
// row before later ones is refused by row and key column before any block;
// rows missing only from the end of the last register leave its last slots 0.
TEST_F(Sam1000Places, ARoutingRowGoesOnlyToTheSlotItsKeyNames)
{
    const auto routingRows = [](int Registers, int Skip) {
        std::vector<Row> rows;
        for (int slot = 0; slot < Registers * 40; ++slot)
            if (slot != Skip)
                rows.push_back({{"Register Number", slot / 40 + 1},
                                {"Period Number", slot % 40 / 10 + 1},
                                {"Route", slot % 10 + 1},
                                {"Sys Printer", slot % 99}});
        return rows;
    };
    std::vector<Row> thirdForSecond = routingRows(2, -1);
    for (std::size_t i = 40; i < 80; ++i)
        thirdForSecond[i][0].second = 3;
    const struct {
        const char *What;
        std::vector<Row> Rows;
        std::int64_t Refused;
        const char *Column;
    } cases[] = {
        {"two whole registers", routingRows(2, -1), 0, ""},
        {"the last register short of its last routes", routingRows(2, 79), 0, ""},
        {"a route left out", routingRows(2, 4), 5, "Route"},
        {"a period left out", [&] {
             std::vector<Row> rows = routingRows(2, -1);
             rows.erase(rows.begin() + 10, rows.begin() + 20);
             return rows;
         }(),
         11, "Period Number"},
        {"register 3 after register 1", thirdForSecond, 41, "Register Number"},
    };
    tEcrPrg &p = prg("tEcrPrgSam1000KpRouting");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        std::string column;
        EXPECT_EQ(refusedRow(p, c.Rows, column), c.Refused);
        if (c.Refused) {
            EXPECT_EQ(column, c.Column);
        }
    }
    // The whole registers go as they are: slot k of a register from row k.
    std::string none;
    ASSERT_EQ(refusedRow(p, routingRows(2, -1), none), 0);
    const TBlockFileData sent = ReadBlockFile(file("send"));
    ASSERT_EQ(sent.Blocks.size(), 1u);
    ASSERT_EQ(sent.Blocks[0].size(), 7u + 2 * 400);
    for (int slot : {0, 13, 39, 40, 79})
        EXPECT_EQ(int(std::uint8_t(sent.Blocks[0][std::size_t(7 + slot * 10)])), (slot % 99) / 10 * 16 + slot % 99 % 10)
            << slot;
}

} // namespace
