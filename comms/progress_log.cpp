#include "comms/progress_log.h"

#include "platform/core/datetime.h"

void TProgressLog::AddLine(const std::string &Text, bool Blank)
{
    FLines.push_back(plat::TimeToStr(plat::Now()) + " " + Text);
    if (Blank)
        FLines.emplace_back();
    emit Changed();
}

void TProgressLog::Append(const std::string &Text)
{
    if (FLines.empty())
        FLines.emplace_back();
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
