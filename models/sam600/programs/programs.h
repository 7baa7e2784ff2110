#pragma once

#include <span>
#include <string>

#include "framework/class_list.h"
#include "models/sam650/programs/composites.h"
#include "models/sam650/programs/function_keys.h"
#include "models/sam650/programs/programs.h"

// The SAM600 program classes. Their constants are rows of the family's class
// list (program_classes.cpp); the SAM600 register speaks the SAM650 block
// framing, so several classes are SAM650 programs under a SAM600 name and
// the others derive from the SAM650 base. A class is declared here with code
// only where its record needs more than its layout.

// Base of the SAM600 programs without a SAM650 counterpart: it finds the
// family's other programs under SAM600 names.
class tEcrPrgSam600 : public tEcrPrgSam650 {
    DECLARE_OBJ_CLASS(tEcrPrgSam600);

protected:
    tEcrPrgSam600() = default;
    std::string FamilyPrg(const std::string &Kind) const override;
};

DECLARE_LISTED_CLASS(tEcrPrgSam600Clrk, tEcrPrgSam650Clrk);
DECLARE_LISTED_CLASS(tEcrPrgSam600Tax, tEcrPrgSam650Tax058);
DECLARE_LISTED_CLASS(tEcrPrgSam600RTax, tEcrPrgSam650RTax);
DECLARE_LISTED_CLASS(tEcrPrgSam600IRCBroadcast, tEcrPrgSam650IRCBroadcast);
DECLARE_LISTED_CLASS(tEcrPrgSam600PluSale, tEcrPrgSam600);
DECLARE_LISTED_CLASS(tEcrPrgSam600Macro, tEcrPrgSam600);
DECLARE_LISTED_CLASS(tEcrPrgSam600MixMatch, tEcrPrgSam600);
DECLARE_LISTED_CLASS(tEcrPrgSam600PLULookUp, tEcrPrgSam600);
DECLARE_LISTED_CLASS(tEcrPrgSam600Stk, tEcrPrgSam650Stk);

// Groups of 17 bytes with four kitchen-printer ports; a new table holds
// groups 1 to 30.
class tEcrPrgSam600Grp : public tEcrPrgSam650Grp {
    DECLARE_OBJ_CLASS(tEcrPrgSam600Grp);
    void CreateDeflt(db::Table &Table) override;

protected:
    tEcrPrgSam600Grp() = default;
};

// The register's memory sizes: one record two bytes into the block.
class tEcrPrgSam600MaxInfo : public tEcrPrgSam600 {
    DECLARE_OBJ_CLASS(tEcrPrgSam600MaxInfo);
    std::int16_t GetRecOffset() override;

protected:
    tEcrPrgSam600MaxInfo() = default;
};

// The four serial ports, one record each. "Device Function" goes out as a
// plain byte and comes back through the BCD reader, so 10 and 11 travel as
// 0A and 0B; it takes only the functions of the port's list, 0 to 11, which
// both read alike. A new table holds ports 1 to 4, every setting 0.
class tEcrPrgSam600ComOpt : public tEcrPrgSam600 {
    DECLARE_OBJ_CLASS(tEcrPrgSam600ComOpt);
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    std::optional<TTypedRule> SendRule(const db::Field &Field) override;
    void CreateDeflt(db::Table &Table) override;

protected:
    tEcrPrgSam600ComOpt() = default;
};

// The PLU file of 58-byte records (a mix-and-match number after the tare).
class tEcrPrgSam600Plu : public tEcrPrgSam650Plu {
    DECLARE_OBJ_CLASS(tEcrPrgSam600Plu);

protected:
    tEcrPrgSam600Plu() = default;
    int Price1At() override;
    std::string FamilyPrg(const std::string &Kind) const override;
};

// The changes-only send of the SAM600 PLU file. PrevLastSnt is LastSnt as
// it stood before the last send file was built: a failed send leaves
// LastSnt there (the pending mark is confirmed only once the register took
// the whole program), so the two agree after a failure.
class tEcrPrgSam600PluCO : public tEcrPrgSam650PluCO {
    DECLARE_OBJ_CLASS(tEcrPrgSam600PluCO);
    void PrgFlFromTbl(const std::string &FileName, bool NewFile) override;

    plat::TDateTime PrevLastSnt = 0;

protected:
    tEcrPrgSam600PluCO() = default;
    int Price1At() override;
    std::string FamilyPrg(const std::string &Kind) const override;
};

// Print options of 30 bytes kept in the SAM650 print options' file; the
// firmware steps add fields of bytes 25 to 27.
DECLARE_LISTED_CLASS(tEcrPrgSam600Prnt, tEcrPrgSam650Prnt045);
DECLARE_LISTED_CLASS(tEcrPrgSam600Prnt19, tEcrPrgSam600Prnt);
DECLARE_LISTED_CLASS(tEcrPrgSam600Prnt34, tEcrPrgSam600Prnt);

// System options of 30 bytes kept in the SAM650 system options' file
// ("Tender Validation" as there); "2.3 - 2.4" adds "MMTaxable".
DECLARE_LISTED_CLASS(tEcrPrgSam600Sys, tEcrPrgSam650Sys033);
DECLARE_LISTED_CLASS(tEcrPrgSam600Sys23, tEcrPrgSam600Sys);

// The 35-byte system options of "3.4" in a table of their own; "EFTDraft"
// is a bit set for 1 ("Datatran"), clear for 0, and takes no other value.
class tEcrPrgSam600Sys34 : public tEcrPrgSam600Sys {
    DECLARE_OBJ_CLASS(tEcrPrgSam600Sys34);
    std::string GetTableName() override;
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    std::optional<TTypedRule> SendRule(const db::Field &Field) override;

protected:
    tEcrPrgSam600Sys34() = default;
};

// The function keys: 110 slots; the look-ups behind them travel in row 110.
class tEcrPrgSam600Fnct : public tEcrPrgSam650FunctionKeys {
    DECLARE_OBJ_CLASS(tEcrPrgSam600Fnct);

protected:
    tEcrPrgSam600Fnct() = default;
    int KeySlots() override;
    TRecordLayout LookUps() override;
};

DECLARE_LISTED_CLASS(tEcrPrgSam600Fnct33, tEcrPrgSam600Fnct);
DECLARE_LISTED_CLASS(tEcrPrgSam600Fnct23, tEcrPrgSam600Fnct);

// The program rows of the family's class list.
extern const std::span<const TPrgClassRow> kSam600Programs;
