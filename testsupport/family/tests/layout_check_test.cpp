#include <gtest/gtest.h>

#include "framework/table_def.h"
#include "testsupport/family/layout_check.h"

namespace familytest {
namespace {

using C = TRecordCodec;

const db::TableDef &table()
{
    static const db::TableDef def = TTableDefBuilder()
                                        .Columns({{"Number", db::ftInteger},
                                                  {"Name", db::ftString, 8},
                                                  {"Price", db::ftCurrency},
                                                  {"Taxed", db::ftBoolean},
                                                  {"Open", db::ftBoolean},
                                                  {"Kind", db::ftSmallint},
                                                  {"Note", db::ftString, 30},
                                                  {"Status", db::ftBytes, 2}})
                                        .Columns(NumberedColumns("Key ", 1, 3, 2, db::ftSmallint))
                                        .Def();
    return def;
}

const char *const coded[] = {"Status"};
const char *const local[] = {"Note"};

std::vector<std::string> problems(TRecordLayout Layout, int RecSize = 20)
{
    return LayoutProblems({Layout, &table(), RecSize, "Number", coded, local, {}, true});
}

TEST(LayoutCheck, ASoundLayoutHasNoProblem)
{
    const TRecordField layout[] = {
        {0, 8, C::TextTilde, "Name"},
        {8, 4, C::BcdSigned, "Price", 2, TRecordScale::Truncate},
        {12, 1, C::Bit, "Taxed", 0},
        {12, 1, C::Bit, "Open", 1},
        {12, 3, C::Bits, "Kind", 2},
        {.Pos = 13, .Len = 1, .Codec = C::BinBE, .Column = "Key ", .Count = 3, .Stride = 2, .Digits = 2},
    };
    EXPECT_EQ(problems(layout), std::vector<std::string>{});
}

TEST(LayoutCheck, EachFaultIsNamedWithItsRow)
{
    const struct {
        std::vector<TRecordField> layout;
        std::string problem;
    } cases[] = {
        {{{0, 8, C::TextTilde, "Name"}, {6, 4, C::BcdSigned, "Price", 2, TRecordScale::Truncate}},
         "row (6, 4, \"Price\"): overlaps row (0, 8, \"Name\") at byte 6"},
        {{{12, 1, C::Bit, "Taxed", 3}, {12, 3, C::Bits, "Kind", 2}},
         "row (12, 3, \"Kind\"): overlaps row (12, 1, \"Taxed\") at byte 12"},
        {{{0, 2, C::BinBE, "Nmae"}}, "row (0, 2, \"Nmae\"): no column \"Nmae\" in the table"},
        {{{0, 1, C::Bit, "Kind", 0}}, "row (0, 1, \"Kind\"): the column's type does not take the codec's values"},
        {{{0, 9, C::Text, "Name"}}, "row (0, 9, \"Name\"): the column's type does not take the codec's values"},
        {{{0, 4, C::BinBE, "Price", 2, TRecordScale::Nearest}, {18, 4, C::BinBE, "Kind"}},
         "row (18, 4, \"Kind\"): beyond the record of 20 bytes"},
        {{{.Pos = 15, .Len = 2, .Codec = C::BinBE, .Column = "Key ", .Count = 3, .Stride = 2, .Digits = 2}},
         "row (15, 2, \"Key 03\"): beyond the record of 20 bytes"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.problem);
        const std::vector<std::string> found = problems(c.layout);
        EXPECT_NE(std::find(found.begin(), found.end(), c.problem), found.end()) << ::testing::PrintToString(found);
    }
}

TEST(LayoutCheck, EveryColumnMustTravelOrBeCodedLocalOrShared)
{
    const TRecordField layout[] = {{0, 8, C::TextTilde, "Name"}};
    const std::vector<std::string> found = problems(layout);
    for (const char *column : {"Price", "Taxed", "Open", "Kind", "Key 01", "Key 03"})
        EXPECT_NE(std::find(found.begin(), found.end(),
                            std::string("column \"") + column + "\": neither travels, nor is coded, local or shared"),
                  found.end())
            << column;
    EXPECT_EQ(found.size(), 7u);

    // Columns another class moves in the same table file, or listed by a prefix.
    const char *const codedKeys[] = {"Status", "Key *"};
    EXPECT_TRUE(LayoutProblems({layout, &table(), 20, "Number", codedKeys, local, {"Price", "Taxed", "Open", "Kind"},
                                true})
                    .empty());
}

} // namespace
} // namespace familytest
