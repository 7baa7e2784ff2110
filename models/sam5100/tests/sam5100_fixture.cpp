/*
 * Sets up what the SAM5100 tests run on: byte blocks, tables and a complete model object. The
 * fixtures make their folders in the constructor body, when the root_ member already exists. A
 * test then fills tables through create or reaches the model's programs and reports by class name.
 */
#include "models/sam5100/tests/sam5100_fixture.h"

#include <stdexcept>

#include "foundation/global_values.h"
#include "framework/all_polls.h"
#include "framework/machine.h"
#include "framework/registration.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"

namespace sam5100test {

TBlockBuf bufWith(const Bytes &bytes, int pos)
{
    // The braces zero the whole block; pos plus the number of bytes must stay within it.
    TBlockBuf buf{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        buf[pos + i] = bytes[i];
    return buf;
}

Bytes bytesAt(const TBlockBuf &buf, int pos, int len)
{
    return Bytes(buf.begin() + pos, buf.begin() + pos + len);
}

TableTest::TableTest()
{
    plat::ForceDirectories(kDir, 0700);
}

void TableTest::create(db::Table &T, const std::string &Name, const db::TableDef &Def)
{
    T.SetDatabaseName(kDir);
    T.SetTableName(Name);
    for (const db::FieldDef &f : Def.Fields)
        T.FieldDefs().Add(f);
    for (const db::IndexDef &i : Def.Indexes)
        T.IndexDefs().Add(i);
    // The fields and indexes have to be defined before this call, which builds the table from
    // them.
    T.CreateTable();
    T.Open();
}

ModelTest::ModelTest()
{
    RegisterFrameworkClasses();
    RegisterSam5100Classes();
    db::EnsureDataAlias();
    plat::ForceDirectories("C:\\Work", 0700);
    model_.reset(CreateComponent<tEcrSam510037>(nullptr));
}

ModelTest::~ModelTest()
{
    // Reset by hand so that the model is gone before the files and databases close; root_ is
    // destroyed after this body.
    model_.reset();
    CloseMachineFile();
    FreeAllPolls();
    CloseProgDatabase();
    CloseObjectDatabase();
}

tEcrPrg &ModelTest::prg(const std::string &ClassName)
{
    tEcrPrg *p = model_->FindPrg(ClassName);
    if (!p)
        throw std::runtime_error("no program " + ClassName);
    return *p;
}

tEcrRpt &ModelTest::rpt(const std::string &ClassName)
{
    tEcrRpt *r = model_->FindRpt(ClassName);
    if (!r)
        throw std::runtime_error("no report " + ClassName);
    return *r;
}

} // namespace sam5100test
