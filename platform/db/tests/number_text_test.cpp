#include <gtest/gtest.h>

#include <optional>

#include "platform/db/field.h"
#include "platform/db/tests/db_fixture.h"

namespace {

using namespace db;

// A number typed as text into a float or money field: an optional sign,
// digits with one point, an optional exponent, and "," only between groups
// of three digits before the point. Anything else is refused with the
// engine's message and the field keeps what it held.
TEST_F(DbTest, ANumberTypedAsTextIsTakenOnlyAsWritten)
{
    makeTable("Numbers", {"Id:I", "Amount:N", "Price:$"}, {"=Id:P"});
    Table t;
    open(t, "Numbers");
    t.Append();
    t.FieldByName("Id").SetAsInteger(1);
    const struct {
        const char *text;
        std::optional<double> value;   // none: refused
    } cases[] = {
        {"1,5", std::nullopt},
        {"1,50", std::nullopt},
        {"1,500", 1500},
        {"1,500.5", 1500.5},
        {"1,500.50", 1500.5},
        {"-1,234,567.89", -1234567.89},
        {"12,34,567", std::nullopt},
        {",500", std::nullopt},
        {"1500,", std::nullopt},
        {"1,500,", std::nullopt},
        {"1234,567", std::nullopt},
        {"1.500,5", std::nullopt},
        {"0x1A", std::nullopt},
        {"$1F", std::nullopt},
        {"1E-5", 1e-5},
        {"1E16", 1e16},
        {"1E400", std::nullopt},
        {"inf", std::nullopt},
        {"-INF", std::nullopt},
        {"nan", std::nullopt},
        {"-0", 0},
        {" 2.50 ", 2.5},
        {"   ", std::nullopt},
        {"1 500", std::nullopt},
    };
    for (const char *column : {"Amount", "Price"}) {
        Field &field = t.FieldByName(column);
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(column) + " '" + c.text + "'");
            field.SetAsFloat(7);
            if (c.value) {
                field.SetAsString(c.text);
                EXPECT_DOUBLE_EQ(field.AsFloat(), *c.value);
                continue;
            }
            try {
                field.SetAsString(c.text);
                ADD_FAILURE() << "taken as " << field.AsFloat();
            } catch (const plat::EConvertError &e) {
                EXPECT_EQ(std::string(e.what()), "'" + std::string(c.text) + "' is not a valid floating point value");
            }
            EXPECT_EQ(field.AsFloat(), 7);
        }
        field.SetAsString("");
        EXPECT_TRUE(field.IsNull());
    }
}

// A whole number set as text into an integer field: sign and digits, ","
// only between groups of three; hexadecimal, a point or an exponent is
// refused with the engine's message and the field keeps what it held.
TEST_F(DbTest, AWholeNumberTypedAsTextIsTakenOnlyAsWritten)
{
    makeTable("Counts", {"Id:I", "Count:I", "Small:H"}, {"=Id:P"});
    Table t;
    open(t, "Counts");
    t.Append();
    t.FieldByName("Id").SetAsInteger(1);
    const struct {
        const char *text;
        std::optional<int> value;   // none: refused
    } cases[] = {
        {"12", 12}, {" -12 ", -12}, {"+7", 7}, {"1,000", 1000}, {"0x1A", std::nullopt}, {"$5", std::nullopt},
        {"1e3", std::nullopt}, {"1.5", std::nullopt}, {"1,00", std::nullopt}, {"12a", std::nullopt},
    };
    for (const char *column : {"Count", "Small"}) {
        Field &field = t.FieldByName(column);
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(column) + " '" + c.text + "'");
            field.SetAsInteger(7);
            if (c.value) {
                field.SetAsString(c.text);
                EXPECT_EQ(field.AsInteger(), *c.value);
                continue;
            }
            try {
                field.SetAsString(c.text);
                ADD_FAILURE() << "taken as " << field.AsInteger();
            } catch (const plat::EConvertError &e) {
                EXPECT_EQ(std::string(e.what()), "'" + std::string(c.text) + "' is not a valid integer value");
            }
            EXPECT_EQ(field.AsInteger(), 7);
        }
    }
}

} // namespace
