#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/object.h"

// A record with one field of every tagged kind, for streams that hold floats,
// whole numbers as floats and an optional trailing float. Counted while alive.
class TSampleRecord : public TObject {
    DECLARE_OBJ_CLASS(TSampleRecord);
    TSampleRecord() { ++Live; }
    ~TSampleRecord() override { --Live; }

    std::int32_t Number = 0;
    double When = 0;            // a date-time
    std::int64_t Whole = 0;     // written as a float
    std::string Text;
    bool Flag = false;
    double Optional = 0;        // read only when the stream holds a float there
    static inline int Live = 0;
};

// Registers TSampleRecord for streaming, once per process.
void RegisterSampleClasses();

// Valid object streams of every kind the foundation stores: each container
// kind, nested arrays, strings of 255 and 256 characters, floats, buckets of
// every type, memory streams and pictures, nil.
std::vector<std::string> SampleStreams();
