/*
 * Checks how a table row is turned into the bytes of a register record and back, using one small
 * layout that has a field for every codec under test. The fixture builds a table with matching
 * columns, fills an unposted row, and sends it through LayoutToBuf at offset 20; reading goes
 * through LayoutFromBuf at offset 9, so neither direction can depend on a fixed start. The last
 * test covers values that do not fit their bytes.
 */
#include <gtest/gtest.h>

#include "framework/errors.h"
#include "models/sam5100/record_layout.h"
#include "models/sam5100/table_def.h"
#include "models/sam5100/tests/sam5100_fixture.h"
#include "platform/core/currency.h"
#include "platform/db/field.h"

using namespace sam5100test;

namespace {

using C = TFieldCodec;

// Each entry gives offset, length, codec and column, together 20 bytes without gaps. The last
// member depends on the codec: a bit number for the flags, which share byte 16, or the value that
// a zero byte stands for.
const TRecField layout[] = {
    {0, 4, C::Cents, "Money"},
    {4, 4, C::Thousandths, "Rate"},
    {8, 2, C::Number, "Count"},
    {10, 6, C::Text, "Name"},
    {16, 1, C::Bit, "Flag A", 0},
    {16, 1, C::Bit, "Flag C", 2},
    {17, 1, C::ZeroMeans, "Drawer", 30},
    {18, 1, C::ZeroReadsAs, "Level", 1},
    {19, 1, C::Char, "Sign", '$'},
};

class RecordLayoutTest : public TableTest {
protected:
    RecordLayoutTest()
    {
        create(t, "Layout", TTableDefBuilder()
                                .Columns({{"Money", db::ftCurrency},
                                          {"Rate", db::ftFloat},
                                          {"Count", db::ftInteger},
                                          {"Name", db::ftString, 10},
                                          {"Flag A", db::ftBoolean},
                                          {"Flag C", db::ftBoolean},
                                          {"Drawer", db::ftSmallint},
                                          {"Level", db::ftInteger},
                                          {"Sign", db::ftString, 1}})
                                .Def());
    }

    // Leaves the appended row pending for send() to read, so a test has to call Cancel before it
    // sets the next row.
    void setRow(double money, double rate, int count, const std::string &name, bool a, bool c, int drawer,
                int level, const std::string &sign)
    {
        t.Append();
        t.FieldByName("Money").SetAsFloat(money);
        t.FieldByName("Rate").SetAsFloat(rate);
        t.FieldByName("Count").SetAsInteger(count);
        t.FieldByName("Name").SetAsString(name);
        t.FieldByName("Flag A").SetAsBoolean(a);
        t.FieldByName("Flag C").SetAsBoolean(c);
        t.FieldByName("Drawer").SetAsInteger(drawer);
        t.FieldByName("Level").SetAsInteger(level);
        t.FieldByName("Sign").SetAsString(sign);
    }

    // Starts from a zeroed buffer each time, so a byte the layout does not write shows up as 0 and
    // not as a remnant of the previous case.
    TBlockBuf send()
    {
        TBlockBuf buf{};
        LayoutToBuf(codecs, layout, t, buf, 20);
        return buf;
    }

    ProgramCodecs codecs;
    db::Table t;
};

TEST_F(RecordLayoutTest, WritesEveryCodecAtItsOffset)
{
    // 19.99 is sent as 1999 (07 CF) and 8.25 as 8250 (20 3A), high byte first. The tilde sets the
    // high bit of the character after it, so ~C becomes C3 followed by a space. Flags A and C are
    // bits 0 and 2, hence 05. Drawer 30 and sign $ are sent as 0, being what zero stands for,
    // while level 1 is sent as 1.
    setRow(19.99, 8.25, 258, "AB~C", true, true, 30, 1, "$");
    const TBlockBuf buf = send();
    EXPECT_EQ(bytesAt(buf, 20, 20), hex("00 00 07 CF  00 00 20 3A  01 02  41 42 C3 20 00 00  05  00  01  00"));
    // The bytes in front of the record must stay untouched, as a block may already hold other data
    // there.
    EXPECT_EQ(bytesAt(buf, 0, 20), Bytes(20, 0));
    t.Cancel();
    setRow(1.25, 0.001, 0, "", false, false, 12, 0, "\x9C");
    EXPECT_EQ(bytesAt(send(), 20, 20), hex("00 00 00 7D  00 00 00 01  00 00  00 00 00 00 00 00  00  0C  00  9C"));
    t.Cancel();
    setRow(0.019, 0.0009, 0, "", false, false, 0, 5, "");   // fractions dropped; an empty sign sends 0
    EXPECT_EQ(bytesAt(send(), 20, 20), hex("00 00 00 01  00 00 00 00  00 00  00 00 00 00 00 00  00  00  05  00"));
}

TEST_F(RecordLayoutTest, ReadsEveryCodecWithItsSpecialValues)
{
    // Count is read unsigned, so FF FF is 65535 and not -1. C2 followed by a space comes back as
    // ~B, with the space dropped. The zero bytes for drawer, level and sign come back as 30, 1 and
    // $.
    const TBlockBuf buf = bufWith(hex("00 00 07 CF  00 00 20 3A  FF FF  41 C2 20 43 00 00  05  00  00  00"), 9);
    t.Append();
    LayoutFromBuf(codecs, layout, buf, 9, t);
    EXPECT_DOUBLE_EQ(t.FieldByName("Money").AsFloat(), 19.99);
    EXPECT_DOUBLE_EQ(t.FieldByName("Rate").AsFloat(), 8.25);
    EXPECT_EQ(t.FieldByName("Count").AsInteger(), 65535);
    EXPECT_EQ(t.FieldByName("Name").AsString(), "A~BC");
    EXPECT_TRUE(t.FieldByName("Flag A").AsBoolean());
    EXPECT_TRUE(t.FieldByName("Flag C").AsBoolean());
    EXPECT_EQ(t.FieldByName("Drawer").AsInteger(), 30);
    EXPECT_EQ(t.FieldByName("Level").AsInteger(), 1);
    EXPECT_EQ(t.FieldByName("Sign").AsString(), "$");

    // Read into the same row, so the earlier values must be overwritten. Flag byte 02 has only bit
    // 1 set, which belongs to neither column, and both flags have to turn false.
    const TBlockBuf other = bufWith(hex("00 00 00 00  00 00 00 00  00 00  00 00 00 00 00 00  02  0C  03  9C"), 9);
    LayoutFromBuf(codecs, layout, other, 9, t);
    EXPECT_FALSE(t.FieldByName("Flag A").AsBoolean());
    EXPECT_FALSE(t.FieldByName("Flag C").AsBoolean());
    EXPECT_EQ(t.FieldByName("Drawer").AsInteger(), 12);
    EXPECT_EQ(t.FieldByName("Level").AsInteger(), 3);
    EXPECT_EQ(t.FieldByName("Sign").AsString(), "\x9C");
}

TEST_F(RecordLayoutTest, RefusesValuesThatDoNotFitTheirBytes)
{
    const struct {
        double money;
        int count;
        int drawer;
    } cases[] = {
        {-0.01, 0, 1},
        {42949672.96, 0, 1},
        {1, 65536, 1},
        {1, -1, 1},
        {1, 0, 256},
    };
    // The largest values that still fit: 42949672.95 is 4294967295 cents, which is FF FF FF FF.
    // One cent more, a count of 65536 or a drawer of 256 needs another byte and must be refused
    // instead of being cut off.
    setRow(42949672.95, 0, 65535, "", false, false, 255, 0, "$");
    EXPECT_EQ(bytesAt(send(), 20, 4), hex("FF FF FF FF"));
    for (const auto &c : cases) {
        t.Cancel();
        setRow(c.money, 0, c.count, "", false, false, c.drawer, 0, "$");
        EXPECT_ANY_THROW(send()) << c.money << " " << c.count << " " << c.drawer;
    }
}

} // namespace
