#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/samsung.h"

// Base of every SAM5200 program. A send block is two head bytes (the link
// frames them) and the records from byte 2; a received block carries its
// records from byte 2 (GetRecOffset) and five bytes that are not records.
// Numbers are base 256: big-endian through BcdNumToBuf/BcdNumFromBuf,
// little-endian through the kit's codecs; texts are zero-filled with "~" as
// byte FD.
class tEcrPrgSam5200 : public tEcrPrgSam {
    DECLARE_OBJ_CLASS(tEcrPrgSam5200);

    // Bytes of a received block that are not records, and where its records start.
    static constexpr int kAdnlBytes = 5;
    static constexpr int kRecOffset = 2;

    // The plain count check (no Samsung header to take off), with the
    // family's one-line refusal; a block of fewer than MaxRecs is kept
    // (NoteBlockRecords).
    std::int32_t RecsInThisBlock(std::int32_t Bytes, std::int32_t RecSize, std::int32_t MaxRecs) override;
    // Big-endian base 256; Signed, the last byte is a sign byte: its high
    // nibble one more decimal digit, a low nibble D making the value negative.
    std::int64_t BcdNumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed) override;
    // Big-endian base 256, most significant byte first; a negative value or
    // one of 256^Len or more is a range error.
    void BcdNumToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed, std::int64_t Value) override;
    // The text up to the first zero byte, every byte of 80 hex or above as "~".
    void StrFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, std::string &S) override;
    // Zeroes Len bytes, then writes every character of S ("~" as FD), also
    // those beyond Len.
    void StrToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, const std::string &S) override;
    // The bytes up to the first zero byte, unchanged.
    virtual void DescrFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, std::string &S);
    // Len 8: the value's sixteen decimal digits, the first eight and the last
    // eight as 4-byte little-endian numbers; any other Len: 4 bytes
    // little-endian. Signed negative values count from 2^(8 x Len).
    virtual void NumToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed, std::int64_t Value);

    // A program the register keeps as one record (one place): the send
    // takes one row, and refuses a second by its row and number column. The
    // one row goes to that record, numbered 1, or left without a number as a
    // form makes the row (0 or none); another number is refused. Any other
    // program as the framework has it.
    void CheckNumberPlaces(db::Table &Table) override;

    std::int16_t GetBlkAdnlBytes() override;
    std::int16_t GetRecOffset() override;
    // A new SAM5200 table is empty unless its class writes rows.
    void CreateDeflt(db::Table &Table) override;
    // Up to GetMaxRecsInBlk rows from the current one, record k at byte 2 + k x size.
    void BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table) override;
    // Each record of the block a new row. A second record of a key already
    // stored is dropped and counted; any other failure fails the store.
    void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override;
    // The store, then the count of dropped duplicates to the log.
    void PrgFlToTbl(const std::string &FileName) override;

    // The register memory address of a program sent to memory; 0 in the base.
    virtual double GetPrgAddress(int Index);
    virtual std::uint8_t GetPrgCode2();
    virtual std::uint8_t GetPrgCode3();
    virtual std::uint8_t GetPrgCode4();

    // Digits[0] + Digits[1] x 256 + ...
    static double ConvertSamNumber(const std::vector<std::int64_t> &Digits);
    // The value rounded to an integer (halves to even) split into Count
    // base-256 digits, least significant first; the top digit keeps what is
    // left (above 255 when the value does not fit).
    static void FormatSamNumber(double Value, int Count, std::vector<std::int64_t> &Digits);
    static void StringPad(const std::string &S, const std::string &PadStr, int Width, bool PadRight,
                          std::string &Result);
    // S read as a hexadecimal number; EConvertError when it is none.
    static std::int64_t HexToInt(const std::string &S);
    // The names of financial lines 1 to 84 and clerk lines 1 to 70; another index is a range error.
    static void GetFinDescr(int Index, std::string &S);
    static void GetClerkDescr(int Index, std::string &S);
    static constexpr int kFinDescrCount = 84;
    static constexpr int kClerkDescrCount = 70;

protected:
    tEcrPrgSam5200() = default;
    // An appended program goes after the blocks already in the file.
    void AddTransferBlocks(TBlockBuf &Buf, db::Table &Table, std::vector<std::string> &Blocks) override;
    // Appending, the file's last block in Buf goes back to Blocks as it was.
    void KeepAppendedBlock(TBlockBuf &Buf, std::vector<std::string> &Blocks);

private:
    bool oneRecord();
    int FDuplicates = 0;
};
