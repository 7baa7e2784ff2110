/*
 * Keeps a session's progress as text lines with two offsets for each: where its text starts after
 * the time, and where its latest append begins. The three vectors grow together, so one index
 * serves them all. The readers that look for a last line walk back from the end and cut by these
 * offsets.
 */
#include "comms/progress_log.h"

#include <algorithm>
#include <string_view>

#include "platform/core/datetime.h"

void TProgressLog::AddLine(const std::string &Text, bool Blank)
{
    const std::string time = plat::TimeToStr(plat::Now()) + " ";
    FLines.push_back(time + Text);
    FTextStart.push_back(time.size());
    // Set to the line's end, so an "F" passed to AddLine itself is not taken for an appended mark.
    FLastAppend.push_back(FLines.back().size());
    if (Blank) {
        FLines.emplace_back();
        FTextStart.push_back(0);
        FLastAppend.push_back(0);
    }
    emit Changed();
}

void TProgressLog::Append(const std::string &Text)
{
    if (FLines.empty()) {
        FLines.emplace_back();
        FTextStart.push_back(0);
        FLastAppend.push_back(0);
    }
    FLastAppend.back() = FLines.back().size();
    FLines.back() += Text;
    emit Changed();
}

std::string TProgressLog::Text() const
{
    std::string text;
    for (std::size_t i = 0; i < FLines.size(); ++i) {
        if (i)
            text += "\r\n";
        text += FLines[i];
    }
    return text;
}

std::string TProgressLog::LastText() const
{
    for (std::size_t i = FLines.size(); i-- > 0;)
        if (FLines[i].size() > FTextStart[i])
            return FLines[i].substr(FTextStart[i]);
    return {};
}

std::string TProgressLog::LastFailure() const
{
    for (std::size_t i = FLines.size(); i-- > 0;) {
        std::string_view text(FLines[i]);
        // "Dialing " with "F" appended yields "Dialing"; a line holding only the mark is left
        // blank and the search moves up.
        if (text.compare(FLastAppend[i], std::string_view::npos, "F") == 0)
            text = text.substr(0, FLastAppend[i]);
        text.remove_prefix(std::min(FTextStart[i], text.size()));
        const std::size_t first = text.find_first_not_of("\r\n ");
        if (first != std::string_view::npos)
            return std::string(text.substr(first, text.find_last_not_of("\r\n ") - first + 1));
    }
    return {};
}
