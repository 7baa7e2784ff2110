/*
 * Checks how a table definition becomes the argument records of the table library, and what table
 * results from them. The first test flattens the records into text and needs no files, so it runs
 * without the fixture. The others use the data folder: one passes bad arguments to TblScnCheck,
 * the other opens AllPolls and reads the definition back from the created file.
 */
#include <gtest/gtest.h>

#include "framework/all_polls.h"
#include "framework/errors.h"
#include "framework/table_scan.h"
#include "framework/tests/test_model.h"
#include "platform/db/table_files.h"

namespace fwtest {
namespace {

// Joins the values with commas so that a record can be compared as one string. Text is quoted,
// which keeps an empty string visible as ''. A procedure has no value to print, so its place is
// just marked.
std::string describe(const TTblScnArgs &record)
{
    std::string out;
    for (const TTblScnArg &a : record) {
        if (!out.empty())
            out += ",";
        switch (a.kind) {
        case TTblScnArg::Integer: out += std::to_string(a.integer); break;
        case TTblScnArg::Text: out += "'" + a.text + "'"; break;
        case TTblScnArg::Boolean: out += a.boolean ? "T" : "F"; break;
        case TTblScnArg::Procedure: out += "proc"; break;
        }
    }
    return out;
}

TEST(TableScanRecords, DescribeAllPollsAsTheLibraryExpects)
{
    const std::vector<TTblScnArgs> records = TblScnRecords("AllPolls.DB", AllPollsTableDef());
    // One record for the table, one for each of the 24 columns and one for each of the 5 indexes,
    // in that order, so records[n] describes column n counted from 1.
    ASSERT_EQ(records.size(), 1u + 24u + 5u);
    EXPECT_EQ(describe(records[0]), "1,'AllPolls.DB','','DBWINUS0',24,5,0,0,0");
    EXPECT_EQ(describe(records[1]), "2,'Poll Id',271,0,1,0");
    EXPECT_EQ(describe(records[2]), "2,'EcrRptClass',257,0,32,0");
    EXPECT_EQ(describe(records[5]), "2,'Poll Date',269,0,1,0");
    EXPECT_EQ(describe(records[12]), "2,'Store Number',267,0,1,0");
    EXPECT_EQ(describe(records[24]), "2,'Misc Data 3',257,0,32,0");
    EXPECT_EQ(describe(records[25]), "3,'','','','',1,2,-1,0,2,0,2048,6");
    // Indexes name their columns by number: 11 is Machine Id and 5 is Poll Date. An index on a
    // single column has -1 in the second place, as Ecr Date has with 6,-1.
    EXPECT_EQ(describe(records[26]), "3,'Machine Id','','','',11,5,-1,256,2,0,2048,64");
    EXPECT_EQ(describe(records[27]), "3,'Ecr Date','','','',6,-1,6,1,0,2048,0");
    EXPECT_EQ(describe(records[28]), "3,'Poll Date','','','',5,-1,5,1,0,2048,0");
    EXPECT_EQ(describe(records[29]), "3,'Report Name','','','',3,-1,257,1,0,2048,64");
}

class TableScanTest : public FrameworkTest {};

// An empty list and a list that starts with text fail differently: the first with a range error,
// the second with a message about the parameter.
TEST_F(TableScanTest, ArgumentsMustStartWithABoolean)
{
    EXPECT_THROW(TblScnCheck({}, {}, {}), ERangeError);
    try {
        TblScnCheck({TTblScnArg::Str("x")}, {}, {});
        ADD_FAILURE();
    } catch (const plat::Exception &e) {
        EXPECT_EQ(e.Message(), "CheckTables invalid parameter");
    }
}

TEST_F(TableScanTest, AllPollsIsCreatedThroughTheLibraryWithItsColumnsAndIndexes)
{
    OpenAllPolls();
    // Read from the file on disk, so the checks see what the library made and not what was asked
    // for.
    const db::TableDef def = db::ReadTableDef(dataPath("AllPolls.DB"));
    const char *const names[] = {"Poll Id", "EcrRptClass", "Report Name", "EcrClass", "Poll Date", "Ecr Date",
                                 "From Date", "To Date", "Poll Type", "Polled Area", "Machine Id", "Store Number",
                                 "Machine Number", "Z Counter", "Data Type", "ROM", "Misc Info 1", "Misc Info 2",
                                 "Misc Info 3", "Misc Info 4", "Misc Info 5", "Misc Data 1", "Misc Data 2",
                                 "Misc Data 3"};
    ASSERT_EQ(def.Fields.Count(), 24);
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(def.Fields[i].Name, names[i]);
    EXPECT_EQ(def.Fields[0].DataType, db::ftAutoInc);
    EXPECT_EQ(def.Fields[1].DataType, db::ftString);
    EXPECT_EQ(def.Fields[1].Size, 32);
    EXPECT_EQ(def.Fields[4].DataType, db::ftDateTime);
    EXPECT_EQ(def.Fields[11].DataType, db::ftInteger);
    ASSERT_NE(def.Indexes.Primary(), nullptr);
    EXPECT_EQ(def.Indexes.Primary()->Fields, "Poll Id;EcrRptClass");
    const struct { const char *name, *fields; bool noCase; } secondary[] = {
        {"Machine Id", "Machine Id;Poll Date", true},
        {"Ecr Date", "Ecr Date", false},
        {"Poll Date", "Poll Date", false},
        {"Report Name", "Report Name", true},
    };
    // The count takes in the primary index beside the four secondary ones.
    EXPECT_EQ(def.Indexes.Count(), 5);
    for (const auto &s : secondary) {
        const db::IndexDef *index = def.Indexes.Find(s.name);
        ASSERT_NE(index, nullptr) << s.name;
        EXPECT_EQ(index->Fields, s.fields);
        EXPECT_EQ((index->Options & db::ixCaseInsensitive) != 0, s.noCase) << s.name;
    }
    EXPECT_TRUE(dialogs_.messages().empty());
}

} // namespace
} // namespace fwtest
