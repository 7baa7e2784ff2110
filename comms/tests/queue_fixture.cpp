/*
 * Sets up the surroundings for tests of the communication queue and reads back what the queue did.
 * CommsTest installs a manual clock, registers the classes and replaces one options form; its
 * picker and session members hook themselves in, and the destructors undo it all. A machine has to
 * be stored with addMachine before a helper that takes its id can build an action and queue an
 * event for it through HistoryManager. Results are read through the program's own tables, or with
 * SQLite straight from the stored files.
 */
#include "comms/tests/queue_fixture.h"

#include <sqlite3.h>

#include <cstdio>

#include "comms/actions.h"
#include "comms/comm_log.h"
#include "comms/history_files.h"
#include "comms/registration.h"
#include "foundation/memory_stream.h"
#include "foundation/obj_registry.h"
#include "foundation/object_stream.h"
#include "framework/all_polls.h"
#include "framework/component.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/ecr_rpt.h"
#include "framework/form_registry.h"
#include "framework/machine.h"
#include "framework/registration.h"
#include "models/sam5100/model.h"
#include "models/sam1000/model.h"
#include "models/sam5200/model.h"
#include "models/sam650/model.h"
#include "models/sam600/model.h"
#include "models/sam6500/model.h"
#include "platform/core/paths.h"
#include "platform/core/tasks.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace queuetest {

// Spaces are skipped only between pairs, so "06 41" and "0641" both give the bytes 0x06 and 0x41.
// The loop needs two characters for a byte, so a single last digit adds nothing.
Bytes hex(const std::string &text)
{
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        bytes.push_back(std::uint8_t(std::stoi(text.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

std::string hexOf(const Bytes &bytes)
{
    std::string text;
    // Holds two digits, the space and the terminating zero. The space follows the last byte too:
    // 0x06, 0x41 gives "06 41 ", which an expected text has to match.
    char cell[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(cell, sizeof cell, "%02X ", b);
        text += cell;
    }
    return text;
}

Bytes streamOf(const TObject *obj)
{
    TObjectStream stream(new TMemoryStream);
    stream.WriteObject(obj);
    // The view points into the stream's own memory, so the bytes are copied out before the stream
    // goes out of scope.
    const std::string_view bytes = stream.Stream().Bytes();
    return Bytes(bytes.begin(), bytes.end());
}

Bytes streamText(const std::string &s)
{
    // The length takes a single byte, which limits the text to 255 characters. "AB" gives 06 02 41
    // 42.
    Bytes bytes{0x06, std::uint8_t(s.size())};
    for (char c : s)
        bytes.push_back(std::uint8_t(c));
    return bytes;
}

Bytes &operator+=(Bytes &a, const Bytes &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// SetPickers hands back the pickers it replaces. The destructor reinstates them, so nested
// instances must end in the reverse order of their creation.
ScriptedPickers::ScriptedPickers() : previous_(SetPickers(this)) {}

ScriptedPickers::~ScriptedPickers()
{
    SetPickers(previous_);
}

bool ScriptedPickers::PickProgram(int, const std::vector<std::string> &, std::string &Chosen)
{
    Chosen = program;
    return !program.empty();
}

bool ScriptedPickers::PickPrograms(int, const std::vector<std::string> &, std::vector<std::string> &Chosen)
{
    Chosen = programs;
    return !programs.empty();
}

bool ScriptedPickers::PickReport(const std::vector<std::string> &, std::string &Chosen)
{
    Chosen = report;
    return !report.empty();
}

tMachine *ScriptedPickers::PickMachine(tMachineFile &, int)
{
    return machine.empty() ? nullptr : FindMachine(machine);
}

FakeSessions::FakeSessions()
{
    // The starter captures this object, so the destructor has to clear it. raise is tested before
    // refuse, and either one ends the start before pause runs or anything is recorded.
    SetSessionStarter([this](tMachine &Machine, tHistoryEvent &Event) {
        if (raise)
            throw std::runtime_error("no slot");
        if (refuse)
            return false;
        if (pause)
            pause();
        started.emplace_back(CloneAs(&Event));
        // The copy keeps what its stream does not carry, as a session's copy does.
        started.back()->Callback = Event.Callback;
        started.back()->LastTry = Event.LastTry;
        tEventOptions::Of(Event).RestoreInto(*started.back());
        machines.push_back(Machine.MachineId);
        return true;
    });
    // Without a running session the cancel reports false and records nothing. Otherwise pause runs
    // first, so code inside it does not yet see this machine in cancelled.
    SetSessionCanceller([this](const std::string &MachineId) {
        if (!sessionRunning)
            return false;
        if (pause)
            pause();
        cancelled.push_back(MachineId);
        return true;
    });
}

FakeSessions::~FakeSessions()
{
    SetSessionStarter(nullptr);
    SetSessionCanceller(nullptr);
}

CommsTest::CommsTest(plat::ManualClock::Timers Timers)
    : clock_(plat::EncodeDate(2026, 3, 14) + plat::EncodeTime(10, 0, 0, 0), Timers)
{
    previousClock_ = plat::setClock(&clock_);
    RegisterFrameworkClasses();
    RegisterSam600Classes();
    RegisterSam5100Classes();
    RegisterSam650Classes();
    RegisterSam1000Classes();
    RegisterSam5200Classes();
    RegisterSam6500Classes();
    RegisterComms();
    db::EnsureDataAlias();
    // Copied before the registration below replaces it. If no form was registered the member stays
    // empty, and the destructor then leaves the test's form in place.
    if (const TOptionsForm *registered = FindOptionsForm("TfmEcrRptOptSam5100"))
        sam5100Options_ = *registered;
    RegisterOptionsForm("TfmEcrRptOptSam5100", [](tEcrFnct &, const std::string &) { return true; });
}

CommsTest::~CommsTest()
{
    // What the test's sessions left half done ends before their files close.
    plat::DrainTasks();
    // The next test of the program finds the report options form as it was.
    if (sam5100Options_)
        RegisterOptionsForm("TfmEcrRptOptSam5100", sam5100Options_);
    FreeHistoryManager();
    CloseMachineFile();
    // Comes last, so the draining and closing above still run on the test's clock. It must happen
    // before the members are destroyed, because clock_ is one of them.
    plat::setClock(previousClock_);
}

void CommsTest::addMachine(const std::string &Id, const std::string &Port, const std::string &DialStr,
                           const char *EcrClass)
{
    tMachine m;
    m.MachineId = Id;
    m.CommPort = Port;
    m.DialStr = DialStr;
    m.ProgramID = "Default";
    // EcrClass is looked up by name among the streamable classes, so this relies on the
    // registrations made in the constructor.
    m.SetEcr(static_cast<tEcr *>(CreateComponent(FindStreamableClass(EcrClass), nullptr)));
    OpenMachineFile();
    MachineFile()->SetCurrent(&m);
    MachineFile()->Insert();
}

std::unique_ptr<tMachine> CommsTest::machine(const std::string &Id)
{
    return std::unique_ptr<tMachine>(FindMachine(Id));
}

int CommsTest::programRows(const std::string &MachineId, const std::string &PrgClass)
{
    const std::unique_ptr<tMachine> m = machine(MachineId);
    // The table is reached through the machine copy m, which therefore has to stay alive until the
    // count is read and the table closed.
    db::Table &table = m->GetEcr()->FindPrg(PrgClass)->OpenPrgTable();
    const int rows = table.RecordCount();
    table.Close();
    return rows;
}

std::unique_ptr<tActn> CommsTest::reportAction(const tMachine &Machine, const std::string &RptClass)
{
    std::unique_ptr<tActn> actn = tActn::CreateActn(tActnRpt::ClassRef(), &Machine, *Machine.GetEcr());
    // The cast holds because the action was just created from tActnRpt's class. RptClass must name
    // a report of this machine's model, since the result of FindRpt is dereferenced unchecked.
    static_cast<tActnRpt &>(*actn).SetRpt(*Machine.GetEcr()->FindRpt(RptClass));
    return actn;
}

namespace {

std::string queueAction(const tMachine &Machine, const tActn &Actn, std::vector<int> &Results)
{
    // The callback keeps a reference to Results, so the vector must outlive every event queued
    // with it. The event itself is freed on return, and only its id is handed back.
    std::unique_ptr<tHistoryEvent> event = tHistoryEvent::CreateEvent(
        false, "Sched1", "Script1", Machine.MachineId, Machine.CommPort, Actn,
        [&Results](std::uint8_t Result) { Results.push_back(Result); });
    HistoryManager().AddPending(*event);
    return event->HisEvId;
}

} // namespace

std::string CommsTest::queueReport(const std::string &MachineId, const std::string &RptClass)
{
    const std::unique_ptr<tMachine> m = machine(MachineId);
    return queueAction(*m, *reportAction(*m, RptClass), results_);
}

std::string CommsTest::queueActn(const tMachine &Machine, const tActn &Actn)
{
    return queueAction(Machine, Actn, results_);
}

std::string CommsTest::queueProgram(TClass ActnClass, const std::string &MachineId, const std::string &PrgClass)
{
    const std::unique_ptr<tMachine> m = machine(MachineId);
    tEcr &ecr = *m->GetEcr();
    const std::unique_ptr<tActn> actn = tActn::CreateActn(ActnClass, m.get(), ecr);
    // ActnClass has to be tActnPrg or a descendant for this cast to hold; the receive and send
    // helpers pass such classes.
    static_cast<tActnPrg &>(*actn).SetPrg(*ecr.FindPrg(PrgClass));
    return queueAction(*m, *actn, results_);
}

std::string CommsTest::queueReceive(const std::string &MachineId, const std::string &PrgClass)
{
    return queueProgram(tActnPrgRec::ClassRef(), MachineId, PrgClass);
}

std::string CommsTest::queueSend(const std::string &MachineId, const std::string &PrgClass)
{
    return queueProgram(tActnPrgSnd::ClassRef(), MachineId, PrgClass);
}

std::vector<std::string> CommsTest::logged(const char *Field)
{
    auto log = NewCommLogTable();
    log->Open();
    std::vector<std::string> values;
    for (log->First(); !log->Eof(); log->Next())
        values.push_back(log->FieldByName(Field).AsString());
    return values;
}

int CommsTest::storedPolls()
{
    OpenAllPolls();
    // Refreshed before counting, so that rows written through another table object are included.
    dmAllPolls()->tblAllPolls.Refresh();
    return dmAllPolls()->tblAllPolls.RecordCount();
}

std::vector<std::string> CommsTest::pendingIds()
{
    std::vector<std::string> ids;
    for (const tHistory::TPendingEntry &e : HistoryManager().GetPendingList())
        ids.push_back(e.Id);
    return ids;
}

namespace {

// The first column of every row a query over one object file's table gives.
std::vector<std::string> sqliteColumn(const std::string &File, const std::string &Sql)
{
    const std::string path = plat::hostPath(db::GetAliasPath(db::kDataAlias) + "\\" + File + ".DB");
    sqlite3 *conn = nullptr;
    std::vector<std::string> values;
    // Read-only, so a check cannot create or alter the file. A failed open or prepare gives an
    // empty list, the same as a query without rows.
    if (sqlite3_open_v2(path.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(conn, Sql.c_str(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                values.emplace_back(static_cast<const char *>(sqlite3_column_blob(st, 0)),
                                    std::size_t(sqlite3_column_bytes(st, 0)));
        // Finalizing a null statement does nothing, so this also serves a failed prepare.
        sqlite3_finalize(st);
    }
    sqlite3_close(conn);
    return values;
}

} // namespace

std::vector<std::string> CommsTest::storedIds(const std::string &File)
{
    // File names both the database file and the table in it: "Pending" reads table Pending of
    // Pending.DB.
    return sqliteColumn(File, "select HisEvId from \"" + File + "\" order by HisEvId");
}

std::string CommsTest::storedObjectStart(const std::string &File, const std::string &Id, int Bytes)
{
    const std::vector<std::string> found = sqliteColumn(
        File, "select substr(Object, 1, " + std::to_string(Bytes) + ") from \"" + File + "\" where HisEvId = '" +
                  Id + "'");
    // An empty result can mean that no row has this id.
    return found.empty() ? std::string() : found.front();
}

} // namespace queuetest
