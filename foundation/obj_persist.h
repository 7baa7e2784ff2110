#pragma once

#include <span>

#include "foundation/obj_registry.h"

// The foundation's own streamable classes and compare functions, registered
// when the registries are first used.
struct StreamableClassRow {
    TClass cls;
    TObjectReadProc read;
    TObjectWriteProc write;
};

struct CompareFuncRow {
    const char *name;
    TCompareFunc func;
};

std::span<const StreamableClassRow> FoundationStreamables();
std::span<const CompareFuncRow> FoundationCompareFuncs();
