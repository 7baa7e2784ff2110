/*
 * Starts a key empty and without a handler, and lets it call its handler with itself.
 */
#include "keyboard/function_key.h"

IMPLEMENT_OBJ_CLASS(TFunctionKey, TComponent)

void TFunctionKey::Create(TComponent *AOwner)
{
    TComponent::Create(AOwner);
    OnMaintain = nullptr;
    Title.clear();
    KeyNumber = 0;
    Pattern = 0;
}

void TFunctionKey::DoMaintain()
{
    if (OnMaintain)
        OnMaintain(this);
}
