/*
 * Decompresses a zlib stream, pulling input from the source as needed, and keeps in state_ why
 * output stopped: stream end, no more input, or damage. Read continues where the last call left
 * off and gives 0 once the state is no longer Running.
 */
#include "foundation/checked_inflate.h"

#include <algorithm>
#include <climits>
#include <zlib.h>

struct CheckedInflate::Impl {
    z_stream stream{};
};

// A buffer of at least one byte keeps a zero size from looking like a drained source.
CheckedInflate::CheckedInflate(Source source, size_t inputBufferSize)
    : z_(std::make_unique<Impl>()), source_(std::move(source)),
      input_(std::min<size_t>(inputBufferSize == 0 ? 1 : inputBufferSize, UINT_MAX))
{
    if (inflateInit(&z_->stream) != Z_OK) state_ = State::Damaged;
}

CheckedInflate::~CheckedInflate() { inflateEnd(&z_->stream); }

size_t CheckedInflate::Read(unsigned char *out, size_t count)
{
    z_stream &z = z_->stream;
    size_t produced = 0;
    while (produced < count && state_ == State::Running) {
        if (z.avail_in == 0) {
            const size_t got = source_(input_.data(), input_.size());
            if (got == 0) {
                state_ = State::Drained;
                break;
            }
            z.next_in = input_.data();
            z.avail_in = uInt(std::min(got, input_.size()));
        }
        const size_t want = std::min<size_t>(count - produced, UINT_MAX);
        z.next_out = out + produced;
        z.avail_out = uInt(want);
        const int rc = inflate(&z, Z_NO_FLUSH);
        produced += want - z.avail_out;
        // Z_BUF_ERROR only means no progress, which is normal when input or room has run out; with
        // both left it counts as damage.
        if (rc == Z_STREAM_END) state_ = State::Ended;
        else if (rc != Z_OK && rc != Z_BUF_ERROR) state_ = State::Damaged;
        else if (rc == Z_BUF_ERROR && z.avail_in > 0 && z.avail_out > 0) state_ = State::Damaged;
    }
    return produced;
}
