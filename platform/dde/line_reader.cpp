#include "platform/dde/line_reader.h"

namespace dde {

LineState TakeLine(const std::string &received, bool atEnd, std::string &line)
{
    std::size_t end = received.find('\n');
    if (end == std::string::npos) {
        if (received.size() > kMaxMacroLine)
            return LineState::TooLong;
        if (!atEnd)
            return received.find('\0') == std::string::npos ? LineState::Incomplete : LineState::HasNul;
        end = received.size();
    }
    std::string taken = received.substr(0, end);
    if (!taken.empty() && taken.back() == '\r')
        taken.pop_back();
    if (taken.size() > kMaxMacroLine)
        return LineState::TooLong;
    if (taken.find('\0') != std::string::npos)
        return LineState::HasNul;
    line = std::move(taken);
    return LineState::Ready;
}

} // namespace dde
