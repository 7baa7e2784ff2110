/*
 * Checks the run-time class records of the object hierarchy: the name, the parent link,
 * inheritance tests that climb the parents, and the factory pointer that makes blank instances.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/obj_array.h"
#include "foundation/obj_list.h"
#include "foundation/tests/test_items.h"

namespace {

TEST(ObjectTest, ClassReferencesNameTheirClassAndParent)
{
    TTestChild child(1);
    EXPECT_EQ(child.ClassName(), "TTestChild");
    EXPECT_EQ(child.ClassType(), TTestChild::ClassRef());
    EXPECT_EQ(TTestChild::ClassRef()->Parent, TTestItem::ClassRef());
    EXPECT_TRUE(child.InheritsFrom(TTestItem::ClassRef()));
    EXPECT_TRUE(child.InheritsFrom(TObject::ClassRef()));
    EXPECT_FALSE(child.InheritsFrom(TOtherItem::ClassRef()));
    // A null class is a legal argument and answers false.
    EXPECT_FALSE(child.InheritsFrom(nullptr));
    EXPECT_FALSE(TTestItem::ClassRef()->InheritsFrom(TTestChild::ClassRef()));
    EXPECT_TRUE(TCircularList::ClassRef()->InheritsFrom(TNodeContainer::ClassRef()));
}

TEST(ObjectTest, FactoriesMakeBlankInstancesOfConcreteClasses)
{
    std::unique_ptr<TObject> blank(TArray::ClassRef()->Factory());
    EXPECT_EQ(blank->ClassType(), TArray::ClassRef());
    EXPECT_EQ(static_cast<TArray &>(*blank).Count(), 0);
    // Abstract classes carry a null factory, so code that creates objects through a class record
    // has to test the pointer before calling it.
    EXPECT_EQ(TContainer::ClassRef()->Factory, nullptr);
    EXPECT_EQ(TNodeContainer::ClassRef()->Factory, nullptr);
    std::unique_ptr<TObject> item(TTestChild::ClassRef()->Factory());
    EXPECT_EQ(item->ClassName(), "TTestChild");
}

} // namespace
