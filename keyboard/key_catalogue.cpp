/*
 * Builds a catalogue of owned keys, a series being added key by key with padded numbers.
 */
#include "keyboard/key_catalogue.h"

#include <algorithm>

#include "foundation/obj_compare.h"
#include "keyboard/function_key.h"

std::string NumberedTitle(const std::string &Prefix, long long Number, int Width, char Fill)
{
    std::string n = std::to_string(Number);
    // Number 7 in 3 places filled with '0' gives "007"; 1234 is longer and stays whole.
    if (int(n.size()) < Width)
        n.insert(0, std::size_t(Width) - n.size(), Fill);
    return Prefix + n;
}

void AddCatalogueKey(TKeyCatalogue &Keys, const std::string &Title, std::int32_t Code)
{
    Keys.emplace_back(CreateComponent<TFunctionKey>(nullptr));
    Keys.back()->Title = Title;
    Keys.back()->KeyNumber = Code;
}

void AddKeySeries(TKeyCatalogue &Keys, const TKeySeries &Series)
{
    for (int i = 0; i < Series.Count; ++i)
        AddCatalogueKey(Keys, NumberedTitle(Series.Prefix, Series.FirstNumber + i, Series.Width, Series.Fill),
                        Series.FirstCode + i);
}

void SortByTitle(TKeyCatalogue &Keys)
{
    // Sorting moves the owning pointers, not the keys: raw key pointers stay valid, but catalogue
    // indexes change.
    std::stable_sort(Keys.begin(), Keys.end(), [](const auto &A, const auto &B) {
        return CompareStringsNoCase(A->Title, B->Title) == crLess;
    });
}
