/*
 * Holds the layout checks to what they must report, by running sound and faulty record layouts
 * against one small table. The table and the coded and local lists are shared: problems() puts a
 * layout together with them, while the tests that change a list call LayoutProblems themselves.
 * Problems come back as texts, so the expected wording is part of what is tested. The last tests
 * try column patterns and number ranges on their own, without that table.
 */
#include <gtest/gtest.h>

#include "framework/table_def.h"
#include "testsupport/family/layout_check.h"

namespace familytest {
namespace {

using C = TRecordCodec;

// Built on the first call and kept until the program ends, so the address handed to LayoutProblems
// stays valid.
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

// The short form for a layout in a record of 20 bytes, with nothing listed as uncarried or shared.
// The final true asks that each column be accounted for; a partial layout therefore brings
// problems for the columns it leaves out.
std::vector<std::string> problems(TRecordLayout Layout, int RecSize = 20)
{
    return LayoutProblems({Layout, &table(), RecSize, "Number", coded, local, {}, {}, true});
}

TEST(LayoutCheck, ASoundLayoutHasNoProblem)
{
    // Three fields share byte 12 without touching: Taxed is bit 0, Open bit 1 and Kind the three
    // bits from bit 2, its length counting bits and not bytes. The repeated field puts Key 01 to
    // Key 03 at bytes 13, 15 and 17, one byte each with a stride of 2.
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
    // The bit overlap comes from Kind's bits 2 to 4 meeting Taxed at bit 3. In the last case the
    // repeats start at bytes 15, 17 and 19 with two bytes each, so Key 03 would need byte 20 while
    // the record ends at byte 19; the fault must name that repeat and not the first.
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
        // The problem is searched for among the others, since these short layouts leave columns
        // out and those are reported too.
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
    // Of the eleven columns, Number, Name, Status and Note are accounted for, which leaves Price,
    // Taxed, Open, Kind and the three keys. The count also covers Key 02, which the loop does not
    // name.
    EXPECT_EQ(found.size(), 7u);

    // Columns another class moves in the same table file, or listed by a prefix.
    const char *const codedKeys[] = {"Status", "Key *"};
    // "Key *" accounts for the three keys and the shared list for the other four of the seven, so
    // no problem is left.
    EXPECT_TRUE(LayoutProblems({layout, &table(), 20, "Number", codedKeys, local, {}, {"Price", "Taxed", "Open", "Kind"},
                                true})
                    .empty());
}

// A column the record does not carry is one of the table's that neither
// travels by the layout nor is converted in code.
TEST(LayoutCheck, AnUncarriedColumnIsTheTablesAndTravelsNot)
{
    const TRecordField layout[] = {{0, 8, C::TextTilde, "Name"}};
    // Price is the one proper entry: a column of the table that is neither in the layout nor
    // coded. Name travels by the layout and Status by code.
    const char *const uncarried[] = {"Price", "Nmae", "Name", "Status"};
    const std::vector<std::string> found =
        LayoutProblems({layout, &table(), 20, "Number", coded, local, uncarried, {}, false});
    // The whole list is compared. Taxed, Open and the others left out are not reported here
    // because the final argument is false.
    EXPECT_EQ(found, (std::vector<std::string>{"uncarried column \"Nmae\": not a column of the table",
                                                "uncarried column \"Name\": travels all the same",
                                                "uncarried column \"Status\": travels all the same"}));
}

// A listed column is a name, or a pattern whose "*" stands for any text.
TEST(LayoutCheck, AStarInAListedColumnStandsForAnyText)
{
    // A star may stand for no text at all, as "Key " and "FlKey" show, and case counts. The text
    // on both sides of it must be there in full: "Tax*Tax" needs at least six letters, so "Tax"
    // cannot serve as both ends.
    const struct {
        const char *pattern, *column;
        bool matches;
    } cases[] = {
        {"Code", "Code", true},          {"Code", "Codes", false},        {"Code", "code", false},
        {"Key *", "Key 01", true},       {"Key *", "Key ", true},         {"Key *", "Keys 01", false},
        {"* Amt", "NetSale Amt", true},  {"* Amt", "NetSale Cnt", false}, {"Fl*Key", "FlKey", true},
        {"Fl*Key", "FL 1 Key", false},   {"Fl*Key", "Fl 1 Key 1", false}, {"*", "Anything", true},
        {"Tax*Tax", "Tax", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ColumnMatches(c.pattern, c.column), c.matches) << c.pattern << " / " << c.column;
}

// A number column that cannot keep its field's least or greatest value is
// named with both ranges; one that keeps them, or a text column, is not.
TEST(LayoutCheck, ANumberColumnNarrowerThanItsFieldIsNamed)
{
    // The field's range follows from its bytes and codec. Two unsigned bytes reach 65535, past a
    // Smallint's 32767, but signed they fit it exactly. Four signed BCD bytes hold seven digits
    // and a sign, hence 9999999. Eight BCD bytes hold 16 digits where a Float column keeps 15;
    // seven bytes hold 14 and fit. Four bytes with two decimals reach 42949672.95, well inside
    // Currency.
    const struct {
        TRecordField field;
        db::FieldType type;
        const char *problem;   // nil: none
    } cases[] = {
        {{0, 2, C::BinLE, "Break 1"}, db::ftSmallint,
         "Break 1: its Smallint column keeps -32768 to 32767, its field 0 to 65535"},
        {{0, 2, C::BinLE, "Break 1"}, db::ftInteger, nullptr},
        {{0, 2, C::BinLESigned, "Break 1"}, db::ftSmallint, nullptr},
        {{0, 4, C::BinBE, "Code"}, db::ftInteger,
         "Code: its Integer column keeps -2147483648 to 2147483647, its field 0 to 4294967295"},
        {{0, 4, C::BinBE, "Code"}, db::ftFloat, nullptr},
        {{0, 4, C::BcdSigned, "Code"}, db::ftSmallint,
         "Code: its Smallint column keeps -32768 to 32767, its field -9999999 to 9999999"},
        {{0, 8, C::Bcd, "Code"}, db::ftFloat,
         "Code: its Float column keeps -999999999999999 to 999999999999999, its field 0 to 9999999999999999"},
        {{0, 7, C::Bcd, "Code"}, db::ftFloat, nullptr},
        {{0, 4, C::BinLE, "Price", 2, TRecordScale::Truncate}, db::ftCurrency, nullptr},
        {{0, 8, C::BinLE, "Price", 2, TRecordScale::Truncate}, db::ftCurrency,
         "Price: its Currency column keeps -9999999999999.99 to 9999999999999.99, its field 0.00 to "
         "922337203685477.58"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.field.Column) + " " + std::string(db::FieldTypeName(c.type)));
        db::FieldDef column;
        column.Name = c.field.Column;
        column.DataType = c.type;
        // The range is worked out from the record field by FieldTypedRule, so a change there shows
        // in these cases too.
        const std::optional<std::string> problem = ColumnRangeProblem(column, FieldTypedRule(c.field));
        EXPECT_EQ(problem, c.problem ? std::optional<std::string>(c.problem) : std::nullopt);
    }
    db::FieldDef text;
    text.Name = "Code";
    text.DataType = db::ftString;
    EXPECT_EQ(ColumnRangeProblem(text, TTypedRule{.Least = 0, .Greatest = 99, .Digits = true}), std::nullopt);
}

} // namespace
} // namespace familytest
