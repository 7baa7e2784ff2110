#include "foundation/memory_stream.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_OBJ_CLASS(TMemoryStream, TObject)

std::size_t TMemoryStream::Read(void *buffer, std::size_t count)
{
    const std::size_t n = std::min(count, Remaining().size());
    if (n) {
        std::memcpy(buffer, FBytes.data() + FPosition, n);
        FPosition += n;
    }
    return n;
}

void TMemoryStream::Write(const void *buffer, std::size_t count)
{
    if (!count)
        return;
    if (FPosition == FBytes.size()) {
        FBytes.append(static_cast<const char *>(buffer), count);
    } else {
        if (FPosition + count > FBytes.size())
            FBytes.resize(FPosition + count);
        std::memcpy(FBytes.data() + FPosition, buffer, count);
    }
    FPosition += count;
}

std::string_view TMemoryStream::Remaining() const
{
    return FPosition < FBytes.size() ? std::string_view(FBytes).substr(FPosition) : std::string_view();
}

void TMemoryStream::Clear()
{
    FBytes.clear();
    FPosition = 0;
}
