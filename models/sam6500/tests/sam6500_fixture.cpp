/*
 * Surrounds each test with its setup and teardown: classes, data alias and work folder come before
 * the two models, and lookups by class name then search one of them.
 */
#include "models/sam6500/tests/sam6500_fixture.h"

#include <stdexcept>

#include "foundation/global_values.h"
#include "framework/all_polls.h"
#include "framework/machine.h"
#include "framework/registration.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"

namespace sam6500test {

ModelTest::ModelTest()
{
    RegisterFrameworkClasses();
    RegisterSam6500Classes();
    db::EnsureDataAlias();
    plat::ForceDirectories("C:\\Work", 0700);
    model_.reset(CreateComponent<tEcrSam6500V0237>(nullptr));
    v231_.reset(CreateComponent<tEcrSam6500V0231>(nullptr));
}

ModelTest::~ModelTest()
{
    // Members would otherwise be destroyed only after this body, so the resets make both models go
    // before the polls and databases are closed.
    model_.reset();
    v231_.reset();
    CloseMachineFile();
    FreeAllPolls();
    CloseProgDatabase();
    CloseObjectDatabase();
}

tEcrPrg &ModelTest::prg(const std::string &ClassName, tEcr *Model)
{
    if (tEcrPrg *p = (Model ? Model : model_.get())->FindPrg(ClassName))
        return *p;
    throw std::runtime_error("no program " + ClassName);
}

} // namespace sam6500test
