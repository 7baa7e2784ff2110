// Speed of the install archive: packing and extracting 64 MB of mixed data
// (text-like runs, numbers and noise) against compress2 and uncompress of the
// same bytes at the same level in the same run. Prints the ratio of each
// archive operation to its zlib baseline at the end. Also extracting 10,000
// small files into one folder of the system's own ("C:\..."), where names
// match without regard to case, against writing the same files plainly.
// `archive_bench --smoke`: 1 MB and 100 files, one run of each.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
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
#include <zlib.h>

#include "bench/best_times.h"
#include "bench/smoke.h"
#include "installer/vara_compress.h"
#include "platform/core/owner_only_file.h"

namespace {

// The data packed, the small files extracted, and the runs of each side.
struct Sizes {
    size_t Bytes;
    int Files;
    int Rounds;
};
// 64u << 20 is 67,108,864 bytes and 1u << 20 below is 1,048,576.
constexpr Sizes kFull{64u << 20, 10000, 3};
constexpr Sizes kSmoke{1u << 20, 100, 1};
// main() may replace this, but only before anything else runs: the data, the names and the
// archives below are built from it once and then kept.
Sizes sizes = kFull;

// Built on the first call and shared by both sides, so the archive and zlib work on the same
// bytes.
const std::string &mixedData()
{
    static const std::string data = [] {
        // A fixed seed, and plain remainders instead of a library distribution, give the same data
        // in every run and with every standard library.
        std::mt19937 random(7);
        std::string out;
        out.reserve(sizes.Bytes);
        static const char *words[] = {"PLU ", "GROUP ", "CLERK ", "TOTAL ", "CASH ", "SAMSUNG ", "\r\n", "0000 "};
        while (out.size() < sizes.Bytes) {
            // Each turn adds one block of a random kind: 64 words, 64 numbers below 100000 with
            // commas, or 256 raw bytes. The first two compress well, the last hardly at all.
            switch (random() % 3) {
            case 0:
                for (int i = 0; i < 64; ++i) out += words[random() % 8];
                break;
            case 1:
                for (int i = 0; i < 64; ++i) out += std::to_string(random() % 100000) + ',';
                break;
            default:
                for (int i = 0; i < 256; ++i) out += char(random());
            }
        }
        // The last block can run past the end, by at most 511 bytes if it is 64 words of 8
        // characters, so the surplus is cut off.
        out.resize(sizes.Bytes);
        return out;
    }();
    return data;
}

// A temporary folder holding the files of all the benchmarks. QTemporaryDir deletes it with its
// contents when the static object below is destroyed at exit.
struct Workspace {
    QTemporaryDir dir;
    std::string path(const std::string &name) const { return dir.path().toStdString() + "/" + name; }
    Workspace()
    {
        // The unnamed stream closes at the end of this statement, so the file is complete before a
        // benchmark opens it.
        std::ofstream(path("data.bin"), std::ios::binary).write(mixedData().data(), std::streamsize(sizes.Bytes));
    }
};

Workspace &workspace()
{
    static Workspace ws;
    return ws;
}

// The best time of each operation by name. It outlives the single benchmarks, so main() can form
// the ratios after they have all run.
std::map<std::string, double> &seconds()
{
    static std::map<std::string, double> s;
    return s;
}

void record(benchmark::State &state, const std::string &name, double elapsed)
{
    // The benchmarks are registered with UseManualTime, so the library reports this value and not
    // its own clock.
    state.SetIterationTime(elapsed);
    double &best = seconds()[name];
    // A new map entry starts at 0, which here means no time yet. Times of 0.9, 0.7 and 0.8 s leave
    // 0.7.
    if (best == 0 || elapsed < best) best = elapsed;
}

double since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void pack()
{
    TVaraCompress archive;
    archive.setCompressedFile(workspace().path("data.arc"));
    archive.CompressionLevel = colMax;
    archive.setFilesToProcess({workspace().path("data.bin")});
    archive.Compress(false, 1);
}

void ArchivePack(benchmark::State &state)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pack();
        record(state, "pack", since(start));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sizes.Bytes));
}

void Compress2(benchmark::State &state)
{
    // compressBound gives the largest size the output can reach, so compress2 cannot run out of
    // room.
    std::string out(compressBound(sizes.Bytes), '\0');
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Goes in as the room in the buffer and comes out as the compressed length, so it has to
        // be set afresh for each call.
        uLongf size = uLongf(out.size());
        compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(mixedData().data()),
                  sizes.Bytes, 9);
        // Written to disk within the measured time, as the archive also ends up in a file.
        std::ofstream(workspace().path("data.z"), std::ios::binary).write(out.data(), std::streamsize(size));
        record(state, "compress2", since(start));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sizes.Bytes));
}

void ArchiveExtract(benchmark::State &state)
{
    // Packs once per process, before the clock starts, so that extraction has its archive even
    // when ArchivePack was filtered out on the command line.
    static const bool packed = (pack(), true);
    benchmark::DoNotOptimize(packed);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TVaraCompress archive;
        archive.setCompressedFile(workspace().path("data.arc"));
        archive.ExtractDirectory = workspace().path("out");
        // The name is taken from the archive's own first header, so it matches however the path
        // was stored when packing.
        archive.setFilesToProcess({archive.Headers().GetFileHeaders(0).FileName});
        archive.Extract();
        record(state, "extract", since(start));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sizes.Bytes));
}

// The size of the data compressed by compress2, written to data.z once.
uLongf zPackedSize()
{
    // Compress2 writes the same bytes to the same file, so this size stays right whichever of the
    // two wrote it last.
    static const uLongf size = [] {
        std::string packed(compressBound(sizes.Bytes), '\0');
        uLongf packedSize = uLongf(packed.size());
        compress2(reinterpret_cast<Bytef *>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef *>(mixedData().data()), sizes.Bytes, 9);
        std::ofstream(workspace().path("data.z"), std::ios::binary).write(packed.data(), std::streamsize(packedSize));
        return packedSize;
    }();
    return size;
}

void Uncompress(benchmark::State &state)
{
    // Called before the loop, so the compression it may have to do is not measured.
    const uLongf packedSize = zPackedSize();
    std::string out(sizes.Bytes, '\0');
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::ifstream in(workspace().path("data.z"), std::ios::binary);
        std::string read(packedSize, '\0');
        in.read(read.data(), std::streamsize(packedSize));
        // In: the room in out. Back: the number of bytes unpacked, which the write below uses.
        uLongf size = sizes.Bytes;
        uncompress(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(read.data()), packedSize);
        std::ofstream(workspace().path("plain.bin"), std::ios::binary).write(out.data(), std::streamsize(size));
        record(state, "uncompress", since(start));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sizes.Bytes));
}

// File0.txt, File1.txt and so on up to sizes.Files - 1. Both sides use this list, so they create
// the same files.
std::vector<std::string> manyNames()
{
    std::vector<std::string> names;
    for (int i = 0; i < sizes.Files; ++i) names.push_back("File" + std::to_string(i) + ".txt");
    return names;
}

// Writes the small files, each holding its own name, and packs them once; later calls only return
// the path.
const std::string &manyFilesArchive()
{
    static const std::string archivePath = [] {
        const std::string source = workspace().path("many");
        std::filesystem::create_directories(source);
        for (const std::string &name : manyNames()) std::ofstream(source + "/" + name) << name;
        TVaraCompress archive;
        archive.setCompressedFile(workspace().path("many.arc"));
        archive.SourceDirectory = source;
        // The names are bare, so SourceDirectory has to say where the files are.
        archive.setFilesToProcess(manyNames());
        archive.Compress(false, 1);
        return workspace().path("many.arc");
    }();
    return archivePath;
}

void ArchiveExtractManyFiles(benchmark::State &state)
{
    ::setenv("TILLHOST_ROOT", workspace().path("root").c_str(), 1);
    for (auto _ : state) {
        // The files of the round before are removed before the clock starts, so each run creates
        // them and does not overwrite them.
        std::filesystem::remove_all(workspace().path("root"));
        const auto start = std::chrono::steady_clock::now();
        TVaraCompress archive;
        archive.setCompressedFile(manyFilesArchive());
        archive.ExtractDirectory = "C:\\Out";
        archive.setFilesToProcess(manyNames());
        archive.Extract();
        record(state, "extract many", since(start));
    }
}

void WriteManyFiles(benchmark::State &state)
{
    for (auto _ : state) {
        std::filesystem::remove_all(workspace().path("plain"));
        const auto start = std::chrono::steady_clock::now();
        // Making the folder is part of the measured time, while removing the old one above is not.
        std::filesystem::create_directories(workspace().path("plain"));
        for (const std::string &name : manyNames()) std::ofstream(workspace().path("plain/" + name)) << name;
        record(state, "write many", since(start));
    }
}

} // namespace

int main(int argc, char **argv)
{
    plat::UseOwnerOnlyUmask();
    // Has to come before the registrations, which read sizes.Rounds, and before the first use of
    // the data.
    if (TakeSmokeFlag(argc, argv))
        sizes = kSmoke;
    QCoreApplication app(argc, argv);
    // Each operation and its baseline three times, in turn; the best of each counts.
    const auto configure = [](benchmark::internal::Benchmark *b) {
        // One iteration for each registration; the repeats come from sizes.Rounds, which lets an
        // operation and its baseline take turns.
        b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
    };
    RegisterInterleaved({{"ArchivePack", ArchivePack}, {"Compress2", Compress2}}, sizes.Rounds, configure);
    RegisterInterleaved({{"ArchiveExtract", ArchiveExtract}, {"Uncompress", Uncompress}}, sizes.Rounds, configure);
    RegisterInterleaved({{"ArchiveExtractManyFiles", ArchiveExtractManyFiles}, {"WriteManyFiles", WriteManyFiles}}, sizes.Rounds,
                        configure);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto &s = seconds();
    // Asking for a name that was never recorded adds it with 0, as when a filter left a baseline
    // out, so the baselines are checked before dividing. A pack of 3 s against a compress2 of 2 s
    // prints 1.50x.
    if (s["compress2"] > 0 && s["uncompress"] > 0)
        std::printf("archive_bench: pack %.2fx compress2, extract %.2fx uncompress (best of each)\n", s["pack"] / s["compress2"],
                    s["extract"] / s["uncompress"]);
    if (s["write many"] > 0)
        std::printf("extract %d files / write them: %.2f (best of each)\n", sizes.Files, s["extract many"] / s["write many"]);
    return 0;
}
