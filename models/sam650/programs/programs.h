#pragma once

#include <span>

#include "framework/class_list.h"
#include "models/sam650/programs/prg_sam650.h"

// The Sam650 program classes. Their constants are rows of the family's
// class list (program_classes.cpp); a class is declared here with code only
// where its record needs more than its layout.

// The PLU file: received rows get their timestamps; every send block
// counts the most records a block holds, whatever it holds.
class tEcrPrgSam650Plu : public tEcrPrgSam650 {
    DECLARE_OBJ_CLASS(tEcrPrgSam650Plu);
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;

protected:
    tEcrPrgSam650Plu() = default;
    std::int16_t BlockCountWord(std::int16_t Records) override;
};

DECLARE_LISTED_CLASS(tEcrPrgSam650PluSale, tEcrPrgSam650);
DECLARE_LISTED_CLASS(tEcrPrgSam650Clrk, tEcrPrgSam650);

// Groups of 15 bytes; a new table starts with groups 1 to 20.
class tEcrPrgSam650Grp : public tEcrPrgSam650 {
    DECLARE_OBJ_CLASS(tEcrPrgSam650Grp);
    void CreateDeflt(db::Table &Table) override;

protected:
    tEcrPrgSam650Grp() = default;
};

// Groups of 16 bytes, kept in the 15-byte class's file.
class tEcrPrgSam650Grp020 : public tEcrPrgSam650Grp {
    DECLARE_OBJ_CLASS(tEcrPrgSam650Grp020);
    std::string GetTableName() override;

protected:
    tEcrPrgSam650Grp020() = default;
};

DECLARE_LISTED_CLASS(tEcrPrgSam650Stk, tEcrPrgSam650);
DECLARE_LISTED_CLASS(tEcrPrgSam650IRCBroadcast, tEcrPrgSam650);

// The register keyboard as the keyboard editor shows it: 98 keys.
class tEcrPrgSam650Keyboard : public tEcrPrgSam650 {
    DECLARE_OBJ_CLASS(tEcrPrgSam650Keyboard);
    void CreateDeflt(db::Table &Table) override;

protected:
    tEcrPrgSam650Keyboard() = default;
};

// The program rows of the family's class list.
extern const std::span<const TPrgClassRow> kSam650Programs;
