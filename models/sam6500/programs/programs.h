#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/class_list.h"
#include "platform/core/currency.h"
#include "models/sam6500/programs/mem_program.h"
#include "models/sam6500/programs/prg_sam6500.h"

// The SAM6500 program classes. Their constants are rows of the family's
// class list (program_classes.cpp); a class is declared here with code only
// where its record needs more than its layout.

// Groups (28-byte records); the 29-byte V2.37 records add the age
// verification link. Both keep one table file.
class tEcrPrgSamGroup : public tEcrPrgSam6500 {
    DECLARE_OBJ_CLASS(tEcrPrgSamGroup);
    std::string GetTableName() override;

protected:
    tEcrPrgSamGroup() = default;
};

DECLARE_LISTED_CLASS(tEcrPrgSamGroup237, tEcrPrgSamGroup);

// Cashiers: program code 35 for a ROM label above "V2.36", else 34, asked
// of the owning model at every call. The register keeps as many cashiers as
// its memory reserves: the places end there once a logon has read the
// memory allocation, else where the column ends.
class tEcrPrgSamCashier : public tEcrPrgSam6500 {
    DECLARE_OBJ_CLASS(tEcrPrgSamCashier);
    std::string GetTableName() override;
    std::uint8_t GetPrgCode() override;
    std::optional<TNumberPlaces> NumberPlaces() override;

protected:
    tEcrPrgSamCashier() = default;
};

// The cashier program of the V2.37 firmware whatever the owner: code 35.
class tEcrPrgSamCashier237 : public tEcrPrgSamCashier {
    DECLARE_OBJ_CLASS(tEcrPrgSamCashier237);
    std::uint8_t GetPrgCode() override;

protected:
    tEcrPrgSamCashier237() = default;
};

// A message program: one row of fixed-length text slots, sent and received
// as one block and converted by column name (MessageColumns), the byte FD
// standing for "~" when sent and kept as it came when received.
class tEcrPrgSamMessages : public tEcrPrgSam6500 {
    DECLARE_OBJ_CLASS(tEcrPrgSamMessages);
    void BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table) override;
    void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override;
    // The columns of the class's messages in slot order, and a slot's bytes.
    virtual const std::vector<std::string> &MessageColumns() = 0;
    virtual int MessageFieldLen();

protected:
    tEcrPrgSamMessages() = default;
};

#define DECLARE_SAM6500_MESSAGES(Name, Base)                                                       \
    class Name : public Base {                                                                     \
        DECLARE_OBJ_CLASS(Name);                                                                   \
        std::string GetTableName() override;                                                       \
        const std::vector<std::string> &MessageColumns() override;                                 \
                                                                                                   \
    protected:                                                                                     \
        Name() = default;                                                                          \
    }

DECLARE_SAM6500_MESSAGES(tEcrPrgSamRegMsgs, tEcrPrgSamMessages);
DECLARE_SAM6500_MESSAGES(tEcrPrgSamErrMsgs, tEcrPrgSamMessages);
DECLARE_SAM6500_MESSAGES(tEcrPrgSamErrMsgs237, tEcrPrgSamErrMsgs);
DECLARE_SAM6500_MESSAGES(tEcrPrgSamFnclRptMsgs, tEcrPrgSamMessages);
DECLARE_SAM6500_MESSAGES(tEcrPrgSamCshrMsgs, tEcrPrgSamMessages);
DECLARE_SAM6500_MESSAGES(tEcrPrgSamLaborGroup, tEcrPrgSamMessages);

// Logo lines of 24 characters.
class tEcrPrgSamLogoMsg : public tEcrPrgSamMessages {
    DECLARE_OBJ_CLASS(tEcrPrgSamLogoMsg);
    std::string GetTableName() override;
    const std::vector<std::string> &MessageColumns() override;
    int MessageFieldLen() override;

protected:
    tEcrPrgSamLogoMsg() = default;
};

DECLARE_SAM6500_MESSAGES(tEcrPrgSamLogoMsg237, tEcrPrgSamLogoMsg);

// The PLU file: program code 45 for a ROM label above "V2.36", else 44. A
// received row keeps its place in the register's file as "Index" and is
// stamped added and modified now; a row goes out at the price of a sale list
// active now (cents truncated) or at its own (cents half-even), and a PLU
// sent at a sale price is marked modified five minutes on once its blocks
// are built, so that the next changes-only send carries it again. The
// table's "PluType" shows and takes the type names, and every post stamps
// "DtModified".
class tEcrPrgSamPLU : public tEcrPrgSam6500 {
    DECLARE_OBJ_CLASS(tEcrPrgSamPLU);
    std::string GetTableName() override;
    std::uint8_t GetPrgCode() override;
    db::Table *CreateTblObj() override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    void CreateDeflt(db::Table &Table) override;
    // The price is sent in whole hundredths; the row's index is whole.
    std::optional<TTypedRule> SendRule(const db::Field &Field) override;

protected:
    tEcrPrgSamPLU() = default;
    void AddTransferBlocks(TBlockBuf &Buf, db::Table &Table, std::vector<std::string> &Blocks) override;
    // The sale price of the row's PLU from a list active now; nothing when
    // no list holds it or the model keeps no sale lists. A price line that
    // cannot be read raises EFieldConvertError naming the list and the PLU.
    std::optional<plat::Currency> SalePrice(db::Table &Row);
    // The model's sale lists, opened (made where missing) on first use; nil
    // for a model that keeps none.
    db::Table *saleLists();

private:
    void markSentOnSale();
    db::Table *FSaleLists = nullptr;
    // The keys (PLU_Code, Index) of the rows sent at a sale price.
    std::vector<std::pair<double, double>> FSentOnSale;
    bool FSkipDtModified = false;
};

// The PLUs changed since both the last full and the last changes-only send,
// and those on a sale list active now, copied into a work table that is
// sent and emptied.
class tEcrPrgSamPLUCO : public tEcrPrgSamPLU {
    DECLARE_OBJ_CLASS(tEcrPrgSamPLUCO);
    std::string GetTableName() override;
    db::Table *CreateTblObj() override;
    void PrgFlFromTbl(const std::string &FileName, bool NewFile) override;

protected:
    tEcrPrgSamPLUCO() = default;

private:
    // Empties the work table and copies into it the PLUs to send, in one
    // transaction of the work table's folder.
    void collectChanges(db::Table &Work);
    void emptyWorkTable();
};

// Sets the register's clock: one 9-byte block (block number, code 0, then
// hour, minute, second, month, day and year as BCD bytes) from the clock
// at the moment it is built; the table's one row only paces the send.
class tEcrPrgSam6500DtTm : public tEcrPrgSam6500 {
    DECLARE_OBJ_CLASS(tEcrPrgSam6500DtTm);
    void BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table) override;
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;

protected:
    tEcrPrgSam6500DtTm() = default;
};

DECLARE_LISTED_CLASS(tEcrPrgSamAgeVerif, tEcrPrgSam6500);

// Four taxes. The type byte ("GST Type") travels whole; a received record
// gives "Type" from its low two bits, and a tax by table keeps no rate.
// "Type" takes only the register's types, 0 "%-Add On", 1 "Tax By Table" and
// 2 "Tax By VAT", and shows the type the row sends: a type typed goes into
// "GST Type" as the detail's OK puts it there, and a "GST Type" typed gives
// the type its low two bits hold (0 to 2). A send refuses a row whose "Type"
// is not the one its "GST Type" carries. A new table's taxes are all of
// type 0, the type each sends.
class tEcrPrgSamTaxTbl : public tEcrPrgSam6500 {
    DECLARE_OBJ_CLASS(tEcrPrgSamTaxTbl);
    std::string GetTableName() override;
    std::int32_t GetDefltRecs() override;
    void AfterTyped(db::Field &Field) override;
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    void CreateDeflt(db::Table &Table) override;
    std::optional<TTypedRule> SendRule(const db::Field &Field) override;

protected:
    tEcrPrgSamTaxTbl() = default;
};

// P-mode options of 31 bytes (63 and 66 in later firmware, one table file
// for all three): "PluOvrd" travels inverted, its bit set when it is off.
class tEcrPrgSamPModeOptns : public tEcrPrgSam6500 {
    DECLARE_OBJ_CLASS(tEcrPrgSamPModeOptns);
    std::string GetTableName() override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;

protected:
    tEcrPrgSamPModeOptns() = default;
};

DECLARE_LISTED_CLASS(tEcrPrgSamPModeOptns223, tEcrPrgSamPModeOptns);
DECLARE_LISTED_CLASS(tEcrPrgSamPModeOptns231, tEcrPrgSamPModeOptns);

// S-mode options of 23 bytes (19 in early firmware, which carries neither
// the Z1 nor the X password: its class row has them uncarried). A password goes out as four BCD digits; a received one that
// is no password (above 9999) is stored as 0. Before V2.23 "Dec Pos" and
// "PLU Price Type" show and take their texts ("00.99", "TYPE 3" ...).
class tEcrPrgSamSModeOptns : public tEcrPrgSam6500 {
    DECLARE_OBJ_CLASS(tEcrPrgSamSModeOptns);
    std::string GetTableName() override;
    db::Table *CreateTblObj() override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    // The passwords the record carries, each four BCD digits.
    std::optional<TTypedRule> SendRule(const db::Field &Field) override;

protected:
    tEcrPrgSamSModeOptns() = default;
    // How many of the passwords (Z2, Z3, Z1, X) the record carries.
    int CarriedPasswords();
};

DECLARE_LISTED_CLASS(tEcrPrgSamSModeOptns072, tEcrPrgSamSModeOptns);

// The S-mode options of V2.23 on, in a table of their own.
class tEcrPrgSamSModeOptns223 : public tEcrPrgSamSModeOptns {
    DECLARE_OBJ_CLASS(tEcrPrgSamSModeOptns223);
    std::string GetTableName() override;
    db::Table *CreateTblObj() override;

protected:
    tEcrPrgSamSModeOptns223() = default;
};

// Print options of 30 bytes (31 and 32 with the printer ports, one table
// file for every variant); fifteen flags travel inverted (their bit set
// when they are off), "CutReceipt" too in the V2.31 record. A new table's
// currency symbols are "$" and two characters 169.
class tEcrPrgSamPrntOptns : public tEcrPrgSam6500 {
    DECLARE_OBJ_CLASS(tEcrPrgSamPrntOptns);
    std::string GetTableName() override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    void CreateDeflt(db::Table &Table) override;
    // The printer ports the record carries, each a BCD byte.
    std::optional<TTypedRule> SendRule(const db::Field &Field) override;

protected:
    tEcrPrgSamPrntOptns() = default;
    // Whether the record carries the paper-cut flag.
    virtual bool CarriesCutReceipt();
    // The printer ports within the record (its class row has the others uncarried).
    TRecordLayout CarriedPorts();
};

DECLARE_LISTED_CLASS(tEcrPrgSamPrntOptns072, tEcrPrgSamPrntOptns);
DECLARE_LISTED_CLASS(tEcrPrgSamPrntOptns075, tEcrPrgSamPrntOptns072);

class tEcrPrgSamPrntOptns231 : public tEcrPrgSamPrntOptns075 {
    DECLARE_OBJ_CLASS(tEcrPrgSamPrntOptns231);

protected:
    tEcrPrgSamPrntOptns231() = default;
    bool CarriesCutReceipt() override;
};

// A program of one record whose entries the register numbers as records:
// the send header names records 0 to LastEntry.
class tEcrPrgSamEntries : public tEcrPrgSam6500 {
    DECLARE_OBJ_CLASS(tEcrPrgSamEntries);
    void BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table) override;
    virtual std::int32_t LastEntry() = 0;

protected:
    tEcrPrgSamEntries() = default;
};

// The 130 NLU codes, one row, converted by column name.
class tEcrPrgSamNLU : public tEcrPrgSamEntries {
    DECLARE_OBJ_CLASS(tEcrPrgSamNLU);
    std::string GetTableName() override;
    std::int32_t LastEntry() override;

protected:
    tEcrPrgSamNLU() = default;
};

// 48 string-report and 40 macro times, one row. An entry without a number
// at 00:00 goes out as 00 99 99; a received hour or minute out of the clock
// reads as 0.
class tEcrPrgSamTimSch : public tEcrPrgSamEntries {
    DECLARE_OBJ_CLASS(tEcrPrgSamTimSch);
    std::string GetTableName() override;
    std::int32_t LastEntry() override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;

protected:
    tEcrPrgSamTimSch() = default;
};

// Macros of 50 key presses; a step shows and takes its key's name.
class tEcrPrgSamMacro : public tEcrPrgSam6500 {
    DECLARE_OBJ_CLASS(tEcrPrgSamMacro);
    std::string GetTableName() override;
    db::Table *CreateTblObj() override;

protected:
    tEcrPrgSamMacro() = default;
};

// Function keys 1 to 66, 20-byte records in one table file for both
// classes: the HALO of keys 12 to 23 travels as a whole number, the others'
// in hundredths (halves to even).
#define DECLARE_SAM6500_FUNCTION_KEYS(Name)                                                        \
    class Name : public tEcrPrgSam6500 {                                                           \
        DECLARE_OBJ_CLASS(Name);                                                                   \
        std::string GetTableName() override;                                                       \
        std::int32_t GetDefltRecs() override;                                                      \
        void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override; \
        void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override; \
        /* The HALO: whole for the currency and percent keys, else cents. */                       \
        std::optional<TTypedRule> SendRule(const db::Field &Field) override;                       \
                                                                                                   \
    protected:                                                                                     \
        Name() = default;                                                                          \
    }

DECLARE_SAM6500_FUNCTION_KEYS(tEcrPrgSamFnctKys);
DECLARE_SAM6500_FUNCTION_KEYS(tEcrPrgSamFnctKysVII);

// Two string reports of 25 steps, 76-byte records (102 from V2.05 to
// V2.09), one table file; a step's mode shows and takes "ACTUAL", "X", "Z".
class tEcrPrgSamStrRpt : public tEcrPrgSam6500 {
    DECLARE_OBJ_CLASS(tEcrPrgSamStrRpt);
    std::string GetTableName() override;
    std::int32_t GetDefltRecs() override;
    db::Table *CreateTblObj() override;

protected:
    tEcrPrgSamStrRpt() = default;
};

DECLARE_LISTED_CLASS(tEcrPrgSam6500StrRpt205, tEcrPrgSamStrRpt);

// Guest checks, seven to a block, one table file for the four record
// layouts: program code 50 for a ROM label above "V2.36", else 49.
class tEcrPrgSam6500GstChk : public tEcrPrgSam6500 {
    DECLARE_OBJ_CLASS(tEcrPrgSam6500GstChk);
    std::string GetTableName() override;
    std::uint8_t GetPrgCode() override;

protected:
    tEcrPrgSam6500GstChk() = default;
};

DECLARE_LISTED_CLASS(tEcrPrgSam6500GstChk028, tEcrPrgSam6500GstChk);
DECLARE_LISTED_CLASS(tEcrPrgSam6500GstChk205, tEcrPrgSam6500GstChk028);
DECLARE_LISTED_CLASS(tEcrPrgSam6500GstChk223, tEcrPrgSam6500GstChk028);

// The keyboard overlay: 160 key positions, of which the receipt feed (1)
// and the detail feed (11 on the 6500 keyboard, 7 on the 6540, told apart
// by keys 88 to 157 being all 0) do not travel; 158 key codes a block. A
// receive updates the rows in place: a key that changed loses its title,
// every key gets the look of its code.
class tEcrPrgSamKeyLnk : public tEcrPrgSam6500 {
    DECLARE_OBJ_CLASS(tEcrPrgSamKeyLnk);
    void BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table) override;
    // A key code as its byte holds it.
    std::optional<TTypedRule> SendRule(const db::Field &Field) override;
    // The feed keys carry no key code.
    bool CarriesOnRow(const db::Field &Field) override;
    void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override;
    void CreateDeflt(db::Table &Table) override;

protected:
    tEcrPrgSamKeyLnk() = default;
};

// The 6500 keyboard kept beside the key links (offered for nothing): a
// receive adds the rows it lacks, with their own look, and keeps the others'.
class tEcrPrgSam6500Keyboard : public tEcrPrgSam6500 {
    DECLARE_OBJ_CLASS(tEcrPrgSam6500Keyboard);
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override;
    void CreateDeflt(db::Table &Table) override;

protected:
    tEcrPrgSam6500Keyboard() = default;
};

// Communication options: one 398-byte area from four tables (the options,
// 4 ports, 24 kitchen devices, 20 tare weights), sent as one block and
// received as one store over the four tables. A send with a part that fails,
// a table without its row, or a port or device row away from the record its
// number names sends nothing; a received block other than 411
// (or 13) bytes changes no table. The part classes are edited on their own
// and travel with the options.
class tEcrPrgSamCommOptns : public tEcrPrgSam6500 {
    DECLARE_OBJ_CLASS(tEcrPrgSamCommOptns);
    std::string GetTableName() override;
    void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override;
    void PrgFlFromTbl(const std::string &FileName, bool NewFile) override;
    void PrgFlToTbl(const std::string &FileName) override;
    // Writes the part's rows into the area of a send block (from byte 7).
    virtual void PartToBuf(TBlockBuf &Buf, db::Table &Table);

    static constexpr int kAreaBytes = 398;

protected:
    tEcrPrgSamCommOptns() = default;

private:
    // The four parts over this program's set: this object and three part objects it owns.
    std::vector<tEcrPrgSamCommOptns *> parts(std::vector<std::unique_ptr<TComponent>> &Owned);
};

#define DECLARE_SAM6500_COMM_PART(Name)                                                            \
    class Name : public tEcrPrgSamCommOptns {                                                      \
        DECLARE_OBJ_CLASS(Name);                                                                   \
        std::string GetTableName() override;                                                       \
        void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override;                            \
        void PartToBuf(TBlockBuf &Buf, db::Table &Table) override;                                 \
                                                                                                   \
    protected:                                                                                     \
        Name() = default;                                                                          \
    }

DECLARE_SAM6500_COMM_PART(tEcrPrgSamCommPorts);
DECLARE_SAM6500_COMM_PART(tEcrPrgSamKpKvDevices);
DECLARE_SAM6500_COMM_PART(tEcrPrgSamTareTbl);

// Sale lists, kept on this system only.
DECLARE_LISTED_CLASS(tEcrPrgSamPLUSale, tEcrPrgSam6500);

// The program rows of the family's class list.
extern const std::span<const TPrgClassRow> kSam6500Programs;
