// The SAM600 model: the ROM versions offered, the programs and reports each
// holds, and the query maps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/component.h"
#include "framework/ecr_queries.h"
#include "framework/registration.h"
#include "models/sam600/model.h"

namespace {

// The constructor runs again for each test, so both registration functions are called several
// times in one process and have to tolerate that. The helpers are static and work on a model the
// test owns.
class Sam600Model : public ::testing::Test {
protected:
    Sam600Model()
    {
        RegisterFrameworkClasses();
        RegisterSam600Classes();
    }
    static std::unique_ptr<tEcr> make(TClass Rom)
    {
        // The cast is unchecked: pass only classes derived from tEcr. The returned pointer owns
        // the model and deletes it when the test lets go of it.
        return std::unique_ptr<tEcr>(static_cast<tEcr *>(CreateComponent(Rom, nullptr)));
    }
    static std::vector<std::string> programNames(tEcr &Model)
    {
        std::vector<std::string> names;
        // Programs are numbered from 1 to PrgCount() inclusive, unlike the vector the names go
        // into. Class names are collected in the model's own order, which the callers compare as
        // well.
        for (int i = 1; i <= Model.PrgCount(); ++i)
            names.push_back(Model.Prg(i)->ClassName());
        return names;
    }
    static std::vector<std::string> reportNames(tEcr &Model)
    {
        std::vector<std::string> names;
        // Reports are counted from 1 too.
        for (int i = 1; i <= Model.RptCount(); ++i)
            names.push_back(Model.Rpt(i)->ClassName());
        return names;
    }
};

// The list comes from one model instance, yet covers the whole family; each entry is then created
// to read the ROM name it shows.
TEST_F(Sam600Model, OffersTheSixRomVersionsInOrder)
{
    std::unique_ptr<tEcr> model = make(tEcrSam600V011::ClassRef());
    EXPECT_EQ(model->GetModelName(), " 600");
    std::vector<TClass> list;
    // The second argument is the room for classes and the result is the number of classes. The
    // closing null counts in neither, which is why the vector below holds 7 entries.
    EXPECT_EQ(model->ModelsSupported(list, 6), 6);
    ASSERT_EQ(list.size(), 7u);
    EXPECT_EQ(list.back(), nullptr);
    std::vector<std::string> texts;
    // Stops one short of the end, since the last entry is the null terminator and cannot be
    // created.
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
        texts.push_back(make(list[i])->GetRomName());
    EXPECT_EQ(texts, (std::vector<std::string>{"1.1", "1.3", "1.6", "1.9", "2.3 - 2.4", "3.4"}));
    // The order is that of plain text: "2.3 - 2.4" sorts after "1.9" and before "3.4". A version
    // such as "10.0" would sort before "2.3 - 2.4" and fail here.
    EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end()));
    // Room for five cannot take six classes, and the call must throw instead of returning a
    // shortened list.
    EXPECT_ANY_THROW(model->ModelsSupported(list, 5));
}

// 26 programs and 11 reports in the register's order; the function keys,
// print and system options follow the firmware.
TEST_F(Sam600Model, EachFirmwareHoldsItsProgramsAndReportsInOrder)
{
    // Only these three of the 26 programs vary with the firmware; the rest are written out once in
    // the loop.
    struct Case {
        TClass Rom;
        const char *Fnct, *Prnt, *Sys;
    };
    // The three change at different versions: the function keys at V024, the print options at V019
    // and again at V034, the system options at V024 and again at V034.
    const Case cases[] = {
        {tEcrSam600V011::ClassRef(), "tEcrPrgSam600Fnct33", "tEcrPrgSam600Prnt", "tEcrPrgSam600Sys"},
        {tEcrSam600V013::ClassRef(), "tEcrPrgSam600Fnct33", "tEcrPrgSam600Prnt", "tEcrPrgSam600Sys"},
        {tEcrSam600V016::ClassRef(), "tEcrPrgSam600Fnct33", "tEcrPrgSam600Prnt", "tEcrPrgSam600Sys"},
        {tEcrSam600V019::ClassRef(), "tEcrPrgSam600Fnct33", "tEcrPrgSam600Prnt19", "tEcrPrgSam600Sys"},
        {tEcrSam600V024::ClassRef(), "tEcrPrgSam600Fnct23", "tEcrPrgSam600Prnt19", "tEcrPrgSam600Sys23"},
        {tEcrSam600V034::ClassRef(), "tEcrPrgSam600Fnct23", "tEcrPrgSam600Prnt34", "tEcrPrgSam600Sys34"},
    };
    // Declared outside the loop because all six versions hold the same reports.
    const std::vector<std::string> reports = {
        "tEcrRptSam600Clrk023",   "tEcrRptSam600ClrkTm", "tEcrRptSam600Day",        "tEcrRptSam600Fncl",
        "tEcrRptSam600Grp023",    "tEcrRptSam600OpnTbl023", "tEcrRptSam600Plu024",  "tEcrRptSam600PluByGroup",
        "tEcrRptSam600Stk024",    "tEcrRptSam600Time",   "tEcrRptSam600MixMatch"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Rom->Name);
        std::unique_ptr<tEcr> model = make(c.Rom);
        // Comparing whole vectors pins the count and the order together, so an added, dropped or
        // moved program fails.
        const std::vector<std::string> expected = {
            "tEcrPrgSam600Clrk",        "tEcrPrgSam600ComOpt",   "tEcrPrgSam600DateTimeMisc",
            "tEcrPrgSam600NLU",         "tEcrPrgSam600TareWt",   "tEcrPrgSam600Misc",
            "tEcrPrgSam600ProgramKey",  "tEcrPrgSam600AgeVerification", "tEcrPrgSam600DtTm",
            "tEcrPrgSam600Descriptors", "tEcrPrgSam600Logo",     "tEcrPrgSam600FnclDesc",
            "tEcrPrgSam600CshrDesc",    c.Fnct,                  "tEcrPrgSam600Grp",
            "tEcrPrgSam600Macro",       "tEcrPrgSam600Plu",      "tEcrPrgSam600PLULookUp",
            c.Prnt,                     "tEcrPrgSam600Stk",      c.Sys,
            "tEcrPrgSam600MixMatch",    "tEcrPrgSam600Tax",      "tEcrPrgSam600PluCO",
            "tEcrPrgSam600PluSale",     "tEcrPrgSam600IRCBroadcast"};
        EXPECT_EQ(programNames(*model), expected);
        EXPECT_EQ(reportNames(*model), reports);
    }
}

TEST_F(Sam600Model, QueryMapsNameTheSam600ClassesForEveryFirmware)
{
    // Runs over the class list itself, so a ROM row added there is checked without a change here.
    for (const TRomRow &rom : Sam600ClassList().Roms) {
        SCOPED_TRACE(rom.RomName);
        std::unique_ptr<tEcr> model = make(rom.Class());
        TPLUPrgFields pluPrg;
        model->GetPLUPrgFields(pluPrg);
        TPLURptFields plu;
        model->GetPLURptFields(plu);
        TGroupPrgFields group;
        model->GetGroupPrgFields(group);
        TGroupRptFields groupRpt;
        model->GetGroupRptFields(groupRpt);
        TEmplPrgFields empl;
        model->GetEmplPrgFields(empl);
        TEmplRptFields emplRpt;
        model->GetEmplRptFields(emplRpt);
        TFnclRptFields fncl;
        model->GetFnclRptFields(fncl);
        // A map is only useful if the model holds the class it names, so each name is first looked
        // up in the model itself. The exact names are compared afterwards.
        for (const std::string &prg : {pluPrg.PrgClass, group.PrgClass, empl.PrgClass})
            EXPECT_NE(model->FindPrg(prg), nullptr) << prg;
        for (const std::string &rpt : {plu.RptClass, groupRpt.RptClass, emplRpt.RptClass, fncl.RptClass})
            EXPECT_NE(model->FindRpt(rpt), nullptr) << rpt;
        EXPECT_EQ(pluPrg.PrgClass, "tEcrPrgSam600Plu");
        EXPECT_EQ(pluPrg.KeyDigits, 14);
        EXPECT_EQ(plu.RptClass, "tEcrRptSam600Plu024");
        EXPECT_EQ(group.PrgClass, "tEcrPrgSam600Grp");
        EXPECT_EQ(groupRpt.RptClass, "tEcrRptSam600Grp023");
        EXPECT_EQ(empl.PrgClass, "tEcrPrgSam600Clrk");
        EXPECT_EQ(emplRpt.RptClass, "tEcrRptSam600ClrkTm");
    }
}

TEST_F(Sam600Model, FinancialMapListsItsEightyFiveLines)
{
    std::unique_ptr<tEcr> model = make(tEcrSam600V034::ClassRef());
    TFnclRptFields f;
    model->GetFnclRptFields(f);
    EXPECT_EQ(f.LineCount, 85);
    ASSERT_EQ(f.Lines.size(), 172u);
    EXPECT_EQ(std::vector<std::string>(f.Lines.end() - 4, f.Lines.end()),
              (std::vector<std::string>{"84", "GRAND TOTAL", "85", " "}));
    const std::pair<int, const char *> lines[] = {
        {46, "NOSALE"}, {47, "NON ADD #"}, {51, "CHG1 ID"}, {58, "CHG8 ID"}, {72, "MIX & MATCH"}, {82, "PAYMENT"},
        {83, " "}};
    for (const auto &[line, name] : lines) {
        EXPECT_EQ(f.Lines[std::size_t(2 * line)], std::to_string(line));
        EXPECT_EQ(f.Lines[std::size_t(2 * line + 1)], name);
    }
}

} // namespace
