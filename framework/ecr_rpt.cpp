/*
 * Turns a polled report file into one stored poll and shows stored polls again. RptFlToTbl drives
 * a store: the file's blocks go through BufToTbl into staging copies of the detail table and of
 * AllPolls, and commitStore then copies both into the real tables in one transaction, exchanging
 * provisional poll ids for final ones. FStore is set only during a store, and while it is set
 * AllPollsTable hands out the staging copy. Presenting works the other way: PresentPoll finds the
 * AllPolls row and lets the form print or preview the detail rows linked to it.
 */
#include "framework/ecr_rpt.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "framework/all_polls.h"
#include "framework/block_file.h"
#include "framework/class_list.h"
#include "framework/data_paths.h"
#include "framework/form_registry.h"
#include "framework/machine.h"
#include "framework/record_layout.h"
#include "framework/table_staging.h"
#include "framework/windows.h"
#include "platform/core/exception.h"
#include "platform/core/paths.h"
#include "platform/core/waits.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"

IMPLEMENT_OBJ_CLASS(tEcrRpt, tEcrFnct)

namespace {

// Reports a missing source or a failed copy as false instead of throwing; backupTableFiles stops
// at the first false.
bool copyFile(const std::string &from, const std::string &to)
{
    if (!plat::FileExists(from))
        return false;
    std::error_code error;
    // The target is usually left from the previous backup, so without overwrite_existing the copy
    // would fail from the second backup on.
    std::filesystem::copy_file(plat::hostPath(from), plat::hostPath(to),
                               std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}

// Copies the table's files into the folder Backup beside it, in the order
// .DB, .HBK, .PX; a copy that fails ends the backup.
void backupTableFiles(const std::string &folder, const std::string &tableName)
{
    // Errors are swallowed here so that a backup that fails does not keep OpenRptTable from
    // opening the table.
    try {
        const std::string backup = plat::IncludeTrailingBackslash(folder) + "Backup";
        plat::ForceDirectories(backup);
        const std::string from = plat::IncludeTrailingBackslash(folder) + tableName;
        const std::string to = plat::IncludeTrailingBackslash(backup) + tableName;
        db::CopyTableFile(from + ".DB", to + ".DB");
        for (const char *ext : {".HBK", ".PX"})
            if (!copyFile(from + ext, to + ext))
                return;
    } catch (const std::exception &) {
    }
}

} // namespace

bool ZeroSkip = true;

// The staging copies of one store: the poll's AllPolls row and its detail rows.
struct tEcrRpt::Store {
    Store(db::Table &Detail, db::Table &AllPolls) : Detail(Detail), AllPolls(AllPolls) {}
    TTableStaging Detail;
    TTableStaging AllPolls;
};

tEcrRpt::tEcrRpt() = default;

// Defined here, where Store is complete: the header only declares it, and the unique_ptr in FStore
// needs the full type to delete it.
tEcrRpt::~tEcrRpt() = default;

void tEcrRpt::Create(TComponent *AOwner)
{
    tEcrFnct::Create(AOwner);
    AutoReport = false;
    AutoExport = false;
    AppendFile = 0;
    FileName.clear();
    // These are virtual calls, made from Create and not from the constructor, so that a derived
    // class's own lists are the ones filled in.
    SetSQLGroupList();
    SetSQLSumFieldsList();
    SetSQLFieldsList();
}

std::uint8_t tEcrRpt::GetRptCode() { return RptInfo() ? RptInfo()->Code : 0; }
std::string tEcrRpt::GetRptName() { return RptInfo() ? RptInfo()->RptName : "Undefined"; }
std::string tEcrRpt::GetOptFrmClass() { return TfmEcrRptOptNone; }
std::string tEcrRpt::GetReportFormClass() { return RptInfo() ? RptInfo()->ReportForm : ""; }

const db::TableDef *tEcrRpt::GetTableDef()
{
    // Table in the class-list row is itself called to get the definition, and a row may leave it
    // unset; the result is then null, and DefTblFlds and RptTableRestruct do nothing.
    return RptInfo() && RptInfo()->Table ? &RptInfo()->Table() : nullptr;
}

const TRptInfo *tEcrRpt::RptInfo()
{
    // The flag, not FInfo, tells whether the search was made, so a class without a row is not
    // searched for again on every call.
    if (!FInfoLooked) {
        FInfo = FindRptInfo(ClassType());
        FInfoLooked = true;
    }
    return FInfo;
}

std::vector<TTypedRule> tEcrRpt::PolledRules(const std::string &Column)
{
    return RptInfo() ? LayoutRules({RptInfo()->Layout}, Column) : std::vector<TTypedRule>();
}

void tEcrRpt::SetSQLGroupList() { SQLGroupList.clear(); }
void tEcrRpt::SetSQLFieldsList() { SQLFieldsList.clear(); }
void tEcrRpt::SetSQLSumFieldsList() { SQLSumFieldsList.clear(); }
void tEcrRpt::BufToTbl(db::Table &, const TBlockBuf &) {}
void tEcrRpt::AfterRptFlToTbl(const std::string &) {}
void tEcrRpt::ExportReport(const std::string &) {}

void tEcrRpt::DefTblFlds(db::Table &Table)
{
    if (const db::TableDef *def = GetTableDef())
        SetTableDefs(Table, *def);
}

void tEcrRpt::RptTableRestruct()
{
    if (const db::TableDef *def = GetTableDef())
        TblScnRestruct(GetTableName() + ".DB", *def);
}

void tEcrRpt::CheckTables(const TTblScnArgs &Args)
{
    // The scan gets the restructuring as a callback, which calls the virtual RptTableRestruct, so
    // a derived class's version is used.
    const std::string result = TblScnCheck(Args, [this] { RptTableRestruct(); },
                                           [this](const std::string &text) { ShowMessage(text); });
    if (!result.empty())
        ShowMessage(result);
}

db::Table &tEcrRpt::AllPollsTable()
{
    if (FStore)
        return FStore->AllPolls.Table();
    OpenAllPolls();
    return dmAllPolls()->tblAllPolls;
}

void tEcrRpt::AddAllPoll()
{
    // The machine is expected two owners up. With no owner, or a different class there, machine
    // stays null and the three machine columns are left unset.
    const tMachine *machine = Owner() ? dynamic_cast<const tMachine *>(Owner()->Owner()) : nullptr;
    db::Table &table = AllPollsTable();
    table.Append();
    table.FieldByName("EcrRptClass").SetAsString(ClassName());
    table.FieldByName("Report Name").SetAsString(RptName());
    table.FieldByName("EcrClass").SetAsString(Owner() ? Owner()->ClassName() : "NIL");
    table.FieldByName("Poll Date").SetAsDateTime(plat::Now());
    if (machine) {
        table.FieldByName("Machine Id").SetAsString(machine->MachineId);
        table.FieldByName("Store Number").SetAsInteger(machine->StoreNumber);
        table.FieldByName("Machine Number").SetAsInteger(machine->MachineNumber);
    }
    table.Post();
    // During a store this is the staging copy's provisional id; commitStore replaces it with the
    // id in AllPolls.DB.
    PollId = table.FieldByName("Poll Id").AsInteger();
}

void tEcrRpt::FillAllPoll(const std::function<void(db::Table &AllPolls)> &Fill)
{
    // Block numbers up to 1 pass and 2 or more return, so a report of several blocks still gets a
    // single AllPolls row.
    if (BlkNum > 1)
        return;
    AddAllPoll();
    db::Table &allPolls = AllPollsTable();
    // AddAllPoll has already posted the row, so it must be put into edit mode again before Fill
    // can set fields.
    allPolls.Edit();
    try {
        Fill(allPolls);
        allPolls.Post();
    } catch (...) {
        // Cancel takes back only Fill's changes. The row that AddAllPoll posted stays, and during
        // a store it disappears with the staging copies.
        allPolls.Cancel();
        throw;
    }
}

void tEcrRpt::DelAddedAllPoll()
{
    if (FAddedPollId == 0)
        return;
    const std::int32_t pollId = FAddedPollId;
    // Cleared before the deletion, so a second call does nothing even if this one throws.
    FAddedPollId = 0;
    OpenAllPolls();
    TdmAllPolls &dm = *dmAllPolls();
    const TMessageLogScope log(dm, MessageLog);
    // The class check keeps a row of another report that happens to be found under this id from
    // being deleted.
    if (dm.tblAllPolls.FindKey({pollId}) && dm.tblAllPolls.FieldByName("EcrRptClass").AsString() == ClassName())
        dm.DeleteCurrentPoll();
}

void tEcrRpt::OpenRptTable(db::Table &Table)
{
    std::unique_ptr<TWaitWindow> wait = ShowWaitMessage("Opening New Table... Please Wait");
    const std::string folder = DatabaseFolder(DataBaseName());
    {
        // The inner block ends the temporary session of the check before Table itself is set up
        // and opened.
        TTempSession session;
        CheckTables(TblScnFolderArgs(folder));
    }
    plat::Application::ProcessMessages();
    Table.SetDatabaseName(DataBaseName());
    Table.SetTableType(GetTableType());
    Table.SetTableName(GetTableName());
    try {
        // The trial Open comes before the backup: a table that cannot be opened throws here, and
        // its files do not overwrite the last good backup. The copy is made while Table is closed.
        Table.Open();
        Table.Close();
        backupTableFiles(folder, GetTableName());
        Table.Open();
    } catch (const std::exception &) {
        // A failed open ends in a message and not in an exception, which is why PresentPoll tests
        // Active afterwards.
        ShowMessage("The table " + GetTableName() + " has been corrupted.  Please report this error to " +
                    SupportContact());
    }
    wait.reset();
    plat::Application::ProcessMessages();
}

void tEcrRpt::deletePollRows(db::Table &Target, std::int32_t APollId)
{
    db::Query query;
    query.SetDatabaseName(DataBaseName());
    query.SetSQL("delete from \"" + GetTableName() + ".DB\" where \"Poll Id\" = ?");
    query.Params(0).SetAsInteger(APollId);
    query.ExecSQL();
    // The query deletes rows behind the open table's back, so Target must reread its data before
    // rows are added.
    Target.Refresh();
}

void tEcrRpt::commitStore(db::Table &Target, std::int32_t Replacing)
{
    db::Table &allPolls = dmAllPolls()->tblAllPolls;
    // Provisional id to final id. If the staged row has id 1 and AllPolls.DB gives the appended
    // row 57, the map holds 1 to 57 and detail rows with Poll Id 1 are stored with 57; when poll
    // 40 is replaced, they get 40.
    std::map<std::int32_t, std::int32_t> pollIds;
    RunInTransaction(DataBaseName(), [&] {
        db::Table &staged = FStore->AllPolls.Table();
        staged.First();
        while (!staged.Eof()) {
            const std::int32_t provisional = staged.FieldByName("Poll Id").AsInteger();
            // Only the staged row of the poll in hand can replace another. FindKey also moves
            // allPolls to the old row, which the class test and the Edit below rely on, so the
            // order of these conditions matters.
            const bool inPlace = Replacing != 0 && provisional == PollId && allPolls.FindKey({Replacing}) &&
                                 allPolls.FieldByName("EcrRptClass").AsString() == ClassName();
            if (inPlace) {
                deletePollRows(Target, Replacing);
                allPolls.Edit();
            } else {
                allPolls.Append();
            }
            for (int i = 0; i < staged.FieldCount(); ++i) {
                const db::Field &field = staged.Fields(i);
                // The autoincrement column is not copied: an appended row gets its number from the
                // table, and a replaced row keeps the one it has.
                if (field.DataType() != db::ftAutoInc)
                    allPolls.FieldByName(field.FieldName()).SetValue(field.AsValue());
            }
            allPolls.Post();
            pollIds[provisional] = allPolls.FieldByName("Poll Id").AsInteger();
            staged.Next();
        }
        // Runs after the AllPolls rows are posted, because the final ids are known only then. A
        // row with an id not in the map is copied unchanged.
        CopyRows(FStore->Detail.Table(), Target, [&](db::Table &row) {
            db::Field *pollId = row.FindField("Poll Id");
            if (!pollId)
                return;
            const auto it = pollIds.find(pollId->AsInteger());
            if (it != pollIds.end())
                pollId->SetAsInteger(it->second);
        });
    });
    // Reached only when the transaction has succeeded; after a failure FAddedPollId stays 0, and
    // DelAddedAllPoll has nothing to delete.
    const auto it = pollIds.find(PollId);
    if (it != pollIds.end()) {
        PollId = it->second;
        FAddedPollId = PollId;
    }
}

void tEcrRpt::RptFlToTbl(const std::string &PolledFile)
{
    // A failure is held back until the staging copies are dropped, the table is closed and
    // AfterRptFlToTbl has run, and is then rethrown.
    std::exception_ptr failure;
    std::unique_ptr<db::Table> table;
    FAddedPollId = 0;
    const std::int32_t replacing = ReplacePollId;
    // Taken and cleared before anything can fail, so a failed store does not pass its replacement
    // on to the next one.
    ReplacePollId = 0;
    try {
        const TBlockFileData file = ReadBlockFile(PolledFile);
        table = std::make_unique<db::Table>();
        OpenRptTable(*table);
        OpenAllPolls();
        FStore = std::make_unique<Store>(*table, dmAllPolls()->tblAllPolls);
        db::Table &staging = FStore->Detail.Table();
        // Conversion writes to the staging copies only; an error in any block therefore leaves the
        // real tables untouched.
        ConvertBlocks(file, [&](const TBlockBuf &buf) { BufToTbl(staging, buf); });
        if (StoreWanted && !StoreWanted())
            throw plat::Exception("The poll was not stored: its communication ended");
        commitStore(*table, replacing);
    } catch (...) {
        failure = std::current_exception();
    }
    // Kept in a local because PollId is a public member that the export or AfterRptFlToTbl could
    // change before the print.
    const std::int32_t storedPollId = PollId;
    // Dropped before the table it was built on is closed and freed; from here AllPollsTable gives
    // AllPolls.DB again.
    FStore.reset();
    try {
        // An error on closing is ignored: by now the poll is either committed or its failure
        // already recorded.
        if (table)
            table->Close();
    } catch (...) {
    }
    table.reset();
    if (ClassName() == "tEcrRptSamGroup" || ClassName() == "tEcrRptSamGrp025")
        ResetTotals();
    if (!failure && AutoExport && AllPollsExport())
        AllPollsExport()(*this, FileName);
    // Also called after a failed store, so an override cannot assume that the poll was stored.
    AfterRptFlToTbl(PolledFile);
    if (failure)
        std::rethrow_exception(failure);
    if (AutoReport) {
        ZeroSkip = ReadZeroSkipSetting();
        // The poll is already committed, so a print error is only shown; passing it on would look
        // to the caller like a failed store.
        try {
            Present(true, storedPollId);
        } catch (const std::exception &error) {
            ShowMessage("Poll " + std::to_string(storedPollId) + " could not be printed: " + error.what());
        }
    }
}

void tEcrRpt::Present(bool Print, std::int32_t APollId)
{
    if (std::unique_ptr<TEcrRptForm> form = MakeRptForm())
        PresentPoll(*form, Print, APollId, false);
}

std::unique_ptr<TEcrRptForm> tEcrRpt::MakeRptForm()
{
    const std::string formClass = GetReportFormClass();
    const TReportFormFactory *factory = formClass.empty() ? nullptr : FindReportForm(formClass);
    if (!factory) {
        ShowMessage("ReportFormClass is NIL.");
        return nullptr;
    }
    return CreateRptForm(*factory);
}

void tEcrRpt::PresentPoll(TEcrRptForm &Form, bool Print, std::int32_t APollId, bool NoPollSaysNoData)
{
    OpenAllPolls();
    db::Table &allPolls = dmAllPolls()->tblAllPolls;
    db::Table &rptTable = Form.RptTable();
    if (!rptTable.MasterSource())
        rptTable.SetMasterSource(&allPolls, "Poll Id");
    OpenRptTable(rptTable);
    // Besides testing for the poll, this makes its row the current master row, and that selects
    // the detail rows rptTable shows.
    const bool found = allPolls.FindKey({APollId});
    if (!found && !NoPollSaysNoData)
        return;
    // Active is tested before IsEmpty and FieldByName because OpenRptTable may have left the table
    // closed.
    if (!found || !rptTable.Active() || rptTable.IsEmpty() || rptTable.FieldByName("Poll Id").IsNull()) {
        ShowMessage("No Data Available");
    } else if (Print) {
        Form.Print();
    } else {
        Form.Preview();
        plat::Application::ProcessMessages();
    }
}

std::unique_ptr<TEcrRptForm> tEcrRpt::CreateRptForm(const TReportFormFactory &Factory)
{
    return Factory(*this);
}

bool tEcrRpt::MntRptOpts()
{
    const std::string formClass = GetOptFrmClass();
    // A report without options counts as accepted, while an unregistered form returns false, just
    // as a form not closed with OK does.
    if (formClass == TfmEcrRptOptNone)
        return true;
    const TOptionsForm *form = FindOptionsForm(formClass);
    if (!form) {
        ShowMessage("Not Implemented");
        return false;
    }
    return (*form)(*this, RptName());
}
