#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace serial {

// A bounded text log kept in memory and written out to a file the caller
// names: the oldest lines go first when the size is exceeded. The file is
// readable by its owner only (a trace holds register programs).
class PortLog {
public:
    explicit PortLog(std::size_t maxBytes) : maxBytes_(maxBytes) {}

    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }
    void SetFileName(std::string fileName) { fileName_ = std::move(fileName); }
    const std::string &FileName() const { return fileName_; }

    // Adds one line when enabled.
    void Add(std::string line);
    std::string Text() const;
    void Clear();
    // Writes the lines to the file (replacing it); nothing without a file name.
    void WriteFile() const;

private:
    std::size_t maxBytes_;
    bool enabled_ = true;
    std::string fileName_;
    std::deque<std::string> lines_;
    std::size_t bytes_ = 0;
};

} // namespace serial
