/*
 * Checks what the model object tells the rest of the program about itself: its names and ROM
 * version, the programs and reports it owns, and the table and column names that queries on its
 * data need. Three levels of class take part: the maker lists its models, the model lists its ROM
 * versions, and the ROM version carries the programs and reports. A machine stored with the model
 * level comes back with the ROM version in its place.
 */
#include <gtest/gtest.h>

#include "foundation/object_stream.h"
#include "framework/ecr.h"
#include "framework/errors.h"
#include "framework/machine.h"
#include "models/sam5100/tests/sam5100_fixture.h"

using namespace sam5100test;

namespace {

using Sam5100ModelTest = ModelTest;

TEST_F(Sam5100ModelTest, NamesItselfAndListsItsOneRomVersion)
{
    EXPECT_EQ(model_->MfgName(), "Samsung");
    EXPECT_EQ(model_->ModelName(), "5100");
    EXPECT_EQ(model_->RomName(), "3.7");
    std::string rom;
    // The default ROM comes without the point that RomName shows.
    model_->GetDefltRom(rom);
    EXPECT_EQ(rom, "37");

    // The model level stands above the ROM version and knows which versions exist, but has no ROM
    // name and no programs of its own.
    std::unique_ptr<tEcrSam5100> modelLevel(CreateComponent<tEcrSam5100>(nullptr));
    std::vector<TClass> roms;
    EXPECT_EQ(modelLevel->ModelsSupported(roms, 1), 1);
    // The list ends with a null class that is not counted: the limit and the result are 1, yet the
    // vector has two entries.
    EXPECT_EQ(roms, (std::vector<TClass>{tEcrSam510037::ClassRef(), nullptr}));
    // A limit of 0 leaves no room for the one version and is refused rather than answered with a
    // shortened list.
    EXPECT_THROW(modelLevel->ModelsSupported(roms, 0), ERangeError);
    EXPECT_EQ(modelLevel->RomName(), "ROM UNDEFINED");
    EXPECT_EQ(modelLevel->PrgCount(), 0);

    tEcr *picked = nullptr;
    // The ROM version answers with itself, the same pointer and not a copy, so there is nothing
    // further to free.
    model_->GetModel(picked);
    EXPECT_EQ(picked, model_.get());

    std::unique_ptr<tEcrSamsung> maker(CreateComponent<tEcrSamsung>(nullptr));
    std::vector<TClass> models;
    maker->ModelsSupported(models, 6);
    // The test asks just for the presence of this model, so the maker's other models and their
    // order may change.
    EXPECT_NE(std::find(models.begin(), models.end(), tEcrSam5100::ClassRef()), models.end());
}

TEST_F(Sam5100ModelTest, OwnsEveryProgramAndReportSortedByName)
{
    std::vector<std::string> programs, reports;
    // Programs and reports are numbered from 1 up to and including the count.
    for (int i = 1; i <= model_->PrgCount(); ++i) {
        programs.push_back(model_->Prg(i)->PrgName());
        EXPECT_EQ(model_->Prg(i)->Owner(), model_.get());
    }
    for (int i = 1; i <= model_->RptCount(); ++i) {
        reports.push_back(model_->Rpt(i)->RptName());
        EXPECT_EQ(model_->Rpt(i)->Owner(), model_.get());
    }
    EXPECT_EQ(programs, (std::vector<std::string>{"Cashier", "Cashier Descriptors", "Function Keys",
                                                  "Function Keys Descriptors", "Group", "Group Descriptors",
                                                  "Keyboard", "Logo Message", "Macro", "PLU", "PLU Descriptors",
                                                  "PLU Sale", "Soft Key", "System Options", "Tax Table"}));
    EXPECT_EQ(reports, (std::vector<std::string>{"Clerk", "Daily", "Financial", "Group", "Open Table", "PLU",
                                                 "PLU By Group", "Time"}));
    std::vector<std::string> send, sendAll, save, maintain;
    model_->PrgsToSend(send);
    model_->PrgsToSendAll(sendAll);
    model_->PrgsToSave(save);
    model_->PrgsToMaint(maintain);
    // Of the 15 programs, Keyboard and PLU Sale can be neither sent nor received, which leaves 13
    // to send and 13 to save. System Options can be sent but stays out of "send all", which leaves
    // 12. The four descriptor programs are missing from maintenance, which leaves 11.
    EXPECT_EQ(send.size(), 13u);
    EXPECT_EQ(std::find(sendAll.begin(), sendAll.end(), "System Options"), sendAll.end());
    EXPECT_EQ(sendAll.size(), 12u);
    EXPECT_EQ(save.size(), 13u);
    EXPECT_EQ(maintain, (std::vector<std::string>{"Cashier", "Function Keys", "Group", "Keyboard", "Logo Message",
                                                  "Macro", "PLU", "PLU Sale", "Soft Key", "System Options",
                                                  "Tax Table"}));
}

TEST_F(Sam5100ModelTest, AStoredModelLevelObjectComesBackAsTheRomVersionWithEverything)
{
    auto machine = std::make_unique<tMachine>();
    machine->MachineId = "M1";
    machine->SetEcr(CreateComponent<tEcrSam5100>(nullptr));
    std::unique_ptr<tMachine> back(CloneAs(machine.get()));
    ASSERT_NE(back->GetEcr(), nullptr);
    EXPECT_EQ(back->GetEcr()->ClassName(), "tEcrSam510037");
    // The counts match the two name lists of the test above. FindPrg searches by class name, not
    // by the name shown to the user.
    EXPECT_EQ(back->GetEcr()->PrgCount(), 15);
    EXPECT_EQ(back->GetEcr()->RptCount(), 8);
    EXPECT_NE(back->GetEcr()->FindPrg("tEcrPrgSam5100PLU"), nullptr);

    // A stored ROM-version object keeps its programs' stored values.
    model_->FindPrg("tEcrPrgSam5100Macro")->SetProgramID("Store2");
    // The half is exact in binary, so the stored time can be compared for equality below.
    model_->FindPrg("tEcrPrgSam5100Macro")->SetLastSnt(45000.5);
    // The machine takes over the object, and model_ is null from here on; the checks below go
    // through the copy.
    machine->SetEcr(model_.release());
    back.reset(CloneAs(machine.get()));
    EXPECT_EQ(back->GetEcr()->FindPrg("tEcrPrgSam5100Macro")->GetProgramID(), "Store2");
    EXPECT_EQ(back->GetEcr()->FindPrg("tEcrPrgSam5100Macro")->LastSnt(), 45000.5);
    EXPECT_NE(back->GetEcr()->FindRpt("tEcrRptSam5100PLUByGroup"), nullptr);
}

TEST_F(Sam5100ModelTest, AnswersTheQueryMapsOfItsPluGroupAndFinancialData)
{
    TPLUPrgFields plu;
    // The old entry shows that the call replaces the list instead of adding to it.
    plu.PriceFields = {"old"};
    model_->GetPLUPrgFields(plu);
    EXPECT_EQ(plu.PrgClass, "tEcrPrgSam5100PLU");
    EXPECT_EQ(plu.KeyField, "PLU Number");
    EXPECT_EQ(plu.DescField, "Descriptor");
    EXPECT_EQ(plu.PriceFields, std::vector<std::string>{"Price"});
    EXPECT_EQ(plu.KeyDigits, 4);
    EXPECT_EQ(plu.NegativeField, "Negative");
    EXPECT_EQ(plu.GroupField, "Group 1");
    EXPECT_EQ(plu.ScaleField, "Scale");
    EXPECT_EQ(plu.ScaleType, "Boolean");
    EXPECT_EQ(plu.CodeField, "");
    EXPECT_EQ(plu.DtModifiedField, "");

    TPLURptFields pluRpt;
    model_->GetPLURptFields(pluRpt);
    EXPECT_EQ(pluRpt.RptClass, "tEcrRptSam5100PLU");
    EXPECT_EQ(pluRpt.CountField, "Count");
    EXPECT_EQ(pluRpt.AmountField, "Amount");
    EXPECT_EQ(pluRpt.LevelField, "");

    TFnclRptFields fncl;
    fncl.Lines = {"old"};
    model_->GetFnclRptFields(fncl);
    EXPECT_EQ(fncl.RptClass, "tEcrRptSam5100Financial");
    EXPECT_TRUE(fncl.Indexed);
    EXPECT_EQ(fncl.LineCount, 70);
    ASSERT_EQ(fncl.Lines.size(), 142u);
    EXPECT_EQ(fncl.Lines[0], "Item Number");
    EXPECT_EQ(fncl.Lines[1], "Amount");
    EXPECT_EQ(fncl.Lines[2], "1");
    EXPECT_EQ(fncl.Lines[3], "+PLU TTL");
    EXPECT_EQ(fncl.Lines[125], "SERVICE");
    EXPECT_EQ(fncl.Lines[140], "70");
    EXPECT_EQ(fncl.Lines[141], "UNDEFINED");

    TGroupPrgFields groupPrg;
    model_->GetGroupPrgFields(groupPrg);
    EXPECT_EQ(groupPrg.PrgClass, "tEcrPrgSam5100Groups");
    EXPECT_EQ(groupPrg.KeyField, "Group Number");
    TGroupRptFields groupRpt;
    model_->GetGroupRptFields(groupRpt);
    EXPECT_EQ(groupRpt.RptClass, "tEcrRptSam5100Group");
    EXPECT_EQ(groupRpt.TotalField, "Amount");

    TPLUPrgFields none;
    // The model has no second PLU file of this kind: the field map stays empty, while the list
    // still holds the single entry "0".
    model_->GetPLU2APrgFields(none);
    EXPECT_EQ(none.PrgClass, "");
    std::vector<std::string> list;
    model_->GetPLU2AList(list);
    EXPECT_EQ(list, std::vector<std::string>{"0"});
}

} // namespace
