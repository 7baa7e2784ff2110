/*
 * Takes a database table through DataSetRows and Report from end to end: rows are appended and
 * posted, the adapter offers them as a row source, and the prepared document is compared as lines
 * of text.
 */
#include <gtest/gtest.h>

#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/print/dataset_rows.h"
#include "platform/print/report.h"
#include "testsupport/temp_root.h"

using namespace print;

// A report fed from a table prints each row's typed values through their masks,
// and a blank field prints nothing.
TEST(DataSetRows, ReportReadsTheRowsOfATable)
{
    // Declared before the table, so it is destroyed after it.
    testsupport::TempRoot root;
    db::Table t;
    t.SetDatabaseName("C:\\");
    t.SetTableName("Sales");
    t.FieldDefs().Add("Name", db::ftString, 20);
    t.FieldDefs().Add("Count", db::ftInteger);
    t.FieldDefs().Add("Amount", db::ftCurrency);
    t.FieldDefs().Add("Sold", db::ftDate);
    t.CreateTable();
    t.Open();
    const struct { const char *name; int count; double amount; } rows[] = {{"Apples", 3, 1234.5}, {"Pears", 0, 0}};
    for (const auto &r : rows) {
        t.Append();
        t.FieldByName("Name").SetAsString(r.name);
        t.FieldByName("Count").SetAsInteger(r.count);
        // Pears gets no amount at all, while its count is explicitly set to 0; the two cases print
        // differently below.
        if (r.amount != 0) t.FieldByName("Amount").SetAsFloat(r.amount);
        t.FieldByName("Sold").SetAsDateTime(plat::EncodeDate(2026, 12, 12));
        t.Post();
    }

    DataSetRows source(t);
    // Field lookup ignores case, and Amount is the third field defined, hence index 2.
    EXPECT_EQ(source.fieldIndex("AMOUNT"), 2);
    EXPECT_EQ(source.fieldIndex("Missing"), -1);

    Report report;
    report.setDataSet(&source, "Sales");
    auto &detail = report.addBand(BandKind::Detail, "DetailBand1");
    detail.field("Name", 0, 100);
    detail.field("Count", 200).right();
    detail.field("Amount", 400).mask("$###,###,###.00").right();
    detail.field("Sold", 500, 100).mask("mm/dd/yy");
    const std::vector<std::string> lines = report.Prepare().lines();
    // An assertion rather than an expectation, because the next lines index into the vector.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Detail: Apples | 3 | $1,234.50 | 12/12/26");
    // The zero count prints as 0, but the blank amount leaves out its whole entry, separator
    // included.
    EXPECT_EQ(lines[1], "Detail: Pears | 0 | 12/12/26");
}
