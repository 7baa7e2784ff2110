#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/fuzz_options.h"

// The driver shared by the fuzz runners of the decoders of outside input. A
// runner gives it valid sample inputs and a decode function; the driver feeds
// the decoder every sample whole, cut short and with bytes set to edge values,
// then mutated samples. The decoder must either take an input or fail with a
// plat::Exception (counted by message); any other exception, a crash or a
// sanitizer report is a fault, reported with the input's bytes.
//
//   runner --seed N --iterations N   a repeatable pass (what ctest runs)
//   runner --seed N --seconds S      a longer search
namespace fuzz {

// Gives the run a system root of its own (TILLHOST_ROOT), removed at exit,
// with the database engine's folder so the settings file is the root's own;
// returns the host folder that holds the root and any other drive.
std::string UseTemporaryRoot();

// From now on any dialog is a fault: a damaged input never asks the user.
void ForbidDialogs();

// Bytes as hexadecimal pairs, for fault reports.
std::string Hex(const std::string &bytes);

// Ends the run: the fault and the input that caused it, exit status 1.
[[noreturn]] void Fault(const std::string &input, const std::string &what);

struct Decoder {
    using Mutation = std::function<void(std::string &input, std::uint64_t random)>;
    Decoder(std::string name, std::vector<std::string> samples, std::function<void(const std::string &)> decode,
            std::size_t sweepStep = 1, Mutation mutate = nullptr)
        : name(std::move(name)), samples(std::move(samples)), decode(std::move(decode)), sweepStep(sweepStep),
          mutate(std::move(mutate))
    {
    }

    std::string name;
    std::vector<std::string> samples;
    std::function<void(const std::string &input)> decode;
    // Cuts and edge values are tried at every this many bytes of a sample
    // (1: every byte); decoders that cost a table store per input use more.
    std::size_t sweepStep;
    // A mutation of the decoder's own, knowing its format, used beside the
    // byte mutations; it gets the input and a random number.
    Mutation mutate;
};

// Runs the decoders in turn (the iterations or seconds shared among them) and
// prints a summary; returns the process's exit status.
int Run(const Options &options, const std::vector<Decoder> &decoders);

} // namespace fuzz
