#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "comms/model_group.h"

// The block layer's byte work, apart from the port and the events: request
// frames, the received block's check, status and header, the DLE helpers.
namespace comms {

// The block buffer of the link: a packet as it came off the line, or the
// block to be sent.
inline constexpr std::int32_t kBlockBytes = 6003;
using TLinkBlock = std::array<std::uint8_t, kBlockBytes>;

// Frames of request blocks by group.
std::string CrcFrame(std::string_view payload);      // DLEs doubled, CRC (CRC rule) over them and ETX
std::string Sam5100Frame(std::string_view payload);  // as it is, two 7-bit sum bytes
std::string SumRequestFrame(std::string_view payload); // as it is, inverted sum from DLE STX to ETX
// A data frame of the sum group and SAM5200 around a body whose DLEs are
// already doubled: the check counts a doubled DLE once.
std::string SumDataFrame(std::string_view doubledBody);

// Removes the second DLE of every DLE pair in Block[0 .. End-1]; the bytes
// from End to Len-1 move down with them. Len and the returned count shrink
// by the pairs removed.
std::int32_t DleCollapse(TLinkBlock &Block, std::int32_t &Len, std::int32_t End);
// Doubles every DLE of Block[0 .. Len-1] except one in the last position.
// ERangeError when the result would not fit into the 6001 bytes of a block.
void DleDouble(TLinkBlock &Block, std::int32_t &Len);

// A SAM5200 header counter: below 255 its byte (10h doubled) and 00; else
// mod 16 and div 16, each 10h doubled.
std::string Sam5200Counter(std::int32_t Value);

// The header fields a received block sets.
struct TSamHeaders {
    std::uint16_t FHdrA = 0, FHdrB = 0, FHdrC = 0, FHdrD = 0;
    std::uint16_t FSeqA = 0, FSeqAPrev = 0, FSeqB = 0, FSeqBPrev = 0, FSeqC = 0;
    std::int16_t FDlePairs = 0;
};

// How a SAM5200 data block is cut down to its records.
enum class TSam5200Trim { Request1, Plu, Macro, TimeDate, Other };

struct TBlockReading {
    enum Verdict {
        BadCheck,      // Received and Computed differ
        StatusError,   // status reply "E"
        StatusRestart, // status reply "C"
        StatusOther,   // any other status character
        Data,          // a data block: headers read
        Sam5200Failed, // SAM5200 end with no blocks
        Sam5200Good,   // SAM5200 end of transfer
    } Verdict = BadCheck;
    std::uint32_t Received = 0;
    std::uint32_t Computed = 0;
    std::uint8_t StatusChar = 0;
};

// Where a data block says it sits in its transfer, counted from 0 as its
// group's head has it: the sum group's sequence (FHdrB: the blocks before
// it) and the CRC group's first record (FHdrC: the records before it). A
// SAM5100 block says only how many blocks follow it, and a SAM5200 block's
// sequence (FSeqB) is the numbering its exchanges go by: Unsaid.
struct TPlaceSaid {
    enum Kinds { Unsaid, Block, Record } Kind = Unsaid;
    std::int32_t Number = 0;
};
TPlaceSaid PlaceSaid(const TSamHeaders &H, TModelGroup Group);
// The block a place names, as a line of the progress log says it ("block
// 2", "the block from record 33"), counted from 1.
std::string PlaceWords(const TPlaceSaid &Place);

// Copies the packet (from the DLE of DLE STX through its check bytes, at most
// 6003 bytes) into the block, checks it and reads what the group puts in it.
// CRC-group blocks are collapsed up to their DLE ETX before the status test;
// SAM5100 blocks are never collapsed. Nothing reads outside the block buffer.
TBlockReading ReadSamBlock(TLinkBlock &Block, std::int32_t &BlockLen, TSamHeaders &H, TModelGroup Group,
                           bool Sam1000, std::string_view Packet, TSam5200Trim Trim);

} // namespace comms
