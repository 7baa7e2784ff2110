#include <gtest/gtest.h>

#include "foundation/obj_registry.h"
#include "framework/form_registry.h"
#include "shell/registration.h"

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
