/*
 * Supplies a small test model, with two programs and a report, and the fixture that runs tests
 * against it. Class registration happens once per process, while the clock, the data alias and the
 * default row count are set anew for each test. The destructor closes the shared files and
 * databases, so the next test starts from its own root.
 */
#include "framework/forms/tests/forms_fixture.h"

#include <fstream>
#include <iterator>

#include "foundation/global_values.h"
#include "framework/all_polls.h"
#include "framework/class_list.h"
#include "framework/data_paths.h"
#include "framework/forms/registration.h"
#include "framework/machine.h"
#include "framework/registration.h"
#include "framework/tests/stand_in_model.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace fftest {

IMPLEMENT_OBJ_CLASS(tFormsPrg, tEcrPrg)
IMPLEMENT_OBJ_CLASS(tFormsPlu, tFormsPrg)
IMPLEMENT_OBJ_CLASS(tFormsRpt, tEcrRptSam)
IMPLEMENT_OBJ_CLASS(tFormsModel, tEcrSamsung)
IMPLEMENT_OBJ_CLASS(tFormsEcr, tFormsModel)

int tFormsPrg::DefaultRows = 3;

const db::TableDef *tFormsPrg::GetTableDef()
{
    // Built on the first call and kept for the process, so the returned pointer stays valid.
    static const db::TableDef def = [] {
        db::TableDef d;
        d.Fields.Add("Number", db::ftInteger);
        d.Fields.Add("Name", db::ftString, 14);
        d.Fields.Add("Price", db::ftCurrency);
        d.Fields.Add("Active", db::ftBoolean);
        d.Fields.Add("Added", db::ftDate);
        d.Fields.Add("Opened", db::ftTime);
        d.Fields.Add("Stamp", db::ftDateTime);
        d.Fields.Add("Code", db::ftBytes, 4);
        d.Fields.Add("Qty", db::ftSmallint);
        d.Fields.Add("DtModified", db::ftDateTime);
        d.Indexes.Add("", "Number", db::ixPrimary | db::ixUnique);
        d.Indexes.Add("ByName", "Name", db::ixCaseInsensitive);
        d.Indexes.Add("ByPrice", "Price;Number");
        return d;
    }();
    return &def;
}

void tFormsPrg::CreateDeflt(db::Table &Table)
{
    // The second row, for example, is "Item 2" at 2.25, not active, modified 1/3/2000. Added,
    // Opened, Stamp, Code and Qty are not set, so tests also meet fields without a value.
    for (int n = 1; n <= DefaultRows; ++n) {
        Table.Append();
        Table.FieldByName("Number").SetAsInteger(n);
        Table.FieldByName("Name").SetAsString("Item " + std::to_string(n));
        Table.FieldByName("Price").SetAsFloat(n + 0.25);
        Table.FieldByName("Active").SetAsBoolean(n % 2 == 1);
        Table.FieldByName("DtModified").SetAsDateTime(plat::EncodeDate(2000, 1, 1) + n);
        Table.Post();
    }
}

const db::TableDef *tFormsRpt::GetTableDef()
{
    // The key joins both numbers, so items may repeat from one poll to another but not within one.
    static const db::TableDef def = [] {
        db::TableDef d;
        d.Fields.Add("Poll Id", db::ftInteger);
        d.Fields.Add("Item", db::ftInteger);
        d.Fields.Add("Description", db::ftString, 20);
        d.Fields.Add("Amount", db::ftCurrency);
        d.Indexes.Add("", "Poll Id;Item", db::ixPrimary | db::ixUnique);
        return d;
    }();
    return &def;
}

int tFormsModel::ModelsSupported(std::vector<TClass> &List, int)
{
    List = {tFormsEcr::ClassRef(), nullptr};
    return 1;
}

void tFormsEcr::Create(TComponent *AOwner)
{
    // The base part is created first; the programs and the report are then added to a model that
    // is already set up.
    tFormsModel::Create(AOwner);
    AddPrg(tFormsPrg::ClassRef());
    AddPrg(tFormsPlu::ClassRef());
    AddRpt(tFormsRpt::ClassRef());
}

FormsTest::FormsTest() : clock_(plat::EncodeDate(2005, 3, 4) + plat::EncodeTime(10, 30, 0, 0))
{
    // The previous clock is kept for the destructor. The members, the temporary root among them,
    // are constructed before this body runs.
    previousClock_ = plat::setClock(&clock_);
    // Registrations are process-wide and outlast a fixture, so repeating them for each test is
    // avoided.
    static const bool registered = [] {
        RegisterFrameworkClasses();
        RegisterStandInModel();
        static const TRomRow roms[] = {{&tFormsEcr::ClassRef, "FT 1", {}, {}}};
        RegisterFamilyClasses({&tFormsModel::ClassRef, {}, {}, roms});
        RegisterPrgClass(tFormsPrg::ClassRef());
        RegisterPrgClass(tFormsPlu::ClassRef());
        RegisterRptClass(tFormsRpt::ClassRef());
        RegisterFrameworkForms();
        return true;
    }();
    (void)registered;
    // A test may change this static, so each one starts again from three rows.
    tFormsPrg::DefaultRows = 3;
    db::EnsureDataAlias();
}

FormsTest::~FormsTest()
{
    // A destructor's body runs before its members are destroyed, so the files are closed while the
    // temporary root still exists.
    CloseMachineFile();
    FreeAllPolls();
    CloseProgDatabase();
    CloseObjectDatabase();
    // The installed clock is a member of this fixture; leaving it set would leave a dangling
    // pointer behind.
    plat::setClock(previousClock_);
}

std::unique_ptr<tEcr> FormsTest::newModel()
{
    // Created without an owner, so the unique_ptr alone frees the model.
    return std::unique_ptr<tEcr>(CreateComponent<tFormsEcr>(nullptr));
}

std::string FormsTest::dataFile(const std::string &relative) const
{
    // Binary mode keeps the line ends as written. A file that cannot be opened reads as an empty
    // text, so dataFileExists is needed to tell a missing file from an empty one.
    std::ifstream in(plat::hostPath(plat::IncludeTrailingBackslash(DataFolder()) + relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FormsTest::dataFileExists(const std::string &relative) const
{
    return plat::FileExists(plat::IncludeTrailingBackslash(DataFolder()) + relative);
}

} // namespace fftest
