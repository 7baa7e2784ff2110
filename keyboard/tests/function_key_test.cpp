#include <gtest/gtest.h>
#include <memory>

#include "keyboard/function_key.h"

namespace {

TEST(FunctionKey, DefaultsAndMaintain)
{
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

} // namespace
