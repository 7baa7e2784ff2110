#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/obj_registry.h"
#include "framework/class_list.h"
#include "framework/component.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/ecr_rpt.h"
#include "framework/form_registry.h"
#include "framework/forms/form_classes.h"
#include "shell/registration.h"
#include "testsupport/temp_root.h"

// After start-up's registration every stored class of the program can be read
// back by its name: the machine, the SAM5100 model and its programs and
// reports, and the neighbouring families' models.
TEST(Registration, StoredClassesAreKnownByName)
{
    shell::RegisterClasses();
    shell::RegisterClasses();   // a second call changes nothing
    for (const char *name : {"tMachine", "tEcrSam5100", "tEcrSam510037", "tEcrPrgSam5100PLU",
                             "tEcrRptSam5100Financial", "tEcrSam650", "tEcrSam650V081", "tEcrPrgSam650IRCBroadcast",
                             "tEcrSam6500", "tEcrSam1000", "tEcrSam5200M46", "tEcrPrgSam5200MTimeDateMisc"})
        EXPECT_NO_THROW(FindStreamableClass(name)) << name;
}

TEST(Registration, TheAutomaticExportOfAStoredPollIsInstalled)
{
    shell::RegisterClasses();
    EXPECT_TRUE(bool(AllPollsExport()));
}

// Every window a program or report of any firmware of any family names (its
// maintenance, detail, listing, report print and options forms) is
// registered under that name; only the options marker "no options" stands
// for no window.
TEST(Registration, EveryFormAFirmwareNamesIsRegistered)
{
    testsupport::TempRoot root;
    shell::RegisterClasses();
    std::set<std::string> missing;
    const auto need = [&](const std::string &Name, bool Found, const std::string &Owner) {
        if (!Name.empty() && !Found)
            missing.insert(Name + " of " + Owner);
    };
    const auto options = [](const std::string &Name) {
        return Name == TfmEcrRptOptNone || FindOptionsForm(Name) != nullptr;
    };
    for (TClass family : FamilyModels()) {
        std::unique_ptr<tEcr> model(static_cast<tEcr *>(CreateComponent(family, nullptr)));
        std::vector<TClass> roms;
        model->ModelsSupported(roms, 255);
        for (TClass rom : roms) {
            if (!rom)
                continue;
            std::unique_ptr<tEcr> ecr(static_cast<tEcr *>(CreateComponent(rom, nullptr)));
            for (int i = 1; i <= ecr->PrgCount(); ++i) {
                tEcrPrg &p = *ecr->Prg(i);
                need(p.GetFormClass(), FindPrgFormClass(p.GetFormClass()) != nullptr, p.ClassName());
                need(p.GetDetailForm(), FindPrgFormClass(p.GetDetailForm()) != nullptr, p.ClassName());
                need(p.GetGrdRptForm(), FindGrdRptFormClass(p.GetGrdRptForm()) != nullptr, p.ClassName());
                need(p.GetPrgOptFrmClass(), options(p.GetPrgOptFrmClass()), p.ClassName());
            }
            for (int i = 1; i <= ecr->RptCount(); ++i) {
                tEcrRpt &r = *ecr->Rpt(i);
                need(r.GetReportFormClass(), FindReportForm(r.GetReportFormClass()) != nullptr, r.ClassName());
                need(r.GetOptFrmClass(), options(r.GetOptFrmClass()), r.ClassName());
            }
        }
    }
    EXPECT_EQ(missing, std::set<std::string>{});
}
