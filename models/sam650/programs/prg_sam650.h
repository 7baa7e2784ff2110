#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "framework/ecr_prg.h"

class tEcr;

// Base of every Sam650 program. A send block is a 16-bit little-endian
// count word, the space of the composite parts before this program
// (GetRecOffset) and the records; a received block is the register's whole
// frame: 21 bytes of head, the records at the same offset, 3 bytes of tail.
class tEcrPrgSam650 : public tEcrPrg {
    DECLARE_OBJ_CLASS(tEcrPrgSam650);

    // Bytes of a received block before its record area and after its records.
    static constexpr int kHeadBytes = 21;
    static constexpr int kTailBytes = 3;
    // The count word that starts a send block.
    static constexpr int kCountBytes = 2;

    std::int16_t GetBlkAdnlBytes() override;
    void BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table) override;
    void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override;

    // The family's numbers: Width 1 to 4 bytes little-endian (two's
    // complement when Signed), Width 8 the two-half form. A value that does
    // not fit its width or sign raises EFieldConvertError.
    static std::int64_t BinNumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Width, bool Signed);
    static void BinNumToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Width, bool Signed, std::int64_t Value);

    // The composite chain on receive: the model's program of the next part
    // class stores the same file inside this program's receive, so that the
    // whole chain is one store.
    void AfterPrgFlToTbl(const std::string &FileName) override;

    // A record of numbered slots (PartRows) takes the rows numbered 1 to
    // PartRows, each in its own slot whatever the rows around it: a slot
    // without its row goes out empty and moves no other row, so that only a
    // number beyond the slots has no place.
    std::optional<TNumberPlaces> NumberPlaces() override;
    // The program's own table, then the tables of the parts after it in its
    // chain (a composite sends its parts' rows), each by its own places.
    void CheckNumberPlaces(db::Table &Table) override;

protected:
    tEcrPrgSam650() = default;
    // The count word of a send block holding Records records: the count itself.
    virtual std::int16_t BlockCountWord(std::int16_t Records);
    // The class name of the family's program of a kind ("Plu", "PluSale"):
    // the kind after the family's class prefix.
    virtual std::string FamilyPrg(const std::string &Kind) const;

    // The model that owns the program; nil for a program without one.
    tEcr *Model() const;
    // The owning model's RomName; empty without a model.
    std::string OwnerRomName() const;
    // Whether the owning model is of one of the classes.
    bool OwnedBy(std::initializer_list<TClass (*)()> Classes) const;
    // The model's program of GetNextPrgClass; nil at the end of the chain or
    // when the model holds no such program.
    tEcrPrg *NextPart();

    // A composite's send: one block of one record of GetPrgRecSize bytes per
    // row of the composite's table, assembled from the tables of the parts
    // of its chain, each at its GetRecOffset. With BlockWithoutRows an empty
    // composite table still gives one block.
    void CompositeBufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table,
                             bool BlockWithoutRows);

    // The numbered slots of the record the program places its rows in by
    // their number (a part of a composite, the function keys); 0 for a
    // program whose rows go in table order, and for a composite itself.
    virtual int PartRows();

    // A part of a composite (or a record of numbered slots): Rows slots of
    // the class row's RecSize bytes from Pos, each encoded by the row's
    // layout and SlotToBuf. Slot n holds the row whose number column is n (a
    // row without a number column: the table's only row); a number without a
    // row leaves its slot zero.
    void SlotsToBuf(TBlockBuf &Buf, db::Table &Table, std::int32_t Pos, int Rows);
    // Fills rows numbered 1 to Rows from the slots at Pos: the table is on a
    // new row; each row but the last is posted and the next appended.
    void SlotsFromBuf(db::Table &Table, const TBlockBuf &Buf, std::int32_t Pos, int Rows);
    // The columns of slot Number that a class converts in code.
    virtual void SlotToBuf(TBlockBuf &Buf, db::Table &Table, std::int32_t Pos, int Number);
    virtual void SlotFromBuf(db::Table &Table, const TBlockBuf &Buf, std::int32_t Pos, int Number);
};
