#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/table_scan.h"
#include "platform/core/datetime.h"
#include "platform/db/definitions.h"

namespace db {
class Table;
}
class tMachine;

// The communication log: a row per session in "CommLog.DB" of the data
// directory, and the session's progress lines in "C:\CommError.txt".

using TSayText = std::function<void(const std::string &Text)>;

// The file of the session's progress lines.
inline constexpr const char *kCommErrorFile = "C:\\CommError.txt";

// The table as the table-scan library checks it. Four fields carry the name
// an older table used after a semicolon ("CommType;Comm Type"), so that a
// check renames them and keeps their values.
const db::TableDef &CommLogTableDef();

// Checks (creates or restructures) "CommLog.DB" through the table-scan
// library with Args (a Boolean first). A non-empty result text goes to Say
// (as do the library's own load messages) and is returned; it does not raise.
std::string CheckCommLog(const TTblScnArgs &Args, const TSayText &Say);

// End - Start as "h:mm:ss", taken to the nearest whole second (500 ms up).
std::string CommDuration(plat::TDateTime Start, plat::TDateTime End);

// The key "AppendCommErr" of section "History" (default false).
bool AppendCommErrSetting();
// Writes the lines to "C:\CommError.txt", one per line: appended when Append
// and the file exists, else the file is replaced. plat::Exception when the
// file cannot be written.
void WriteCommErrorFile(const std::vector<std::string> &Lines, bool Append);

// The log row of one session: appended and posted at the start (start
// fields), completed at the end. The table is open only while either runs.
class TCommLogRow {
public:
    TCommLogRow();
    ~TCommLogRow();

    // Opens the table (see openChecked), appends the row with the start
    // fields, posts it and reads its ID. The start fields are kept also when
    // this raises. What Start and Complete raise names the table by its host
    // path, then gives the reason.
    void Start(const tMachine &Machine, const std::string &CommTypeText, const TSayText &Say);
    // EndTime, Duration, LogEntry and Result of the row, posted; a row whose
    // start could not be written is appended whole. Once only; nothing
    // before Start. The table is opened as Start opens it, with no one to
    // tell the check's text but the exception. A failure leaves the table as
    // it was.
    void Complete(const std::vector<std::string> &Lines, const std::string &ResultText);

    std::int32_t LogId() const { return FLogId; }
    bool Started() const { return FLogId != 0; }
    bool Done() const { return FDone; }

private:
    // Opens the table; one that does not open, or opens in an older layout,
    // is checked first (made or restructured), the check's text going to
    // Say, then opened again. When that fails too, the check's text (the
    // engine's reason) raises, or else the open's error.
    void openChecked(const TSayText &Say);
    void setStartFields();

    std::unique_ptr<db::Table> FTable;
    std::int32_t FLogId = 0;
    plat::TDateTime FStart = 0;
    std::int32_t FStoreNumber = 0;
    std::int32_t FMachineNumber = 0;
    std::string FMachineId;
    std::string FCommType;
    bool FDone = false;
};

// Opens a table object on "CommLog.DB" of the data alias (closed).
std::unique_ptr<db::Table> NewCommLogTable();
