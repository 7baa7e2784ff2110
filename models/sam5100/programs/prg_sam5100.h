#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/ecr_prg.h"
#include "framework/samsung.h"

// Base of every SAM5100 program: the register's text and number formats,
// send blocks built from byte 0, received blocks with their records from
// byte 9, and the three-byte program address, including the programs that
// travel as a run of transfers under consecutive code numbers (100 records a
// transfer).
class tEcrPrgSam5100 : public tEcrPrgSam {
    DECLARE_OBJ_CLASS(tEcrPrgSam5100);

    // Records a transfer of a program sent in several transfers carries.
    static constexpr int kRecsPerCode = 100;

    // The code number of the transfer in hand (0 to MaxNumForInc); the link
    // sets it before each transfer of a program sent in several.
    std::uint8_t CodeNum = 0;

    std::int64_t BcdNumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed) override;
    void BcdNumToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed, std::int64_t Value) override;
    void StrFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, std::string &S) override;
    void StrToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, const std::string &S) override;
    // The table refuses a typed descriptor the register cannot show
    // (CheckSam5100Text).
    db::Table *CreateTblObj() override;

    // The next send block: up to GetMaxRecsInBlk records from the table's
    // current row, from byte 0. Len 0 when the table is at its end.
    void BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table) override;
    // Stores one received block: its records from byte 9, each a new row.
    // ERecMismatch unless the block holds 13 bytes and whole records, at most
    // GetMaxRecsInBlk of them.
    void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override;

    // The second and third address bytes (the row's Code[1] and Code[2]),
    // which address byte counts the transfers (0 none), the last code
    // number, and whether the program travels as several transfers.
    virtual std::uint8_t GetPrgCode2();
    virtual std::uint8_t GetPrgCode3();
    virtual std::uint8_t WhichCodeIncs();
    virtual std::uint8_t MaxNumForInc();
    virtual bool GetMoreThanOne();
    // The last code whose transfer carries records (its table's rows by
    // place, 100 a code); 0 for a program sent in one transfer.
    std::uint8_t LastCodeWithRecords();

    // The number of record Index of the block in hand: the records of a
    // program sent in several transfers count on from CodeNum x 100.
    std::int32_t RecordNumber(std::int16_t Index) override;
    // A program sent in several transfers has 100 places a transfer.
    std::optional<TNumberPlaces> NumberPlaces() override;

protected:
    tEcrPrgSam5100() = default;

    // A program sent in several transfers builds the blocks of the code in
    // hand: the rows from CodeNum x 100 + 1, at most 100 of them. At code 0
    // every row that any code will send is converted first, so that a value
    // that does not fit fails the first transfer rather than a later one.
    void AddTransferBlocks(TBlockBuf &Buf, db::Table &Table, std::vector<std::string> &Blocks) override;
    // The later transfers of a program sent in several add to the first.
    bool StoreReplacesRows() override;

    // Maintain with the descriptors that the register keeps in the descriptor
    // program DescClass: the main table's "Descriptor" column is filled from
    // it before the form opens, and written back into it afterwards.
    void MaintainWithDescriptors(const std::string &DescClass, const std::string &Key);
    // The program of ClassName in the owning model, nil when none.
    tEcrPrg *FindOwnerPrg(const std::string &ClassName);

private:
    void checkAllCodes(db::Table &Table);
};
