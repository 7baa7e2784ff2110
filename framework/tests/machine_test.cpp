#include <gtest/gtest.h>

#include <memory>

#include "foundation/obj_exceptions.h"
#include "foundation/object_stream.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/errors.h"
#include "framework/machine.h"
#include "framework/tests/test_model.h"

namespace fwtest {
namespace {

Bytes &operator+=(Bytes &a, const Bytes &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::unique_ptr<tMachine> newMachine(const std::string &id)
{
    auto m = std::make_unique<tMachine>();
    m->MachineId = id;
    m->SetEcr(CreateComponent<tTestEcr>(nullptr));
    return m;
}

class MachineTest : public FrameworkTest {
protected:
    void store(const tMachine &m)
    {
        OpenMachineFile();
        MachineFile()->SetCurrent(&m);
        MachineFile()->Insert();
    }
};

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
    expected += hex("54 50 46 30");
    expected += streamText("tTestEcr");
    const Bytes bytes = streamOf(m.get());
    ASSERT_GE(bytes.size(), expected.size());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + long(expected.size())), expected);

    m->GetEcr()->Prg(2)->SetProgramID("Other");
    m->GetEcr()->Prg(1)->SetLastSvd(45000.5);
    std::unique_ptr<tMachine> back(static_cast<tMachine *>(readBytes(streamOf(m.get()))));
    EXPECT_EQ(streamOf(back.get()), streamOf(m.get()));
    EXPECT_EQ(back->SwitchType, "4 Port");
    EXPECT_EQ(back->Currency, 2);
    ASSERT_NE(back->GetEcr(), nullptr);
    EXPECT_EQ(back->GetEcr()->Owner(), back.get());
    EXPECT_EQ(back->GetEcr()->Prg(2)->GetProgramID(), "Other");
    EXPECT_EQ(back->GetEcr()->Prg(1)->LastSvd(), 45000.5);
    EXPECT_EQ(back->GetEcr()->Rpt(1)->Owner(), back->GetEcr());
}

TEST_F(MachineTest, ACurrencyOutsideAByteFailsTheRead)
{
    auto m = newMachine("M1");
    m->Currency = 2;
    Bytes bytes = streamOf(m.get());
    // The 15th value: the byte after the City text "".
    Bytes good = hex("02 02 02 00");
    const auto at = std::search(bytes.begin(), bytes.end(), good.begin(), good.end());
    ASSERT_NE(at, bytes.end());
    const long offset = at - bytes.begin();
    bytes.erase(bytes.begin() + offset, bytes.begin() + offset + 2);
    const Bytes big = hex("03 2C 01");
    bytes.insert(bytes.begin() + offset, big.begin(), big.end());
    EXPECT_THROW(readBytes(bytes), ERangeError);
}

TEST_F(MachineTest, AnUnreadableModelBecomesAnEmptyBaseModel)
{
    auto m = std::make_unique<tMachine>();
    m->MachineId = "M1";
    Bytes bytes = streamOf(m.get());
    bytes.resize(bytes.size() - 15);   // the nil marker
    bytes += hex("54 50 46 30");
    bytes += streamText("tNoSuchModel");
    std::unique_ptr<tMachine> back(static_cast<tMachine *>(readBytes(bytes)));
    ASSERT_NE(back->GetEcr(), nullptr);
    EXPECT_EQ(back->GetEcr()->ClassName(), "tEcr");
    EXPECT_EQ(back->GetEcr()->PrgCount(), 0);
    EXPECT_NE(back->GetEcr()->Prgs, nullptr);
}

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

TEST_F(MachineTest, FindMachineHandsOutCopiesAndAnswersTheSameIdFromItsCache)
{
    store(*newMachine("M1"));
    std::unique_ptr<tMachine> a(FindMachine("M1")), b(FindMachine("M1"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a.get(), b.get());
    EXPECT_NE(a->GetEcr(), b->GetEcr());

    MachineFile()->SetIndexName("MachineId");
    MachineFile()->SetCurrent(a.get());
    ASSERT_TRUE(MachineFile()->FindKey());
    MachineFile()->Delete();
    std::unique_ptr<tMachine> cached(FindMachine("M1"));
    EXPECT_NE(cached, nullptr);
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

    ForgetCachedMachine("M2");
    EXPECT_NE(std::unique_ptr<tMachine>(FindMachine("M1")), nullptr);
    ForgetCachedMachine("M1");
    EXPECT_EQ(FindMachine("M1"), nullptr);
    EXPECT_FALSE(MachineFileBusy());
}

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

TEST_F(MachineTest, LoadMachineIdsListsEachIdOnce)
{
    store(*newMachine("Beta"));
    store(*newMachine("alpha"));
    store(*newMachine("ALPHA"));
    std::vector<std::string> ids{"stale"};
    LoadMachineIds(ids);
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_NE(std::find(ids.begin(), ids.end(), "Beta"), ids.end());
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
    CloseMachineFile();
    std::unique_ptr<tMachine> fromFile(FindMachine("M1"));
    EXPECT_EQ(fromFile->StoreNumber, 77);
    std::unique_ptr<tMachine> other(FindMachine("M2"));
    EXPECT_EQ(other->StoreNumber, 0);
}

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
    EXPECT_EQ(FindMachine("M1"), nullptr);
    std::unique_ptr<tMachine> other(FindMachine("M2"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->StoreNumber, 0);
    std::vector<std::string> ids;
    LoadMachineIds(ids);
    EXPECT_EQ(ids, std::vector<std::string>{"M2"});
}

TEST_F(MachineTest, TheBusyFlagIsReleasedWhenAnOperationFails)
{
    OpenMachineFile();
    EXPECT_ANY_THROW(UpdateCurrentMachine(*MachineFile()));
    EXPECT_FALSE(MachineFileBusy());
    EXPECT_EQ(FindMachine("nobody"), nullptr);
}

TEST_F(MachineTest, PickAndMaintainGoThroughThePickers)
{
    EXPECT_EQ(PickMachine(0), nullptr);
    ScriptedPickers pickers;
    EXPECT_EQ(PickMachine(1), nullptr);
    EXPECT_NE(MachineFile(), nullptr);
    EXPECT_FALSE(newMachine("M1")->DoMaint(1, {}));
}

} // namespace
} // namespace fwtest
