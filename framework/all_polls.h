#pragma once

#include <functional>
#include <string>

#include "framework/table_scan.h"
#include "framework/errors.h"
#include "platform/db/table.h"

// The poll index AllPolls.DB: one row per polled report, in the data directory.
//
//   Poll Id (autoincrement), EcrRptClass A32, Report Name A24, EcrClass A24,
//   Poll Date, Ecr Date, From Date, To Date (timestamps), Poll Type A16,
//   Polled Area A16, Machine Id A24, Store Number, Machine Number, Z Counter
//   (long integers), Data Type A24, ROM, Misc Info 1 to 5 (long integers),
//   Misc Data 1 to 3 A32.
//   Primary index "Poll Id; EcrRptClass"; "Machine Id" on "Machine Id; Poll
//   Date" and "Report Name" (both case-insensitive); "Ecr Date"; "Poll Date".
const db::TableDef &AllPollsTableDef();

// Raised by the cascade delete when the poll's detail table cannot be opened:
// the poll and its detail rows stay (the message was given already).
PLAT_DECLARE_EXCEPTION(EPollKept, EPlatException);

// The data module of AllPolls.DB: the table, and TheTable, which follows the
// current AllPolls row on "Poll Id" and serves the cascade delete: deleting an
// AllPolls row first deletes that poll's rows of its report's detail table.
// A detail table that cannot be opened says "Error. Table could not be
// opened." and stops the delete (EPollKept).
class TdmAllPolls {
public:
    TdmAllPolls();
    TdmAllPolls(const TdmAllPolls &) = delete;
    TdmAllPolls &operator=(const TdmAllPolls &) = delete;

    db::Table tblAllPolls;
    db::Table TheTable;

    // Where the cascade delete's message goes (the session's log in an
    // unattended run); without one it is shown through the Dialogs service.
    std::function<void(const std::string &)> MessageLog;

    void tblAllPollsBeforeDelete();
    // Deletes the current row of tblAllPolls with its detail rows in one
    // transaction of the data directory: both go, or neither. False when the
    // detail table could not be opened (the message was given).
    bool DeleteCurrentPoll();

    // To MessageLog when set, else through the Dialogs service.
    void showMessage(const std::string &text) const;
};

// The one data module, nil before the first OpenAllPolls or AllPollsModule.
TdmAllPolls *dmAllPolls();
// The one data module, made when missing, its table not opened: a caller
// gives it a MessageLog before OpenAllPolls opens the table.
TdmAllPolls &AllPollsModule();
// Makes sure the data module exists and AllPolls.DB is open (checked, and
// created afresh when it is missing or damaged; a damaged file is kept aside
// and the data module's message says so). Any other failure to open it
// reaches the caller.
void OpenAllPolls();
// Frees the data module (program end).
void FreeAllPolls();

// The table-scan check of AllPolls.DB; raises with the library's result text.
void CheckAllPollsTable(const TTblScnArgs &Args);
void AllPollsTableRestruct();
// The plain definition for a create.
void DefAllPollsFlds(db::Table &Table);

// Routes the data module's messages to a log for the life of the scope.
class TMessageLogScope {
public:
    TMessageLogScope(TdmAllPolls &Dm, std::function<void(const std::string &)> Log);
    ~TMessageLogScope();
    TMessageLogScope(const TMessageLogScope &) = delete;
    TMessageLogScope &operator=(const TMessageLogScope &) = delete;

private:
    TdmAllPolls &FDm;
    std::function<void(const std::string &)> FPrevious;
};
