/*
 * Streams registered objects to and from memory by finding each class's entry and handing the
 * fields to the procedure that entry gives for their version. Those procedures come back here
 * through the nested functions for the objects they hold, so writing and reading recurse over one
 * stream, sharing its position and one depth count. Cloning runs both halves in turn and needs the
 * rewind between them.
 */
#include "foundation/object_stream.h"

#include <cstring>
#include <memory>
#include <string_view>

#include "foundation/memory_stream.h"
#include "foundation/obj_exceptions.h"
#include "foundation/obj_registry.h"

namespace {

constexpr char kSignature[4] = {'T', 'P', 'F', '0'};
constexpr std::string_view kNilObject = "*NilObject*";

// Counts one level of nesting for as long as it lives, failures included.
class DepthGuard {
public:
    explicit DepthGuard(std::int32_t &depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;

private:
    std::int32_t &depth_;
};

} // namespace

TObjectStream::TObjectStream(TMemoryStream *stream, bool ownsStream)
    : FStream(stream), FWriter(*stream, *this), FReader(*stream, *this), FOwnsStream(ownsStream)
{
}

TObjectStream::~TObjectStream()
{
    if (FOwnsStream)
        delete FStream;
}

void TObjectStream::WriteObject(const TObject *obj)
{
    const TStreamableInterface *entry = nullptr;
    if (obj) {
        if (!FLastWritten || FLastWritten->Class() != obj->ClassType())
            FLastWritten = &FindStreamableEntry(obj->ClassType());
        entry = FLastWritten;
    }
    // The entry and its write procedure are settled before the first byte goes out, so a class
    // that is not registered fails without leaving a partial header behind.
    const TObjectWriteProc write = entry ? entry->GetWriteProc(entry->CurrentVersion()) : nullptr;
    // The outermost object meets depth 0, so 64 levels pass and the 65th throws before writing
    // anything of its own; a nil counts as a level too.
    if (FDepth >= kMaxDepth)
        throw EWriteError(SWriteError);
    DepthGuard depth(FDepth);
    if (!obj) {
        FWriter.Write(kSignature, sizeof kSignature);
        FWriter.WriteString(kNilObject);
        return;
    }
    const std::string_view header = entry->StreamHeader();
    FWriter.Write(header.data(), header.size());
    write(*obj, FWriter);
}

TStreamedHeader TObjectStream::ReadHeader()
{
    char signature[sizeof kSignature];
    FReader.Read(signature, sizeof signature);
    if (std::memcmp(signature, kSignature, sizeof kSignature) != 0)
        throw EReadError(SInvalidImage);
    const std::string_view className = FReader.ReadStringView();
    // A stored nil has no version word, so reading two more bytes here would eat into whatever
    // follows it.
    if (className == kNilObject)
        return {};
    std::uint8_t versionBytes[2];
    FReader.Read(versionBytes, sizeof versionBytes);
    // Low byte first: bytes 2 and 1 give 2 + 256 = 258.
    const std::uint16_t version = std::uint16_t(versionBytes[0] | (versionBytes[1] << 8));
    if (!FLastRead || FLastRead->ClassName() != className)
        FLastRead = &FindStreamableEntry(className);
    return {FLastRead, version};
}

TObject *TObjectStream::ReadObject()
{
    if (FDepth >= kMaxDepth)
        throw EReadError(SInvalidImage);
    DepthGuard depth(FDepth);
    const TStreamedHeader header = ReadHeader();
    if (!header.Entry)
        return nullptr;
    const TStreamableInterface &entry = *header.Entry;
    if (!entry.Class()->Factory)
        throw EClassNotRegistered();
    // Owned here until the fields are read, so a read procedure that throws does not leak the
    // half-filled object.
    std::unique_ptr<TObject> obj(entry.Class()->Factory());
    entry.GetReadProc(header.Version)(*obj, FReader);
    return obj.release();
}

void TObjectStream::Rewind() { FStream->Seek(0); }

TObject *ReadNestedObject(TObjectReader &reader) { return reader.ObjectStream().ReadObject(); }

TStreamedHeader ReadNestedHeader(TObjectReader &reader) { return reader.ObjectStream().ReadHeader(); }

void WriteNestedObject(TObjectWriter &writer, const TObject *obj) { writer.ObjectStream().WriteObject(obj); }

TObject *CloneObject(const TObject *obj)
{
    if (!obj)
        return nullptr;
    TObjectStream stream(new TMemoryStream);
    stream.WriteObject(obj);
    stream.Rewind();
    return stream.ReadObject();
}
