#pragma once

#include <cstddef>
#include <string>

namespace dde {

// The longest macro line a conversation accepts, line break excluded.
constexpr std::size_t kMaxMacroLine = 64 * 1024;

enum class LineState {
    Incomplete,   // no line feed yet: wait for more bytes
    Ready,        // `line` holds the first line, without its line break
    TooLong,      // more than kMaxMacroLine bytes before a line feed
    HasNul,       // a NUL byte in the line
    HasControl,   // another control character than TAB in the line
};

// Takes the first line of the bytes a client has sent so far. Only a line
// ended by LF is a request (a CR before it is dropped): bytes without one are
// never taken, also when the client goes away after them.
LineState TakeLine(const std::string &received, std::string &line);

} // namespace dde
