#include "framework/pickers.h"

namespace {
TPickers *installed = nullptr;
}

TPickers *Pickers()
{
    return installed;
}

TPickers *SetPickers(TPickers *P)
{
    TPickers *previous = installed;
    installed = P;
    return previous;
}
