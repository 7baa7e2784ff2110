/*
 * Checks how stored scripts and schedules are listed, looked up, refused and cleaned up. A test
 * stores records through the fixture helpers or writes raw bytes under a key, calls a load or find
 * function, then compares both the result and the keys left in the file. Both are needed because
 * LoadScheduleList also changes the file: it rewrites schedules that lost events and deletes those
 * left with none. Several tests end on the busy flags, which must be down again whether a load
 * succeeded, skipped a record or threw.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "automation/schedules.h"
#include "automation/scripts.h"
#include "automation/tests/automation_fixture.h"
#include "comms/history_event.h"
#include "foundation/global_values.h"
#include "foundation/obj_array.h"
#include "foundation/object_database.h"
#include "framework/ecr.h"
#include "framework/machine.h"

namespace autotest {
namespace {

// M1 and M2 are stored before each test, so events naming them can be kept. M9 is never added and
// stands for a missing machine throughout.
class Files : public AutomationTest {
protected:
    Files()
    {
        addMachine("M1", "Direct to COM1");
        addMachine("M2", "Direct to COM2");
    }

    // A stored script of a model class this program does not know.
    void storeForeignScript(const std::string &Id)
    {
        Bytes b = hex("54 50 46 30");
        b += streamText("tScrpt");
        b += hex("01 00");
        // The id is written inside the record as well as used as its key below, so the two agree
        // and only the model class is out of the ordinary.
        b += streamText(Id);
        b += hex("54 50 46 30");
        b += streamText("TArray");
        b += hex("01 00");
        b += streamText("tActn");
        b += streamText("CompareActns");
        b += hex("02 00  02 01  02 01  09");
        b += streamText("tEcrSam650Future");
        OpenScriptFile();
        writeStoredObject("Scripts", "ScrptId", Id, b);
    }
};

TEST_F(Files, ScriptListSkipsUnknownModelsWithoutDeletingAndFiltersByExactClass)
{
    storeScript(*script("Z Reports", {"tEcrRptSam5100Financial"}));
    storeScript(*script("X Reports", {}));
    storeForeignScript("Future");

    // LoadScriptList adds to what the caller's list already holds. The lower-case entry counts as
    // the same id as X Reports, so that script is not added a second time and the spelling already
    // in the list stays.
    std::vector<std::string> all{"x reports"};
    LoadScriptList(all, nullptr);
    EXPECT_EQ(all, (std::vector<std::string>{"x reports", "Z Reports"}));
    // The script with the unknown model is missing from the list above, yet its record must still
    // be in the file after the load.
    EXPECT_EQ(storedKeys("Scripts", "ScrptId"), (std::vector<std::string>{"Future", "X Reports", "Z Reports"}));

    const std::unique_ptr<tMachine> m = machine("M1");
    std::vector<std::string> same;
    LoadScriptList(same, m->GetEcr());
    // X Reports has no actions and is still listed for M1's model.
    EXPECT_EQ(same.size(), 2u);
    // A model object of another class (here the base class) lists none of them.
    std::unique_ptr<tEcr> base(CreateComponent<tEcr>(nullptr));
    std::vector<std::string> other;
    LoadScriptList(other, base.get());
    // X Reports is refused here too, although it has no action that could clash, so the match
    // cannot rest on the actions alone.
    EXPECT_TRUE(other.empty());
    EXPECT_FALSE(ScrptFileBusy);
}

TEST_F(Files, FindScriptGivesACopyOrNil)
{
    EXPECT_EQ(FindScript("Z Reports"), nullptr);
    storeScript(*script("Z Reports", {"tEcrRptSam5100Financial", "tEcrRptSam5100Financial"}));
    // The caller owns the returned script, and its two identical actions both come back: equal
    // actions are not merged.
    const std::unique_ptr<tScrpt> s = FindScript("Z Reports");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ActionCount(), 2);
    // The first lookup ran with no script stored; this one runs with another script present, and
    // both give nil.
    EXPECT_EQ(FindScript("Nothing"), nullptr);
    EXPECT_FALSE(ScrptFileBusy);
}

TEST_F(Files, IdsLongerThanTheKeyAreRefusedNotCut)
{
    // The longest id that fits the key is 31 characters. 32 is the first length refused, and 31 is
    // stored below.
    const std::string longId(32, 'A');
    EXPECT_THROW(storeScript(*script(longId, {})), EIdTooLong);
    EXPECT_THROW(storeSchedule(*schedule(longId, {})), EIdTooLong);
    storeScript(*script(std::string(31, 'A'), {}));
    // Only the 31-character id is in the file. Had the 32-character one been cut to fit, it would
    // have taken this very key without any error.
    EXPECT_EQ(storedKeys("Scripts", "ScrptId"), std::vector<std::string>{std::string(31, 'A')});
}

TEST_F(Files, StoredScheduleCarriesTheMarkerAndFindScheduleCopiesIt)
{
    std::unique_ptr<tSchedule> s = schedule("Night", {{"M1", "Z", 22, 0}});
    s->FileName = "C:\\Polls\\Night.txt";
    storeSchedule(*s);
    // The raw record is examined because a schedule read back through FindSchedule would not show
    // whether the marker was written.
    const Bytes stored = storedObject("Sched", "SchedId", "Night");
    const Bytes marker = streamText("VERSION2(9-27-2001)");
    // The marker may stand anywhere in the record; the test does not fix its position.
    EXPECT_TRUE(std::search(stored.begin(), stored.end(), marker.begin(), marker.end()) != stored.end());

    const std::unique_ptr<tSchedule> found = FindSchedule("Night");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->FileName, "C:\\Polls\\Night.txt");
    EXPECT_EQ(found->EventCount(), 1);
    EXPECT_EQ(FindSchedule("Day"), nullptr);
    EXPECT_FALSE(SchedFileBusy);
}

TEST_F(Files, ScheduleListDropsLostEventsStoresOnlyChangedSchedulesAndDeletesEmptyOnes)
{
    storeScript(*script("Z", {"tEcrRptSam5100Financial"}));
    // The only event names a machine that is not stored, so the whole schedule must go. In B Mixed
    // just the middle event is lost, through its script, and C Whole loses nothing.
    storeSchedule(*schedule("A Gone", {{"M9", "Z", 9, 0}}));
    storeSchedule(*schedule("B Mixed", {{"M1", "Z", 9, 0}, {"M2", "Lost", 10, 0}, {"M2", "Z", 11, 0}}));
    storeSchedule(*schedule("C Whole", {{"M1", "Z", 9, 0}}));
    // An old-layout schedule written by another program is listed too.
    Bytes old = hex("54 50 46 30");
    old += streamText("tSchedule");
    old += hex("01 00");
    old += streamText("D Old");
    old += hex("08 08");
    old += hex("54 50 46 30");
    old += streamText("TArray");
    old += hex("01 00");
    old += streamText("tSchEvent");
    old += streamText("CompareSchEvent");
    old += hex("02 01  02 01  02 01  09");
    old += hex("54 50 46 30");
    old += streamText("tSchEvent");
    old += hex("01 00");
    old += streamText("M1");
    old += streamText("Z");
    old += hex("05 00 00 00 00 00 00 00 80 FE 3F");
    old += streamText("");
    writeStoredObject("Sched", "SchedId", "D Old", old);
    // Taken before the load, so that the comparison afterwards shows whether the record was
    // rewritten.
    const Bytes whole = storedObject("Sched", "SchedId", "C Whole");

    // Unlike LoadScriptList, the schedule load empties the caller's list first: this entry must be
    // gone afterwards.
    std::vector<std::string> list{"left over"};
    LoadScheduleList(list);
    EXPECT_EQ(list, (std::vector<std::string>{"B Mixed", "C Whole", "D Old"}));
    EXPECT_EQ(storedKeys("Sched", "SchedId"), (std::vector<std::string>{"B Mixed", "C Whole", "D Old"}));
    // An unchanged schedule after a changed one is not written again.
    EXPECT_EQ(hexOf(storedObject("Sched", "SchedId", "C Whole")), hexOf(whole));
    // Listing does not convert an old-layout record either. With no event lost, its bytes stay as
    // they were, without the marker that a newly stored schedule carries.
    EXPECT_EQ(hexOf(storedObject("Sched", "SchedId", "D Old")), hexOf(old));
    const std::unique_ptr<tSchedule> mixed = FindSchedule("B Mixed");
    ASSERT_EQ(mixed->EventCount(), 2);
    // The first 42 characters of the key are the machine id and the script id, each padded with
    // spaces. The rest of the key is left out of the comparison.
    EXPECT_EQ(mixed->Event(1).EventKey().substr(0, 42), "M1                   Z                    ");
    // Events count from 1. With the middle one dropped, the former third event moves up to 2 and
    // keeps its own time, 11:00.
    EXPECT_EQ(mixed->Event(2).MachineId, "M2");
    EXPECT_EQ(mixed->Event(2).GetTimeOfDay(), plat::EncodeTime(11, 0, 0, 0));
    EXPECT_FALSE(SchedFileBusy);
}

// Which events the schedule list keeps: an event goes when its machine or
// script is not stored under its id as FindMachine and FindScript look them up;
// a stored record that does not read keeps its events, which meet the damage
// when they run.
TEST_F(Files, ScheduleListDropsEventsWhoseMachineOrScriptIsNotStored)
{
    storeScript(*script("Z", {"tEcrRptSam5100Financial"}));
    writeStoredObject("Machine", "MachineId", "Broken", hex("54 50 46 30 00 01"));
    // The key Copy holds the record of M2. Its event is kept, so what counts is the key a machine
    // is stored under, not the id inside the record.
    writeStoredObject("Machine", "MachineId", "Copy", storedObject("Machine", "MachineId", "M2"));
    writeStoredObject("Scripts", "ScrptId", "Bad", hex("00 01 02"));
    // The stored key is 31 characters long, while the case below asks for the same letters plus
    // "ong", 34 in all. The event is kept, so a lookup goes by the part that fits the key, whereas
    // storing a script under an over-long id throws.
    addMachine(std::string(31, 'L'), "Direct to COM3");
    const struct {
        const char *schedule;
        std::string machine, script;
        // An event needs both its machine and its script. One missing is enough to drop it, even
        // when the other is present but damaged.
        bool kept;
    } cases[] = {
        {"both stored", "M1", "Z", true},
        {"machine gone", "M9", "Z", false},
        {"script gone", "M1", "Lost", false},
        {"both gone", "M9", "Lost", false},
        {"no machine id", "", "Z", false},
        {"no script id", "M1", "", false},
        {"machine in other case", "m1", "Z", false},
        {"script in other case", "M2", "z", false},
        {"machine id over the key", std::string(31, 'L') + "ong", "Z", true},
        {"damaged machine", "Broken", "Z", true},
        {"machine holding another", "Copy", "Z", true},
        {"damaged script", "M2", "Bad", true},
        {"damaged script, gone machine", "M9", "Bad", false},
    };
    std::vector<std::string> kept;
    for (const auto &c : cases) {
        storeSchedule(*schedule(c.schedule, {{c.machine, c.script, 9, 0}}));
        if (c.kept)
            kept.push_back(c.schedule);
    }
    // The cases are written in no special order, but the load and storedKeys give ids in key
    // order.
    std::sort(kept.begin(), kept.end());

    std::vector<std::string> list;
    LoadScheduleList(list);
    EXPECT_EQ(list, kept);
    EXPECT_EQ(storedKeys("Sched", "SchedId"), kept);
    for (const auto &c : cases)
        if (c.kept) {
            const std::unique_ptr<tSchedule> s = FindSchedule(c.schedule);
            ASSERT_TRUE(s) << c.schedule;
            ASSERT_EQ(s->EventCount(), 1) << c.schedule;
            // The id in the event must be unchanged: the 34-character machine id is not shortened
            // to the stored key.
            EXPECT_EQ(s->Event(1).MachineId, c.machine) << c.schedule;
        }
    EXPECT_FALSE(SchedFileBusy);
    EXPECT_FALSE(ScrptFileBusy);
    EXPECT_FALSE(MachineFileBusy());
}

// Inside a transaction this process runs on the files the load reads that
// transaction's state and writes in it: what it drops stays dropped only
// when the transaction is committed.
TEST_F(Files, ScheduleListLoadsInsideATransactionOfThisProcess)
{
    // A script without actions will do, because the load only asks whether the script is stored.
    storeScript(*script("Z", {}));
    storeSchedule(*schedule("A", {{"M1", "Z", 9, 0}, {"M9", "Z", 10, 0}}));
    storeSchedule(*schedule("B", {{"M9", "Z", 9, 0}}));
    storeSchedule(*schedule("C", {{"M1", "Z", 9, 0}}));
    const struct {
        const char *end;
        bool commit;
        std::vector<std::string> stored;
        int eventsOfA;
    } cases[] = {
        {"rolled back", false, {"A", "B", "C"}, 2},
        {"committed", true, {"A", "C"}, 1},
    };
    TOdbDriver &driver = ObjectDatabase->Driver();
    // The rollback case has to come first. It leaves A, B and C as they were, so the commit case
    // starts from the same records; the other way round there would be nothing left to drop.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.end);
        driver.StartTransaction();
        std::vector<std::string> list;
        LoadScheduleList(list);
        // The list is the same in both cases, since the load sees its own deletions inside the
        // open transaction.
        EXPECT_EQ(list, (std::vector<std::string>{"A", "C"}));
        if (c.commit)
            driver.Commit();
        else
            driver.Rollback();
        EXPECT_EQ(storedKeys("Sched", "SchedId"), c.stored);
        // A loses its M9 event during the load. After the rollback it has 2 events again, after
        // the commit 1.
        EXPECT_EQ(FindSchedule("A")->EventCount(), c.eventsOfA);
        EXPECT_FALSE(SchedFileBusy);
    }
}

// The load reads the schedules a few hundred at a time: a schedule whose
// events are all lost is deleted wherever it falls, the last of a read or
// the last of all, and the load goes on with the one after it.
TEST_F(Files, ScheduleListGoesOnAcrossItsReadsPastDeletedSchedules)
{
    storeScript(*script("Z", {}));
    const struct {
        int count;
        // Numbers of the schedules whose only event is lost. They lie around 250: the last of a
        // read with one more to come, the last of all, and both sides of the boundary together
        // with the very first.
        std::vector<int> lost;
    } cases[] = {
        {251, {250}},
        {250, {250}},
        {501, {1, 250, 251, 500}},
    };
    TOdbDriver &driver = ObjectDatabase->Driver();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " schedules");
        // Each case starts from an empty file; otherwise schedules kept by the case before would
        // appear in the list.
        OpenSchedFile().DeleteAll();
        std::vector<std::string> kept;
        driver.StartTransaction();
        for (int n = 1; n <= c.count; ++n) {
            // Four digits with leading zeros make key order equal number order. Without them S10
            // would sort before S2, and the lost schedules would not fall where the case wants
            // them.
            const std::string id = "S" + ZeroPad(n, 4);
            const bool lost = std::find(c.lost.begin(), c.lost.end(), n) != c.lost.end();
            storeSchedule(*schedule(id, {{lost ? "M9" : "M1", "Z", 9, 0}}));
            if (!lost)
                kept.push_back(id);
        }
        // Committed before the load, so that the load does not run inside the transaction used for
        // filling the file.
        driver.Commit();
        std::vector<std::string> list;
        LoadScheduleList(list);
        EXPECT_EQ(list, kept);
        EXPECT_EQ(storedKeys("Sched", "SchedId"), kept);
    }
}

TEST_F(Files, ScheduleListGoesOnPastADamagedScheduleAfterADeletedOne)
{
    storeScript(*script("Z", {}));
    storeSchedule(*schedule("A", {{"M9", "Z", 9, 0}}));
    // Bytes that do not read as a schedule, placed between one that is deleted and one that is
    // kept. The load has to get past both.
    writeStoredObject("Sched", "SchedId", "B", hex("00 01 02"));
    storeSchedule(*schedule("C", {{"M1", "Z", 9, 0}}));
    std::vector<std::string> list;
    LoadScheduleList(list);
    EXPECT_EQ(list, std::vector<std::string>{"C"});
    // The damaged record is left out of the list but stays in the file; only A, whose event was
    // lost, is deleted.
    EXPECT_EQ(storedKeys("Sched", "SchedId"), (std::vector<std::string>{"B", "C"}));
    EXPECT_FALSE(SchedFileBusy);
}

TEST_F(Files, ScheduleListStopsOnAnUnreadableScriptFileAndDeletesNothing)
{
    storeScript(*script("Z", {}));
    // A comes first and its machine is stored, so its script has to be looked up. B would be
    // deleted in an ordinary load, which makes it the record to watch.
    storeSchedule(*schedule("A", {{"M1", "Z", 9, 0}}));
    storeSchedule(*schedule("B", {{"M9", "Z", 9, 0}}));
    // The Scripts file is busy for longer than a waiter waits: the lookup fails.
    ScrptFileBusy = true;
    std::vector<std::string> list;
    EXPECT_ANY_THROW(LoadScheduleList(list));
    ScrptFileBusy = false;
    // A failed lookup must not be taken for a missing script, or A would have lost its event and
    // been deleted.
    EXPECT_EQ(storedKeys("Sched", "SchedId"), (std::vector<std::string>{"A", "B"}));
    // The load has to lower its own flag even when it leaves by an exception.
    EXPECT_FALSE(SchedFileBusy);
}

} // namespace
} // namespace autotest
