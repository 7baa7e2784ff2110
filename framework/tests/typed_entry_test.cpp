#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "framework/ecr_prg.h"
#include "framework/record_layout.h"
#include "framework/typed_entry.h"
#include "framework/typed_rule.h"
#include "framework/tests/test_model.h"
#include "platform/core/paths.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace fwtest {
namespace {

// What CheckTypedNumber or TypedRegisterText says of a text: nothing when
// it passes, else its message.
template <class Check>
std::optional<std::string> refusal(Check &&Run)
{
    try {
        Run();
    } catch (const plat::EConvertError &e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

// A number is taken as a clerk writes one, with no digit other than 0 beyond
// the decimals its send keeps, however it is written.
TEST(TypedNumber, IsTakenAsWrittenWithinTheDecimalsItsSendKeeps)
{
    const char *const price = "Price can have at most 2 decimals";
    const struct {
        const char *text;
        std::optional<int> decimals;
        const char *refused;   // nil: taken
    } cases[] = {
        {"0.005", 2, price},
        {"0.994", 2, price},
        {"1.999", 2, price},
        {"1,500.001", 2, price},
        {"-0.001", 2, price},
        {"0.0050", 2, price},
        {"0.99", 2, nullptr},
        {"1.50", 2, nullptr},
        {"1.5000", 2, nullptr},
        {"999,999.99", 2, nullptr},
        {"999.99", 2, nullptr},
        {"0.000", 2, nullptr},
        {" 2.50 ", 2, nullptr},
        {"", 2, nullptr},
        {"   ", 2, nullptr},
        {"0.125", 3, nullptr},
        {"0.1255", 3, "Price can have at most 3 decimals"},
        {"1.25", 1, "Price can have at most 1 decimal"},
        {"0.005", 0, "Price can have no decimals"},
        {"12.0", 0, nullptr},
        {"1,000", 0, nullptr},
        {"0.005", std::nullopt, nullptr},
        // No exponent, hexadecimal or misplaced comma, whatever the decimals.
        {"1e5", std::nullopt, "'1e5' is not a valid floating point value"},
        {"1E-3", 2, "'1E-3' is not a valid floating point value"},
        {"100E-2", 2, "'100E-2' is not a valid floating point value"},
        {"1.25E+1", 2, "'1.25E+1' is not a valid floating point value"},
        {"0x1A", 0, "'0x1A' is not a valid floating point value"},
        {"$5", 2, "'$5' is not a valid floating point value"},
        {"1,5", 2, "'1,5' is not a valid floating point value"},
        {"abc", 2, "'abc' is not a valid floating point value"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "' with " + (c.decimals ? std::to_string(*c.decimals) : "any"));
        const std::optional<std::string> said = refusal([&] { CheckTypedNumber(c.text, "Price", c.decimals); });
        EXPECT_EQ(said, c.refused ? std::optional<std::string>(c.refused) : std::nullopt);
    }
}

// A register text takes no control character; a line break that ends a
// pasted line is dropped.
TEST(TypedRegisterText, TakesNoControlCharacter)
{
    const struct {
        std::string_view text;
        const char *taken;     // nil: refused
        const char *refused;
    } cases[] = {
        {"CAFE\tBAR", nullptr, "A register text cannot hold a tab (09 hex)"},
        {"CAFE\nBAR", nullptr, "A register text cannot hold a line break (0A hex)"},
        {"CAFE\r\nBAR", nullptr, "A register text cannot hold a carriage return (0D hex)"},
        {"CAFE\n\n", nullptr, "A register text cannot hold a line break (0A hex)"},
        {"\tCAFE", nullptr, "A register text cannot hold a tab (09 hex)"},
        {"CAFE\t", nullptr, "A register text cannot hold a tab (09 hex)"},
        {"ESC\x1B", nullptr, "A register text cannot hold a control character (1B hex)"},
        {std::string_view("A\0B", 3), nullptr, "A register text cannot hold a zero byte (00 hex)"},
        // DEL and the five bytes Windows-1252 leaves undefined.
        {"CA\x7F" "FE", nullptr, "A register text cannot hold a control character (7F hex)"},
        {"CA\x81" "FE", nullptr, "A register text cannot hold a control character (81 hex)"},
        {"CA\x8D" "FE", nullptr, "A register text cannot hold a control character (8D hex)"},
        {"CA\x8F" "FE", nullptr, "A register text cannot hold a control character (8F hex)"},
        {"CA\x90" "FE", nullptr, "A register text cannot hold a control character (90 hex)"},
        {"\x9D", nullptr, "A register text cannot hold a control character (9D hex)"},
        {"CAFE\x7F\n", nullptr, "A register text cannot hold a control character (7F hex)"},
        // Their neighbours are characters.
        {"~\x80\x8E\x9C\x9E\x9F\xA0\xFF", "~\x80\x8E\x9C\x9E\x9F\xA0\xFF", nullptr},
        {"CAFE\n", "CAFE", nullptr},
        {"CAFE\r\n", "CAFE", nullptr},
        {"CAFE\r", "CAFE", nullptr},
        {"\n", "", nullptr},
        {"CAF\xC9 ~A 5", "CAF\xC9 ~A 5", nullptr},
        {"", "", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        std::string taken;
        const std::optional<std::string> said = refusal([&] { taken = TypedRegisterText(c.text); });
        if (c.taken) {
            EXPECT_EQ(said, std::nullopt);
            EXPECT_EQ(taken, c.taken);
        } else {
            EXPECT_EQ(said, std::optional<std::string>(c.refused));
        }
    }
}

const TRecordField kEntryLayout[] = {
    {0, 2, TRecordCodec::Bcd, "Code"},
    {2, 4, TRecordCodec::Text, "Tag"},
    {6, 4, TRecordCodec::BcdSigned, "Price", 2, TRecordScale::Truncate},
    {10, 2, TRecordCodec::BinLE, "Rate ", 3, TRecordScale::HalfEven, 2, 2},
    {14, 1, TRecordCodec::Bit, "Taxed", 0},
    {15, 1, TRecordCodec::Bcd, "Level"},
};

// The decimals and bounds of a number column come from its field's codec,
// bytes and scale.
TEST(TypedNumber, TheRuleComesFromTheLayoutsNumberFields)
{
    struct Bounds {
        int decimals;
        std::int64_t least, greatest;
    };
    const auto ruleOf = [](const char *Column) -> std::optional<Bounds> {
        const std::optional<TTypedRule> r = LayoutRule(kEntryLayout, Column);
        if (!r)
            return std::nullopt;
        EXPECT_FALSE(r->Digits);
        return Bounds{r->Decimals, r->Least.value(), r->Greatest.value()};
    };
    const struct {
        const char *column;
        std::optional<Bounds> rule;
    } cases[] = {
        {"Price", Bounds{2, -9999999, 9999999}},
        {"PRICE", Bounds{2, -9999999, 9999999}},
        {"Rate 2", Bounds{3, 0, 65535}},
        {"Code", Bounds{0, 0, 9999}},
        {"Level", Bounds{0, 0, 99}},
        {"Rate 3", std::nullopt},
        {"Tag", std::nullopt},
        {"Taxed", std::nullopt},
        {"Other", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        const std::optional<Bounds> rule = ruleOf(c.column);
        ASSERT_EQ(rule.has_value(), c.rule.has_value());
        if (!rule)
            continue;
        EXPECT_EQ(rule->decimals, c.rule->decimals);
        EXPECT_EQ(rule->least, c.rule->least);
        EXPECT_EQ(rule->greatest, c.rule->greatest);
    }
}

class TypedEntryTable : public FrameworkTest {
protected:
    TypedEntryTable()
    {
        plat::ForceDirectories("C:\\Data");
        table_.SetDatabaseName("C:\\Data");
        table_.SetTableName("Typed");
        table_.FieldDefs().Add("Code", db::ftFloat);
        table_.FieldDefs().Add("Tag", db::ftString, 12);
        table_.FieldDefs().Add("Price", db::ftCurrency);
        table_.FieldDefs().Add("Rate 1", db::ftFloat);
        table_.FieldDefs().Add("Count", db::ftInteger);
        table_.FieldDefs().Add("Note", db::ftFloat);
        table_.FieldDefs().Add("Level", db::ftInteger);
        table_.FieldDefs().Add("Digit", db::ftString, 1);
        table_.FieldDefs().Add("Start", db::ftTime);
        table_.CreateTable();
        table_.Open();
        table_.Append();
        table_.FieldByName("Code").SetAsFloat(7);
        table_.FieldByName("Tag").SetAsString("KEPT");
        table_.FieldByName("Price").SetAsFloat(1.25);
        table_.FieldByName("Rate 1").SetAsFloat(0.5);
        table_.FieldByName("Count").SetAsInteger(3);
        table_.FieldByName("Level").SetAsInteger(5);
        table_.FieldByName("Digit").SetAsString("3");
        table_.FieldByName("Start").SetAsDateTime(plat::EncodeTime(8, 15, 0, 0));
        table_.Post();
        table_.Edit();
    }

    void attach()
    {
        // "Digit" a one-character text the send reads as a digit.
        AttachTypedEntryChecks(table_, [](const db::Field &F) -> std::optional<TTypedRule> {
            if (F.FieldName() == "Digit")
                return TTypedRule{.Least = 0, .Greatest = 9, .Digits = true};
            return LayoutRule(kEntryLayout, F.FieldName());
        });
    }

    // The message SetText of Text into Column raised; nothing when it took it.
    std::optional<std::string> typed(const char *Column, std::string_view Text)
    {
        return refusal([&] { table_.FieldByName(Column).SetText(Text); });
    }

    db::Table table_;
};

// Typing is checked column by column; setting a value as text (a restored
// backup, a receive) is not.
TEST_F(TypedEntryTable, TypingIsHeldToWhatTheSendKeepsAndSettingAValueIsNot)
{
    attach();
    const struct {
        const char *column;
        std::string_view text;
        const char *refused;   // nil: taken
        const char *stored;    // the column's text afterwards
    } cases[] = {
        {"Price", "0.005", "Price can have at most 2 decimals", "1.25"},
        {"Price", "1e3", "'1e3' is not a valid floating point value", "1.25"},
        {"Price", "1,500.50", nullptr, "1500.5"},
        {"Rate 1", "0.125", nullptr, "0.125"},
        {"Rate 1", "0.1255", "Rate 1 can have at most 3 decimals", "0.125"},
        {"Code", "0.005", "Code can have no decimals", "7"},
        {"Code", "12", nullptr, "12"},
        {"Note", "0.005", nullptr, "0.005"},
        {"Note", "1e5", "'1e5' is not a valid floating point value", "0.005"},
        {"Tag", "A\tB", "A register text cannot hold a tab (09 hex)", "KEPT"},
        {"Tag", "AB\r\n", nullptr, "AB"},
        {"Count", "1,000", nullptr, "1000"},
        {"Count", "0x1A", "'0x1A' is not a valid integer value", "1000"},
        {"Count", "$5", "'$5' is not a valid integer value", "1000"},
        {"Count", "1e3", "'1e3' is not a valid integer value", "1000"},
        // Beyond what the field's bytes hold, in the column's terms, compared
        // digit for digit.
        {"Price", "100000", "Price must be between -99999.99 and 99999.99", "1500.5"},
        {"Price", " -100,000.00 ", "Price must be between -99999.99 and 99999.99", "1500.5"},
        {"Price", "99,999.99", nullptr, "99999.99"},
        {"Price", "-99999.99", nullptr, "-99999.99"},
        {"Price", "99999.990", nullptr, "99999.99"},
        {"Code", "-1", "Code must be between 0 and 9999", "12"},
        {"Code", "10000", "Code must be between 0 and 9999", "12"},
        {"Code", "12345678901234567890123456789", "Code must be between 0 and 9999", "12"},
        {"Code", "9999", nullptr, "9999"},
        {"Code", "0", nullptr, "0"},
        {"Rate 1", "65.536", "Rate 1 must be between 0.000 and 65.535", "0.125"},
        {"Rate 1", "-0.001", "Rate 1 must be between 0.000 and 65.535", "0.125"},
        {"Rate 1", "65.535", nullptr, "65.535"},
        {"Level", "100", "Level must be between 0 and 99", "5"},
        {"Level", "-1", "Level must be between 0 and 99", "5"},
        {"Level", "99", nullptr, "99"},
        {"Level", "9x", "'9x' is not a valid integer value", "99"},
        {"Digit", "Q", "Digit must be between 0 and 9", "3"},
        {"Digit", "", "Digit must be between 0 and 9", "3"},
        {"Digit", "7", nullptr, "7"},
        // A register keeps a time of day in hours and minutes.
        {"Start", "10:31:17", "Start can have no seconds", "8:15:00 AM"},
        {"Start", "10:31", nullptr, "10:31:00 AM"},
        {"Start", "22:05:00", nullptr, "10:05:00 PM"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(typed(c.column, c.text), c.refused ? std::optional<std::string>(c.refused) : std::nullopt);
        EXPECT_EQ(table_.FieldByName(c.column).AsString(), c.stored);
    }
    table_.FieldByName("Price").SetAsString("0.005");
    EXPECT_DOUBLE_EQ(table_.FieldByName("Price").AsFloat(), 0.005);
    table_.FieldByName("Price").SetAsString("1E3");
    EXPECT_DOUBLE_EQ(table_.FieldByName("Price").AsFloat(), 1000);
    table_.FieldByName("Tag").SetAsString("A\tB");
    EXPECT_EQ(table_.FieldByName("Tag").AsString(), "A\tB");
    table_.FieldByName("Code").SetAsString("123456");
    EXPECT_EQ(table_.FieldByName("Code").AsString(), "123456");
    table_.FieldByName("Level").SetAsString("-5");
    EXPECT_EQ(table_.FieldByName("Level").AsInteger(), -5);
    table_.FieldByName("Digit").SetAsString("Q");
    EXPECT_EQ(table_.FieldByName("Digit").AsString(), "Q");
    table_.FieldByName("Start").SetAsString("10:31:17");
    EXPECT_EQ(table_.FieldByName("Start").AsString(), "10:31:17 AM");
}

// What a value typed gives the row's other columns is written once it
// passed its checks; a refusal there leaves the column as it was.
TEST_F(TypedEntryTable, AValueTypedGivesOtherColumnsWhatItsHandlerWrites)
{
    AttachTypedEntryChecks(
        table_, [](const db::Field &F) { return LayoutRule(kEntryLayout, F.FieldName()); },
        [](db::Field &F) {
            if (F.FieldName() != "Level")
                return;
            if (F.AsInteger() == 13)
                throw plat::EConvertError("Level 13 is none");
            F.DataSet().FieldByName("Count").SetAsInteger(10 * F.AsInteger());
        });
    EXPECT_EQ(typed("Level", "4"), std::nullopt);
    EXPECT_EQ(table_.FieldByName("Count").AsInteger(), 40);
    for (const auto &[text, says] : {std::pair{"100", "Level must be between 0 and 99"}, {"13", "Level 13 is none"}}) {
        EXPECT_EQ(typed("Level", text), says);
        EXPECT_EQ(table_.FieldByName("Level").AsInteger(), 4);
        EXPECT_EQ(table_.FieldByName("Count").AsInteger(), 40);
    }
    table_.FieldByName("Level").SetAsInteger(6);
    EXPECT_EQ(table_.FieldByName("Count").AsInteger(), 40);
}

// A value typed that gives another column of the row another rule (here
// "Level" 1 turns "Price" into whole numbers, as a key's status scales its
// price) holds that column's value, left as it is, to the rule it then has:
// refused, the row stays as it was, what the value typed gave other columns
// too. A value its old rule refused already does not stop the typing.
TEST_F(TypedEntryTable, AValueTypedHoldsAColumnWhoseRuleItChangesToItsNewRule)
{
    AttachTypedEntryChecks(
        table_,
        [](const db::Field &F) -> std::optional<TTypedRule> {
            if (F.FieldName() == "Price")
                return TTypedRule{.Decimals = F.DataSet().FieldByName("Level").AsInteger() == 1 ? 0 : 2};
            return std::nullopt;
        },
        [](db::Field &F) {
            if (F.FieldName() == "Level")
                F.DataSet().FieldByName("Count").SetAsInteger(F.AsInteger());
        });
    const struct {
        double price;
        const char *level, *refused;   // refused nil: taken
    } cases[] = {
        {1.25, "1", "Price can have no decimals"},
        {2, "1", nullptr},
        {1.25, "4", nullptr},
        {1.005, "1", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.price) + " " + c.level);
        table_.FieldByName("Level").SetAsInteger(5);
        table_.FieldByName("Count").SetAsInteger(3);
        table_.FieldByName("Price").SetAsFloat(c.price);
        EXPECT_EQ(typed("Level", c.level), c.refused ? std::optional<std::string>(c.refused) : std::nullopt);
        EXPECT_EQ(table_.FieldByName("Level").AsString(), c.refused ? "5" : c.level);
        EXPECT_EQ(table_.FieldByName("Count").AsString(), c.refused ? "3" : c.level);
        EXPECT_DOUBLE_EQ(table_.FieldByName("Price").AsFloat(), c.price);
    }
}

// A value set as an import sets it, held to what typing takes: the
// refusal typing it would meet, the number read as the engine keeps it.
TEST_F(TypedEntryTable, AValueSetAsAnImportSetsItIsHeldToWhatTypingTakes)
{
    attach();
    const struct {
        const char *column;
        const char *stored;
        const char *refused;   // nil: taken
    } cases[] = {
        {"Price", "1.006", "Price can have at most 2 decimals"},
        {"Price", "19.99", nullptr},
        {"Price", "100000", "Price must be between -99999.99 and 99999.99"},
        {"Code", "0.5", "Code can have no decimals"},
        {"Code", "10000", "Code must be between 0 and 9999"},
        {"Level", "100", "Level must be between 0 and 99"},
        {"Digit", "Q", "Digit must be between 0 and 9"},
        {"Tag", "A\tB", "A register text cannot hold a tab (09 hex)"},
        {"Start", "10:31:17", "Start can have no seconds"},
        {"Start", "10:31", nullptr},
        {"Note", "0.00001", nullptr},
        {"Price", "", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.stored);
        db::Field &field = table_.FieldByName(c.column);
        field.SetAsString(c.stored);
        EXPECT_EQ(refusal([&] { CheckTypedValue(field); }),
                  c.refused ? std::optional<std::string>(c.refused) : std::nullopt);
    }
}

// A code the register reads in steps (a tens digit) takes only its steps,
// typed and sent, and a refusal names each of them.
TEST_F(TypedEntryTable, AStepTakesOnlyItsValues)
{
    constexpr TTypedRule tens{.Least = 0, .Greatest = 20, .Step = 10};
    AttachTypedEntryChecks(table_, [&](const db::Field &F) -> std::optional<TTypedRule> {
        return F.FieldName() == "Count" ? std::optional<TTypedRule>(tens) : std::nullopt;
    });
    for (const char *refused : {"5", "30", "-10"})
        EXPECT_EQ(typed("Count", refused), "Count must be 0, 10 or 20") << refused;
    for (const char *taken : {"0", "10", "20"})
        EXPECT_EQ(typed("Count", taken), std::nullopt) << taken;
    EXPECT_NO_THROW(CheckCodedNumber("Count", 20, tens));
    try {
        CheckCodedNumber("Count", 15, tens);
        ADD_FAILURE() << "15 is taken";
    } catch (const EFieldConvertError &e) {
        EXPECT_EQ(std::string(e.what()), "15 is not 0, 10 or 20");
    }
}

// A column's own handler takes the checked text; attaching again, and
// closing and opening the table, keeps one check in front of it.
TEST_F(TypedEntryTable, AColumnsOwnHandlerTakesTheCheckedTextOnce)
{
    int calls = 0;
    std::string handed;
    table_.FieldByName("Tag").OnSetText = [&](db::Field &F, std::string_view Text) {
        ++calls;
        handed = std::string(Text);
        F.SetAsString("own " + handed);
    };
    attach();
    attach();
    table_.FieldByName("Tag").SetText("AB\n");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(handed, "AB");
    EXPECT_EQ(table_.FieldByName("Tag").AsString(), "own AB");
    EXPECT_EQ(typed("Tag", "A\nB"), "A register text cannot hold a line break (0A hex)");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(CheckTypedText(table_.FieldByName("Tag"), "CD\r\n"), "CD");
    EXPECT_EQ(calls, 1);
    EXPECT_THROW(CheckTypedText(table_.FieldByName("Price"), "0.005"), plat::EConvertError);
    EXPECT_EQ(CheckTypedText(table_.FieldByName("Count"), "1,000"), "1,000");
    EXPECT_THROW(CheckTypedText(table_.FieldByName("Level"), "100"), plat::EConvertError);
    EXPECT_THROW(CheckTypedText(table_.FieldByName("Digit"), "Q"), plat::EConvertError);
    EXPECT_EQ(CheckTypedText(table_.FieldByName("Level"), "99"), "99");
    table_.Cancel();
    table_.Close();
    table_.Open();
    table_.Edit();
    EXPECT_EQ(typed("Price", "0.005"), "Price can have at most 2 decimals");
}

// A column whose own handler reads the text its way (here as hundreds) is
// held to its bounds by the value the handler sets, which goes back when it
// lies outside.
TEST_F(TypedEntryTable, AColumnsOwnHandlerIsHeldToTheBoundsByTheValueItSets)
{
    table_.FieldByName("Code").OnSetText = [](db::Field &F, std::string_view Text) {
        F.SetAsFloat(100 * plat::StrToFloat(Text));
    };
    table_.FieldByName("Level").OnSetText = [](db::Field &F, std::string_view Text) {
        F.SetAsInteger(Text == "many" ? 100 : 1);
    };
    attach();
    EXPECT_EQ(typed("Code", "99"), std::nullopt);
    EXPECT_EQ(table_.FieldByName("Code").AsFloat(), 9900);
    EXPECT_EQ(typed("Code", "100"), "Code must be between 0 and 9999");
    EXPECT_EQ(table_.FieldByName("Code").AsFloat(), 9900);
    EXPECT_EQ(typed("Level", "many"), "Level must be between 0 and 99");
    EXPECT_EQ(table_.FieldByName("Level").AsInteger(), 5);
    EXPECT_EQ(typed("Level", "one"), std::nullopt);
    EXPECT_EQ(table_.FieldByName("Level").AsInteger(), 1);
}

// What each number column keeps, and a rule held within it: the range a
// typed value is held to is one its column takes.
TEST(ColumnRule, ARuleIsHeldToWhatItsColumnKeeps)
{
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    const struct {
        TTypedRule rule;
        db::FieldType type;
        std::optional<std::int64_t> least, greatest;   // within the column
    } cases[] = {
        // Two unsigned bytes: a short integer keeps half of them, a long integer all.
        {{.Least = 0, .Greatest = 65535}, db::ftSmallint, 0, 32767},
        {{.Least = 0, .Greatest = 65535}, db::ftInteger, 0, 65535},
        {{.Least = -32768, .Greatest = 32767}, db::ftSmallint, -32768, 32767},
        // Four unsigned bytes: a number column keeps them, a long integer not.
        {{.Least = 0, .Greatest = 4294967295}, db::ftInteger, 0, 2147483647},
        {{.Least = 0, .Greatest = 4294967295}, db::ftAutoInc, 0, 2147483647},
        {{.Least = 0, .Greatest = 4294967295}, db::ftFloat, 0, 4294967295},
        {{.Decimals = 2, .Least = 0, .Greatest = 4294967295}, db::ftCurrency, 0, 4294967295},
        // A number column keeps 15 significant digits, whatever its decimals.
        {{.Least = 0, .Greatest = 9999999999999999}, db::ftFloat, 0, 999999999999999},
        {{.Decimals = 3, .Least = -most, .Greatest = most}, db::ftBCD, -999999999999999, 999999999999999},
        // Decimals counted in a whole column's units.
        {{.Decimals = 1, .Least = 0, .Greatest = 655350}, db::ftSmallint, 0, 327670},
        {{.Least = 0, .Greatest = most}, db::ftLargeint, 0, most},
        // A rule without bounds, and a text column's, stay as they are.
        {{.Decimals = 2}, db::ftSmallint, std::nullopt, std::nullopt},
        {{.Least = 0, .Greatest = 9, .Digits = true}, db::ftString, 0, 9},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(db::FieldTypeName(c.type)) + " " + std::to_string(c.rule.Greatest.value_or(-1)));
        const TTypedRule within = WithinColumn(c.rule, c.type);
        EXPECT_EQ(within.Decimals, c.rule.Decimals);
        EXPECT_EQ(within.Digits, c.rule.Digits);
        EXPECT_EQ(within.Least, c.least);
        EXPECT_EQ(within.Greatest, c.greatest);
    }
}

// A program whose send writes two unsigned bytes of "Number" into a short
// integer column.
class tNarrowPrg : public tTestPrg {
public:
    tNarrowPrg() = default;
    std::string GetTableName() override { return "tNarrowPrg"; }
    const db::TableDef *GetTableDef() override
    {
        static const db::TableDef def = [](db::TableDef d) {
            d.Fields[d.Fields.IndexOf("Number")].DataType = db::ftSmallint;
            return d;
        }(*tTestPrg::GetTableDef());
        return &def;
    }
    std::optional<TTypedRule> SendRule(const db::Field &Field) override
    {
        if (Field.FieldName() == "Number")
            return FieldTypedRule({0, 2, TRecordCodec::BinLE, "Number"});
        return tTestPrg::SendRule(Field);
    }
};

// A column narrower than what the send writes takes what it keeps, and a
// value beyond it is refused naming that range, not the field's nor one the
// column refuses.
TEST_F(FrameworkTest, ATypedValueIsHeldToWhatItsColumnKeeps)
{
    tNarrowPrg p;
    db::Table &t = p.OpenPrgTable();
    t.Append();
    db::Field &number = t.FieldByName("Number");
    EXPECT_EQ(p.SendRule(number)->Greatest, 65535);
    EXPECT_EQ(p.TypedRule(number)->Greatest, 32767);
    const struct {
        const char *text;
        const char *refused;   // nil: taken
    } cases[] = {
        {"32767", nullptr},
        {"32768", "Number must be between 0 and 32767"},
        {"65535", "Number must be between 0 and 32767"},
        {"-1", "Number must be between 0 and 32767"},
        {"0", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const std::string before = number.AsString();
        const std::optional<std::string> said = refusal([&] { number.SetText(c.text); });
        EXPECT_EQ(said, c.refused ? std::optional<std::string>(c.refused) : std::nullopt);
        EXPECT_EQ(number.AsString(), c.refused ? before : c.text);
    }
    t.Cancel();
    t.Close();
}

} // namespace
} // namespace fwtest
