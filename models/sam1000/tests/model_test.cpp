// The SAM1000 model: its ROM versions' lists, names and query maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/component.h"
#include "models/sam1000/model.h"
#include "models/sam1000/tests/sam1000_fixture.h"

namespace {

using namespace sam1000test;

// Finds the row by its class and returns a reference into the class list. A class without a row
// throws, so the test fails there instead of going on with a wrong row.
const TRomRow &row(TClass Rom)
{
    for (const TRomRow &r : Sam1000ClassList().Roms)
        if (r.Class() == Rom)
            return r;
    throw std::runtime_error("no ROM row");
}

// Builds a std::string from each entry so that the text is compared and not the pointers.
bool lists(TColumnList Names, const char *Name)
{
    return std::any_of(Names.begin(), Names.end(), [&](const char *n) { return std::string(n) == Name; });
}

// Gives the position counted from 0, or the length of the list when the name isn't in it.
std::size_t place(TColumnList Names, const char *Name)
{
    return std::size_t(std::find_if(Names.begin(), Names.end(), [&](const char *n) { return std::string(n) == Name; }) -
                       Names.begin());
}

class Sam1000Model : public ModelTest {};

TEST_F(Sam1000Model, RomRowsHoldEachFirmwaresPrograms)
{
    // One line for each of the twelve ROM classes with its expected name and list sizes. The
    // program count also drives the checks in the loop, so changing a count can change which
    // programs are expected.
    const struct {
        TClass Rom;
        const char *Name;
        std::size_t Prgs, Rpts;
    } cases[] = {
        {tEcrSam1000V44::ClassRef(), "2.82 44", 67, 28},  {tEcrSam1000V45::ClassRef(), "2.89 45", 68, 28},
        {tEcrSam1000V48::ClassRef(), "2.93 48", 68, 28},  {tEcrSam1000V50::ClassRef(), "3.01 50", 68, 28},
        {tEcrSam1000V324::ClassRef(), "3.24", 69, 28},    {tEcrSam1000V325::ClassRef(), "3.25", 69, 28},
        {tEcrSam1000V335::ClassRef(), "3.35", 69, 28},    {tEcrSam1000V345::ClassRef(), "3.45", 69, 32},
        {tEcrSam1000V371::ClassRef(), "3.71", 69, 28},    {tEcrSam1000V375::ClassRef(), "3.75", 70, 33},
        {tEcrSam1000V382::ClassRef(), "3.82", 70, 33},    {tEcrSam1000V388::ClassRef(), "3.88 - 4.14", 70, 33},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const TRomRow &r = row(c.Rom);
        EXPECT_STREQ(r.RomName, c.Name);
        EXPECT_EQ(r.Prgs.size(), c.Prgs);
        EXPECT_EQ(r.Rpts.size(), c.Rpts);
        // In the table above, the rows before 3.24 hold 67 or 68 programs and those from 3.24 on
        // hold 69 or 70, so the count is enough to tell the two groups apart.
        const bool v324 = c.Prgs >= 69;
        EXPECT_EQ(lists(r.Prgs, "tEcrPrgSam1000MemAlloc324"), v324);
        EXPECT_EQ(lists(r.Prgs, "tEcrPrgSam1000MemAlloc"), !v324);
        EXPECT_EQ(lists(r.Prgs, "tEcrPrgSam1000Keyboard"), c.Rom != tEcrSam1000V44::ClassRef());
        // A count of 70 marks 3.75 and later, where the employee group program and its report must
        // appear together.
        EXPECT_EQ(lists(r.Prgs, "tEcrPrgSam1000EmployeeGroup"), c.Prgs == 70);
        EXPECT_EQ(lists(r.Rpts, "tEcrRptSam1000GrpEmp"), c.Prgs == 70);
        // Builds a machine of this ROM to check that it agrees with its row: the same name, and
        // both version tests giving the answer worked out from the count.
        std::unique_ptr<tEcr> model(static_cast<tEcr *>(CreateComponent(c.Rom, nullptr)));
        EXPECT_EQ(model->RomName(), c.Name);
        EXPECT_EQ(Sam1000Rom324(*model), v324);
        EXPECT_EQ(Sam1000RomAbove323(*model), v324);
    }
    // The check-track reports: after the day shifts in 3.45, none in 3.71, first from 3.75.
    EXPECT_EQ(place(row(tEcrSam1000V345::ClassRef()).Rpts, "tEcrRptSam1000ChkTrk1"),
              place(row(tEcrSam1000V345::ClassRef()).Rpts, "tEcrRptSam1000DayShft4") + 1);
    EXPECT_FALSE(lists(row(tEcrSam1000V371::ClassRef()).Rpts, "tEcrRptSam1000ChkTrk1"));
    EXPECT_EQ(place(row(tEcrSam1000V375::ClassRef()).Rpts, "tEcrRptSam1000ChkTrk1"), 0u);
    // The suffix in a class name isn't the ROM where the list changes over. 3.35 still has the
    // plain PrintOption while it already has RptPrintOption324, and 3.45 moves on to
    // PrintOption324 and RptPrintOption345.
    EXPECT_TRUE(lists(row(tEcrSam1000V335::ClassRef()).Prgs, "tEcrPrgSam1000PrintOption"));
    EXPECT_TRUE(lists(row(tEcrSam1000V345::ClassRef()).Prgs, "tEcrPrgSam1000PrintOption324"));
    EXPECT_TRUE(lists(row(tEcrSam1000V50::ClassRef()).Prgs, "tEcrPrgSam1000RptPrintOption"));
    EXPECT_TRUE(lists(row(tEcrSam1000V335::ClassRef()).Prgs, "tEcrPrgSam1000RptPrintOption324"));
    EXPECT_TRUE(lists(row(tEcrSam1000V345::ClassRef()).Prgs, "tEcrPrgSam1000RptPrintOption345"));
    EXPECT_TRUE(lists(row(tEcrSam1000V48::ClassRef()).Prgs, "tEcrPrgSam1000EJournal"));
    EXPECT_TRUE(lists(row(tEcrSam1000V50::ClassRef()).Prgs, "tEcrPrgSam1000EJournal50"));
    // This form of std::equal takes its length from the first range, so the second must be at
    // least as long. Both rows are expected to hold 70 programs in the table above.
    EXPECT_TRUE(std::equal(row(tEcrSam1000V388::ClassRef()).Prgs.begin(), row(tEcrSam1000V388::ClassRef()).Prgs.end(),
                           row(tEcrSam1000V375::ClassRef()).Prgs.begin()));
}

TEST_F(Sam1000Model, AMachineHoldsTheBuiltProgramsInTheFirmwaresOrder)
{
    std::vector<std::string> names;
    // Prg counts from 1, so the loop runs up to and including PrgCount.
    for (int i = 1; i <= model_->PrgCount(); ++i)
        names.push_back(model_->Prg(i)->ClassName());
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "tEcrPrgSam1000MemAlloc324");
    EXPECT_EQ(names[1], "tEcrPrgSam1000MemAllocSend324");
    EXPECT_EQ(names[2], "tEcrPrgSam1000AuthLevels");
    std::vector<std::string> built;
    // Keeps the row's order and drops the names for which RomRowClass finds no class. The machine
    // must hold exactly what is left, so a program that gets its class later joins both sides at
    // its place in the row.
    for (const char *name : row(model_->ClassType()).Prgs)
        if (RomRowClass(name))
            built.push_back(name);
    EXPECT_EQ(names, built);
    EXPECT_EQ(model_->FindPrg("tEcrPrgSam1000Bitmap"), nullptr);
    EXPECT_EQ(model_->FindPrg("tEcrPrgSam1000ChkTable1"), nullptr);
    std::vector<std::string> toSendAll, toSend;
    model_->PrgsToSendAll(toSendAll);
    model_->PrgsToSend(toSend);
    // Memory Allocation is offered for sending by itself but stays out of the send-all list. The
    // count of 1 also rules out a second entry.
    EXPECT_EQ(std::count(toSendAll.begin(), toSendAll.end(), "Memory Allocation"), 0);
    EXPECT_EQ(std::count(toSend.begin(), toSend.end(), "Memory Allocation"), 1);
    EXPECT_EQ(std::count(toSend.begin(), toSend.end(), "Memory & Version"), 0);
    EXPECT_EQ(std::count(toSend.begin(), toSend.end(), "Electronic Journal"), 0);
}

TEST_F(Sam1000Model, NamesItselfAndItsQueryTables)
{
    EXPECT_EQ(model_->ModelName(), "1000");
    std::unique_ptr<tEcr> base(CreateComponent<tEcrSam1000>(nullptr));
    std::vector<TClass> roms;
    // The second argument has to cover all twelve ROM classes: 11 throws, while 12 is accepted and
    // returned.
    EXPECT_ANY_THROW(base->ModelsSupported(roms, 11));
    ASSERT_EQ(base->ModelsSupported(roms, 12), 12);
    // Twelve classes and a closing nullptr make 13 entries. This is an ASSERT because the lines
    // below index up to 12.
    ASSERT_EQ(roms.size(), 13u);
    EXPECT_EQ(roms.front(), tEcrSam1000V44::ClassRef());
    EXPECT_EQ(roms[11], tEcrSam1000V388::ClassRef());
    EXPECT_EQ(roms[12], nullptr);

    TFnclRptFields fncl;
    model_->GetFnclRptFields(fncl);
    ASSERT_EQ(fncl.Lines.size(), 368u);
    EXPECT_EQ(fncl.LineCount, 183);
    EXPECT_EQ(fncl.Lines[2], "1");
    EXPECT_EQ(fncl.Lines[3], "+PLU LVL1 TTL");
    EXPECT_EQ(fncl.Lines[5], "-PLU LVL1 TTL");
    for (int n = 161; n <= 180; ++n)
        EXPECT_EQ(fncl.Lines[std::size_t(2 * n + 1)], "UNDEFINED") << n;
    EXPECT_EQ(tEcrSam1000::TotalizerName(64), "% 1");
    EXPECT_EQ(tEcrSam1000::TotalizerName(160), "M & M TOTAL");
    EXPECT_EQ(tEcrSam1000::TotalizerName(183), "NEGATIVE");

    TPLUPrgFields plu;
    model_->GetPLUPrgFields(plu);
    EXPECT_EQ(plu.KeyDigits, 14);
    EXPECT_EQ(plu.GroupField, "Lnk Grp1");
    EXPECT_EQ(plu.ScaleType, "");
    TEmplRptFields empl;
    model_->GetEmplRptFields(empl);
    // The trailing space belongs to the expected field name, here and in "OT ".
    EXPECT_EQ(empl.HoursField, "Reg ");
    EXPECT_EQ(empl.OvertimeField, "OT ");
}

} // namespace
