// The model: the ROM versions offered, their texts and the query maps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ecr_queries.h"
#include "framework/registration.h"
#include "framework/component.h"
#include "models/sam650/model.h"

namespace {

// gtest builds a new fixture object for each test, so both registrations run again before each
// one. They come before the test body because the tests create models from class references.
class Sam650Model : public ::testing::Test {
protected:
    Sam650Model()
    {
        RegisterFrameworkClasses();
        RegisterSam650Classes();
    }
    // Creates a model from a class chosen at run time. The static_cast is unchecked, so Rom must
    // be a class derived from tEcr. The returned pointer is the sole owner.
    static std::unique_ptr<tEcr> make(TClass Rom) { return std::unique_ptr<tEcr>(static_cast<tEcr *>(CreateComponent(Rom, nullptr))); }
};

TEST_F(Sam650Model, OffersEveryRomVersionButTwoPointThree)
{
    std::unique_ptr<tEcr> model(CreateComponent<tEcrSam650V016>(nullptr));
    EXPECT_EQ(model->GetModelName(), " 650");
    std::vector<TClass> list;
    // The result counts the versions, while the list also holds a closing nullptr: 21 versions
    // make 22 entries.
    EXPECT_EQ(model->ModelsSupported(list, 255), 21);
    ASSERT_EQ(list.size(), 22u);
    EXPECT_EQ(list.back(), nullptr);
    std::vector<std::string> texts;
    // Stopping at i + 1 keeps the loop off the closing nullptr, which names no class to create.
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
        texts.push_back(make(list[i])->GetRomName());
    // The vectors are compared in order, so this also fixes the sequence in which the versions are
    // offered.
    const std::vector<std::string> expected = {
        " 1.6 Apr 21 2000", " 2.0 May 2 2000", " 2.4 Jun 30 2000", " 2.7 Nov 17 2000", " 3.3 - 4.0", " 4.3",
        " 4.5", " 5.5", " 5.6", " 5.8", " 6.2", " 6.4", " 7.0 - 7.2", " 6.8/8.1/8.4 datatran", "655 - 1.2",
        "655 - 1.7", "655 - 2.2", "655 - 2.3", "650R - 1.0", "650R - 1.5", "650R - 1.7"};
    EXPECT_EQ(texts, expected);
    // Version 2.3 is left out of the offered list, yet its class can still be created and has its
    // own text.
    EXPECT_EQ(make(tEcrSam650V023::ClassRef())->GetRomName(), " 2.3 Jun 23 2000");
    // A limit of 20 is one short of the 21 versions. The call has to throw rather than return a
    // shortened list.
    EXPECT_ANY_THROW(model->ModelsSupported(list, 20));
}

TEST_F(Sam650Model, QueryMapsFollowTheFirmware)
{
    struct Case {
        TClass Rom;
        const char *GroupPrg, *PluRpt, *GroupRpt;
    };
    // The rows sit around the changes: the group program switches between 1.6 and 2.0, both report
    // classes between 2.0 and 2.4. The 655 and 650R rows show that those models keep the maps of
    // 2.4.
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
        // The map gives just a class name. This checks that the same model really holds a program
        // of that name.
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
    // The list is a header pair followed by a number and a text for each line: 2 + 2 * 75 = 152.
    ASSERT_EQ(f.Lines.size(), 152u);
    EXPECT_EQ(std::vector<std::string>(f.Lines.begin(), f.Lines.begin() + 4),
              (std::vector<std::string>{"Index", "Total", "1", "+PLU TTL"}));
    EXPECT_EQ(f.Lines[150], "75");
    EXPECT_EQ(f.Lines[151], " ");
    EXPECT_EQ(f.Lines[2 + 2 * 71 + 1], "SERVICE");
}

} // namespace

namespace {

// Prg counts from 1 up to and including PrgCount. The names are copied into strings, so they
// outlive a model that is created just for the call.
std::vector<std::string> programNames(tEcr &Model)
{
    std::vector<std::string> names;
    for (int i = 1; i <= Model.PrgCount(); ++i)
        names.push_back(Model.Prg(i)->ClassName());
    return names;
}

// The programs of a firmware in the order the model creates them: 24 up to
// 2.0, 26 from 2.3 on with the age verification and the PLU look-up.
TEST_F(Sam650Model, EachFirmwareHoldsItsProgramsInOrder)
{
    const std::vector<std::string> v016 = {
        "tEcrPrgSam650CshrDesc",   "tEcrPrgSam650Clrk",      "tEcrPrgSam650ComOptPort1",  "tEcrPrgSam650ComOptPort2",
        "tEcrPrgSam650DtTm",       "tEcrPrgSam650DtTmMisc",  "tEcrPrgSam650Descriptors",  "tEcrPrgSam650FnclDesc",
        "tEcrPrgSam650Fnct",       "tEcrPrgSam650Grp",       "tEcrPrgSam650IRCBroadcast", "tEcrPrgSam650Logo",
        "tEcrPrgSam650Macro",      "tEcrPrgSam650Misc",      "tEcrPrgSam650NLU",          "tEcrPrgSam650Plu",
        "tEcrPrgSam650PluCO",      "tEcrPrgSam650PluSale",   "tEcrPrgSam650Prnt",         "tEcrPrgSam650ProgramKey",
        "tEcrPrgSam650Stk",        "tEcrPrgSam650Sys",       "tEcrPrgSam650TareWt",       "tEcrPrgSam650Tax"};
    EXPECT_EQ(programNames(*make(tEcrSam650V016::ClassRef())), v016);

    const std::vector<std::string> v655017 = {
        "tEcrPrgSam650AgeVerification45", "tEcrPrgSam650CshrDesc",    "tEcrPrgSam650Clrk",
        "tEcrPrgSam650ComOptPort143",     "tEcrPrgSam650ComOptPort243", "tEcrPrgSam650DtTm45",
        "tEcrPrgSam650DtTmMisc",          "tEcrPrgSam650Descriptors", "tEcrPrgSam650FnclDesc",
        "tEcrPrgSam650Fnct33",            "tEcrPrgSam650Grp020",      "tEcrPrgSam650IRCBroadcast",
        "tEcrPrgSam655Logo",              "tEcrPrgSam650Macro56",     "tEcrPrgSam650Misc43",
        "tEcrPrgSam650NLU",               "tEcrPrgSam650Plu",         "tEcrPrgSam650PluCO",
        "tEcrPrgSam650PluSale",           "tEcrPrgSam650PLULookUp45", "tEcrPrgSam650Prnt045",
        "tEcrPrgSam650ProgramKey43",      "tEcrPrgSam650Stk",         "tEcrPrgSam650Sys033",
        "tEcrPrgSam650TareWt",            "tEcrPrgSam650Tax"};
    EXPECT_EQ(programNames(*make(tEcrSam655V017::ClassRef())), v655017);

    // The age verification in front moves the later programs up by one: Fnct is at index 8 in 1.6
    // and at 9 here. A program added or moved in the model shifts these indexes.
    const std::vector<std::string> v024 = programNames(*make(tEcrSam650V024::ClassRef()));
    EXPECT_EQ(v024.size(), 26u);
    EXPECT_EQ(v024.front(), "tEcrPrgSam650AgeVerification");
    EXPECT_EQ(v024[19], "tEcrPrgSam650PLULookUp");
    EXPECT_EQ(v024[9], "tEcrPrgSam650Fnct");
    EXPECT_EQ(programNames(*make(tEcrSam650V033::ClassRef()))[9], "tEcrPrgSam650Fnct33");
    EXPECT_EQ(programNames(*make(tEcrSam650RV017::ClassRef())).back(), "tEcrPrgSam650RTax");
}

} // namespace
