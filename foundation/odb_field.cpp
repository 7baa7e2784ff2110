/*
 * Keeps a key value as raw bytes in one string buffer whose length is set from the kind at
 * construction. The typed getters and setters check the kind first, then decode or encode that
 * buffer. IsEqual compares through the getters, and the list helpers look a field up by name.
 */
#include "foundation/odb_field.h"

#include <cstring>

#include "foundation/extended_float.h"
#include "foundation/obj_list.h"
#include "foundation/odb_exceptions.h"

IMPLEMENT_OBJ_CLASS(TOdbField, TObject)

std::uint8_t OdbFieldSize(TOdbFieldKind kind, std::uint8_t declaredSize)
{
    // The stream reader compares this result with the stored size, so a changed number here makes
    // fields stored earlier fail to load.
    switch (kind) {
    case fkString:
        return declaredSize;
    case fkFloat:
        return 10;
    case fkInteger:
    case fkAutoInc:
        break;
    }
    return 4;
}

TOdbField::TOdbField(std::string name, TOdbFieldKind kind, std::uint8_t size)
    : FName(std::move(name)), FKind(kind), FValue(OdbFieldSize(kind, size), '\0')
{
}

std::string TOdbField::GetAsString() const
{
    if (FKind != fkString)
        OdbError<EOdbInvalidFieldType>();
    // A string field of size 0 has no room even for the length byte and reads as empty.
    if (FValue.empty())
        return {};
    // The length byte may come from a stream, so it is capped by the buffer: size 5 with length
    // byte 9 yields 4 characters.
    const std::size_t length = std::min<std::size_t>(std::uint8_t(FValue[0]), FValue.size() - 1);
    return FValue.substr(1, length);
}

void TOdbField::SetAsString(std::string_view value)
{
    if (FKind != fkString)
        OdbError<EOdbInvalidFieldType>();
    if (FValue.empty())
        return;
    const std::size_t length = std::min(value.size(), FValue.size() - 1);
    // Clearing first leaves no tail of a longer earlier value, so equal strings in fields of one
    // size have identical bytes.
    std::fill(FValue.begin(), FValue.end(), '\0');
    FValue[0] = char(std::uint8_t(length));
    value.copy(FValue.data() + 1, length);
}

double TOdbField::GetAsFloat() const
{
    if (FKind != fkFloat)
        OdbError<EOdbInvalidFieldType>();
    Extended e;
    std::memcpy(e.Bytes.data(), FValue.data(), e.Bytes.size());
    return e.ToDouble();
}

void TOdbField::SetAsFloat(double value)
{
    if (FKind != fkFloat)
        OdbError<EOdbInvalidFieldType>();
    const Extended e = Extended::FromDouble(value);
    std::memcpy(FValue.data(), e.Bytes.data(), e.Bytes.size());
}

std::int32_t TOdbField::GetAsInteger() const
{
    if (FKind != fkInteger && FKind != fkAutoInc)
        OdbError<EOdbInvalidFieldType>();
    std::uint32_t v = 0;
    // The lowest byte is stored first, so the loop starts at the top one: 2C 01 00 00 gives 300.
    // The cast to unsigned keeps a byte above 7F from spreading its sign.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | std::uint8_t(FValue[std::size_t(i)]);
    return std::int32_t(v);
}

void TOdbField::SetAsInteger(std::int32_t value)
{
    if (FKind != fkInteger && FKind != fkAutoInc)
        OdbError<EOdbInvalidFieldType>();
    // Shifting the unsigned form gives two's complement bytes: -2 is stored as FE FF FF FF.
    const auto v = std::uint32_t(value);
    for (std::size_t i = 0; i < 4; ++i)
        FValue[i] = char(std::uint8_t(v >> (8 * i)));
}

namespace {

bool isIntegerKind(TOdbFieldKind kind) { return kind == fkInteger || kind == fkAutoInc; }

} // namespace

bool TOdbField::IsEqual(const TOdbField &other) const
{
    // Must precede the kind check, which would refuse an integer against an autoinc.
    if (isIntegerKind(FKind) && isIntegerKind(other.FKind))
        return GetAsInteger() == other.GetAsInteger();
    if (FKind != other.FKind)
        OdbError<EOdbFieldsNotComparable>();
    if (FKind == fkFloat)
        return GetAsFloat() == other.GetAsFloat();
    return GetAsString() == other.GetAsString();
}

TCompareResult CompareOdbField(const TObject *A, const TObject *B)
{
    return CompareStringsNoCase(static_cast<const TOdbField *>(A)->Name(), static_cast<const TOdbField *>(B)->Name());
}

std::vector<TOdbField *> OdbFieldItems(TUnorderedList &fields)
{
    // Collects the list's own pointers, not copies of the fields.
    std::vector<TOdbField *> items;
    items.reserve(std::size_t(fields.Count()));
    fields.ForEachMethod(0, [&items](TObject *item, std::int32_t) { items.push_back(static_cast<TOdbField *>(item)); });
    return items;
}

TOdbField *FindOdbField(TUnorderedList &fields, std::string_view name)
{
    // A linear search; with duplicate names the first in list order wins.
    for (TOdbField *field : OdbFieldItems(fields))
        if (CompareStringsNoCase(field->Name(), name) == crEqual)
            return field;
    return nullptr;
}
