/*
 * Describes an index by a name, option bits and an ordered list of field names, and finds indexes
 * by name in a list. Each field name is wrapped in a TStringCombo because the list holds objects.
 */
#include "foundation/odb_index.h"

#include "foundation/obj_bucket.h"
#include "foundation/obj_compare_funcs.h"
#include "foundation/obj_list.h"

IMPLEMENT_OBJ_CLASS(TOdbIndex, TObject)

TOdbIndex::TOdbIndex() = default;

TOdbIndex::TOdbIndex(std::string name, TOdbIndexOptions options, const std::vector<std::string> &fieldNames)
    : FFields(std::make_unique<TUnorderedList>(TStringCombo::ClassRef(), CompareStringComboNoCase)),
      FOptions(options), FName(std::move(name))
{
    // Appending keeps the caller's order, which is the order of the key's fields.
    for (const std::string &fieldName : fieldNames)
        FFields->Append(new TStringCombo(fieldName, nullptr));
}

// Defined here because the unique_ptr needs the complete TUnorderedList to delete it.
TOdbIndex::~TOdbIndex() = default;

std::vector<std::string> TOdbIndex::FieldNames() const
{
    std::vector<std::string> names;
    // The list is null after default construction, until the stream reader fills it.
    if (FFields)
        FFields->ForEachMethod(0, [&names](TObject *item, std::int32_t) {
            names.push_back(static_cast<TStringCombo *>(item)->GetText());
        });
    return names;
}

TCompareResult CompareOdbIndex(const TObject *A, const TObject *B)
{
    return CompareStringsNoCase(static_cast<const TOdbIndex *>(A)->Name(), static_cast<const TOdbIndex *>(B)->Name());
}

std::vector<TOdbIndex *> OdbIndexItems(TUnorderedList &indexes)
{
    std::vector<TOdbIndex *> items;
    items.reserve(std::size_t(indexes.Count()));
    indexes.ForEachMethod(0, [&items](TObject *item, std::int32_t) { items.push_back(static_cast<TOdbIndex *>(item)); });
    return items;
}

TOdbIndex *FindOdbIndex(TUnorderedList &indexes, std::string_view name)
{
    // The first match in list order wins.
    for (TOdbIndex *index : OdbIndexItems(indexes))
        if (CompareStringsNoCase(index->Name(), name) == crEqual)
            return index;
    return nullptr;
}
