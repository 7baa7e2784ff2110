/*
 * Gives the model tests their setup and teardown: the classes are registered before the model is
 * created, and prg finds or makes the program a test asks for.
 */
#include "models/sam1000/tests/sam1000_fixture.h"

#include <stdexcept>

#include "foundation/global_values.h"
#include "foundation/obj_registry.h"
#include "framework/all_polls.h"
#include "framework/machine.h"
#include "framework/registration.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"

namespace sam1000test {

ModelTest::ModelTest()
{
    RegisterFrameworkClasses();
    RegisterSam1000Classes();
    db::EnsureDataAlias();
    plat::ForceDirectories("C:\\Work", 0700);
    model_.reset(CreateComponent<tEcrSam1000V388>(nullptr));
}

ModelTest::~ModelTest()
{
    // Programs and model are destroyed here and not left to the member destructors, which would
    // run after the databases are closed.
    ownPrograms_.clear();
    model_.reset();
    CloseMachineFile();
    FreeAllPolls();
    CloseProgDatabase();
    CloseObjectDatabase();
}

tEcrPrg &ModelTest::prg(const std::string &ClassName)
{
    if (tEcrPrg *p = model_->FindPrg(ClassName))
        return *p;
    for (const auto &p : ownPrograms_)
        if (p->ClassName() == ClassName)
            return *p;
    // Stored so that a second request gets the same program; the reference stays valid as the
    // vector grows, since the vector holds pointers.
    ownPrograms_.emplace_back(static_cast<tEcrPrg *>(CreateComponent(FindStreamableClass(ClassName), nullptr)));
    return *ownPrograms_.back();
}

} // namespace sam1000test
