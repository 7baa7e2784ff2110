#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/core/currency.h"

#include "framework/class_list.h"
#include "models/sam650/programs/prg_sam650.h"

// The Sam650 program classes. Their constants are rows of the family's
// class list (program_classes.cpp); a class is declared here with code only
// where its record needs more than its layout.

// The PLU file: received rows get their timestamps; a PLU on a sale list
// that is active now goes out with the list's price as its first price;
// every send block counts the most records a block holds, whatever it holds.
class tEcrPrgSam650Plu : public tEcrPrgSam650 {
    DECLARE_OBJ_CLASS(tEcrPrgSam650Plu);
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;

protected:
    tEcrPrgSam650Plu() = default;
    std::int16_t BlockCountWord(std::int16_t Records) override;
    // Where Price 1 stands in the record.
    virtual int Price1At();

    // The sale price of the row's PLU from a list active now; nothing when
    // no such list holds it or the model keeps no sale lists.
    std::optional<plat::Currency> SalePrice(db::Table &Table);
    // Marks the PLU of the row sent at its sale price as modified five
    // minutes from now, so that the next changes-only send sends it again
    // (at its own price once the list has ended).
    virtual void MarkSentOnSale(db::Table &Table);

private:
    // The sale lists of the model's sale program, opened on first use; nil without one.
    db::Table *saleLists();
    db::Table *FSaleLists = nullptr;
};

// The PLUs changed since the last sends and those on a sale list active
// now, copied into a work table numbered from 1 that is sent and emptied.
class tEcrPrgSam650PluCO : public tEcrPrgSam650Plu {
    DECLARE_OBJ_CLASS(tEcrPrgSam650PluCO);
    void PrgFlFromTbl(const std::string &FileName, bool NewFile) override;

protected:
    tEcrPrgSam650PluCO() = default;
    // The row sent is the work table's: the mark goes to the PLU table's row of the same code.
    void MarkSentOnSale(db::Table &Table) override;

private:
    // Copies the PLUs to send into the emptied work table.
    void collectChanges(db::Table &Work);
    void emptyWorkTable();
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

// Print options, one record of 25 bytes (30 from firmware 2.0): a send
// block's count word is the record size. Every firmware step keeps its row
// in this class's table.
class tEcrPrgSam650Prnt : public tEcrPrgSam650 {
    DECLARE_OBJ_CLASS(tEcrPrgSam650Prnt);
    std::string GetTableName() override;

protected:
    tEcrPrgSam650Prnt() = default;
    std::int16_t BlockCountWord(std::int16_t Records) override;
};

DECLARE_LISTED_CLASS(tEcrPrgSam650Prnt020, tEcrPrgSam650Prnt);
DECLARE_LISTED_CLASS(tEcrPrgSam650Prnt023, tEcrPrgSam650Prnt);
DECLARE_LISTED_CLASS(tEcrPrgSam650Prnt033, tEcrPrgSam650Prnt023);
DECLARE_LISTED_CLASS(tEcrPrgSam650Prnt043, tEcrPrgSam650Prnt033);
DECLARE_LISTED_CLASS(tEcrPrgSam650Prnt045, tEcrPrgSam650Prnt043);
DECLARE_LISTED_CLASS(tEcrPrgSam650Prnt070, tEcrPrgSam650Prnt045);
DECLARE_LISTED_CLASS(tEcrPrgSam650Prnt081, tEcrPrgSam650Prnt070);

// System options, as the print options; "Tender Validation" is a number
// whose bit is set for 1 ("Amount Tendered"), clear for 0 ("Amount Of
// Sale"), and which takes no other value.
class tEcrPrgSam650Sys : public tEcrPrgSam650 {
    DECLARE_OBJ_CLASS(tEcrPrgSam650Sys);
    std::string GetTableName() override;
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    std::optional<TTypedRule> SendRule(const db::Field &Field) override;

protected:
    tEcrPrgSam650Sys() = default;
    std::int16_t BlockCountWord(std::int16_t Records) override;
};

DECLARE_LISTED_CLASS(tEcrPrgSam650Sys020, tEcrPrgSam650Sys);
DECLARE_LISTED_CLASS(tEcrPrgSam650Sys027, tEcrPrgSam650Sys020);
DECLARE_LISTED_CLASS(tEcrPrgSam650Sys033, tEcrPrgSam650Sys027);
DECLARE_LISTED_CLASS(tEcrPrgSam650Sys070, tEcrPrgSam650Sys033);
DECLARE_LISTED_CLASS(tEcrPrgSam650Sys081, tEcrPrgSam650Sys070);

// Taxes, four records to a block: a rate (add-on or VAT) or a table of
// breaks, the type in bits 4 and 5 of the flags byte. A received rate keeps
// no amounts or breaks, a received table no rate. "Tax Type" takes only the
// register's types, 0 "Add-On", 1 "Tax Table" and 2 "VAT": typed or sent,
// another is refused.
class tEcrPrgSam650Tax : public tEcrPrgSam650 {
    DECLARE_OBJ_CLASS(tEcrPrgSam650Tax);
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    std::optional<TTypedRule> SendRule(const db::Field &Field) override;

protected:
    tEcrPrgSam650Tax() = default;
    // Where the tax record starts in the class's record.
    virtual int TaxAt();
    // The type a received flags byte gives.
    virtual int TypeOfFlags(std::uint8_t Flags);
};

// The tax record behind a 12-character description; its type is read from
// the whole flags byte.
class tEcrPrgSam650Tax058 : public tEcrPrgSam650Tax {
    DECLARE_OBJ_CLASS(tEcrPrgSam650Tax058);

protected:
    tEcrPrgSam650Tax058() = default;
    int TaxAt() override;
    int TypeOfFlags(std::uint8_t Flags) override;
};

// The tax record behind a 12-character descriptor (650R firmware).
class tEcrPrgSam650RTax : public tEcrPrgSam650Tax {
    DECLARE_OBJ_CLASS(tEcrPrgSam650RTax);

protected:
    tEcrPrgSam650RTax() = default;
    int TaxAt() override;
};

// The program rows of the family's class list.
extern const std::span<const TPrgClassRow> kSam650Programs;
