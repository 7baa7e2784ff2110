#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/object.h"

// A growable block of bytes with a position, read and written like a file.
class TMemoryStream : public TObject {
    DECLARE_OBJ_CLASS(TMemoryStream);
    TMemoryStream() = default;
    // A stream holding these bytes, positioned at 0.
    explicit TMemoryStream(std::string bytes) : FBytes(std::move(bytes)) {}

    std::size_t Size() const { return FBytes.size(); }
    std::size_t Position() const { return FPosition; }
    // Sets the position; beyond the end the next write fills the gap with zeros.
    void Seek(std::size_t position) { FPosition = position; }
    // Copies up to count bytes from the position on; the number copied.
    std::size_t Read(void *buffer, std::size_t count)
    {
        const std::string_view rest = Remaining();
        const std::size_t n = count < rest.size() ? count : rest.size();
        if (n) {
            std::memcpy(buffer, rest.data(), n);
            FPosition += n;
        }
        return n;
    }
    // Writes count bytes at the position, growing the stream as needed.
    void Write(const void *buffer, std::size_t count)
    {
        if (FPosition == FBytes.size()) {
            FBytes.append(static_cast<const char *>(buffer), count);
            FPosition += count;
        } else {
            Overwrite(buffer, count);
        }
    }
    // Bytes from the position on, without moving it.
    std::string_view Remaining() const
    {
        return FPosition < FBytes.size() ? std::string_view(FBytes).substr(FPosition) : std::string_view();
    }
    void Skip(std::size_t count) { FPosition += count; }
    std::string_view Bytes() const { return FBytes; }
    void Clear();

private:
    void Overwrite(const void *buffer, std::size_t count);

    std::string FBytes;
    std::size_t FPosition = 0;
};
