/*
 * Runs report expressions from source text to result. Fields plays the data set: set fills named
 * slots, and compile gives Expression a lookup that returns pointers into them, so an expression
 * already compiled sees values set later. The cases cover plain evaluation, aggregates fed by
 * accumulate and cleared by reset, and texts that must be refused with EReportError.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/core/cp1252.h"
#include "platform/print/errors.h"
#include "platform/print/expression.h"

using namespace print;

namespace {

// Fields whose values a test sets directly.
class Fields {
public:
    struct Slot : FieldSlot {
        Value v;
        Value value() const override { return v; }
    };

    Expression compile(std::string_view text)
    {
        // The pointer handed out stays good while more fields are set, because std::map does not
        // move its nodes. The lambda captures this, so the Fields object must outlive its use.
        return Expression(text, [this](std::string_view name) -> const FieldSlot * {
            auto it = slots_.find(plat::lowerCase(name));
            if (it == slots_.end())
                throw EReportError("Field \"" + std::string(name) + "\" not found");
            return &it->second;
        });
    }
    // Names are lowered here and in the lookup, so "Count" and "count" reach one slot. A name has
    // to be set once before an expression using it is compiled.
    void set(const std::string &name, Value v) { slots_[plat::lowerCase(name)].v = std::move(v); }

private:
    std::map<std::string, Slot> slots_;
};

} // namespace

TEST(PrintExpression, EvaluatesTheReportLanguage)
{
    Fields f;
    f.set("Count", Value::ofFloat(4));
    f.set("Amount", Value::ofMoney(10));
    f.set("TheTable.Group Number", Value::ofInteger(12));
    f.set("Descriptor", Value::ofText("Gross Sales"));
    f.set("PLU/UPC", Value::ofText("X"));
    f.set("Empty", Value());

    // Null acts as zero in "Empty + 1", yet dividing by null or by zero gives an empty text. A
    // field name may hold a space: with Group Number at 12, "TheTable.Group Number * 2 + 1" is 25.
    struct Case { const char *text; const char *result; } cases[] = {
        {"IF(Count <> 0, Amount / Count, 0)", "2.5"},
        {"IF(Count = 0, 1, 2)", "2"},
        {"TheTable.Group Number", "12"},
        {"TheTable.Group Number * 2 + 1", "25"},
        {"-(3 - 5) * 2", "4"},
        {"7 / 2", "3.5"},
        {"1 / 0", ""},
        {"Amount / Empty", ""},
        {"Empty + 1", "1"},
        {"'Total: ' + Count", "Total: 4"},
        {"UPPER(Descriptor) = 'GROSS SALES'", "True"},
        {"LOWER(Descriptor)", "gross sales"},
        {"COPY(Descriptor, 7, 5)", "Sales"},
        {"COPY(Descriptor, 40, 5)", ""},
        {"Count > 3 AND NOT (Amount < 5)", "True"},
        {"Count > 5 OR FALSE", "False"},
        {"INT(7.9) + FRAC(1.25)", "7.25"},
        {"STR(Count) + 'x'", "4x"},
        {"FORMATNUMERIC('$###,###,###.00', 1234.5)", "$1,234.50"},
        {"[PLU/UPC]", "X"},
        {"\"it\"\"s\"", "it\"s"},
        {"if(count <> 0, 1, 0)", "1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(f.compile(c.text).evaluate().asString(), c.result) << c.text;
}

TEST(PrintExpression, AggregatesTakeRowsUntilReset)
{
    Fields f;
    f.set("Count", Value());
    f.set("Amount", Value());
    Expression sum = f.compile("SUM(Count)");
    Expression count = f.compile("COUNT()");
    Expression avg = f.compile("IF(SUM(Count) <> 0, SUM(Amount) / SUM(Count), 0)");
    Expression low = f.compile("MIN(Amount)");
    Expression high = f.compile("MAX(Amount)");
    Expression average = f.compile("AVERAGE(Amount)");
    EXPECT_TRUE(sum.hasAggregates());
    // Before the first row SUM is 0, so IF takes its last argument instead of dividing, while MIN
    // has no value yet and is null.
    EXPECT_EQ(avg.evaluate().asString(), "0");
    EXPECT_TRUE(low.evaluate().isNull());

    const double rows[][2] = {{1.4, 3}, {2.4, 9}, {0, 6}};
    for (const auto &r : rows) {
        f.set("Count", Value::ofFloat(r[0]));
        f.set("Amount", Value::ofFloat(r[1]));
        for (Expression *e : {&sum, &count, &avg, &low, &high, &average})
            e->accumulate();
    }
    // The counts add up to 1.4 + 2.4 + 0 = 3.8 and the amounts to 18, so the ratio is 18 / 3.8 and
    // the average 18 / 3 = 6.
    EXPECT_EQ(sum.evaluate().asString(), "3.8");
    EXPECT_EQ(count.evaluate().asString(), "3");
    EXPECT_EQ(avg.evaluate().asString(), "4.73684210526316");
    EXPECT_EQ(low.evaluate().asString(), "3");
    EXPECT_EQ(high.evaluate().asString(), "9");
    EXPECT_EQ(average.evaluate().asString(), "6");

    sum.reset();
    EXPECT_EQ(sum.evaluate().asString(), "0");
    f.set("Count", Value());
    sum.accumulate();
    EXPECT_EQ(sum.evaluate().asString(), "0") << "a null adds nothing";
}

TEST(PrintExpression, FaultsAreReportedWithTheText)
{
    Fields f;
    f.set("Count", Value::ofInteger(1));
    for (const char *bad : {"", "Count +", "(Count", "FOO(1)", "IF(1, 2)", "SUM(SUM(Count))", "'open", "Count $ 2",
                            "Nothing"}) {
        try {
            f.compile(bad);
            // ADD_FAILURE does not leave the loop, so the texts after an accepted one are still
            // tried.
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const EReportError &e) {
            EXPECT_FALSE(std::string(e.what()).empty());
        }
    }
}
