/*
 * Checks the conversions between program tables and the forms the register uses: the PLU status
 * number, macro key codes, soft key and system option records, and the text and prices of sale
 * lists. The plain tests hold constant layout tables against the table definitions, while the
 * fixtures built on TableTest create tables and run the conversions on their rows. Statuses, macro
 * keys, sale items and descriptors are taken in both directions, so the two halves of each pair
 * must agree on one format.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

#include "framework/errors.h"
#include "models/sam5100/programs/descriptor_sync.h"
#include "models/sam5100/programs/macro_keys.h"
#include "models/sam5100/programs/plu_status.h"
#include "models/sam5100/programs/records.h"
#include "models/sam5100/programs/sale_lists.h"
#include "models/sam5100/programs/tables.h"
#include "models/sam5100/tests/sam5100_fixture.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"

using namespace sam5100;
using namespace sam5100test;

namespace {

// Gives each test an empty table with the PLU columns. The tests work on an appended row that is
// not posted, so Append has to come before any field is set, and Cancel drops the row before the
// next case.
class PluStatusTest : public TableTest {
protected:
    PluStatusTest() { create(t, "Plu", PluTable()); }
    db::Table t;
};

// The status is a number whose decimal digits each stand alone: a flag digit is a sum of 1, 2 and
// 4, and the hundreds digit is the PLU type. In 4076 the ones digit 6 is two flags (2 + 4), the
// tens digit 7 is three, the type is 0 and the thousands digit 4 is one more flag. 70000900 is
// three flags in the top digit and type 9.
TEST_F(PluStatusTest, SpellsTheFlagsAsDecimalDigits)
{
    const struct {
        std::vector<std::string> flags;
        int type;
        std::int64_t status;
    } cases[] = {
        {{"Negative", "Tax 1"}, 0, 1000001},
        {{"Scale"}, 3, 100300},
        {{"Gallonage", "Single Item", "Food Stamp Item"}, 9, 70000900},
        {{"Guest Check", "Decrement", "Tax 4", "Non Reset", "Tax 2", "Tax 3"}, 0, 4076},
        {{}, 0, 0},
    };
    for (const auto &c : cases) {
        t.Append();
        // Every flag gets an explicit false first, so the names listed in the case alone decide
        // which digits are non-zero.
        for (const TPluStatusFlag &f : kPluStatusFlags)
            t.FieldByName(f.Column).SetAsBoolean(false);
        for (const std::string &flag : c.flags)
            t.FieldByName(flag).SetAsBoolean(true);
        t.FieldByName("PLU Type").SetAsInteger(c.type);
        EXPECT_EQ(PluStatusFromRow(t), c.status);
        t.Cancel();

        // The way back starts on a fresh row, so whatever is found in it was put there by
        // PluStatusToRow and is not left over from the first half.
        t.Append();
        PluStatusToRow(c.status, t);
        // All flag columns are compared, not just those of the case, so a status that turns on one
        // flag too many fails as well.
        for (const TPluStatusFlag &f : kPluStatusFlags)
            EXPECT_EQ(t.FieldByName(f.Column).AsBoolean(),
                      std::find(c.flags.begin(), c.flags.end(), f.Column) != c.flags.end())
                << c.status << " " << f.Column;
        EXPECT_EQ(t.FieldByName("PLU Type").AsInteger(), c.type);
        t.Cancel();
    }
    // The type has a single decimal digit. A type of 10 would carry into the thousands digit and
    // read back as a flag with type 0, so it has to be refused.
    t.Append();
    t.FieldByName("PLU Type").SetAsInteger(10);
    EXPECT_THROW(PluStatusFromRow(t), ERangeError);
}

// Guards against fields found for one table being used for another. If the lookup from t were kept
// for the next call, the status meant for the second table would land in the first one's row.
TEST_F(PluStatusTest, EachTableGetsItsOwnColumnsWhenStatusesAlternateBetweenTables)
{
    db::Table other;
    create(other, "Plu2", PluTable());
    t.Append();
    other.Append();
    PluStatusToRow(1000001, t);     // Negative and Tax 1
    PluStatusToRow(100300, other);  // Scale, type 3
    // The same row takes a second status without being cleared, so writing must also switch off
    // what the first one set: Negative has to go back to false when Scale comes on.
    PluStatusToRow(100300, t);
    PluStatusToRow(1000001, other);
    EXPECT_TRUE(t.FieldByName("Scale").AsBoolean());
    EXPECT_FALSE(t.FieldByName("Negative").AsBoolean());
    EXPECT_EQ(t.FieldByName("PLU Type").AsInteger(), 3);
    EXPECT_TRUE(other.FieldByName("Negative").AsBoolean());
    EXPECT_FALSE(other.FieldByName("Scale").AsBoolean());
    EXPECT_EQ(other.FieldByName("PLU Type").AsInteger(), 0);
    t.Cancel();
    other.Cancel();
    // Reopened, the table has new fields: they are the ones written.
    t.Close();
    t.Open();
    t.Append();
    PluStatusToRow(100300, t);
    EXPECT_TRUE(t.FieldByName("Scale").AsBoolean());
    t.Cancel();
}

TEST(PluStatusFlags, CoverEveryFlagColumnOnce)
{
    // A set drops duplicates: were two of the 21 flags to share a digit and bit, only 20 places
    // would be left, and their two columns could not be told apart in a status.
    std::set<std::pair<int, int>> places;
    std::set<std::string> columns;
    for (const TPluStatusFlag &f : kPluStatusFlags) {
        places.insert({f.Digit, f.Bit});
        columns.insert(f.Column);
        // The type takes its whole digit with values 0 to 9, so a flag bit placed there would be
        // mixed into the type number.
        EXPECT_NE(f.Digit, kPluTypeDigit);
        EXPECT_EQ(PluTable().Fields.Find(f.Column)->DataType, db::ftBoolean) << f.Column;
    }
    EXPECT_EQ(places.size(), 21u);
    EXPECT_EQ(columns.size(), 21u);
}

TEST(MacroKeys, TranslateBothWaysByTheFirstMatch)
{
    // The count follows from the three key ranges in the message text below: 0-3 gives 4, 9-56
    // gives 48 and 101-230 gives 130, together 182. A key added to the table changes both this
    // number and the text.
    EXPECT_EQ(MacroKeys().size(), 182u);
    // The keys just outside each range (4, 8, 57, 100, 231) and a negative one must give no code
    // at all. Keys 145 and 146 share the code 0xD8FF, which is why the reverse direction cannot be
    // exact for both.
    const struct {
        std::int64_t key;
        std::optional<std::uint16_t> code;   // none: no key of the register's
    } keys[] = {{0, 0x0000}, {1, 0xFF01}, {3, 0xFF03}, {9, 0xFF09}, {50, 0xFF32}, {56, 0xFF38},
                {101, 0x17FF}, {145, 0xD8FF}, {146, 0xD8FF}, {147, 0x59FF}, {230, 0xE0FF},
                {4, std::nullopt}, {8, std::nullopt}, {57, std::nullopt}, {100, std::nullopt},
                {231, std::nullopt}, {-1, std::nullopt}};
    for (const auto &k : keys)
        EXPECT_EQ(MacroKeyCode(k.key), k.code) << k.key;
    EXPECT_EQ(MacroKeyNumbers(), "0-3, 9-56 or 101-230");
    // An unknown code such as 0x1234 gives key 0, the same answer as the real code 0x0000, so a
    // caller cannot tell the two apart by the result. The shared 0xD8FF gives 145, the first entry
    // that matches.
    const struct {
        std::uint16_t code;
        std::int32_t key;
    } codes[] = {{0xFF32, 50}, {0xFF28, 40}, {0x1234, 0}, {0xD8FF, 145}, {0xE0FF, 230}, {0x0000, 0}};
    for (const auto &c : codes)
        EXPECT_EQ(MacroKeyNumber(c.code), c.key) << c.code;
    // Every key but 146 comes back as itself.
    for (const TMacroKey &k : MacroKeys()) {
        if (k.Key != 146) {
            EXPECT_EQ(MacroKeyNumber(*MacroKeyCode(k.Key)), k.Key);
        }
    }
}

TEST(SoftKeyRecord, PlacesEachOfTheTwentySevenKeysOnce)
{
    std::set<std::string> columns;
    std::set<int> offsets;
    for (const TRecordField &f : kSoftKeyRecord) {
        columns.insert(f.Column);
        offsets.insert(f.Pos);
        EXPECT_NE(SoftKeyTable().Fields.Find(f.Column), nullptr) << f.Column;
    }
    EXPECT_EQ(columns.size(), 27u);
    // Positions in this record count from 1, so the 27 keys end at position 27.
    EXPECT_EQ(*offsets.begin(), 1);
    EXPECT_EQ(*offsets.rbegin(), 27);
    // The entries do not follow the key numbers: Key 01 is at index 22, position 23, while index 0
    // is Key 27. Each key must therefore be placed through the table and not by its number.
    EXPECT_EQ(kSoftKeyRecord[22].Pos, 23);
    EXPECT_STREQ(kSoftKeyRecord[22].Column, "Key 01");
    EXPECT_STREQ(kSoftKeyRecord[0].Column, "Key 27");
}

TEST(SysOptionsRecord, IsTheTableColumnByColumn)
{
    const db::TableDef &def = SysOptionsTable();
    ASSERT_EQ(def.Fields.Count(), 93);
    // The 93 columns are split between the ordinary record fields and the specials. The sum alone
    // would miss a column listed twice, which the lookup by name further down catches, since
    // another column would then have no position.
    ASSERT_EQ(kSysOptionsRecord.size() + kSysOptionsSpecials.size(), 93u);
    std::map<std::string, int> posOf;
    std::set<int> usedBytes;
    for (const TRecordField &f : kSysOptionsRecord) {
        posOf[f.Column] = f.Pos;
        // A bit field occupies one byte, which several may share; the other codecs cover Len bytes
        // starting at Pos.
        for (int b = 0; b < (f.Codec == TRecordCodec::Bit ? 1 : f.Len); ++b)
            usedBytes.insert(f.Pos + b);
    }
    for (const TSysOptionsSpecial &s : kSysOptionsSpecials) {
        posOf[s.Column] = s.Pos;
        usedBytes.insert(s.Pos);
    }
    int last = 0;
    for (const db::FieldDef &f : def.Fields) {
        // Asserted before the map is indexed, because operator[] would quietly add a missing
        // column with position 0.
        ASSERT_TRUE(posOf.count(f.Name)) << f.Name;
        // Equal positions are allowed, since options packed as bits into one byte have the same
        // Pos. Only a step backwards breaks the rule that the columns follow the order of the
        // record.
        EXPECT_GE(posOf[f.Name], last) << f.Name;
        last = posOf[f.Name];
    }
    for (int unused : {47, 58, 60, 63, 66})
        EXPECT_FALSE(usedBytes.count(unused)) << unused;
    EXPECT_EQ(*usedBytes.rbegin(), 78);
    EXPECT_EQ(def.Fields[0].Name, "Cash Decl Comp");
    EXPECT_EQ(def.Fields[33].Name, "Curr Sym");
    EXPECT_EQ(def.Fields[92].Name, "ECR On Time");
    EXPECT_EQ(def.Fields.Find("Curr Sym")->DataType, db::ftString);
    EXPECT_EQ(def.Fields.Find("Curr Sym")->Size, 1);
    EXPECT_EQ(def.Fields.Find("Feed Lines")->DataType, db::ftSmallint);
    EXPECT_EQ(def.Fields.Find("Drawer Open")->DataType, db::ftSmallint);
    EXPECT_EQ(def.Fields.Find("Default Level")->DataType, db::ftInteger);
    EXPECT_EQ(def.Fields.Find("Machine Num")->DataType, db::ftInteger);
    EXPECT_EQ(def.Fields.Find("ECR On Time")->DataType, db::ftInteger);
    EXPECT_EQ(def.Fields.Find("Level Sys 1")->DataType, db::ftBoolean);
    EXPECT_EQ(def.Indexes.Count(), 0);
}

TEST(ProgramTables, HaveTheColumnCountsAndKeys)
{
    const struct {
        const db::TableDef &def;
        int columns;
        std::string primary;
    } cases[] = {
        {PluTable(), 31, "PLU Number"},     {PluDescTable(), 2, "PLU Number"}, {SaleListTable(), 5, "List Num"},
        {CashierTable(), 4, "Clerk Num"},   {CashierDescTable(), 2, "Clerk Num"},
        {FunctionKeyDescTable(), 2, "Number"}, {GroupsTable(), 4, "Group Number"},
        {GroupDescTable(), 2, "Group Number"}, {LogoMessageTable(), 2, "Number"},
        {KeyboardTable(), 13, "Number"},    {FunctionKeysTable(), 11, "Number"}, {SoftKeyTable(), 27, ""},
        {MacroTable(), 51, "Macro Num"},    {TaxTable(), 72, "Tax Num"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.def.Fields.Count(), c.columns) << c.def.Fields[0].Name;
        // Primary() is null for a table that has no primary index, so it is tested before its
        // Fields are read.
        const db::IndexDef *primary = c.def.Indexes.Primary();
        EXPECT_EQ(primary ? primary->Fields : "", c.primary) << c.def.Fields[0].Name;
    }
    EXPECT_EQ(PluTable().Indexes.Find("Name")->Options, db::ixCaseInsensitive);
    EXPECT_EQ(SoftKeyTable().Fields[0].Name, "Key 01");
    EXPECT_EQ(MacroTable().Fields[50].Name, "Key 50");
    EXPECT_EQ(TaxTable().Fields[67].Name, "Break 60");
}

// The text is a count line followed by number, descriptor, regular price and sale price for each
// item, and the last line may lack its line end. A count that promises more lines than follow
// raises a list error, and text where a number belongs raises a conversion error.
TEST(SaleItems, ParseTheCountAndFourLinesPerItem)
{
    const std::vector<TSaleItem> items =
        ParseSaleItems("2\r\n7\r\nCOLA\r\n$2.50\r\n$1.99\r\n12\r\nTEA\r\n$1.00\r\n$0.75");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].PluNumber, "7");
    EXPECT_EQ(items[0].SalePrice, "$1.99");
    EXPECT_EQ(items[1].Descriptor, "TEA");
    EXPECT_TRUE(ParseSaleItems("").empty());
    EXPECT_TRUE(ParseSaleItems("0\r\n").empty());
    EXPECT_THROW(ParseSaleItems("1\r\n7\r\nCOLA\r\n$2.50"), EStringListError);
    EXPECT_THROW(ParseSaleItems("x\r\n"), plat::EConvertError);
    EXPECT_EQ(SalePriceValue("$1.99").ToUnits(2, plat::Currency::Rounding::Truncate), 199);
    EXPECT_EQ(SalePriceValue("$1,234.50").ToUnits(2, plat::Currency::Rounding::Truncate), 123450);
    EXPECT_THROW(SalePriceValue("$abc"), plat::EConvertError);
}

TEST(SaleItems, WrittenAsTheyAreRead)
{
    const std::vector<TSaleItem> items = {{"7", "COLA", "$2.50", "$1.99"}, {"12", "TEA", "$1,000.00", "$0.75"}};
    const std::string text = SaleItemsText(items);
    EXPECT_EQ(text, "2\r\n7\r\nCOLA\r\n$2.50\r\n$1.99\r\n12\r\nTEA\r\n$1,000.00\r\n$0.75\r\n");
    const std::vector<TSaleItem> back = ParseSaleItems(text);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].PluNumber, "12");
    EXPECT_EQ(back[1].RegularPrice, "$1,000.00");
    EXPECT_EQ(SaleItemsText({}), "0\r\n");
    EXPECT_TRUE(ParseSaleItems(SaleItemsText({})).empty());

    // Goes through text and back, including an amount with a thousands separator and ones like
    // 0.07 that binary floating point cannot hold exactly. The comparison is between Currency
    // values, so no tolerance is needed.
    for (const double price : {0.0, 0.07, 19.99, 1234.5, 999999.99}) {
        const plat::Currency c = plat::Currency::FromDouble(price);
        EXPECT_EQ(SalePriceValue(SalePriceText(c)), c) << SalePriceText(c);
    }
    EXPECT_EQ(SalePriceText(plat::Currency::FromDouble(1234.5)), "$1,234.50");
    EXPECT_EQ(SalePriceText(plat::Currency()), "$0.00");
}

// Holds a sale list table and a fixed moment, 15:30 on 10 May 2024, at which prices are looked up.
// Dates are numbers of days with the time as a fraction, so day + 1 is the next midnight.
class SaleListTest : public TableTest {
protected:
    SaleListTest() { create(lists, "Sale", SaleListTable()); }

    void addList(int num, double begin, double end, const std::string &items)
    {
        lists.Append();
        lists.FieldByName("List Num").SetAsInteger(num);
        lists.FieldByName("List Begin Date").SetAsDateTime(begin);
        lists.FieldByName("List End Date").SetAsDateTime(end);
        lists.FieldByName("List Items").SetAsBytes(items);
        lists.Post();
    }

    static std::string item(int plu, const std::string &sale)
    {
        return std::to_string(plu) + "\r\nITEM\r\n$9.99\r\n" + sale + "\r\n";
    }

    // Turns the looked-up price into whole cents, with -1 standing for a PLU that no current list
    // holds; a found price of zero would give 0 instead.
    std::int64_t cents(std::int64_t plu)
    {
        const std::optional<plat::Currency> price = FindSalePrice(lists, plu, today);
        return price ? price->ToUnits(2, plat::Currency::Rounding::Truncate) : -1;
    }

    const double today = plat::EncodeDateTime({2024, 5, 10}, {15, 30, 0, 0});
    db::Table lists;
};

// Lists are tried by List Num although they are added in another order. For PLU 7, list 1 lacks
// it, list 2 is over and list 3 gives 199. List 3 ended at 02:24 today and still counts at 15:30,
// so only the dates are compared, with both ends included.
TEST_F(SaleListTest, AppliesTheFirstListOfTodayThatHoldsThePlu)
{
    const double day = plat::EncodeDate(2024, 5, 10);
    addList(5, day + 1, day + 9, "1\r\n" + item(7, "$0.50"));                             // from tomorrow on
    addList(3, day - 1 + 0.9, day + 0.1, "1\r\n" + item(7, "$1.99"));   // yesterday evening to this morning
    addList(1, day - 5, day + 5, "1\r\n" + item(8, "$0.10"));                             // holds no PLU 7
    addList(4, day, day, "2\r\n" + item(7, "$1.50") + item(7, "$1.25"));                  // after list 3
    addList(2, day - 5, day - 1, "1\r\n" + item(7, "$0.01"));                             // ended yesterday
    EXPECT_EQ(cents(7), 199);
    EXPECT_EQ(cents(8), 10);
    EXPECT_EQ(cents(9), -1);
    lists.First();
    // Next is called only when the row is kept: after Delete the cursor already stands on the row
    // that followed, and a further step would skip it.
    while (!lists.Eof())
        if (lists.FieldByName("List Num").AsInteger() == 3)
            lists.Delete();
        else
            lists.Next();
    EXPECT_EQ(cents(7), 125);   // the list's later item counts
}

TEST_F(SaleListTest, EmptyListsSendRegularPrices)
{
    addList(1, today - 1, today + 1, "");
    EXPECT_EQ(cents(7), -1);
}

// Sets up a main table and a descriptor table that share the key Clerk Num. The helper that lists
// rows as key=descriptor moves the cursor of the table it reads.
class DescriptorSyncTest : public TableTest {
protected:
    DescriptorSyncTest()
    {
        create(main, "Main", CashierTable());
        create(desc, "Desc", CashierDescTable());
    }

    static void add(db::Table &t, int key, const std::string &d)
    {
        t.Append();
        t.FieldByName("Clerk Num").SetAsInteger(key);
        t.FieldByName("Descriptor").SetAsString(d);
        t.Post();
    }

    static std::vector<std::string> rows(db::Table &t)
    {
        std::vector<std::string> out;
        for (t.First(); !t.Eof(); t.Next())
            out.push_back(t.FieldByName("Clerk Num").AsString() + "=" + t.FieldByName("Descriptor").AsString());
        return out;
    }

    db::Table main, desc;
};

// Copying in changes only clerks that have a descriptor row: 2 becomes BOB, 1 and 3 keep their
// text, and 4 is not added to the main table. Copying back makes the descriptor table mirror the
// main one, so 1 and 3 appear and 4 is removed.
TEST_F(DescriptorSyncTest, CopiesDescriptorsInAndWritesThemBack)
{
    add(main, 1, "ANN");
    add(main, 2, "OLD");
    add(main, 3, "");
    add(desc, 2, "BOB");
    add(desc, 4, "GONE");
    CopyDescriptorsToMain(main, desc, "Clerk Num");
    EXPECT_EQ(rows(main), (std::vector<std::string>{"1=ANN", "2=BOB", "3="}));

    CopyDescriptorsFromMain(main, desc, "Clerk Num");
    EXPECT_EQ(rows(desc), (std::vector<std::string>{"1=ANN", "2=BOB", "3="}));

    // Removes clerk 1, the first row in key order, to show that a deletion in the main table is
    // carried over too.
    main.First();
    main.Delete();
    CopyDescriptorsFromMain(main, desc, "Clerk Num");
    EXPECT_EQ(rows(desc), (std::vector<std::string>{"2=BOB", "3="}));
}

} // namespace
