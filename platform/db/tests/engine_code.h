#pragma once

#include "platform/db/errors.h"

// The code of the engine error `action` raises; 0 when it raises none.
template <typename Action>
int engineCode(Action action)
{
    try {
        action();
    } catch (const db::EDBEngineError &e) {
        return e.ErrorCode();
    }
    return 0;
}
