#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/db/sqlite_util.h"
#include "platform/db/tests/db_fixture.h"
#include "platform/db/text_functions.h"

using namespace db;

// A connection of its own with the engine's functions, to set them beside SQLite's LIKE.
class ContainsNocase : public ::testing::Test {
protected:
    ContainsNocase()
    {
        sqlite3_open(":memory:", &db_);
        sql::RegisterTextFunctions(db_);
    }
    ~ContainsNocase() override { sqlite3_close(db_); }

    // The answer of one SELECT of an integer or NULL (nullopt), over texts bound in turn.
    std::optional<int> ask(const std::string &select, const std::vector<std::optional<std::string>> &texts)
    {
        sql::Statement s(db_, select);
        for (size_t i = 0; i < texts.size(); ++i) {
            if (texts[i]) sqlite3_bind_text(s.get(), int(i) + 1, texts[i]->data(), int(texts[i]->size()), SQLITE_TRANSIENT);
        }
        EXPECT_TRUE(s.step());
        if (sqlite3_column_type(s.get(), 0) == SQLITE_NULL) return std::nullopt;
        return sqlite3_column_int(s.get(), 0);
    }

    sqlite3 *db_ = nullptr;
};

// Every text against every needle: held exactly where LIKE '%needle%' holds,
// including letters outside ASCII whose case Unicode folds onto ASCII ones
// (Kelvin sign, long s, dotless i), which LIKE matches only as themselves, and
// a text that ends at an inner NUL for LIKE.
TEST_F(ContainsNocase, HoldsANeedleExactlyWhereLikeFindsIt)
{
    const std::vector<std::string> texts = {
        "tEcrRptCrs3000Memo", "TECRRPTCRS3000MEMO", "xTeCrRpTcRs3000RcPtSx", "tEcrRptCrs3000M\xC3\xA9mo",
        "M\xC3\x89MO", "", "mem", "mmemo", "\xE2\x84\xAA" "elvin", "mi\xC4\xB1ssi", "\xC5\xBF" "ys",
        std::string("ab\0memo", 7), "[@`{]", "3000",
    };
    const std::vector<std::string> needles = {"memo", "MEMO", "Rcpts", "m\xC3\xA9mo", "M\xC3\x89MO", "",
                                              "kelvin", "miss", "sys", "@", "`", "{", "[", "300", "tEcrRptCrs3000Memo"};
    for (const std::string &text : texts)
        for (const std::string &needle : needles) {
            SCOPED_TRACE(text + " / " + needle);
            EXPECT_EQ(ask("SELECT contains_nocase(?1, ?2)", {text, needle}),
                      ask("SELECT ?1 LIKE '%' || ?2 || '%'", {text, needle}));
        }
}

TEST_F(ContainsNocase, HoldsAnyOfSeveralNeedlesAndAnswersNullForNoText)
{
    const std::optional<std::string> none;
    const struct {
        std::optional<std::string> text, first, second;
        std::optional<int> held;
    } cases[] = {
        {"tEcrRptCrs3000SysBal", "Memo", "sysbal", 1},
        {"tEcrRptCrs3000SysBal", "SysBal", "Memo", 1},
        {"tEcrRptCrs3000Fncl", "Memo", "SysBal", 0},
        {"tEcrRptCrs3000Memo", none, "memo", 1},
        {"tEcrRptCrs3000Memo", none, none, 0},
        {none, "Memo", "SysBal", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.value_or("NULL"));
        EXPECT_EQ(ask("SELECT contains_nocase(?1, ?2, ?3)", {c.text, c.first, c.second}), c.held);
    }
    EXPECT_EQ(ask("SELECT contains_nocase(3000, 300)", {}), 1);
}

// The tables' own connections have it: a filter shows the rows that hold none of the needles.
class ContainsNocaseInTables : public DbTest {};

TEST_F(ContainsNocaseInTables, AFilterLeavesOutTheRowsThatHoldANeedle)
{
    makeTable("Polls", {"Id:I", "Class:S32"}, {"=Id:P"});
    Table t;
    open(t, "Polls");
    for (const char *cls : {"tEcrRptCrs3000Memo", "tEcrRptCrs3000Fncl", "TECRRPTCRS3000SYSBAL", "tEcrRptSam5100PLU"})
        add(t, {{"Id", t.RecordCount() + 1}, {"Class", cls}});
    t.SetFilter("not contains_nocase(\"Class\", ?, ?)", {"crs3000memo", "Crs3000SysBal"});
    t.SetFiltered(true);
    EXPECT_EQ(column(t, "Class"), (std::vector<std::string>{"tEcrRptCrs3000Fncl", "tEcrRptSam5100PLU"}));
}
