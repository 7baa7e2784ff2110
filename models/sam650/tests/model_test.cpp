// The model: the ROM versions offered, their texts and the query maps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ecr_queries.h"
#include "framework/registration.h"
#include "framework/component.h"
#include "models/sam650/model.h"

namespace {

class Sam650Model : public ::testing::Test {
protected:
    Sam650Model()
    {
        RegisterFrameworkClasses();
        RegisterSam650Classes();
    }
    static std::unique_ptr<tEcr> make(TClass Rom) { return std::unique_ptr<tEcr>(static_cast<tEcr *>(CreateComponent(Rom, nullptr))); }
};

TEST_F(Sam650Model, OffersEveryRomVersionButTwoPointThree)
{
    std::unique_ptr<tEcr> model(CreateComponent<tEcrSam650V016>(nullptr));
    EXPECT_EQ(model->GetModelName(), " 650");
    std::vector<TClass> list;
    EXPECT_EQ(model->ModelsSupported(list, 255), 21);
    ASSERT_EQ(list.size(), 22u);
    EXPECT_EQ(list.back(), nullptr);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
        texts.push_back(make(list[i])->GetRomName());
    const std::vector<std::string> expected = {
        " 1.6 Apr 21 2000", " 2.0 May 2 2000", " 2.4 Jun 30 2000", " 2.7 Nov 17 2000", " 3.3 - 4.0", " 4.3",
        " 4.5", " 5.5", " 5.6", " 5.8", " 6.2", " 6.4", " 7.0 - 7.2", " 6.8/8.1/8.4 datatran", "655 - 1.2",
        "655 - 1.7", "655 - 2.2", "655 - 2.3", "650R - 1.0", "650R - 1.5", "650R - 1.7"};
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(make(tEcrSam650V023::ClassRef())->GetRomName(), " 2.3 Jun 23 2000");
    EXPECT_ANY_THROW(model->ModelsSupported(list, 20));
}

TEST_F(Sam650Model, QueryMapsFollowTheFirmware)
{
    struct Case {
        TClass Rom;
        const char *GroupPrg, *PluRpt, *GroupRpt;
    };
    const Case cases[] = {
        {tEcrSam650V016::ClassRef(), "tEcrPrgSam650Grp", "tEcrRptSam650PLU", "tEcrRptSam650Grp"},
        {tEcrSam650V020::ClassRef(), "tEcrPrgSam650Grp020", "tEcrRptSam650PLU", "tEcrRptSam650Grp"},
        {tEcrSam650V024::ClassRef(), "tEcrPrgSam650Grp020", "tEcrRptSam650Plu024", "tEcrRptSam650Grp023"},
        {tEcrSam655V012::ClassRef(), "tEcrPrgSam650Grp020", "tEcrRptSam650Plu024", "tEcrRptSam650Grp023"},
        {tEcrSam650RV017::ClassRef(), "tEcrPrgSam650Grp020", "tEcrRptSam650Plu024", "tEcrRptSam650Grp023"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Rom->Name);
        std::unique_ptr<tEcr> model = make(c.Rom);
        TGroupPrgFields group;
        model->GetGroupPrgFields(group);
        EXPECT_EQ(group.PrgClass, c.GroupPrg);
        EXPECT_NE(model->FindPrg(c.GroupPrg), nullptr);
        TPLURptFields plu;
        model->GetPLURptFields(plu);
        EXPECT_EQ(plu.RptClass, c.PluRpt);
        TGroupRptFields groupRpt;
        model->GetGroupRptFields(groupRpt);
        EXPECT_EQ(groupRpt.RptClass, c.GroupRpt);
    }
}

TEST_F(Sam650Model, FinancialMapListsItsSeventyFiveLines)
{
    std::unique_ptr<tEcr> model = make(tEcrSam650V081::ClassRef());
    TFnclRptFields f;
    model->GetFnclRptFields(f);
    EXPECT_EQ(f.LineCount, 75);
    ASSERT_EQ(f.Lines.size(), 152u);
    EXPECT_EQ(std::vector<std::string>(f.Lines.begin(), f.Lines.begin() + 4),
              (std::vector<std::string>{"Index", "Total", "1", "+PLU TTL"}));
    EXPECT_EQ(f.Lines[150], "75");
    EXPECT_EQ(f.Lines[151], " ");
    EXPECT_EQ(f.Lines[2 + 2 * 71 + 1], "SERVICE");
}

} // namespace
