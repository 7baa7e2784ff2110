/*
 * Checks the text side of the table backup: quoting a value, splitting file text into records,
 * reading the names of a header line and laying out the fixed-width report line. The tests feed
 * literal strings to free functions and compare the results, so no table or file takes part. A
 * quoting rule changed on the writing side has to match what the parser accepts.
 */
#include <gtest/gtest.h>

#include "foundation/backup_lines.h"

namespace {

// Reduces the records to their values, so that a whole text compares with a nested list in one
// expectation.
std::vector<std::vector<std::string>> valuesOf(std::string_view text)
{
    std::vector<std::vector<std::string>> out;
    for (const BackupRecord &record : ParseBackupRecords(text))
        out.push_back(record.values);
    return out;
}

using Rows = std::vector<std::vector<std::string>>;

} // namespace

TEST(BackupLinesTest, OnlyValuesThatNeedItAreQuoted)
{
    EXPECT_EQ(QuoteBackupValue("PIZZA"), "PIZZA");
    EXPECT_EQ(QuoteBackupValue("12\" PIZZA"), "\"12\"\" PIZZA\"");
    EXPECT_EQ(QuoteBackupValue("SALT, PEPPER"), "\"SALT, PEPPER\"");
    EXPECT_EQ(QuoteBackupValue("A\r\nB"), "\"A\r\nB\"");
    EXPECT_EQ(QuoteBackupValue(""), "");
}

TEST(BackupLinesTest, RecordsReadBothFormsAndBreaksInsideQuotes)
{
    EXPECT_EQ(valuesOf("1,ABC,2.5\r\n2,,x\r\n"), (Rows{{"1", "ABC", "2.5"}, {"2", "", "x"}}));
    EXPECT_EQ(valuesOf("1,\"SALT, PEPPER\",\"12\"\" PIZZA\"\r\n"), (Rows{{"1", "SALT, PEPPER", "12\" PIZZA"}}));
    // The break inside the quotes belongs to the value: three lines of text give two records, and
    // the last one needs no line end.
    EXPECT_EQ(valuesOf("1,\"two\r\nlines\"\r\n2,x"), (Rows{{"1", "two\r\nlines"}, {"2", "x"}}));
    // Written without quotes: a quote inside or at the start of a value stays as it is.
    EXPECT_EQ(valuesOf("1,12\" PIZZA,\"BEST\" PIE,\"open\n"), (Rows{{"1", "12\" PIZZA", "\"BEST\" PIE", "\"open"}}));
    // Line breaks of every kind; empty lines give no record.
    EXPECT_EQ(valuesOf("a\rb\n\r\nc\r\n\r\n"), (Rows{{"a"}, {"b"}, {"c"}}));
    EXPECT_EQ(ParseBackupRecords("a,\"b\"\r\nc").front().text, "a,\"b\"");
}

// Header names as an editor or a spreadsheet writes them: in double quotes
// or not, blanks around them, a comma inside quotes.
TEST(BackupLinesTest, HeaderNamesQuotedOrNot)
{
    EXPECT_EQ(ParseHeaderNames("\"PLU Number\",\"Nope\", \"Descriptor\""),
              (std::vector<std::string>{"PLU Number", "Nope", "Descriptor"}));
    EXPECT_EQ(ParseHeaderNames("PLU Code,Description,Price 1\r\n"),
              (std::vector<std::string>{"PLU Code", "Description", "Price 1"}));
    // The empty name keeps its place, so the names after it stay matched to their columns.
    EXPECT_EQ(ParseHeaderNames(" PLU Code , \"Price 1\" ,\"A, B\",,\"\"\"Q\"\"\""),
              (std::vector<std::string>{"PLU Code", "Price 1", "A, B", "", "\"Q\""}));
    EXPECT_TRUE(ParseHeaderNames("").empty());
}

TEST(BackupLinesTest, FixedWidthPluLineIs48Characters)
{
    struct Case {
        const char *plu, *name;
        double quantity, amount;
        const char *line;
    };
    // The widths are 4, 16, 9 and 16 plus three commas, 48 in all. Long texts keep their front:
    // "123456" becomes "1234".
    const Case cases[] = {
        {"12", "COFFEE", 3, 4.5, "0012,COFFEE          ,+00000003,+000000000004.50"},
        {"123456", "A NAME LONGER THAN SIXTEEN", -2, -10.25, "1234,A NAME LONGER TH,-00000002,-000000000010.25"},
        {"7", "X", 0, 0, "0007,X               ,+00000000,+000000000000.00"},
        {"", "", 1.5, 1234567.891, "0000,                ,+000001.5,+000001234567.89"},
    };
    for (const Case &c : cases) {
        const std::string line = FixedWidthPluLine(c.plu, c.name, c.quantity, c.amount);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(line.size(), 48u) << line;
    }
}
