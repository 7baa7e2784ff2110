// Feeds mutated object streams to the object reader. Every input must either
// read (and then write back and read again) or fail with
// one of the library's exceptions; anything else, a crash or a sanitizer
// report, is a fault. Run with --seed/--iterations for a repeatable pass or
// --seconds for a longer search.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/fuzz/stream_corpus.h"
#include "foundation/memory_stream.h"
#include "foundation/object_stream.h"
#include "platform/core/exception.h"

namespace {

struct Options {
    std::uint64_t seed = 1;
    long iterations = 20000;
    double seconds = 0; // when above 0, run this long instead of counting iterations
};

Options parse(int argc, char **argv)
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

std::string hexOf(const std::string &bytes)
{
    std::string out;
    char buffer[4];
    for (unsigned char c : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X ", c);
        out += buffer;
    }
    return out;
}

[[noreturn]] void fault(const std::string &input, const std::string &what)
{
    std::fprintf(stderr, "FAULT: %s\ninput (%zu bytes): %s\n", what.c_str(), input.size(), hexOf(input).c_str());
    std::exit(1);
}

std::string write(const TObject *obj)
{
    TObjectStream stream(new TMemoryStream);
    stream.WriteObject(obj);
    return std::string(stream.Stream().Bytes());
}

// Reads one object; returns whether it read. Throws only on a fault.
bool tryRead(const std::string &input, std::unique_ptr<TObject> &out, std::map<std::string, long> &failures)
{
    try {
        TObjectStream stream(new TMemoryStream(input));
        out.reset(stream.ReadObject());
        return true;
    } catch (const plat::Exception &e) {
        ++failures[e.what()];
        return false;
    } catch (const std::exception &e) {
        fault(input, std::string("unexpected exception: ") + e.what());
    }
}

class Runner {
public:
    explicit Runner(std::uint64_t seed) : random_(seed), corpus_(SampleStreams())
    {
        for (const char *name : {"TArray", "TOrderedList", "TUnorderedList", "TCircularList", "TStack",
                                 "TStringCombo", "TBucket", "TIntegerBucket", "TExtendedBucket", "TRealBucket",
                                 "TMemoryStream", "TBitmap", "TSampleRecord", "*NilObject*", "CompareStringCombo",
                                 "CompareStringComboNoCase", "CompareIntegerBucket", "CompareExtendedBucket",
                                 "CompareRealBucket", "CompareDoubleBucket", "CompareEqual", "CompareLess"})
            names_.push_back(name);
    }

    const std::vector<std::string> &corpus() const { return corpus_; }

    // One input: read it; what reads must write and read back. The second
    // writing has the same size as the first, though not always the same
    // bytes: an ordered list puts each item read before the items equal to
    // it, so equal items change places on every reading.
    void run(const std::string &input)
    {
        ++runs_;
        std::unique_ptr<TObject> first;
        if (!tryRead(input, first, failures_))
            return;
        ++reads_;
        std::string once, twice;
        std::unique_ptr<TObject> second;
        try {
            once = write(first.get());
            first.reset();
            if (!tryRead(once, second, failures_))
                fault(input, "the stream written from a read object does not read");
            twice = write(second.get());
        } catch (const plat::Exception &e) {
            // A read object whose compare function does not fit its items
            // cannot always be written; that is a defined failure.
            ++failures_[std::string("write: ") + e.what()];
            return;
        }
        if (once.size() != twice.size())
            fault(input, "write, read and write again gave different sizes:\n" + hexOf(once) + "\n" + hexOf(twice));
    }

    std::string mutate()
    {
        std::string s = corpus_[pick(corpus_.size())];
        const int rounds = 1 + int(pick(4));
        for (int i = 0; i < rounds; ++i)
            mutateOnce(s);
        return s;
    }

    void report() const
    {
        std::printf("%ld inputs, %ld read whole\n", runs_, reads_);
        for (const auto &[message, count] : failures_)
            std::printf("  %8ld  %s\n", count, message.c_str());
    }

private:
    std::size_t pick(std::size_t n) { return n ? std::size_t(random_() % n) : 0; }

    void mutateOnce(std::string &s)
    {
        static const std::uint32_t interesting[] = {0,          1,          0x7F,       0x80,       0xFF,
                                                    0x100,      0x7FFF,     0x8000,     0xFFFF,     0x10000,
                                                    0x1FFFFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFFFFE};
        const std::size_t at = pick(s.size() + 1);
        switch (pick(9)) {
        case 0: // flip a bit
            if (!s.empty())
                s[at % s.size()] ^= char(1 << pick(8));
            break;
        case 1: // a random byte
            if (!s.empty())
                s[at % s.size()] = char(random_());
            break;
        case 2: { // an interesting little-endian value over 1, 2 or 4 bytes
            const std::uint32_t v = interesting[pick(std::size(interesting))];
            const std::size_t width = std::size_t(1) << pick(3);
            for (std::size_t i = 0; i < width && at + i < s.size(); ++i)
                s[at + i] = char(v >> (8 * i));
            break;
        }
        case 3: // insert random bytes
            s.insert(at, std::string(1 + pick(8), char(random_())));
            break;
        case 4: // delete a range
            s.erase(at, 1 + pick(16));
            break;
        case 5: // duplicate a range
            if (at < s.size())
                s.insert(pick(s.size()), s.substr(at, 1 + pick(32)));
            break;
        case 6: { // splice in a part of another stream
            const std::string &other = corpus_[pick(corpus_.size())];
            const std::size_t from = pick(other.size());
            s = s.substr(0, at) + other.substr(from, pick(other.size() - from + 1));
            break;
        }
        case 7: // cut
            s.resize(at);
            break;
        default: { // replace a short string with a known class or compare-function name
            const std::size_t tag = s.find('\x06', at);
            if (tag != std::string::npos && tag + 1 < s.size()) {
                const std::size_t length = std::uint8_t(s[tag + 1]);
                const std::string &name = names_[pick(names_.size())];
                s.replace(tag + 1, std::min(length + 1, s.size() - tag - 1), char(name.size()) + name);
            }
            break;
        }
        }
    }

    std::mt19937_64 random_;
    std::vector<std::string> corpus_;
    std::vector<std::string> names_;
    std::map<std::string, long> failures_;
    long runs_ = 0, reads_ = 0;
};

} // namespace

int main(int argc, char **argv)
{
    const Options options = parse(argc, argv);
    Runner runner(options.seed);

    // Every sample whole, cut at every byte, and with every byte set to a few
    // edge values.
    for (const std::string &sample : runner.corpus()) {
        runner.run(sample);
        for (std::size_t cut = 0; cut < sample.size(); ++cut)
            runner.run(sample.substr(0, cut));
        for (std::size_t at = 0; at < sample.size(); ++at) {
            for (char value : {'\x00', '\x01', '\x7F', '\x80', '\xFF'}) {
                std::string changed = sample;
                changed[at] = value;
                runner.run(changed);
            }
        }
    }

    const auto start = std::chrono::steady_clock::now();
    for (long i = 0;; ++i) {
        if (options.seconds > 0) {
            if ((i & 255) == 0 &&
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= options.seconds)
                break;
        } else if (i >= options.iterations) {
            break;
        }
        runner.run(runner.mutate());
    }
    runner.report();
    if (TSampleRecord::Live != 0) {
        std::fprintf(stderr, "FAULT: %d sample records left alive\n", TSampleRecord::Live);
        return 1;
    }
    return 0;
}
