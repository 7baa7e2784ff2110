#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "framework/class_list.h"
#include "framework/form_registry.h"
#include "framework/samsung.h"

class tEcrPrg;

// Base of the SAM5100 reports: records of base-256 numbers in two's
// complement from byte 9 of every block (the first included), 15 records a
// block, numbered across the poll.
class tEcrRptSam5100 : public tEcrRptSam {
    DECLARE_OBJ_CLASS(tEcrRptSam5100);

    static constexpr int kRecsInBlk = 15;

    // Big-endian bytes; Signed reads them in two's complement.
    std::int64_t BcdNumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed) override;
    // 12 bytes for the periodic area (integer option 1 = 1), else 8.
    std::int16_t GetPrgRecSize() override;
    std::string GetOptFrmClass() override;
    // Block 1 also adds the poll's AllPolls row; every block's records become rows.
    void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override;
    // Poll Date and Ecr Date now, Poll Type from the mode (integer option 5),
    // Polled Area from block byte 5, Z Counter 0.
    void BufToAllPoll(db::Table &Table, const TBlockBuf &Buf) override;
    std::int16_t GetMaxRecsInBlk() override;

    // The running number of record Index of the block in hand, from 0;
    // records start in block 1, every block before the last holding 15.
    std::int32_t RecordIndex(std::int16_t Index) override;
    // The row's layout where it has one (Open Table), else the count and
    // amount of the family's ordinary record (sam5100::RptRecordRules).
    std::vector<TTypedRule> PolledRules(const std::string &Column) override;

protected:
    tEcrRptSam5100() = default;
};

// What the PLU By Group print form offers besides being a report form: the
// group table it prints the group names from.
class TSam5100PluByGroupForm {
public:
    virtual ~TSam5100PluByGroupForm() = default;
    virtual db::Table &GroupTbl() = 0;
};

// Code, name, print form and table of each class are rows of the family's
// report class list (report_classes.cpp).
#define SAM5100_RPT_CLASS(Name)                                                                    \
    DECLARE_OBJ_CLASS(Name);                                                                       \
                                                                                                   \
protected:                                                                                         \
    Name() = default;                                                                              \
                                                                                                   \
public:                                                                                            \
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;

class tEcrRptSam5100Financial : public tEcrRptSam5100 {
    SAM5100_RPT_CLASS(tEcrRptSam5100Financial)
};

class tEcrRptSam5100Time : public tEcrRptSam5100 {
    SAM5100_RPT_CLASS(tEcrRptSam5100Time)
};

// PLU descriptors come from the PLU descriptor program.
class tEcrRptSam5100PLU : public tEcrRptSam5100 {
    SAM5100_RPT_CLASS(tEcrRptSam5100PLU)
};

class tEcrRptSam5100Clerk : public tEcrRptSam5100 {
    SAM5100_RPT_CLASS(tEcrRptSam5100Clerk)
};

class tEcrRptSam5100Daily : public tEcrRptSam5100 {
    SAM5100_RPT_CLASS(tEcrRptSam5100Daily)
};

// Group descriptors from the group descriptor program, "Add To Total" from the group program.
class tEcrRptSam5100Group : public tEcrRptSam5100 {
    SAM5100_RPT_CLASS(tEcrRptSam5100Group)
    void SetSQLGroupList() override;
    void SetSQLFieldsList() override;
    void SetSQLSumFieldsList() override;
};

// A clerk byte and an amount a record, its row's layout.
class tEcrRptSam5100OpenTbl : public tEcrRptSam5100 {
    DECLARE_OBJ_CLASS(tEcrRptSam5100OpenTbl);
    std::int16_t GetPrgRecSize() override;

protected:
    tEcrRptSam5100OpenTbl() = default;
};

// The PLU report (code 3) by group: descriptor and group from the PLU program.
class tEcrRptSam5100PLUByGroup : public tEcrRptSam5100PLU {
    SAM5100_RPT_CLASS(tEcrRptSam5100PLUByGroup)
    void Present(bool Print, std::int32_t APollId) override;
    // Opens the form's group table on the machine's group program table.
    void OpenGroupTbl(TSam5100PluByGroupForm &Form);
};

#undef SAM5100_RPT_CLASS

// The report rows of the family's class list.
extern const std::span<const TRptClassRow> kSam5100Reports;
