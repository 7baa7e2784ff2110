#include "comms/progress_log.h"

#include "platform/core/datetime.h"

void TProgressLog::AddLine(const std::string &Text, bool Blank)
{
    const std::string time = plat::TimeToStr(plat::Now()) + " ";
    FLines.push_back(time + Text);
    FTextStart.push_back(time.size());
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
        std::size_t end = FLines[i].size();
        if (FLines[i].compare(FLastAppend[i], std::string::npos, "F") == 0)
            end = FLastAppend[i];
        std::size_t start = FTextStart[i];
        while (start < end && (FLines[i][start] == '\r' || FLines[i][start] == '\n' || FLines[i][start] == ' '))
            ++start;
        while (end > start && (FLines[i][end - 1] == '\r' || FLines[i][end - 1] == '\n' || FLines[i][end - 1] == ' '))
            --end;
        if (end > start)
            return FLines[i].substr(start, end - start);
    }
    return {};
}
