#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/memory_stream.h"
#include "foundation/obj_array.h"
#include "foundation/obj_exceptions.h"
#include "foundation/obj_list.h"
#include "foundation/obj_registry.h"
#include "foundation/object_stream.h"
#include "foundation/tests/stream_test_util.h"
#include "foundation/tests/test_items.h"

namespace {

// Stands for the program base class of the model layer, which names the
// item class of a model's program array.
class tEcrPrg : public TObject {
    DECLARE_OBJ_CLASS(tEcrPrg);
    tEcrPrg() = default;
};
IMPLEMENT_OBJ_CLASS(tEcrPrg, TObject)

TCompareResult ComparePrgs(const TObject *, const TObject *) { return crEqual; }

class ObjectStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestItems();
        static const bool registered = [] {
            RegisterStreamable(tEcrPrg::ClassRef(), {[](TObject &, TObjectReader &) {}},
                               {[](const TObject &, TObjectWriter &) {}});
            RegisterCompareFunc("ComparePrgs", ComparePrgs);
            return true;
        }();
        (void)registered;
    }
    void TearDown() override { EXPECT_EQ(TTestItem::Live, 0) << "objects leaked or freed twice"; }
};

TEST_F(ObjectStreamTest, EmptyProgramArrayIsTheStoredFortyThreeBytes)
{
    TArray prgs(tEcrPrg::ClassRef(), ComparePrgs, 1, 1);
    const std::string expected = bytes({0x54, 0x50, 0x46, 0x30}) + tagged("TArray") + bytes({0x01, 0x00}) +
                                 tagged("tEcrPrg") + tagged("ComparePrgs") +
                                 bytes({0x02, 0x00, 0x02, 0x01, 0x02, 0x01, 0x09});
    ASSERT_EQ(expected.size(), 43u);
    EXPECT_EQ(hexOf(streamOf(&prgs)), hexOf(expected));

    std::unique_ptr<TObject> back(objectFrom(expected));
    ASSERT_TRUE(back && back->ClassType() == TArray::ClassRef());
    auto &array = static_cast<TArray &>(*back);
    EXPECT_EQ(array.ItemClass(), tEcrPrg::ClassRef());
    EXPECT_EQ(array.CompareFunc(), &ComparePrgs);
    EXPECT_EQ(array.Count(), 0);
    EXPECT_EQ(array.Capacity(), 1);
    EXPECT_EQ(array.Delta(), 1);
    EXPECT_TRUE(array.Sorted());
    EXPECT_TRUE(array.GetOwnsObjects());
}

TEST_F(ObjectStreamTest, NilIsTheSignatureAndTheNilName)
{
    const std::string nil = std::string("TPF0") + tagged("*NilObject*");
    EXPECT_EQ(hexOf(streamOf(nullptr)), hexOf(nil));
    EXPECT_EQ(objectFrom(nil), nullptr);
    EXPECT_EQ(CloneObject(nullptr), nullptr);
}

} // namespace
