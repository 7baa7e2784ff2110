/*
 * Checks how a machine and the ECR model it owns are streamed to bytes and back, and how the
 * machine file stores, finds, updates, lists and deletes machines. The streaming tests build a
 * machine in memory, change its bytes or its model, and read the result back. The file tests first
 * insert machines through the fixture's store and then go through FindMachine, Update,
 * DeleteMachine or LoadMachineIds. FindMachine keeps a cached copy between calls, so the order of
 * lookups and deletions inside a test matters. Several tests also expect MachineFileBusy to be
 * false after an operation, whether it succeeded or threw.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/obj_exceptions.h"
#include "foundation/object_stream.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/errors.h"
#include "framework/machine.h"
#include "framework/tests/test_model.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace fwtest {
namespace {

// Lets the tests build an expected stream piece by piece. b must be a different vector from a,
// because insert may not take a range of its own target.
Bytes &operator+=(Bytes &a, const Bytes &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::unique_ptr<tMachine> newMachine(const std::string &id)
{
    auto m = std::make_unique<tMachine>();
    m->MachineId = id;
    // The model is created without an owner and handed to the machine here; the tests never free
    // it themselves.
    m->SetEcr(CreateComponent<tTestEcr>(nullptr));
    return m;
}

class MachineTest : public FrameworkTest {
protected:
    void store(const tMachine &m)
    {
        OpenMachineFile();
        // The file writes whichever object is current, so SetCurrent has to come before Insert.
        MachineFile()->SetCurrent(&m);
        MachineFile()->Insert();
    }
};

// The expected bytes are put together by hand, so a change in field order or integer width shows
// up here even if writing and reading still agree with each other.
TEST_F(MachineTest, StreamsItsFieldsInTheStoredOrderThenTheModel)
{
    auto m = newMachine("M1");
    m->CommPort = "Direct to COM2";
    m->BaudRate = 9600;
    m->ROMVersion = "R";
    m->StoreNumber = 12;
    m->MachineNumber = 3;
    m->DialStr = "555";
    m->ProgramID = "Store2";
    m->Contact1 = "Ann";
    m->Contact2 = "Bob";
    m->SwitchNumber = 4;
    m->Address = "1 Main St";
    m->State = "NY";
    m->City = "Troy";
    m->Currency = 2;
    m->Zip = 12180;
    m->Phone = "(518)555-1212";
    m->Fax = "(518)555-1313";
    m->SwitchType = "4 Port";
    Bytes expected = hex("54 50 46 30");
    expected += streamText("tMachine");
    expected += hex("01 00");
    expected += streamText("M1");
    expected += streamText("Direct to COM2");
    // An integer is a width tag and then its bytes, lowest first: 03 marks two bytes and 9600 is
    // 0x2580, giving 80 25. Small values take tag 02 and one byte, as 12 does with 02 0C.
    expected += hex("03 80 25");
    expected += streamText("R");
    expected += hex("02 0C 02 03");
    for (const char *s : {"555", "Store2", "Ann", "Bob"})
        expected += streamText(s);
    expected += hex("02 04");
    for (const char *s : {"1 Main St", "NY", "Troy"})
        expected += streamText(s);
    expected += hex("02 02 03 94 2F");
    for (const char *s : {"(518)555-1212", "(518)555-1313", "4 Port"})
        expected += streamText(s);
    // The model follows the last field as an object of its own, with the same four opening bytes
    // and then its class name.
    expected += hex("54 50 46 30");
    expected += streamText("tTestEcr");
    const Bytes bytes = streamOf(m.get());
    // Only the start of the stream is compared, up to the model's class name. The size is asserted
    // first, because the next line would otherwise step past the end of bytes.
    ASSERT_GE(bytes.size(), expected.size());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + long(expected.size())), expected);

    // One program and one date mark are changed from their defaults, so the round trip below shows
    // that the model's contents travel too and not just its class.
    m->GetEcr()->Prg(2)->SetProgramID("Other");
    m->GetEcr()->Prg(1)->SetLastSvd(45000.5);
    std::unique_ptr<tMachine> back(static_cast<tMachine *>(readBytes(streamOf(m.get()))));
    EXPECT_EQ(streamOf(back.get()), streamOf(m.get()));
    EXPECT_EQ(back->SwitchType, "4 Port");
    EXPECT_EQ(back->Currency, 2);
    ASSERT_NE(back->GetEcr(), nullptr);
    // Ownership is not part of the expected bytes above; reading has to set it up again, from
    // machine to model and from model to report.
    EXPECT_EQ(back->GetEcr()->Owner(), back.get());
    EXPECT_EQ(back->GetEcr()->Prg(2)->GetProgramID(), "Other");
    EXPECT_EQ(back->GetEcr()->Prg(1)->LastSvd(), 45000.5);
    EXPECT_EQ(back->GetEcr()->Rpt(1)->Owner(), back->GetEcr());
}

// Currency is written as a general integer, so the stream can carry a value the field cannot hold.
// The read has to throw ERangeError rather than cut the value down.
TEST_F(MachineTest, ACurrencyOutsideAByteFailsTheRead)
{
    auto m = newMachine("M1");
    m->Currency = 2;
    Bytes bytes = streamOf(m.get());
    // The 15th value: the byte after the City text "".
    Bytes good = hex("02 02 02 00");
    // Currency 2 followed by Zip 0 gives the four bytes searched for. Only the first two, the
    // currency, are replaced.
    const auto at = std::search(bytes.begin(), bytes.end(), good.begin(), good.end());
    ASSERT_NE(at, bytes.end());
    const long offset = at - bytes.begin();
    bytes.erase(bytes.begin() + offset, bytes.begin() + offset + 2);
    // Tag 03 with 2C 01 is 0x012C, or 300, which is above the 255 a byte can hold.
    const Bytes big = hex("03 2C 01");
    bytes.insert(bytes.begin() + offset, big.begin(), big.end());
    EXPECT_THROW(readBytes(bytes), ERangeError);
}

// A model class that is not known must not cost the user the machine: the read still returns it,
// with a plain tEcr that has no programs but does have its Prgs list.
TEST_F(MachineTest, AnUnreadableModelBecomesAnEmptyBaseModel)
{
    auto m = std::make_unique<tMachine>();
    m->MachineId = "M1";
    Bytes bytes = streamOf(m.get());
    // The machine has no model, so its stream ends in a marker of 15 bytes. Cutting it off makes
    // room for the start of an object whose class name is not registered.
    bytes.resize(bytes.size() - 15);   // the nil marker
    bytes += hex("54 50 46 30");
    bytes += streamText("tNoSuchModel");
    std::unique_ptr<tMachine> back(static_cast<tMachine *>(readBytes(bytes)));
    ASSERT_NE(back->GetEcr(), nullptr);
    EXPECT_EQ(back->GetEcr()->ClassName(), "tEcr");
    EXPECT_EQ(back->GetEcr()->PrgCount(), 0);
    EXPECT_NE(back->GetEcr()->Prgs, nullptr);
}

// The copy gets a model of class tTestModelV1 although a tTestModel went in, and that model
// arrives with its one program and with the copy as its owner.
TEST_F(MachineTest, AModelLevelObjectIsRebuiltAsItsDefaultRom)
{
    auto m = std::make_unique<tMachine>();
    m->MachineId = "M1";
    m->SetEcr(CreateComponent<tTestModel>(nullptr));
    std::unique_ptr<tMachine> back(CloneAs(m.get()));
    ASSERT_NE(back->GetEcr(), nullptr);
    EXPECT_EQ(back->GetEcr()->ClassName(), "tTestModelV1");
    EXPECT_EQ(back->GetEcr()->PrgCount(), 1);
    EXPECT_EQ(back->GetEcr()->Owner(), back.get());
}

// Two lookups of one id give separate machines with separate models, so a caller may change or
// free one without touching the other.
TEST_F(MachineTest, FindMachineHandsOutCopiesAndAnswersTheSameIdFromItsCache)
{
    store(*newMachine("M1"));
    std::unique_ptr<tMachine> a(FindMachine("M1")), b(FindMachine("M1"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a.get(), b.get());
    EXPECT_NE(a->GetEcr(), b->GetEcr());

    // The record is deleted through the file itself, which leaves FindMachine's cached copy in
    // place. FindKey searches by the current object, so the index and the object are set first.
    MachineFile()->SetIndexName("MachineId");
    MachineFile()->SetCurrent(a.get());
    ASSERT_TRUE(MachineFile()->FindKey());
    MachineFile()->Delete();
    std::unique_ptr<tMachine> cached(FindMachine("M1"));
    EXPECT_NE(cached, nullptr);
    // The id is compared with its case, so "m1" misses the cache and the file. That miss also
    // drops the cached M1, which is why the next lookup finds nothing.
    EXPECT_EQ(FindMachine("m1"), nullptr);
    EXPECT_EQ(FindMachine("M1"), nullptr);
    EXPECT_FALSE(MachineFileBusy());
}

TEST_F(MachineTest, ForgettingTheCachedCopyOfADeletedMachineLetsFindMachineSeeTheDeletion)
{
    store(*newMachine("M1"));
    store(*newMachine("M2"));
    std::unique_ptr<tMachine> found(FindMachine("M1"));
    MachineFile()->SetIndexName("MachineId");
    MachineFile()->SetCurrent(found.get());
    ASSERT_TRUE(MachineFile()->FindKey());
    MachineFile()->Delete();

    // Forgetting another id must leave the cached M1 alone; the lookup below still answers with
    // the deleted machine until M1 itself is forgotten.
    ForgetCachedMachine("M2");
    EXPECT_NE(std::unique_ptr<tMachine>(FindMachine("M1")), nullptr);
    ForgetCachedMachine("M1");
    EXPECT_EQ(FindMachine("M1"), nullptr);
    EXPECT_FALSE(MachineFileBusy());
}

// A program still on the default set comes back with the machine's ProgramID, as programs 1 and 3
// do with "Store2". Program 2 was given an id of its own and keeps it.
TEST_F(MachineTest, ProgramsOfTheDefaultSetTakeTheMachinesProgramSet)
{
    auto m = newMachine("M1");
    m->ProgramID = "Store2";
    m->GetEcr()->Prg(2)->SetProgramID("Own");
    store(*m);
    std::unique_ptr<tMachine> found(FindMachine("M1"));
    EXPECT_EQ(found->GetEcr()->Prg(1)->GetProgramID(), "Store2");
    EXPECT_EQ(found->GetEcr()->Prg(2)->GetProgramID(), "Own");
    EXPECT_EQ(found->GetEcr()->Prg(3)->GetProgramID(), "Store2");
}

// Ids stored (in this order) and the list LoadMachineIds makes of them: in
// the order of the case-sensitive key, each id once whatever its letters'
// case (Windows-1252 letters too), in the first spelling met.
struct IdsCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ between cases.
    const char *name;
    std::vector<std::string> stored;
    std::vector<std::string> listed;
};

// GoogleTest calls this to show the parameter; without it a failure would print the raw bytes of
// the struct.
void PrintTo(const IdsCase &c, std::ostream *os)
{
    *os << c.name;
}

class MachineIds : public MachineTest, public testing::WithParamInterface<IdsCase> {};

// In the Ascii case the key order is ALPHA, Beta, Gamma, alpha, beta, and the last two repeat ids
// already met. Key order is not byte order: 0xFF is listed before 0x8A. The literals are split
// before "1" because a hex escape would otherwise take that digit as its own.
INSTANTIATE_TEST_SUITE_P(
    LoadMachineIds, MachineIds,
    testing::Values(IdsCase{"Ascii", {"Beta", "alpha", "ALPHA", "beta", "Gamma"}, {"ALPHA", "Beta", "Gamma"}},
                    IdsCase{"SpelledApart", {"a", "B", "b", "A", "c"}, {"A", "B", "c"}},
                    // "é" and "É", "ÿ" and "Ÿ" (whose key sorts after "ÿ"), "š" and "Š"
                    IdsCase{"Cp1252Letters",
                            {"caf\xE9", "CAF\xC9", "Caf\xE9", "\xFF", "\x9F", "\x9A" "1", "\x8A" "1"},
                            {"CAF\xC9", "\xFF", "\x8A" "1"}},
                    // "÷" and "×" are no letters: two ids.
                    IdsCase{"Cp1252NonLetters", {"M\xF7", "M\xD7"}, {"M\xD7", "M\xF7"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_P(MachineIds, AreListedOnceInTheFirstSpelling)
{
    for (const std::string &id : GetParam().stored)
        store(*newMachine(id));
    // The list starts with an entry that must vanish, since LoadMachineIds replaces the contents
    // and does not add to them.
    std::vector<std::string> ids{"stale"};
    LoadMachineIds(ids);
    EXPECT_EQ(ids, GetParam().listed);
}

TEST_F(MachineTest, UpdateStoresOverTheSameIdAndFindAnswersWithIt)
{
    store(*newMachine("M1"));
    store(*newMachine("M2"));
    std::unique_ptr<tMachine> m(FindMachine("M1"));
    m->StoreNumber = 77;
    EXPECT_TRUE(m->Update());
    std::unique_ptr<tMachine> again(FindMachine("M1"));
    EXPECT_EQ(again->StoreNumber, 77);
    // The lookup before this could be answered from memory. Closing the machine file and finding
    // M1 again checks that the number outlives the open table.
    CloseMachineFile();
    std::unique_ptr<tMachine> fromFile(FindMachine("M1"));
    EXPECT_EQ(fromFile->StoreNumber, 77);
    std::unique_ptr<tMachine> other(FindMachine("M2"));
    EXPECT_EQ(other->StoreNumber, 0);
}

// After the deletion M2 is the only record left, so an Update that wrote to whatever record it
// stood on would damage M2. It has to return false, insert nothing and leave M2's StoreNumber at
// 0.
TEST_F(MachineTest, AMachineDeletedWhileItsCopyIsUpdatedStaysDeleted)
{
    store(*newMachine("M1"));
    store(*newMachine("M2"));
    std::unique_ptr<tMachine> copy(FindMachine("M1"));
    MachineFile()->SetIndexName("MachineId");
    MachineFile()->SetCurrent(copy.get());
    ASSERT_TRUE(MachineFile()->FindKey());
    MachineFile()->Delete();

    copy->StoreNumber = 99;
    EXPECT_FALSE(copy->Update());
    EXPECT_FALSE(MachineFileBusy());
    // The first FindMachine had cached M1, so a null answer here means the refused update dropped
    // that copy as well.
    EXPECT_EQ(FindMachine("M1"), nullptr);
    std::unique_ptr<tMachine> other(FindMachine("M2"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->StoreNumber, 0);
    std::vector<std::string> ids;
    LoadMachineIds(ids);
    EXPECT_EQ(ids, std::vector<std::string>{"M2"});
}

// Nothing has been stored or made current, so the update has no machine to work on and throws. The
// flag must be released on that path too, and the next lookup must work normally.
TEST_F(MachineTest, TheBusyFlagIsReleasedWhenAnOperationFails)
{
    OpenMachineFile();
    EXPECT_ANY_THROW(UpdateCurrentMachine(*MachineFile()));
    EXPECT_FALSE(MachineFileBusy());
    EXPECT_EQ(FindMachine("nobody"), nullptr);
}

// Replaces the stored object bytes of a machine, as damage would.
void setStoredObject(const std::string &id, const std::string &bytes)
{
    // Goes to the table directly instead of through MachineFile, so the bytes are written as
    // given, without a machine being streamed.
    db::Table table;
    table.SetDatabaseName(db::kDataAlias);
    table.SetTableName("Machine");
    table.Open();
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(table.FindKey({db::Value(id)}));
    table.Edit();
    table.FieldByName("Object").SetAsBytes(bytes);
    table.Post();
}

// Gives an empty string when no record has this id.
std::string storedObject(const std::string &id)
{
    db::Table table;
    table.SetDatabaseName(db::kDataAlias);
    table.SetTableName("Machine");
    table.Open();
    return table.FindKey({db::Value(id)}) ? table.FieldByName("Object").AsBytes() : std::string();
}

TEST_F(MachineTest, OneMachineThatDoesNotReadHidesNoOther)
{
    std::vector<std::string> stored;
    for (int i = 1; i <= 20; ++i) {
        // The zero in M01 to M09 makes key order equal to the order of storing, so the list can be
        // compared with stored directly.
        stored.push_back((i < 10 ? "M0" : "M") + std::to_string(i));
        store(*newMachine(stored.back()));
    }
    // M07's values end half way; M12 holds a cut copy of M03's bytes, which
    // reads as M03 (its model part is lost quietly).
    setStoredObject("M07", storedObject("M07").substr(0, 30));
    const std::string m03 = storedObject("M03");
    setStoredObject("M12", m03.substr(0, m03.size() - 12));
    // Kept to show at the end that neither listing nor finding rewrites a damaged record.
    const std::string damaged07 = storedObject("M07"), damaged12 = storedObject("M12");

    std::vector<std::string> ids, said;
    LoadMachineIds(ids, [&](const std::string &text) { said.push_back(text); });
    // The damaged machines stay in the list under their key; only the log tells that their objects
    // did not read.
    EXPECT_EQ(ids, stored);
    ASSERT_EQ(said.size(), 2u);
    // rfind with position 0 matches only at the start, so this tests the prefix and leaves the
    // reason after it open.
    EXPECT_EQ(said[0].rfind("Machine M07 could not be read: ", 0), 0u) << said[0];
    EXPECT_EQ(said[1], "Machine M12 could not be read: it holds machine M03");
    EXPECT_FALSE(MachineFileBusy());

    for (const std::string &id : stored) {
        SCOPED_TRACE(id);
        if (id == "M07" || id == "M12") {
            try {
                // Freed at once, so that a machine returned by mistake does not leak before the
                // failure is recorded.
                delete FindMachine(id);
                ADD_FAILURE() << "found";
            } catch (const plat::Exception &e) {
                EXPECT_EQ(e.Message().rfind("Machine " + id + " could not be read: ", 0), 0u) << e.Message();
            }
            EXPECT_FALSE(MachineFileBusy());
        } else {
            std::unique_ptr<tMachine> m(FindMachine(id));
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->MachineId, id);
        }
    }
    // Without a log the list says it through the dialogs; nothing is rewritten.
    LoadMachineIds(ids);
    EXPECT_EQ(dialogs_.messages().size(), 2u);
    EXPECT_EQ(storedObject("M07"), damaged07);
    EXPECT_EQ(storedObject("M12"), damaged12);

    // The damaged machine can go and be entered again.
    EXPECT_TRUE(DeleteMachine("M07"));
    // The second call finds no record and says so by returning false; it does not throw.
    EXPECT_FALSE(DeleteMachine("M07"));
    store(*newMachine("M07"));
    said.clear();
    LoadMachineIds(ids, [&](const std::string &text) { said.push_back(text); });
    EXPECT_EQ(ids, stored);
    EXPECT_EQ(said, std::vector<std::string>{"Machine M12 could not be read: it holds machine M03"});
    std::unique_ptr<tMachine> again(FindMachine("M07"));
    ASSERT_NE(again, nullptr);
}

// A pick returns null both before the scripted pickers are in place and with them in place but
// given no answer, and DoMaint then reports false.
TEST_F(MachineTest, PickAndMaintainGoThroughThePickers)
{
    EXPECT_EQ(PickMachine(0), nullptr);
    ScriptedPickers pickers;
    EXPECT_EQ(PickMachine(1), nullptr);
    // The test never calls OpenMachineFile itself, yet the machine file has to exist after a pick.
    EXPECT_NE(MachineFile(), nullptr);
    EXPECT_FALSE(newMachine("M1")->DoMaint(1, {}));
}

} // namespace
} // namespace fwtest
