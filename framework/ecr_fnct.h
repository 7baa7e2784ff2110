#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/block_buf.h"
#include "framework/block_file.h"
#include "framework/component.h"
#include "platform/core/datetime.h"
#include "framework/errors.h"
#include "platform/db/definitions.h"

namespace db {
class DataSet;
class Field;
class Table;
} // namespace db

// A received block that does not hold a whole number of records, or holds
// more than a block takes.
PLAT_DECLARE_EXCEPTION(ERecMismatch, EPlatException);

// Common base of program objects (tEcrPrg) and report objects (tEcrRpt): the
// block in hand, twenty option values, the identity of the object's table, the
// record-count check of a received block and the field codecs of the
// registers' byte formats. The codecs are virtual: a family whose registers
// write numbers or texts otherwise redefines BcdNumFromBuf / BcdNumToBuf /
// StrFromBuf / StrToBuf, and the date and time codecs follow, since they reach
// the number through the virtual number codec.
class tEcrFnct : public TComponent {
    DECLARE_OBJ_CLASS(tEcrFnct);

    static constexpr int kOptionCount = 10;

    // Number of blocks built or stored so far in the transfer in hand.
    std::int32_t BlkNum = 0;
    // Byte length of the block in hand.
    std::int32_t BlkLen = 0;
    // A transfer begins: no block in hand yet, and what an earlier one kept
    // of its blocks (NoteBlockRecords) forgotten. ConvertBlocks begins each
    // transfer it stores so.
    void StartTransfer();

    // Number of whole records in a block of Bytes (negative counts as 9999);
    // ERecMismatch unless the block holds at most MaxRecs whole records, and
    // in a transfer kept in full blocks but the last when a block before it
    // held fewer (NoteBlockRecords).
    virtual std::int32_t RecsInThisBlock(std::int32_t Bytes, std::int32_t RecSize, std::int32_t MaxRecs);

    // Dates: a 6-digit number, Format 0 YYMMDD, 1 MMDDYY, 2 DDMMYY; 0 reads as no date.
    virtual plat::TDateTime BcdDateFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len,
                                           std::uint8_t Format);
    virtual void BcdDateToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, std::uint8_t Format,
                              plat::TDateTime Date);
    // Packed BCD, two digits a byte, high nibble first; signed fields end in a
    // sign nibble (D negative, C written for the others). Len 2 FF FF is 65535.
    // Writing a value with more digits than the field holds, or a negative
    // one into an unsigned field, is a range error.
    virtual std::int64_t BcdNumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed);
    virtual void BcdNumToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed, std::int64_t Value);
    // Bits of the byte Buf[Pos], numbered 0 (least significant) to 7; a value
    // that needs more than Count bits is a range error.
    virtual std::uint32_t BitsFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t FirstBit,
                                      std::uint8_t Count);
    virtual void BitsToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t FirstBit, std::uint8_t Count,
                           std::int32_t Value);
    virtual bool BitFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Bit);
    virtual void BitToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Bit, bool Value);
    // Fixed-width text; the byte 253 stands for "~".
    virtual void StrFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, std::string &S);
    virtual void StrToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, const std::string &S);
    // A 4-digit HHMM number.
    virtual plat::TDateTime BcdTimeFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len);
    virtual void BcdTimeToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, plat::TDateTime Time);

    // The database that holds the object's table: the data alias (program
    // objects: "ProgDatabase").
    virtual std::string GetDataBaseName();
    // Bytes of one record in the register's format; 0 in the base.
    virtual std::int16_t GetPrgRecSize();
    virtual db::TableType GetTableType();
    // The class name, unless a class names its table otherwise.
    virtual std::string GetTableName();
    // Sets a report's running totals to zero; EAbstractError in the base.
    virtual void ResetTotals();
    // Decodes the record at Pos into the table's current row and advances Pos
    // past the bytes it used; Index is the record's number in the block from 0.
    virtual void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index);

    // The object's table as data (fields and indexes), which a class's table
    // check and plain create take when it has one; nil in the base.
    virtual const db::TableDef *GetTableDef();

    std::string DataBaseName() { return GetDataBaseName(); }
    db::TableType TableType() { return GetTableType(); }
    std::string TableName() { return GetTableName(); }
    std::int16_t PrgRecSize() { return GetPrgRecSize(); }

    // Options 0 to 9; another index is a range error.
    std::int32_t GetIntOpt(int Index) const;
    void SetIntOpt(int Index, std::int32_t Value);
    std::int64_t GetFloatOpt(int Index) const;
    void SetFloatOpt(int Index, std::int64_t Value);
    // Copies the twenty option values of another object (a poll action's copy).
    void CopyOptions(const tEcrFnct &From);

    // Where the messages of a store go: the session's log in an unattended
    // run; without a log they are shown through the Dialogs service.
    std::function<void(const std::string &)> MessageLog;
    void ShowMessage(const std::string &Text) const;

protected:
    tEcrFnct() = default;

    // The store loop of a received program or polled report: each block of
    // the file in turn into the block buffer, BlkNum and BlkLen set, the save
    // progress shown for more than one block, messages processed between
    // blocks; Convert stores one non-empty block.
    void ConvertBlocks(const TBlockFileData &File, const std::function<void(const TBlockBuf &Buf)> &Convert);

    // The rule of a transfer's blocks, for each block as it comes: only the
    // last may hold fewer Records than the MaxRecs a block holds. A block
    // after such a block is ERecMismatch ("Block Size Mismatch, got: N
    // records in block K ...") where the transfer keeps its blocks full
    // (BlocksFullButLast): records were lost on the way, and nothing of the
    // transfer is stored. RecsInThisBlock calls it for every block it counts;
    // a class that counts a block otherwise calls it itself.
    void NoteBlockRecords(std::int32_t Records, std::int32_t MaxRecs);
    // Whether the transfers of this object come in full blocks but the last,
    // whatever their rows carry: a program, as the register sends it. A
    // report holds to the rule where it numbers its records across its
    // blocks (RecordsBefore).
    virtual bool BlocksFullButLast();
    // The records of the transfer in its blocks from FirstBlock to the one
    // in hand, PerBlock a block: what the number of a record of the block in
    // hand counts on from, the register numbering its records by their
    // place in the transfer. That count is the register's only while every
    // earlier block was full: after a block of fewer it is ERecMismatch, as
    // NoteBlockRecords words it, and nothing is stored under another number.
    std::int32_t RecordsBefore(std::int32_t FirstBlock, std::int32_t PerBlock);

    // Blocks that are no part of the transfer in hand (a new table's default
    // rows) go through BufToTbl within one of these, a transfer of their own
    // (StartTransfer): the block in hand and what the transfer kept of its
    // blocks come back at its end.
    class TBlocksAside;

private:
    // ERecMismatch when a block before the one in hand held fewer records
    // than a block holds.
    void CheckNoShortBlockBefore() const;

    // The transfer's first block of fewer records than a block holds (0:
    // none yet), its records and the most it could hold.
    struct TShortBlock {
        std::int32_t Block = 0;
        std::int32_t Records = 0;
        std::int32_t MaxRecs = 0;
    };

    std::int32_t FIntOpts[kOptionCount] = {};
    std::int64_t FFloatOpts[kOptionCount] = {};
    TShortBlock FShort;
};

class tEcrFnct::TBlocksAside {
public:
    explicit TBlocksAside(tEcrFnct &Fnct);
    ~TBlocksAside();
    TBlocksAside(const TBlocksAside &) = delete;
    TBlocksAside &operator=(const TBlocksAside &) = delete;

private:
    tEcrFnct &FFnct;
    std::int32_t FBlkNum, FBlkLen;
    TShortBlock FShort;
};

// An integer table field := its value OR SetMask (Value true) or AND
// ClearMask (false); a blank field counts as 0.
void SetFieldBit(db::Field &Field, std::int32_t SetMask, std::int32_t ClearMask, bool Value);
