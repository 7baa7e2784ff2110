/*
 * Provides the automation tests with sample scripts and schedules, stored objects and simulated
 * results. Sample objects are stored through the same InsertStoredObject path the program code
 * offers, while the byte-level helpers go around the object layer with short-lived SQLite
 * connections, so a test can see what is really stored or plant bytes of its own. finishPending
 * stands in for the port by ending queued events and firing their callbacks.
 */
#include "automation/tests/automation_fixture.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "automation/registration.h"
#include "automation/schedules.h"
#include "automation/scripts.h"
#include "automation/stored_objects.h"
#include "comms/actions.h"
#include "comms/history.h"
#include "foundation/obj_array.h"
#include "framework/ecr.h"
#include "framework/machine.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "platform/db/table_files.h"

namespace autotest {

AutomationTest::AutomationTest(plat::ManualClock::Timers Timers) : CommsTest(Timers)
{
    RegisterAutomationClasses();
}

AutomationTest::~AutomationTest()
{
    // Runs before the CommsTest destructor, so the files are closed while the base fixture still
    // exists.
    CloseAutomationFiles();
}

std::unique_ptr<tScrpt> AutomationTest::script(const std::string &Id, const std::vector<std::string> &RptClasses)
{
    // Passing the machine's model lets CreateScrpt take its class instead of asking the user to
    // pick one.
    const std::unique_ptr<tMachine> m = machine("M1");
    std::unique_ptr<tScrpt> s = tScrpt::CreateScrpt(nullptr, m->GetEcr());
    s->ScrptID = Id;
    for (const std::string &cls : RptClasses)
        s->Actions->Add(reportAction(*m, cls).release());
    return s;
}

void AutomationTest::storeScript(const tScrpt &Script)
{
    InsertStoredObject(OpenScriptFile(), ScrptFileBusy, "ScrptFileBusy", Script);
}

void AutomationTest::storeSchedule(const tSchedule &Schedule)
{
    InsertStoredObject(OpenSchedFile(), SchedFileBusy, "SchedFileBusy", Schedule);
}

std::unique_ptr<tSchedule> AutomationTest::schedule(const std::string &Id, const std::vector<Ev> &Events)
{
    std::unique_ptr<tSchedule> s(CreateComponent<tSchedule>(nullptr));
    s->ScheduleId = Id;
    for (const Ev &e : Events) {
        auto *event = CreateComponent<tSchEvent>(s.get());
        event->MachineId = e.machine;
        event->ScrptId = e.script;
        event->SetTimeOfDay(plat::EncodeTime(e.hour, e.minute, 0, 0));
        s->Events->Add(event);
    }
    return s;
}

namespace {

struct Conn {
    explicit Conn(const std::string &File)
    {
        // The alias path is joined with a backslash and then turned into a host path, which SQLite
        // needs to open the table's file.
        const std::string path = plat::hostPath(db::GetAliasPath(db::kDataAlias) + "\\" + File + ".DB");
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path);
    }
    ~Conn() { sqlite3_close(db); }
    sqlite3 *db = nullptr;
};

} // namespace

Bytes AutomationTest::storedObject(const std::string &File, const std::string &KeyField, const std::string &Key)
{
    Conn c(File);
    sqlite3_stmt *st = nullptr;
    // Table and field names cannot be bound as parameters, so they are quoted into the text; only
    // the key is bound.
    const std::string sql = "select Object from \"" + File + "\" where \"" + KeyField + "\" = ?";
    sqlite3_prepare_v2(c.db, sql.c_str(), -1, &st, nullptr);
    sqlite3_bind_text(st, 1, Key.c_str(), -1, SQLITE_TRANSIENT);
    Bytes bytes;
    if (sqlite3_step(st) == SQLITE_ROW) {
        const auto *p = static_cast<const std::uint8_t *>(sqlite3_column_blob(st, 0));
        // The blob belongs to the statement and is gone after finalize, so it is copied first.
        // Without a matching row the result stays empty.
        bytes.assign(p, p + sqlite3_column_bytes(st, 0));
    }
    sqlite3_finalize(st);
    return bytes;
}

void AutomationTest::writeStoredObject(const std::string &File, const std::string &KeyField, const std::string &Key,
                                       const Bytes &Object)
{
    Conn c(File);
    sqlite3_stmt *st = nullptr;
    const std::string sql = "insert into \"" + File + "\" (\"" + KeyField + "\", Object) values (?, ?)";
    if (sqlite3_prepare_v2(c.db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(c.db));
    sqlite3_bind_text(st, 1, Key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_blob(st, 2, Object.data(), int(Object.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    // The statement is finalized before the result is judged, so a failed insert does not leak it.
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(c.db));
}

std::vector<std::string> AutomationTest::storedKeys(const std::string &File, const std::string &KeyField)
{
    Conn c(File);
    sqlite3_stmt *st = nullptr;
    // Sorts by the first selected column, the key, so tests can compare against a fixed order.
    const std::string sql = "select \"" + KeyField + "\" from \"" + File + "\" order by 1";
    sqlite3_prepare_v2(c.db, sql.c_str(), -1, &st, nullptr);
    std::vector<std::string> keys;
    while (sqlite3_step(st) == SQLITE_ROW)
        keys.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return keys;
}

// A failed ASSERT returns from this function only, so the calling test goes on unless it checks
// for the failure. Values not handled by a branch reach the overwrite at the end.
void AutomationTest::damageCalendarRecord(TRecordDamage How)
{
    if (How == TRecordDamage::None)
        return;
    const std::string table = db::GetAliasPath(db::kDataAlias) + "\\CalendarRuns.DB";
    const std::string file = plat::hostPath(table);
    if (How == TRecordDamage::EarlierForm || How == TRecordDamage::ByPlaceForm) {
        const db::TableDef now = db::ReadTableDef(table);
        db::TableDef earlier;
        earlier.Indexes = now.Indexes;
        // ByPlaceForm loses just the two "Handed Out" fields; EarlierForm also loses "Offset" and
        // "Events". The indexes are carried over unchanged.
        for (const db::FieldDef &field : now.Fields)
            if (field.Name != "Handed Out" && field.Name != "Handed Out As" &&
                (How == TRecordDamage::ByPlaceForm || (field.Name != "Offset" && field.Name != "Events")))
                earlier.Fields.Add(field);
        ASSERT_EQ(db::CheckTableStructure(table, earlier), db::StructureOutcome::Restructured);
        return;
    }
    if (How == TRecordDamage::Folder) {
        // A folder under the table's name keeps the path occupied while it cannot be opened as a
        // database.
        std::filesystem::remove(file);
        ASSERT_TRUE(std::filesystem::create_directory(file));
        return;
    }
    struct stat st{};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    if (How == TRecordDamage::CutShort) {
        // Half the size remains, for example 4096 of 8192 bytes, so the start of the file is
        // intact and the rest is missing.
        ASSERT_EQ(::truncate(file.c_str(), st.st_size / 2), 0);
        return;
    }
    // Opening for both reading and writing keeps the content. The 100 bytes written replace
    // SQLite's database header at the start, and the length stays the same unless the file was
    // shorter.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(f);
    f << std::string(100, 'x');
}

void AutomationTest::finishPending(const std::vector<std::uint8_t> &Statuses)
{
    std::size_t n = 0;
    for (const std::string &id : pendingIds()) {
        std::unique_ptr<tHistoryEvent> e = HistoryManager().LoadPendingEvent(id);
        // The last status repeats once the list runs out: two statuses for four events give first,
        // second, second, second. Statuses must therefore hold at least one entry.
        const std::uint8_t status = Statuses[std::min(n++, Statuses.size() - 1)];
        e->Status = status == kEventSucceeded ? HesSuccessful : HesFailed;
        e->Mode = "History";
        // The callback fires only after the update has succeeded, so it finds the event already
        // recorded as finished.
        if (HistoryManager().UpdateEvent(*e) && e->Callback)
            e->Callback(status);
    }
}

} // namespace autotest
