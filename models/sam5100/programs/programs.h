#pragma once

#include <span>

#include "framework/class_list.h"
#include "models/sam5100/programs/prg_sam5100.h"

// The SAM5100 program classes. Their constants (address, record size,
// records per block, capabilities, forms, table, layout) are rows of the
// family's class list (program_classes.cpp); a class adds code only where
// its record needs more than its layout.

// PLU records: price, status word, groups and link PLU. While the PLU sale
// program holds a list for today, a listed PLU is sent with its sale price.
class tEcrPrgSam5100PLU : public tEcrPrgSam5100 {
    DECLARE_OBJ_CLASS(tEcrPrgSam5100PLU);
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    void Maintain() override;
    // The price is sent in whole hundredths, "PLU Type" as one digit of the status word.
    std::optional<TTypedRule> SendRule(const db::Field &Field) override;

protected:
    tEcrPrgSam5100PLU() = default;

private:
    // The sale-list table of the owner's PLU sale program, kept open once
    // found (and opened again when its maintenance closed it).
    db::Table *FSaleLists = nullptr;
};

DECLARE_LISTED_CLASS(tEcrPrgSam5100PLUDesc, tEcrPrgSam5100);
// Sale lists that only this system keeps; never sent.
DECLARE_LISTED_CLASS(tEcrPrgSam5100PLUSale, tEcrPrgSam5100);
DECLARE_LISTED_CLASS(tEcrPrgSam5100CashierDesc, tEcrPrgSam5100);
DECLARE_LISTED_CLASS(tEcrPrgSam5100FunctionKeyDesc, tEcrPrgSam5100);
DECLARE_LISTED_CLASS(tEcrPrgSam5100GroupDesc, tEcrPrgSam5100);
DECLARE_LISTED_CLASS(tEcrPrgSam5100LogoMessage, tEcrPrgSam5100);
DECLARE_LISTED_CLASS(tEcrPrgSam5100SoftKey, tEcrPrgSam5100);

class tEcrPrgSam5100Cashier : public tEcrPrgSam5100 {
    DECLARE_OBJ_CLASS(tEcrPrgSam5100Cashier);
    void Maintain() override;

protected:
    tEcrPrgSam5100Cashier() = default;
};

class tEcrPrgSam5100Groups : public tEcrPrgSam5100 {
    DECLARE_OBJ_CLASS(tEcrPrgSam5100Groups);
    void Maintain() override;

protected:
    tEcrPrgSam5100Groups() = default;
};

// The keyboard layout for overlays; never sent.
class tEcrPrgSam5100Keyboard : public tEcrPrgSam5100 {
    DECLARE_OBJ_CLASS(tEcrPrgSam5100Keyboard);
    // 160 keys in light grey, "Arial" 8.
    void CreateDeflt(db::Table &Table) override;
    // Appends the default row of every key number from 1 to 160 the table lacks.
    static void AddMissingKeys(db::Table &Table);

protected:
    tEcrPrgSam5100Keyboard() = default;
};

// Eight status bytes per key; the "Status" bytes column keeps them as received.
class tEcrPrgSam5100FunctionKeys : public tEcrPrgSam5100 {
    DECLARE_OBJ_CLASS(tEcrPrgSam5100FunctionKeys);
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    void Maintain() override;

protected:
    tEcrPrgSam5100FunctionKeys() = default;
};

// "Opening Communications": the soft-key record, received at every logon; never sent.
class tEcrPrgSam5100Default : public tEcrPrgSam5100 {
    DECLARE_OBJ_CLASS(tEcrPrgSam5100Default);
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;

protected:
    tEcrPrgSam5100Default() = default;
};

// 50 keys a macro, translated between key numbers and register key codes.
// Also the base of the SAM5200 macro program.
class tEcrPrgSam5100Macro : public tEcrPrgSam5100 {
    DECLARE_OBJ_CLASS(tEcrPrgSam5100Macro);
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    // A key number without a code (typed before it was checked, restored,
    // imported) fails the send naming it: none of the program is sent.
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    // A key number typed that has no code is refused ("Key 01 must be a key
    // number: 0-3, 9-56 or 101-230").
    db::Table *CreateTblObj() override;

protected:
    tEcrPrgSam5100Macro() = default;
};

class tEcrPrgSam5100SysOptions : public tEcrPrgSam5100 {
    DECLARE_OBJ_CLASS(tEcrPrgSam5100SysOptions);
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    std::optional<TTypedRule> SendRule(const db::Field &Field) override;

protected:
    tEcrPrgSam5100SysOptions() = default;
};

// One tax a block: a rate (types 0 and 2) or a break table (type 1).
class tEcrPrgSam5100TaxTable : public tEcrPrgSam5100 {
    DECLARE_OBJ_CLASS(tEcrPrgSam5100TaxTable);
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    // The amounts go in cents, the rate in thousandths, a break whole, and
    // "Tax Type" only as the register's types 0 to 2.
    std::optional<TTypedRule> SendRule(const db::Field &Field) override;
    // The breaks go for a break table (type 1) alone.
    bool CarriesOnRow(const db::Field &Field) override;

protected:
    tEcrPrgSam5100TaxTable() = default;
};

// The program rows of the family's class list.
extern const std::span<const TPrgClassRow> kSam5100Programs;
