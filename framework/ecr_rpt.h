#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/ecr_fnct.h"
#include "framework/form_registry.h"
#include "framework/table_scan.h"
#include "framework/typed_rule.h"

class TTableStaging;
struct TRptInfo;

// The program-wide "Zero Skip" flag the report print forms read: skip zero lines.
extern bool ZeroSkip;

// One report a register model can be polled for. For every poll it stores the
// polled report file into the report's detail table, indexes the poll by one
// row of AllPolls.DB, and afterwards exports or prints it when the poll
// action asked for it; it also presents any stored poll.
class tEcrRpt : public tEcrFnct {
    DECLARE_OBJ_CLASS(tEcrRpt);
    ~tEcrRpt() override;

    // Clears the poll options, then SetSQLGroupList, SetSQLSumFieldsList and
    // SetSQLFieldsList in this order.
    void Create(TComponent *AOwner) override;

    // Grouping, listed and summed fields of a consolidation of several polls;
    // empty in the base.
    std::vector<std::string> SQLGroupList;
    std::vector<std::string> SQLFieldsList;
    std::vector<std::string> SQLSumFieldsList;
    // The "Poll Id" of the AllPolls row of the poll in hand.
    std::int32_t PollId = 0;
    // The poll options, copied from the poll action before a poll.
    bool AutoReport = false;
    bool AutoExport = false;
    std::uint8_t AppendFile = 0;
    std::string FileName;
    // When not 0, the next store takes this poll's place: its AllPolls row
    // keeps its Poll Id and takes the new poll's values, and its detail rows
    // give way to the new ones, all in the store's one transaction. A poll
    // of that Id this report no longer has is stored as a new one. The
    // store uses it up.
    std::int32_t ReplacePollId = 0;
    // Asked once the poll is converted, just before the store writes it:
    // false drops the store, which then raises and writes nothing (the
    // exchange that read the poll ended while the conversion processed
    // messages). Unset: the store goes on.
    std::function<bool()> StoreWanted;

    // Restored from the stored machine and written back with it.
    plat::TDateTime LastRead() const { return FLastRead; }
    void SetLastRead(plat::TDateTime Value) { FLastRead = Value; }
    std::uint8_t RptCode() { return GetRptCode(); }
    std::string RptName() { return GetRptName(); }

    // Virtual operations, in slot order.
    // Appends the poll's AllPolls row with its generic fields and keeps its Poll Id.
    virtual void AddAllPoll();
    // Code, name, print form and table come from the class's row of its
    // family's class list (RptInfo); the value after each is that of a class without one.
    virtual std::uint8_t GetRptCode();              // 0
    virtual std::string GetRptName();               // "Undefined"
    virtual std::string GetOptFrmClass();           // TfmEcrRptOptNone
    virtual std::string GetReportFormClass();       // "": no print form
    const db::TableDef *GetTableDef() override;     // nil
    // The class's row of its family's class list; nil for a class without one.
    const TRptInfo *RptInfo();
    virtual void DefTblFlds(db::Table &Table);
    virtual void SetSQLGroupList();
    virtual void SetSQLFieldsList();
    virtual void SetSQLSumFieldsList();
    virtual void RptTableRestruct();
    virtual void CheckTables(const TTblScnArgs &Args);
    // Deletes the AllPolls row (and through it the detail rows) that the last
    // store of this object added; nothing when it added none.
    virtual void DelAddedAllPoll();
    virtual void BufToTbl(db::Table &Table, const TBlockBuf &Buf);
    // Stores a polled report file (the block-file layout) as one poll: all of
    // it, its AllPolls row included, or nothing. Then, after a successful
    // store, the automatic export (to FileName) and the automatic print.
    virtual void RptFlToTbl(const std::string &PolledFile);
    virtual void AfterRptFlToTbl(const std::string &PolledFile);
    virtual void Present(bool Print, std::int32_t APollId);
    virtual void ExportReport(const std::string &Text);
    // What a poll can bring into the number column Column: one rule for each
    // field of the register's record that fills it, as FieldReadRule gives a
    // field's range (its units, least and greatest): the field of the
    // class's record layout (RptInfo, the default), and the fields a class
    // reads in code, at the widest the register's settings make them. Empty
    // for a column that no field fills (a running number, a name, a value
    // looked up or worked out). The family tests hold each column of the
    // report's table to these rules.
    virtual std::vector<TTypedRule> PolledRules(const std::string &Column);

    // Points Table at the report's table (checked, backed up) and opens it;
    // a table that cannot be opened is reported as corrupted and left closed.
    void OpenRptTable(db::Table &Table);
    bool MntRptOpts();
    // The AllPolls table that AddAllPoll writes to: during a store, the
    // store's staging copy; otherwise AllPolls.DB itself (opened).
    db::Table &AllPollsTable();
    // The Poll Id that the last successful store added, 0 when none.
    std::int32_t AddedPollId() const { return FAddedPollId; }

protected:
    tEcrRpt();
    // Makes the print form of Present.
    virtual std::unique_ptr<TEcrRptForm> CreateRptForm(const TReportFormFactory &Factory);
    // The print form of GetReportFormClass; nil, and "ReportFormClass is
    // NIL." shown, when no form of that class is registered.
    std::unique_ptr<TEcrRptForm> MakeRptForm();
    // Opens the poll's rows in Form's report table (as details of AllPolls)
    // and prints or previews them; "No Data Available" when the poll has no
    // detail rows, and with NoPollSaysNoData also when it has no AllPolls row
    // (else nothing happens then).
    void PresentPoll(TEcrRptForm &Form, bool Print, std::int32_t APollId, bool NoPollSaysNoData);
    // With the first block only: adds the poll's AllPolls row (AddAllPoll),
    // lets Fill set the fields read from the block and posts the row; when
    // Fill throws, the edit is cancelled and the error passed on.
    void FillAllPoll(const std::function<void(db::Table &AllPolls)> &Fill);

private:
    struct Store;
    void commitStore(db::Table &Target, std::int32_t Replacing);
    // Within the store's transaction: the detail rows of the poll in Target.
    void deletePollRows(db::Table &Target, std::int32_t APollId);

    plat::TDateTime FLastRead = 0;
    std::int32_t FAddedPollId = 0;
    std::unique_ptr<Store> FStore;
    const TRptInfo *FInfo = nullptr;
    bool FInfoLooked = false;
};

// Sets a report's StoreWanted for the life of the scope, on every path.
class TStoreWantedScope {
public:
    TStoreWantedScope(tEcrRpt &Rpt, std::function<bool()> Wanted) : FRpt(Rpt) { FRpt.StoreWanted = std::move(Wanted); }
    ~TStoreWantedScope() { FRpt.StoreWanted = {}; }
    TStoreWantedScope(const TStoreWantedScope &) = delete;
    TStoreWantedScope &operator=(const TStoreWantedScope &) = delete;

private:
    tEcrRpt &FRpt;
};
