#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/datetime.h"
#include "platform/core/exception.h"

// The inventory file of the previous product generation (".DTA"): records of
// 60 bytes numbered from 0, little-endian numbers, every record starting with
// the byte 1. Each posted poll is one header record, its item records and the
// closing record moved to the end; headers are chained (offset 38 the
// previous header, 42 the record after the poll's items).

inline constexpr int kInvtRecordSize = 60;
using TInvtRecord = std::array<std::uint8_t, kInvtRecordSize>;

// One field of a record layout: where it sits, how many bytes, and what the
// record kind fixes there (fields without a fixed value are set per record).
struct TInvtField {
    int Offset;
    int Size;
    std::int64_t Value;
};

// The three record kinds as data: their fixed bytes.
extern const std::vector<TInvtField> kInvtHeaderLayout;
extern const std::vector<TInvtField> kInvtItemLayout;
extern const std::vector<TInvtField> kInvtClosingLayout;

// A header's values.
struct TInvtHeader {
    std::int32_t StoreNumber = 0;
    std::int32_t MachineNumber = 0;
    std::string MachineId;
    plat::TDateTime EcrDate = 0;
    plat::TDateTime PollDate = 0;
    std::int32_t ZCounter = 0;
};

// An item's values: the quantity and the amount in thousandths.
struct TInvtItem {
    std::string ItemNumber;
    std::int64_t Quantity = 0;
    std::int64_t Amount = 0;
};

// A read or write that failed: the step code and which of the two it was.
class EInvtFileError : public plat::Exception {
public:
    EInvtFileError(int Step, bool Write);
    int Step() const { return FStep; }
    bool Write() const { return FWrite; }

private:
    int FStep;
    bool FWrite;
};

// The file could be neither opened nor created.
using EPlatException = plat::Exception;
PLAT_DECLARE_EXCEPTION(EInvtFileNotOpened, EPlatException);

TInvtRecord InvtHeaderRecord(const TInvtHeader &Header, std::uint32_t Number, std::uint32_t Previous);
TInvtRecord InvtItemRecord(const TInvtItem &Item, std::uint32_t Number, std::uint16_t Line);
TInvtRecord InvtClosingRecord(std::uint32_t LastHeader);

// Appends one poll to the file: all of it, or, when a read or write fails,
// nothing (the file gets back its former length and rewritten records, so it
// always ends with its closing record). A missing file is created; an
// existing one that cannot be opened raises EInvtFileNotOpened and stays
// untouched. Returns false, writing nothing, when the file's last header
// already is this poll's header (the poll was written, but not recorded).
bool AppendInvtPoll(const std::string &FileName, const TInvtHeader &Header, const std::vector<TInvtItem> &Items);

// For tests: runs before every record write with the record's number; a
// false answer makes the write fail.
void SetInvtWriteHook(std::function<bool(std::uint32_t Record)> Hook);
