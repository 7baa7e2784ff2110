/*
 * Keeps a table with one row per exchange with a register, and writes an error text file on
 * request. A row is written in two steps: Start stores what is known at the beginning and
 * remembers its ID, then Complete finds that row again and fills in end time, duration, result and
 * log text. The table is closed after each step, and both open it through a check that has a
 * missing or outdated table restructured. Failures leave either step as exceptions worded with the
 * table's path.
 */
#include "comms/comm_log.h"

#include <cmath>
#include <cstdio>

#include "foundation/settings.h"
#include "framework/data_paths.h"
#include "framework/machine.h"
#include "platform/core/exception.h"
#include "platform/core/owner_only_file.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

constexpr const char *kCommLogFile = "CommLog.DB";
constexpr TBooleanSetting kAppendCommErr{"History", "AppendCommErr", false};

// A failure on the log's table, the table named by its host path: the
// table-scan library's text names it by its file name only ("CommLog.DB:
// Write failure. ..."), the engine's write errors not at all. A reason that
// names the host path already stays as it is.
plat::Exception namingLogTable(const db::Table *Table, const std::exception &Failure)
{
    std::string reason = Failure.what();
    std::string shown;
    // Without a table, or when asking for its path fails, the reason goes out unchanged, so a
    // second error cannot hide the first.
    try {
        if (!Table)
            return plat::Exception(reason);
        shown = plat::ShownPath(Table->TableFileName());
    } catch (const std::exception &) {
        return plat::Exception(reason);
    }
    if (reason.find(shown) != std::string::npos)
        return plat::Exception(reason);
    const std::string byName = std::string(kCommLogFile) + ": ";
    // The bare file name is cut off so that the path replaces it: "CommLog.DB: Write failure"
    // becomes the host path followed by ": Write failure".
    if (reason.starts_with(byName))
        reason.erase(0, byName.size());
    for (char &c : reason)
        if (c == '\n')
            c = ' ';
    return plat::Exception(shown + ": " + reason);
}

// Raises the exception in hand as namingLogTable words it; one of another
// kind goes on as it is.
[[noreturn]] void raiseNamingLogTable(const db::Table *Table)
{
    // Must be called from inside a catch block: the bare throw needs an exception in hand, and
    // without one the program terminates.
    try {
        throw;
    } catch (const std::exception &e) {
        throw namingLogTable(Table, e);
    }
}

} // namespace

const db::TableDef &CommLogTableDef()
{
    static const db::TableDef def = [] {
        db::TableDef d;
        d.Fields.Add("ID", db::ftAutoInc);
        d.Fields.Add("StartTime", db::ftDateTime);
        d.Fields.Add("EndTime", db::ftDateTime);
        d.Fields.Add("Duration", db::ftString, 20);
        d.Fields.Add("CommType;Comm Type", db::ftString, 30);
        d.Fields.Add("Result", db::ftString, 20);
        d.Fields.Add("StoreNumber;Store Number", db::ftInteger);
        d.Fields.Add("MachineNumber;Machine Number", db::ftInteger);
        d.Fields.Add("MachineID;Machine ID", db::ftString, 30);
        d.Fields.Add("LogEntry", db::ftMemo);
        // Complete looks its row up by this key.
        d.Indexes.Add("", "ID", db::ixPrimary | db::ixUnique);
        return d;
    }();
    return def;
}

std::string CheckCommLog(const TTblScnArgs &Args, const TSayText &Say)
{
    // The restructuring is handed over as a callback, to be run from within the check. An empty
    // result means there is no problem to report.
    const std::string result = TblScnCheck(Args, [] { TblScnRestruct(kCommLogFile, CommLogTableDef()); }, Say);
    if (!result.empty() && Say)
        Say(result);
    return result;
}

std::string CommDuration(plat::TDateTime Start, plat::TDateTime End)
{
    // A TDateTime counts days, hence the factor of 86400000 ms. A clock set back during the
    // exchange gives a negative span, which counts as zero below.
    const double ms = (End - Start) * 86400000.0;
    // Whole milliseconds first, so that a binary artefact of the day count
    // (59.4999... s) does not decide the rounding.
    const long long wholeMs = std::llround(ms < 0 ? 0 : ms);
    // Rounds half up: 59499 ms gives "0:00:59", 59500 ms gives "0:01:00". Hours are not wrapped at
    // a day, so 90000 s gives "25:00:00".
    const long long seconds = (wholeMs + 500) / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

bool AppendCommErrSetting()
{
    return OpenSettings("History")->Read(kAppendCommErr);
}

void WriteCommErrorFile(const std::vector<std::string> &Lines, bool Append)
{
    std::string text;
    for (const std::string &line : Lines)
        text += line + "\r\n";
    if (Append)
        plat::AppendOwnerOnlyFile(kCommErrorFile, text);
    else
        plat::WriteOwnerOnlyFile(kCommErrorFile, text);
}

std::unique_ptr<db::Table> NewCommLogTable()
{
    auto table = std::make_unique<db::Table>();
    table->SetDatabaseName(db::kDataAlias);
    table->SetTableType(db::ttParadox);
    table->SetTableName(kCommLogFile);
    return table;
}

TCommLogRow::TCommLogRow() = default;
TCommLogRow::~TCommLogRow() = default;

void TCommLogRow::openChecked(const TSayText &Say)
{
    if (!FTable)
        FTable = NewCommLogTable();
    // Stays false when opening throws, so a table that cannot be opened takes the same path as one
    // lacking a field.
    bool current = false;
    try {
        if (!FTable->Active())
            FTable->Open();
        // A table of an older layout opens too: it is checked like a missing one.
        current = true;
        for (const std::string name : {"ID", "StartTime", "EndTime", "Duration", "CommType", "Result", "StoreNumber",
                                       "MachineNumber", "MachineID", "LogEntry"})
            current = current && FTable->FindField(name) != nullptr;
    } catch (const std::exception &) {
    }
    if (current)
        return;
    // The check may restructure the file, so this object lets go of it first.
    FTable->Close();
    std::string problem;
    {
        // The block ends the temporary session before the table is opened again.
        TTempSession session;
        problem = CheckCommLog(TblScnFolderArgs(DataFolder()), Say);
    }
    FTable = NewCommLogTable();
    try {
        FTable->Open();
    } catch (const std::exception &) {
        // The check's own text explains more than the failed open that follows from it, so it
        // takes precedence.
        if (!problem.empty())
            throw plat::Exception(problem);
        throw;
    }
}

void TCommLogRow::Start(const tMachine &Machine, const std::string &CommTypeText, const TSayText &Say)
{
    // These values are kept before the table is touched, so that Complete can still write a full
    // row if anything below fails.
    FStart = plat::Now();
    FStoreNumber = Machine.StoreNumber;
    FMachineNumber = Machine.MachineNumber;
    FMachineId = Machine.MachineId;
    FCommType = CommTypeText;
    try {
        openChecked(Say);
    } catch (...) {
        raiseNamingLogTable(FTable.get());
    }
    try {
        FTable->Append();
        setStartFields();
        FTable->FieldByName("LogEntry").SetAsString("");
        FTable->Post();
        // Read only after Post, once the new row has its automatic number.
        FLogId = FTable->FieldByName("ID").AsInteger();
    } catch (...) {
        // Complete appends the whole row instead.
        FTable->Cancel();
        FTable->Close();
        raiseNamingLogTable(FTable.get());
    }
    FTable->Close();
}

void TCommLogRow::setStartFields()
{
    FTable->FieldByName("StartTime").SetAsDateTime(FStart);
    FTable->FieldByName("StoreNumber").SetAsInteger(FStoreNumber);
    FTable->FieldByName("MachineNumber").SetAsInteger(FMachineNumber);
    FTable->FieldByName("MachineID").SetAsString(FMachineId);
    FTable->FieldByName("CommType").SetAsString(FCommType);
}

void TCommLogRow::Complete(const std::vector<std::string> &Lines, const std::string &ResultText)
{
    // Does nothing if Start never ran or the row is already complete. Start does not clear FDone,
    // so one object serves one row.
    if (FStart == 0 || FDone)
        return;
    try {
        openChecked([](const std::string &) {});
    } catch (...) {
        raiseNamingLogTable(FTable.get());
    }
    const plat::TDateTime end = plat::Now();
    std::string entry;
    // Line breaks go between the lines only: "a" and "b" give "a\r\nb", with none at the end.
    for (std::size_t i = 0; i < Lines.size(); ++i)
        entry += (i ? "\r\n" : "") + Lines[i];
    try {
        if (Started()) {
            // The row may have gone since Start, for example with a rebuilt table; the exception
            // then passes through the handler below like a failed write.
            if (!FTable->FindKey({db::Value(std::int64_t(FLogId))}))
                throw plat::Exception("Log row " + std::to_string(FLogId) + " not found");
            FTable->Edit();
        } else {
            FTable->Append();
            setStartFields();
        }
        FTable->FieldByName("EndTime").SetAsDateTime(end);
        FTable->FieldByName("Duration").SetAsString(CommDuration(FStart, end));
        FTable->FieldByName("LogEntry").SetAsString(entry);
        FTable->FieldByName("Result").SetAsString(ResultText);
        FTable->Post();
    } catch (...) {
        FTable->Cancel();
        FTable->Close();
        raiseNamingLogTable(FTable.get());
    }
    if (!Started())
        FLogId = FTable->FieldByName("ID").AsInteger();
    // Set only after a successful Post, so a Complete that threw can be called again.
    FDone = true;
    FTable->Close();
}
