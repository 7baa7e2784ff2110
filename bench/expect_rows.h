#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

// A bench's figures mean something only when its project side did the work
// its data ask for: these stop the bench (its main exits 1, in its smoke run
// too) when a side listed, loaded or wrote other rows than its data hold.

// The number of rows Side produced against the number the data hold.
inline void ExpectRows(const std::string &Side, std::size_t Got, std::size_t Want)
{
    if (Got != Want)
        throw std::runtime_error(Side + " gave " + std::to_string(Got) + " rows where the data hold " +
                                 std::to_string(Want));
}

// A sample of what Side produced (a row's text) against what the data hold.
inline void ExpectSample(const std::string &Side, const std::string &Got, const std::string &Want)
{
    if (Got != Want)
        throw std::runtime_error(Side + " gave \"" + Got + "\" where the data hold \"" + Want + "\"");
}
