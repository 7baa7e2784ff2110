#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "models/sam650/reports/rpt_sam650.h"

// The SAM650 report classes. Code, name, print form, table and record layout
// of each are its row of the family's report class list (report_classes.cpp);
// the generic decoder fills "Poll Id", "Index" and the layout's fields, and a
// class adds code for its names and numbers.
#define SAM650_RPT_CLASS(Name)                                                                     \
    DECLARE_OBJ_CLASS(Name);                                                                       \
                                                                                                   \
protected:                                                                                         \
    Name() = default;                                                                              \
                                                                                                   \
public:                                                                                            \
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;

#define SAM650_RPT_LISTS                                                                           \
    void SetSQLGroupList() override;                                                               \
    void SetSQLFieldsList() override;                                                              \
    void SetSQLSumFieldsList() override;

// Descriptions from the financial descriptors; "GRAND" on line 74 (82 for
// " 5.5" and "650R - 1.7"); lines 80 and 81 the averages of this poll.
class tEcrRptSam650Fncl : public tEcrRptSam650 {
    SAM650_RPT_CLASS(tEcrRptSam650Fncl)
    std::vector<TTypedRule> PolledRules(const std::string &Column) override;

protected:
    void StartPoll() override;

private:
    // Line 3's count and line 25's total in hundredths, line 25's count.
    std::int64_t FItemCents = 0;
    std::int64_t FCustomerCents = 0;
    std::int64_t FCustomers = 0;
};

class tEcrRptSam650Time : public tEcrRptSam650 {
    SAM650_RPT_CLASS(tEcrRptSam650Time)
};

// Descriptions from the PLU program by PLU code.
class tEcrRptSam650Plu : public tEcrRptSam650 {
    SAM650_RPT_CLASS(tEcrRptSam650Plu)
    SAM650_RPT_LISTS
};

// The description comes with the record.
class tEcrRptSam650Plu024 : public tEcrRptSam650Plu {
    SAM650_RPT_CLASS(tEcrRptSam650Plu024)
};

// Description and group ("Group 1") from the PLU program by PLU code.
class tEcrRptSam650PluByGroup : public tEcrRptSam650Plu {
    SAM650_RPT_CLASS(tEcrRptSam650PluByGroup)
    SAM650_RPT_LISTS

protected:
    // "Group Number" := "Group 1" of the PLU of the row's code; the PLU's row, nil when none.
    db::Table *StorePluGroup(db::Table &Table);
};

// The description comes with the record, the group from the PLU program.
class tEcrRptSam650PluByGroup024 : public tEcrRptSam650PluByGroup {
    SAM650_RPT_CLASS(tEcrRptSam650PluByGroup024)
};

// A block per clerk: the clerk is the block number, the lines are named from
// the cashier descriptors.
class tEcrRptSam650Clrk : public tEcrRptSam650 {
    SAM650_RPT_CLASS(tEcrRptSam650Clrk)
    SAM650_RPT_LISTS
};

// Each clerk block starts with the clerk's name.
class tEcrRptSam650Clrk023 : public tEcrRptSam650Clrk {
    SAM650_RPT_CLASS(tEcrRptSam650Clrk023)
    std::int16_t GetMaxRecsInBlk() override;   // RecsPerBlk + 1
};

// Groups named from the group program of the model's firmware.
class tEcrRptSam650Grp : public tEcrRptSam650 {
    SAM650_RPT_CLASS(tEcrRptSam650Grp)
};

// One record a block: RecsPerBlk - 1 named groups, then the totals.
class tEcrRptSam650Grp023 : public tEcrRptSam650Grp {
    SAM650_RPT_CLASS(tEcrRptSam650Grp023)
    // 12 + 24 x (RecsPerBlk - 1); a head announcing no entry, or more than
    // a block holds, is damaged input (ERecMismatch).
    std::int16_t GetPrgRecSize() override;
    std::int16_t GetMaxRecsInBlk() override;   // 1
    std::vector<TTypedRule> PolledRules(const std::string &Column) override;
};

class tEcrRptSam650Day : public tEcrRptSam650 {
    SAM650_RPT_CLASS(tEcrRptSam650Day)
    std::string GetOptFrmClass() override;
};

// Descriptions from the PLU program by PLU code.
class tEcrRptSam650Stk : public tEcrRptSam650 {
    SAM650_RPT_CLASS(tEcrRptSam650Stk)
    std::string GetOptFrmClass() override;
};

// The description comes with the record.
class tEcrRptSam650Stk024 : public tEcrRptSam650Stk {
    SAM650_RPT_CLASS(tEcrRptSam650Stk024)
};

// A 124-byte record per clerk gives 20 rows of clock entries; the last row
// carries the work time.
class tEcrRptSam650ClrkTm : public tEcrRptSam650 {
    SAM650_RPT_CLASS(tEcrRptSam650ClrkTm)
    SAM650_RPT_LISTS
    std::int16_t GetPrgRecSize() override;   // 6 x ClockEntries + 4
    std::string GetOptFrmClass() override;
    std::vector<TTypedRule> PolledRules(const std::string &Column) override;

protected:
    // The clock entries of a clerk's record.
    virtual int ClockEntries();
};

// Clerk names from the clerk program.
class tEcrRptSam650OpnTbl : public tEcrRptSam650 {
    SAM650_RPT_CLASS(tEcrRptSam650OpnTbl)
    SAM650_RPT_LISTS
    std::string GetOptFrmClass() override;
};

// The clerk's name comes with the record.
class tEcrRptSam650OpnTbl023 : public tEcrRptSam650OpnTbl {
    SAM650_RPT_CLASS(tEcrRptSam650OpnTbl023)
};

#undef SAM650_RPT_CLASS
#undef SAM650_RPT_LISTS

// The report rows of the family's class list.
extern const std::span<const TRptClassRow> kSam650Reports;

namespace sam650 {

// A clerk-time entry: the date number YYMMDD (0 is 1 January 2000) and the
// time number HHMM; a date or time that does not exist is a conversion error.
plat::TDateTime ClerkTimeDate(std::int64_t Number);
plat::TDateTime ClerkTimeTime(std::int64_t Number);
// "7:05" for 7 hours and 5 minutes.
std::string WorkTimeText(std::int64_t Hours, std::int64_t Minutes);

} // namespace sam650
