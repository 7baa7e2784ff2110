/*
 * Keeps lines in a deque with a running byte count, newlines included, drops from the front past
 * the limit, and joins the rest for reading or for the file.
 */
#include "platform/serial/port_log.h"

#include "platform/core/owner_only_file.h"

namespace serial {

void PortLog::Add(std::string line)
{
    if (!enabled_)
        return;
    line += '\n';
    bytes_ += line.size();
    lines_.push_back(std::move(line));
    // A single line longer than the limit goes too, which leaves the log empty.
    while (bytes_ > maxBytes_ && !lines_.empty()) {
        bytes_ -= lines_.front().size();
        lines_.pop_front();
    }
}

std::string PortLog::Text() const
{
    std::string text;
    text.reserve(bytes_);
    for (const std::string &line : lines_)
        text += line;
    return text;
}

void PortLog::Clear()
{
    lines_.clear();
    bytes_ = 0;
}

void PortLog::WriteFile() const
{
    if (!fileName_.empty())
        plat::WriteOwnerOnlyFile(fileName_, Text());
}

} // namespace serial
