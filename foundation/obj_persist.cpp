/*
 * Converts the foundation's objects to and from a stream, with one pair of procedures per storage
 * layout and two tables that tie them to classes and compare functions. Containers write the names
 * of their item class and compare function, then their items as nested objects; reading looks the
 * names up and adds the items one by one through the container's own Add. Buckets, memory streams
 * and graphics are a size followed by raw bytes. Each reader must take fields in exactly the order
 * its writer puts them, because no field is labelled.
 */
#include "foundation/obj_persist.h"

#include <limits>
#include <memory>

#include "foundation/graphic.h"
#include "foundation/memory_stream.h"
#include "foundation/obj_array.h"
#include "foundation/obj_bucket.h"
#include "foundation/obj_compare_funcs.h"
#include "foundation/obj_exceptions.h"
#include "foundation/obj_list.h"
#include "foundation/obj_stack.h"
#include "foundation/object_stream.h"

// Read and write procedures of the foundation's classes (friend of the containers).
struct ContainerStreamer {
    // Item class name and compare-function name; the container then owns its items.
    // A container about to take its streamed items, empty.
    static void setCommon(TContainer &c, TClass itemClass, TCompareFunc compareFunc)
    {
        // Only the fields shared by all containers are set; no existing items are freed here, so
        // the target must be empty. Class and compare function have to be in place before the
        // first Add, which may consult both.
        c.FItemClass = itemClass;
        c.FCompareFunc = compareFunc;
        c.FOwnsObjects = true;
        c.FCount = 0;
    }

    static void readCommon(TContainer &c, TObjectReader &r)
    {
        // The class name is read in a statement of its own because C++ does not fix the order in
        // which arguments are evaluated; two reads within one call could swap the names.
        const TClass itemClass = FindStreamableClass(r.ReadString());
        setCommon(c, itemClass, FindCompareFunc(r.ReadString()));
    }

    static void writeCommon(const TContainer &c, TObjectWriter &w)
    {
        // Both names are determined before the first write, so a container without an item class
        // adds nothing to the stream here.
        if (!c.FItemClass)
            throw EClassNotRegistered();
        const std::string &compareName = GetCompareFuncName(c.FCompareFunc);
        w.WriteString(c.FItemClass->Name);
        w.WriteString(compareName);
    }

    // Reads `count` nested objects into the container through add, which
    // takes each only when it accepts it.
    template <class Add>
    static void readItems(TObjectReader &r, std::int32_t count, Add add)
    {
        // The count comes from the stream, so it goes through the reader's check before any object
        // is built.
        r.CheckAvailable(count);
        for (std::int32_t i = 0; i < count; ++i) {
            // Until add returns, the unique_ptr owns the object: if add throws, for instance on a
            // wrong class, the object is freed. After that the container owns it and release
            // prevents a second delete.
            std::unique_ptr<TObject> item(ReadNestedObject(r));
            add(item.get());
            item.release();
        }
    }

    static void readArray(TObject &obj, TObjectReader &r)
    {
        auto &a = static_cast<TArray &>(obj);
        const TStreamedArrayHeader header = ReadArrayHeader(r);
        setCommon(a, header.ItemClass, header.CompareFunc);
        if (header.Capacity < 1)
            throw EInvalidArrayCapacity();
        // Capacity and Delta must be set before the items arrive, as Add relies on them to decide
        // when and how far to grow.
        a.FCapacity = header.Capacity;
        a.FDelta = header.Delta;
        a.FSorted = header.Sorted;
        readItems(r, header.Count, [&a](TObject *item) { a.Add(item); });
        // Fewer than two items cannot be out of order, so a stored false is overridden.
        if (a.FCount < 2)
            a.FSorted = true;
    }

    static void writeArray(const TObject &obj, TObjectWriter &w)
    {
        const auto &a = static_cast<const TArray &>(obj);
        // The fields from here to Sorted form the header that ReadArrayHeader takes back: class,
        // compare function, count, capacity, delta, sorted flag.
        writeCommon(a, w);
        w.WriteInteger(a.FCount);
        w.WriteInteger(a.FCapacity);
        w.WriteInteger(a.FDelta);
        w.WriteBoolean(a.FSorted);
        for (TObject *item : a.FItems)
            WriteNestedObject(w, item);
    }

    static void readList(TObject &obj, TObjectReader &r)
    {
        auto &list = static_cast<TOrderedList &>(obj);
        readCommon(list, r);
        // Add is virtual, so one reader serves all three list classes: an ordered list places each
        // item by comparison, while the others insert after the cursor, which follows each new
        // item and so keeps the stream's order.
        readItems(r, r.ReadInteger(), [&list](TObject *item) { list.Add(item); });
    }

    static void writeList(const TObject &obj, TObjectWriter &w)
    {
        const auto &list = static_cast<const TOrderedList &>(obj);
        writeCommon(list, w);
        w.WriteInteger(list.FCount);
        // Only the items are written, from first to last; the cursor position is not stored.
        for (const TListNode *node = list.FFirstNode; node; node = node->NextNode)
            WriteNestedObject(w, node->Item);
    }

    static void readStack(TObject &obj, TObjectReader &r)
    {
        auto &stack = static_cast<TStack &>(obj);
        readCommon(stack, r);
        std::unique_ptr<TObject> list(ReadNestedObject(r));
        // The nested object can be of any streamable class, so it is checked before the
        // static_cast. A circular list passes as a descendant; anything else is freed by the
        // unique_ptr when the exception leaves.
        if (!list || !list->InheritsFrom(TUnorderedList::ClassRef()))
            throw EInvalidObjectType();
        stack.FList = static_cast<TUnorderedList *>(list.release());
    }

    static void writeStack(const TObject &obj, TObjectWriter &w)
    {
        const auto &stack = static_cast<const TStack &>(obj);
        // The stack's own class and compare names come first; the nested list then writes its own
        // pair again, along with the items.
        writeCommon(stack, w);
        WriteNestedObject(w, stack.FList);
    }

    static void readStringCombo(TObject &obj, TObjectReader &r)
    {
        auto &combo = static_cast<TStringCombo &>(obj);
        // Ownership is not part of the stream. The nested object is created by this read and has
        // no other owner, so the combo has to free it, even if the combo that was written only
        // borrowed its object.
        combo.FOwnsObject = true;
        combo.FText = r.ReadString();
        if (r.ReadBoolean())
            combo.FObj = ReadNestedObject(r);
    }

    static void writeStringCombo(const TObject &obj, TObjectWriter &w)
    {
        const auto &combo = static_cast<const TStringCombo &>(obj);
        w.WriteString(combo.FText);
        // This flag tells the reader whether a nested object follows, so a combo without an object
        // streams as its text and false.
        w.WriteBoolean(combo.FObj != nullptr);
        if (combo.FObj)
            WriteNestedObject(w, combo.FObj);
    }

    static void readBucket(TObject &obj, TObjectReader &r)
    {
        const std::int32_t size = r.ReadInteger();
        // TBucket::Size returns 16 bits: a size of 65536 would be reported as 0, so 65535 is the
        // largest accepted. The size is not matched against the bucket's type; integer
        // comparisons, for example, treat missing bytes as zero.
        if (size < 0 || size > std::numeric_limits<std::uint16_t>::max())
            throw EReadError(SInvalidPropertyValue);
        static_cast<TBucket &>(obj).FData = r.ReadBytes(std::size_t(size));
    }

    static void writeBucket(const TObject &obj, TObjectWriter &w)
    {
        const std::string &data = static_cast<const TBucket &>(obj).FData;
        w.WriteInteger(std::int32_t(data.size()));
        w.Write(data.data(), data.size());
    }
};

// Separate statements fix the read order to that of writeArray. The numbers are returned as
// stored, so callers must check them, as readArray does with Capacity.
TStreamedArrayHeader ReadArrayHeader(TObjectReader &r)
{
    TStreamedArrayHeader header;
    header.ItemClass = FindStreamableClass(r.ReadString());
    header.CompareFunc = FindCompareFunc(r.ReadString());
    header.Count = r.ReadInteger();
    header.Capacity = r.ReadInteger();
    header.Delta = r.ReadInteger();
    header.Sorted = r.ReadBoolean();
    return header;
}

namespace {

// A block of bytes: its size as an integer, then the bytes.
std::string readSizedBytes(TObjectReader &r)
{
    const std::int32_t size = r.ReadInteger();
    // Checked before the cast, which would turn -1 into the largest std::size_t.
    if (size < 0)
        throw EReadError(SInvalidPropertyValue);
    return r.ReadBytes(std::size_t(size));
}

void writeSizedBytes(TObjectWriter &w, std::string_view bytes)
{
    // The size is stored as a signed 32-bit integer, so a block over 2147483647 bytes is refused
    // before anything is written.
    if (bytes.size() > std::size_t(std::numeric_limits<std::int32_t>::max()))
        throw EWriteError(SWriteError);
    w.WriteInteger(std::int32_t(bytes.size()));
    w.Write(bytes.data(), bytes.size());
}

void readMemoryStream(TObject &obj, TObjectReader &r)
{
    auto &stream = static_cast<TMemoryStream &>(obj);
    // The bytes are fetched before Clear, so if reading them throws, the stream keeps its former
    // content.
    const std::string bytes = readSizedBytes(r);
    stream.Clear();
    stream.Write(bytes.data(), bytes.size());
    // Writing leaves the position at the end; going back to 0 lets the next user read from the
    // start.
    stream.Seek(0);
}

void writeMemoryStream(const TObject &obj, TObjectWriter &w)
{
    writeSizedBytes(w, static_cast<const TMemoryStream &>(obj).Bytes());
}

// Serves bitmaps, icons and metafiles alike, since their content is handled as one opaque block.
void readGraphic(TObject &obj, TObjectReader &r) { static_cast<TGraphic &>(obj).SetData(readSizedBytes(r)); }

void writeGraphic(const TObject &obj, TObjectWriter &w)
{
    writeSizedBytes(w, static_cast<const TGraphic &>(obj).Data());
}

using S = ContainerStreamer;

// Each row must pair a class with procedures that cast to it or to one of its bases, because those
// casts are unchecked. The typed buckets share one pair, as their class alone tells them apart.
// List nodes have no row: lists write the items and rebuild the nodes on reading.
const StreamableClassRow kStreamables[] = {
    {TArray::ClassRef(), S::readArray, S::writeArray},
    {TOrderedList::ClassRef(), S::readList, S::writeList},
    {TUnorderedList::ClassRef(), S::readList, S::writeList},
    {TCircularList::ClassRef(), S::readList, S::writeList},
    {TStack::ClassRef(), S::readStack, S::writeStack},
    {TStringCombo::ClassRef(), S::readStringCombo, S::writeStringCombo},
    {TBucket::ClassRef(), S::readBucket, S::writeBucket},
    {TShortIntBucket::ClassRef(), S::readBucket, S::writeBucket},
    {TIntegerBucket::ClassRef(), S::readBucket, S::writeBucket},
    {TLongIntBucket::ClassRef(), S::readBucket, S::writeBucket},
    {TByteBucket::ClassRef(), S::readBucket, S::writeBucket},
    {TWordBucket::ClassRef(), S::readBucket, S::writeBucket},
    {TCharBucket::ClassRef(), S::readBucket, S::writeBucket},
    {TBooleanBucket::ClassRef(), S::readBucket, S::writeBucket},
    {TWordBoolBucket::ClassRef(), S::readBucket, S::writeBucket},
    {TLongBoolBucket::ClassRef(), S::readBucket, S::writeBucket},
    {TRealBucket::ClassRef(), S::readBucket, S::writeBucket},
    {TSingleBucket::ClassRef(), S::readBucket, S::writeBucket},
    {TDoubleBucket::ClassRef(), S::readBucket, S::writeBucket},
    {TExtendedBucket::ClassRef(), S::readBucket, S::writeBucket},
    {TCompBucket::ClassRef(), S::readBucket, S::writeBucket},
    {TDateTimeBucket::ClassRef(), S::readBucket, S::writeBucket},
    {TMemoryStream::ClassRef(), readMemoryStream, writeMemoryStream},
    {TBitmap::ClassRef(), readGraphic, writeGraphic},
    {TIcon::ClassRef(), readGraphic, writeGraphic},
    {TMetafile::ClassRef(), readGraphic, writeGraphic},
};

// These names are what containers store in streams, so renaming an entry makes existing streams
// that use it unreadable; the function behind a name can be renamed freely.
const CompareFuncRow kCompareFuncs[] = {
    {"CompareStringCombo", CompareStringCombo},
    {"CompareStringComboNoCase", CompareStringComboNoCase},
    {"CompareShortIntBucket", CompareShortIntBucket},
    {"CompareIntegerBucket", CompareIntegerBucket},
    {"CompareLongIntBucket", CompareLongIntBucket},
    {"CompareByteBucket", CompareByteBucket},
    {"CompareWordBucket", CompareWordBucket},
    {"CompareCharBucket", CompareCharBucket},
    {"CompareBooleanBucket", CompareBooleanBucket},
    {"CompareWordBoolBucket", CompareWordBoolBucket},
    {"CompareLongBoolBucket", CompareLongBoolBucket},
    {"CompareRealBucket", CompareRealBucket},
    {"CompareSingleBucket", CompareSingleBucket},
    {"CompareDoubleBucket", CompareDoubleBucket},
    {"CompareExtendedBucket", CompareExtendedBucket},
    {"CompareCompBucket", CompareCompBucket},
    {"CompareDateTimeBucket", CompareDateTimeBucket},
    {"CompareEqual", CompareEqual},
    {"CompareLess", CompareLess},
    {"CompareGreater", CompareGreater},
};

} // namespace

// The spans returned here and below view arrays with static storage, so they stay valid until the
// program ends and callers need not copy them.
std::span<const StreamableClassRow> FoundationStreamables() { return kStreamables; }

std::span<const CompareFuncRow> FoundationCompareFuncs() { return kCompareFuncs; }
