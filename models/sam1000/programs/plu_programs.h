#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "framework/class_list.h"
#include "models/sam1000/programs/programs.h"
#include "platform/core/currency.h"

class tEcrSam1000;

// The SAM1000 programs of the PLU group, mix and match, the keyboard and
// the option records of firmware 3.24 and later.

// The SAM1000 model that owns Prg; raises when it has none.
const tEcrSam1000 &Sam1000Owner(tEcrPrg &Prg);

// The PLU file. A record holds one price per price level of the register,
// a number the owning model learns at every logon and that is read at
// every call; without it, or beyond the table's five levels, nothing is
// converted. Price 1 of a PLU on a sale list whose period holds the moment
// of sending goes out at the sale price, and the PLU's row is marked
// modified five minutes on, so that the next changes-only send carries it
// again. The sale lists and the PLU table are looked up afresh for every
// transfer; the mark is written through a cursor of its own.
class tEcrPrgSam1000Plu : public tEcrPrgSam1000 {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000Plu);
    ~tEcrPrgSam1000Plu() override;

    std::int16_t GetPrgRecSize() override;
    std::int16_t GetMaxRecsInBlk() override;
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    // The prices go in cents.
    std::optional<TTypedRule> SendRule(const db::Field &Field) override;
    // One row: the zero record with no price, dated now.
    void CreateDeflt(db::Table &Table) override;
    // The pending send mark is the moment the rows were selected.
    void PrgFlFromTbl(const std::string &FileName, bool NewFile) override;
    void PrgFlToTbl(const std::string &FileName) override;

    static constexpr int kMaxPriceLvls = 5;
    // The register's price levels; raises when they are not known (the
    // model's RequireMemoryParams) or more than the table holds.
    int PriceLvls();
    // The record carries the prices and levels of the register's price
    // levels, once known; those beyond them are shown nowhere.
    bool Carries(const std::string &Column) override;

    // The sale price of the PLU Code on a list whose period holds Now:
    // the first such list by "List Num" that holds it, its last entry for
    // it. Nothing when no list does or when no transfer is in hand. A
    // price that is no number raises, naming the list and the PLU.
    std::optional<plat::Currency> SalePrice(double Code, plat::TDateTime Now);

    // Five minutes, in days: how far ahead a PLU sent at a sale price is
    // marked modified.
    static constexpr double kSaleMarkDays = 1.0 / 288;

protected:
    tEcrPrgSam1000Plu();
    // Fills the table the transfer sends, with the sale lists at hand;
    // nothing for the whole file.
    virtual void SelectRows();
    // The changes-only work table is emptied after every send.
    virtual void AfterSend();

    struct TTransfer;
    std::unique_ptr<TTransfer> FTransfer;

private:
    void beginTransfer();
    void markOnSale(double Code);
};

// The PLUs changed since the last changes-only send and since the last
// send of the whole PLU file, and those on a sale list active now, copied
// into a work table numbered 1 to n and sent as a PLU program. The work
// table is empty between transfers.
class tEcrPrgSam1000PluCO : public tEcrPrgSam1000Plu {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000PluCO);

protected:
    tEcrPrgSam1000PluCO() = default;
    void SelectRows() override;
    void AfterSend() override;
};

// Sale lists, kept on this system only; a new table is empty.
class tEcrPrgSam1000PluSale : public tEcrPrgSam1000 {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000PluSale);
    void CreateDeflt(db::Table &Table) override;

protected:
    tEcrPrgSam1000PluSale() = default;
};

// Eleven kinds of non-PLU codes, each labelled by its place.
class tEcrPrgSam1000NonPLU : public tEcrPrgSam1000 {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000NonPLU);
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    void CreateDeflt(db::Table &Table) override;

    // The label of kind 1 to 11.
    static std::string Label(int Kind);

    static constexpr int kKinds = 11;

protected:
    tEcrPrgSam1000NonPLU() = default;
};

// The 38-byte status group holds no age verification: it is received as 0,
// and its class row has it uncarried, shown and typed nowhere.
class tEcrPrgSam1000PluStatusGrp : public tEcrPrgSam1000 {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000PluStatusGrp);
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;

protected:
    tEcrPrgSam1000PluStatusGrp() = default;
};

DECLARE_LISTED_CLASS(tEcrPrgSam1000PluStatusGrp047, tEcrPrgSam1000PluStatusGrp);
DECLARE_LISTED_CLASS(tEcrPrgSam1000PluStatusGrp324, tEcrPrgSam1000PluStatusGrp);

// A PLU code and a signed count in hundredths, as wide as the register's
// report counters (D digits, 0 counting as 8): D div 2 + 1 bytes. D is read
// from the owning model at every call; without it nothing is converted.
class tEcrPrgSam1000PluStock : public tEcrPrgSam1000 {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000PluStock);
    std::int16_t GetPrgRecSize() override;
    std::int16_t GetMaxRecsInBlk() override;
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    // The count goes in hundredths.
    std::optional<TTypedRule> SendRule(const db::Field &Field) override;
    // One row: number 1, code 0, count 0.
    void CreateDeflt(db::Table &Table) override;
    void PrgFlFromTbl(const std::string &FileName, bool NewFile) override;
    void PrgFlToTbl(const std::string &FileName) override;

    // The bytes of the count.
    int CountBytes();

protected:
    tEcrPrgSam1000PluStock() = default;
};

DECLARE_LISTED_CLASS(tEcrPrgSam1000PluStkMinimum, tEcrPrgSam1000PluStock);

// Mix and match: all entries travel in one block of as many records as the
// register holds entries (1 while they are not known). A register whose
// entries one block cannot carry is refused before anything is sent.
class tEcrPrgSam1000MandM : public tEcrPrgSam1000 {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000MandM);
    std::int16_t GetMaxRecsInBlk() override;
    void PrgFlFromTbl(const std::string &FileName, bool NewFile) override;
    void PrgFlToTbl(const std::string &FileName) override;
    // The register's entries, where they are known; no more than one
    // block carries.
    std::optional<TNumberPlaces> NumberPlaces() override;

    // The most entries one block of 6001 bytes carries.
    static constexpr int kMaxEntries = 352;

protected:
    tEcrPrgSam1000MandM() = default;
};

// The keyboard: one record a level, 169 keys of big-endian words, each the
// row's "Key Code" + 1 (-1 being the register's 0). A received keyboard
// updates the table's 845 rows in place: a key whose code changed takes
// the default appearance (its picture kept); the others keep theirs.
class tEcrPrgSam1000Keyboard : public tEcrPrgSam1000 {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000Keyboard);
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override;
    void CreateDeflt(db::Table &Table) override;
    void AfterPrgFlToTbl(const std::string &FileName) override;
    // A key code as the register keeps it, one more in two bytes.
    std::optional<TTypedRule> SendRule(const db::Field &Field) override;

    static constexpr int kLevels = 5;
    static constexpr int kKeys = 169;
    // Key codes of the NLU keys that link to a PLU and to a WLU.
    static constexpr int kNluPlu = 511;
    static constexpr int kNluWlu = 767;

protected:
    tEcrPrgSam1000Keyboard() = default;

private:
    // The staging table of the receive holds the table's rows to update.
    void stageRows(db::Table &Staging);
};

// The option records of firmware 3.24 and later, each in a table of its own.
DECLARE_LISTED_CLASS(tEcrPrgSam1000PrintOption324, tEcrPrgSam1000PrintOption);
DECLARE_LISTED_CLASS(tEcrPrgSam1000ReportOption324, tEcrPrgSam1000ReportOption);
DECLARE_LISTED_CLASS(tEcrPrgSam1000RptPrintOption324, tEcrPrgSam1000RptPrintOption);
DECLARE_LISTED_CLASS(tEcrPrgSam1000RptPrintOption345, tEcrPrgSam1000RptPrintOption);
DECLARE_LISTED_CLASS(tEcrPrgSam1000TaxOption324, tEcrPrgSam1000TaxOption);
DECLARE_LISTED_CLASS(tEcrPrgSam1000SModeOption324, tEcrPrgSam1000SModeOption);

// The program rows of the classes above, in their order of registration.
extern const std::span<const TPrgClassRow> kSam1000PluPrograms;
