// The SAM5200 model: its ROM versions, their programs and reports, the
// field-naming queries and the program names the link compares.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/obj_registry.h"
#include "framework/ecr_queries.h"
#include "framework/errors.h"
#include "framework/samsung.h"
#include "models/sam5200/model.h"
#include "models/sam5200/programs/prg_sam5200.h"
#include "models/sam5200/programs/programs.h"
#include "models/sam5200/reports/rpt_sam5200.h"
#include "models/sam5200/tests/sam5200_fixture.h"
#include "platform/core/errors.h"

namespace {

using namespace sam5200test;

// Builds register models through the component factory and checks what each one says about itself:
// its ROM name, the programs and reports it holds, and the tables its field queries name. Most
// tests make their own models and compare literal class names, positions and counts, so a change
// to the family's lists has to be matched here. The lookup test instead walks the family's class
// list and finds each class again by name. The logo test takes its programs from the fixture and
// drives a build to a file that must fail.
class Sam5200Model : public ModelTest {
protected:
    // The cast is unchecked, so Class must descend from tEcr; the returned pointer owns the new
    // model.
    std::unique_ptr<tEcr> make(TClass Class) { return std::unique_ptr<tEcr>(static_cast<tEcr *>(CreateComponent(Class, nullptr))); }
};

TEST_F(Sam5200Model, TheModelOffersItsTwentyFourRomVersionsInOrder)
{
    auto model = make(tEcrSam5200::ClassRef());
    EXPECT_EQ(model->ModelName(), "5200");
    EXPECT_EQ(model->RomName(), "ROM UNDEFINED");
    std::string rom;
    model->GetDefltRom(rom);
    EXPECT_EQ(rom, "20");
    std::vector<TClass> classes;
    // One place short of the 24 versions is refused with an exception instead of a shortened list.
    EXPECT_THROW(model->ModelsSupported(classes, 23), ERangeError);
    ASSERT_EQ(model->ModelsSupported(classes, 24), 24);
    // The 24 versions are followed by a null entry, hence 25. The vector already went through the
    // refused call, so this also shows that nothing from it is left over.
    ASSERT_EQ(classes.size(), 25u);
    EXPECT_EQ(classes[0], tEcrSam521520::ClassRef());
    EXPECT_EQ(classes[15], tEcrSam5200M30::ClassRef());
    EXPECT_EQ(classes[23], tEcrSam5240M46::ClassRef());
    EXPECT_EQ(classes[24], nullptr);
    int withM = 0;
    for (int i = 0; i < 24; ++i) {
        auto version = make(classes[std::size_t(i)]);
        const bool m = version->RomName().find('M') != std::string::npos;
        withM += m;
        // Positions 0 to 14 are the plain versions and 15 to 23 the M ones, which gives the 9
        // counted below. A version inserted among the plain ones shifts this boundary.
        EXPECT_EQ(m, i >= 15) << version->RomName();
        EXPECT_EQ(version->PrgCount(), 24) << version->RomName();
        EXPECT_EQ(version->RptCount(), 9) << version->RomName();
    }
    EXPECT_EQ(withM, 9);
}

TEST_F(Sam5200Model, The5215FourSixMHoldsItsBlockWithThePlainViews)
{
    auto model = make(tEcrSam5215M46::ClassRef());
    EXPECT_EQ(model->RomName(), "5215 - 4.6 M");
    for (const char *cls : {"tEcrPrgSam5200MTimeDateMisc", "tEcrPrgSam5200NLU", "tEcrPrgSam5200Keyboard",
                            "tEcrPrgSam5200SysOptions46", "tEcrPrgSam5200PrintOptions27", "tEcrPrgSam5200MPLU"})
        EXPECT_NE(model->FindPrg(cls), nullptr) << cls;
    // FindPrg answers null for a class the version does not hold, even when its M or plain
    // counterpart is there, so callers must ask for the exact class.
    for (const char *cls : {"tEcrPrgSam5200TimeDateMisc", "tEcrPrgSam5200PLU", "tEcrPrgSam5200MNLU160"})
        EXPECT_EQ(model->FindPrg(cls), nullptr) << cls;
    EXPECT_EQ(model->Prg(17)->ClassName(), "tEcrPrgSam5200MTimeDateMisc");
    EXPECT_EQ(model->Prg(22)->ClassName(), "tEcrPrgSam5200Keyboard");
    EXPECT_EQ(model->Rpt(1)->ClassName(), "tEcrRptSam5200MClerk");

    auto plain5215 = make(tEcrSam521520::ClassRef());
    EXPECT_EQ(plain5215->Prg(4)->ClassName(), "tEcrPrgSam5200Keyboard");
    // Position 24 is valid while PrgCount is 24, so a loop over positions has to include the count
    // itself. Positions also differ between versions: the keyboard is at 4 here and at 22 in the
    // 4.6 M.
    EXPECT_EQ(plain5215->Prg(24)->ClassName(), "tEcrPrgSam5200PrintOptions");
}

TEST_F(Sam5200Model, FieldQueriesNameTheGenerationsTables)
{
    auto plain = make(tEcrSam524027::ClassRef());
    auto m = make(tEcrSam5240M43::ClassRef());
    auto level = make(tEcrSam5200::ClassRef());   // "ROM UNDEFINED" holds an M
    TPLUPrgFields plu;
    plain->GetPLUPrgFields(plu);
    EXPECT_EQ(plu.PrgClass, "tEcrPrgSam5200PLU");
    EXPECT_EQ(plu.KeyField, "PLU Code");
    EXPECT_EQ(plu.PriceFields, std::vector<std::string>{"Price"});
    EXPECT_EQ(plu.KeyDigits, 4);
    EXPECT_EQ(plu.ScaleType, "Boolean");
    m->GetPLUPrgFields(plu);
    EXPECT_EQ(plu.PrgClass, "tEcrPrgSam5200MPLU");
    // The same struct is filled again, so the class name left by the M version must be
    // overwritten, here with the same value.
    level->GetPLUPrgFields(plu);
    EXPECT_EQ(plu.PrgClass, "tEcrPrgSam5200MPLU");
    TPLURptFields rpt;
    plain->GetPLURptFields(rpt);
    EXPECT_EQ(rpt.RptClass, "tEcrRptSam5200PLU");
    TGroupPrgFields group;
    m->GetGroupPrgFields(group);
    EXPECT_EQ(group.PrgClass, "tEcrPrgSam5200MGroup");
    EXPECT_EQ(group.KeyField, "Group Number");
    TGroupRptFields groupRpt;
    plain->GetGroupRptFields(groupRpt);
    EXPECT_EQ(groupRpt.RptClass, "tEcrRptSam5200Group");
    TFnclRptFields fin;
    plain->GetFnclRptFields(fin);
    EXPECT_EQ(fin.RptClass, "tEcrRptSam5200Financial");
    EXPECT_EQ(fin.LineCount, 83);
    ASSERT_EQ(fin.Lines.size(), 168u);
    EXPECT_EQ(fin.Lines[0], "Number");
    EXPECT_EQ(fin.Lines[2], "1");
    EXPECT_EQ(fin.Lines[3], "AddPLUTtl");
    // The last character is a lowercase letter l, not the digit 1, and the comparison is exact.
    EXPECT_EQ(fin.Lines[53], "Credit Tax l");
    EXPECT_EQ(fin.Lines[167], "OpenChkTtl");
}

TEST_F(Sam5200Model, TheProgramNamesTheLinkComparesAreThoseOfRealClasses)
{
    const std::pair<const char *, const char *> names[] = {
        {Sam5200PrgNames::SystemOptions, "tEcrPrgSam5200SysOptions25"},
        {Sam5200PrgNames::PrintOptions, "tEcrPrgSam5200PrintOptions27"},
        {Sam5200PrgNames::PreambleLogo, "tEcrPrgSam5200PreambleLogo"},
        {Sam5200PrgNames::PostambleLogo, "tEcrPrgSam5200PostambleLogo"},
        {Sam5200PrgNames::FunctionKeys, "tEcrPrgSam5200MFunctionKeys"},
        {Sam5200PrgNames::PLU, "tEcrPrgSam5200MPLU"},
        {Sam5200PrgNames::Macro, "tEcrPrgSam5200Macro"},
        {Sam5200PrgNames::TimeDateMisc, "tEcrPrgSam5200MTimeDateMisc"},
    };
    auto model = make(tEcrSam5215M43::ClassRef());
    for (const auto &[name, cls] : names) {
        tEcrPrg *p = model->FindPrg(cls);
        // Stops the test before a null program is dereferenced below.
        ASSERT_NE(p, nullptr) << cls;
        EXPECT_EQ(p->PrgName(), name);
    }
}

TEST_F(Sam5200Model, EveryClassOfTheFamilyIsFoundByItsExactName)
{
    std::vector<TClass> classes{tEcrSam5200::ClassRef(), tEcrPrgSam5200::ClassRef(), tEcrRptSam5200::ClassRef()};
    const TFamilyClassList &list = Sam5200ClassList();
    for (const TRomRow &row : list.Roms)
        classes.push_back(row.Class());
    for (const TPrgClassRow &row : list.Prgs)
        classes.push_back(row.Class());
    for (const TRptClassRow &row : list.Rpts)
        classes.push_back(row.Class());
    // 27 is the 24 ROM versions plus the three classes named above, followed by 55 programs and 15
    // reports. Only the total of 97 is compared, so a class added to any of the lists changes it.
    ASSERT_EQ(classes.size(), 27u + 55u + 15u);
    RegisterSam5200Classes(); // a second call changes nothing
    // The lookup must return the very same class reference, not just one with an equal name.
    for (TClass cls : classes)
        EXPECT_EQ(FindStreamableClass(cls->Name), cls) << cls->Name;

    // The bases are never created, from a stream or otherwise.
    for (TClass base : {tEcrPrgSam5200::ClassRef(), tEcrRptSam5200::ClassRef()}) {
        EXPECT_EQ(base->Factory, nullptr) << base->Name;
        EXPECT_THROW(CreateComponent(base, nullptr), EAssertionFailed) << base->Name;
    }
}

TEST_F(Sam5200Model, SendAllSendsEveryProgramButTheChangesOnlyAndTheViews)
{
    auto model = make(tEcrSam5200M43::ClassRef());
    std::vector<std::string> names;
    model->PrgsToSendAll(names);
    // The whole vector is compared, so the order of sending counts as well as the selection.
    EXPECT_EQ(names, (std::vector<std::string>{"Clerk", "Function Keys", "Postamble Logo", "Preamble Logo", "Group",
                                               "Clerk Report Logo", "Logo Description", "Financial Report Logo",
                                               "Macro", "Mix & Match", "PLU", "PLU Stock", "System Options", "Tax",
                                               "Time&Date/Miscellaneous", "Print Options"}));
}

TEST_F(Sam5200Model, GraphicLogosAreSentToTheirMemoryAddress)
{
    // The address and code queries are called through the family's own base class; the pointer
    // cast gives null for any other program, which the assertion below catches.
    auto *pre = dynamic_cast<tEcrPrgSam5200 *>(&prg("tEcrPrgSam5200PreambleLogo"));
    auto *post = dynamic_cast<tEcrPrgSam5200 *>(&prg("tEcrPrgSam5200PostambleLogo"));
    ASSERT_TRUE(pre && post);
    EXPECT_EQ(pre->GetPrgAddress(3), 0xF00000);
    EXPECT_EQ(pre->GetPrgAddress(2), 0);
    // The postamble starts 0x4000, or 16384, above the preamble. Its fourth block lies 3 * 1000 =
    // 3000 = 0xBB8 further on, at 0xF04BB8.
    EXPECT_EQ(post->GetPrgAddress(3), 0xF04000);
    // The fourth block of the postamble: address plus 1000 a block.
    EXPECT_EQ(post->GetPrgAddress(3) + post->MaxRecsInBlk() * 3, 0xF04BB8);
    EXPECT_EQ(pre->PrgCode(), 1);
    EXPECT_EQ(pre->GetPrgCode2(), 2);
    EXPECT_EQ(pre->GetPrgCode4(), 4);
    // The capabilities are a bit mask; with the receive bit clear, the preamble is not offered for
    // receiving.
    EXPECT_FALSE(pre->PrgCapSet() & EcrPrgReceive);

    // A line holding DLE cannot travel: the build fails naming the line.
    fillRows(*pre, 3, [](int n) {
        std::string data(48, 'A');
        if (n == 2)
            data[5] = '\x10';
        return familytest::Row{{"Line", n}, {"LogoData", db::Value::Bytes(data)}};
    });
    // Caught by hand because the exception's fields are examined; the failure added after the call
    // covers a build that wrongly succeeds.
    try {
        pre->PrgFlFromTbl(file("logo.prg"), true);
        ADD_FAILURE() << "sent";
    } catch (const EPrgConvertError &e) {
        // Row n of this table holds Line n, so 2 is both the position counted from 1 and the Line
        // value.
        EXPECT_EQ(e.Row, 2);
        EXPECT_EQ(e.Column, "LogoData");
        EXPECT_NE(std::string(e.what()).find("Logo line 2"), std::string::npos) << e.what();
    }
}

} // namespace
