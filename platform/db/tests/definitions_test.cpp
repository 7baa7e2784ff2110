/*
 * Checks the plain data types beneath the tables, with no table files involved: field type codes,
 * index definitions and value conversions.
 */
#include <gtest/gtest.h>

#include "platform/core/datetime.h"
#include "platform/db/definitions.h"
#include "platform/db/value.h"

using namespace db;

TEST(FieldTypes, ParadoxCodesRoundTrip)
{
    const std::pair<int, FieldType> codes[] = {
        {257, ftString}, {258, ftFloat},    {259, ftCurrency}, {260, ftDate},     {261, ftSmallint},
        {262, ftMemo},   {263, ftBlob},     {264, ftFmtMemo},  {265, ftParadoxOle}, {266, ftGraphic},
        {267, ftInteger}, {268, ftTime},    {269, ftDateTime}, {270, ftBoolean},  {271, ftAutoInc},
        {272, ftBytes},  {273, ftBCD},
    };
    // Each pair is checked in both directions, so two codes sharing a type would fail.
    for (const auto &[code, type] : codes) {
        EXPECT_EQ(FieldTypeFromParadoxCode(code), type) << code;
        EXPECT_EQ(ParadoxTypeCode(type), code) << code;
    }
    // 256 lies just below the first known code; unknown codes give ftUnknown instead of an error.
    EXPECT_EQ(FieldTypeFromParadoxCode(256), ftUnknown);
    EXPECT_EQ(FieldTypeFromParadoxCode(999), ftUnknown);
}

TEST(Definitions, IndexLookupByNameAndFields)
{
    IndexDefs defs;
    defs.Add("", "Poll Id;EcrRptClass", ixPrimary | ixUnique);
    defs.Add("Machine Id", "Machine Id; Poll Date", ixCaseInsensitive);
    defs.Add("Poll Date", "Poll Date");
    EXPECT_EQ(defs.Find("")->Fields, "Poll Id;EcrRptClass");
    EXPECT_EQ(defs.Find("machine id")->Name, "Machine Id");
    EXPECT_EQ(defs.Find("nope"), nullptr);
    // A match needs the leading fields of an index: "poll id" begins the unnamed one, whereas
    // "EcrRptClass" comes second there and finds nothing.
    EXPECT_EQ(defs.FindForFields("poll id")->Name, "");
    EXPECT_EQ(defs.FindForFields("Poll Date")->Name, "Poll Date");
    EXPECT_EQ(defs.FindForFields("Machine Id")->Name, "Machine Id");
    EXPECT_EQ(defs.FindForFields("EcrRptClass"), nullptr);
    // Blanks around names are trimmed and empty parts dropped.
    EXPECT_EQ(SplitFieldNames(" A ;B;; C"), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(Values, ConversionsBetweenKinds)
{
    EXPECT_TRUE(Value().isNull());
    EXPECT_EQ(Value("42").asInteger(), 42);
    EXPECT_DOUBLE_EQ(Value("1,234.5").asFloat(), 1234.5);
    EXPECT_EQ(Value(19.99).asString(), "19.99");
    EXPECT_TRUE(Value("true").asBoolean());
    EXPECT_FALSE(Value("F").asBoolean());
    EXPECT_EQ(Value(true).asString(), "True");
    // Text dates are read month first, so this is March 1.
    EXPECT_DOUBLE_EQ(Value("3/1/2001").asDateTime(), plat::EncodeDate(2001, 3, 1));
    EXPECT_THROW(Value("abc").asInteger(), plat::EConvertError);
    EXPECT_THROW(Value("1x").asFloat(), plat::EConvertError);
    // The explicit length keeps the leading zero byte, which would otherwise end the string at
    // once.
    EXPECT_EQ(Value::Bytes(std::string("\0\1", 2)).raw().size(), 2u);
}
