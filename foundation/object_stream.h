#pragma once

#include <cstdint>

#include "foundation/filer.h"
#include "foundation/object.h"

class TMemoryStream;
class TObjectStream;
class TStreamableInterface;

// The filer's writer bound to the object stream it writes for, through which
// nested objects are written.
class TObjectWriter : public TWriter {
public:
    TObjectWriter(TMemoryStream &stream, TObjectStream &owner) : TWriter(stream), FOwner(owner) {}
    TObjectStream &ObjectStream() const { return FOwner; }

private:
    TObjectStream &FOwner;
};

// The start of an object's stream: the registered entry of its class (nil
// for a stored nil) and the version its fields were written in.
struct TStreamedHeader {
    const TStreamableInterface *Entry = nullptr;
    std::uint16_t Version = 0;
};

class TObjectReader : public TReader {
public:
    TObjectReader(TMemoryStream &stream, TObjectStream &owner) : TReader(stream), FOwner(owner) {}
    TObjectStream &ObjectStream() const { return FOwner; }

private:
    TObjectStream &FOwner;
};

// Writes and reads whole objects over a memory stream: "TPF0", the class name,
// the class's version word and the fields its write procedure writes; nested
// objects the same way in place. A nil object is "TPF0" and "*NilObject*".
class TObjectStream {
public:
    // Objects nest at most this deep in a stream.
    static constexpr std::int32_t kMaxDepth = 64;

    // Takes ownership of stream when ownsStream is true.
    explicit TObjectStream(TMemoryStream *stream, bool ownsStream = true);
    ~TObjectStream();
    TObjectStream(const TObjectStream &) = delete;
    TObjectStream &operator=(const TObjectStream &) = delete;

    // Writes obj (or nil) at the stream's position. EClassNotRegistered unless
    // obj's exact class is registered.
    void WriteObject(const TObject *obj);
    // Reads one object at the stream's position and hands it to the caller
    // (nil for a stored nil). On any failure nothing is returned and nothing
    // is left allocated; the stream stays usable from where reading stopped.
    TObject *ReadObject();
    // Reads only the start of the object at the stream's position, as
    // ReadObject reads it ("Invalid stream format" unless it starts with the
    // signature, EClassNotRegistered for a class not registered); the
    // position is then at its fields. For readers that read past the fields
    // of classes whose read procedures they know, without making the objects.
    TStreamedHeader ReadHeader();
    void Rewind();

    TMemoryStream &Stream() const { return *FStream; }
    TObjectReader &Reader() { return FReader; }
    std::int32_t Depth() const { return FDepth; }

private:
    TMemoryStream *FStream;
    TObjectWriter FWriter;
    TObjectReader FReader;
    std::int32_t FDepth = 0;
    bool FOwnsStream;
    // The classes read and written last: items of one container mostly share their class.
    const TStreamableInterface *FLastRead = nullptr;
    const TStreamableInterface *FLastWritten = nullptr;
};

// For read and write procedures: object fields and container items.
TObject *ReadNestedObject(TObjectReader &reader);
TStreamedHeader ReadNestedHeader(TObjectReader &reader);
void WriteNestedObject(TObjectWriter &writer, const TObject *obj);

// A deep copy made by writing obj to a new stream and reading it back; nil
// for nil. The caller frees the copy.
TObject *CloneObject(const TObject *obj);

// CloneObject typed as its argument (a copy is of the same class).
template <class T>
T *CloneAs(const T *obj)
{
    return static_cast<T *>(CloneObject(obj));
}
