/*
 * Writes and reads tagged values in a memory stream: a tag byte, then a little-endian payload
 * whose size follows from the tag or a stored length. TWriter picks the smallest integer and
 * string forms, and TReader accepts each of them. Both work at the stream's current position, so
 * values must be read in the order they were written.
 */
#include "foundation/filer.h"

#include <cstring>


namespace {

// Keeps the low bytes of value, at most four; -2 in one byte becomes FE, and the reader's signed
// cast restores it.
void putLittleEndian(std::uint8_t *out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[i] = std::uint8_t(value >> (8 * i));
}

std::uint32_t getLittleEndian(const std::uint8_t *in, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | in[i];
    return value;
}

} // namespace

void TWriter::WriteInteger(std::int32_t value)
{
    std::uint8_t buffer[5];
    int bytes;
    // 127 takes one byte after the tag; 128 needs two and is written as 03 80 00.
    if (value >= -128 && value <= 127) {
        buffer[0] = vaInt8;
        bytes = 1;
    } else if (value >= -32768 && value <= 32767) {
        buffer[0] = vaInt16;
        bytes = 2;
    } else {
        buffer[0] = vaInt32;
        bytes = 4;
    }
    putLittleEndian(buffer + 1, std::uint32_t(value), bytes);
    FStream.Write(buffer, 1 + bytes);
}

void TWriter::WriteExtended(const Extended &value)
{
    std::uint8_t buffer[11];
    buffer[0] = vaExtended;
    std::memcpy(buffer + 1, value.Bytes.data(), 10);
    FStream.Write(buffer, sizeof buffer);
}

void TWriter::WriteFloat(double value) { WriteExtended(Extended::FromDouble(value)); }

void TWriter::WriteInt64AsFloat(std::int64_t value) { WriteExtended(Extended::FromInt64(value)); }

void TWriter::WriteString(std::string_view value)
{
    std::uint8_t header[5];
    int headerSize;
    // 255 bytes still fit the short form; 256 gives the header 0C 00 01 00 00.
    if (value.size() <= 255) {
        header[0] = vaString;
        header[1] = std::uint8_t(value.size());
        headerSize = 2;
    } else {
        // Thrown before the first write, so a refused string leaves nothing in the stream.
        if (value.size() > 0x7FFFFFFF)
            throw EWriteError(SWriteError);
        header[0] = vaLString;
        putLittleEndian(header + 1, std::uint32_t(value.size()), 4);
        headerSize = 5;
    }
    FStream.Write(header, headerSize);
    FStream.Write(value.data(), value.size());
}

void TWriter::WriteBoolean(bool value)
{
    const std::uint8_t tag = value ? vaTrue : vaFalse;
    FStream.Write(&tag, 1);
}

void TWriter::Write(const void *buffer, std::size_t count) { FStream.Write(buffer, count); }

void TReader::ThrowReadError() { throw EReadError(SReadError); }

std::string TReader::ReadBytes(std::size_t count)
{
    // Checked before the copy, so a bad count neither allocates memory nor returns fewer bytes
    // than asked.
    if (count > BytesLeft())
        throw EReadError(SReadError);
    std::string bytes(FStream.Remaining().substr(0, count));
    FStream.Skip(count);
    return bytes;
}

void TReader::CheckAvailable(std::int64_t count) const
{
    // The sign is tested first because -1 cast to unsigned would exceed any stream and throw.
    if (count > 0 && std::uint64_t(count) > BytesLeft())
        throw EReadError(SReadError);
}

// Expects the tag to be consumed already, so ReadExtended can try its own tag first and pass
// others here.
std::int32_t TReader::ReadIntegerPayload(std::uint8_t tag)
{
    std::uint8_t buffer[4];
    switch (tag) {
    case vaInt8:
        Read(buffer, 1);
        // The narrow signed casts extend the sign: FE comes back as -2, not 254.
        return std::int8_t(buffer[0]);
    case vaInt16:
        Read(buffer, 2);
        return std::int16_t(getLittleEndian(buffer, 2));
    case vaInt32:
        Read(buffer, 4);
        return std::int32_t(getLittleEndian(buffer, 4));
    default:
        throw EReadError(SInvalidPropertyValue);
    }
}

std::int32_t TReader::ReadInteger()
{
    return ReadIntegerPayload(ReadTag());
}

Extended TReader::ReadExtended()
{
    const std::uint8_t tag = ReadTag();
    // Integers convert exactly; a tag that is neither float nor integer raises the error in
    // ReadIntegerPayload.
    if (tag != vaExtended)
        return Extended::FromInt64(ReadIntegerPayload(tag));
    Extended value;
    Read(value.Bytes.data(), value.Bytes.size());
    return value;
}

double TReader::ReadFloat() { return ReadExtended().ToDouble(); }

std::int64_t TReader::ReadFloatAsInt64()
{
    std::int64_t value;
    // Converts straight from the extended value, since passing through a double would lose digits
    // above 2^53.
    if (!ReadExtended().ToInt64(value))
        throw EReadError(SInvalidPropertyValue);
    return value;
}

std::string TReader::ReadString() { return std::string(ReadStringView()); }

std::string_view TReader::ReadStringView()
{
    const std::uint8_t tag = ReadTag();
    std::uint32_t length;
    if (tag == vaString) {
        std::uint8_t byte;
        Read(&byte, 1);
        length = byte;
    } else if (tag == vaLString) {
        std::uint8_t buffer[4];
        Read(buffer, 4);
        length = getLittleEndian(buffer, 4);
    } else {
        throw EReadError(SInvalidPropertyValue);
    }
    // Needed because substr would quietly shorten the string to what is left.
    if (length > BytesLeft())
        throw EReadError(SReadError);
    const std::string_view value = FStream.Remaining().substr(0, length);
    FStream.Skip(length);
    return value;
}

bool TReader::ReadBoolean()
{
    // The payload of an unexpected tag stays unread, so the next read starts on it.
    return ReadTag() == vaTrue;
}
