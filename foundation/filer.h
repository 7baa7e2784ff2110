#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/extended_float.h"
#include "foundation/memory_stream.h"
#include "platform/core/exception.h"

// Errors of the filer: a stream that cannot be read or written as asked.
class EFilerError : public plat::Exception {
public:
    using plat::Exception::Exception;
    const char *ClassName() const override { return "EFilerError"; }
};
PLAT_DECLARE_EXCEPTION(EReadError, EFilerError);
PLAT_DECLARE_EXCEPTION(EWriteError, EFilerError);

// The messages of the filer's errors.
inline constexpr const char *SInvalidImage = "Invalid stream format";
inline constexpr const char *SInvalidPropertyValue = "Invalid property value";
inline constexpr const char *SReadError = "Stream read error";
inline constexpr const char *SWriteError = "Stream write error";

// The tag byte in front of a value.
enum TValueType : std::uint8_t {
    vaNull = 0x00,
    vaInt8 = 0x02,
    vaInt16 = 0x03,
    vaInt32 = 0x04,
    vaExtended = 0x05,
    vaString = 0x06,
    vaFalse = 0x08,
    vaTrue = 0x09,
    vaLString = 0x0C,
};

// Writes tagged values (all numbers little-endian) at the position of a memory stream.
class TWriter {
public:
    explicit TWriter(TMemoryStream &stream) : FStream(stream) {}

    // Tag 02, 03 or 04: the smallest width that holds the value.
    void WriteInteger(std::int32_t value);
    // Tag 05 and the ten bytes of the value as an extended float.
    void WriteFloat(double value);
    // A whole number as an extended float (exact for every 64-bit value).
    void WriteInt64AsFloat(std::int64_t value);
    // Tag 06 with a length byte up to 255 characters, else tag 0C with 4 length bytes.
    void WriteString(std::string_view value);
    void WriteBoolean(bool value);
    // Raw bytes, no tag.
    void Write(const void *buffer, std::size_t count);

private:
    void WriteExtended(const Extended &value);

    TMemoryStream &FStream;
};

// Reads tagged values at the position of a memory stream. Reading past the
// end raises "Stream read error"; a tag the call does not accept raises
// "Invalid property value".
class TReader {
public:
    explicit TReader(TMemoryStream &stream) : FStream(stream) {}

    // The kind of the next value, not consumed.
    TValueType NextValue() const
    {
        const std::string_view rest = FStream.Remaining();
        if (rest.empty())
            ThrowReadError();
        return TValueType(std::uint8_t(rest[0]));
    }
    // Accepts any of the three integer widths.
    std::int32_t ReadInteger();
    // Accepts an extended float or an integer.
    double ReadFloat();
    // A float (or integer) rounded to a whole number, ties to even; "Invalid
    // property value" when it does not fit a signed 64-bit integer.
    std::int64_t ReadFloatAsInt64();
    std::string ReadString();
    // The same string seen in the stream's own bytes, valid while the stream
    // is not changed: for names that are looked up at once.
    std::string_view ReadStringView();
    // True only for tag 09. Any other tag reads as false and only the tag byte
    // is consumed, as stored data expects.
    bool ReadBoolean();
    // Raw bytes, no tag.
    void Read(void *buffer, std::size_t count)
    {
        if (FStream.Read(buffer, count) != count)
            ThrowReadError();
    }
    std::string ReadBytes(std::size_t count);
    // The bytes left after the position.
    std::size_t BytesLeft() const { return FStream.Remaining().size(); }
    // "Stream read error" unless at least count bytes are left (negative counts pass).
    void CheckAvailable(std::int64_t count) const;

private:
    // "Stream read error".
    [[noreturn]] static void ThrowReadError();
    std::uint8_t ReadTag()
    {
        const std::uint8_t tag = NextValue();
        FStream.Skip(1);
        return tag;
    }
    Extended ReadExtended();
    std::int32_t ReadIntegerPayload(std::uint8_t tag);

    TMemoryStream &FStream;
};
