#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

// Unpacks a zlib stream (header and check value, not raw deflate) that comes
// from untrusted bytes. The input is pulled from a source in pieces of at most
// the given input buffer size; damage never loops or reads past what the
// source hands over: a damaged stream or one whose input runs out simply
// produces no more bytes, and the caller tells the cases apart afterwards.
class CheckedInflate {
public:
    // Fills buffer with at most capacity bytes; 0 when there is no more input.
    using Source = std::function<size_t(unsigned char *buffer, size_t capacity)>;

    explicit CheckedInflate(Source source, size_t inputBufferSize = 16384);
    ~CheckedInflate();
    CheckedInflate(const CheckedInflate &) = delete;
    CheckedInflate &operator=(const CheckedInflate &) = delete;

    // Produces up to count bytes into out; fewer when the stream ended, its
    // input ran out or it is damaged.
    size_t Read(unsigned char *out, size_t count);
    // The stream reached its end and its check value held.
    bool Ended() const { return state_ == State::Ended; }
    // zlib refused the stream (bad header, data or check value).
    bool Damaged() const { return state_ == State::Damaged; }

private:
    enum class State { Running, Ended, Damaged, Drained };
    struct Impl;
    std::unique_ptr<Impl> z_;
    Source source_;
    std::vector<unsigned char> input_;
    State state_ = State::Running;
};
