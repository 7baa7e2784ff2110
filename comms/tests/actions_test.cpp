/*
 * Tests how actions are created, titled, given a report, streamed and chosen, and how a history
 * event carries its action through a stream. Most tests build an action from a fixture machine,
 * then compare its bytes, its owner or the failure text. While an action is read, the reader holds
 * a machine id and a busy mark shared by the whole program, so the tests check that both are clear
 * again after good and failed reads.
 */
#include <gtest/gtest.h>

#include <functional>

#include "comms/actions.h"
#include "comms/session_types.h"
#include "comms/history.h"
#include "comms/tests/queue_fixture.h"
#include "foundation/memory_stream.h"
#include "foundation/obj_array.h"
#include "foundation/obj_registry.h"
#include "foundation/object_stream.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/ecr_rpt.h"
#include "framework/machine.h"

namespace queuetest {
namespace {

// A program class nobody registered for streaming.
class tUnstreamedPrg : public tEcrPrg {
    DECLARE_OBJ_CLASS(tUnstreamedPrg);
    tUnstreamedPrg() = default;
};
IMPLEMENT_OBJ_CLASS(tUnstreamedPrg, tEcrPrg)

std::string failureOf(const std::function<void()> &Work)
{
    // A run without an exception gives a text of its own, so a missing failure shows up as a plain
    // text mismatch in the calling test.
    try {
        Work();
    } catch (const std::exception &e) {
        return e.what();
    }
    return "no failure";
}

class Actions : public CommsTest {
protected:
    // Two machines let a test carry a report or an action from one machine's model to the other's.
    Actions()
    {
        addMachine("M1", "Direct to COM1");
        addMachine("M2", "Direct to COM2");
    }
};

TEST_F(Actions, TitlesNamesAndTexts)
{
    const std::unique_ptr<tMachine> m = machine("M1");
    tEcr &ecr = *m->GetEcr();
    const std::unique_ptr<tActn> base = tActn::CreateActn(tActn::ClassRef(), nullptr, ecr);
    const std::unique_ptr<tActn> send = tActn::CreateActn(tActnPrgSnd::ClassRef(), nullptr, ecr);
    const std::unique_ptr<tActn> save = tActn::CreateActn(tActnPrgRec::ClassRef(), m.get(), ecr);
    // The save action gets a program, whose name DispTitle then appends. The send action stays
    // without one, so its display title is the bare title.
    static_cast<tActnPrg &>(*save).SetPrg(*ecr.Prg(1));
    const std::unique_ptr<tActn> poll = reportAction(*m, "tEcrRptSam5100Financial");
    struct Case {
        tActn *actn;
        const char *title;
        std::string disp;
    } cases[] = {
        {base.get(), "UNDEFINED", "UNDEFINED"},
        {send.get(), "PROGRAM SEND", "PROGRAM SEND"},
        {save.get(), "PROGRAM RECEIVE", "PROGRAM RECEIVE - " + ecr.Prg(1)->PrgName()},
        {poll.get(), "REPORT POLL", "REPORT POLL - Financial"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.actn->GetTitle(), c.title);
        EXPECT_EQ(c.actn->DispTitle(), c.disp);
    }
    // The base action was created with a null machine and still takes its model name and class
    // from the register passed in.
    EXPECT_EQ(base->ModelName, ecr.GetModelName());
    EXPECT_EQ(base->EcrClass, ecr.ClassType());
    EXPECT_EQ(base->Machine, nullptr);
    ASSERT_NE(save->Machine, nullptr);
    EXPECT_EQ(save->Machine->MachineId, "M1");
    EXPECT_FALSE(send->EditActn());
    EXPECT_FALSE(send->HasOwner());
}

TEST(Texts, CodesAndIds)
{
    const char *commTypes[] = {"Initializing",   "Get Single Prog",     "Get Selected Progs",
                               "Get All Progs",  "Send Single Prog",    "Send Selected Progs",
                               "Send All Progs", "Get Single Report",   "Script",
                               "",               ""};
    for (int code = 0; code <= 10; ++code)
        EXPECT_EQ(CommTypeText(code), commTypes[code]) << code;
    EXPECT_EQ(CommTypeText(-1), "");
    // The index is the message code. Codes 6 and 7 share one text, code 2 has none, and 11 lies
    // one past the last message, where the text must be empty.
    const char *results[] = {"Initial", "Failed",      "",        "Successful", "Done",        "Cancelled",
                             "User Cancel", "User Cancel", "Timeout", "Busy",       "TAPI CLOSED", ""};
    for (int code = 0; code <= 11; ++code)
        EXPECT_EQ(PollResultText(code), results[code]) << code;
    EXPECT_EQ(PollResultText(MpmSuccessfull), "Successful");

    // Code 9 is a gap inside the range and 15 lies past the last text; both fall back to the same
    // "Undefined" as code 0.
    const char *statuses[] = {"Undefined", "Logon",  "Polling", "User Cancel", "Failed",
                              "Pending",   "Active", "Busy",    "Successful",  "Undefined",
                              "Retry",     "Device Busy", "Phone Busy", "Logon Successful",
                              "Success With Retry", "Undefined"};
    for (int code = 0; code <= 15; ++code)
        EXPECT_EQ(tHistory::StatusText(code), statuses[code]) << code;

    // The width is a minimum and the sign is dropped: -7 gives "000007", while the seven digits of
    // 1234567 come through uncut.
    struct Pad {
        long long number;
        const char *text;
    } pads[] = {{42, "000042"}, {-7, "000007"}, {1234567, "1234567"}, {0, "000000"}, {999999, "999999"}};
    for (const Pad &p : pads)
        EXPECT_EQ(ZeroPad(p.number, 6), p.text) << p.number;
}

TEST_F(Actions, SetRptStoresACopyInTheMachinesModelAndTheCallerKeepsItsOwn)
{
    const std::unique_ptr<tMachine> m1 = machine("M1");
    const std::unique_ptr<tMachine> m2 = machine("M2");
    tEcrRpt &theirs = *m2->GetEcr()->FindRpt("tEcrRptSam5100Financial");
    // The value 77 is set on M2's report, so finding it in the action's report below proves that
    // the options were copied along with the class.
    theirs.SetIntOpt(3, 77);
    const std::unique_ptr<tActn> actn = tActn::CreateActn(tActnRpt::ClassRef(), m1.get(), *m1->GetEcr());
    auto &rpt = static_cast<tActnRpt &>(*actn);
    rpt.SetRpt(theirs);
    ASSERT_NE(rpt.Rpt, nullptr);
    EXPECT_NE(rpt.Rpt, &theirs);
    EXPECT_EQ(rpt.Rpt->GetIntOpt(3), 77);
    EXPECT_EQ(rpt.Rpt->Owner(), rpt.Machine->GetEcr());
    EXPECT_EQ(theirs.Owner(), m2->GetEcr());
    EXPECT_TRUE(rpt.HasOwner());

    // The copy needs a machine's model to own it, so SetRpt must throw when the action was created
    // without a machine.
    const std::unique_ptr<tActn> noMachine = tActn::CreateActn(tActnRpt::ClassRef(), nullptr, *m1->GetEcr());
    EXPECT_ANY_THROW(static_cast<tActnRpt &>(*noMachine).SetRpt(theirs));
}

TEST_F(Actions, EventStreamIsTheThirteenValuesThenTheOneItemActionList)
{
    const std::unique_ptr<tMachine> m = machine("M1");
    const std::unique_ptr<tActn> actn = reportAction(*m, "tEcrRptSam5100Financial");
    std::unique_ptr<tHistoryEvent> event = tHistoryEvent::CreateEvent(true, "Night", "Z Reports", "M1",
                                                                      "Direct to COM1", *actn, nullptr);
    // Fixed values replace those the event was created with where the bytes would otherwise vary
    // from run to run or be hard to tell apart.
    event->HisEvId = "000042";
    event->EventTime = 2.0;
    event->DefRetryCount = 0;
    event->Status = HesRetry;
    event->State = HesLogonSuccessful;
    // This time has no counterpart in the expected bytes: the one time among the event's values is
    // EventTime, so LastTry is not streamed.
    event->LastTry = 5.0;
    const tEcrRpt &rpt = *static_cast<tActnRpt *>(event->GetActn())->Rpt;

    // The same four-byte mark opens each nested object: the event, its list, the action and the
    // report. The object's class name follows it each time.
    Bytes expected = hex("54 50 46 30");
    expected += streamText("tHistoryEvent");
    expected += hex("01 00");
    for (const char *s : {"000042", "M1", "Direct to COM1"})
        expected += streamText(s);
    expected += hex("09");
    for (const char *s : {"Night", "Z Reports"})
        expected += streamText(s);
    // State goes out before Status: 0D is 13, the code of "Logon Successful", and 0A is 10, the
    // code of "Retry". The zero after them is DefRetryCount.
    expected += hex("02 0D  02 0A  02 00  02 FF");
    expected += hex("05 00 00 00 00 00 00 00 80 00 40");
    expected += streamText("Direct to COM1");
    // The action list: TArray of tActnRpt, "CompareActns", count 1, capacity 1, step 1, sorted.
    expected += hex("54 50 46 30");
    expected += streamText("TArray");
    expected += hex("01 00");
    expected += streamText("tActnRpt");
    expected += streamText("CompareActns");
    expected += hex("02 01  02 01  02 01  09");
    // The action: ModelName, the model class, then the report's own stream
    // (LastRead, ten 64-bit and ten integer options).
    expected += hex("54 50 46 30");
    expected += streamText("tActnRpt");
    expected += hex("01 00");
    expected += streamText("5100");
    expected += streamText("tEcrSam510037");
    expected += hex("54 50 46 30");
    expected += streamText("tEcrRptSam5100Financial");
    expected += hex("01 00");
    // LastRead and the ten 64-bit options make eleven zero values, all in the same ten-byte
    // floating-point form behind a type byte.
    for (int i = 0; i < 11; ++i)
        expected += hex("05 00 00 00 00 00 00 00 00 00 00");
    expected += hex("02 00 02 00 02 00 02 01 02 10 02 00 02 00 02 00 02 00 02 00");
    EXPECT_EQ(hexOf(streamOf(event.get())), hexOf(expected));
    EXPECT_EQ(rpt.Owner(), event->GetActn()->Machine->GetEcr());
}

TEST_F(Actions, AReadActionJoinsTheMachineNamedWhileItIsRead)
{
    const std::unique_ptr<tMachine> m = machine("M1");
    const std::unique_ptr<tActn> actn = reportAction(*m, "tEcrRptSam5100Financial");

    // An id that matches no machine is no error: the clone still has its report, but neither the
    // action nor the report gets an owner.
    const std::unique_ptr<tActn> unknown = actn->CloneFor("NOPE");
    EXPECT_EQ(unknown->Machine, nullptr);
    ASSERT_NE(static_cast<tActnRpt &>(*unknown).Rpt, nullptr);
    EXPECT_FALSE(unknown->HasOwner());

    const std::unique_ptr<tActn> none = actn->CloneFor("");
    EXPECT_EQ(none->Machine, nullptr);

    const std::unique_ptr<tActn> known = actn->CloneFor("M2");
    ASSERT_NE(known->Machine, nullptr);
    EXPECT_EQ(known->Machine->MachineId, "M2");
    EXPECT_EQ(static_cast<tActnRpt &>(*known).Rpt->Owner(), known->Machine->GetEcr());

    // Both marks must be gone once the clones are read, or the next action read could join a
    // machine meant for an earlier one.
    EXPECT_EQ(ActionMachineId(), "");
    EXPECT_FALSE(ActionReaderBusy());
}

TEST_F(Actions, AnEventThatCannotBeReadFailsAndLeavesNoFlagSet)
{
    const std::unique_ptr<tMachine> m = machine("M1");
    const std::unique_ptr<tActn> actn = reportAction(*m, "tEcrRptSam5100Financial");
    std::unique_ptr<tHistoryEvent> event =
        tHistoryEvent::CreateEvent(false, "User", "Prompted", "M1", "Direct to COM1", *actn, nullptr);
    Bytes cut = streamOf(event.get());
    // The stream ends with the report's ten integer options at two bytes each, so cutting 20 bytes
    // makes the read run out inside the report.
    cut.resize(cut.size() - 20);

    // An action list of another class (a stream may pair any names).
    delete event->Actions;
    // Actions is a plain pointer, so the old list had to be deleted by hand before this
    // assignment. The new list announces tMachine as its item class, which an event must refuse.
    event->Actions = new TArray(tMachine::ClassRef(), FindCompareFunc("CompareActns"), 1, 1);
    // The list gets a clone because m goes on owning the original machine.
    event->Actions->Add(CloneAs(m.get()));
    const Bytes foreign = streamOf(event.get());

    for (const Bytes &bytes : {cut, foreign}) {
        TObjectStream stream(new TMemoryStream(std::string(bytes.begin(), bytes.end())));
        // The delete matters only if the read wrongly succeeds: the object is then freed while the
        // test reports the missing exception.
        EXPECT_ANY_THROW(delete stream.ReadObject());
        EXPECT_FALSE(ActionReaderBusy());
        EXPECT_EQ(ActionMachineId(), "");
    }
}

TEST_F(Actions, AProgramThatCannotBeWrittenNamesTheAction)
{
    const std::unique_ptr<tMachine> m = machine("M1");
    struct Case {
        TClass cls;
        const char *failure;
    } cases[] = {
        {tActnPrgSnd::ClassRef(), "Could not write prog (send action)"},
        {tActnPrgRec::ClassRef(), "Could not write prog (save)"},
    };
    for (const Case &c : cases) {
        const std::unique_ptr<tActn> actn = tActn::CreateActn(c.cls, nullptr, *m->GetEcr());
        // The program's class has no registered writer, so streaming fails at the program, after
        // the action itself was found writable.
        static_cast<tActnPrg &>(*actn).Prg = CreateComponent<tUnstreamedPrg>(nullptr);
        EXPECT_EQ(failureOf([&] { streamOf(actn.get()); }), c.failure);
        // The same failure inside an event comes out with the event's wording, which replaces the
        // text that named the kind of action.
        tHistoryEvent event;
        event.Actions = new TArray(c.cls, FindCompareFunc("CompareActns"), 1, 1);
        // The release hands the action to the list, so no unique_ptr is left to free it a second
        // time.
        event.Actions->Add(tActn::CreateActn(c.cls, nullptr, *m->GetEcr()).release());
        static_cast<tActnPrg &>(*event.GetActn()).Prg = CreateComponent<tUnstreamedPrg>(nullptr);
        EXPECT_EQ(failureOf([&] { streamOf(&event); }), "could not write action");
    }
}

TEST_F(Actions, SelectActnChoosesAgainOrCancelsWithoutAPicker)
{
    const std::unique_ptr<tMachine> m = machine("M1");
    tEcr &ecr = *m->GetEcr();

    std::unique_ptr<tActn> actn;
    // With no action to start from and no action picker set, there is nothing to choose again and
    // the pointer stays null.
    tActn::SelectActn(m.get(), actn, ecr);
    EXPECT_EQ(actn, nullptr);

    actn = tActn::CreateActn(tActnRpt::ClassRef(), nullptr, ecr);
    // An existing action is chosen again by its own kind: the report picker's answer leads to a
    // report action that shows "Financial".
    pickers_.report = "Financial";
    tActn::SelectActn(m.get(), actn, ecr);
    ASSERT_NE(actn, nullptr);
    EXPECT_EQ(actn->DispTitle(), "REPORT POLL - Financial");

    // Without an answer from the report picker the choice counts as cancelled, and the action held
    // before is dropped, not kept.
    pickers_.report.clear();
    tActn::SelectActn(m.get(), actn, ecr);
    EXPECT_EQ(actn, nullptr);

    std::vector<TClass> offered;
    // The picker receives the classes on offer and hands back its choice through Chosen; returning
    // true accepts it.
    SetActionPicker([&](tEcr &, const std::string &MachineId, const std::vector<TClass> &Classes,
                        std::unique_ptr<tActn> &Chosen) {
        offered = Classes;
        EXPECT_EQ(MachineId, "M1");
        Chosen = tActn::CreateActn(tActnPrgSnd::ClassRef(), nullptr, ecr);
        return true;
    });
    tActn::SelectActn(m.get(), actn, ecr);
    // The picker is shared by the program and refers to locals of this test, so it is removed
    // before the ASSERT below can leave the function early.
    SetActionPicker(nullptr);
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[0], tActnPrgSnd::ClassRef());
    EXPECT_EQ(offered[2], tActnRpt::ClassRef());
    ASSERT_NE(actn, nullptr);
    EXPECT_EQ(actn->GetTitle(), "PROGRAM SEND");
}

} // namespace
} // namespace queuetest
