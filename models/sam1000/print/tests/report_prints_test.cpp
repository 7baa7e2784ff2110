// The SAM1000 report prints against reference texts of their printed lines,
// with "Zero Skip" on and off, on rows stored in the reports' tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "foundation/obj_registry.h"
#include "framework/all_polls.h"
#include "framework/block_file.h"
#include "framework/ecr_rpt.h"
#include "framework/form_registry.h"
#include "framework/forms/qr_ecr_rpt.h"
#include "framework/forms/tests/model_forms_fixture.h"
#include "framework/registration.h"
#include "models/sam1000/model.h"
#include "models/sam1000/print/report_forms.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/print/exports.h"
#include "testsupport/pdf_text.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/reference_text.h"
#include "testsupport/simreg/sam1000_reports.h"
#include "testsupport/temp_root.h"

namespace {

using fftest::Values;

// Holds one model in a temporary root for each test. A test names a report class and gives rows;
// the helpers store them as a poll, print the poll and compare its lines with a reference text.
class Sam1000Prints : public ::testing::Test {
protected:
    Sam1000Prints()
    {
        // The classes must be registered before the model is created and before rpt() looks one up
        // by name. The members are built before this body runs, so the temporary root and the
        // recorded dialogs are already in place when the data alias is set up.
        RegisterFrameworkClasses();
        RegisterSam1000Classes();
        RegisterSam1000ReportPrints();
        db::EnsureDataAlias();
        model_.reset(CreateComponent<tEcrSam1000V388>(nullptr));
    }
    ~Sam1000Prints() override
    {
        // The model goes before the polls. Both go here, in the body, because the members, the
        // temporary root among them, are destroyed after it.
        model_.reset();
        FreeAllPolls();
    }

    // Gives the model's own report of the class, or creates one when the model has none. A created
    // report is kept in own_, so the reference stays valid for the whole test even when the vector
    // grows.
    tEcrRpt &rpt(const std::string &Cls)
    {
        if (tEcrRpt *r = model_->FindRpt(Cls))
            return *r;
        own_.emplace_back(static_cast<tEcrRpt *>(CreateComponent(FindStreamableClass(Cls), model_.get())));
        return *own_.back();
    }

    // A poll of the report holding Rows, its AllPolls row set by Poll.
    std::int32_t store(tEcrRpt &R, const std::vector<Values> &Rows, const Values &Poll = {})
    {
        // Poll columns shared by all the prints, fixed so that the printed heading does not change
        // from run to run. The caller's values are added behind them.
        Values fields = {{"Z Counter", 12},
                         {"Misc Data 2", "1"},
                         {"Misc Data 3", "32"},
                         {"Poll Date", db::Value::DateTime(plat::EncodeDate(2024, 6, 1))}};
        fields.insert(fields.end(), Poll.begin(), Poll.end());
        return fftest::storePoll(R, fields, Rows);
    }

    // The pages of the report's print form for the poll.
    print::Document document(tEcrRpt &R, std::int32_t Poll)
    {
        // Takes the same route as the program: the report names its form class and the registry
        // gives the factory for it. The result is dereferenced at once, so the class must have
        // been registered.
        std::unique_ptr<TEcrRptForm> made = (*FindReportForm(R.GetReportFormClass()))(R);
        // The cast to a reference throws when the form is of another kind, which fails the test
        // instead of printing nothing.
        auto &form = dynamic_cast<TQrEcrRpt &>(*made);
        // The form's table must be opened on the poll before Prepare reads its rows. The document
        // is returned by value, since the form ends with this function.
        fftest::openPoll(R, form.TheTable, Poll);
        return form.Prepare();
    }

    // The printed lines of a poll of Rows with "Zero Skip" on and off.
    void expectPrints(const std::string &Cls, const std::vector<Values> &Rows, const std::string &Reference,
                      const Values &Poll = {})
    {
        // The rows are stored once and printed twice, so the two texts differ by the setting
        // alone. "sam1000_daily", for example, is compared with sam1000_daily.txt and then with
        // sam1000_daily_zero_skip.txt. ZeroSkip is left on afterwards.
        tEcrRpt &r = rpt(Cls);
        const std::int32_t poll = store(r, Rows, Poll);
        for (bool skip : {false, true}) {
            ZeroSkip = skip;
            EXPECT_REFERENCE(document(r, poll).lines(), Reference + (skip ? "_zero_skip.txt" : ".txt"));
        }
    }

    // A fixed clock time, so that a printed time matches the reference texts. It is declared first
    // and is therefore built before the other members and destroyed after them.
    fftest::PrintSettings printing_{plat::EncodeDate(2024, 6, 1) + plat::EncodeTime(9, 30, 0, 0), ZeroSkip};
    testsupport::TempRoot root_;
    testsupport::RecordingDialogs dialogs_;
    std::unique_ptr<tEcr> model_;
    std::vector<std::unique_ptr<tEcrRpt>> own_;
};

// Builds rows for the prints that share the columns Descriptor, Count, Total and Totalizer Type;
// Number names the column that holds the line's number, which differs between the reports.
std::vector<Values> totalizers(const char *Number, std::initializer_list<std::tuple<int, double, double, int>> Rows)
{
    std::vector<Values> out;
    for (const auto &[n, count, total, type] : Rows) {
        Values v{{Number, n}, {"Descriptor", "LINE " + std::to_string(n)}, {"Count", count}, {"Total", total}};
        // A negative type stands for a row without one: the column is left out of the row instead
        // of being stored as -1.
        if (type >= 0)
            v.push_back({"Totalizer Type", type});
        out.push_back(v);
    }
    return out;
}

TEST_F(Sam1000Prints, TotalizerPrintsShowCountAndTotalByType)
{
    // The rows cover each type from 0 to 3 and a row without a type, crossed with the cases that
    // matter to "Zero Skip": both values zero (42), the smallest amount with no count (43), a
    // count with no amount (134), an amount with no count (181) and a negative amount (183).
    expectPrints("tEcrRptSam1000Fncl",
                 totalizers("Totalizer Number", {{1, 0.02, 2, 2},
                                                 {42, 0, 0, 1},
                                                 {43, 0, 0.01, 1},
                                                 {134, 7, 0, 0},
                                                 {160, 5, 5, 3},
                                                 {181, 0, 1234.5, 1},
                                                 {183, 0, -12.5, -1}}),
                 "sam1000_financial");
    expectPrints("tEcrRptSam1000DayShft3",
                 totalizers("Totalizer Number", {{1, 3, 4.5, 2}, {42, 0, 2.5, 1}, {43, 4, 0, -1}, {160, 1, 1, 3}}),
                 "sam1000_day_shift");
    std::vector<Values> custom =
        totalizers("Custom Number", {{1, 3, 4.5, 0}, {2, 0, 0, 2}, {3, 0, 0, 2}, {4, 2, 3.5, 1}, {5, 1, 1, 3}});
    // Rows 2 and 3 are alike, both zero and of type 2, except that row 2 gets "Line" set. The
    // reference texts thus show what the flag changes on a zero row.
    custom[1].push_back({"Line", true});
    expectPrints("tEcrRptSam1000Custm", custom, "sam1000_custom");
    std::vector<Values> employee;
    // Totalizer 3 belongs to cashier 2 and stands between rows of cashier 1, so the rows are not
    // given in cashier order. Totalizer 1 is zero in both values; the others have a total of 1.25
    // times their number, as 89 gives 111.25.
    for (int t : {1, 2, 3, 89, 102})
        employee.push_back({{"Cashier Number", t == 3 ? 2 : 1},
                            {"Totalizer Number", t},
                            {"Cashier Desc", t == 3 ? "BOB" : "ANNA"},
                            {"Descriptor", "T" + std::to_string(t)},
                            {"Count", t == 1 ? 0 : t},
                            {"Total", t == 1 ? 0.0 : t * 1.25}});
    expectPrints("tEcrRptSam1000Empl", employee, "sam1000_employee");
}

TEST_F(Sam1000Prints, ListPrintsWithTheirSums)
{
    // Day 2 is zero throughout, while day 3 has no count but an amount of one cent, so a test of
    // the count alone would wrongly drop it.
    expectPrints("tEcrRptSam1000Daily",
                 {{{"Day Number", 1}, {"Count", 3}, {"Total", 4.5}},
                  {{"Day Number", 2}, {"Count", 0}, {"Total", 0.0}},
                  {{"Day Number", 3}, {"Count", 0}, {"Total", 0.01}}},
                 "sam1000_daily");
    // TAX has "Add Total" off. The flagged groups add up to a count of 4 and a total of 15; with
    // TAX they would give 13 and 24, so the sums tell whether the flag was followed.
    expectPrints("tEcrRptSam1000Grp",
                 {{{"Group Number", 1}, {"Descriptor", "FOOD"}, {"Add Total", true}, {"Count", 1.5}, {"Total", 10.0}},
                  {{"Group Number", 2}, {"Descriptor", "DRINK"}, {"Add Total", true}, {"Count", 2.5}, {"Total", 5.0}},
                  {{"Group Number", 3}, {"Descriptor", "TAX"}, {"Add Total", false}, {"Count", 9}, {"Total", 9.0}},
                  {{"Group Number", 4}, {"Descriptor", "NONE"}, {"Add Total", true}, {"Count", 0}, {"Total", 0.0}}},
                 "sam1000_group");
    std::vector<Values> periods;
    // Six rows, two periods for each group, with group 2 zero in both. Group 100 in period 2 has a
    // count of 200 and a total of 300.
    for (int g : {1, 2, 100})
        for (int p : {1, 2})
            periods.push_back({{"Time Period", p},
                               {"Group Number", g},
                               {"TimeDesc", "PERIOD " + std::to_string(p)},
                               {"GroupDesc", "GROUP " + std::to_string(g)},
                               {"Count", g == 2 ? 0 : g * p},
                               {"Total", g == 2 ? 0.0 : g * p * 1.5}});
    expectPrints("tEcrRptSam1000TpGrp", periods, "sam1000_group_time");
    expectPrints("tEcrRptSam1000TpEatIn",
                 {{{"Time Period", 1}, {"Descriptor", "6:00:00 AM-11:00:00 AM"}, {"Count", 0}, {"Amount", 0.0}},
                  {{"Time Period", 2}, {"Descriptor", "Undefined"}, {"Count", 0}, {"Amount", 1.0}}},
                 "sam1000_time_period");
    expectPrints("tEcrRptSam1000Gt", {{{"Gross", 1234.5}, {"Net", 0.0}, {"Negative", -12.5}}}, "sam1000_grand_total");
    // The three pairs of one row differ: net has a total without a count, gross has both, and
    // coupon has neither.
    expectPrints("tEcrRptSam1000Station",
                 {{{"Net Count", 0}, {"Net Total", 2.5}, {"Gross Count", 3}, {"Gross Total", 4.0},
                   {"Coupon Count", 0}, {"Coupon Total", 0.0}}},
                 "sam1000_station");
    // Most counts are left unset here, so the print meets null fields beside a stored value in row
    // 1 and a stored zero in row 2.
    expectPrints("tEcrRptSam1000Invt",
                 {{{"Ingredient Number", 1}, {"Begin Count", 12.34}, {"Shelf Count", 1.0}},
                  {{"Ingredient Number", 2}, {"Begin Count", 0.0}}},
                 "sam1000_inventory");
    // The first row sets no column at all. The second has a code of 13 digits, too large for 32
    // bits but held exactly by a double.
    expectPrints("tEcrRptSam1000PluStk",
                 {{},
                  {{"PLU Code", 1234567890123.0}, {"Descriptor", "SODA"}, {"Stock Count", 2}}},
                 "sam1000_plu_stock");
    // Fourteen nines, the widest PLU number in these tests, is still exact in a double.
    expectPrints("tEcrRptSam1000NotFoundPLU", {{{"Rec Number", 1}, {"PLU Number", 99999999999999.0}}},
                 "sam1000_not_found_plu");
    expectPrints("tEcrRptSam1000PrdMixGrp",
                 {{{"Prod Mix Number", 1}, {"Time Period", 1}, {"Count", 3}, {"Total", 4.5}},
                  {{"Prod Mix Number", 1}, {"Time Period", 2}, {"Count", 0}, {"Total", 0.0}}},
                 "sam1000_product_mix");
    // Both rows share day and product mix and differ in period; the second has no count, so with
    // "Zero Skip" it is the row at stake.
    expectPrints("tEcrRptSam1000PrdPrj",
                 {{{"Day Number", 1}, {"Prod Mix Number", 1}, {"Time Period", 1}, {"Count", 3}},
                  {{"Day Number", 1}, {"Prod Mix Number", 1}, {"Time Period", 2}, {"Count", 0}}},
                 "sam1000_projection");
}

TEST_F(Sam1000Prints, PluPrintsShowPromoAndWasteOnTheFirstLevelAndSubtotalGroups)
{
    std::vector<Values> rows;
    // One PLU on three levels. Promo and waste are set on level 1 alone, level 2 is zero
    // throughout, and level 3 has a count of 4.2 and a total of 7.5.
    for (int level : {1, 2, 3})
        rows.push_back({{"PLU Code", 1234567890123.0},
                        {"Level", level},
                        {"Descriptor", "SODA"},
                        {"Promo", level == 1 ? 2 : 0},
                        {"Waste", level == 1 ? 1 : 0},
                        {"Count", level == 2 ? 0.0 : 1.4 * level},
                        {"Total", level == 2 ? 0.0 : 2.5 * level}});
    expectPrints("tEcrRptSam1000Plu", rows, "sam1000_plu");
    // The group names come from the group program's table, not from the poll, so group 7 is added
    // there before the print. Group 9 gets no row, which covers a group without a name.
    db::Table &groups = model_->FindPrg("tEcrPrgSam1000Group")->OpenPrgTable();
    groups.Append();
    groups.FieldByName("Number").SetAsInteger(7);
    groups.FieldByName("Descriptor").SetAsString("DRINKS");
    groups.Post();
    std::vector<Values> byGroup;
    // Group 7 has two PLUs and group 9 one, so a subtotal is due at the change of group and
    // another at the end. Group 7 adds up to a count of 3.8 and a total of 3800; 3.8 rounds to 4
    // although its rows round to 1 and 2.
    for (const auto &[group, code, count] : {std::tuple{7, 10.0, 1.4}, std::tuple{7, 11.0, 2.4}, std::tuple{9, 12.0, 1.0}})
        byGroup.push_back({{"Group Number", group},
                           {"PLU Code", code},
                           {"Level", 1},
                           {"Descriptor", "PLU"},
                           {"Promo", 1},
                           {"Waste", 0},
                           {"Count", count},
                           {"Total", count * 1000}});
    expectPrints("tEcrRptSam1000PluByGroup", byGroup, "sam1000_plu_by_group");
}

TEST_F(Sam1000Prints, CheckTrackAndEmployeeBlockPrints)
{
    // The times 7:05 and 13:30 cover a minute that needs a leading zero and an hour past noon. The
    // second check has no amount.
    expectPrints("tEcrRptSam1000ChkTrk2",
                 {{{"AddtnlCode", 0}, {"EmployeeName", "BOB"}, {"CheckNum", 77.0}, {"Block Number", 1},
                   {"TableNum", 4.0}, {"GuestNum", 2.0}, {"Hour", 7}, {"Minute", 5}, {"Total", 1234.5}},
                  {{"AddtnlCode", 0}, {"EmployeeName", "Undefined"}, {"CheckNum", 78.0}, {"Block Number", 2},
                   {"TableNum", 5.0}, {"GuestNum", 1.0}, {"Hour", 13}, {"Minute", 30}, {"Total", 0.0}}},
                 "sam1000_check_track");
    // Two entries count as used: work from 07:05 to 12:00, then a break until 12:30. The third is
    // stored as 00:00 to 00:00, beyond the counter of 2.
    const Values clerk{{"Clerk", 1},         {"EmployeeName", "CARL"},  {"Job1", "COOK"},
                       {"Reg Job1", 8.5},    {"OT Job1", 1.25},         {"Reg Job2", 0.0},
                       {"Pay", 123.45},      {"Tip Total", 0.0},        {"InOut Counter", 2},
                       {"Entry 1 In", "07:05"}, {"Entry 1 Out", "12:00"}, {"Entry 1 Break", false},
                       {"Entry 1 Job", 3.0}, {"Entry 2 In", "12:00"},   {"Entry 2 Out", "12:30"},
                       {"Entry 2 Break", true}, {"Entry 3 In", "00:00"}, {"Entry 3 Out", "00:00"},
                       {"ReportType", 0.0}};
    // A clerk with few columns set: no jobs, no pay and no entry counter, but an entry that starts
    // at 00:00 and ends at 08:30. Midnight as a start is thus met beside a real end time.
    const Values idle{{"Clerk", 2}, {"EmployeeName", "DORA"}, {"ReportType", 0.0}, {"Entry 1 In", "00:00"},
                      {"Entry 1 Out", "08:30"}};
    expectPrints("tEcrRptSam1000TmKpng", {clerk, idle}, "sam1000_time_keeping");
    // The same clerk in a new poll. The poll's "Misc Info 3" of -1 is what differs, and the print
    // is compared with a text of its own.
    expectPrints("tEcrRptSam1000TmKpng", {clerk}, "sam1000_time_keeping_consolidated", {{"Misc Info 3", -1}});
    // Each group takes three columns of the employee's row: its name, count and total. The second
    // employee has no second group, and a first group with a total of 30 but a count of zero.
    Values first{{"EmployeeID", 1}, {"EmployeeName", "ANNA"}, {"Group#1", "FOOD"}, {"Group#2", "DRINK"}};
    first.push_back({"Group#1 Count", 1.5});
    first.push_back({"Group#1 Total", 10.0});
    first.push_back({"Group#2 Count", 2.5});
    first.push_back({"Group#2 Total", 20.0});
    Values second{{"EmployeeID", 2}, {"EmployeeName", "BOB"}, {"Group#1", "FOOD"}};
    second.push_back({"Group#1 Count", 0.0});
    second.push_back({"Group#1 Total", 30.0});
    expectPrints("tEcrRptSam1000GrpEmp", {first, second}, "sam1000_group_employee");
}

// A financial poll from the register's blocks, printed to PDF and read back.
TEST_F(Sam1000Prints, AFinancialPollPrintsToPdf)
{
    // The digit counts are set on the model before the poll file is read, as the model describes
    // the register whose blocks are converted below.
    TSam1000MemoryParams params;
    params.DigitRptCtrs = 6;
    params.DigitRptTotals = 10;
    dynamic_cast<tEcrSam1000 &>(*model_).SetMemoryParams(params);
    const simreg::Sam1000Report report = simreg::Sam1000ReportMemoryOf(190, {}, 2);
    TBlockFileData file;
    for (std::size_t i = 0; i < report.Blocks.size(); ++i) {
        // A block is framed by DLE STX and DLE ETX. Nine bytes go before the data: the two control
        // characters, a zero, the block's number from 1, and five zeros. The lengths 2 and 4 are
        // given because a string built from the literal alone would stop at the first zero byte
        // and lose the end of the tail.
        std::string block = std::string("\x10\x02", 2) + char(0) + char(i + 1) + std::string(5, '\0') +
                            report.Blocks[i] + std::string("\x10\x03\0\0", 4);
        file.Blocks.push_back(block);
    }
    file.Count = std::int32_t(file.Blocks.size());
    WriteBlockFile("C:\\poll", file);
    tEcrRpt &fncl = rpt("tEcrRptSam1000Fncl");
    // Converts the file into table rows and leaves the new poll's number in PollId, which the
    // print below opens.
    fncl.RptFlToTbl("C:\\poll");
    ZeroSkip = true;
    const print::Document doc = document(fncl, fncl.PollId);
    print::exportDocument(doc, print::ExportFormat::Pdf, "C:\\financial.pdf");
    // The export wrote to a C: path, which lies under the temporary root; host() gives the real
    // path that the text extraction needs.
    const std::string text = testsupport::PdfText(root_.host("financial.pdf"));
    ASSERT_FALSE(text.empty()) << "pdftotext (poppler-utils) must be installed";
    for (const char *expected : {"Financial", "From Reg:", "+PLU LVL1 TTL", "GROSS SALES", "Gross", "Negative",
                                 "$2.05", "$84.05", "$20.50"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    // 183 totalizers less the 19 that never print (162 to 180).
    const auto lines = doc.lines();
    // rfind with a start of 0 can match nowhere but at the beginning, so this counts the lines
    // that start with "Detail:".
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string &l) { return l.rfind("Detail:", 0) == 0; }),
              164);
}

} // namespace
