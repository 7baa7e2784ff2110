#include <gtest/gtest.h>

#include <memory>

#include "framework/ecr_prg.h"
#include "framework/record_layout.h"
#include "framework/tests/test_model.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace fwtest {
namespace {

const TRecordField kLayout[] = {
    {0, 2, TRecordCodec::Bcd, "Code"},
    {2, 3, TRecordCodec::BcdSigned, "Qty"},
    {5, 3, TRecordCodec::BcdDate, "Day", 1},
    {8, 2, TRecordCodec::BcdTime, "At"},
    {10, 3, TRecordCodec::Bits, "Kind", 2},
    {10, 1, TRecordCodec::Bit, "Taxed", 7},
    {11, 4, TRecordCodec::Text, "Tag"},
    {15, 3, TRecordCodec::BcdSigned, "Price", 2, TRecordScale::Truncate},
};

class RecordLayoutTest : public FrameworkTest {
protected:
    RecordLayoutTest()
    {
        plat::ForceDirectories("C:\\Data");
        table_.SetDatabaseName("C:\\Data");
        table_.SetTableName("Layout");
        table_.FieldDefs().Add("Code", db::ftInteger);
        table_.FieldDefs().Add("Qty", db::ftInteger);
        table_.FieldDefs().Add("Day", db::ftDate);
        table_.FieldDefs().Add("At", db::ftTime);
        table_.FieldDefs().Add("Kind", db::ftInteger);
        table_.FieldDefs().Add("Taxed", db::ftBoolean);
        table_.FieldDefs().Add("Tag", db::ftString, 4);
        table_.FieldDefs().Add("Price", db::ftCurrency);
        table_.FieldDefs().Add("Flags", db::ftInteger);
        table_.CreateTable();
        table_.Open();
    }

    db::Table table_;
};

TEST_F(RecordLayoutTest, OneTableOfFieldsRunsBothWays)
{
    EXPECT_EQ(RecordSize(kLayout), 18);
    table_.Append();
    table_.FieldByName("Code").SetAsInteger(1234);
    table_.FieldByName("Qty").SetAsInteger(-56);
    table_.FieldByName("Day").SetAsDateTime(plat::EncodeDate(2004, 12, 31));
    table_.FieldByName("At").SetAsDateTime(plat::EncodeTime(9, 30, 0, 0));
    table_.FieldByName("Kind").SetAsInteger(5);
    table_.FieldByName("Taxed").SetAsBoolean(true);
    table_.FieldByName("Tag").SetAsString("A~B");
    table_.FieldByName("Price").SetAsFloat(19.99);
    TBlockBuf buf{};
    RecordToBuf(kLayout, buf, 100, RecordSize(kLayout), table_);
    table_.Post();
    EXPECT_EQ(Bytes(buf.begin() + 100, buf.begin() + 118),
              hex("12 34  00 05 6D  12 31 04  09 30  94  41 FD 42 00  01 99 9C"));

    table_.Append();
    RecordFromBuf(kLayout, table_, buf, 100, RecordSize(kLayout));
    EXPECT_EQ(table_.FieldByName("Code").AsInteger(), 1234);
    EXPECT_EQ(table_.FieldByName("Qty").AsInteger(), -56);
    EXPECT_EQ(table_.FieldByName("Day").AsDateTime(), plat::EncodeDate(2004, 12, 31));
    EXPECT_EQ(table_.FieldByName("At").AsDateTime(), plat::EncodeTime(9, 30, 0, 0));
    EXPECT_EQ(table_.FieldByName("Kind").AsInteger(), 5);
    EXPECT_TRUE(table_.FieldByName("Taxed").AsBoolean());
    EXPECT_EQ(table_.FieldByName("Tag").AsString(), "A~B");
    EXPECT_EQ(table_.FieldByName("Price").AsFloat(), 19.99);
    table_.Cancel();
}

TEST_F(RecordLayoutTest, MoneyIsTruncatedThroughTheExactDecimalAndOverflowNamesTheColumn)
{
    table_.Append();
    table_.FieldByName("Price").SetAsFloat(0.29);
    TBlockBuf buf{};
    RecordToBuf(kLayout, buf, 0, RecordSize(kLayout), table_);
    EXPECT_EQ(Bytes(buf.begin() + 15, buf.begin() + 18), hex("00 02 9C"));
    table_.FieldByName("Price").SetAsFloat(100000);
    try {
        RecordToBuf(kLayout, buf, 0, RecordSize(kLayout), table_);
        ADD_FAILURE();
    } catch (const EFieldConvertError &e) {
        EXPECT_EQ(e.Column, "Price");
    }
    table_.Cancel();
}

TEST_F(RecordLayoutTest, SetFieldBitSetsOrMasks)
{
    table_.Append();
    db::Field &flags = table_.FieldByName("Flags");
    SetFieldBit(flags, 0x04, ~0x04, true);
    EXPECT_EQ(flags.AsInteger(), 4);
    SetFieldBit(flags, 0x01, ~0x01, true);
    EXPECT_EQ(flags.AsInteger(), 5);
    SetFieldBit(flags, 0x04, ~0x04, false);
    EXPECT_EQ(flags.AsInteger(), 1);
    table_.Cancel();
}

} // namespace
} // namespace fwtest
