// The model: the ROM versions offered, their programs, the firmware tests and the query maps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ecr_queries.h"
#include "models/sam6500/tests/sam6500_fixture.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

using sam6500test::ModelTest;

// Creates a model with no owner, so the returned pointer alone must free it. The cast is
// unchecked: Rom has to be a class derived from tEcr.
std::unique_ptr<tEcr> make(TClass Rom)
{
    return std::unique_ptr<tEcr>(static_cast<tEcr *>(CreateComponent(Rom, nullptr)));
}

class Sam6500Model : public ModelTest {};

TEST_F(Sam6500Model, OffersTheTwentyTwoRomVersionsInTheirOrder)
{
    EXPECT_EQ(model_->GetModelName(), "6500");
    std::vector<TClass> list;
    // The call reports 22 but fills 23 entries, the last a null that ends the list. The size is
    // asserted before back() is read, since back() on an empty vector is undefined.
    EXPECT_EQ(model_->ModelsSupported(list, 255), 22);
    ASSERT_EQ(list.size(), 23u);
    EXPECT_EQ(list.back(), nullptr);
    std::vector<std::string> labels;
    // Stops one short of the end, because the closing null names no class that make() could
    // create.
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
        labels.push_back(make(list[i])->RomName());
    const std::vector<std::string> expected = {
        "V1.34 Not Supported", "V1.38 Not Supported", "V1.50E Not Supported", "V1.50K Not Supported",
        "V1.50G Not Supported", "V1.50I Not Supported", "V1.50P Not Supported", "V1.50Q Not Supported",
        "V1.60C Not Supported", "V1.5D Not Supported", "V1.70 Not Supported", "V1.71 Not Supported",
        "V1.72 Various", "V1.74 10.02.97", "V1.73 04.09.98", "V1.75", "V1.76", "V2.05", "V2.09", "V2.23", "V2.31",
        "V2.37 - 2.45"};
    EXPECT_EQ(labels, expected);
    // A limit one below the 22 versions has to throw instead of handing back a shortened list.
    EXPECT_ANY_THROW(model_->ModelsSupported(list, 21));
}

TEST_F(Sam6500Model, EachRomVersionHoldsItsListsPrograms)
{
    // Programs is the exact program count. The names in Has must be found by class name and those
    // in HasNot must give null, so a swapped program shows even where the count stays the same.
    struct Case {
        TClass Rom;
        int Programs;
        std::vector<const char *> Has, HasNot;
    };
    // The rows sit on either side of changes in the lists. V2.05 has 28 programs without
    // tEcrPrgSam6500DtTm, V2.09 has 29 with it; V2.37 has one more than V2.31 and takes
    // tEcrPrgSamGroup237 in place of tEcrPrgSamGroup.
    const Case cases[] = {
        {tEcrSam6500V0134::ClassRef(), 27, {"tEcrPrgSamFnctKys", "tEcrPrgSamSModeOptns072"},
         {"tEcrPrgSamAgeVerif", "tEcrPrgSam6500GstChk"}},
        {tEcrSam6500V0172::ClassRef(), 24, {"tEcrPrgSamPrntOptns072"},
         {"tEcrPrgSamCommPorts", "tEcrPrgSamKpKvDevices", "tEcrPrgSamTareTbl"}},
        {tEcrSam6500V0205::ClassRef(), 28, {"tEcrPrgSamFnctKysVII", "tEcrPrgSam6500StrRpt205"},
         {"tEcrPrgSam6500DtTm"}},
        {tEcrSam6500V0209::ClassRef(), 29, {"tEcrPrgSam6500DtTm"}, {}},
        {tEcrSam6500V0231::ClassRef(), 29, {"tEcrPrgSamGroup", "tEcrPrgSamErrMsgs", "tEcrPrgSamLogoMsg"},
         {"tEcrPrgSamAgeVerif", "tEcrPrgSamGroup237"}},
        {tEcrSam6500V0237::ClassRef(), 30,
         {"tEcrPrgSamAgeVerif", "tEcrPrgSamGroup237", "tEcrPrgSamErrMsgs237", "tEcrPrgSamLogoMsg237"},
         {"tEcrPrgSamGroup"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Rom->Name);
        std::unique_ptr<tEcr> model = make(c.Rom);
        EXPECT_EQ(model->PrgCount(), c.Programs);
        EXPECT_EQ(model->RptCount(), 10);
        for (const char *name : c.Has)
            EXPECT_NE(model->FindPrg(name), nullptr) << name;
        for (const char *name : c.HasNot)
            EXPECT_EQ(model->FindPrg(name), nullptr) << name;
    }
    // Reports are checked by position here, so a list holding the right reports in another order
    // still fails.
    std::unique_ptr<tEcr> p = make(tEcrSam6500V0150P::ClassRef());
    EXPECT_EQ(p->Rpt(4)->ClassName(), "tEcrRptSamPLUByGroup");
    EXPECT_EQ(p->Rpt(5)->ClassName(), "tEcrRptSamPLU");
    EXPECT_EQ(p->Rpt(10)->GetIntOpt(1), 1);
}

TEST_F(Sam6500Model, FirmwareTestsCompareTheLabelByteByByte)
{
    // Only the sign of the result counts. "V2.31" against "V2.36" is decided at the last
    // character, 1 before 6; "V1.34" against "V2.08" already at the second, whatever follows.
    EXPECT_GT(CompareRomName(model_.get(), "V2.36"), 0);
    EXPECT_LT(CompareRomName(v231_.get(), "V2.36"), 0);
    EXPECT_LT(CompareRomName(make(tEcrSam6500V0134::ClassRef()).get(), "V2.08"), 0);
    // No model compares as older than the label, so code asking without a model takes the
    // old-firmware branch.
    EXPECT_LT(CompareRomName(nullptr, "V2.36"), 0);

    // The number is scaled to two decimals, so "V1.5D" gives 150 just as "V1.50E" does. Text after
    // the number is ignored and a range counts by its first version, 237. A label without a
    // number, or with a second point as in "V1.2.3", gives 0.
    const std::pair<const char *, int> numbers[] = {
        {"V1.75", 175}, {"V1.74 10.02.97", 174}, {"V1.5D Not Supported", 150}, {"V2.37 - 2.45", 237},
        {"V1.50E Not Supported", 150}, {"ROM UNDEFINED", 0}, {"V", 0}, {"V1.2.3", 0}};
    for (const auto &[label, number] : numbers)
        EXPECT_EQ(RomVersionNumber(label), number) << label;
}

TEST_F(Sam6500Model, QueryMapsFollowTheFirmware)
{
    struct Case {
        TClass Rom;
        const char *GroupPrg, *GroupRpt;
    };
    // The two maps change at different versions: the group report from V1.74 to V1.75, the group
    // program not before V2.37. V1.75 to V2.31 therefore pair the old program with the new report.
    const Case cases[] = {
        {tEcrSam6500V0174::ClassRef(), "tEcrPrgSamGroup", "tEcrRptSamGroup"},
        {tEcrSam6500V015D::ClassRef(), "tEcrPrgSamGroup", "tEcrRptSamGroup"},
        {tEcrSam6500V0175::ClassRef(), "tEcrPrgSamGroup", "tEcrRptSamGrp025"},
        {tEcrSam6500V0176::ClassRef(), "tEcrPrgSamGroup", "tEcrRptSamGrp025"},
        {tEcrSam6500V0231::ClassRef(), "tEcrPrgSamGroup", "tEcrRptSamGrp025"},
        {tEcrSam6500V0237::ClassRef(), "tEcrPrgSamGroup237", "tEcrRptSamGrp025"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Rom->Name);
        std::unique_ptr<tEcr> model = make(c.Rom);
        TGroupPrgFields group;
        model->GetGroupPrgFields(group);
        EXPECT_EQ(group.PrgClass, c.GroupPrg);
        // The map holds class names as plain text, so the name must also be found in the same
        // model; otherwise a caller following the map would get null.
        EXPECT_NE(model->FindPrg(c.GroupPrg), nullptr);
        EXPECT_EQ(group.DescField, "Descriptor");
        TGroupRptFields report;
        model->GetGroupRptFields(report);
        EXPECT_EQ(report.RptClass, c.GroupRpt);
        EXPECT_NE(model->FindRpt(c.GroupRpt), nullptr);
    }

    TPLUPrgFields plu;
    model_->GetPLUPrgFields(plu);
    EXPECT_EQ(plu.PrgClass, "tEcrPrgSamPLU");
    EXPECT_EQ(plu.KeyField, "PLU_Code");
    EXPECT_EQ(plu.PriceFields, std::vector<std::string>{"Price"});
    EXPECT_EQ(plu.KeyDigits, 14);
    EXPECT_EQ(plu.GroupField, "Link_Group_1");
    EXPECT_EQ(plu.ScaleType, "Boolean");
    TFnclRptFields fncl;
    model_->GetFnclRptFields(fncl);
    EXPECT_FALSE(fncl.Indexed);
    ASSERT_EQ(fncl.LineCount, 73);
    // Asserted first because front() and back() below need a list that is not empty.
    ASSERT_EQ(fncl.Lines.size(), 73u);
    EXPECT_EQ(fncl.Lines.front(), "Plus PLU Total");
    EXPECT_EQ(fncl.Lines.back(), "FS Dec Total");
    TEmplRptFields empl;
    model_->GetEmplRptFields(empl);
    EXPECT_EQ(empl.KeyField, "Memory Number");
    EXPECT_TRUE(empl.HoursAsHHMM);
}

TEST_F(Sam6500Model, TimeKeepingPollCutsLongTimesIntoLinesOfTwentyThreeHours)
{
    tEcrRpt *report = model_->FindRpt("tEcrRptSamClerkTime");
    ASSERT_NE(report, nullptr);
    db::Table t;
    t.SetDatabaseName(report->DataBaseName());
    t.SetTableName(report->TableName());
    t.FieldDefs().Add("Poll Id", db::ftInteger);
    t.FieldDefs().Add("Memory Number", db::ftInteger);
    t.FieldDefs().Add("Time", db::ftFloat);
    t.CreateTable();
    t.Open();
    // Times are hours with the minutes as two decimals: 5.3 is 5:30 and 30.15 is 30:15. The row of
    // poll 8 must stay out of poll 7.
    const std::tuple<int, int, double> rows[] = {{7, 1, 5.3}, {7, 2, 30.15}, {7, 3, 23.15}, {8, 4, 1.0}};
    for (const auto &[poll, key, time] : rows) {
        t.Append();
        t.FieldByName("Poll Id").SetAsInteger(poll);
        t.FieldByName("Memory Number").SetAsInteger(key);
        t.FieldByName("Time").SetAsFloat(time);
        t.Post();
    }
    t.Close();

    std::vector<std::string> list;
    model_->GetTKPoll(list, "7");
    // The first entry counts the lines, then each line gives memory number and time. 30:15 becomes
    // 23:15 and 07:00, the minutes staying with the first part. Exactly 23 hours are cut too, so
    // 23:15 is followed by 00:00.
    EXPECT_EQ(list, (std::vector<std::string>{"5", "1", "05:30", "2", "23:15", "2", "07:00", "3", "23:15", "3",
                                              "00:00"}));
    // The same list is passed again: its old lines must be replaced, and a poll without rows
    // leaves just the count 0.
    model_->GetTKPoll(list, "9");
    EXPECT_EQ(list, std::vector<std::string>{"0"});
}

} // namespace
