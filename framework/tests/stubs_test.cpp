#include <gtest/gtest.h>

#include <memory>

#include "foundation/memory_stream.h"
#include "foundation/obj_registry.h"
#include "foundation/object_stream.h"
#include "framework/machine.h"
#include "framework/stubs/sam600.h"
#include "framework/tests/test_model.h"

namespace fwtest {
namespace {

std::string streamOf(const TObject *obj)
{
    TObjectStream stream(new TMemoryStream);
    stream.WriteObject(obj);
    return std::string(stream.Stream().Bytes());
}

// The stream of obj with its own class name in place of another's: what a
// real class of the same name writes.
std::string asClass(std::string stream, const std::string &from, const std::string &to)
{
    // A name is stored behind its length byte, so "tEcr" is sought as 4 and "tEcr", which can't
    // match inside "tEcrPrg" with its 7. The first match alone is replaced, and replace throws if
    // there is none.
    const std::string a = std::string(1, char(from.size())) + from, b = std::string(1, char(to.size())) + to;
    stream.replace(stream.find(a), a.size(), b);
    return stream;
}

class StubTest : public FrameworkTest {};

TEST_F(StubTest, ModelsAreNamedAndListedAsTheFamiliesNameThem)
{
    const struct { TClass cls; const char *name; } models[] = {
        {tEcrSam600::ClassRef(), " 600"}};
    for (const auto &m : models) {
        std::unique_ptr<tEcr> ecr(static_cast<tEcr *>(CreateComponent(m.cls, nullptr)));
        EXPECT_EQ(ecr->ModelName(), m.name);
        EXPECT_EQ(ecr->MfgName(), "Samsung");
        EXPECT_EQ(FindStreamableClass(m.cls->Name), m.cls);
    }
    std::unique_ptr<tEcr> samsung(CreateComponent<tEcrSamsung>(nullptr));
    std::vector<TClass> classes;
    ASSERT_EQ(samsung->ModelsSupported(classes, 6), 1);
    EXPECT_EQ(classes[0], tEcrSam600::ClassRef());
}

TEST_F(StubTest, StandInsStreamExactlyAsTheRealClassesWill)
{
    std::unique_ptr<tEcr> rom(CreateComponent<tEcrSam600V034>(nullptr));
    std::unique_ptr<tEcr> base(CreateComponent<tEcr>(nullptr));
    EXPECT_EQ(streamOf(rom.get()), asClass(streamOf(base.get()), "tEcr", "tEcrSam600V034"));

    std::unique_ptr<tEcrPrg> broadcast(CreateComponent<tEcrPrgSam600IRCBroadcast>(nullptr));
    std::unique_ptr<tEcrPrg> plain(CreateComponent<tEcrPrg>(nullptr));
    // Both get the same id, which leaves the class name as the one difference.
    broadcast->SetProgramID("S");
    plain->SetProgramID("S");
    EXPECT_EQ(streamOf(broadcast.get()), asClass(streamOf(plain.get()), "tEcrPrg", "tEcrPrgSam600IRCBroadcast"));
}

TEST_F(StubTest, AMachineOfAStandInModelReadsBack)
{
    tMachine m;
    m.MachineId = "S1";
    m.SetEcr(CreateComponent<tEcrSam600V034>(nullptr));
    std::unique_ptr<tMachine> back(CloneAs(&m));
    ASSERT_NE(back->GetEcr(), nullptr);
    // The clone must hold the concrete ROM class, not a plain tEcr.
    EXPECT_EQ(back->GetEcr()->ClassName(), "tEcrSam600V034");
}

} // namespace
} // namespace fwtest
