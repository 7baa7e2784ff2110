/*
 * Gives tests small streamable, comparable objects. RegisterTestItems ties the reader, the writer
 * and the compare function to the class.
 */
#include "foundation/tests/test_items.h"

#include "foundation/obj_registry.h"
#include "foundation/object_stream.h"

IMPLEMENT_OBJ_CLASS(TTestItem, TObject)
IMPLEMENT_OBJ_CLASS(TTestChild, TTestItem)
IMPLEMENT_OBJ_CLASS(TOtherItem, TObject)

TCompareResult CompareTestItems(const TObject *A, const TObject *B)
{
    return CompareIntegers(static_cast<const TTestItem *>(A)->Key, static_cast<const TTestItem *>(B)->Key);
}

namespace {

// Reads Key, then Tag, the order in which writeTestItem writes them; change both together or the
// values swap.
void readTestItem(TObject &obj, TObjectReader &reader)
{
    auto &item = static_cast<TTestItem &>(obj);
    item.Key = reader.ReadInteger();
    item.Tag = reader.ReadInteger();
}

void writeTestItem(const TObject &obj, TObjectWriter &writer)
{
    const auto &item = static_cast<const TTestItem &>(obj);
    writer.WriteInteger(item.Key);
    writer.WriteInteger(item.Tag);
}

} // namespace

void RegisterTestItems()
{
    // The static's initializer runs on the first call only, so repeated calls register nothing
    // twice.
    static const bool registered = [] {
        RegisterStreamable(TTestItem::ClassRef(), {readTestItem}, {writeTestItem});
        RegisterCompareFunc("CompareTestItems", CompareTestItems);
        return true;
    }();
    (void)registered;
}
