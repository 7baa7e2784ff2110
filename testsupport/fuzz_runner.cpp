/*
 * Drives each decoder through its samples whole, then a sweep of cuts and edge bytes over them,
 * then mutated samples until the count or the time runs out. Each input goes through runOne, which
 * counts a plat::Exception by its text and hands other exceptions to Fault, which ends the
 * process. UseTemporaryRoot and ForbidDialogs change state of the whole process (umask,
 * environment, dialog handler), so they belong before Run.
 */
#include "testsupport/fuzz_runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <unistd.h>

#include "platform/core/dialogs.h"
#include "platform/core/exception.h"
#include "platform/core/owner_only_file.h"

namespace fuzz {
namespace {

// Holds references to the decoder's samples and mutation, so the Decoder must outlive it. Each
// choice is drawn from random_, so in one build the same seed and samples give the same inputs
// again.
class Mutator {
public:
    Mutator(std::uint64_t seed, const Decoder &decoder) : random_(seed), samples_(decoder.samples), own_(decoder.mutate) {}

    // Stacks one to four mutations on a copy of one sample, so the samples themselves stay whole
    // for later picks.
    std::string next()
    {
        std::string s = samples_[pick(samples_.size())];
        const int rounds = 1 + int(pick(4));
        for (int i = 0; i < rounds; ++i)
            mutateOnce(s);
        return s;
    }

private:
    // Gives 0 to n - 1; for n of 0 it gives 0 without drawing, which avoids a remainder by zero on
    // empty strings.
    std::size_t pick(std::size_t n) { return n ? std::size_t(random_() % n) : 0; }

    void mutateOnce(std::string &s)
    {
        static const std::uint32_t interesting[] = {0,          1,          0x7F,       0x80,       0xFF,
                                                    0x100,      0x7FFF,     0x8000,     0xFFFF,     0x10000,
                                                    0x1FFFFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFFFFE};
        // May equal s.size(), so that inserts and cuts can also fall at the very end; the cases
        // that index a byte wrap it or test it first.
        const std::size_t at = pick(s.size() + 1);
        switch (pick(own_ ? 9 : 8)) {
        case 0: // flip a bit
            if (!s.empty())
                s[at % s.size()] ^= char(1 << pick(8));
            break;
        case 1: // a random byte
            if (!s.empty())
                s[at % s.size()] = char(random_());
            break;
        case 2: { // an interesting value over 1, 2 or 4 bytes, either byte order
            const std::uint32_t v = interesting[pick(std::size(interesting))];
            // The shift gives 1, 2 or 4 bytes. With 0x8000 over 2 bytes, big writes 80 00 and
            // little 00 80; a value reaching past the end of the input is cut off there, not
            // appended.
            const std::size_t width = std::size_t(1) << pick(3);
            const bool big = pick(2) != 0;
            for (std::size_t i = 0; i < width && at + i < s.size(); ++i)
                s[at + i] = char(v >> (8 * (big ? width - 1 - i : i)));
            break;
        }
        case 3: // insert random bytes
            // One random byte value, repeated 1 to 8 times.
            s.insert(at, std::string(1 + pick(8), char(random_())));
            break;
        case 4: // delete a range
            s.erase(at, 1 + pick(16));
            break;
        case 5: // duplicate a range
            if (at < s.size())
                s.insert(pick(s.size()), s.substr(at, 1 + pick(32)));
            break;
        case 6: { // splice in a part of another sample
            const std::string &other = samples_[pick(samples_.size())];
            // The length runs from 0 to all that is left after from. An empty other sample gives
            // from 0 and length 0, so only the head of s remains.
            const std::size_t from = pick(other.size());
            s = s.substr(0, at) + other.substr(from, pick(other.size() - from + 1));
            break;
        }
        case 7: // cut
            s.resize(at);
            break;
        default:
            // Reached only when the decoder has a mutation of its own: without one the pick stops
            // at 7, and an empty std::function is not called.
            own_(s, random_());
            break;
        }
    }

    std::mt19937_64 random_;
    const std::vector<std::string> &samples_;
    const Decoder::Mutation &own_;
};

// The string is constructed on first use, before UseTemporaryRoot registers the removal with
// atexit. Exit work runs in reverse order, so the removal still finds the string alive.
std::string &temporaryFolder()
{
    static std::string folder;
    return folder;
}

// Takes an error code because an exception leaving an atexit handler would terminate the process.
void removeTemporaryFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(temporaryFolder(), ec);
}

// Fault does not return, so these overrides need no result and a decoder never goes on with a
// made-up answer.
class NoDialogs : public plat::Dialogs {
public:
    int MessageDlg(const std::string &text, plat::MsgDlgType, unsigned, const std::string &) override
    {
        Fault({}, "a dialog was shown: " + text);
    }
    bool InputQuery(const std::string &, const std::string &prompt, std::string &) override
    {
        Fault({}, "a question was asked: " + prompt);
    }
    bool OpenFileName(const std::string &title, const std::string &, plat::FilePath &) override
    {
        Fault({}, "a file was asked for: " + title);
    }
    bool SaveFileName(const std::string &title, const std::string &, plat::FilePath &) override
    {
        Fault({}, "a file was asked for: " + title);
    }
};

// For inputs that came back, taken and the counts in failures add up to runs. The key is class
// name and message, so messages that carry varying values count as different failures.
struct Tally {
    long runs = 0, taken = 0;
    std::map<std::string, long> failures;
};

void runOne(const Decoder &d, const std::string &input, Tally &tally)
{
    ++tally.runs;
    try {
        d.decode(input);
        ++tally.taken;
    } catch (const plat::Exception &e) {
        ++tally.failures[std::string(e.ClassName()) + ": " + e.what()];
    } catch (const std::exception &e) {
        Fault(input, d.name + ": an exception that is not the system's: " + e.what());
    } catch (...) {
        Fault(input, d.name + ": an unknown exception");
    }
}

} // namespace

std::string Hex(const std::string &bytes)
{
    std::string out;
    // Two digits, a space and the terminating null. The loop takes unsigned char, as a negative
    // char would widen to FFFFFFxx and no longer fit.
    char buffer[4];
    for (unsigned char c : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X ", c);
        out += buffer;
    }
    return out;
}

std::string UseTemporaryRoot()
{
    plat::UseOwnerOnlyUmask();
    // In memory where the machine has it: a store per input costs no disk flush.
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
            ? std::filesystem::path("/dev/shm")
            : std::filesystem::temp_directory_path();
    // mkdtemp replaces the X's in place, so from here on pattern is the real folder's name.
    std::string pattern = (base / "tillhost-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        Fault({}, "no temporary folder");
    temporaryFolder() = pattern;
    std::atexit(removeTemporaryFolder);
    const std::string root = pattern + "/c";
    std::filesystem::create_directories(root + "/Program Files/Borland/Common Files/BDE");
    ::setenv("TILLHOST_ROOT", root.c_str(), 1);
    // Staging tables and other temporary files go there too.
    ::setenv("TMPDIR", pattern.c_str(), 1);
    ::setenv("TILLHOST_TIME_SCALE", "0.01", 0);
    return pattern;
}

void ForbidDialogs()
{
    // Static, so that the pointer handed over stays valid after this function returns.
    static NoDialogs dialogs;
    plat::setDialogs(&dialogs);
}

// Leaves through std::exit, which runs the atexit handlers, so the temporary folder is removed
// after a fault too.
void Fault(const std::string &input, const std::string &what)
{
    std::fprintf(stderr, "FAULT: %s\ninput (%zu bytes): %s\n", what.c_str(), input.size(), Hex(input).c_str());
    std::exit(1);
}

int Run(const Options &options, const std::vector<Decoder> &decoders)
{
    for (const Decoder &d : decoders) {
        // The mutator indexes the samples without a check of its own, so an empty list must stop
        // here.
        if (d.samples.empty())
            Fault({}, d.name + ": no samples");
        Tally tally;
        for (const std::string &sample : d.samples) {
            runOne(d, sample, tally);
            // Each place costs six runs: one cut and five byte values. A sample of 10 bytes with a
            // sweepStep of 4 is visited at 0, 4 and 8, so 18 runs follow the whole one. The cut at
            // 0 tries the empty input. The step must be at least 1 for the loop to advance.
            for (std::size_t at = 0; at < sample.size(); at += d.sweepStep) {
                runOne(d, sample.substr(0, at), tally);
                for (char value : {'\x00', '\x01', '\x7F', '\x80', '\xFF'}) {
                    std::string changed = sample;
                    changed[at] = value;
                    runOne(d, changed, tally);
                }
            }
        }
        Mutator mutator(options.seed, d);
        const auto start = std::chrono::steady_clock::now();
        const double seconds = options.seconds / double(decoders.size());
        // Whole division: 20000 iterations over 3 decoders give 6666 each. Only mutated inputs
        // count against this share, not the samples or the sweep.
        const long iterations = options.iterations / long(decoders.size());
        for (long i = 0;; ++i) {
            if (seconds > 0) {
                // The clock is read once in 64 inputs to keep its cost low, so a run may go on for
                // up to 63 inputs past its time.
                if ((i & 63) == 0 &&
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds)
                    break;
            } else if (i >= iterations) {
                break;
            }
            runOne(d, mutator.next(), tally);
        }
        std::printf("%s: %ld inputs, %ld taken, %zu different failures; the commonest:\n", d.name.c_str(),
                    tally.runs, tally.taken, tally.failures.size());
        std::vector<std::pair<long, std::string>> commonest;
        for (const auto &[message, count] : tally.failures)
            commonest.emplace_back(count, message);
        // Sorting through reverse iterators puts the highest count first; equal counts are ordered
        // by message, also descending.
        std::sort(commonest.rbegin(), commonest.rend());
        for (std::size_t i = 0; i < commonest.size() && i < 5; ++i)
            std::printf("  %8ld  %.160s\n", commonest[i].first, commonest[i].second.c_str());
    }
    return 0;
}

} // namespace fuzz
