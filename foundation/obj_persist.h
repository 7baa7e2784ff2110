#pragma once

#include <cstdint>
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

// The values an array's stream holds before its items, read as the array's
// read procedure reads them (version 1): item class, compare function,
// count, capacity, growth step and whether it is sorted.
struct TStreamedArrayHeader {
    TClass ItemClass = nullptr;
    TCompareFunc CompareFunc = nullptr;
    std::int32_t Count = 0;
    std::int32_t Capacity = 0;
    std::int32_t Delta = 0;
    bool Sorted = false;
};
TStreamedArrayHeader ReadArrayHeader(TObjectReader &r);

std::span<const StreamableClassRow> FoundationStreamables();
std::span<const CompareFuncRow> FoundationCompareFuncs();
