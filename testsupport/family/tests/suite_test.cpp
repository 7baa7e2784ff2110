// The generic family suite over a family of one program and one report, as a new family
// starts: it passes, a case listed as a known failure passes only while it
// fails, and a listed case that passes fails the suite.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "framework/ecr.h"
#include "framework/samsung.h"
#include "framework/table_def.h"
#include "platform/db/table.h"
#include "testsupport/family/family_suite.h"

namespace {

using namespace familytest;

// A program base of the simplest framing: send blocks of records from byte
// 0, received blocks with a 4-byte head.
class tEcrPrgTiny : public tEcrPrg {
    DECLARE_OBJ_CLASS(tEcrPrgTiny);

    static constexpr int kHead = 4;
    // Fills one block from the table's cursor onwards. Block 0 rewinds and later calls go on from
    // where the last one stopped, so the cursor must not be moved between them. With five clerks,
    // four to a block of 18-byte records, Len is 72, then 18, then 0; a Len of 0 means no record
    // was left, and BlkNum then stays as it was.
    void BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table) override
    {
        if (BlkNum == 0)
            Table.First();
        Len = 0;
        std::int16_t records = 0;
        for (; !Table.Eof() && records < GetMaxRecsInBlk(); ++records, Table.Next()) {
            // Worked out afresh from the record's index, so nothing done to pos for one record can
            // shift the next: the third record starts at 36.
            std::int16_t pos = std::int16_t(GetPrgRecSize() * records);
            BufFromRec(Buf, Table, pos, records);
        }
        if (records > 0) {
            // Counting the block also keeps the next call from rewinding; left at 0, the same
            // first records would be written again.
            ++BlkNum;
            Len = GetPrgRecSize() * records;
        }
    }
    void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override
    {
        // BlkLen counts the head as well, so it comes off first: a block of 40 bytes leaves 36,
        // which is two records of 18.
        const std::int32_t records = RecsInThisBlock(BlkLen - kHead, GetPrgRecSize(), GetMaxRecsInBlk());
        for (std::int16_t i = 0; i < records; ++i) {
            // Records follow the head without gaps, at bytes 4, 22, 40 and 58 for a clerk. Each
            // one gets its own appended row, which must be open before BufToRec fills it and is
            // posted after.
            std::int16_t pos = std::int16_t(kHead + GetPrgRecSize() * i);
            Table.Append();
            BufToRec(Table, Buf, pos, i);
            Table.Post();
        }
    }

protected:
    tEcrPrgTiny() = default;
};

DECLARE_LISTED_CLASS(tEcrPrgTinyClerk, tEcrPrgTiny);
DECLARE_LISTED_CLASS(tEcrRptTinySale, tEcrRptSam);

class tEcrTiny : public tEcrSamsung {
    DECLARE_OBJ_CLASS(tEcrTiny);
    std::string GetModelName() override { return "Tiny"; }

protected:
    tEcrTiny() = default;
};
DECLARE_LISTED_CLASS(tEcrTiny10, tEcrTiny);

IMPLEMENT_ABSTRACT_OBJ_CLASS(tEcrPrgTiny, tEcrPrg)
IMPLEMENT_OBJ_CLASS(tEcrTiny, tEcrSamsung)
IMPLEMENT_OBJ_CLASS(tEcrTiny10, tEcrTiny)

const db::TableDef &clerkTable()
{
    // Made on the first call. The class info below holds this function and not the definition, so
    // nothing depends on the order in which the file's constants are set up.
    static const db::TableDef def = TTableDefBuilder()
                                        .Columns({{"Clerk Num", db::ftInteger},
                                                  {"Name", db::ftString, 8},
                                                  {"Code", db::ftFloat},
                                                  {"Rate", db::ftFloat},
                                                  {"Since", db::ftDate},
                                                  {"Open", db::ftBoolean}})
                                        .Primary("Clerk Num")
                                        .Def();
    return def;
}

// The fields fill the record end to end: 8 + 4 + 2 + 3 + 1 = 18 bytes, the RecSize given below. A
// field added or widened here needs that size changed with it.
const TRecordField clerkRecord[] = {
    {0, 8, TRecordCodec::TextBlank, "Name"},
    {8, 4, TRecordCodec::BinLE, "Code"},
    {12, 2, TRecordCodec::BcdSigned, "Rate", 1, TRecordScale::Nearest},
    {14, 3, TRecordCodec::BcdDate, "Since"},
    {17, 1, TRecordCodec::Bit, "Open", 7},
};

// No field carries Clerk Num; it is named as the number column instead.
const TPrgInfo clerk{.PrgName = "Clerk", .Code = {1}, .RecSize = 18, .RecsInBlk = 4, .Table = clerkTable,
                     .Layout = clerkRecord, .NumberColumn = "Clerk Num"};

// A report of sales: its units fit their number column; its tally, eight
// bytes, fits no column type whole, a known failure of every tiny family.
const db::TableDef &saleTable()
{
    static const db::TableDef def = TTableDefBuilder()
                                        .Columns({{"Poll Id", db::ftInteger},
                                                  {"Number", db::ftInteger},
                                                  {"Units", db::ftFloat},
                                                  {"Tally", db::ftFloat}})
                                        .Primary("Poll Id;Number")
                                        .Def();
    return def;
}

// Units takes bytes 0 to 3 and Tally bytes 4 to 11. Four unsigned bytes end at 4294967295, which a
// Float column keeps whole.
const TRecordField saleRecord[] = {{0, 4, TRecordCodec::BinLE, "Units"}, {4, 8, TRecordCodec::BinLE, "Tally"}};
const TRptInfo sale{1, "Sale", "", saleTable, saleRecord, "Number", 1};

// Each list is expanded twice, once to implement its classes and once to make their rows in the
// tables below, so a class entered here gets both.
#define TINY_PROGRAMS(X) X(tEcrPrgTinyClerk, tEcrPrgTiny, clerk)
#define TINY_REPORTS(X) X(tEcrRptTinySale, tEcrRptSam, sale)
TINY_PROGRAMS(IMPLEMENT_LISTED_CLASS)
TINY_REPORTS(IMPLEMENT_LISTED_CLASS)
const TPrgClassRow programs[] = {TINY_PROGRAMS(LISTED_CLASS_ROW)};
const TRptClassRow reports[] = {TINY_REPORTS(LISTED_CLASS_ROW)};
// The classes are named by text here, so the compiler does not catch a name that differs from the
// one in the lists above.
const char *const romPrograms[] = {"tEcrPrgTinyClerk"};
const char *const romReports[] = {"tEcrRptTinySale"};
const TRomRow roms[] = {{&tEcrTiny10::ClassRef, "1.0", romPrograms, romReports}};
const TFamilyClassList tinyList{&tEcrTiny::ClassRef, programs, reports, roms};

// The head must stay as long as kHead, because BufToTbl reads the first record right after it. It
// is built from a list of characters, which keeps the zero bytes; a plain literal would end at the
// first of them.
std::string receivedBlock(const Bytes &Records, int BlkNum)
{
    return std::string({'\x02', char(BlkNum), '\0', '\0'}) + testsupport::bytesText(Records);
}

TFamily tinyFamily(std::vector<TExpectedFailure> Expected)
{
    TFamily f;
    f.List = &tinyList;
    f.Register = [] { RegisterFamilyClasses(tinyList); };
    f.ReceivedBlock = receivedBlock;
    // The pinned bytes can be worked out by hand. ANN is filled up with blanks to 8 bytes; 258 is
    // 0x0102, low byte first; 12.4 with one decimal is 124, written 12 4C with C as the plus sign;
    // the date is year, month and day in BCD; Open is bit 7, so 80.
    f.Sends = {{"tEcrPrgTinyClerk",
                {{{"Clerk Num", 1}, {"Name", "ANN"}, {"Code", 258}, {"Rate", 12.4}, {"Since", db::Value::DateTime(
                                                                                             plat::EncodeDate(2004, 12, 31))},
                  {"Open", true}}},
                {testsupport::hex("41 4E 4E 20 20 20 20 20  02 01 00 00  12 4C  04 12 31  80")}}};
    f.Defaults = {{"tEcrPrgTinyClerk", 0, {}}};
    f.ExpectedFailures = std::move(Expected);
    // Added after the caller's entries, so both tiny families carry it. Eight unsigned bytes reach
    // 18446744073709551615, while a Float column keeps 15 digits. The reason has to be there, as a
    // column listed without one is itself a failure.
    f.ExpectedFailures.push_back({"ColumnRange", "tEcrRptTinySale", "Tally", "eight unsigned bytes: 20 digits"});
    return f;
}

const TFamily &tiny()
{
    // The suite's parameters are addresses of families, so each family has to live until the last
    // test has run.
    static const TFamily f = tinyFamily({});
    return f;
}

// The same family with a wrong pinned byte, listed as a known failure.
const TFamily &tinyWithKnownFailure()
{
    static const TFamily f = [] {
        TFamily f = tinyFamily({{"Send", "tEcrPrgTinyClerk"}});
        // The last byte is Open's 80; asking for 81 sets a bit no field writes, so the send cannot
        // match and the listed case does fail.
        f.Sends[0].Blocks[0].back() = 0x81;
        return f;
    }();
    return f;
}

// Both families go through the whole suite; the second passes because its one wrong byte is
// listed.
INSTANTIATE_TEST_SUITE_P(Tiny, FamilySuite, ::testing::Values(&tiny(), &tinyWithKnownFailure()));

// A fixture of its own, so that the test below runs just for the family that lists a failing send.
// Written on FamilySuite it would run for the plain family too, where nothing lists that case.
class KnownFailures : public FamilySuite {};
INSTANTIATE_TEST_SUITE_P(Tiny, KnownFailures, ::testing::Values(&tinyWithKnownFailure()));

TEST_P(KnownFailures, AListedCaseThatPassesFailsTheSuite)
{
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // The body does nothing and so passes, although the family lists this case. The reporter
        // catches the failure that must follow, and its scope closes before the assertions, which
        // would otherwise be caught as well.
        check("Send", "tEcrPrgTinyClerk", [] {});
    }
    ASSERT_EQ(results.size(), 1);
    EXPECT_NE(std::string(results.GetTestPartResult(0).message()).find("listed as a known failure but passes"),
              std::string::npos);
}

// A column check holds each column to its problem but the columns the
// family lists, which must fail; a listed column says why and names a
// column the check holds.
TEST(ColumnChecks, AListedColumnFailsTheCheckOrTheSuiteFails)
{
    const std::string tally = "Tally: its Float column keeps less";
    // The columns' problems are given ready-made, so only the handling of the listing is tried. A
    // listing counts when check, class and column all fit, the column by name or pattern: "T*y"
    // covers Tally, whereas "Tallies" covers nothing and is reported.
    const struct {
        const char *name;
        std::vector<TExpectedFailure> listed;
        std::map<std::string, std::optional<std::string>> problems;
        std::vector<std::string> failures;   // what each failure says, in order
    } cases[] = {
        {"the listed column fails", {{"ColumnRange", "tEcrRptTinySale", "Tally", "too wide"}},
         {{"Units", std::nullopt}, {"Tally", tally}}, {}},
        {"a pattern lists it", {{"ColumnRange", "tEcrRptTinySale", "T*y", "too wide"}},
         {{"Units", std::nullopt}, {"Tally", tally}}, {}},
        {"an unlisted column fails", {}, {{"Units", std::nullopt}, {"Tally", tally}}, {"tEcrRptTinySale " + tally}},
        {"the listed column passes", {{"ColumnRange", "tEcrRptTinySale", "Tally", "too wide"}},
         {{"Tally", std::nullopt}}, {"column Tally, is listed as a known failure but passes"}},
        {"a listed column is none of the check's", {{"ColumnRange", "tEcrRptTinySale", "Tallies", "too wide"}},
         {{"Tally", std::nullopt}}, {"lists \"Tallies\" as a known failure, which names no column it checks"}},
        {"a listed column says no reason", {{"ColumnRange", "tEcrRptTinySale", "Tally"}}, {{"Tally", tally}},
         {"is listed as a known failure without a reason"}},
        {"another check's or class's listing is not this one's",
         {{"Send", "tEcrRptTinySale", "Tally", "too wide"}, {"ColumnRange", "tEcrPrgTinyClerk", "Tally", "too wide"}},
         {{"Tally", tally}}, {"tEcrRptTinySale " + tally}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            CheckColumns(c.listed, "ColumnRange", "tEcrRptTinySale", c.problems);
        }
        // The count comes first because the loop reads one caught result for each expected text. A
        // wrong count ends the test here, and the cases after it are not tried.
        ASSERT_EQ(std::size_t(results.size()), c.failures.size());
        for (std::size_t i = 0; i < c.failures.size(); ++i)
            EXPECT_NE(std::string(results.GetTestPartResult(int(i)).message()).find(c.failures[i]), std::string::npos)
                << results.GetTestPartResult(int(i)).message();
    }
}

} // namespace
