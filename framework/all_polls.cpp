/*
 * Keeps the index of polled reports and removes a poll together with its detail rows. One table
 * definition serves creation, the scan and the restructure. OpenAllPolls makes the shared data
 * module on demand, deals with a damaged file, scans the table and then opens or creates it. A
 * delete fires the module's BeforeDelete handler, which points TheTable at the detail table named
 * by the current row and empties it before the poll row goes.
 */
#include "framework/all_polls.h"

#include <memory>

#include "framework/data_paths.h"
#include "framework/ecr.h"
#include "framework/ecr_rpt.h"
#include "framework/machine.h"
#include "framework/poll_report.h"
#include "framework/table_open.h"
#include "framework/table_staging.h"
#include "framework/windows.h"
#include "platform/core/dialogs.h"
#include "platform/core/waits.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"

namespace {

// The size is the width of a string column and 0 for the other types.
struct FieldRow {
    const char *name;
    db::FieldType type;
    int size;
};

constexpr FieldRow kAllPollsFields[] = {
    {"Poll Id", db::ftAutoInc, 0},       {"EcrRptClass", db::ftString, 32}, {"Report Name", db::ftString, 24},
    {"EcrClass", db::ftString, 24},      {"Poll Date", db::ftDateTime, 0},  {"Ecr Date", db::ftDateTime, 0},
    {"From Date", db::ftDateTime, 0},    {"To Date", db::ftDateTime, 0},    {"Poll Type", db::ftString, 16},
    {"Polled Area", db::ftString, 16},   {"Machine Id", db::ftString, 24},  {"Store Number", db::ftInteger, 0},
    {"Machine Number", db::ftInteger, 0}, {"Z Counter", db::ftInteger, 0},  {"Data Type", db::ftString, 24},
    {"ROM", db::ftInteger, 0},           {"Misc Info 1", db::ftInteger, 0}, {"Misc Info 2", db::ftInteger, 0},
    {"Misc Info 3", db::ftInteger, 0},   {"Misc Info 4", db::ftInteger, 0}, {"Misc Info 5", db::ftInteger, 0},
    {"Misc Data 1", db::ftString, 32},   {"Misc Data 2", db::ftString, 32}, {"Misc Data 3", db::ftString, 32},
};

struct IndexRow {
    const char *name;
    const char *fields;
    db::IndexOptions options;
};

constexpr IndexRow kAllPollsIndexes[] = {
    {"", "Poll Id;EcrRptClass", db::ixPrimary | db::ixUnique},
    {"Machine Id", "Machine Id;Poll Date", db::ixCaseInsensitive},
    {"Ecr Date", "Ecr Date", 0},
    {"Poll Date", "Poll Date", 0},
    {"Report Name", "Report Name", db::ixCaseInsensitive},
};

// Holds nil until AllPollsModule fills it, and again after FreeAllPolls.
std::unique_ptr<TdmAllPolls> &module()
{
    static std::unique_ptr<TdmAllPolls> dm;
    return dm;
}

} // namespace

const db::TableDef &AllPollsTableDef()
{
    static const db::TableDef def = [] {
        db::TableDef d;
        for (const FieldRow &f : kAllPollsFields)
            d.Fields.Add(f.name, f.type, f.size);
        for (const IndexRow &i : kAllPollsIndexes)
            d.Indexes.Add(i.name, i.fields, i.options);
        return d;
    }();
    return def;
}

TdmAllPolls::TdmAllPolls()
{
    tblAllPolls.BeforeDelete = [this](db::DataSet &) { tblAllPollsBeforeDelete(); };
    // The master link limits TheTable to rows with the current poll's "Poll Id". DeleteAllRows
    // relies on it: without the link it would empty the detail table for every poll.
    TheTable.SetIndexFieldNames("Poll Id");
    TheTable.SetMasterSource(&tblAllPolls, "Poll Id");
}

void TdmAllPolls::showMessage(const std::string &text) const
{
    if (MessageLog)
        MessageLog(text);
    else
        plat::dialogs().ShowMessage(text);
}

void TdmAllPolls::tblAllPollsBeforeDelete()
{
    const TPollReport report(tblAllPolls.FieldByName("Machine Id").AsString(),
                             tblAllPolls.FieldByName("EcrRptClass").AsString(),
                             tblAllPolls.FieldByName("EcrClass").AsString());
    tEcrRpt &rpt = report.Rpt();
    OpenAllPolls();
    TheTable.SetDatabaseName(rpt.DataBaseName());
    TheTable.SetTableType(rpt.TableType());
    TheTable.SetTableName(rpt.TableName());
    try {
        TheTable.Open();
    } catch (const std::exception &) {
        showMessage("Error. Table could not be opened.");
        // Throwing here leaves the handler before the poll row is deleted. The message has been
        // given by now, so DeleteCurrentPoll turns this exception into false without reporting
        // again.
        throw EPollKept("Error. Table could not be opened.");
    }
    try {
        DeleteAllRows(TheTable);
    } catch (...) {
        // Closed on failure as on success, because the next delete may point TheTable at another
        // report's table.
        TheTable.Close();
        throw;
    }
    TheTable.Close();
}

bool TdmAllPolls::DeleteCurrentPoll()
{
    try {
        // Delete runs the BeforeDelete handler inside this transaction, so the detail rows and the
        // poll row share one outcome.
        RunInTransaction(db::kDataAlias, [this] { tblAllPolls.Delete(); });
    } catch (const EPollKept &) {
        tblAllPolls.Refresh();
        return false;
    } catch (...) {
        // Other failures also refresh the table, but reach the caller as exceptions instead of
        // false.
        tblAllPolls.Refresh();
        throw;
    }
    return true;
}

TdmAllPolls *dmAllPolls()
{
    return module().get();
}

TdmAllPolls &AllPollsModule()
{
    if (!module())
        module() = std::make_unique<TdmAllPolls>();
    return *module();
}

void OpenAllPolls()
{
    db::Table &table = AllPollsModule().tblAllPolls;
    // An open table is neither checked nor scanned again. After a failed open the module remains
    // with its table closed, so the next call repeats all the steps.
    if (table.Active())
        return;
    std::unique_ptr<TWaitWindow> wait = ShowWaitMessage("Opening New Table... Please Wait");
    const TTableReport report = [dm = module().get()](const std::string &text) { dm->showMessage(text); };
    {
        // The session covers only the file checks and ends with this block, before the table is
        // opened.
        TTempSession session;
        plat::Application::ProcessMessages();
        table.SetDatabaseName(db::kDataAlias);
        table.SetTableType(db::ttParadox);
        table.SetTableName("AllPolls");
        // Damage is handled before the scan, since any text the scan returns is thrown and would
        // end the open.
        KeepDamagedTable(table.TableFileName(), report);
        CheckAllPollsTable(TblScnFolderArgs(DataFolder()));
    }
    OpenOrCreateTable(
        table,
        [&] {
            // The fields and indexes must be defined before CreateTable, which builds the file
            // from them.
            DefAllPollsFlds(table);
            table.CreateTable();
        },
        report);
    wait.reset();
    plat::Application::ProcessMessages();
}

void FreeAllPolls()
{
    // Pointers and references obtained earlier dangle after this; a later AllPollsModule call
    // makes a new module with no MessageLog.
    module().reset();
}

void CheckAllPollsTable(const TTblScnArgs &Args)
{
    // An empty result means success; any other text becomes the exception's message.
    const std::string result =
        TblScnCheck(Args, AllPollsTableRestruct, [](const std::string &text) { plat::dialogs().ShowMessage(text); });
    if (!result.empty())
        throw plat::Exception(result);
}

void AllPollsTableRestruct()
{
    TblScnRestruct("AllPolls.DB", AllPollsTableDef());
}

void DefAllPollsFlds(db::Table &Table)
{
    SetTableDefs(Table, AllPollsTableDef());
}

// The previous log is kept for the destructor to put back, so nested scopes must end in reverse
// order. The module must outlive the scope, which holds a reference to it.
TMessageLogScope::TMessageLogScope(TdmAllPolls &Dm, std::function<void(const std::string &)> Log)
    : FDm(Dm), FPrevious(std::move(Dm.MessageLog))
{
    FDm.MessageLog = std::move(Log);
}

TMessageLogScope::~TMessageLogScope()
{
    FDm.MessageLog = std::move(FPrevious);
}
