/*
 * Frames outgoing payloads as DLE STX, body, DLE ETX and a check value, and takes received packets
 * apart. Each frame builder has its own check and its own rule for DLE bytes in the body.
 * ReadSamBlock verifies the check on the raw bytes first, and only then removes doubled DLEs,
 * fills the headers and gives a verdict. For the SAM5200 group the headers also carry state from
 * one block to the next, so consecutive blocks need the same TSamHeaders.
 */
#include "comms/block_codec.h"

#include <algorithm>
#include <cstring>

#include "comms/check_values.h"
#include "framework/block_buf.h"
#include "platform/core/errors.h"

namespace comms {

namespace {

std::string wrap(std::string_view body)
{
    std::string frame{char(DLE), char(STX)};
    frame.append(body);
    frame += char(DLE);
    frame += char(ETX);
    return frame;
}

std::uint16_t at16(const TLinkBlock &b, std::int32_t pos)
{
    // The low byte comes first: bytes 34 12 give 0x1234. The bound is the buffer, not the packet,
    // so a position past BlockLen yields what the buffer holds there.
    if (pos < 0 || pos + 1 >= kBlockBytes)
        return 0;
    return std::uint16_t(b[std::size_t(pos)] | (b[std::size_t(pos) + 1] << 8));
}

std::uint8_t at8(const TLinkBlock &b, std::int32_t pos)
{
    return pos >= 0 && pos < kBlockBytes ? b[std::size_t(pos)] : 0;
}

std::string_view range(const TLinkBlock &b, std::int32_t from, std::int32_t to)
{
    from = std::clamp(from, 0, kBlockBytes);
    to = std::clamp(to, from, kBlockBytes);
    return {reinterpret_cast<const char *>(b.data()) + from, std::size_t(to - from)};
}

// Copies Count bytes from From to offset 2, inside the buffer.
void moveDown(TLinkBlock &b, std::int32_t From, std::int32_t Count)
{
    From = std::clamp(From, 0, kBlockBytes);
    Count = std::clamp(Count, 0, kBlockBytes - std::max(From, 2));
    std::memmove(b.data() + 2, b.data() + From, std::size_t(Count));
}

void trim5200(TLinkBlock &Block, std::int32_t &BlockLen, TSam5200Trim Trim)
{
    // The offsets below count collapsed bytes. Moving from 21 to 2 drops 19 bytes, so a block of
    // 100 bytes ends as 81; Macro and TimeDate report 89 for it.
    DleCollapse(Block, BlockLen, BlockLen);
    const std::int32_t len = BlockLen;
    std::int32_t newLen = len - 19;
    switch (Trim) {
    case TSam5200Trim::Macro:
        moveDown(Block, 21, len - 21);
        newLen = len - 11;
        break;
    case TSam5200Trim::TimeDate:
        moveDown(Block, 20, len);
        newLen = len - 11;
        break;
    case TSam5200Trim::Request1:
    case TSam5200Trim::Plu:
    case TSam5200Trim::Other:
        moveDown(Block, 21, len - 21);
        break;
    }
    BlockLen = std::max(newLen, 0);
}

} // namespace

std::string CrcFrame(std::string_view payload)
{
    const std::string doubled = DoubleAllDles(payload);
    std::string frame = wrap(doubled);
    // The CRC runs over the doubled body and the closing DLE ETX but not the opening DLE STX, the
    // same range ReadSamBlock checks from offset 2. It goes out low byte first, and its own bytes
    // are not doubled.
    const std::uint16_t crc = CrcDleRule(doubled + char(DLE) + char(ETX));
    frame += char(crc & 0xFF);
    frame += char(crc >> 8);
    return frame;
}

std::string Sam5100Frame(std::string_view payload)
{
    std::string frame = wrap(payload);
    // Here the sum covers the payload alone, without the framing, and DLEs in the payload go out
    // single.
    const std::uint16_t sum = SumPair7(payload);
    frame += char(sum & 0xFF);
    frame += char(sum >> 8);
    return frame;
}

std::string SumRequestFrame(std::string_view payload)
{
    std::string frame = wrap(payload);
    return frame + char(SumCheck(frame));
}

std::string SumDataFrame(std::string_view doubledBody)
{
    std::string frame = wrap(doubledBody);
    return frame + char(SumCheckDleRule(frame));
}

std::int32_t DleCollapse(TLinkBlock &Block, std::int32_t &Len, std::int32_t End)
{
    Len = std::clamp(Len, 0, kBlockBytes);
    End = std::clamp(End, 0, Len);
    std::int32_t out = 0;
    for (std::int32_t in = 0; in < End; ++in) {
        Block[std::size_t(out++)] = Block[std::size_t(in)];
        // A run of DLEs shrinks pair by pair: 10 10 10 41 becomes 10 10 41. Skipping the second
        // byte keeps it from starting another pair.
        if (Block[std::size_t(in)] == DLE && in + 1 < End && Block[std::size_t(in) + 1] == DLE)
            ++in;
    }
    const std::int32_t removed = End - out;
    // Bytes from End on close up unchanged, which lets the CRC group keep its two check bytes out
    // of the collapse.
    std::memmove(Block.data() + out, Block.data() + End, std::size_t(Len - End));
    Len -= removed;
    return removed;
}

void DleDouble(TLinkBlock &Block, std::int32_t &Len)
{
    Len = std::clamp(Len, 0, kBlockBytes);
    std::string out;
    out.reserve(std::size_t(Len) + 16);
    for (std::int32_t i = 0; i < Len; ++i) {
        out += char(Block[std::size_t(i)]);
        // A DLE in the last position stays single: 10 41 10 becomes 10 10 41 10.
        if (Block[std::size_t(i)] == DLE && i + 1 < Len)
            out += char(DLE);
    }
    if (out.size() > std::size_t(kBlockBufSize))
        throw plat::ERangeError("Block too long with its DLEs doubled");
    std::memcpy(Block.data(), out.data(), out.size());
    Len = std::int32_t(out.size());
}

std::string Sam5200Counter(std::int32_t Value)
{
    std::string out;
    auto put = [&out](std::uint8_t b) {
        out += char(b);
        if (b == DLE)
            out += char(DLE);
    };
    // 200 gives C8 00, and 16 gives 10 10 00 with its DLE doubled. From 255 on the bytes are the
    // remainder and the quotient by 16, so 300 gives 0C 12.
    if (Value < 255) {
        put(std::uint8_t(Value));
        out += '\0';
    } else {
        put(std::uint8_t(Value % 16));
        put(std::uint8_t(Value / 16));
    }
    return out;
}

TPlaceSaid PlaceSaid(const TSamHeaders &H, TModelGroup Group)
{
    switch (Group) {
    case TModelGroup::Sum:
        return {TPlaceSaid::Block, H.FHdrB};
    case TModelGroup::Crc:
        return {TPlaceSaid::Record, H.FHdrC};
    case TModelGroup::Sam5100:
    case TModelGroup::Sam5200:
    case TModelGroup::None:
        break;
    }
    return {};
}

std::string PlaceWords(const TPlaceSaid &Place)
{
    const std::string number = std::to_string(Place.Number + 1);
    return Place.Kind == TPlaceSaid::Record ? "the block from record " + number : "block " + number;
}

TBlockReading ReadSamBlock(TLinkBlock &Block, std::int32_t &BlockLen, TSamHeaders &S, TModelGroup Group,
                           bool Sam1000, std::string_view Packet, TSam5200Trim Trim)
{
    TBlockReading r;
    const std::int32_t size = std::int32_t(std::min<std::size_t>(Packet.size(), std::size_t(kBlockBytes)));
    std::memcpy(Block.data(), Packet.data(), std::size_t(size));
    BlockLen = size;
    const TLinkBlock &b = Block;

    switch (Group) {
    case TModelGroup::Sum:
    case TModelGroup::Sam5200:
        r.Computed = SumCheckDleRule(range(b, 0, size - 1));
        r.Received = at8(b, size - 1);
        break;
    case TModelGroup::Sam5100:
        r.Computed = SumPair7(range(b, 2, size - 4));
        r.Received = std::uint32_t(at8(b, size - 2) + 256 * at8(b, size - 1));
        break;
    case TModelGroup::Crc:
        r.Computed = CrcDleRule(range(b, 2, size - 2));
        r.Received = std::uint32_t(at8(b, size - 2) + 256 * at8(b, size - 1));
        break;
    case TModelGroup::None:
        r.Computed = r.Received + 1;
        break;
    }
    // Missing check bytes read as 0 and could match by chance, so the size is tested too. S is
    // left as it was.
    if (r.Computed != r.Received || size < 4) {
        r.Verdict = TBlockReading::BadCheck;
        return r;
    }

    if (Group == TModelGroup::Sam5200) {
        S.FDlePairs = 0;
        S.FSeqAPrev = S.FSeqA;
        S.FSeqA = at16(b, 15);
        // The fields are read from raw bytes, where a low byte of 0x10 arrives doubled and reads
        // as 0x1010. The value is then inferred from the block before: FSeqA runs down by one,
        // FSeqB up by one. With FSeqA at 0x0011 before, 10 10 00 becomes 0x0010, and FDlePairs
        // shifts the later fields by one byte.
        if (S.FSeqA == 0x1010) {
            S.FSeqA = std::uint16_t(S.FSeqAPrev - 1);
            ++S.FDlePairs;
        }
        S.FSeqBPrev = S.FSeqB;
        S.FSeqB = at16(b, 17 + S.FDlePairs);
        if (S.FSeqB == 0x1010) {
            S.FSeqB = std::uint16_t(S.FSeqBPrev + 1);
            ++S.FDlePairs;
        }
        S.FSeqC = at16(b, 19 + S.FDlePairs);
        if (S.FSeqC == 0 && S.FSeqB == 0) {
            r.Verdict = TBlockReading::Sam5200Failed;
        } else if (S.FSeqC == 0) {
            r.Verdict = TBlockReading::Sam5200Good;
        } else {
            r.Verdict = TBlockReading::Data;
            trim5200(Block, BlockLen, Trim);
        }
        return r;
    }
    if (Group == TModelGroup::Sum) {
        DleCollapse(Block, BlockLen, BlockLen);
        r.Verdict = TBlockReading::Data;
        S.FHdrA = at16(b, 15);
        S.FHdrB = at16(b, 17);
        S.FHdrC = at16(b, 19);
        S.FHdrD = 0;
        return r;
    }
    // CRC group and SAM5100.
    if (Group == TModelGroup::Crc)
        DleCollapse(Block, BlockLen, BlockLen - 2);
    // A status block returns before the headers are filled, so S keeps the values it had before
    // the call.
    if (at8(b, 4) == 0xFF) {
        r.StatusChar = at8(b, 5);
        r.Verdict = r.StatusChar == 'E'   ? TBlockReading::StatusError
                    : r.StatusChar == 'C' ? TBlockReading::StatusRestart
                                          : TBlockReading::StatusOther;
        return r;
    }
    r.Verdict = TBlockReading::Data;
    if (Sam1000 && Group == TModelGroup::Crc) {
        // Two packed decimal bytes: 12 34 gives 1234, where the binary read below would give
        // 0x3412.
        const std::uint8_t hi = at8(b, 2), lo = at8(b, 3);
        S.FHdrA = std::uint16_t((hi >> 4) * 1000 + (hi & 0x0F) * 100 + (lo >> 4) * 10 + (lo & 0x0F));
    } else {
        S.FHdrA = at16(b, 2);
    }
    S.FHdrB = at8(b, 4);
    S.FHdrC = at16(b, 5);
    S.FHdrD = at16(b, 7);
    if (Group == TModelGroup::Sam5100)
        S.FHdrA = at8(b, 3);
    return r;
}

} // namespace comms
