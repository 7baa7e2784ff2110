#pragma once

#include <cstdint>

// The command line every fuzz runner takes:
//   runner --seed N --iterations N   a repeatable pass (what ctest runs)
//   runner --seed N --seconds S      a longer search
namespace fuzz {

struct Options {
    std::uint64_t seed = 1;
    long iterations = 20000;
    double seconds = 0;   // when above 0, run this long instead of counting iterations
};

// Reads the options; anything else prints the usage and exits with status 2.
Options ParseOptions(int argc, char **argv);

} // namespace fuzz
