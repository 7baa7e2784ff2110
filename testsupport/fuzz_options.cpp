/*
 * Turns a runner's flag and value pairs into Options, two arguments at a time; an absent flag
 * keeps the struct's default, and one given twice keeps its last value.
 */
#include "testsupport/fuzz_options.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

Options ParseOptions(int argc, char **argv)
{
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--seed")
            o.seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (flag == "--iterations")
            o.iterations = std::strtol(argv[i + 1], nullptr, 10);
        else if (flag == "--seconds")
            o.seconds = std::strtod(argv[i + 1], nullptr);
        else {
            std::fprintf(stderr, "usage: %s [--seed N] [--iterations N] [--seconds S]\n", argv[0]);
            std::exit(2);
        }
    }
    return o;
}

} // namespace fuzz
