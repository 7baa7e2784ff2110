/*
 * Checks which restructure requests a Paradox table accepts and in what order the others are
 * refused. Each test gets a new table object pointing at a table made on disk and opens it itself,
 * exclusively where the restructure is to succeed.
 */
#include <gtest/gtest.h>

#include "installer/table_level.h"
#include "installer/tests/old_installation.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/temp_root.h"

namespace {

struct TableLevel : ::testing::Test {
    testsupport::TempRoot root;
    db::Table table;

    void SetUp() override
    {
        oldinstall::makeTable("C:\\Data\\Machine.DB", "first");
        table.SetDatabaseName("C:\\Data");
        table.SetTableName("Machine.DB");
    }
};

// Gives the message of the error thrown, or an empty string when the request went through.
std::string refusal(db::Table &table, const char *option = "LEVEL", const char *value = "7")
{
    try {
        RestructureWithOption(table, option, value);
    } catch (const db::EDatabaseError &e) {
        return e.Message();
    }
    return "";
}

TEST_F(TableLevel, ALevelSevenTableIsRestructuredAgainAndKeepsItsRowsOpen)
{
    table.SetExclusive(true);
    table.Open();
    // The second pass is sure to start from level 7.
    for (int pass = 0; pass < 2; ++pass) {
        ChangeTableLevel(table, 7);
        ASSERT_TRUE(table.Active());
        table.First();
        EXPECT_EQ(table.FieldByName("Name").AsString(), "first");
    }
}

TEST_F(TableLevel, RefusalsComeInOrderBeforeTheTableCloses)
{
    EXPECT_EQ(refusal(table), "Table must be open to complete restructure operation");
    table.Open();
    EXPECT_EQ(refusal(table), "Table must be opened exclusively to complete restructure operation");
    table.Close();

    // Open and exclusive, so only the table type is left to refuse.
    db::Table dbase;
    dbase.SetDatabaseName("C:\\Data");
    dbase.SetTableName("Machine.DB");
    dbase.SetTableType(db::ttDBase);
    dbase.SetExclusive(true);
    dbase.Open();
    EXPECT_EQ(refusal(dbase), "Table is not a Paradox table type");
    EXPECT_TRUE(dbase.Active());
    dbase.Close();

    table.SetExclusive(true);
    table.Open();
    // 256 is one above the highest level accepted below. A table still open shows that the refusal
    // came before the close.
    for (auto [option, value] : {std::pair{"BLOCK SIZE", "4096"}, {"LEVEL", "256"}, {"LEVEL", "x"}, {"LEVEL", ""}}) {
        EXPECT_NE(refusal(table, option, value), "") << option << " " << value;
        EXPECT_TRUE(table.Active()) << option << " " << value;
    }
    EXPECT_EQ(refusal(table, "level", "0"), "");
    EXPECT_EQ(refusal(table, "LEVEL", "255"), "");
}

} // namespace
