// Feeds mutated install archives (plain, spanned over two volumes, and inside
// a self-extracting setup) to the archive reader: listing and extracting every
// entry must either work or fail with the component's exceptions, never write
// outside the target folder, never leave a temporary file, and never crash or
// hang. Run with --seed/--iterations for a repeatable pass or --seconds for a
// longer search.

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "installer/archive_errors.h"
#include "installer/binary_file.h"
#include "installer/sfx_trailer.h"
#include "installer/vara_compress.h"
#include "testsupport/fuzz_options.h"

namespace fs = std::filesystem;

namespace {

// A file that can't be opened gives an empty string, the same as an empty file.
std::string readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeAll(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

// One sample: the bytes of an archive, its second volume (when spanned) and whether a setup carries it.
struct Sample {
    std::string first, second;
    bool attached = false;
};

// Builds a few valid archives, then runs inputs derived from them through the reader in a fresh
// folder each time. EVaraCompress counts as a proper refusal; another standard exception or a
// stray file ends the program through fault.
class Runner {
public:
    // One generator serves both the sample contents and the mutations, so the order of draws
    // matters: an added call to pick changes every later input of the same seed.
    Runner(std::uint64_t seed, const std::string &work) : random_(seed), work_(work) { buildCorpus(); }

    void run(const Sample &input)
    {
        ++runs_;
        // Removing the last case first means that whatever check finds was written by this input.
        fs::remove_all(work_ + "/case");
        fs::create_directories(work_ + "/case/out");
        const std::string archive = work_ + "/case/files.1";
        writeAll(archive, input.first);
        // A second volume cut down to nothing is not written at all, so the reader also meets a
        // missing volume.
        if (!input.second.empty()) writeAll(work_ + "/case/files.2", input.second);
        try {
            TVaraCompress reader;
            if (input.attached) {
                int32_t offset = 0;
                int64_t length = 0;
                // A mutation may destroy the trailer; throwing the component's own exception
                // counts that as a refusal and not as a fault.
                if (!installer::FindAttachedArchive(archive, offset, length)) throw EVaraCompress("no trailer");
                reader.Offset = offset;
            }
            reader.setCompressedFile(archive);
            reader.ExtractDirectory = work_ + "/case/out";
            std::vector<std::string> names;
            const TFileHeaders &headers = reader.Headers();
            for (int i = 0; i < headers.Count(); ++i) names.push_back(headers.GetFileHeaders(i).FileName);
            reader.setFilesToProcess(names);
            reader.Extract();
            ++extracted_;
        } catch (const EVaraCompress &e) {
            ++failures_[e.what()];
        } catch (const std::exception &e) {
            fault(input, std::string("unexpected exception: ") + e.what());
        }
        // Reached after a refusal as well as after a full extraction, so a failed run must not
        // leave temporary files either.
        check(input);
    }

    Sample mutate()
    {
        Sample s = corpus_[pick(corpus_.size())];
        // When there is a second volume, it is the one changed in about one case out of three. All
        // rounds of one input go to the same volume.
        std::string &target = !s.second.empty() && pick(3) == 0 ? s.second : s.first;
        const int rounds = 1 + int(pick(4));
        for (int i = 0; i < rounds; ++i) mutateOnce(target);
        return s;
    }

    const std::vector<Sample> &corpus() const { return corpus_; }

    void report() const
    {
        std::printf("%ld inputs, %ld extracted whole\n", runs_, extracted_);
        for (const auto &[message, count] : failures_) std::printf("  %8ld  %s\n", count, message.c_str());
    }

private:
    // Gives a value from 0 to n - 1, or 0 when n is 0, which avoids a division by zero.
    size_t pick(size_t n) { return n ? size_t(random_() % n) : 0; }

    // The input is kept one level above work_, in main's temporary folder. std::exit does not
    // destroy main's local objects, so the QTemporaryDir is not removed and the file survives.
    [[noreturn]] void fault(const Sample &input, const std::string &what)
    {
        writeAll(work_ + "/../fault.1", input.first);
        std::fprintf(stderr, "FAULT: %s (input of %zu bytes kept in fault.1)\n", what.c_str(), input.first.size());
        std::exit(1);
    }

    // Only the archive's own files and plain extracted files may exist.
    void check(const Sample &input)
    {
        for (const auto &entry : fs::directory_iterator(work_ + "/case")) {
            const std::string name = entry.path().filename().string();
            if (name != "files.1" && name != "files.2" && name != "out") fault(input, "wrote outside the target: " + name);
        }
        for (const auto &entry : fs::directory_iterator(work_ + "/case/out")) {
            const std::string name = entry.path().filename().string();
            // Extraction is expected to be flat, so a subfolder is a fault, as is a name starting
            // with ".~", which marks a leftover temporary file.
            if (!entry.is_regular_file() || name.rfind(".~", 0) == 0) fault(input, "left " + name);
        }
        for (const auto &entry : fs::directory_iterator(work_))
            if (entry.path().filename() != "case" && entry.path().filename() != "src")
                fault(input, "wrote beside the work folder: " + entry.path().filename().string());
    }

    void mutateOnce(std::string &s)
    {
        if (s.empty()) return;
        switch (pick(6)) {
        case 0: s[pick(s.size())] = char(random_()); break;
        case 1: s[pick(s.size())] ^= char(1u << pick(8)); break;
        // The new size is below the old one, so at least one byte is lost, and the string may
        // become empty; later rounds then return at once.
        case 2: s.resize(pick(s.size())); break;
        case 3: {   // a header field set to a boundary value
            // With 10 bytes, at is 0 to 6, so four bytes fit. With fewer than four, at is 0 and
            // the loop stops at the end of the string.
            const size_t at = pick(s.size() >= 4 ? s.size() - 3 : 1);
            static const uint32_t values[] = {0, 1, 4, 5, 172, 177, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 65535, 65536};
            const uint32_t v = values[pick(std::size(values))];
            // Writes the lowest byte first: 65536 becomes 00 00 01 00.
            for (size_t i = 0; i < 4 && at + i < s.size(); ++i) s[at + i] = char(v >> (8 * i));
            break;
        }
        case 4: s.insert(pick(s.size()), std::string(1 + pick(64), char(random_()))); break;
        // An erase that reaches past the end is cut off there by std::string.
        default: s.erase(pick(s.size()), 1 + pick(16)); break;
        }
    }

    void buildCorpus()
    {
        const std::string src = work_ + "/src";
        fs::create_directories(src);
        std::string mixed;
        // Every seventh byte is random and the others run through the alphabet, so the data is
        // partly repetitive and partly not.
        for (int i = 0; i < 9000; ++i) mixed += char(i % 7 == 0 ? random_() : 'a' + i % 26);
        writeAll(src + "/small.txt", "hello");
        writeAll(src + "/empty.bin", "");
        writeAll(src + "/mixed.dat", mixed);
        TVaraCompress packer;
        packer.setCompressedFile(src + "/plain.arc");
        packer.SourceDirectory = src;
        // The last name climbs out of its folder. If the reader followed it from case/out, the
        // result would be case/up, which check reports.
        packer.setFilesToProcess({"small.txt", "empty.bin", "mixed.dat", "..\\up\\small.txt"});
        fs::create_directories(src + "/../up");
        writeAll(src + "/../up/small.txt", "climb");
        packer.Compress(false, 3);
        corpus_.push_back({readAll(src + "/plain.arc"), "", false});

        TVaraCompress spanner;
        spanner.setCompressedFile(src + "/plain.arc");
        spanner.VolumeSize = 8192;
        // The handler leaves the path it is given unchanged, so spanning goes on without asking
        // for a disk.
        spanner.OnNewDisk = [](TVaraCompress *, int, std::string &) {};
        spanner.Span(src + "/vol", "files.1");
        corpus_.push_back({readAll(src + "/vol/files.1"), readAll(src + "/vol/files.2"), false});

        // These 300 bytes stand for the program in front of the archive, so the reader has to find
        // the archive's offset through the trailer.
        writeAll(src + "/setup", std::string(300, 'S'));
        installer::AttachArchive(src + "/setup", src + "/plain.arc", src + "/setup-full");
        corpus_.push_back({readAll(src + "/setup-full"), "", true});
        // This folder lies directly in work_, where check accepts only case and src; left in
        // place, it would fault the first input.
        fs::remove_all(src + "/../up");
    }

    std::mt19937_64 random_;
    std::string work_;
    std::vector<Sample> corpus_;
    long runs_ = 0, extracted_ = 0;
    std::map<std::string, long> failures_;
};

} // namespace

int main(int argc, char **argv)
{
    const fuzz::Options options = fuzz::ParseOptions(argc, argv);
    QCoreApplication app(argc, argv);
    // Every input writes and removes files: a memory file system keeps that quick where there is one.
    QTemporaryDir outer(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/installer_archive_fuzz-XXXXXX")
                                                  : QDir::tempPath() + QStringLiteral("/installer_archive_fuzz-XXXXXX"));
    const std::string work = outer.path().toStdString() + "/work";
    fs::create_directories(work);
    Runner runner(options.seed, work);
    // The unchanged samples go first and are counted too: three samples and 100 iterations report
    // 103 inputs.
    for (const Sample &sample : runner.corpus()) runner.run(sample);
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0;; ++i) {
        // A time limit takes precedence over the iteration count. It is tested between inputs and
        // starts after the samples, so a run lasts slightly longer than asked.
        if (options.seconds > 0) {
            if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > options.seconds) break;
        } else if (i >= options.iterations) {
            break;
        }
        runner.run(runner.mutate());
    }
    runner.report();
    return 0;
}
