#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "models/sam1000/reports/rpt_sam1000.h"

// The SAM1000 report classes. Code, name, print form, options form, table
// and consolidation lists of each are its row of the family's report list
// (report_classes.cpp); a class has code only for how its records become rows.

#define SAM1000_RPT_CLASS(Name)                                                                    \
    DECLARE_OBJ_CLASS(Name);                                                                       \
                                                                                                   \
protected:                                                                                         \
    Name() = default;                                                                              \
                                                                                                   \
public:

// A class whose records become rows by its own BufToRec.
#define SAM1000_REC_CLASS(Name)                                                                    \
    SAM1000_RPT_CLASS(Name)                                                                        \
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;

// One check a block, the first block included: 692 bytes on firmware
// "3.45", 808 on the others. The key holds the check's block, so two
// checks of unnamed employees never collide.
class tEcrRptSam1000CheckTrack : public tEcrRptSam1000 {
    SAM1000_REC_CLASS(tEcrRptSam1000CheckTrack)
    std::int16_t GetPrgRecSize() override;
    std::int16_t GetMaxRecsInBlk() override;   // 1
    void BufToAllPoll(db::Table &Table, const TBlockBuf &Buf) override;
    // The row's fields and the 98 amounts, each four unsigned bytes of hundredths.
    std::vector<TTypedRule> PolledRules(const std::string &Column) override;
};

DECLARE_LISTED_CLASS(tEcrRptSam1000ChkTrk1, tEcrRptSam1000CheckTrack);
DECLARE_LISTED_CLASS(tEcrRptSam1000ChkTrk2, tEcrRptSam1000CheckTrack);
DECLARE_LISTED_CLASS(tEcrRptSam1000ChkTrk3, tEcrRptSam1000CheckTrack);
DECLARE_LISTED_CLASS(tEcrRptSam1000ChkTrk4, tEcrRptSam1000CheckTrack);

// One count and total a line of the register's custom report program,
// numbered across blocks; subtotal lines summed here, blank lines dropped
// when the next line arrives.
class tEcrRptSam1000Custm : public tEcrRptSam1000 {
    SAM1000_REC_CLASS(tEcrRptSam1000Custm)
    std::int64_t SubtotalCount = 0;
    std::int64_t SubtotalAmount = 0;   // hundredths
    bool PrevLineUsed = true;
};

// One count and total a day, numbered across blocks.
class tEcrRptSam1000Daily : public tEcrRptSam1000 {
    SAM1000_REC_CLASS(tEcrRptSam1000Daily)
};

// One count and total a financial totalizer of one shift of the day.
class tEcrRptSam1000DayShift : public tEcrRptSam1000 {
    SAM1000_REC_CLASS(tEcrRptSam1000DayShift)
};

DECLARE_LISTED_CLASS(tEcrRptSam1000DayShft1, tEcrRptSam1000DayShift);
DECLARE_LISTED_CLASS(tEcrRptSam1000DayShft2, tEcrRptSam1000DayShift);
DECLARE_LISTED_CLASS(tEcrRptSam1000DayShft3, tEcrRptSam1000DayShift);
DECLARE_LISTED_CLASS(tEcrRptSam1000DayShft4, tEcrRptSam1000DayShift);

// Journal lines of 44 bytes, up to 30 a block, the first block included.
class tEcrRptSam1000EJ : public tEcrRptSam1000 {
    SAM1000_REC_CLASS(tEcrRptSam1000EJ)
    std::int16_t GetPrgRecSize() override;     // 44
    std::int16_t GetMaxRecsInBlk() override;   // 30
    void BufToAllPoll(db::Table &Table, const TBlockBuf &Buf) override;
};

// 118 totalizers an employee.
class tEcrRptSam1000Empl : public tEcrRptSam1000 {
    SAM1000_REC_CLASS(tEcrRptSam1000Empl)
    std::int16_t GetPrgRecSize() override;
};

// Totalizers 1 to N1 in block 2 (N1 = 1300 div (C + T)), the rest with
// gross, net and negative as one record of block 3. A further block is
// damaged input and fails the poll.
class tEcrRptSam1000Fncl : public tEcrRptSam1000 {
    SAM1000_REC_CLASS(tEcrRptSam1000Fncl)
    std::int16_t GetPrgRecSize() override;
    std::int16_t GetMaxRecsInBlk() override;
    void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override;
};

// One count and total a group, with the group program's name and "Add Total".
class tEcrRptSam1000Grp : public tEcrRptSam1000 {
    SAM1000_REC_CLASS(tEcrRptSam1000Grp)
};

// A block a time period, 100 group slots in it.
class tEcrRptSam1000TpGrp : public tEcrRptSam1000 {
    SAM1000_REC_CLASS(tEcrRptSam1000TpGrp)
    std::int16_t GetPrgRecSize() override;
    std::int16_t GetMaxRecsInBlk() override;   // 1
};

// Gross, net and negative grand totals: one 30-byte record.
class tEcrRptSam1000Gt : public tEcrRptSam1000 {
    SAM1000_REC_CLASS(tEcrRptSam1000Gt)
    std::int16_t GetPrgRecSize() override;     // 30
    std::int16_t GetMaxRecsInBlk() override;   // 1
};

// 30 group slots of 9 bytes an employee, 4 employees a block; the employee
// number follows the block number.
class tEcrRptSam1000GrpEmp : public tEcrRptSam1000 {
    SAM1000_REC_CLASS(tEcrRptSam1000GrpEmp)
    std::int16_t GetPrgRecSize() override;     // 270
    std::int16_t GetMaxRecsInBlk() override;   // 4
    // A slot's count (4 bytes) and total (5), both in hundredths.
    std::vector<TTypedRule> PolledRules(const std::string &Column) override;
};

// Seven signed 4-byte counts an ingredient, 46 a block.
class tEcrRptSam1000Invt : public tEcrRptSam1000 {
    SAM1000_REC_CLASS(tEcrRptSam1000Invt)
    std::int16_t GetPrgRecSize() override;     // 28
};

// PLU numbers of 7 BCD bytes, 185 a block.
class tEcrRptSam1000NotFoundPLU : public tEcrRptSam1000 {
    SAM1000_REC_CLASS(tEcrRptSam1000NotFoundPLU)
    std::int16_t GetPrgRecSize() override;     // 7
};

// A PLU a record: code, descriptor when the header says so, promo, waste,
// and a count and total a price level when the header says so.
class tEcrRptSam1000Plu : public tEcrRptSam1000 {
    SAM1000_REC_CLASS(tEcrRptSam1000Plu)
    std::int16_t GetPrgRecSize() override;

    std::int32_t PluLevels = 0;
    bool PluDescInRpt = false;
    bool PluMultiLevel = false;

protected:
    void HeaderFlags(std::uint8_t Flags) override;
    // The group column of a row of the by-group report; nothing here.
    virtual void SetGroup(db::Table &, std::int64_t) {}
    std::string SizeParams() override;
};

// Each PLU row with its first linked group.
class tEcrRptSam1000PluByGroup : public tEcrRptSam1000Plu {
    SAM1000_RPT_CLASS(tEcrRptSam1000PluByGroup)

protected:
    void SetGroup(db::Table &Table, std::int64_t Code) override;
};

// A PLU's stock count a record; block 1 leaves a row of its Poll Id.
class tEcrRptSam1000PluStk : public tEcrRptSam1000 {
    SAM1000_REC_CLASS(tEcrRptSam1000PluStk)
    std::int16_t GetPrgRecSize() override;

    bool StkDescInRpt = false;

protected:
    void HeaderFlags(std::uint8_t Flags) override;
};

// A product mix group a record: a count and total a product mix time period.
class tEcrRptSam1000PrdMixGrp : public tEcrRptSam1000 {
    SAM1000_REC_CLASS(tEcrRptSam1000PrdMixGrp)
    std::int16_t GetPrgRecSize() override;

protected:
    std::string SizeParams() override;
};

// Projected counts a product mix time period, records day by day and group by group.
class tEcrRptSam1000PrdPrj : public tEcrRptSam1000 {
    SAM1000_REC_CLASS(tEcrRptSam1000PrdPrj)
    std::int16_t GetPrgRecSize() override;

    std::int32_t CurProdMix = 1;
    std::int32_t CurDay = 1;

protected:
    void HeaderFlags(std::uint8_t Flags) override;
    std::string SizeParams() override;
};

// Registered and polled, but its records are not kept: the poll stores its AllPolls row only.
class tEcrRptSam1000SlsLbr : public tEcrRptSam1000 {
    SAM1000_RPT_CLASS(tEcrRptSam1000SlsLbr)
    void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override;
};

// Net, gross and coupon counts and totals of the station.
class tEcrRptSam1000Station : public tEcrRptSam1000 {
    SAM1000_REC_CLASS(tEcrRptSam1000Station)
    std::int16_t GetPrgRecSize() override;
};

// An employee's hours, pay and clock entries: 48 + 5 bytes an entry, the
// entries as many as the memory program's "Time Entries", at most 24.
class tEcrRptSam1000TmKpng : public tEcrRptSam1000 {
    SAM1000_REC_CLASS(tEcrRptSam1000TmKpng)
    std::int16_t GetPrgRecSize() override;

protected:
    std::string SizeParams() override;

private:
    std::int32_t timeEntries();
};

// One count and total a time period, numbered across blocks; the eight
// time period reports share one table.
class tEcrRptSam1000TimePeriod : public tEcrRptSam1000 {
    SAM1000_REC_CLASS(tEcrRptSam1000TimePeriod)
    std::string GetTableName() override;   // "tEcrRptSam1000TimePer"
};

DECLARE_LISTED_CLASS(tEcrRptSam1000TpEatIn, tEcrRptSam1000TimePeriod);
DECLARE_LISTED_CLASS(tEcrRptSam1000TpTakeOut, tEcrRptSam1000TimePeriod);
DECLARE_LISTED_CLASS(tEcrRptSam1000TpDrvThru, tEcrRptSam1000TimePeriod);
DECLARE_LISTED_CLASS(tEcrRptSam1000TpTrk1, tEcrRptSam1000TimePeriod);
DECLARE_LISTED_CLASS(tEcrRptSam1000TpTrk2, tEcrRptSam1000TimePeriod);
DECLARE_LISTED_CLASS(tEcrRptSam1000TpTrk3, tEcrRptSam1000TimePeriod);
DECLARE_LISTED_CLASS(tEcrRptSam1000TpTrk4, tEcrRptSam1000TimePeriod);

#undef SAM1000_REC_CLASS
#undef SAM1000_RPT_CLASS

// The report rows of the family's class list, in registration order.
extern const std::span<const TRptClassRow> kSam1000Reports;

namespace sam1000 {

// The type of financial totalizer Number (0 count only, 1 total only, 2
// both, 3 neither); -1 for a number the table has none for.
int FinancialTotalizerType(int Number);
// The same for employee totalizer Number.
int EmployeeTotalizerType(int Number);

} // namespace sam1000
