#pragma once

#include <span>
#include <string>
#include <vector>

#include "framework/class_list.h"
#include "framework/field_words.h"
#include "models/sam1000/programs/prg_sam1000.h"

// The SAM1000 program classes of the first data module and the memory
// programs. Their constants are rows of the family's class list
// (program_classes.cpp); a class is declared here with code only where its
// record needs more than its layout.

DECLARE_LISTED_CLASS(tEcrPrgSam1000AuthLevels, tEcrPrgSam1000);

// The test pattern sent for every row; a received record adds an empty row.
class tEcrPrgSam1000Bitmap : public tEcrPrgSam1000 {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000Bitmap);
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;

protected:
    tEcrPrgSam1000Bitmap() = default;
};

// A cash limit typed as digits alone is taken in the register's units.
class tEcrPrgSam1000CashDrwrOption : public tEcrPrgSam1000 {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000CashDrwrOption);
    db::Table *CreateTblObj() override;

protected:
    tEcrPrgSam1000CashDrwrOption() = default;
};

// The amount a typed cash limit stands for: a text of digits alone is
// scaled down to two decimals by its size (12345678 is 12345.67, 1234567
// is 12345.67, 123456 is 12345.6); any other number is taken as it is.
double CashLimitOfText(const std::string &Text);

DECLARE_LISTED_CLASS(tEcrPrgSam1000ChkEndorsementMsg, tEcrPrgSam1000);
DECLARE_LISTED_CLASS(tEcrPrgSam1000ChkTable1, tEcrPrgSam1000);

// A received "Rpt Num" above 2 fails the receive.
class tEcrPrgSam1000CustomReport : public tEcrPrgSam1000 {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000CustomReport);
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;

protected:
    tEcrPrgSam1000CustomReport() = default;
};

DECLARE_LISTED_CLASS(tEcrPrgSam1000DetailRouting, tEcrPrgSam1000);
DECLARE_LISTED_CLASS(tEcrPrgSam1000EJournal, tEcrPrgSam1000);
DECLARE_LISTED_CLASS(tEcrPrgSam1000EJournal50, tEcrPrgSam1000EJournal);
DECLARE_LISTED_CLASS(tEcrPrgSam1000EJrnlPrintOption, tEcrPrgSam1000);
DECLARE_LISTED_CLASS(tEcrPrgSam1000Employee, tEcrPrgSam1000);

// "Read From" travels as one bit, set for 1 only.
class tEcrPrgSam1000EmployeeCardRead : public tEcrPrgSam1000 {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000EmployeeCardRead);
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    // "Read From" is a code: 1 or another number.
    std::optional<TTypedRule> SendRule(const db::Field &Field) override;

protected:
    tEcrPrgSam1000EmployeeCardRead() = default;
};

DECLARE_LISTED_CLASS(tEcrPrgSam1000EmployeeGroup, tEcrPrgSam1000);

// A report definition: one flag byte per totalizer. A received row takes
// the built-in name of its totalizer; a new table holds every totalizer,
// printed.
class tEcrPrgSam1000EmployeeRpt : public tEcrPrgSam1000 {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000EmployeeRpt);
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    void CreateDeflt(db::Table &Table) override;

protected:
    tEcrPrgSam1000EmployeeRpt() = default;
    virtual const std::vector<std::string> &TotalizerNames();
    virtual int DefaultRows();
};

class tEcrPrgSam1000FinancialRpt : public tEcrPrgSam1000EmployeeRpt {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000FinancialRpt);

protected:
    tEcrPrgSam1000FinancialRpt() = default;
    const std::vector<std::string> &TotalizerNames() override;
    int DefaultRows() override;
};

// Report messages: a new table holds a row for each of the register's
// places, with the register's texts.
class tEcrPrgSam1000EmplRptMsg : public tEcrPrgSam1000 {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000EmplRptMsg);
    void CreateDeflt(db::Table &Table) override;

protected:
    tEcrPrgSam1000EmplRptMsg() = default;
    virtual const std::vector<std::string> &DefaultTexts();
};

class tEcrPrgSam1000FinancialRptMsg : public tEcrPrgSam1000EmplRptMsg {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000FinancialRptMsg);

protected:
    tEcrPrgSam1000FinancialRptMsg() = default;
    const std::vector<std::string> &DefaultTexts() override;
};

DECLARE_LISTED_CLASS(tEcrPrgSam1000ErrorMsg, tEcrPrgSam1000);
DECLARE_LISTED_CLASS(tEcrPrgSam1000GenFunctionOpt, tEcrPrgSam1000);
DECLARE_LISTED_CLASS(tEcrPrgSam1000Group, tEcrPrgSam1000);
DECLARE_LISTED_CLASS(tEcrPrgSam1000GuestChkMsg, tEcrPrgSam1000);
DECLARE_LISTED_CLASS(tEcrPrgSam1000Ingredient, tEcrPrgSam1000);
DECLARE_LISTED_CLASS(tEcrPrgSam1000JobCode, tEcrPrgSam1000);
DECLARE_LISTED_CLASS(tEcrPrgSam1000KPKVOption, tEcrPrgSam1000);

// One record a register: 40 slots (periods 1-4, routes 1-10), each a row.
// A register whose rows are missing from the table's end gets zero slots.
class tEcrPrgSam1000KpRouting : public tEcrPrgSam1000 {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000KpRouting);
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    std::optional<TTypedRule> SendRule(const db::Field &Field) override;
    // The rows fill the slots in table order, whatever their keys say: each
    // row must hold the register, period and route of the slot it fills.
    void CheckNumberPlaces(db::Table &Table) override;

    static constexpr int kPeriods = 4;
    static constexpr int kRoutes = 10;
    static constexpr int kPrinters = 9;

protected:
    tEcrPrgSam1000KpRouting() = default;
};

// Start and end as BCD hour and minute; hour 99 marks a period not in use.
// The register's four periods are numbered by their place.
class tEcrPrgSam1000KpTimePeriod : public tEcrPrgSam1000 {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000KpTimePeriod);
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    std::optional<TNumberPlaces> NumberPlaces() override;
    // A period not in use carries no start or end.
    bool CarriesOnRow(const db::Field &Field) override;

    static constexpr int kPeriods = 4;

protected:
    tEcrPrgSam1000KpTimePeriod() = default;
};

DECLARE_LISTED_CLASS(tEcrPrgSam1000KvRouting, tEcrPrgSam1000);
DECLARE_LISTED_CLASS(tEcrPrgSam1000LevelOption, tEcrPrgSam1000);
DECLARE_LISTED_CLASS(tEcrPrgSam1000LogoMsg, tEcrPrgSam1000);

// The macro editor of the owner's firmware.
class tEcrPrgSam1000Macro : public tEcrPrgSam1000 {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000Macro);
    std::string GetDetailForm() override;

protected:
    tEcrPrgSam1000Macro() = default;
};

// "Memory & Version": the register's memory division, received at every
// logon. LoadModelParams gives the owning model the sizes of the record
// this object received; a logon that brought none leaves the model as it is.
// A logon's record is stored in "Default" and, in the same receive, in the
// machine's own program set.
class tEcrPrgSam1000MemAlloc : public tEcrPrgSam1000 {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000MemAlloc);
    void AfterPrgFlToTbl(const std::string &FileName) override;
    virtual void LoadModelParams();
    // The sizes of the record the table holds; none where it holds none: no
    // table, no row, or the row of zeros a table made before any receive has.
    std::optional<TSam1000MemoryParams> StoredParams();

protected:
    tEcrPrgSam1000MemAlloc() = default;

private:
    bool FReceived = false;
};

DECLARE_LISTED_CLASS(tEcrPrgSam1000MemAlloc324, tEcrPrgSam1000MemAlloc);
DECLARE_LISTED_CLASS(tEcrPrgSam1000MemAllocSend, tEcrPrgSam1000);
DECLARE_LISTED_CLASS(tEcrPrgSam1000MemAllocSend324, tEcrPrgSam1000MemAllocSend);
// NLU keys: a record for every key position of the keyboard, numbered as
// the keyboard numbers its positions (level x 169 + position).
class tEcrPrgSam1000Nlu : public tEcrPrgSam1000 {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000Nlu);

    // The keyboard's 5 levels of 169 key positions.
    static constexpr int kKeyPositions = 5 * 169;

protected:
    tEcrPrgSam1000Nlu() = default;
};

// The classes of the second data module, in their order of registration.
DECLARE_LISTED_CLASS(tEcrPrgSam1000PayRate, tEcrPrgSam1000);

// Each row named from the printer models by its number; a received number
// beyond them fails the receive. Start and cancel codes must be given.
class tEcrPrgSam1000PrntDrvr : public tEcrPrgSam1000 {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000PrntDrvr);
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    void CreateDeflt(db::Table &Table) override;
    std::optional<TTypedRule> SendRule(const db::Field &Field) override;

    // The printer models the register keeps a driver for, numbered from 1.
    static constexpr int kModels = 21;

protected:
    tEcrPrgSam1000PrntDrvr() = default;
};

DECLARE_LISTED_CLASS(tEcrPrgSam1000PrintOption, tEcrPrgSam1000);
// Product-mix groups and product-mix time periods: as many places as the
// register's memory gives each, where its sizes are known; else the
// most its memory allocation takes.
class tEcrPrgSam1000ProdMixGroup : public tEcrPrgSam1000 {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000ProdMixGroup);
    std::optional<TNumberPlaces> NumberPlaces() override;

protected:
    tEcrPrgSam1000ProdMixGroup() = default;
};

class tEcrPrgSam1000ProdMixTimePeriod : public tEcrPrgSam1000 {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000ProdMixTimePeriod);
    std::optional<TNumberPlaces> NumberPlaces() override;

protected:
    tEcrPrgSam1000ProdMixTimePeriod() = default;
};
DECLARE_LISTED_CLASS(tEcrPrgSam1000ReceiptRouting, tEcrPrgSam1000);

// A recipe names another recipe at most once: typed kinds and numbers that
// would name one twice leave the entry an ingredient.
class tEcrPrgSam1000Recipe : public tEcrPrgSam1000 {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000Recipe);
    db::Table *CreateTblObj() override;
    void CreateDeflt(db::Table &Table) override;

protected:
    tEcrPrgSam1000Recipe() = default;

private:
    static constexpr int kDefaultRecipes = 11;
};

DECLARE_LISTED_CLASS(tEcrPrgSam1000ReportOption, tEcrPrgSam1000);
DECLARE_LISTED_CLASS(tEcrPrgSam1000RptPrintOption, tEcrPrgSam1000);

// The device model is shown and typed from the list of the row's device kind.
class tEcrPrgSam1000SerialPort : public tEcrPrgSam1000 {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000SerialPort);
    db::Table *CreateTblObj() override;
    // The models of a device kind (printer, scale, pole display); none for
    // the other kinds.
    static TWordList DeviceModels(std::int64_t DeviceNum);

protected:
    tEcrPrgSam1000SerialPort() = default;
};

// Start and end as BCD hour and minute bytes after the descriptor; all four
// bytes 99 for a shift not enabled.
class tEcrPrgSam1000ShiftTime : public tEcrPrgSam1000 {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000ShiftTime);
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    // A shift not enabled carries no start or end.
    bool CarriesOnRow(const db::Field &Field) override;

protected:
    tEcrPrgSam1000ShiftTime() = default;
};

DECLARE_LISTED_CLASS(tEcrPrgSam1000SModeOption, tEcrPrgSam1000);

DECLARE_LISTED_CLASS(tEcrPrgSam1000StringReport, tEcrPrgSam1000);
DECLARE_LISTED_CLASS(tEcrPrgSam1000SuperMacro, tEcrPrgSam1000);
DECLARE_LISTED_CLASS(tEcrPrgSam1000SysDescriptor, tEcrPrgSam1000);
DECLARE_LISTED_CLASS(tEcrPrgSam1000SysPrintConfig, tEcrPrgSam1000);

// A time-activated entry: its time as BCD hour and minute bytes, both 99
// when the entry is not enabled (which carries no time); the weekdays and
// the rest from its layout.
#define SAM1000_DECLARE_TIMED_ENTRY(Class)                                                         \
    class Class : public tEcrPrgSam1000 {                                                          \
        DECLARE_OBJ_CLASS(Class);                                                                  \
        void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override; \
        void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override; \
        bool CarriesOnRow(const db::Field &Field) override;                                        \
                                                                                                   \
    protected:                                                                                     \
        Class() = default;                                                                         \
    }

SAM1000_DECLARE_TIMED_ENTRY(tEcrPrgSam1000TaKeyboardLvl);
SAM1000_DECLARE_TIMED_ENTRY(tEcrPrgSam1000TaMacro);
SAM1000_DECLARE_TIMED_ENTRY(tEcrPrgSam1000TaPriceLvl);
DECLARE_LISTED_CLASS(tEcrPrgSam1000TareTable, tEcrPrgSam1000);
SAM1000_DECLARE_TIMED_ENTRY(tEcrPrgSam1000TAStringReport);

// The table keeps running break amounts, the register their steps: steps
// beyond the breaks in use go as 0 and the totals are the steps' sums, which
// "No Repeat Ttl" and "Repeat Ttl" hold as a typed break and the forms keep
// them (no clerk types them). A break lower than the one before it, or a
// total not the sum the row sends (a row restored or imported), is refused.
class tEcrPrgSam1000Tax : public tEcrPrgSam1000 {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000Tax);
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    // The breaks and their totals go in cents.
    std::optional<TTypedRule> SendRule(const db::Field &Field) override;
    // A break, a count or "No Tax Amt" typed gives the totals their sums.
    void AfterTyped(db::Field &Field) override;
    // A break beyond the row's counts goes as 0.
    bool CarriesOnRow(const db::Field &Field) override;
    // The totals show the sums the send writes, whatever the row holds.
    db::Value ShownValue(const db::Field &Field) override;

public:
    // Writes into the row's "No Repeat Ttl" and "Repeat Ttl" the sums its
    // send writes there: the steps of its non-repeating and repeating breaks.
    static void StoreStepTotals(db::DataSet &Row);

protected:
    tEcrPrgSam1000Tax() = default;
};

DECLARE_LISTED_CLASS(tEcrPrgSam1000TaxOption, tEcrPrgSam1000);

DECLARE_LISTED_CLASS(tEcrPrgSam1000TimeKeepOption, tEcrPrgSam1000);

// A new table holds the 96 quarter-hours of the day, each with its
// "h:m - h:m" message, which is never sent. A received start that is no
// time of day is taken as 00:00.
class tEcrPrgSam1000TimePeriod : public tEcrPrgSam1000 {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000TimePeriod);
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    void CreateDeflt(db::Table &Table) override;
    // As many places as the register's memory gives its time periods (96 at
    // most while they are not known).
    std::optional<TNumberPlaces> NumberPlaces() override;

protected:
    tEcrPrgSam1000TimePeriod() = default;
};

DECLARE_LISTED_CLASS(tEcrPrgSam1000TrackOption, tEcrPrgSam1000);
DECLARE_LISTED_CLASS(tEcrPrgSam1000TrainingOption, tEcrPrgSam1000);
DECLARE_LISTED_CLASS(tEcrPrgSam1000ValidMsg, tEcrPrgSam1000);
DECLARE_LISTED_CLASS(tEcrPrgSam1000ValidSubttlOption, tEcrPrgSam1000);

// A WLU record holds as many item lines as the register's memory gives a
// WLU, read from the owning model at every call; without them (none known
// yet) or beyond the table's 50 lines nothing is converted or maintained.
// A function key's code is 4 BCD digits, any other item's 14.
class tEcrPrgSam1000WLU : public tEcrPrgSam1000 {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000WLU);
    std::int16_t GetPrgRecSize() override;
    std::int16_t GetMaxRecsInBlk() override;
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    // A line's code is a whole number.
    std::optional<TTypedRule> SendRule(const db::Field &Field) override;
    void PrgFlFromTbl(const std::string &FileName, bool NewFile) override;
    void PrgFlToTbl(const std::string &FileName) override;
    void Maintain() override;
    // As many places as the register's memory gives WLUs; numbers of three
    // digits while that is not known.
    std::optional<TNumberPlaces> NumberPlaces() override;
    // The record carries the item lines the register's memory gives a WLU,
    // once known; those beyond them are shown nowhere.
    bool Carries(const std::string &Column) override;

    static constexpr int kMaxLines = 50;
    // A WLU number has three digits wherever one is typed.
    static constexpr int kMaxNumber = 999;

protected:
    tEcrPrgSam1000WLU() = default;

private:
    int Lines();
};

// The program rows of the family's class list.
extern const std::span<const TPrgClassRow> kSam1000Programs;
