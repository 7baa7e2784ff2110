#pragma once

#include <cstddef>
#include <string>

namespace dde {

// The longest macro line a conversation accepts, line break excluded.
constexpr std::size_t kMaxMacroLine = 64 * 1024;

enum class LineState {
    Incomplete,   // no line break yet: wait for more bytes
    Ready,        // `line` holds the first line, without its line break
    TooLong,      // more than kMaxMacroLine bytes before a line break
    HasNul,       // a NUL byte in the line
};

// Takes the first line of the bytes a client has sent so far. A line ends at
// LF (a CR before it is dropped). With `atEnd` (the client closed its side)
// the remaining bytes count as the last line.
LineState TakeLine(const std::string &received, bool atEnd, std::string &line);

} // namespace dde
