/*
 * Sets up and tears down the data that the polled tests work on, and gives them helpers to store
 * polls and read back tables and files. A poll goes first into AllPolls, which supplies its Poll
 * Id, and then row by row into the detail table of its report class under that id. The AllPolls
 * table is shared through dmAllPolls, so helpers that use it also move its current record.
 */
#include "polled/tests/polled_fixture.h"

#include <fstream>
#include <iterator>
#include <memory>

#include "foundation/global_values.h"
#include "foundation/obj_registry.h"
#include "framework/all_polls.h"
#include "framework/ecr_rpt.h"
#include "framework/machine.h"
#include "framework/registration.h"
#include "models/sam5100/model.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "polled/registration.h"

namespace polledtest {

PolledTest::PolledTest(testsupport::RootFolder Folder) : root_(Folder)
{
    // A static initializer runs once per process, so these classes are registered only by the
    // first test.
    static const bool registered = [] {
        RegisterFrameworkClasses();
        RegisterSam5100Classes();
        return true;
    }();
    (void)registered;
    // Repeated for each test, since the destructor clears the export hook that a single
    // registration would have set.
    RegisterPolledClasses();
    db::EnsureDataAlias();
    OpenAllPolls();
}

PolledTest::~PolledTest()
{
    // This body runs before the members are destroyed, so the tables and databases are closed
    // while the temporary root still exists.
    SetAllPollsExport(nullptr);
    CloseMachineFile();
    FreeAllPolls();
    CloseProgDatabase();
    CloseObjectDatabase();
}

std::int32_t PolledTest::addPoll(const Poll &P)
{
    // Classes of other makers are only names in AllPolls.DB here.
    TClass cls = nullptr;
    // An unknown class name throws. It is swallowed on purpose: cls stays null and the class name
    // itself then serves as the detail table's name.
    try {
        cls = FindStreamableClass(P.EcrRptClass);
    } catch (const std::exception &) {
    }
    // The cast is unchecked, so a registered EcrRptClass must name a tEcrRpt or a class derived
    // from it.
    std::unique_ptr<tEcrRpt> rpt(cls ? static_cast<tEcrRpt *>(CreateComponent(cls, nullptr)) : nullptr);
    db::Table detail;
    detail.SetDatabaseName(db::kDataAlias);
    detail.SetTableName(rpt ? rpt->TableName() : P.EcrRptClass);
    // The table is created only when the class is known, the table is missing and the class has a
    // definition.
    if (const db::TableDef *def = !rpt || detail.Exists() ? nullptr : rpt->GetTableDef()) {
        detail.FieldDefs() = def->Fields;
        detail.IndexDefs() = def->Indexes;
        detail.CreateTable();
    }
    OpenAllPolls();
    db::Table &all = dmAllPolls()->tblAllPolls;
    all.Append();
    all.FieldByName("EcrRptClass").SetAsString(P.EcrRptClass);
    all.FieldByName("Report Name").SetAsString(P.ReportName);
    all.FieldByName("EcrClass").SetAsString(P.EcrClass);
    all.FieldByName("Machine Id").SetAsString(P.MachineId);
    all.FieldByName("Store Number").SetAsInteger(P.Store);
    all.FieldByName("Machine Number").SetAsInteger(P.Machine);
    all.FieldByName("Z Counter").SetAsInteger(P.Z);
    all.FieldByName("Poll Date").SetAsDateTime(P.PollDate);
    // A date of 0 leaves the field unset, which is how a poll without a report date is made.
    if (P.EcrDate != 0)
        all.FieldByName("Ecr Date").SetAsDateTime(P.EcrDate);
    all.FieldByName("Poll Type").SetAsString(P.PollType);
    all.FieldByName("Polled Area").SetAsString(P.PolledArea);
    all.FieldByName("Misc Info 3").SetAsInteger(P.MiscInfo3);
    all.Post();
    // Read after Post, because the id comes from the table and is not set here.
    const std::int32_t id = all.FieldByName("Poll Id").AsInteger();
    if (P.Rows.empty())
        return id;
    detail.Open();
    for (const db::Values &row : P.Rows) {
        detail.Append();
        detail.FieldByName("Poll Id").SetAsInteger(id);
        // Field 0 is Poll Id, so value i goes to field i + 1: in a row of 5, COLA, 2.0, 3.5 the 5
        // goes to field 1.
        for (std::size_t i = 0; i < row.size(); ++i)
            detail.Fields(int(i) + 1).SetValue(row[i]);
        detail.Post();
    }
    detail.Close();
    return id;
}

std::vector<std::string> PolledTest::detailRows(const std::string &Table)
{
    db::Table t;
    t.SetDatabaseName(db::kDataAlias);
    t.SetTableName(Table);
    t.Open();
    std::vector<std::string> rows;
    for (t.First(); !t.Eof(); t.Next()) {
        std::string line = t.Fields(0).AsString();
        for (int i = 1; i < t.FieldCount(); ++i)
            line += "|" + t.Fields(i).AsString();
        rows.push_back(line);
    }
    return rows;
}

std::vector<std::string> PolledTest::allPollsRows()
{
    OpenAllPolls();
    db::Table &all = dmAllPolls()->tblAllPolls;
    // Shows changes made through other table objects before the rows are read.
    all.Refresh();
    std::vector<std::string> rows;
    for (all.First(); !all.Eof(); all.Next())
        rows.push_back(all.FieldByName("Poll Id").AsString() + "|" + all.FieldByName("EcrRptClass").AsString() +
                       "|" + all.FieldByName("Misc Info 3").AsString());
    return rows;
}

std::string PolledTest::fileText(const std::string &Path)
{
    // Binary mode keeps line ends as written. A missing file gives an empty text, just like an
    // empty file.
    std::ifstream in(plat::hostPath(Path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace polledtest
