#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/component.h"

// Handler of a function key's maintenance: receives the key as sender.
using TMaintainEvent = std::function<void(TObject *Sender)>;

// One programmable function key of a register: the name the user sees, its
// number in the register's function-key program and the kind of detail form
// that edits it. Function-key modules list these; keyboard forms build their
// function catalogue from them.
class TFunctionKey : public TComponent {
    DECLARE_OBJ_CLASS(TFunctionKey);

    void Create(TComponent *AOwner) override;
    // Fires OnMaintain with this key as sender; nothing without a handler.
    void DoMaintain();

    TMaintainEvent OnMaintain;
    std::string Title;
    int32_t KeyNumber = 0;
    int32_t Pattern = 0;

protected:
    TFunctionKey() = default;
};
