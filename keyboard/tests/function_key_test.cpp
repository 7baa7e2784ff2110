/*
 * Checks the function key's defaults and maintain event, then how a key catalogue numbers and
 * sorts its titles.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "keyboard/function_key.h"
#include "keyboard/key_catalogue.h"

namespace {

TEST(FunctionKey, DefaultsAndMaintain)
{
    // Created without an owner, so the unique_ptr alone deletes it.
    std::unique_ptr<TFunctionKey> key(CreateComponent<TFunctionKey>(nullptr));
    EXPECT_EQ(key->Title, "");
    EXPECT_EQ(key->KeyNumber, 0);
    EXPECT_EQ(key->Pattern, 0);
    key->DoMaintain();   // no handler: nothing happens

    TObject *sender = nullptr;
    key->OnMaintain = [&](TObject *s) { sender = s; };
    key->DoMaintain();
    EXPECT_EQ(sender, key.get());
}

TEST(KeyCatalogue, SeriesAreNumberedRightAlignedAndSortedByTitleStably)
{
    EXPECT_EQ(NumberedTitle("NLU ", 7, 3), "NLU   7");
    EXPECT_EQ(NumberedTitle("NLU ", 169, 3), "NLU 169");
    EXPECT_EQ(NumberedTitle("NLU ", 1234, 3), "NLU 1234");   // wider than its places: whole
    EXPECT_EQ(NumberedTitle("Numeric ", 0, 0), "Numeric 0");
    EXPECT_EQ(NumberedTitle("NLU ", 5, 2, '0'), "NLU 05");

    TKeyCatalogue keys;
    // Three keys with codes from 67 and numbers from 9, padded to two places: "Macro  9" has 67
    // and "Macro 11" has 69.
    AddKeySeries(keys, {"Macro ", 3, 67, 9, 2});
    AddKeySeries(keys, {"NLU ", 2, 1, 9, 2, '0'});
    AddCatalogueKey(keys, "blank", 0);
    AddCatalogueKey(keys, "Blank", 1);
    AddCatalogueKey(keys, "Amount", 5);
    SortByTitle(keys);
    std::vector<std::string> titles;
    std::vector<int> codes;
    for (const auto &key : keys) {
        titles.push_back(key->Title);
        codes.push_back(key->KeyNumber);
    }
    // Case does not count in the order, and titles equal but for case stay as added: "blank" with
    // code 0 comes before "Blank" with 1.
    EXPECT_EQ(titles, (std::vector<std::string>{"Amount", "blank", "Blank", "Macro  9", "Macro 10", "Macro 11",
                                                "NLU 09", "NLU 10"}));
    EXPECT_EQ(codes, (std::vector<int>{5, 0, 1, 67, 68, 69, 1, 2}));
}

} // namespace
