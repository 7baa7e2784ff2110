#pragma once

#include "models/sam5100/programs/prg_sam5100.h"

// The SAM5100 program classes. Their constants (address, record size,
// records per block, capabilities, forms, table, layout) are rows of the
// family's class table (program_classes.cpp); a class adds code only where
// its record needs more than its layout.

#define SAM5100_PRG_CLASS(Name)                                                                    \
    DECLARE_OBJ_CLASS(Name);                                                                       \
                                                                                                   \
protected:                                                                                         \
    Name() = default;                                                                              \
    const TSam5100PrgInfo &Info() override;                                                        \
                                                                                                   \
public:

// PLU records: price, status word, groups and link PLU. While the PLU sale
// program holds a list for today, a listed PLU is sent with its sale price.
class tEcrPrgSam5100PLU : public tEcrPrgSam5100 {
    SAM5100_PRG_CLASS(tEcrPrgSam5100PLU)
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    void Maintain() override;

private:
    // The sale-list table of the owner's PLU sale program, kept open once
    // found (and opened again when its maintenance closed it).
    db::Table *FSaleLists = nullptr;
};

class tEcrPrgSam5100PLUDesc : public tEcrPrgSam5100 {
    SAM5100_PRG_CLASS(tEcrPrgSam5100PLUDesc)
};

// Sale lists that only this system keeps; never sent.
class tEcrPrgSam5100PLUSale : public tEcrPrgSam5100 {
    SAM5100_PRG_CLASS(tEcrPrgSam5100PLUSale)
};

class tEcrPrgSam5100Cashier : public tEcrPrgSam5100 {
    SAM5100_PRG_CLASS(tEcrPrgSam5100Cashier)
    void Maintain() override;
};

class tEcrPrgSam5100CashierDesc : public tEcrPrgSam5100 {
    SAM5100_PRG_CLASS(tEcrPrgSam5100CashierDesc)
};

class tEcrPrgSam5100FunctionKeyDesc : public tEcrPrgSam5100 {
    SAM5100_PRG_CLASS(tEcrPrgSam5100FunctionKeyDesc)
};

class tEcrPrgSam5100Groups : public tEcrPrgSam5100 {
    SAM5100_PRG_CLASS(tEcrPrgSam5100Groups)
    void Maintain() override;
};

class tEcrPrgSam5100GroupDesc : public tEcrPrgSam5100 {
    SAM5100_PRG_CLASS(tEcrPrgSam5100GroupDesc)
};

class tEcrPrgSam5100LogoMessage : public tEcrPrgSam5100 {
    SAM5100_PRG_CLASS(tEcrPrgSam5100LogoMessage)
};

// The keyboard layout for overlays; never sent.
class tEcrPrgSam5100Keyboard : public tEcrPrgSam5100 {
    SAM5100_PRG_CLASS(tEcrPrgSam5100Keyboard)
    // 160 keys in light grey, "Arial" 8.
    void CreateDeflt(db::Table &Table) override;
};

// Eight status bytes per key; the "Status" bytes column keeps them as received.
class tEcrPrgSam5100FunctionKeys : public tEcrPrgSam5100 {
    SAM5100_PRG_CLASS(tEcrPrgSam5100FunctionKeys)
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    void Maintain() override;
};

class tEcrPrgSam5100SoftKey : public tEcrPrgSam5100 {
    SAM5100_PRG_CLASS(tEcrPrgSam5100SoftKey)
};

// "Opening Communications": the soft-key record, received at every logon; never sent.
class tEcrPrgSam5100Default : public tEcrPrgSam5100 {
    SAM5100_PRG_CLASS(tEcrPrgSam5100Default)
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
};

// 50 keys a macro, translated between key numbers and register key codes.
// Also the base of the SAM5200 macro program.
class tEcrPrgSam5100Macro : public tEcrPrgSam5100 {
    SAM5100_PRG_CLASS(tEcrPrgSam5100Macro)
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
};

class tEcrPrgSam5100SysOptions : public tEcrPrgSam5100 {
    SAM5100_PRG_CLASS(tEcrPrgSam5100SysOptions)
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
};

// One tax a block: a rate (types 0 and 2) or a break table (type 1).
class tEcrPrgSam5100TaxTable : public tEcrPrgSam5100 {
    SAM5100_PRG_CLASS(tEcrPrgSam5100TaxTable)
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
};

#undef SAM5100_PRG_CLASS

// Registers the program classes for streaming under their class names.
void RegisterSam5100PrgClasses();
