/*
 * Turns objects into stream bytes and back, each way through a TObjectStream over a new
 * TMemoryStream, so that tests can compare streams as text.
 */
#include "foundation/tests/stream_test_util.h"

#include <cstdio>

#include "foundation/memory_stream.h"
#include "foundation/object_stream.h"

std::string hexOf(std::string_view bytes)
{
    std::string out;
    char buffer[4];
    for (unsigned char c : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X ", c);
        out += buffer;
    }
    // Each pair brings a space after it, so the last is dropped; empty input stays empty.
    if (!out.empty())
        out.pop_back();
    return out;
}

std::string bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out += char(v);
    return out;
}

// The length takes one byte, so the text must stay within 255 characters.
std::string tagged(std::string_view text) { return bytes({0x06, int(text.size())}) + std::string(text); }

std::string streamOf(const TObject *obj)
{
    TObjectStream stream(new TMemoryStream);
    stream.WriteObject(obj);
    return std::string(stream.Stream().Bytes());
}

TObject *objectFrom(std::string_view bytes)
{
    TObjectStream stream(new TMemoryStream(std::string(bytes)));
    return stream.ReadObject();
}
