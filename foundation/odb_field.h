#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/obj_compare.h"
#include "foundation/object.h"

class TUnorderedList;

// The kinds of key fields an object file declares.
enum TOdbFieldKind : std::uint8_t { fkString = 0, fkFloat = 1, fkInteger = 2, fkAutoInc = 3 };
// A set of kinds, indexed by TOdbFieldKind.
using TOdbFieldKinds = std::bitset<4>;

// One key field of an object file: a value copied out of the stored object so
// that the storage can index and search it. The value is a buffer of Size
// bytes: a length-prefixed string (at most Size - 1 characters), an 80-bit
// extended float (Size 10) or a signed 32-bit integer (Size 4).
//
// Stream format: Name (string), Kind (integer), Size (integer), then the Size
// bytes of the value.
class TOdbField : public TObject {
    DECLARE_OBJ_CLASS(TOdbField);
    // Strings take the declared size (at most 255); the other kinds their own.
    TOdbField(std::string name, TOdbFieldKind kind, std::uint8_t size);

    const std::string &Name() const { return FName; }
    TOdbFieldKind Kind() const { return FKind; }
    std::uint8_t Size() const { return std::uint8_t(FValue.size()); }
    // The Size bytes of the value.
    std::string_view Value() const { return FValue; }

    // Typed access: strings need kind string, floats kind float, integers kind
    // integer or autoinc; any other use raises EOdbInvalidFieldType.
    // SetAsString keeps the first Size - 1 characters.
    virtual std::string GetAsString() const;
    virtual void SetAsString(std::string_view value);
    virtual double GetAsFloat() const;
    virtual void SetAsFloat(double value);
    virtual std::int32_t GetAsInteger() const;
    virtual void SetAsInteger(std::int32_t value);

    // Equal kinds (integer and autoinc count as one) compared by value,
    // strings exactly; EOdbFieldsNotComparable for other kinds.
    bool IsEqual(const TOdbField &other) const;
    // Takes over the other field's value (fields of the same declaration).
    void AssignValue(const TOdbField &other) { FValue = other.FValue; }

protected:
    TOdbField() = default;

    std::string FName;
    TOdbFieldKind FKind = fkString;
    std::string FValue;

    friend struct OdbStreamer;
};

// The value size of a kind: the declared size for strings, 10 for floats, 4
// for integers and autoinc.
std::uint8_t OdbFieldSize(TOdbFieldKind kind, std::uint8_t declaredSize);

// Key fields by name, without regard to case
// (registered as "CompareOdbField").
TCompareResult CompareOdbField(const TObject *A, const TObject *B);

// The TOdbField items of a field list in their order, and one of them by name
// (nullptr when absent).
std::vector<TOdbField *> OdbFieldItems(TUnorderedList &fields);
TOdbField *FindOdbField(TUnorderedList &fields, std::string_view name);

// Registers TOdbField, TOdbIndex and their compare functions for streaming;
// once per process, later calls do nothing.
void RegisterOdbStreamables();
