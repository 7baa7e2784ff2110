#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "framework/class_list.h"
#include "framework/samsung.h"
#include "platform/db/value.h"

// Base of the SAM650 reports. Every block of a poll is a 21-byte head, the
// records from byte 21, and 3 trailing bytes; only the first block's head is
// read: the register's machine number (one decimal digit a byte), its mode
// and area, and how many records a block holds.
class tEcrRptSam650 : public tEcrRptSam {
    DECLARE_OBJ_CLASS(tEcrRptSam650);

    static constexpr int kHeadBytes = 21;
    static constexpr int kTailBytes = 3;

    // The records a block holds, as the first block of the poll announced.
    std::int32_t RecsPerBlk = 0;

    // Counts after the head and the trailing bytes.
    std::int32_t RecsInThisBlock(std::int32_t Bytes, std::int32_t RecSize, std::int32_t MaxRecs) override;
    std::int16_t GetPrgRecSize() override;   // the class's record layout's size, else 12
    std::string GetOptFrmClass() override;   // TfmEcrRptOptSam650
    // Block 1 first fills the poll's AllPolls row; every block's records become rows.
    void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override;
    void BufToAllPoll(db::Table &Table, const TBlockBuf &Buf) override;
    std::int16_t GetMaxRecsInBlk() override;   // RecsPerBlk
    // Records start in block 1; every block before the last holds RecsPerBlk.
    std::int32_t RecordIndex(std::int16_t Index) override;

    // A little-endian number: Size 8 the two-half form, any other size 4 bytes.
    std::int64_t LeNumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Size, bool Signed);

protected:
    tEcrRptSam650() = default;
    // Called for the first block before its records are counted: a poll's
    // values kept across its blocks start again.
    virtual void StartPoll() {}
    // The class name of the family's program of a kind ("Plu", "Clrk"): the
    // kind after the family's class prefix.
    virtual std::string FamilyPrg(const std::string &Kind) const;
    // The owning model's program ClassName's table on the row found by Key
    // through the index IndexName ("" the primary, where the table is left);
    // nil when the model has no such program or the program no such row.
    db::Table *PrgRow(const std::string &ClassName, const std::string &IndexName, const db::Value &Key);
    // Column of that row as text; empty when there is none.
    std::string PrgText(const std::string &ClassName, const std::string &IndexName, const db::Value &Key,
                        const std::string &Column);
};

namespace sam650 {

// The machine number of a report head: the positional value of its eight
// digit bytes (0, 1, 0, 2 gives 102). A byte above 9 is damaged input (ERecMismatch).
std::int32_t MachineNumberFromHead(const TBlockBuf &Buf);
// "Poll Type" and "Polled Area" of the mode and area byte.
const char *PollTypeOf(std::uint8_t Code);
const char *PolledAreaOf(std::uint8_t Code);

} // namespace sam650
