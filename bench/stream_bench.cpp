// Speed of the object stream: a sorted array of 100,000 string combos (every
// tenth holding a nested bucket) and a list of 1,000 full 64 KB buckets, each
// written and read back, against a plain baseline that writes the same texts
// as length-prefixed bytes into a buffer and reads them back. Prints the
// ratio of the object stream's time to the baseline's at the end.
// `stream_bench --smoke`: 1,000 combos and 10 buckets, one pass of each.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/best_times.h"
#include "bench/smoke.h"
#include "foundation/memory_stream.h"
#include "foundation/obj_array.h"
#include "foundation/obj_bucket.h"
#include "foundation/obj_compare_funcs.h"
#include "foundation/obj_list.h"
#include "foundation/object_stream.h"
#include "platform/core/owner_only_file.h"

namespace {

// The items streamed, and the rounds of each benchmark.
struct Sizes {
    int Combos;
    int Buckets;
    int Rounds;
};
constexpr Sizes kFull{100000, 1000, 5};
constexpr Sizes kSmoke{1000, 10, 1};
Sizes sizes = kFull;
constexpr std::uint16_t kBucketSize = 65535;

const std::vector<std::string> &texts()
{
    static const std::vector<std::string> t = [] {
        std::vector<std::string> out;
        char buffer[32];
        for (int i = 0; i < sizes.Combos; ++i) {
            std::snprintf(buffer, sizeof buffer, "PLU %06d", i);
            out.emplace_back(buffer);
        }
        return out;
    }();
    return t;
}

std::unique_ptr<TArray> makeComboArray()
{
    auto array = std::make_unique<TArray>(TStringCombo::ClassRef(), CompareStringCombo, 1024, 1024);
    for (int i = 0; i < sizes.Combos; ++i) {
        TObject *nested = nullptr;
        if (i % 10 == 0)
            nested = new TIntegerBucket(sizeof i, &i);
        array->Add(new TStringCombo(texts()[std::size_t(i)], nested));
    }
    return array;
}

std::unique_ptr<TUnorderedList> makeBucketList()
{
    auto list = std::make_unique<TUnorderedList>(TBucket::ClassRef(), CompareEqual);
    std::string data(kBucketSize, '\0');
    for (int i = 0; i < sizes.Buckets; ++i) {
        std::memset(data.data(), i & 0xFF, data.size());
        list->Append(new TBucket(kBucketSize, data.data()));
    }
    return list;
}

std::string streamOf(const TObject *obj)
{
    TObjectStream stream(new TMemoryStream);
    stream.WriteObject(obj);
    return std::string(stream.Stream().Bytes());
}

void setCounters(benchmark::State &state, std::size_t bytesPerPass, int itemsPerPass)
{
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytesPerPass));
    state.SetItemsProcessed(std::int64_t(state.iterations()) * itemsPerPass);
}

// Writes `obj` through a fresh object stream each pass.
void writePasses(benchmark::State &state, const TObject *obj, int itemsPerPass)
{
    std::size_t size = 0;
    for (auto _ : state) {
        TObjectStream stream(new TMemoryStream);
        stream.WriteObject(obj);
        size = stream.Stream().Size();
        benchmark::DoNotOptimize(size);
    }
    setCounters(state, size, itemsPerPass);
}

// Reads an object back from `bytes` each pass.
void readPasses(benchmark::State &state, const std::string &bytes, int itemsPerPass)
{
    for (auto _ : state) {
        TObjectStream stream(new TMemoryStream(bytes));
        std::unique_ptr<TObject> obj(stream.ReadObject());
        benchmark::DoNotOptimize(obj.get());
    }
    setCounters(state, bytes.size(), itemsPerPass);
}

// The baseline's buffer: every text as a 32-bit length and its bytes.
std::string baselineBuffer()
{
    std::string buffer;
    for (const std::string &text : texts()) {
        const std::uint32_t length = std::uint32_t(text.size());
        buffer.append(reinterpret_cast<const char *>(&length), sizeof length);
        buffer.append(text);
    }
    return buffer;
}

void BM_ComboArrayWrite(benchmark::State &state) { writePasses(state, makeComboArray().get(), sizes.Combos); }

void BM_ComboArrayRead(benchmark::State &state) { readPasses(state, streamOf(makeComboArray().get()), sizes.Combos); }

void BM_BaselineWrite(benchmark::State &state)
{
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string buffer = baselineBuffer();
        size = buffer.size();
        benchmark::DoNotOptimize(buffer.data());
    }
    setCounters(state, size, sizes.Combos);
}

void BM_BaselineRead(benchmark::State &state)
{
    const std::string buffer = baselineBuffer();
    for (auto _ : state) {
        std::vector<std::string> out;
        out.reserve(sizes.Combos);
        for (std::size_t at = 0; at < buffer.size();) {
            std::uint32_t length;
            std::memcpy(&length, buffer.data() + at, sizeof length);
            out.emplace_back(buffer.data() + at + sizeof length, length);
            at += sizeof length + length;
        }
        benchmark::DoNotOptimize(out.data());
    }
    setCounters(state, buffer.size(), sizes.Combos);
}

void BM_BucketListWrite(benchmark::State &state) { writePasses(state, makeBucketList().get(), sizes.Buckets); }

void BM_BucketListRead(benchmark::State &state) { readPasses(state, streamOf(makeBucketList().get()), sizes.Buckets); }


} // namespace

int main(int argc, char **argv)
{
    plat::UseOwnerOnlyUmask();
    // Keep freed memory in the process between passes, for the object stream
    // and the baseline alike: otherwise every pass that grows a buffer of
    // some megabytes pays the kernel for fresh pages, which swamps the code
    // being measured.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    const bool smoke = TakeSmokeFlag(argc, argv);
    if (smoke)
        sizes = kSmoke;
    // The combos and their baseline five times each, in turn; the ratios use
    // the best of each. A smoke run makes one pass of each.
    const auto milliseconds = [smoke](benchmark::internal::Benchmark *b) {
        b->Unit(benchmark::kMillisecond);
        if (smoke)
            b->Iterations(1);
    };
    RegisterInterleaved({{"BM_ComboArrayWrite", BM_ComboArrayWrite}, {"BM_BaselineWrite", BM_BaselineWrite}},
                        sizes.Rounds, milliseconds);
    RegisterInterleaved({{"BM_ComboArrayRead", BM_ComboArrayRead}, {"BM_BaselineRead", BM_BaselineRead}},
                        sizes.Rounds, milliseconds);
    // The buckets have no baseline: five repetitions each.
    for (const NamedBenchmark &buckets :
         {NamedBenchmark{"BM_BucketListWrite", BM_BucketListWrite}, {"BM_BucketListRead", BM_BucketListRead}})
        milliseconds(benchmark::RegisterBenchmark(buckets.first, buckets.second)->Repetitions(sizes.Rounds));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    BestTimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double write = reporter.time("BM_ComboArrayWrite") / reporter.time("BM_BaselineWrite");
    const double read = reporter.time("BM_ComboArrayRead") / reporter.time("BM_BaselineRead");
    // No goal: the object stream builds a registered object (and its nested
    // bucket) for every item, which the copy of the texts does not.
    std::printf("stream_bench: %d combos written %.2fx and read %.2fx a length-prefixed copy of their texts\n",
                sizes.Combos, write, read);
    benchmark::Shutdown();
    return 0;
}
