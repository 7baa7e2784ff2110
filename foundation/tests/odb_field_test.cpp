/*
 * Tests the typed key fields and index descriptions of the object database, their stream format,
 * and the error and date helpers beside them. Values go in through typed setters and are compared
 * as raw bytes, then as whole streams built by hand, so a change in the layout shows up as a hex
 * difference. The expected streams are also read back, and damaged variants of them have to raise
 * an exception. The stream tests depend on the classes being registered first, which the fixture
 * does.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/filer.h"
#include "foundation/obj_exceptions.h"
#include "foundation/obj_list.h"
#include "foundation/odb_exceptions.h"
#include "foundation/odb_field.h"
#include "foundation/odb_index.h"
#include "foundation/odb_misc.h"
#include "foundation/tests/stream_test_util.h"
#include "platform/core/datetime.h"

namespace {

class OdbFieldTest : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so the registration must bear being repeated within
    // one process.
    void SetUp() override { RegisterOdbStreamables(); }
};

// Filler for the unused tail of a fixed-size value.
std::string zeros(std::size_t n) { return std::string(n, '\0'); }

TEST_F(OdbFieldTest, StringFieldKeepsSizeMinusOneCharacters)
{
    TOdbField field("MachineId", fkString, 32);
    // The size counts the length byte in front of the text, so 32 leaves room for 31 characters
    // and the 40 given below are cut to 31.
    EXPECT_EQ(field.Size(), 32);
    field.SetAsString(std::string(40, 'x'));
    EXPECT_EQ(field.GetAsString(), std::string(31, 'x'));
    field.SetAsString("AB");
    EXPECT_EQ(field.GetAsString(), "AB");
    // Length byte 2, two characters and 29 zeros make up the 32 bytes. The zeros also show that
    // the longer text set before leaves no remains behind.
    EXPECT_EQ(field.Value(), bytes({2}) + "AB" + zeros(29));
}

TEST_F(OdbFieldTest, NumberFieldsTakeTheSizeOfTheirKind)
{
    // The sizes passed here, 0, 99 and 1, are ignored: a float takes 10 bytes, an integer and an
    // autoinc 4 each.
    TOdbField total("Total", fkFloat, 0);
    TOdbField number("Number", fkInteger, 99);
    TOdbField id("Id", fkAutoInc, 1);
    EXPECT_EQ(total.Size(), 10);
    EXPECT_EQ(number.Size(), 4);
    EXPECT_EQ(id.Size(), 4);

    total.SetAsFloat(-2.5);
    EXPECT_EQ(total.GetAsFloat(), -2.5);
    // Ten-byte extended format, low byte first: 2.5 is 1.25 * 2, so the mantissa is A0 followed by
    // seven zero bytes, the exponent is 16383 + 1 = 4000 hex, and the sign bit turns that into
    // C000.
    EXPECT_EQ(hexOf(total.Value()), "00 00 00 00 00 00 00 A0 00 C0");
    number.SetAsInteger(-2);
    EXPECT_EQ(hexOf(number.Value()), "FE FF FF FF");
    EXPECT_EQ(number.GetAsInteger(), -2);
    // 70000 does not fit in 16 bits, so this fails if the value is narrowed on its way through the
    // field.
    id.SetAsInteger(70000);
    EXPECT_EQ(id.GetAsInteger(), 70000);
}

TEST_F(OdbFieldTest, AccessOfTheWrongKindRaisesInvalidFieldType)
{
    TOdbField text("Code", fkString, 11);
    TOdbField total("Total", fkFloat, 10);
    TOdbField number("Number", fkInteger, 4);
    // Each call mixes a field kind with an accessor of another kind. Nothing runs until the loop
    // calls it.
    const std::vector<std::function<void()>> misuses = {
        [&] { total.GetAsString(); },  [&] { total.SetAsString("1"); }, [&] { total.GetAsInteger(); },
        [&] { text.GetAsFloat(); },    [&] { text.SetAsInteger(1); },   [&] { number.GetAsFloat(); },
        [&] { number.GetAsString(); }, [&] { number.SetAsFloat(1); },
    };
    for (std::size_t i = 0; i < misuses.size(); ++i) {
        // Caught by hand instead of with EXPECT_THROW so that the message, which is the bare class
        // name, can be checked too.
        try {
            misuses[i]();
            ADD_FAILURE() << "case " << i << " raised nothing";
        } catch (const EOdbInvalidFieldType &e) {
            EXPECT_STREQ(e.what(), "EOdbInvalidFieldType") << "case " << i;
        }
    }
}

TEST_F(OdbFieldTest, IsEqualComparesByKind)
{
    TOdbField a("A", fkString, 11), b("B", fkString, 11);
    a.SetAsString("abc");
    b.SetAsString("ABC");
    EXPECT_FALSE(a.IsEqual(b)); // strings exactly, case counts
    b.SetAsString("abc");
    EXPECT_TRUE(a.IsEqual(b));

    TOdbField n("N", fkInteger, 4), id("Id", fkAutoInc, 4);
    n.SetAsInteger(7);
    id.SetAsInteger(7);
    EXPECT_TRUE(n.IsEqual(id)); // integer and autoinc compare by value

    TOdbField x("X", fkFloat, 10), y("Y", fkFloat, 10);
    x.SetAsFloat(1.5);
    y.SetAsFloat(1.5);
    EXPECT_TRUE(x.IsEqual(y));

    // Text against a number, and float against integer, are refused with an exception rather than
    // reported as unequal.
    EXPECT_THROW(a.IsEqual(n), EOdbFieldsNotComparable);
    EXPECT_THROW(x.IsEqual(n), EOdbFieldsNotComparable);
}

TEST_F(OdbFieldTest, FieldStreamIsNameKindSizeAndTheRawValue)
{
    TOdbField field("MachineId", fkString, 32);
    field.SetAsString("AB");
    // After the class name and version come the field name, then kind 0 and size 32 (20 hex), each
    // behind a 02 marker for a one-byte integer. The last 02 is no marker but the length byte of
    // the raw value "AB".
    const std::string expected = "TPF0" + tagged("TOdbField") + bytes({1, 0}) + tagged("MachineId") +
                                 bytes({0x02, 0x00, 0x02, 0x20, 0x02}) + "AB" + zeros(29);
    EXPECT_EQ(hexOf(streamOf(&field)), hexOf(expected));

    std::unique_ptr<TOdbField> back(static_cast<TOdbField *>(objectFrom(expected)));
    EXPECT_EQ(back->Name(), "MachineId");
    EXPECT_EQ(back->Kind(), fkString);
    EXPECT_EQ(back->GetAsString(), "AB");

    TOdbField number("Number", fkInteger, 4);
    // 258 is 0102 hex, so the raw value ends the stream as 02 01 00 00, with no marker before it.
    number.SetAsInteger(258);
    EXPECT_EQ(hexOf(streamOf(&number)),
              hexOf("TPF0" + tagged("TOdbField") + bytes({1, 0}) + tagged("Number") +
                    bytes({0x02, 0x02, 0x02, 0x04, 0x02, 0x01, 0x00, 0x00})));
}

TEST_F(OdbFieldTest, DamagedFieldStreamsRaiseTheStreamingError)
{
    // A valid start up to the field name "N"; each case below adds a different bad kind, size or
    // value.
    const std::string head = "TPF0" + tagged("TOdbField") + bytes({1, 0}) + tagged("N");
    // The marker 03 introduces a two-byte integer, low byte first, so 00 01 reads as 256. The last
    // case declares 32 bytes but supplies 3.
    const std::string cases[] = {
        head + bytes({0x02, 0x07, 0x02, 0x04}) + zeros(4),   // kind 7
        head + bytes({0x02, 0x02, 0x02, 0x02}) + zeros(2),   // integer of 2 bytes
        head + bytes({0x02, 0x01, 0x02, 0x04}) + zeros(4),   // float of 4 bytes
        head + bytes({0x02, 0x00, 0x03, 0x00, 0x01}),        // string of 256 bytes
        head + bytes({0x02, 0x00, 0x02, 0x20}) + zeros(3),   // value cut short
    };
    // The delete matters only when no exception comes: it then frees the object that was read by
    // mistake.
    for (const std::string &stream : cases)
        EXPECT_THROW(delete objectFrom(stream), EReadError) << hexOf(stream);
}

TEST_F(OdbFieldTest, IndexStreamIsFieldListNameAndOptionBits)
{
    TOdbIndex index("MachineId", ioPrimary | ioUnique, {"MachineId"});
    // The field names are stored as a nested list object with its own signature, which names its
    // item class and its compare function before the items.
    const std::string list = "TPF0" + tagged("TUnorderedList") + bytes({1, 0}) + tagged("TStringCombo") +
                             tagged("CompareStringComboNoCase") + bytes({0x02, 0x01}) + "TPF0" +
                             tagged("TStringCombo") + bytes({1, 0}) + tagged("MachineId") + bytes({0x08});
    // The options are written as a count followed by bit numbers: 2 options, bit 0 for primary and
    // bit 1 for unique.
    const std::string expected = "TPF0" + tagged("TOdbIndex") + bytes({1, 0}) + list + tagged("MachineId") +
                                 bytes({0x02, 0x02, 0x02, 0x00, 0x02, 0x01});
    EXPECT_EQ(hexOf(streamOf(&index)), hexOf(expected));

    TOdbIndex other("ByDate", ioCaseInsensitive | ioDescending, {"Date", "Time"});
    std::unique_ptr<TOdbIndex> back(static_cast<TOdbIndex *>(objectFrom(streamOf(&other))));
    EXPECT_EQ(back->Name(), "ByDate");
    EXPECT_EQ(back->Options(), ioCaseInsensitive | ioDescending);
    EXPECT_EQ(back->FieldNames(), (std::vector<std::string>{"Date", "Time"}));
    // The stream holds the compare function by name, so reading must turn that name back into the
    // same function.
    EXPECT_EQ(back->Fields().CompareFunc(), other.Fields().CompareFunc());
}

TEST_F(OdbFieldTest, DamagedIndexStreamsRaiseTheStreamingError)
{
    TOdbIndex index("I", ioUnique, {"A"});
    const std::string good = streamOf(&index);
    // Must match the real end of the stream byte for byte in length, since it is cut off below to
    // leave the header and field list. One option, bit 1, stands for ioUnique.
    const std::string tail = tagged("I") + bytes({0x02, 0x01, 0x02, 0x01});
    const std::string list = good.substr(0, good.size() - tail.size());
    EXPECT_THROW(delete objectFrom(list + tagged("I") + bytes({0x02, 0x01, 0x02, 0x04})), EReadError); // bit 4
    EXPECT_THROW(delete objectFrom(list + tagged("I") + bytes({0x02, 0x05})), EReadError);             // 5 bits
    // A field list that is not a list of names.
    const std::string head = "TPF0" + tagged("TOdbIndex") + bytes({1, 0});
    // A nil object where the list belongs has a readable form but the wrong type, hence a
    // different exception from the two above.
    EXPECT_THROW(delete objectFrom(head + "TPF0" + tagged("*NilObject*") + tail), EInvalidObjectType);
}

TEST_F(OdbFieldTest, FieldsAndIndexesAreFoundByNameWithoutCase)
{
    TUnorderedList fields(TOdbField::ClassRef(), CompareOdbField);
    fields.Append(new TOdbField("MachineId", fkString, 32));
    fields.Append(new TOdbField("Total", fkFloat, 10));
    // Compares pointers: the search returns the list's own item, here the second one appended, not
    // a copy.
    EXPECT_EQ(FindOdbField(fields, "TOTAL"), OdbFieldItems(fields)[1]);
    EXPECT_EQ(FindOdbField(fields, "Missing"), nullptr);

    TUnorderedList indexes(TOdbIndex::ClassRef(), CompareOdbIndex);
    indexes.Append(new TOdbIndex("ByDate", 0, {"Date"}));
    EXPECT_EQ(FindOdbIndex(indexes, "bydate"), OdbIndexItems(indexes)[0]);
}

TEST(OdbMessagesTest, ClassNameAloneOrWithCarriageReturnAndDetail)
{
    // The detail follows the class name after a full stop and a carriage return; without a detail
    // both are left out.
    EXPECT_STREQ(EOdbKeyViolation("MachineId").what(), "EOdbKeyViolation.\rMachineId");
    EXPECT_STREQ(EOdbDatabaseNotOpened().what(), "EOdbDatabaseNotOpened");
    EXPECT_STREQ(EOdbFieldDoesNotExist("Code").ClassName(), "EOdbFieldDoesNotExist");
    try {
        OdbError<EOdbIndexDoesNotExist>("ByName");
    } catch (const plat::Exception &e) {
        EXPECT_EQ(e.Message(), "EOdbIndexDoesNotExist.\rByName");
    }
}

TEST(OdbMiscTest, StampsAndTruncation)
{
    // Single-digit month, day, hour, minute and second, so that the stamps have to pad with zeros
    // while "m/d/yy" does not.
    const plat::TDateTime t = plat::EncodeDate(2004, 3, 7) + plat::EncodeTime(9, 5, 1, 0);
    EXPECT_EQ(DateStamp(t), "20040307");
    EXPECT_EQ(TimeStamp(t), "090501");
    EXPECT_EQ(DateTimeStamp(t), "20040307090501");
    EXPECT_EQ(FormatDateWith("m/d/yy", t), "3/7/04");
    EXPECT_EQ(FormatTimeWith("hh:nn", t), "09:05");
    EXPECT_EQ(TruncateStr("abcdef", 3), "abc");
    EXPECT_EQ(TruncateStr("ab", 3), "ab");
    // A negative length counts as zero.
    EXPECT_EQ(TruncateStr("ab", -1), "");
}

} // namespace
