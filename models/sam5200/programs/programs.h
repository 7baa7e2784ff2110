#pragma once

#include <optional>
#include <span>
#include <string>

#include "framework/class_list.h"
#include "models/sam5100/programs/programs.h"
#include "models/sam5200/programs/prg_sam5200.h"
#include "platform/core/currency.h"

// The SAM5200 program classes. Their constants are rows of the family's
// class list (program_classes.cpp); a class is declared here with code only
// where its record needs more than its layout.

DECLARE_LISTED_CLASS(tEcrPrgSam5200Clerk, tEcrPrgSam5200);
DECLARE_LISTED_CLASS(tEcrPrgSam5200MClerk, tEcrPrgSam5200Clerk);
DECLARE_LISTED_CLASS(tEcrPrgSam5200Group, tEcrPrgSam5200);
DECLARE_LISTED_CLASS(tEcrPrgSam5200MGroup, tEcrPrgSam5200Group);

// The 84 function keys; a new table holds every key with its default descriptor.
class tEcrPrgSam5200FunctionKeys : public tEcrPrgSam5200 {
    DECLARE_OBJ_CLASS(tEcrPrgSam5200FunctionKeys);
    void CreateDeflt(db::Table &Table) override;

    static constexpr int kKeys = 84;
    // The default descriptor of key Number, 1 to 84.
    static const char *DefaultDescription(int Number);

protected:
    tEcrPrgSam5200FunctionKeys() = default;
};

DECLARE_LISTED_CLASS(tEcrPrgSam5200MFunctionKeys, tEcrPrgSam5200FunctionKeys);

// The PLU file. A description goes out blank-padded to 12 characters; a PLU
// on a sale list active now goes out at the list's price. The M generation
// stamps a PLU sent at a sale price as modified five minutes on, and dates
// the rows it receives.
class tEcrPrgSam5200PLU : public tEcrPrgSam5200 {
    DECLARE_OBJ_CLASS(tEcrPrgSam5200PLU);
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    // The price goes in cents.
    std::optional<TTypedRule> SendRule(const db::Field &Field) override;

    // The price of the row's PLU on a sale list active now; nothing when none holds it.
    std::optional<plat::Currency> SalePrice(db::Table &Table);

protected:
    tEcrPrgSam5200PLU() = default;
    // Where the description and the price sit in the record, the
    // description's bytes, and the class of the generation's PLU file.
    virtual int DescriptionAt();
    virtual std::uint8_t DescriptionBytes();
    virtual int PriceAt();
    virtual const char *PluClass();
    // Marks the PLU of the row sent at a sale price; nothing in the plain generation.
    virtual void StampSentOnSale(db::Table &Table);
    // The received row's dates; none in the plain generation.
    virtual void DateReceived(db::Table &Table);

private:
    db::Table *saleLists();
    db::Table *FSaleLists = nullptr;
};

class tEcrPrgSam5200MPLU : public tEcrPrgSam5200PLU {
    DECLARE_OBJ_CLASS(tEcrPrgSam5200MPLU);

protected:
    tEcrPrgSam5200MPLU() = default;
    int DescriptionAt() override;
    std::uint8_t DescriptionBytes() override;
    int PriceAt() override;
    const char *PluClass() override;
    void StampSentOnSale(db::Table &Table) override;
    void DateReceived(db::Table &Table) override;
};

// The PLUs changed since both the last PLU send and the last send of this
// program, and those on a sale list active now, copied into a scratch
// table that is sent and emptied.
#define DECLARE_SAM5200_PLU_CO(Name, Base)                                                         \
    class Name : public Base {                                                                     \
        DECLARE_OBJ_CLASS(Name);                                                                   \
        void PrgFlFromTbl(const std::string &FileName, bool NewFile) override;                     \
                                                                                                   \
    protected:                                                                                     \
        Name() = default;                                                                          \
    }
DECLARE_SAM5200_PLU_CO(tEcrPrgSam5200PluCO, tEcrPrgSam5200PLU);
DECLARE_SAM5200_PLU_CO(tEcrPrgSam5200MPluCO, tEcrPrgSam5200MPLU);

DECLARE_LISTED_CLASS(tEcrPrgSam5200PLUSale, tEcrPrgSam5200);
DECLARE_LISTED_CLASS(tEcrPrgSam5200PluStock, tEcrPrgSam5200);
DECLARE_LISTED_CLASS(tEcrPrgSam5200MPluStock, tEcrPrgSam5200PluStock);

DECLARE_LISTED_CLASS(tEcrPrgSam5200PrintOptions, tEcrPrgSam5200);
DECLARE_LISTED_CLASS(tEcrPrgSam5200PrintOptions24, tEcrPrgSam5200PrintOptions);
DECLARE_LISTED_CLASS(tEcrPrgSam5200PrintOptions27, tEcrPrgSam5200PrintOptions);

DECLARE_LISTED_CLASS(tEcrPrgSam5200SysOptions, tEcrPrgSam5200);

// System options of firmware 2.5 on: a new table holds one row, display type 0.
class tEcrPrgSam5200SysOptions25 : public tEcrPrgSam5200SysOptions {
    DECLARE_OBJ_CLASS(tEcrPrgSam5200SysOptions25);
    void CreateDeflt(db::Table &Table) override;

protected:
    tEcrPrgSam5200SysOptions25() = default;
};

// System options of firmware 4.6: the default row also has no embedded barcodes.
class tEcrPrgSam5200SysOptions46 : public tEcrPrgSam5200SysOptions {
    DECLARE_OBJ_CLASS(tEcrPrgSam5200SysOptions46);
    void CreateDeflt(db::Table &Table) override;

protected:
    tEcrPrgSam5200SysOptions46() = default;
};

DECLARE_LISTED_CLASS(tEcrPrgSam5200Tax, tEcrPrgSam5200);

// Taxes with the M status byte: two decimal digits, for taxes 1 to 3 the
// status, for taxes 4 on the tens the status (0, 10 or 20) and the units the
// GST flags.
class tEcrPrgSam5200MTax : public tEcrPrgSam5200Tax {
    DECLARE_OBJ_CLASS(tEcrPrgSam5200MTax);
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    // The status of the row's tax, as the status byte carries it: 0 to 99,
    // or for taxes 4 on 0, 10 or 20.
    std::optional<TTypedRule> SendRule(const db::Field &Field) override;
    // The GST flags go in the status of taxes 4 on alone.
    bool CarriesOnRow(const db::Field &Field) override;

    static constexpr int kStatusAt = 160;

protected:
    tEcrPrgSam5200MTax() = default;
};

DECLARE_LISTED_CLASS(tEcrPrgSam5200LogoDescr, tEcrPrgSam5200);
DECLARE_LISTED_CLASS(tEcrPrgSam5200LogoFin, tEcrPrgSam5200);
DECLARE_LISTED_CLASS(tEcrPrgSam5200MLogoFin, tEcrPrgSam5200LogoFin);
DECLARE_LISTED_CLASS(tEcrPrgSam5200LogoClerk, tEcrPrgSam5200);
DECLARE_LISTED_CLASS(tEcrPrgSam5200MLogoClerk, tEcrPrgSam5200LogoClerk);

// A graphic logo: 192 lines of 48 bytes, each line followed by two zero
// bytes, cut into blocks of 1000 bytes from byte 0, written to register
// memory from its address (step 3 of the link's transfer).
class tEcrPrgSam5200PreambleLogo : public tEcrPrgSam5200 {
    DECLARE_OBJ_CLASS(tEcrPrgSam5200PreambleLogo);
    std::int16_t GetRecOffset() override;
    void BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table) override;
    double GetPrgAddress(int Index) override;
    std::uint8_t GetPrgCode2() override;
    std::uint8_t GetPrgCode3() override;
    std::uint8_t GetPrgCode4() override;

    static constexpr int kLineBytes = 48;
    static constexpr int kLineStride = 50;
    // The logo's lines, numbered from 1 by their place in the register's memory.
    static constexpr int kLines = 192;

protected:
    tEcrPrgSam5200PreambleLogo() = default;
    virtual double Address();
};

class tEcrPrgSam5200PostambleLogo : public tEcrPrgSam5200PreambleLogo {
    DECLARE_OBJ_CLASS(tEcrPrgSam5200PostambleLogo);

protected:
    tEcrPrgSam5200PostambleLogo() = default;
    double Address() override;
};

// Ten macros of 50 key codes a block. A send block is the SAM5200 one (two
// head bytes, 100 bytes a macro) with key k of macro i at byte 100i + 51 + k,
// so that the register, which gets the block from its third byte, finds key
// k at byte 49 + k of the macro; a received block is the SAM5100 one (9 bytes
// before the records, 13 besides them) with its keys at the same bytes.
class tEcrPrgSam5200Macro : public tEcrPrgSam5100Macro {
    DECLARE_OBJ_CLASS(tEcrPrgSam5200Macro);
    void BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table) override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    // Its keys are the numbers its layout sends, not the SAM5100 key numbers:
    // the table has none of the SAM5100 macro's key checks.
    db::Table *CreateTblObj() override;

    // Where a received block's first macro starts; the send places its macros alike.
    static constexpr int kRecordsAt = 9;
    static constexpr int kHeadBytes = 2;

protected:
    tEcrPrgSam5200Macro() = default;
};

DECLARE_LISTED_CLASS(tEcrPrgSam5200MixMatch, tEcrPrgSam5200);
DECLARE_LISTED_CLASS(tEcrPrgSam5200MMixMatch, tEcrPrgSam5200MixMatch);

// The 5215 keyboard as the keyboard editor shows it: 160 keys, kept on the PC only.
class tEcrPrgSam5200Keyboard : public tEcrPrgSam5200 {
    DECLARE_OBJ_CLASS(tEcrPrgSam5200Keyboard);
    void CreateDeflt(db::Table &Table) override;

    static constexpr int kKeys = 160;

protected:
    tEcrPrgSam5200Keyboard() = default;
};

// Program 12 of the 5200 and 5240 firmware: one register block holding six
// parts, each kept in the table of its own part program (NLU keys, tare
// weights, miscellaneous values, port options, keyboard, date and time).
// The composite sends and receives the block; each part converts its bytes
// at its offset. The parts derive from the composite.
class tEcrPrgSam5200TimeDateMisc160 : public tEcrPrgSam5200 {
    DECLARE_OBJ_CLASS(tEcrPrgSam5200TimeDateMisc160);
    // 466 (90 keys: 396) bytes in plain firmware, 1170 in M firmware.
    std::int16_t GetPrgRecSize() override;
    std::int16_t GetRecOffset() override;
    TClass GetNextPrgClass() override;
    void BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table) override;
    // Every block into the six part tables in one transaction: a part that
    // fails leaves all six as they were.
    void PrgFlToTbl(const std::string &FileName) override;

    // A part's bytes at Pos from its table, and back; the composite has none.
    virtual void PartToBuf(TBlockBuf &Buf, db::Table &Table, std::int32_t Pos);
    virtual void PartFromBuf(db::Table &Table, const TBlockBuf &Buf, std::int32_t Pos);
    // The bytes of the block the part takes.
    virtual std::int32_t PartBytes();

    // The keys of the firmware's keyboard: 160, or 90 on the 5240.
    virtual int Keys();
    // Whether the owning model's records are of the M generation.
    bool IsM();
    // The parts' numbers: tare weights in thousandths, amounts in cents, PLU
    // codes and the machine number whole.
    std::optional<TTypedRule> SendRule(const db::Field &Field) override;
    // A part of numbered entries puts each row into the entry its number
    // names, and the block has a place for every entry: a row beyond the
    // entries, one out of order, and an entry without its row (which would
    // go out with another row's values) refuse the send by part, row and
    // column. The composite sends every part's table, each checked so.
    void CheckNumberPlaces(db::Table &Table) override;

protected:
    tEcrPrgSam5200TimeDateMisc160() = default;
    // One block a transfer.
    void AddTransferBlocks(TBlockBuf &Buf, db::Table &Table, std::vector<std::string> &Blocks) override;
    // The part after this one ("" at the chain's end), without the chain's suffix.
    virtual std::string NextPart();
    // The part's offsets in plain and M firmware.
    virtual std::int16_t PlainOffset();
    virtual std::int16_t MOffset();
    // The parts of the chain in order, found in the owning model.
    std::vector<tEcrPrgSam5200TimeDateMisc160 *> Parts();
};

// A part of the chain's programs: maintained only, never sent on its own.
#define DECLARE_SAM5200_CHAIN_PART(Name, Base, Members)                                            \
    class Name : public Base {                                                                     \
        DECLARE_OBJ_CLASS(Name);                                                                   \
        Members                                                                                    \
                                                                                                   \
    protected:                                                                                     \
        Name() = default;                                                                          \
        std::string NextPart() override;                                                           \
        std::int16_t PlainOffset() override;                                                       \
        std::int16_t MOffset() override;                                                           \
    }

#define SAM5200_PART_CONVERSION                                                                    \
    void PartToBuf(TBlockBuf &Buf, db::Table &Table, std::int32_t Pos) override;                   \
    void PartFromBuf(db::Table &Table, const TBlockBuf &Buf, std::int32_t Pos) override;           \
    std::int32_t PartBytes() override;                                                             \
    void CreateDeflt(db::Table &Table) override;

// The entries of a numbered part: NLU keys, tare weights, ports.
#define SAM5200_PART_ENTRIES(Count) static constexpr int kEntries = Count;

DECLARE_SAM5200_CHAIN_PART(tEcrPrgSam5200NLU160, tEcrPrgSam5200TimeDateMisc160,
                           SAM5200_PART_CONVERSION SAM5200_PART_ENTRIES(117));
DECLARE_SAM5200_CHAIN_PART(tEcrPrgSam5200MNLU160, tEcrPrgSam5200TimeDateMisc160, SAM5200_PART_CONVERSION);
DECLARE_SAM5200_CHAIN_PART(tEcrPrgSam5200Tare160, tEcrPrgSam5200TimeDateMisc160,
                           SAM5200_PART_CONVERSION SAM5200_PART_ENTRIES(5));
DECLARE_SAM5200_CHAIN_PART(tEcrPrgSam5200Misc160, tEcrPrgSam5200TimeDateMisc160, SAM5200_PART_CONVERSION);
DECLARE_SAM5200_CHAIN_PART(tEcrPrgSam5200CommOpts160, tEcrPrgSam5200TimeDateMisc160,
                           SAM5200_PART_CONVERSION SAM5200_PART_ENTRIES(2));
// The keys: one a key of the firmware's keyboard.
DECLARE_SAM5200_CHAIN_PART(tEcrPrgSam5200Keyboard160, tEcrPrgSam5200TimeDateMisc160,
                           SAM5200_PART_CONVERSION std::optional<TNumberPlaces> NumberPlaces() override;);
DECLARE_SAM5200_CHAIN_PART(tEcrPrgSam5200DateTime160, tEcrPrgSam5200TimeDateMisc160, SAM5200_PART_CONVERSION);

// The 90-key chain of the 5240: the same parts, 90 keys.
#define SAM5200_90_KEYS int Keys() override { return 90; }
class tEcrPrgSam5200TimeDateMisc90 : public tEcrPrgSam5200TimeDateMisc160 {
    DECLARE_OBJ_CLASS(tEcrPrgSam5200TimeDateMisc90);
    SAM5200_90_KEYS

protected:
    tEcrPrgSam5200TimeDateMisc90() = default;
};
#define DECLARE_SAM5200_PART90(Name, Base)                                                         \
    class Name : public Base {                                                                     \
        DECLARE_OBJ_CLASS(Name);                                                                   \
        SAM5200_90_KEYS                                                                            \
                                                                                                   \
    protected:                                                                                     \
        Name() = default;                                                                          \
    }
DECLARE_SAM5200_PART90(tEcrPrgSam5200NLU90, tEcrPrgSam5200NLU160);
DECLARE_SAM5200_PART90(tEcrPrgSam5200MNLU90, tEcrPrgSam5200MNLU160);
DECLARE_SAM5200_PART90(tEcrPrgSam5200Tare90, tEcrPrgSam5200Tare160);
DECLARE_SAM5200_PART90(tEcrPrgSam5200Misc90, tEcrPrgSam5200Misc160);
DECLARE_SAM5200_PART90(tEcrPrgSam5200CommOpts90, tEcrPrgSam5200CommOpts160);
DECLARE_SAM5200_PART90(tEcrPrgSam5200Keyboard90, tEcrPrgSam5200Keyboard160);
DECLARE_SAM5200_PART90(tEcrPrgSam5200DateTime90, tEcrPrgSam5200DateTime160);

// Program 12 of the 5215 firmware: the whole block in one row. Sent from
// byte 2; received from byte 3, in a block of the record and 5 or 13 bytes
// (the link's framing). The date and time go out as the PC's unless
// "SendType" of section "DateTime" is 0.
class tEcrPrgSam5200TimeDateMisc : public tEcrPrgSam5200 {
    DECLARE_OBJ_CLASS(tEcrPrgSam5200TimeDateMisc);
    void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override;
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;

    // The date's place in the record; the time follows.
    virtual std::int16_t DateAt();

protected:
    tEcrPrgSam5200TimeDateMisc() = default;
};

// The M block (the 5215 M firmware): 15-digit NLU codes and a second port.
// The 5215 M firmware keeps the plain views.
class tEcrPrgSam5200MTimeDateMisc : public tEcrPrgSam5200TimeDateMisc {
    DECLARE_OBJ_CLASS(tEcrPrgSam5200MTimeDateMisc);
    std::int16_t DateAt() override;

protected:
    tEcrPrgSam5200MTimeDateMisc() = default;
};

DECLARE_LISTED_CLASS(tEcrPrgSam5200NLU, tEcrPrgSam5200TimeDateMisc);
DECLARE_LISTED_CLASS(tEcrPrgSam5200Tare, tEcrPrgSam5200TimeDateMisc);
DECLARE_LISTED_CLASS(tEcrPrgSam5200Misc, tEcrPrgSam5200TimeDateMisc);

// The Date & Time view: a new table holds one row at date and time 0.
class tEcrPrgSam5200DateTime : public tEcrPrgSam5200TimeDateMisc {
    DECLARE_OBJ_CLASS(tEcrPrgSam5200DateTime);
    void CreateDeflt(db::Table &Table) override;

protected:
    tEcrPrgSam5200DateTime() = default;
};

DECLARE_LISTED_CLASS(tEcrPrgSam5200CommOpts, tEcrPrgSam5200TimeDateMisc);

// The program rows of the family's class list.
extern const std::span<const TPrgClassRow> kSam5200Programs;
