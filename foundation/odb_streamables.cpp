/*
 * Converts fields and indexes to and from their stream form and registers these procedures with
 * the compare functions. Each read procedure takes its items in exactly the order its write
 * procedure puts them, so the two must be changed together. Bad input raises an exception and may
 * leave the object partly filled.
 */
#include <memory>

#include "foundation/filer.h"
#include "foundation/obj_bucket.h"
#include "foundation/obj_exceptions.h"
#include "foundation/obj_list.h"
#include "foundation/obj_registry.h"
#include "foundation/object_stream.h"
#include "foundation/odb_field.h"
#include "foundation/odb_index.h"

// Read and write procedures of the object database's streamable classes. The
// streams come from stored files, so every count and kind is checked.
struct OdbStreamer {
    static void readField(TObject &obj, TObjectReader &r)
    {
        auto &field = static_cast<TOdbField &>(obj);
        field.FName = r.ReadString();
        const std::int32_t kind = r.ReadInteger();
        const std::int32_t size = r.ReadInteger();
        // The kind is checked before the cast to its one-byte enum, where 256 would become 0 and
        // pass as a string.
        if (kind < fkString || kind > fkAutoInc || size < 0 || size > 255)
            throw EReadError(SInvalidPropertyValue);
        field.FKind = TOdbFieldKind(kind);
        // The typed getters touch a fixed number of bytes without checking the length, so an
        // integer must have size 4 and a float size 10. A string passes with its declared size.
        if (OdbFieldSize(field.FKind, std::uint8_t(size)) != size)
            throw EReadError(SInvalidPropertyValue);
        field.FValue = r.ReadBytes(std::size_t(size));
    }

    static void writeField(const TObject &obj, TObjectWriter &w)
    {
        const auto &field = static_cast<const TOdbField &>(obj);
        w.WriteString(field.FName);
        w.WriteInteger(field.FKind);
        w.WriteInteger(std::int32_t(field.FValue.size()));
        w.Write(field.FValue.data(), field.FValue.size());
    }

    static void readIndex(TObject &obj, TObjectReader &r)
    {
        auto &index = static_cast<TOdbIndex &>(obj);
        std::unique_ptr<TObject> list(ReadNestedObject(r));
        // FieldNames casts the items unchecked, so the list's class and its item class are tested
        // here; a missing list is refused too. The unique_ptr frees the object when this throws.
        if (!list || !list->InheritsFrom(TUnorderedList::ClassRef()) ||
            !static_cast<TUnorderedList &>(*list).ItemClass()->InheritsFrom(TStringCombo::ClassRef()))
            throw EInvalidObjectType();
        // Ownership passes to the index only after the checks.
        index.FFields.reset(static_cast<TUnorderedList *>(list.release()));
        index.FName = r.ReadString();
        const std::int32_t count = r.ReadInteger();
        if (count < 0 || count > 4)
            throw EReadError(SInvalidPropertyValue);
        // Starts from zero because the loop only adds bits. Numbers 0 and 2 give 1 | 4 = 5,
        // primary and case-insensitive; a repeated number changes nothing.
        index.FOptions = 0;
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int32_t bit = r.ReadInteger();
            if (bit < 0 || bit > 3)
                throw EReadError(SInvalidPropertyValue);
            index.FOptions |= TOdbIndexOptions(1u << bit);
        }
    }

    static void writeIndex(const TObject &obj, TObjectWriter &w)
    {
        const auto &index = static_cast<const TOdbIndex &>(obj);
        WriteNestedObject(w, index.FFields.get());
        w.WriteString(index.FName);
        // The count goes before the bit numbers, hence two passes: options 5 are written as 2,
        // then 0 and 2.
        std::int32_t count = 0;
        for (int bit = 0; bit < 4; ++bit)
            count += (index.FOptions >> bit) & 1;
        w.WriteInteger(count);
        for (int bit = 0; bit < 4; ++bit)
            if ((index.FOptions >> bit) & 1)
                w.WriteInteger(bit);
    }
};

void RegisterOdbStreamables()
{
    // The initialiser of a local static runs once, even with concurrent first calls. If a
    // registration throws, the next call starts again.
    static const bool registered = [] {
        RegisterStreamable(TOdbField::ClassRef(), {OdbStreamer::readField}, {OdbStreamer::writeField});
        RegisterStreamable(TOdbIndex::ClassRef(), {OdbStreamer::readIndex}, {OdbStreamer::writeIndex});
        RegisterCompareFunc("CompareOdbField", CompareOdbField);
        RegisterCompareFunc("CompareOdbIndex", CompareOdbIndex);
        return true;
    }();
    (void)registered;
}
