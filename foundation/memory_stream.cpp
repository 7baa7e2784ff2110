/*
 * Implements overwriting away from the end of the stream, and the reset.
 */
#include "foundation/memory_stream.h"

#include <cstring>

IMPLEMENT_OBJ_CLASS(TMemoryStream, TObject)

void TMemoryStream::Overwrite(const void *buffer, std::size_t count)
{
    // With 4 bytes held, writing 2 at position 6 resizes to 8.
    if (FPosition + count > FBytes.size())
        FBytes.resize(FPosition + count);
    if (count)
        std::memcpy(FBytes.data() + FPosition, buffer, count);
    FPosition += count;
}

void TMemoryStream::Clear()
{
    FBytes.clear();
    FPosition = 0;
}
