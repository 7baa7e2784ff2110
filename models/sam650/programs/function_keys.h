#pragma once

#include <cstdint>
#include <span>

#include "framework/class_list.h"
#include "models/sam650/programs/prg_sam650.h"

// The function-key program: one record of 100 key slots of 21 bytes and the
// two function look-ups, sent with the count word 100. A key's price goes in
// hundredths, a percentage key's (keys 2 to 6 without "Is Amount", bit 0 of
// Status1) rate in thousandths. Slot 100 always goes out as zeros; the
// look-ups travel in row 100. A new table holds keys 1 to 100.
class tEcrPrgSam650FunctionKeys : public tEcrPrgSam650 {
    DECLARE_OBJ_CLASS(tEcrPrgSam650FunctionKeys);
    // The record; the class row's RecSize is one key slot.
    std::int16_t GetPrgRecSize() override;
    void BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table) override;
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    void CreateDeflt(db::Table &Table) override;
    // A key's price: thousandths for a percentage key, else hundredths, as
    // the row's number and Status1 give it; a look-up as its byte holds it.
    std::optional<TTypedRule> SendRule(const db::Field &Field) override;
    // The last key's row carries the function look-ups alone, every other
    // key's row all but them.
    bool CarriesOnRow(const db::Field &Field) override;

protected:
    tEcrPrgSam650FunctionKeys() = default;
    // The key slots of the record, and the look-ups behind them.
    virtual int KeySlots();
    virtual TRecordLayout LookUps();
    // Each key row goes to the slot of its number: 1 to KeySlots.
    int PartRows() override;
    std::int16_t BlockCountWord(std::int16_t Records) override;
    void SlotToBuf(TBlockBuf &Buf, db::Table &Table, std::int32_t Pos, int Number) override;
    void SlotFromBuf(db::Table &Table, const TBlockBuf &Buf, std::int32_t Pos, int Number) override;
};

// Firmware before 3.3.
DECLARE_LISTED_CLASS(tEcrPrgSam650Fnct, tEcrPrgSam650FunctionKeys);
// Firmware 3.3 and later, every 655 and 650R.
DECLARE_LISTED_CLASS(tEcrPrgSam650Fnct33, tEcrPrgSam650FunctionKeys);

namespace sam650 {

// A programmable key of a function-key catalogue: its number (slot and row),
// its title and the pattern of the form that edits it (0: none).
struct TFunctionKeyRow {
    std::int32_t KeyNumber;
    const char *Title;
    std::int32_t Pattern;
};

// The keys of firmware before 3.3 (58) and of 3.3 and later (74), in key order.
std::span<const TFunctionKeyRow> FunctionKeys();
std::span<const TFunctionKeyRow> FunctionKeys33();

} // namespace sam650
