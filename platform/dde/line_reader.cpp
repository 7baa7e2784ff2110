/*
 * Looks for the first LF-ended line in a buffer of received bytes and judges it; the buffer is
 * never changed, and `line` is written only on Ready.
 */
#include "platform/dde/line_reader.h"

#include <algorithm>

namespace dde {

namespace {

bool isControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t') || byte == 0x7F;
}

} // namespace

LineState TakeLine(const std::string &received, std::string &line)
{
    const std::size_t end = received.find('\n');
    const std::string_view taken = std::string_view(received).substr(0, end);
    // Without an LF `taken` is everything received, so a NUL is reported before the line is
    // complete, and ahead of TooLong.
    if (taken.find('\0') != std::string_view::npos)
        return LineState::HasNul;
    if (end == std::string::npos)
        return received.size() > kMaxMacroLine ? LineState::TooLong : LineState::Incomplete;
    const std::string_view text = taken.ends_with('\r') ? taken.substr(0, taken.size() - 1) : taken;
    if (text.size() > kMaxMacroLine)
        return LineState::TooLong;
    if (std::any_of(text.begin(), text.end(), isControl))
        return LineState::HasControl;
    line = std::string(text);
    return LineState::Ready;
}

} // namespace dde
