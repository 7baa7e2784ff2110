/*
 * Tests the queue of register events against real Pending and History files, with sessions, clock,
 * pickers and dialogs replaced by the fixture's fakes. An event is created from a machine and an
 * action, stored in Pending under an id, and handed to a session when its port is free. It leaves
 * Pending for History, under a new id, once its status is final. The tests work through one shared
 * history manager; freeing it and asking for it again stands for a program restart, which fails
 * the events still pending. Checks compare what the manager lists with what the files hold, so
 * both must agree after moves, refusals, damage and locks held by other processes.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <csignal>
#include <fstream>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "comms/actions.h"
#include "comms/history.h"
#include "comms/history_files.h"
#include "comms/history_row.h"
#include "comms/tests/queue_fixture.h"
#include "foundation/global_values.h"
#include "foundation/object_database.h"
#include "framework/ecr.h"
#include "framework/ecr_rpt.h"
#include "framework/machine.h"
#include "framework/windows.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

namespace queuetest {
namespace {

// M1 and M2 share COM1 while M3 has COM2 to itself. Tests of port order and of one machine's
// events against another's rely on this layout, so a changed port here alters which event starts
// next in many of them.
class Queue : public CommsTest {
protected:
    Queue()
    {
        addMachine("M1", "Direct to COM1");
        addMachine("M2", "Direct to COM1");
        addMachine("M3", "Direct to COM2");
    }

    tHistory &h() { return HistoryManager(); }

    // Gives a fresh copy read from the queue, owned by the caller. Edits to it reach the queue
    // only through UpdateEvent, and the result is null once the event has left Pending.
    std::unique_ptr<tHistoryEvent> pending(const std::string &Id) { return h().LoadPendingEvent(Id); }

    // Stores a changed copy of a pending event.
    void change(const std::string &Id, const std::function<void(tHistoryEvent &)> &Edit)
    {
        // An ASSERT that fails in here leaves this helper but not the test that called it, so the
        // test goes on with the event unchanged and the id in the message tells which one was
        // missing.
        std::unique_ptr<tHistoryEvent> e = pending(Id);
        ASSERT_NE(e, nullptr) << Id;
        Edit(*e);
        // False comes back when another copy has already moved the event out of Pending, so a true
        // result shows that this edit was the one that took effect.
        ASSERT_TRUE(h().UpdateEvent(*e));
    }

    // The ids of the sessions started, in order.
    std::vector<std::string> startedIds()
    {
        // Reads the ids from the session's own copies. These keep their pending ids even after
        // change() moves another copy to History. Don't call this once a test has moved an event
        // out of the list, as that leaves a null entry behind.
        std::vector<std::string> ids;
        for (const auto &e : sessions_.started)
            ids.push_back(e->HisEvId);
        return ids;
    }

    // Ends the session of the port as its controller does: the port is
    // released and its next event started.
    void finishSession(const std::string &Port)
    {
        // The release has to come first, because StartNextEvent does nothing on a port that is
        // still marked busy.
        h().SetPortBusy(Port, false);
        h().StartNextEvent(Port);
    }

    std::string hostFile(const std::string &Name)
    {
        return plat::hostPath(db::GetAliasPath(db::kDataAlias) + "\\" + Name);
    }
};

// Pending numbering starts at 000001 and History numbering at 000000, and a move rewrites HisEvId
// in the caller's copy. That is why the pending ids are kept in their own strings before the
// updates. An event requeued into an empty Pending file gets 000000, so the next new one follows
// the largest pending id and becomes 000001 again.
TEST_F(Queue, IdsOfNewMovedAndRequeuedEvents)
{
    const std::string first = queueReport("M1");
    const std::string second = queueReport("M1");
    EXPECT_EQ(first, "000001");
    EXPECT_EQ(second, "000002");
    EXPECT_EQ(storedIds("Pending"), (std::vector<std::string>{"000001", "000002"}));
    // The 19 bytes are the four of TPF0, the two bytes 06 and 0D, and the 13 letters of
    // tHistoryEvent.
    EXPECT_EQ(storedObjectStart("Pending", first, 19), "TPF0\x06\x0D" "tHistoryEvent");

    std::unique_ptr<tHistoryEvent> e = pending(first);
    e->Status = HesSuccessful;
    e->Mode = "History";
    ASSERT_TRUE(h().UpdateEvent(*e));
    EXPECT_EQ(e->HisEvId, "000000");
    EXPECT_EQ(storedIds("History"), std::vector<std::string>{"000000"});
    EXPECT_EQ(storedObjectStart("History", "000000"), "TPF0");
    EXPECT_EQ(pendingIds(), std::vector<std::string>{"000002"});

    std::unique_ptr<tHistoryEvent> again = pending(second);
    // Mode is left alone this time and the event still moves, so the final status is enough to
    // send it to History.
    again->Status = HesFailed;
    ASSERT_TRUE(h().UpdateEvent(*again));
    EXPECT_EQ(again->HisEvId, "000001");
    EXPECT_TRUE(pendingIds().empty());

    // Queued again into an empty Pending file.
    std::unique_ptr<tHistoryEvent> back = h().LoadHistoryEvent("000001");
    ASSERT_NE(back, nullptr);
    back->Status = HesPending;
    h().RequeueEvent(*back, "000001");
    EXPECT_EQ(back->HisEvId, "000000");
    EXPECT_EQ(pendingIds(), std::vector<std::string>{"000000"});
    // The requeued event has left History: its record 000001 is gone and just the first event's
    // 000000 remains.
    EXPECT_EQ(storedIds("History"), std::vector<std::string>{"000000"});
    EXPECT_EQ(queueReport("M1"), "000001");
}

// The id from CreateEvent is provisional. Both events see the same queue and so carry the same id
// until AddPending gives each its final one and writes it back into the caller's copy.
TEST_F(Queue, EventsMadeBeforeEitherIsAddedGetTheirOwnIds)
{
    const std::unique_ptr<tMachine> m = machine("M1");
    const std::unique_ptr<tActn> actn = reportAction(*m, "tEcrRptSam5100Financial");
    std::unique_ptr<tHistoryEvent> a = tHistoryEvent::CreateEvent(false, "User", "X", "M1", m->CommPort, *actn, nullptr);
    std::unique_ptr<tHistoryEvent> b = tHistoryEvent::CreateEvent(false, "User", "X", "M1", m->CommPort, *actn, nullptr);
    EXPECT_EQ(a->HisEvId, b->HisEvId);
    h().AddPending(*a);
    h().AddPending(*b);
    EXPECT_EQ(a->HisEvId, "000001");
    EXPECT_EQ(b->HisEvId, "000002");
    EXPECT_EQ(storedIds("Pending"), (std::vector<std::string>{"000001", "000002"}));
}

// Runs SQL on a data file as another program would.
void execOn(const std::string &HostFile, const std::string &Sql)
{
    sqlite3 *conn = nullptr;
    // A second connection to the same file, closed again before returning, so no lock of it
    // outlasts the call and the tested code meets the change as it would one from outside.
    ASSERT_EQ(sqlite3_open(HostFile.c_str(), &conn), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(conn, Sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(conn);
    sqlite3_close(conn);
}

// The pending ids an added and a requeued event get.
struct IdCase {
    const char *name;
    std::vector<std::string> leftPending; // stored before the start, kept pending by a refused move
    int queued;                           // events queued after the start
    std::vector<std::string> leaving;     // pending ids that then leave the queue
    const char *added;
    const char *requeued;
};

// Found by gtest through the argument's namespace, so a failing case is reported by its name and
// not as raw bytes.
void PrintTo(const IdCase &c, std::ostream *os)
{
    *os << c.name;
}

class PendingIds : public Queue, public testing::WithParamInterface<IdCase> {};

// The next id is the largest pending one plus one, not a running counter. With 1, 2, 3 queued,
// losing 3 leaves 2 as largest and gives 000003 again, while losing 2 leaves 3 and gives 000004.
// Past six digits the comparison must be by number: as text "1000000" sorts before "999999", yet
// the next id has to be 1000001. In the last case 999998 and 999999 are followed by 1000000 and
// 1000001; once 1000001 leaves, it is given out again.
INSTANTIATE_TEST_SUITE_P(
    Queue, PendingIds,
    testing::Values(IdCase{"Empty", {}, 0, {}, "000001", "000000"},
                    IdCase{"AfterTheLargestLeft", {}, 3, {"000003"}, "000003", "000003"},
                    IdCase{"AfterAnotherLeft", {}, 3, {"000002"}, "000004", "000004"},
                    IdCase{"AfterEveryOneLeft", {}, 2, {"000002", "000001"}, "000001", "000000"},
                    IdCase{"PastSixDigitsLoadedOutOfNumericOrder", {"999999", "1000000"}, 0, {}, "1000001",
                           "1000001"},
                    IdCase{"PastSixDigitsAfterTheLargestLeft", {"999999", "1000000"}, 0, {"1000000"}, "1000000",
                           "1000000"},
                    IdCase{"PastSixDigitsAfterAnAddedLargestLeft", {"999998", "999999"}, 2, {"1000001"},
                           "1000001", "1000001"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_P(PendingIds, FollowTheLargestPendingId)
{
    const IdCase &c = GetParam();
    const std::unique_ptr<tMachine> m = machine("M1");
    const std::unique_ptr<tActn> actn = reportAction(*m, "tEcrRptSam5100Financial");
    // A new event for each use, since adding one writes its final id into it.
    const auto event = [&] {
        return tHistoryEvent::CreateEvent(false, "User", "X", "M1", m->CommPort, *actn, nullptr);
    };
    if (!c.leftPending.empty()) {
        for (const std::string &id : c.leftPending) {
            std::unique_ptr<tHistoryEvent> e = event();
            // The id is set by hand and the row inserted straight into the file, because
            // AddPending would replace it with the next free id.
            e->HisEvId = id;
            tPendingFile &file = OpenPendingFile();
            file.SetCurrent(e.get());
            file.Insert();
        }
        // The trigger below can be created only on a table that exists, so the History file is
        // opened first. The manager is then freed so that the next call runs the start-up move.
        OpenHistoryFile();
        FreeHistoryManager();
        execOn(hostFile("History.DB"),
               "create trigger refuse before insert on \"History\" begin select raise(abort, 'refused'); end");
        // The refused moves are logged, and capturing that keeps the expected messages out of the
        // test output. The trigger is dropped afterwards so that it affects nothing but the start.
        testing::internal::CaptureStderr();
        HistoryManager();
        testing::internal::GetCapturedStderr();
        execOn(hostFile("History.DB"), "drop trigger refuse");
        // If one of the events had been moved after all, the expected ids below would be checked
        // against the wrong queue, so the case stops here.
        ASSERT_EQ(pendingIds().size(), c.leftPending.size());
    }
    for (int i = 0; i < c.queued; ++i)
        queueReport("M1");
    for (const std::string &id : c.leaving) {
        std::unique_ptr<tHistoryEvent> e = pending(id);
        ASSERT_NE(e, nullptr) << id;
        h().RemovePending(*e);
    }

    std::unique_ptr<tHistoryEvent> added = event();
    // The added event is removed after its check, so the requeued one is numbered from the same
    // set of pending ids.
    h().AddPending(*added);
    EXPECT_EQ(added->HisEvId, c.added);
    h().RemovePending(*added);

    std::unique_ptr<tHistoryEvent> requeued = event();
    // There is no History record called "none"; the event is queued all the same, and its number
    // depends on Pending alone.
    h().RequeueEvent(*requeued, "none");
    EXPECT_EQ(requeued->HisEvId, c.requeued);
    EXPECT_EQ(storedIds("Pending").size(), pendingIds().size());
}

// What rides along the first commit of the events never stops them: a write
// to a damaged table there (its file cut short, met only as the row goes in)
// leaves the whole transaction unusable, and the events are queued without it.
TEST_F(Queue, AFailedWriteBesideTheEventsLeavesThemQueued)
{
    db::Table extra;
    extra.SetDatabaseName(db::kDataAlias);
    extra.SetTableName("Extra");
    // 400 rows of 200 characters come to at least 80,000 bytes, enough to spread the table over
    // many pages. Cutting the file in half then removes pages the table still refers to, while its
    // beginning stays readable.
    extra.FieldDefs().Add("Name", db::ftString, 200, true);
    extra.CreateTable();
    const std::string file = hostFile("Extra.DB");
    execOn(file, "with recursive n(x) as (select 1 union all select x + 1 from n where x < 400) "
                 "insert into \"Extra\" (\"Name\") select printf('%0200d', x) from n");
    struct stat st{};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    ASSERT_EQ(::truncate(file.c_str(), st.st_size / 2), 0);

    const std::unique_ptr<tMachine> m = machine("M1");
    const std::unique_ptr<tActn> actn = reportAction(*m, "tEcrRptSam5100Financial");
    std::vector<std::unique_ptr<tHistoryEvent>> events;
    for (int i = 0; i < 2; ++i)
        events.push_back(tHistoryEvent::CreateEvent(false, "User", "X", "M1", m->CommPort, *actn, nullptr));
    // Set inside the callback, so that the test fails if the insert succeeds or does not run and
    // the case proved nothing.
    bool failed = false;
    int added = 0;
    // The callback writes to the damaged table as part of the same commit as the events. It
    // rethrows, so AddPendingEvents sees the error and has to store both events without it.
    h().AddPendingEvents(events, added, {}, [&] {
        db::Query insert;
        insert.SetDatabaseName(db::kDataAlias);
        insert.SetSQL("insert into \"Extra.DB\" (\"Name\") values (?)");
        insert.Params(0).SetAsString("beside");
        try {
            insert.ExecSQL();
        } catch (...) {
            failed = true;
            throw;
        }
    });
    EXPECT_TRUE(failed) << "the damage was not met";
    // The count must match what is really stored: neither zero because of the failed attempt nor
    // four because the events were tried twice.
    EXPECT_EQ(added, 2);
    EXPECT_EQ(storedIds("Pending"), (std::vector<std::string>{"000001", "000002"}));
    EXPECT_EQ(pendingIds().size(), 2u);
}

TEST_F(Queue, HistoryIdsGrowPastSixDigitsWithoutClashes)
{
    {
        const std::unique_ptr<tMachine> m = machine("M1");
        std::unique_ptr<tHistoryEvent> old = tHistoryEvent::CreateEvent(
            false, "User", "Send All", "M1", m->CommPort, *reportAction(*m, "tEcrRptSam5100Financial"), nullptr);
        // Inserted straight into the History file under a chosen id, which spares the test a
        // million moves to reach the edge of six digits.
        old->HisEvId = "999999";
        tHistoryFile &file = OpenHistoryFile();
        file.SetCurrent(old.get());
        file.Insert();
    }
    // 999999 is the largest History id, so the next moves get 1000000 and 1000001. Were the
    // largest taken by text order, "999999" would still sort last after the first move and 1000000
    // would be given out twice.
    for (const char *expected : {"1000000", "1000001"}) {
        std::unique_ptr<tHistoryEvent> e = pending(queueReport("M1"));
        e->Status = HesFailed;
        ASSERT_TRUE(h().UpdateEvent(*e));
        EXPECT_EQ(e->HisEvId, expected);
    }
    EXPECT_EQ(storedIds("History").size(), 3u);
}

TEST_F(Queue, AFinishedEventMovesOnceAndItsCallbackRunsOnce)
{
    const std::string id = queueReport("M1");
    std::unique_ptr<tHistoryEvent> e = pending(id);
    e->Status = HesSuccessful;
    e->Mode = "History";
    // Both copies are read before either is stored, as when two parts of the program end the same
    // event at once.
    std::unique_ptr<tHistoryEvent> twin = pending(id);
    twin->Status = HesFailed;
    // The callback runs only for the copy whose UpdateEvent returned true. The first update moves
    // the event; the second finds it no longer pending and returns false, so its failure is
    // neither stored nor reported.
    for (tHistoryEvent *copy : {e.get(), twin.get()})
        if (h().UpdateEvent(*copy))
            copy->Callback(copy == e.get() ? kEventSucceeded : kEventFailed);
    EXPECT_EQ(results_, std::vector<int>{kEventSucceeded});
    EXPECT_EQ(storedIds("History").size(), 1u);
    EXPECT_TRUE(storedIds("Pending").empty());
}

TEST_F(Queue, StartNextEventTakesNeverDeferredEventsFirstInQueueOrder)
{
    const std::string a = queueReport("M1");
    const std::string b = queueReport("M3");
    const std::string c = queueReport("M2");
    const std::string d = queueReport("M1");
    // A new event has a DefRetryCount of -1, so 0 marks this one as deferred once. That puts it
    // behind the never-deferred events of its port although it was queued first.
    change(a, [](tHistoryEvent &e) { e.DefRetryCount = 0; });

    h().StartNextEvent("Direct to COM1");
    // COM1 has a, c and d, with b waiting on COM2. As a has been deferred, c is the first in queue
    // order that has not.
    EXPECT_EQ(startedIds(), std::vector<std::string>{c});
    EXPECT_TRUE(h().IsPortBusy("Direct to COM1"));
    EXPECT_EQ(sessions_.machines, std::vector<std::string>{"M2"});

    // A busy port starts nothing.
    h().StartNextEvent("Direct to COM1");
    EXPECT_EQ(startedIds().size(), 1u);

    // The session ends: its event goes, the next never-deferred one starts.
    change(c, [](tHistoryEvent &e) { e.Status = HesSuccessful; });
    finishSession("Direct to COM1");
    // With d gone too, only the deferred a is left for COM1, so the whole order is c, d, a.
    change(d, [](tHistoryEvent &e) { e.Status = HesSuccessful; });
    finishSession("Direct to COM1");
    EXPECT_EQ(startedIds(), (std::vector<std::string>{c, d, a}));
    // A port is listed while it has a pending event: a, though running, for COM1 and the untouched
    // b for COM2.
    EXPECT_EQ(h().PendingPorts(), (std::vector<std::string>{"Direct to COM1", "Direct to COM2"}));
    (void)b;

    change(a, [](tHistoryEvent &e) { e.Status = HesSuccessful; });
    finishSession("Direct to COM1");
    // COM1 has no events left, so still three sessions were started, and the port's record is gone
    // together with its busy mark.
    EXPECT_EQ(startedIds().size(), 3u);
    EXPECT_FALSE(h().IsPortBusy("Direct to COM1"));
    EXPECT_EQ(h().PortRecord("Direct to COM1"), nullptr);

    // A port without events stays free.
    h().StartNextEvent("Direct to COM9");
    EXPECT_FALSE(h().IsPortBusy("Direct to COM9"));
}

// A machine that no longer serves: deleted, or its stored object damaged
// (cut inside its own values).
struct Unserving {
    // Ends up in the test's name through the generator below, so it has to be unique and made of
    // letters, digits or underscores.
    const char *name;
    bool deleted;
    const char *said; // what the log says of it, after "Machine <id> "
};

void PrintTo(const Unserving &u, std::ostream *os)
{
    *os << u.name;
}

class QueueWithUnservingMachine : public Queue, public testing::WithParamInterface<Unserving> {
protected:
    // Makes the machine unusable while its events stay in the queue.
    void spoil(const std::string &Id)
    {
        // The damaged case keeps the row and cuts its object to the first 30 bytes, so the machine
        // is found but reading it fails.
        if (GetParam().deleted)
            ASSERT_TRUE(DeleteMachine(Id));
        else
            execOn(hostFile("Machine.DB"),
                   "update \"Machine\" set Object = substr(Object, 1, 30) where MachineId = '" + Id + "'");
        // Without this the manager could go on using the copy it read earlier and would not notice
        // the change in the file.
        ForgetCachedMachine(Id);
    }
    std::string said(const std::string &Id) { return "Machine " + Id + " " + GetParam().said; }
};

// The text for the damaged machine ends in a colon, as the reason for the failed read follows it
// in the log.
INSTANTIATE_TEST_SUITE_P(Machines, QueueWithUnservingMachine,
                         testing::Values(Unserving{"Gone", true, "does not exist"},
                                         Unserving{"Damaged", false, "could not be read: "}),
                         [](const auto &info) { return std::string(info.param.name); });

// M1's event comes first in the queue but cannot start. It must not block the port for M2's, and
// it stays pending because the fault lies with the machine and not with the event.
TEST_P(QueueWithUnservingMachine, IsSaidOnceAndTheNextEventOfThePortStarts)
{
    const std::string gone = queueReport("M1");
    const std::string next = queueReport("M2");
    spoil("M1");

    testing::internal::CaptureStderr();
    h().StartNextEvent("Direct to COM1");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(startedIds(), std::vector<std::string>{next});
    EXPECT_NE(log.find(said("M1")), std::string::npos) << log;
    EXPECT_EQ(log.find("was deleted"), std::string::npos) << log;
    EXPECT_TRUE(dialogs_.messages().empty());

    // Said once per event; through Dialogs in a user operation.
    change(next, [](tHistoryEvent &e) { e.Status = HesSuccessful; });
    // The port is released by hand and not through finishSession, because the next start is made
    // as a user operation and its output is captured.
    h().SetPortBusy("Direct to COM1", false);
    testing::internal::CaptureStderr();
    h().StartNextEvent("Direct to COM1", TSayTo::User);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(dialogs_.messages().empty());
    // The event that cannot start is still in the queue and in the file, yet it does not hold the
    // port.
    EXPECT_EQ(pendingIds(), std::vector<std::string>{gone});
    EXPECT_EQ(storedIds("Pending"), std::vector<std::string>{gone});
    EXPECT_FALSE(h().IsPortBusy("Direct to COM1"));
}

TEST_P(QueueWithUnservingMachine, AtStartUpItsEventsAreFailedLikeTheOthersWithTheReasonInTheLog)
{
    addMachine("M4", "Direct to COM2");
    std::vector<std::string> ids;
    for (const char *m : {"M1", "M2", "M3", "M4"})
        ids.push_back(queueReport(m));
    ids.push_back(queueSend("M2", "tEcrPrgSam5100PLU"));
    ids.push_back(queueReceive("M4", "tEcrPrgSam5100PLU"));
    // Freed before the damage is done, so that the manager made below is the first to meet it, and
    // with the Machine file closed it reads the machines anew.
    FreeHistoryManager();
    spoil("M2");
    CloseMachineFile();

    testing::internal::CaptureStderr();
    HistoryManager();
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(storedIds("Pending").empty());
    EXPECT_TRUE(pendingIds().empty());
    ASSERT_EQ(storedIds("History"),
              (std::vector<std::string>{"000000", "000001", "000002", "000003", "000004", "000005"}));
    // An event whose machine is gone or damaged can still be loaded from History, so its fields
    // can be checked like the others'.
    std::vector<std::string> machines;
    for (const std::string &id : storedIds("History")) {
        std::unique_ptr<tHistoryEvent> e = h().LoadHistoryEvent(id);
        ASSERT_NE(e, nullptr) << id;
        EXPECT_EQ(e->Status, HesFailed);
        EXPECT_EQ(e->Mode, "History");
        machines.push_back(e->MachineId);
    }
    // Six events have the pending ids 000001 to 000006, for M1, M2, M3, M4, M2 and M4. The move
    // starts with 000006, which becomes History 000000, and ends with 000001, which becomes
    // 000005, so the machines appear in reverse.
    EXPECT_EQ(machines, (std::vector<std::string>{"M4", "M2", "M4", "M3", "M2", "M1"}));
    // The last pending id moves first: M2's send is History 000001, its report 000004.
    for (const auto &[pendingId, historyId] : {std::pair{ids[4], "000001"}, std::pair{ids[1], "000004"}})
        EXPECT_NE(log.find("Pending event " + pendingId + " was failed as History event " + historyId + ": " +
                           said("M2")),
                  std::string::npos)
            << log;
    // Only the unserving machine is worth a line in the log; the events of the others are failed
    // without one.
    EXPECT_EQ(log.find("M1"), std::string::npos) << log;
    EXPECT_EQ(log.find("M4"), std::string::npos) << log;
    EXPECT_EQ(log.find("was deleted"), std::string::npos) << log;
}

TEST_F(Queue, ARefusedOrFailedStartReleasesThePortAndKeepsTheEvent)
{
    const std::string id = queueReport("M1");
    // The first pass refuses the session and the second throws from the starter. Both use the same
    // event, so the second pass also shows that the first left it startable.
    for (bool raise : {false, true}) {
        sessions_.refuse = !raise;
        sessions_.raise = raise;
        testing::internal::CaptureStderr();
        h().StartNextEvent("Direct to COM1");
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(h().IsPortBusy("Direct to COM1"));
        EXPECT_EQ(pendingIds(), std::vector<std::string>{id});
    }
    // With no starter set at all, the port must not stay marked busy for a session that does not
    // exist.
    SetSessionStarter(nullptr);
    h().StartNextEvent("Direct to COM1");
    EXPECT_FALSE(h().IsPortBusy("Direct to COM1"));
}

TEST_F(Queue, OptionsAndCallbackReachEveryCopyOfTheEvent)
{
    const std::unique_ptr<tMachine> m = machine("M1");
    // Two events of one machine differ only in their file name, so a mix-up of options between
    // copies would show.
    for (const char *file : {"first.txt", "second.txt"}) {
        std::unique_ptr<tActn> actn = reportAction(*m, "tEcrRptSam5100Financial");
        actn->AutoExport = true;
        actn->AppendFile = 2;
        actn->FileName = file;
        std::unique_ptr<tHistoryEvent> event = tHistoryEvent::CreateEvent(
            true, "Night", "Z", "M1", m->CommPort, *actn, [this](std::uint8_t r) { results_.push_back(r); });
        h().AddPending(*event);
    }
    h().StartNextEvent("Direct to COM1");
    ASSERT_EQ(sessions_.started.size(), 1u);
    // Takes ownership as a session would and leaves a null entry in the list, which is not read
    // again in this test.
    std::unique_ptr<tHistoryEvent> session = std::move(sessions_.started[0]);
    EXPECT_TRUE(session->GetActn()->AutoExport);
    EXPECT_EQ(session->GetActn()->AppendFile, 2);
    EXPECT_EQ(session->GetActn()->FileName, "first.txt");
    ASSERT_TRUE(session->Callback);

    session->Status = HesSuccessful;
    session->Mode = "History";
    ASSERT_TRUE(h().UpdateEvent(*session));
    session->Callback(kEventSucceeded);
    // A session carries on with the next event of its machine without releasing the port. The
    // pointer is passed by reference because the call replaces the ended event with the next one,
    // options and callback included.
    ASSERT_TRUE(h().TakeNextEventOfMachine(session));
    EXPECT_EQ(session->HisEvId, "000002");
    EXPECT_EQ(session->GetActn()->FileName, "second.txt");
    EXPECT_TRUE(session->GetActn()->AutoExport);
    ASSERT_TRUE(session->Callback);
    session->Callback(kEventFailed);
    EXPECT_EQ(results_, (std::vector<int>{kEventSucceeded, kEventFailed}));
    // The port's record has to follow the takeover, or it would still name the event that has
    // ended.
    EXPECT_EQ(h().PortRecord("Direct to COM1")->RunningEventId, "000002");
}

TEST_F(Queue, TakeOverFindsTheNextEventWhateverIdTheEndedOneGotInHistory)
{
    // Two events in History (ids 000000 and 000001), then a queue that
    // starts again at 000001: the first event of M1 becomes history
    // 000002, the id of the second.
    for (int i = 0; i < 2; ++i)
        change(queueReport("M2"), [](tHistoryEvent &e) {
            e.Status = HesSuccessful;
            e.Mode = "History";
        });
    // The queue is empty again, so these two get 000001 and 000002, while History already holds
    // 000000 and 000001.
    const std::string a = queueReport("M1");
    const std::string b = queueReport("M1");
    ASSERT_EQ(b, "000002");
    std::unique_ptr<tHistoryEvent> session = pending(a);
    session->Status = HesSuccessful;
    session->Mode = "History";
    ASSERT_TRUE(h().UpdateEvent(*session));
    // This clash is the point of the test: the ended event now carries History id 000002, the same
    // text as b's pending id. A takeover that skipped its own event by comparing HisEvId alone
    // would pass over b.
    ASSERT_EQ(session->HisEvId, b);
    ASSERT_TRUE(h().TakeNextEventOfMachine(session));
    EXPECT_EQ(session->Status, HesPending);
    EXPECT_EQ(h().PortRecord("Direct to COM1")->RunningEventId, b);
    EXPECT_EQ(pendingIds(), std::vector<std::string>{b});
}

TEST_F(Queue, TakeOverSkipsTheDeferredEventAndRetriesStillWaiting)
{
    h().SetWaitTime(30);
    const std::string a = queueReport("M1");
    const std::string b = queueReport("M1");
    const std::string other = queueReport("M2");
    std::unique_ptr<tHistoryEvent> session = pending(a);
    // Defer changes only the copy in hand, so UpdateEvent is needed to store it. The event stays
    // pending, since a deferral is not a final status.
    h().Defer(*session);
    ASSERT_TRUE(h().UpdateEvent(*session));
    change(b, [this](tHistoryEvent &e) { h().Defer(e); });

    // b waits since its deferral; a is the session's own deferred event.
    EXPECT_FALSE(h().TakeNextEventOfMachine(session));
    // One second more than the wait time of 30. By now both events have waited long enough, and b
    // is taken because a is the one the session has just deferred.
    clock_.advanceMs(31000);
    ASSERT_TRUE(h().TakeNextEventOfMachine(session));
    EXPECT_EQ(session->HisEvId, b);
    // The deferral time came back with the copy.
    EXPECT_GT(session->LastTry, 0);
    (void)other;

    // The restored LastTry and a stored poll stay with every copy.
    auto &rpt = static_cast<tActnRpt &>(*session->GetActn());
    // Stored through one copy and read back through another, which shows that the value lives in
    // the queue and not just in the session's object.
    rpt.StoredPollId = 17;
    ASSERT_TRUE(h().UpdateEvent(*session));
    std::unique_ptr<tHistoryEvent> copy = pending(b);
    EXPECT_EQ(static_cast<tActnRpt &>(*copy->GetActn()).StoredPollId, 17);
    EXPECT_EQ(copy->LastTry, session->LastTry);
}

// Runs every session the queue starts as a register that never answers its
// logon, by the sessions' retry rules; returns the attempts per event id.
std::map<std::string, int> failEverything(tHistory &H, FakeSessions &Sessions, plat::ManualClock &Clock,
                                          std::vector<std::string> &Trace)
{
    std::map<std::string, int> attempts;
    // Ends when no session is waiting in the list. The StartNextEvent call at the bottom may add
    // the next one, so the loop follows a port through its deferrals until nothing is left to
    // start.
    while (!Sessions.started.empty()) {
        std::unique_ptr<tHistoryEvent> ev = std::move(Sessions.started.front());
        Sessions.started.erase(Sessions.started.begin());
        // Marked active and stored before the retries, because RetryMachineEventsLater leaves the
        // active event alone and counts for the machine's other events.
        ev->Status = HesActive;
        ev->State = HesLogon;
        H.UpdateEvent(*ev);
        for (;;) {
            // Counted before the rules are applied, since a final UpdateEvent replaces HisEvId
            // with the History id and the count would land under another key.
            ++attempts[ev->HisEvId];
            // The order of the branches is the retry rule: immediate retries first, then a
            // deferral, and failure when neither is allowed. An immediate retry keeps the session
            // and goes round the inner loop again, while the other two end it.
            if (H.InitRetryAllowed(*ev)) {
                ++ev->InitRetryCount;
                H.UpdateEvent(*ev);
                H.RetryMachineEventsLater(ev->MachineId);
            } else if (H.DeferredRetryAllowed(*ev)) {
                H.RetryMachineEventsLater(ev->MachineId);
                // Defer raises DefRetryCount and sets InitRetryCount back to -1, so the next
                // session gets a full round of immediate retries.
                H.Defer(*ev);
                H.UpdateEvent(*ev);
                break;
            } else {
                // A register that does not answer fails the machine's other waiting events as
                // well, not just the one being tried.
                H.FailMachineEvents(ev->MachineId);
                ev->Status = HesFailed;
                ev->Mode = "History";
                if (H.UpdateEvent(*ev) && ev->Callback)
                    ev->Callback(kEventFailed);
                break;
            }
            // Reached only after an immediate retry. Deferred and failed attempts leave the loop
            // and are recorded below with their status text, so each attempt adds exactly one
            // entry.
            Trace.push_back(std::to_string(ev->InitRetryCount) + "/" + std::to_string(ev->DefRetryCount));
        }
        Trace.push_back(H.StatusText(ev->Status) + " " + std::to_string(ev->InitRetryCount) + "/" +
                        std::to_string(ev->DefRetryCount));
        // Moves the clock one second beyond the wait time, so that a deferred event is ready again
        // when the port looks for its next one.
        Clock.advanceMs(H.GetWaitTime() * 1000 + 1000);
        H.SetPortBusy(ev->ComPort, false);
        H.StartNextEvent(ev->ComPort);
    }
    return attempts;
}

TEST_F(Queue, AnEventThatAlwaysFailsIsTriedInitRetryPlusOneTimesDefRetryPlusOne)
{
    // Both counters start at -1, and every attempt leaves one entry. With 3 immediate retries and
    // 1 deferral there are (3+1) * (1+1) = 8 attempts: up to 2/-1, then "Retry -1/0", again up to
    // 2/0, then "Failed 2/0".
    struct Case {
        int init, def;
        std::vector<std::string> trace;
    } cases[] = {
        {0, 0, {"Failed -1/-1"}},
        {1, 1, {"0/-1", "Retry -1/0", "0/0", "Failed 0/0"}},
        {2, 0, {"0/-1", "1/-1", "Failed 1/-1"}},
        {0, 2, {"Retry -1/0", "Retry -1/1", "Failed -1/1"}},
        {3, 1, {"0/-1", "1/-1", "2/-1", "Retry -1/0", "0/0", "1/0", "2/0", "Failed 2/0"}},
    };
    for (const Case &c : cases) {
        // A fresh manager for each case, so that the limits set next don't mix with state from the
        // case before. The queue is empty at this point, so its start has nothing to fail.
        FreeHistoryManager();
        h().SetInitRetry(c.init);
        h().SetDefRetry(c.def);
        results_.clear();
        const std::string id = queueReport("M3");
        h().StartNextEvent("Direct to COM2");
        std::vector<std::string> trace;
        const std::map<std::string, int> attempts = failEverything(h(), sessions_, clock_, trace);
        EXPECT_EQ(attempts.at(id), (c.init + 1) * (c.def + 1)) << c.init << "," << c.def;
        EXPECT_EQ(trace, c.trace) << c.init << "," << c.def;
        EXPECT_EQ(results_, std::vector<int>{kEventFailed});
        EXPECT_TRUE(pendingIds().empty());
        // History keeps growing from case to case, and the event just failed has the last id in
        // it.
        std::unique_ptr<tHistoryEvent> last = h().LoadHistoryEvent(storedIds("History").back());
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->Status, HesFailed);
        EXPECT_EQ(last->Mode, "History");
    }
}

TEST_F(Queue, AFailedLogonCountsARetryForTheMachinesOtherEvents)
{
    const std::string first = queueReport("M1");
    const std::string other = queueReport("M1");
    const std::string stranger = queueReport("M2");
    // The active event stands for the one whose logon failed. It is left out of the counting, as
    // its own session keeps its counters.
    change(first, [](tHistoryEvent &e) { e.Status = HesActive; });

    h().RetryMachineEventsLater("M1");
    std::unique_ptr<tHistoryEvent> o = pending(other);
    EXPECT_EQ(o->Status, HesRetry);
    // The limits in force allow one immediate retry and one deferral. The four calls take the
    // other event from -1/-1 to 0/-1, then to -1/0 with the time noted in LastTry, then to 0/0,
    // and finally to failure.
    EXPECT_EQ(o->InitRetryCount, 0);
    EXPECT_EQ(o->DefRetryCount, -1);
    EXPECT_EQ(pending(first)->InitRetryCount, -1);
    EXPECT_EQ(pending(stranger)->Status, HesPending);

    h().RetryMachineEventsLater("M1");
    o = pending(other);
    EXPECT_EQ(o->InitRetryCount, -1);
    EXPECT_EQ(o->DefRetryCount, 0);
    EXPECT_EQ(o->LastTry, clock_.now());

    // A deferral brings a fresh round of immediate retries.
    h().RetryMachineEventsLater("M1");
    o = pending(other);
    EXPECT_EQ(o->InitRetryCount, 0);
    EXPECT_EQ(o->DefRetryCount, 0);
    EXPECT_TRUE(results_.empty());

    h().RetryMachineEventsLater("M1");
    EXPECT_EQ(pending(other), nullptr);
    // When the last retry is used up the event is moved and its callback told, although no session
    // ever ran for it.
    EXPECT_EQ(results_, std::vector<int>{kEventFailed});
    EXPECT_EQ(pendingIds(), (std::vector<std::string>{first, stranger}));

    h().CancelMachineEvents("M2");
    EXPECT_EQ(pendingIds(), std::vector<std::string>{first});
    // The failed event took History id 000000, so the cancelled one has 000001. Its callback gets
    // kEventFailed as well: a cancel shows in the status, not in the result passed on.
    std::unique_ptr<tHistoryEvent> cancelled = h().LoadHistoryEvent("000001");
    ASSERT_NE(cancelled, nullptr);
    EXPECT_EQ(cancelled->Status, HesUserCancel);
    EXPECT_EQ(results_, (std::vector<int>{kEventFailed, kEventFailed}));
}

TEST_F(Queue, EventsLeftPendingByTheLastRunFailAtTheNextStart)
{
    for (const char *id : {"M1", "M2", "M3"})
        queueReport(id);
    sessions_.refuse = true;
    FreeHistoryManager();

    // With no machine picked the prompted poll queues nothing, so what is seen afterwards comes
    // from the start of the manager alone.
    pickers_.machine.clear();
    HistoryManager().QueuePromptedPoll();
    EXPECT_TRUE(pendingIds().empty());
    EXPECT_TRUE(storedIds("Pending").empty());
    EXPECT_EQ(storedIds("History"), (std::vector<std::string>{"000000", "000001", "000002"}));
    for (const std::string &id : storedIds("History")) {
        std::unique_ptr<tHistoryEvent> e = h().LoadHistoryEvent(id);
        EXPECT_EQ(e->Status, HesFailed);
        EXPECT_EQ(e->Mode, "History");
    }
    EXPECT_TRUE(sessions_.started.empty());
}

TEST_F(Queue, TheStartUpMoveGivesHistoryIdsFromTheLastPendingEventAndSkipsThoseThatFail)
{
    addMachine("M4", "Direct to COM2");
    addMachine("M5", "Direct to COM2");
    // An earlier event already in the History file.
    const std::string old = queueReport("M1");
    change(old, [](tHistoryEvent &e) { e.Status = HesSuccessful; });
    ASSERT_EQ(storedIds("History"), std::vector<std::string>{"000000"});

    // The map is ordered by id, so the ids picked from it further down are already in queue order
    // and can be compared with the lists directly.
    std::map<std::string, std::string> machineOf;
    for (const char *m : {"M1", "M2", "M3", "M4", "M5"})
        machineOf[queueReport(m)] = m;
    machineOf[queueReport("M1")] = "M1";
    machineOf[queueReport("M4")] = "M4";
    const std::string unreadable = queueReport("M2");
    FreeHistoryManager();
    // One record does not read; the History file refuses the events of M4.
    execOn(hostFile("Pending.DB"),
           "update \"Pending\" set Object = x'54504630060574417272' where HisEvId = '" + unreadable + "'");
    execOn(hostFile("History.DB"), "create trigger refuse before insert on \"History\" "
                                   "when instr(new.Object, x'06024D34') > 0 begin select raise(abort, 'refused'); end");

    testing::internal::CaptureStderr();
    HistoryManager();
    const std::string log = testing::internal::GetCapturedStderr();

    // Last pending id first; the refused events take no id and stay pending,
    // listed in queue order.
    std::vector<std::string> historyMachines;
    for (const std::string &id : storedIds("History"))
        historyMachines.push_back(h().LoadHistoryEvent(id)->MachineId);
    // The pending ids are 000001 to 000008. From the back, 8 is unreadable, 7 and 4 belong to M4
    // and are refused, and 6, 5, 3, 2 and 1 become History 000001 to 000005. The M1 in front is
    // the older event under 000000.
    EXPECT_EQ(historyMachines, (std::vector<std::string>{"M1", "M1", "M5", "M3", "M2", "M1"}));
    EXPECT_EQ(storedIds("History"),
              (std::vector<std::string>{"000000", "000001", "000002", "000003", "000004", "000005"}));
    std::vector<std::string> refused;
    for (const auto &[id, m] : machineOf)
        if (m == "M4")
            refused.push_back(id);
    EXPECT_EQ(storedIds("Pending"), refused);
    EXPECT_EQ(pendingIds(), refused);
    for (const std::string &id : refused)
        EXPECT_NE(log.find("Event " + id + " left pending could not be failed: "), std::string::npos) << log;
    EXPECT_NE(log.find("Pending event " + unreadable + " could not be read and was deleted"), std::string::npos)
        << log;
    // A refused insert or a failed read must not leave the Pending file marked busy, or later work
    // on the queue would be held up.
    EXPECT_FALSE(h().PendingFileBusy());
    for (const std::string &id : std::vector<std::string>{"000001", "000005"})
        EXPECT_EQ(h().LoadHistoryEvent(id)->Status, HesFailed) << id;
}

// A port's listing reads its events from one state of the Pending file, also
// inside a transaction this process runs on the files: the port's readable
// events are listed in queue order, and an unreadable one is deleted only
// after the reads, dropped and logged.
TEST_F(Queue, APortListingListsItsEventsAndDeletesAnUnreadableOneAfterItsReads)
{
    // Keeps sessions from starting, so the events stay where the listing can find them.
    sessions_.refuse = true;
    TOdbDriver &driver = ObjectDatabase->Driver();
    // Both lists grow over the two passes, because the events of the first are still queued in the
    // second. The name pending hides the fixture's method of that name inside this test.
    std::vector<std::string> listed, pending;
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "inside a transaction" : "on its own");
        const std::string first = queueReport("M1"), otherPort = queueReport("M3"), unreadable = queueReport("M2"),
                          last = queueReport("M1");
        // Damaged through a separate connection, and therefore before the transaction below is
        // opened on the same files.
        execOn(hostFile("Pending.DB"),
               "update \"Pending\" set Object = x'54504630060574417272' where HisEvId = '" + unreadable + "'");
        listed.insert(listed.end(), {first, last});
        pending.insert(pending.end(), {first, otherPort, last});

        if (inTransaction)
            driver.StartTransaction();
        std::vector<std::string> got;
        testing::internal::CaptureStderr();
        // M3's event is on another port, so it is missing from the listing but must still be in
        // the file. M2 shares COM1, so its unreadable event is met here.
        h().ListPortEvents("Direct to COM1", [&](const tHistoryRow &Row) { got.push_back(Row.HisEvId); });
        const std::string log = testing::internal::GetCapturedStderr();
        // Committed before the checks, so that they see the deletion in its final state.
        if (inTransaction)
            driver.Commit();

        EXPECT_EQ(got, listed);
        EXPECT_EQ(storedIds("Pending"), pending);
        EXPECT_EQ(pendingIds(), pending);
        EXPECT_NE(log.find("Pending event " + unreadable + " could not be read and was deleted"), std::string::npos)
            << log;
        EXPECT_FALSE(h().PendingFileBusy());
    }
}

TEST_F(Queue, TheStartUpMoveCountsHistoryIdsOnThroughALongWalk)
{
    // An earlier event already in the History file.
    change(queueReport("M1"), [](tHistoryEvent &e) { e.Status = HesSuccessful; });
    // Hundreds of events, one of M3 among the first 250 moved; the History
    // file refuses it, and the ids after it count on without a gap.
    std::vector<std::string> ids;
    // The walk runs from index 519 down, so M3's event at 400 is the 120th to be tried. M1 and M2
    // alternate elsewhere, which lets a skipped or swapped event show in the order of machines.
    for (int i = 0; i < 520; ++i)
        ids.push_back(queueReport(i == 400 ? "M3" : i % 2 ? "M2" : "M1"));
    const std::string refused = ids[400];
    FreeHistoryManager();
    execOn(hostFile("History.DB"), "create trigger refuse before insert on \"History\" "
                                   "when instr(new.Object, x'06024D33') > 0 begin select raise(abort, 'refused'); end");

    testing::internal::CaptureStderr();
    HistoryManager();
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_EQ(storedIds("Pending"), std::vector<std::string>{refused});
    std::vector<std::string> expectedIds{"000000"};
    std::vector<std::string> expectedMachines{"M1"};
    for (int i = 519; i >= 0; --i) {
        if (i == 400)
            continue;
        // The size is taken before the new entry is added, so it is the next History id. Index 519
        // gives 000001, 401 gives 000119, and 399 goes on with 000120 because the refused event
        // uses no number.
        expectedIds.push_back(ZeroPad(std::int64_t(expectedIds.size()), 6));
        expectedMachines.push_back(i % 2 ? "M2" : "M1");
    }
    EXPECT_EQ(storedIds("History"), expectedIds);
    std::vector<std::string> machines;
    for (const std::string &id : storedIds("History"))
        machines.push_back(h().LoadHistoryEvent(id)->MachineId);
    EXPECT_EQ(machines, expectedMachines);
    EXPECT_NE(log.find("Event " + refused + " left pending could not be failed: "), std::string::npos) << log;
}

TEST_F(Queue, TheStartUpMoveStoresEveryEventAsItsOwnMoveWould)
{
    // A machine of another family beside the SAM5100 ones.
    tMachine big;
    big.MachineId = "Big";
    big.CommPort = "Direct to COM3";
    big.ProgramID = "Default";
    big.SetEcr(static_cast<tEcr *>(CreateComponent(FindStreamableClass("tEcrSam1000V388"), nullptr)));
    MachineFile()->SetCurrent(&big);
    MachineFile()->Insert();
    // Events of several machines in turn: reports and a receive, and one of
    // a machine no longer stored.
    std::vector<std::string> ids;
    // The machines take turns so that neighbouring events differ in machine and family. A move
    // that reused the machine or action of the event before would write the wrong bytes.
    for (int round = 0; round < 2; ++round)
        for (const char *m : {"M1", "Big", "M2", "M3"})
            ids.push_back(queueReport(m, std::string(m) == "Big" ? "tEcrRptSam1000Fncl" : "tEcrRptSam5100Financial"));
    ids.push_back(queueReceive("M2", "tEcrPrgSam5100PLU"));
    ids.push_back(queueSend("M3", "tEcrPrgSam5100PLU"));
    ids.push_back(queueSend("Big", "tEcrPrgSam1000Group"));
    addMachine("Gone", "Direct to COM1");
    ids.push_back(queueReport("Gone"));
    // Deleted only now, because queuing the report needed the machine. Its event is the last in
    // the queue and so the first to be moved.
    ASSERT_TRUE(DeleteMachine("Gone"));

    // What each event's own move writes: read with a copy of its machine,
    // failed, under the History id it takes (the last pending id first).
    std::map<std::string, Bytes> expected;
    int next = 0;
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
        std::unique_ptr<tHistoryEvent> e = pending(*id);
        ASSERT_NE(e, nullptr);
        e->Status = HesFailed;
        e->Mode = "History";
        e->HisEvId = ZeroPad(next++, 6);
        expected[e->HisEvId] = streamOf(e.get());
    }
    // The new manager and the Machine file both start afresh, as in a new run of the program.
    FreeHistoryManager();
    CloseMachineFile();

    HistoryManager();
    EXPECT_TRUE(storedIds("Pending").empty());
    ASSERT_EQ(storedIds("History").size(), expected.size());
    for (const auto &[id, bytes] : expected) {
        // The length is a limit of 1,048,576 bytes, far above the size of these objects, so the
        // whole object is compared and not just its beginning. Hex text keeps a difference
        // readable.
        const std::string stored = storedObjectStart("History", id, 1 << 20);
        EXPECT_EQ(hexOf(Bytes(stored.begin(), stored.end())), hexOf(bytes)) << id;
    }
    // Read back afterwards, an event's action joins its machine as before.
    std::unique_ptr<tHistoryEvent> read = h().LoadHistoryEvent("000001");
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->GetActn()->Machine, nullptr);
    // The last event was Gone's, with History id 000000, and the one before it was Big's program
    // send, hence 000001.
    EXPECT_EQ(read->GetActn()->Machine->MachineId, "Big");
}

TEST_F(Queue, WalksOverManyEventsKeepTheirWindowsOrderCallbacksAndRetryWait)
{
    std::vector<std::string> shown;
    std::vector<int> percents;
    struct Meter : TProgressWindow {
        // A reference to the test's own list, because the code under test owns the window and may
        // destroy it before the percentages are checked.
        std::vector<int> &Percents;
        explicit Meter(std::vector<int> &P) : Percents(P) {}
        void SetPercent(int Percent) override { Percents.push_back(Percent); }
    };
    SetProgressWindowFactory([&](const std::string &Caption) {
        shown.push_back(Caption);
        return std::unique_ptr<TProgressWindow>(new Meter(percents));
    });
    SetWaitWindowFactory([&](const std::string &Text) {
        shown.push_back(Text);
        // No window is handed back, so the walk has to cope with a null one. The text has been
        // noted by then.
        return std::unique_ptr<TWaitWindow>();
    });
    // The factories refer to local variables of this test, so they must be unset however it ends,
    // also when an ASSERT returns early. Declared after those variables, this is destroyed before
    // them.
    struct Reset {
        ~Reset()
        {
            SetProgressWindowFactory(nullptr);
            SetWaitWindowFactory(nullptr);
        }
    } reset;

    // More events than one commit takes, around an active one.
    const std::string active = queueReport("M1");
    change(active, [](tHistoryEvent &e) {
        e.Status = HesActive;
        e.DefRetryCount = 0;
    });
    std::vector<std::string> others;
    for (int i = 0; i < 300; ++i)
        others.push_back(queueReport("M1"));
    const std::string stranger = queueReport("M2");

    // With no immediate retry allowed, the first call defers the events at once: DefRetryCount
    // goes from -1 to 0 and LastTry is set.
    h().SetInitRetry(0);
    h().SetDefRetry(2);
    h().RetryMachineEventsLater("M1");
    // One window for the whole walk, although 300 events need more than one commit.
    EXPECT_EQ(shown, std::vector<std::string>{"History List to Retry Later"});
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.back(), 100);
    for (const std::string &id : {others.front(), others.back()}) {
        std::unique_ptr<tHistoryEvent> e = pending(id);
        EXPECT_EQ(e->Status, HesRetry) << id;
        EXPECT_EQ(e->DefRetryCount, 0) << id;
        EXPECT_EQ(e->LastTry, clock_.now()) << id;
    }
    // The deferred events wait out WaitTime before a session takes them over.
    const double deferredAt = clock_.now();
    std::unique_ptr<tHistoryEvent> running = pending(active);
    EXPECT_FALSE(h().TakeNextEventOfMachine(running));
    // Exactly the wait time this time, with nothing added, so an event is ready as soon as the
    // time is reached. The takeover must also keep the time of the deferral in LastTry and not put
    // in its own.
    clock_.advanceMs(std::int64_t(h().GetWaitTime()) * 1000);
    ASSERT_TRUE(h().TakeNextEventOfMachine(running));
    EXPECT_EQ(running->HisEvId, others.front());
    EXPECT_EQ(running->LastTry, deferredAt);

    // Cancelling walks from the last id; every callback runs once, after the move.
    shown.clear();
    results_.clear();
    h().CancelMachineEvents("M1");
    EXPECT_EQ(shown, std::vector<std::string>{"Cancelling History List"});
    // One callback for each of the 300 events, the taken-over one included. The event stored as
    // active is spared and so is M2's.
    EXPECT_EQ(results_, std::vector<int>(others.size(), kEventFailed));
    EXPECT_EQ(pendingIds(), (std::vector<std::string>{active, stranger}));
    EXPECT_EQ(storedIds("Pending"), (std::vector<std::string>{active, stranger}));
    for (std::size_t i = 0; i < others.size(); ++i) {
        // The walk starts at the last id, so others.back() becomes History 000000 and
        // others.front() 000299.
        std::unique_ptr<tHistoryEvent> moved = h().LoadHistoryEvent(ZeroPad(std::int64_t(i), 6));
        ASSERT_NE(moved, nullptr) << i;
        EXPECT_EQ(moved->Status, HesUserCancel) << i;
    }

    // The start-up move shows no window of its own.
    shown.clear();
    FreeHistoryManager();
    HistoryManager();
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(pendingIds().empty());
}

TEST_F(Queue, ALockedHistoryFileLeavesTheEventPending)
{
    const std::string id = queueReport("M1");
    // Opened beforehand so that the file and its table exist when the other process locks them.
    OpenHistoryFile();
    // Two pipes order the processes: over ready the child says that it holds the lock, and over
    // done the parent lets it go.
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const std::string path = hostFile("History.DB");
    const pid_t child = fork();
    if (child == 0) {
        // The child opens its own connection after the fork, since an SQLite connection must not
        // be carried across one.
        sqlite3 *conn = nullptr;
        sqlite3_open(path.c_str(), &conn);
        sqlite3_exec(conn, "begin exclusive", nullptr, nullptr, nullptr);
        char c = 1;
        (void)!write(ready[1], &c, 1);
        (void)!read(done[0], &c, 1);
        sqlite3_exec(conn, "rollback", nullptr, nullptr, nullptr);
        sqlite3_close(conn);
        // _exit skips the destructors and gtest's closing work, which belong to the parent.
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    std::unique_ptr<tHistoryEvent> e = pending(id);
    e->Status = HesSuccessful;
    // The move has to fail as a whole. The copy keeps its pending id, which is what makes the
    // second try below possible with the same object.
    EXPECT_ANY_THROW(h().UpdateEvent(*e));
    EXPECT_EQ(e->HisEvId, id);
    (void)!write(done[1], &c, 1);
    int status = 0;
    // Waiting for the child to end makes sure that its lock is gone before the files are read and
    // the update is tried again.
    waitpid(child, &status, 0);

    EXPECT_EQ(pendingIds(), std::vector<std::string>{id});
    EXPECT_EQ(storedIds("Pending"), std::vector<std::string>{id});
    EXPECT_TRUE(storedIds("History").empty());
    EXPECT_FALSE(h().PendingFileBusy());
    ASSERT_TRUE(h().UpdateEvent(*e));
    EXPECT_EQ(storedIds("History"), std::vector<std::string>{"000000"});
}

TEST_F(Queue, AManagerThatCannotReadThePendingFileIsNotKept)
{
    queueReport("M1");
    FreeHistoryManager();
    const std::string file = hostFile("Pending.DB");
    // The original bytes are kept so that the file can be put back exactly as it was.
    std::string stored;
    {
        std::ifstream in(file, std::ios::binary);
        stored.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The temporary stream closes at the end of the statement, so the 4096 bytes are on disk
    // before the manager opens the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(4096, 'x');

    EXPECT_ANY_THROW(HistoryManager());
    // A manager kept after a failed start would be handed out on the next call without having
    // moved the leftover events.
    EXPECT_EQ(HistoryManagerIfCreated(), nullptr);

    // Readable again, the next call moves the event as a first start would.
    FreeHistoryManager();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << stored;
    testing::internal::CaptureStderr();
    HistoryManager();
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(pendingIds().empty());
    EXPECT_TRUE(storedIds("Pending").empty());
    EXPECT_EQ(storedIds("History"), std::vector<std::string>{"000000"});
}

TEST_F(Queue, ARowAnotherProcessHoldsAtStartUpLeavesEveryEventPending)
{
    std::vector<std::string> ids;
    for (const char *m : {"M1", "M2", "M3"})
        ids.push_back(queueReport(m));
    FreeHistoryManager();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        // The child uses the program's own table class and not plain SQL, so the lock is the
        // record lock that the start-up move respects.
        db::Table pending;
        pending.SetDatabaseName(GetAliasName());
        pending.SetTableName("Pending");
        pending.Open();
        // The last row is the one the move takes first.
        pending.Last();
        pending.LockRecord();
        char c = 1;
        (void)!write(ready[1], &c, 1);
        // Holds the row until the parent kills the process; the child must not return into the
        // test.
        for (;;)
            pause();
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);

    testing::internal::CaptureStderr();
    HistoryManager();
    const std::string log = testing::internal::GetCapturedStderr();
    // Killed only after the start-up move is over, so the row was held throughout, and reaped
    // before the files are checked.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    // The held row is not deleted under its holder, and no event is both
    // pending and in History: the move is left for the next start.
    EXPECT_EQ(storedIds("Pending"), ids);
    EXPECT_TRUE(storedIds("History").empty());
    EXPECT_EQ(pendingIds(), ids);
    EXPECT_NE(log.find("were left as they were"), std::string::npos) << log;
    EXPECT_FALSE(h().PendingFileBusy());
}

TEST_F(Queue, AnUnreadablePendingRecordIsDeletedAndLogged)
{
    const std::string bad = queueReport("M1");
    const std::string good = queueReport("M1");
    {
        sqlite3 *conn = nullptr;
        ASSERT_EQ(sqlite3_open(hostFile("Pending.DB").c_str(), &conn), SQLITE_OK);
        // The bytes put in its place are too short to be an event. The row and its id stay, so the
        // queue still lists it until it is read.
        const std::string sql =
            "update \"Pending\" set Object = x'54504630060574417272' where HisEvId = '" + bad + "'";
        EXPECT_EQ(sqlite3_exec(conn, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(conn);
    }
    testing::internal::CaptureStderr();
    // The bad event is first in the queue. Looking for one to start reads it, deletes it with a
    // line in the log, and goes on to the good one in the same call.
    h().StartNextEvent("Direct to COM1");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(bad), std::string::npos) << log;
    EXPECT_EQ(startedIds(), std::vector<std::string>{good});
    EXPECT_EQ(pendingIds(), std::vector<std::string>{good});
    EXPECT_EQ(storedIds("Pending"), std::vector<std::string>{good});
    // The failed read must release both the Pending file and the action reader; either one left
    // busy would block later reads.
    EXPECT_FALSE(h().PendingFileBusy());
    EXPECT_FALSE(ActionReaderBusy());
}

TEST_F(Queue, SendAllQueuesOneUserEventPerProgramOfTheSendAllList)
{
    pickers_.machine = "M1";
    h().QueueSendAllPrgs();
    std::vector<std::string> names;
    // The expected order comes from the register itself, so the test holds for whatever programs
    // its list contains.
    machine("M1")->GetEcr()->PrgsToSendAll(names);
    ASSERT_FALSE(names.empty());
    const std::vector<std::string> ids = storedIds("Pending");
    ASSERT_EQ(ids.size(), names.size());
    EXPECT_EQ(ids.front(), "000001");
    for (std::size_t i = 0; i < ids.size(); ++i) {
        std::unique_ptr<tHistoryEvent> e = pending(ids[i]);
        EXPECT_EQ(e->ScriptId, "Send All");
        EXPECT_EQ(e->ScheduleId, "User");
        EXPECT_FALSE(e->StartedByCalendar);
        EXPECT_EQ(e->Status, HesPending);
        EXPECT_EQ(e->EventName(), names[i]);
        EXPECT_EQ(e->TypeText(), "Program Send");
        EXPECT_TRUE(e->Callback);
    }
    // The events share one port, so just the first is started and the rest wait in the queue.
    EXPECT_EQ(startedIds(), std::vector<std::string>{"000001"});

    // An empty pick stands for a cancelled dialog: the operation queues nothing and the count
    // stays the same.
    pickers_.machine.clear();
    h().QueueSaveAllPrgs();
    EXPECT_EQ(storedIds("Pending").size(), names.size());
}

TEST_F(Queue, OneProgramAndPromptedOperationsAndTheirPromptAgain)
{
    pickers_.machine = "M3";
    std::vector<std::string> names;
    machine("M3")->GetEcr()->PrgsToSave(names);
    pickers_.program = names.front();
    h().QueueSaveAPrg();
    ASSERT_EQ(sessions_.started.size(), 1u);
    std::unique_ptr<tHistoryEvent> session = std::move(sessions_.started[0]);
    EXPECT_EQ(session->ScriptId, "Save a Prog");
    EXPECT_EQ(session->TypeText(), "Program Receive");

    pickers_.program.clear();
    // Without a new pick the call returns false and the session keeps its event, which is then
    // used for the second try.
    EXPECT_FALSE(h().RePromptEvent(session, *machine("M3")));
    pickers_.program = names.back();
    ASSERT_TRUE(h().RePromptEvent(session, *machine("M3")));
    EXPECT_EQ(session->ScriptId, "Save a Prog");
    EXPECT_EQ(session->EventName(), names.back());
    EXPECT_TRUE(session->GetActn()->HasOwner());

    pickers_.programs = {names[0], names[1]};
    h().QueueSaveSelectedPrgs();
    // The first event, the one from the new prompt and the two selected programs make 4. The first
    // is still counted because its session has not ended it.
    EXPECT_EQ(storedIds("Pending").size(), 4u);

    pickers_.report = "Financial";
    SetActionPicker([](tEcr &Ecr, const std::string &MachineId, const std::vector<TClass> &,
                       std::unique_ptr<tActn> &Chosen) {
        // The item serves only for the choice and is destroyed when the picker returns. What goes
        // out is a clone made for the chosen machine.
        std::unique_ptr<tActn> item = tActn::CreateActn(tActnRpt::ClassRef(), nullptr, Ecr);
        if (!item->Choose(Ecr))
            return false;
        Chosen = item->CloneFor(MachineId);
        return true;
    });
    h().QueuePromptedPoll();
    // The picker is global, so it is taken out again before it can affect another test.
    SetActionPicker(nullptr);
    std::unique_ptr<tHistoryEvent> prompted = pending(storedIds("Pending").back());
    EXPECT_EQ(prompted->ScriptId, "Prompted");
    EXPECT_EQ(prompted->GetActn()->DispTitle(), "REPORT POLL - Financial");
}

} // namespace
} // namespace queuetest
