/*
 * Checks the conversion between table columns and the byte records a register exchanges, driven by
 * arrays of field descriptions that give position, length, codec, column and scale. The fixtures
 * create a table with matching columns, write its current record into a block buffer, compare the
 * bytes, and read them back into columns. Values that do not fit must raise an error naming the
 * column. Further tests call the wire codecs, the coded number writer and the range rules
 * directly, without a table.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "framework/ecr_prg.h"
#include "framework/record_layout.h"
#include "framework/table_def.h"
#include "framework/wire_codecs.h"
#include "framework/tests/test_model.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace fwtest {
namespace {

// Kind and Taxed share byte 10. For Bits the length counts bits, so Kind takes bits 2 to 4, while
// Taxed is bit 7. The other lengths are bytes, and the last field ends at 15 + 3 = 18, the
// record's size.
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

// Gives each test an open, empty table with the columns of kLayout. Flags and Weight are in no
// entry of kLayout; they serve tests that bring their own fields. Tests append a record and cancel
// it when done, so that the next case starts from blank columns.
class RecordLayoutTest : public FrameworkTest {
protected:
    RecordLayoutTest()
    {
        // The directory has to exist before CreateTable puts the table's file there.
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
        table_.FieldDefs().Add("Weight", db::ftFloat);
        table_.CreateTable();
        table_.Open();
    }

    db::Table table_;
};

TEST_F(RecordLayoutTest, EachRecordGoesToTheColumnsOfItsOwnLayoutAndTable)
{
    // The two bytes 12 34 are BCD for 1234, the value each pass expects in the named column and
    // nowhere else.
    TBlockBuf buf{};
    buf[0] = 0x12;
    buf[1] = 0x34;
    // One layout made afresh in the same place for each record, naming
    // another column each time, as classes that build a layout per record do.
    TRecordField made{0, 2, TRecordCodec::Bcd, "Code"};
    const struct {
        const char *Column;
        bool Reopen; // the table's fields are bound anew before the record
    } cases[] = {{"Code", false}, {"Qty", false}, {"Kind", true}, {"Flags", false}, {"Code", true}};
    for (const auto &c : cases) {
        if (c.Reopen) {
            table_.Close();
            table_.Open();
        }
        made.Column = c.Column;
        table_.Append();
        // The layout sits at the same address on each pass, so anything remembered by address
        // alone would still write to the previous pass's column. Reopening the table checks the
        // same for remembered field bindings.
        RecordFromBuf(TRecordLayout(&made, 1), table_, buf, 0, 2);
        for (const char *column : {"Code", "Qty", "Kind", "Flags"})
            EXPECT_EQ(table_.FieldByName(column).AsInteger(), std::string(column) == c.Column ? 1234 : 0)
                << c.Column << ", " << column;
        table_.Cancel();
    }
    // A column the table lacks fails as before, also once a layout naming it was used.
    made.Column = "Missing";
    for (int i = 0; i < 2; ++i) {
        table_.Append();
        EXPECT_THROW(RecordFromBuf(TRecordLayout(&made, 1), table_, buf, 0, 2), std::exception);
        table_.Cancel();
    }
}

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
    // Starting at 100 instead of 0 shows that field positions count from the record's start, not
    // from the buffer's.
    RecordToBuf(kLayout, buf, 100, RecordSize(kLayout), table_);
    table_.Post();
    // Signed BCD ends in a sign nibble, D for minus and C for plus, so -56 is 00 05 6D. The date
    // is written as month, day, year. Byte 10 joins Kind and Taxed: 5 shifted left by 2 is 14 hex,
    // and with bit 7 set it is 94. The tilde travels as FD, and the text is filled up with zero
    // bytes.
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
    // In binary, 0.29 * 100 comes out just under 29, so plain truncation would send 28. Going
    // through the decimal form gives 29, hence 00 02 9C.
    table_.FieldByName("Price").SetAsFloat(0.29);
    TBlockBuf buf{};
    RecordToBuf(kLayout, buf, 0, RecordSize(kLayout), table_);
    EXPECT_EQ(Bytes(buf.begin() + 15, buf.begin() + 18), hex("00 02 9C"));
    // Three signed BCD bytes hold five digits and a sign, at most 999.99 with two decimals, so
    // 100000 cannot fit.
    table_.FieldByName("Price").SetAsFloat(100000);
    try {
        RecordToBuf(kLayout, buf, 0, RecordSize(kLayout), table_);
        ADD_FAILURE();
    } catch (const EFieldConvertError &e) {
        EXPECT_EQ(e.Column, "Price");
    }
    table_.Cancel();
}

// A stored value the register's units cannot hold as it is (more decimals
// than they keep, a fraction of a whole number) is refused by its column,
// saying what the register would hold, never cut or rounded; its decimals
// are those the table keeps, not those of its binary form.
TEST_F(RecordLayoutTest, AValueWithMoreDecimalsThanTheRegisterKeepsIsRefusedNotCut)
{
    using C = TRecordCodec;
    using S = TRecordScale;
    // Units are the stored value times ten to the field's decimals: 19.99 with two decimals gives
    // 1999. The sum 0.1 + 0.2 is not exactly 0.3 in binary, yet counts as 0.30 and is taken as 30.
    // A refusal's text shows the result of the field's own scale rule, so 1.0005 under Nearest
    // would be 1.001 and 2.5 under HalfEven would be 2.
    const struct {
        TRecordField Field;
        double Stored;
        std::int64_t Units;        // when taken
        const char *Refusal;       // else
    } cases[] = {
        {{0, 4, C::BinLE, "Price", 2, S::Truncate}, 19.99, 1999, nullptr},
        {{0, 4, C::BinLE, "Price", 2, S::Truncate}, 0.1 + 0.2, 30, nullptr},
        {{0, 4, C::BinLE, "Price", 2, S::Truncate}, 42949672.95, 4294967295, nullptr},
        {{0, 4, C::BinLE, "Price", 2, S::Truncate}, 1.006, 0,
         "1.006 has more decimals than the register keeps: it would hold 1.00"},
        {{0, 4, C::BinLE, "Price", 2, S::HalfEven}, 0.0000001, 0,
         "1E-7 has more decimals than the register keeps: it would hold 0.00"},
        {{0, 4, C::BinLE, "Weight", 3, S::Nearest}, 1.005, 1005, nullptr},
        {{0, 4, C::BinLE, "Weight", 3, S::Nearest}, 1.0005, 0,
         "1.0005 has more decimals than the register keeps: it would hold 1.001"},
        {{0, 4, C::BinLE, "Weight", 0, S::HalfEven}, 2.5, 0,
         "2.5 has more decimals than the register keeps: it would hold 2"},
        {{0, 4, C::BinLE, "Weight"}, 3, 3, nullptr},
        {{0, 4, C::BinLE, "Weight"}, 0.5, 0, "0.5 has more decimals than the register keeps: it would hold 0"},
        {{0, 8, C::TwoHalf, "Weight"}, 42949672.96, 0,
         "42949672.96 has more decimals than the register keeps: it would hold 42949673"},
        {{.Pos = 0, .Len = 4, .Codec = C::BinLE, .Column = "Weight", .Secret = true}, 0.5, 0,
         "the value has more decimals than the register keeps"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Field.Column) + " " + std::to_string(c.Stored));
        table_.Append();
        db::Field &column = table_.FieldByName(c.Field.Column);
        column.SetAsFloat(c.Stored);
        try {
            EXPECT_EQ(ColumnUnits(c.Field, column), c.Units);
            // Reached only when nothing was thrown, so it fails a case that expected a refusal but
            // got a number.
            EXPECT_FALSE(c.Refusal);
        } catch (const EFieldConvertError &e) {
            EXPECT_EQ(e.Column, c.Field.Column);
            // If a case meant to be taken throws, the comparison with "taken" fails and prints the
            // unexpected message.
            EXPECT_STREQ(e.what(), c.Refusal ? c.Refusal : "taken");
        }
        table_.Cancel();
    }
    // A record's send refuses the same way, writing nothing of the value.
    table_.Append();
    table_.FieldByName("Price").SetAsFloat(1.006);
    TBlockBuf buf{};
    try {
        RecordToBuf(kLayout, buf, 0, RecordSize(kLayout), table_);
        ADD_FAILURE() << "sent";
    } catch (const EFieldConvertError &e) {
        EXPECT_EQ(e.Column, "Price");
    }
    EXPECT_EQ(Bytes(buf.begin() + 15, buf.begin() + 18), hex("00 00 00"));
    table_.Cancel();
}

TEST_F(RecordLayoutTest, ABitGroupTakesOnlyValuesItsBitsHold)
{
    table_.Append();
    TBlockBuf buf{};
    table_.FieldByName("Kind").SetAsInteger(7);
    RecordToBuf(kLayout, buf, 0, RecordSize(kLayout), table_);
    // All three bits set and shifted left by 2 give 1C hex; Taxed was left blank, so bit 7 stays
    // clear.
    EXPECT_EQ(buf[10], 0x1C);
    // Unchecked, 8 would spill into bit 5, and -1 would also set the Taxed bit. Masking to three
    // bits would be no better, as 9 would be sent as 1.
    for (const int kind : {8, 9, -1}) {
        table_.FieldByName("Kind").SetAsInteger(kind);
        try {
            RecordToBuf(kLayout, buf, 0, RecordSize(kLayout), table_);
            ADD_FAILURE() << kind;
        } catch (const EFieldConvertError &e) {
            EXPECT_EQ(e.Column, "Kind");
        }
    }
    table_.Cancel();
}

// Little-endian signed, one BCD byte, the two-half form and a repeat of 60
// big-endian words, as a family with binary records declares them.
const TRecordField kBinaryLayout[] = {
    {0, 4, TRecordCodec::BinLESigned, "Balance"},
    {4, 1, TRecordCodec::Bcd, "Level"},
    {5, 8, TRecordCodec::TwoHalf, "Total"},
    {.Pos = 13, .Len = 2, .Codec = TRecordCodec::BinBE, .Column = "Break ", .Count = 60, .Stride = 2},
};

// Holds a table for kBinaryLayout with one appended record that is never posted. The tests
// overwrite that same record through set() for each case, and the destructor cancels it.
class BinaryLayoutTest : public FrameworkTest {
protected:
    BinaryLayoutTest()
    {
        plat::ForceDirectories("C:\\Data");
        table_.SetDatabaseName("C:\\Data");
        table_.SetTableName("Binary");
        table_.FieldDefs().Add("Balance", db::ftFloat);
        table_.FieldDefs().Add("Level", db::ftSmallint);
        table_.FieldDefs().Add("Total", db::ftFloat);
        // Makes the columns "Break 1" to "Break 60", the names the layout's repeated field reaches
        // by adding a number to "Break ".
        for (const TColDef &c : NumberedColumns("Break ", 1, 60, 1, db::ftInteger))
            table_.FieldDefs().Add(c.Name, c.Type);
        table_.CreateTable();
        table_.Open();
        table_.Append();
    }
    ~BinaryLayoutTest() override { table_.Cancel(); }

    // Fills the columns of the whole record, so that a bad value left by one case cannot affect
    // the next.
    void set(std::int64_t Balance, std::int64_t Level, std::int64_t Total)
    {
        table_.FieldByName("Balance").SetAsLargeInt(Balance);
        table_.FieldByName("Level").SetAsLargeInt(Level);
        table_.FieldByName("Total").SetAsLargeInt(Total);
        // 258 is 01 02 in hex, so Break i has i in its high byte and 2 * i in its low byte, which
        // exposes swapped bytes or a wrong stride. Break 60 gets the largest two-byte value
        // instead.
        for (int i = 1; i <= 60; ++i)
            table_.FieldByName("Break " + std::to_string(i)).SetAsInteger(i == 60 ? 65535 : i * 258);
    }

    db::Table table_;
};

TEST_F(BinaryLayoutTest, ConvertsBothWaysWithTheRegistersBytes)
{
    // The repeat starts at 13 and takes 60 * 2 bytes, so the record is 13 + 120 = 133 bytes long.
    EXPECT_EQ(RecordSize(kBinaryLayout), 133);
    // The two-half form stores the value divided by 100000000, then the remainder, each as four
    // little-endian bytes. For 4006381333931 these are 40063 (7F 9C 00 00) and 81333931 (AB 0E D9
    // 04). The Balance cases include both ends of the signed 32-bit range.
    const struct {
        std::int64_t balance, level, total;
        const char *bytes;   // bytes 0 to 12
    } cases[] = {
        {-1, 0, 0, "FF FF FF FF  00  00 00 00 00 00 00 00 00"},
        {1, 99, 99999999, "01 00 00 00  99  00 00 00 00 FF E0 F5 05"},
        {-2147483648LL, 10, 100000000, "00 00 00 80  10  01 00 00 00 00 00 00 00"},
        {2147483647, 1, 4006381333931LL, "FF FF FF 7F  01  7F 9C 00 00 AB 0E D9 04"},
        {0, 0, 999999999999999LL, "00 00 00 00  00  7F 96 98 00 FF E0 F5 05"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        set(c.balance, c.level, c.total);
        TBlockBuf buf{};
        RecordToBuf(kBinaryLayout, buf, 50, 133, table_);
        EXPECT_EQ(Bytes(buf.begin() + 50, buf.begin() + 63), hex(c.bytes));
        EXPECT_EQ(Bytes(buf.begin() + 63, buf.begin() + 67), hex("01 02 02 04"));   // breaks 1 and 2
        // Break 60 lies at 50 + 13 + 59 * 2 = 181, the last two bytes of the record. The bytes at
        // 49 and 183 are its neighbours on either side and must stay untouched.
        EXPECT_EQ(Bytes(buf.begin() + 181, buf.begin() + 183), hex("FF FF"));       // break 60
        EXPECT_EQ(buf[49], 0);
        EXPECT_EQ(buf[183], 0);

        set(7, 7, 7);
        // The columns were just set to 7, a value no case uses, so Balance, Level and Total can
        // match only if the read replaced them.
        RecordFromBuf(kBinaryLayout, table_, buf, 50, 133);
        EXPECT_EQ(table_.FieldByName("Balance").AsLargeInt(), c.balance);
        EXPECT_EQ(table_.FieldByName("Level").AsLargeInt(), c.level);
        EXPECT_EQ(table_.FieldByName("Total").AsLargeInt(), c.total);
        EXPECT_EQ(table_.FieldByName("Break 2").AsInteger(), 516);
        EXPECT_EQ(table_.FieldByName("Break 60").AsInteger(), 65535);
    }
}

TEST_F(BinaryLayoutTest, AValueThatDoesNotFitFailsNamingItsColumnAndAShortRecordIsAMismatch)
{
    // Each value lies just one step outside its field's range, so the cases pin the exact limits.
    // Total ends at fifteen nines, even though its two four-byte halves could hold more.
    const struct {
        const char *column;
        std::int64_t value;
        const char *says;   // the value and the range its bytes take
    } cases[] = {
        {"Balance", 2147483648LL, "2147483648 is not between -2147483648 and 2147483647"},
        {"Balance", -2147483649LL, "-2147483649 is not between -2147483648 and 2147483647"},
        {"Level", 100, "100 is not between 0 and 99"},
        {"Level", -1, "-1 is not between 0 and 99"},
        {"Total", 1000000000000000LL, "1000000000000000 is not between 0 and 999999999999999"},
        {"Total", -1, "-1 is not between 0 and 999999999999999"},
        {"Break 7", 65536, "65536 is not between 0 and 65535"},
        {"Break 60", -1, "-1 is not between 0 and 65535"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        set(0, 0, 0);
        // Replaces one column after set() has made the others valid, so the error can come only
        // from this one.
        table_.FieldByName(c.column).SetAsLargeInt(c.value);
        TBlockBuf buf{};
        try {
            RecordToBuf(kBinaryLayout, buf, 0, 133, table_);
            ADD_FAILURE() << "no error";
        } catch (const EFieldConvertError &e) {
            EXPECT_EQ(e.Column, c.column);
            EXPECT_STREQ(e.what(), c.says);
        }
    }
    TBlockBuf buf{};
    // One byte short of the 133 the layout needs; the length is checked in both directions.
    EXPECT_THROW(RecordFromBuf(kBinaryLayout, table_, buf, 0, 132), ERecMismatch);
    set(0, 0, 0);
    buf.fill(0xEE);
    EXPECT_THROW(RecordToBuf(kBinaryLayout, buf, 0, 132, table_), ERecMismatch);
    EXPECT_EQ(buf[0], 0xEE);   // nothing written
    // A record at the end of the buffer cannot reach beyond it.
    EXPECT_THROW(RecordFromBuf(kBinaryLayout, table_, buf, kBlockBufSize - 100, 133), plat::Exception);
}

// The signed two-half form of report totals: the high half carries the sign.
TEST(WireTwoHalf, TheSignedFormReadsAndWritesItsBytes)
{
    // With a high half that is not zero, the low half stays positive: -100000005 is -1 and 5. For
    // -5 the high half is 0 and cannot carry a sign, so the low half is negative itself (FB FF FF
    // FF). The reader has to handle both forms.
    const struct {
        std::int64_t value;
        const char *bytes;
    } cases[] = {
        {100000005, "01 00 00 00 05 00 00 00"},
        {-100000005, "FF FF FF FF 05 00 00 00"},
        {99999999, "00 00 00 00 FF E0 F5 05"},
        {-5, "00 00 00 00 FB FF FF FF"},
        {12345678901LL, "7B 00 00 00 35 01 B9 02"},
        {0, "00 00 00 00 00 00 00 00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        TBlockBuf buf{};
        wire::SignedTwoHalfToBuf(buf, 3, c.value);
        EXPECT_EQ(Bytes(buf.begin() + 3, buf.begin() + 11), hex(c.bytes));
        EXPECT_EQ(wire::SignedTwoHalfFromBuf(buf, 3), c.value);
    }
    TBlockBuf buf{};
    // The form takes eight bytes and only seven are left, so the read must fail instead of passing
    // the buffer's end.
    EXPECT_THROW(wire::SignedTwoHalfFromBuf(buf, kBlockBufSize - 7), plat::Exception);
}

// Dates and times in the families' forms, read and written through the layout.
TEST(WireDates, EveryFormReadsAndWritesItsBytes)
{
    const double day = plat::EncodeDate(2007, 2, 28);
    const double at = plat::EncodeTime(13, 5, 0, 0);
    TBlockBuf buf{};

    wire::BcdDateTimeToBuf(buf, 0, day + at);
    EXPECT_EQ(Bytes(buf.begin(), buf.begin() + 6), hex("20 07 02 28 13 05"));
    EXPECT_EQ(wire::BcdDateTimeFromBuf(buf, 0), day + at);
    const TBlockBuf clamped = [] {
        TBlockBuf b{};
        // Month 13 and day 00 are both out of range. The reader makes each of them 1 and keeps the
        // year and the time.
        const Bytes bytes = hex("20 07 13 00 13 05");
        std::copy(bytes.begin(), bytes.end(), b.begin());
        return b;
    }();
    EXPECT_EQ(wire::BcdDateTimeFromBuf(clamped, 0), plat::EncodeDate(2007, 1, 1) + at);

    EXPECT_EQ(wire::FullDateToNumber(day), 20070228);
    EXPECT_EQ(wire::FullDateFromNumber(20070228), day);
    EXPECT_EQ(wire::FullDateFromNumber(70228), day);                          // two-digit year, windowed
    EXPECT_EQ(wire::FullDateFromNumber(950228), plat::EncodeDate(1995, 2, 28));
    // February 30 does not exist. This form gives a fixed date for it, unlike the BCD form above,
    // which repairs the month and day separately.
    EXPECT_EQ(wire::FullDateFromNumber(20070230), plat::EncodeDate(2000, 1, 1));
    EXPECT_EQ(wire::FullDateFromNumber(0), 0);
    EXPECT_EQ(wire::ClockTimeToNumber(at, false), 1305);
    // With the flag set, 9999 is written in place of the time. Reading 9999 gives 0, so the
    // original time does not come back.
    EXPECT_EQ(wire::ClockTimeToNumber(at, true), 9999);
    EXPECT_EQ(wire::ClockTimeFromNumber(1305), at);
    // Hour 25 and minute 61 are no clock time, and the reader answers noon.
    EXPECT_EQ(wire::ClockTimeFromNumber(2561), plat::EncodeTime(12, 0, 0, 0));
    EXPECT_EQ(wire::ClockTimeFromNumber(9999), 0);
}

TEST(WireTexts, EachPaddingRuleWritesAndReadsItsBytes)
{
    TBlockBuf buf{};
    // The filler in byte 6 must survive each write, which shows that padding stops at the given
    // length.
    buf.fill(0x55);
    wire::BlankTextToBuf(buf, 0, 6, "AB~");
    // This rule pads with spaces and keeps the tilde as 7E; the next one pads with zeros and sends
    // the tilde as FD.
    EXPECT_EQ(Bytes(buf.begin(), buf.begin() + 7), hex("41 42 7E 20 20 20 55"));
    EXPECT_EQ(wire::BlankTextFromBuf(buf, 0, 6), "AB~");
    wire::TextToBuf(buf, 0, 6, "AB~");
    EXPECT_EQ(Bytes(buf.begin(), buf.begin() + 7), hex("41 42 FD 00 00 00 55"));
    EXPECT_EQ(wire::TextFromBuf(buf, 0, 6), "AB~");
    wire::TildeTextToBuf(buf, 0, 6, "AB~C");
    // Here a tilde marks the character after it: C (43) is written with its high bit set as C3,
    // followed by a 20. Reading drops that 20 and puts the tilde back. E9 has the high bit
    // already, so it is refused after a tilde.
    EXPECT_EQ(Bytes(buf.begin(), buf.begin() + 7), hex("41 42 C3 20 00 00 55"));
    EXPECT_EQ(wire::TildeTextFromBuf(buf, 0, 6), "AB~C");
    EXPECT_THROW(wire::TildeTextToBuf(buf, 0, 6, "A~\xE9"), ERangeError);
}

// What a number field's bytes cannot hold is named with the range they take,
// in the column's terms; a secret's value is not shown.
TEST_F(RecordLayoutTest, ARefusedNumberIsNamedWithTheRangeItsBytesTake)
{
    // The limits follow from the digits: Qty has three BCD bytes, which is five digits and a sign.
    // Price has the same digits, shown with its two decimals. With 1e20 the scaled number no
    // longer fits 64 bits, so the message gives no range.
    const struct {
        const char *column;
        double value;
        const char *says;
    } cases[] = {
        {"Qty", 100000, "100000 is not between -99999 and 99999"},
        {"Price", -1000, "-1000.00 is not between -999.99 and 999.99"},
        {"Price", 1e20, "1E20 is beyond what the register takes"},
        {"Kind", 8, "8 is not between 0 and 7"},
        {"Kind", -1, "-1 is not between 0 and 7"},
        // A code that is no secret (a PLU's, a key's) is named.
        {"Code", 12345, "12345 is not between 0 and 9999"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        table_.Append();
        table_.FieldByName(c.column).SetAsFloat(c.value);
        TBlockBuf buf{};
        try {
            RecordToBuf(kLayout, buf, 0, RecordSize(kLayout), table_);
            ADD_FAILURE() << "no error";
        } catch (const EFieldConvertError &e) {
            EXPECT_EQ(e.Column, c.column);
            EXPECT_STREQ(e.what(), c.says);
        }
        table_.Cancel();
    }
}

// A class that writes a column's number in code writes it as RecordToBuf
// does: exactly, or refused by name with nothing written.
TEST(CodedNumbers, AreWrittenAsTheirFieldOrRefusedByName)
{
    // Values are already in the field's units, so -1000 with two decimals is reported as -10.00.
    // The error carries the column passed in, such as KP_1, and not the field's prefix KP_. The
    // column's own name can also make it secret, as with "Z1 Password".
    const struct {
        TRecordField field;
        const char *column;
        std::int64_t value;
        Bytes bytes;        // written, or empty when refused
        const char *says;
    } cases[] = {
        {{0, 1, TRecordCodec::Bcd, "KP_"}, "KP_1", 42, {0x42}, ""},
        {{0, 1, TRecordCodec::Bcd, "KP_"}, "KP_1", -42, {}, "-42 is not between 0 and 99"},
        {{0, 1, TRecordCodec::Bcd, "KP_"}, "KP_1", 100, {}, "100 is not between 0 and 99"},
        // Two BCD bytes keep 65535 as FF FF.
        {{0, 2, TRecordCodec::Bcd, "Key"}, "Key", 65535, {0xFF, 0xFF}, ""},
        {{0, 2, TRecordCodec::Bcd, "Key"}, "Key", 10000, {}, "10000 is not between 0 and 9999"},
        {{0, 2, TRecordCodec::BcdSigned, "Count", 2, TRecordScale::HalfEven}, "Count", -999, {0x99, 0x9D}, ""},
        {{0, 2, TRecordCodec::BcdSigned, "Count", 2, TRecordScale::HalfEven},
         "Count", -1000, {}, "-10.00 is not between -9.99 and 9.99"},
        {{0, 2, TRecordCodec::BinBE, "Break "}, "Break 3", 65534, {0xFF, 0xFE}, ""},
        {{0, 2, TRecordCodec::BinLE, "Price", 2, TRecordScale::Truncate}, "Price", -1, {},
         "-0.01 is not between 0.00 and 655.35"},
        {{0, 8, TRecordCodec::TwoHalf, "PLU Code"}, "PLU Code", -5, {}, "-5 is not between 0 and 999999999999999"},
        {{0, 2, TRecordCodec::Bits, "WLU Type", 5}, "WLU Type01", 4, {}, "4 is not between 0 and 3"},
        {{0, 2, TRecordCodec::Bcd, "Password"}, "Z1 Password", -1, {}, "the value is not between 0 and 9999"},
        // A clerk's code is a secret by its field; a PLU's code of the same column name is not.
        {{.Pos = 0, .Len = 4, .Codec = TRecordCodec::BinLE, .Column = "Code", .Secret = true}, "Code", -1, {},
         "the value is not between 0 and 4294967295"},
        {{0, 7, TRecordCodec::Bcd, "Code"}, "Code", -1, {}, "-1 is not between 0 and 99999999999999"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + std::to_string(c.value));
        TBlockBuf buf{};
        // No accepted case starts with EE, so finding it at byte 10 after a refusal shows the
        // field was not begun.
        buf.fill(0xEE);
        try {
            CodedNumberToBuf(c.field, c.column, buf, 10, c.value);
            EXPECT_EQ(Bytes(buf.begin() + 10, buf.begin() + 10 + std::ptrdiff_t(c.bytes.size())), c.bytes);
            // An empty list marks a case that must be refused. Without this check, such a case
            // would pass when written, as two empty ranges compare equal.
            EXPECT_FALSE(c.bytes.empty()) << "written";
        } catch (const EFieldConvertError &e) {
            EXPECT_TRUE(c.bytes.empty()) << e.what();
            EXPECT_EQ(e.Column, c.column);
            EXPECT_STREQ(e.what(), c.says);
            EXPECT_EQ(buf[10], 0xEE) << "nothing written";
        }
    }
    // A narrower rule of the class's own, checked before the write.
    try {
        // The range comes from the caller instead of a field, and the column's name alone keeps
        // 987654 out of the message.
        CheckCodedNumber("Sys Password", 987654, {.Least = 0, .Greatest = 9999});
        ADD_FAILURE() << "no error";
    } catch (const EFieldConvertError &e) {
        EXPECT_STREQ(e.what(), "the value is not between 0 and 9999");
    }
    // The greatest value is itself allowed.
    EXPECT_NO_THROW(CheckCodedNumber("Drawer", 9999, {.Least = 0, .Greatest = 9999}));
}

// What a received record brings into a column: the range of every number
// field of that column in each layout, in order; two BCD bytes also bring
// 65535, what the reader makes of FF FF.
TEST(ReadRules, EveryFieldOfTheColumnInEachLayoutAndTwoBcdBytesUpTo65535)
{
    using C = TRecordCodec;
    const TRecordField first[] = {{0, 2, C::Bcd, "Code"}, {2, 4, C::BinLE, "Units"}, {6, 4, C::Text, "Tag"}};
    const TRecordField second[] = {{0, 2, C::BcdSigned, "Code", 1, TRecordScale::Truncate},
                                   {2, 2, C::BinLESigned, "Units"},
                                   {4, 3, C::Bcd, "Lot"}};
    // The column is looked up without regard to case, so "code" finds "Code". Signed, its two
    // bytes hold three digits, hence -999, while FF FF still raises the upper end to 65535. A text
    // field gives no rule, and neither does an unknown column.
    const struct {
        const char *column;
        std::vector<std::array<std::int64_t, 3>> rules;   // decimals, least, greatest
    } cases[] = {
        {"code", {{0, 0, 65535}, {1, -999, 65535}}},
        {"Units", {{0, 0, 4294967295}, {0, -32768, 32767}}},
        {"Lot", {{0, 0, 999999}}},
        {"Tag", {}},
        {"Nothing", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        const std::vector<TTypedRule> rules = LayoutRules({first, second}, c.column);
        ASSERT_EQ(rules.size(), c.rules.size());
        for (std::size_t i = 0; i < rules.size(); ++i)
            EXPECT_EQ((std::array<std::int64_t, 3>{rules[i].Decimals, *rules[i].Least, *rules[i].Greatest}),
                      c.rules[i]);
    }
    TBlockBuf buf{};
    buf[0] = buf[1] = 0xFF;
    // Ties the rule to the reader: FF FF must decode to exactly the upper limit the rule states,
    // both unsigned and signed.
    EXPECT_EQ(wire::BcdFromBuf(buf, 0, 2, false), *FieldReadRule(first[0]).Greatest);
    EXPECT_EQ(wire::BcdFromBuf(buf, 0, 2, true), *FieldReadRule(second[0]).Greatest);
    // A send writes four digits, or 65535 as FF FF: its typed rule stays the digits'.
    EXPECT_EQ(*FieldTypedRule(first[0]).Greatest, 9999);
}

// "Code" alone does not make a column secret, as PLU and key codes are shown; the name has to
// contain a password or a secret code. A field can still be marked secret by its own flag.
TEST(CodedNumbers, ColumnsNamedAsPasswordsOrSecretCodesAreSecret)
{
    for (const char *secret : {"Secret Code", "SecretCode", "Sys Password", "TrainPassword", "Z2 Password"})
        EXPECT_TRUE(SecretColumn(secret)) << secret;
    for (const char *shown : {"Code", "PLU Code", "Key Code", "Code01", "Job Code", "KP_1", "Price"})
        EXPECT_FALSE(SecretColumn(shown)) << shown;
}

TEST_F(RecordLayoutTest, SetFieldBitSetsOrMasks)
{
    table_.Append();
    db::Field &flags = table_.FieldByName("Flags");
    // The first mask is set with OR when the flag is true, and the second is kept with AND when it
    // is false. Blank becomes 4, then 4 | 1 = 5, then 5 with bit 2 cleared is 1, so the other bits
    // survive each call.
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
