// Feeds mutated object streams to the object reader. Every input must either
// read (and then write back and read again) or fail with one of the library's
// exceptions; anything else, a crash or a sanitizer report, is a fault. Run
// with --seed/--iterations for a repeatable pass or --seconds for a longer
// search.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "foundation/fuzz/stream_corpus.h"
#include "foundation/memory_stream.h"
#include "foundation/object_stream.h"
#include "platform/core/exception.h"
#include "testsupport/fuzz_runner.h"

namespace {

const char *const kNames[] = {"TArray", "TOrderedList", "TUnorderedList", "TCircularList", "TStack",
                              "TStringCombo", "TBucket", "TIntegerBucket", "TExtendedBucket", "TRealBucket",
                              "TMemoryStream", "TBitmap", "TSampleRecord", "*NilObject*", "CompareStringCombo",
                              "CompareStringComboNoCase", "CompareIntegerBucket", "CompareExtendedBucket",
                              "CompareRealBucket", "CompareDoubleBucket", "CompareEqual", "CompareLess"};

TObject *read(const std::string &bytes)
{
    TObjectStream stream(new TMemoryStream(bytes));
    return stream.ReadObject();
}

// A read object whose compare function does not fit its items cannot always
// be written; that is a defined failure.
std::string write(const TObject *obj)
{
    try {
        TObjectStream stream(new TMemoryStream);
        stream.WriteObject(obj);
        return std::string(stream.Stream().Bytes());
    } catch (const plat::Exception &e) {
        throw plat::Exception(std::string("write: ") + e.what());
    }
}

// What reads must write and read back. The second writing has the same size
// as the first, though not always the same bytes: an ordered list puts each
// item read before the items equal to it, so equal items change places on
// every reading.
void decode(const std::string &input)
{
    std::unique_ptr<TObject> first(read(input));
    const std::string once = write(first.get());
    first.reset();
    std::unique_ptr<TObject> second;
    try {
        second.reset(read(once));
    } catch (const plat::Exception &e) {
        fuzz::Fault(input, std::string("the stream written from a read object does not read: ") + e.what());
    }
    const std::string twice = write(second.get());
    if (once.size() != twice.size())
        fuzz::Fault(input,
                    "write, read and write again gave different sizes:\n" + fuzz::Hex(once) + "\n" + fuzz::Hex(twice));
}

// Replaces a short string with a known class or compare-function name.
void renameClass(std::string &s, std::uint64_t random)
{
    const std::size_t tag = s.find('\x06', s.empty() ? 0 : std::size_t(random % s.size()));
    if (tag == std::string::npos || tag + 1 >= s.size())
        return;
    const std::size_t length = std::uint8_t(s[tag + 1]);
    const std::string name = kNames[(random >> 32) % std::size(kNames)];
    s.replace(tag + 1, std::min(length + 1, s.size() - tag - 1), char(name.size()) + name);
}

} // namespace

int main(int argc, char **argv)
{
    const fuzz::Options options = fuzz::ParseOptions(argc, argv);
    const int status = fuzz::Run(options, {{"TObjectStream", SampleStreams(), decode, 1, renameClass}});
    if (TSampleRecord::Live != 0) {
        std::fprintf(stderr, "FAULT: %d sample records left alive\n", TSampleRecord::Live);
        return 1;
    }
    return status;
}
