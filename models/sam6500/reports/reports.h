#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "framework/class_list.h"
#include "framework/samsung.h"

// The widths of a block whose record size tells them, and whether its records carry a name.
struct TPairWidthsOfBlock {
    std::uint8_t Count = 6;
    std::uint8_t Total = 8;
    bool HasName = false;
};

// The SAM6500 report classes. Name, print form, table and, where a record
// layout says it all, the layout of each are its row of the family's report
// class list (report_classes.cpp); the row's code is the one of firmware up
// to "V2.36", later firmware ("V2.37 - 2.45") answering the next code.
#define SAM6500_RPT_CLASS(Name)                                                                    \
    DECLARE_OBJ_CLASS(Name);                                                                       \
                                                                                                   \
protected:                                                                                         \
    Name() = default;                                                                              \
                                                                                                   \
public:                                                                                            \
    std::uint8_t GetRptCode() override;

// Reports read as count and total pairs whose widths follow the register's
// memory allocation: 5 and 7 bytes, 6 and 8 with the Z3 area.
#define SAM6500_PAIR_RPT_CLASS(Name)                                                               \
    SAM6500_RPT_CLASS(Name)                                                                        \
    std::int16_t GetPrgRecSize() override;                                                         \
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override; \
    std::vector<TTypedRule> PolledRules(const std::string &Column) override;

// One record of 83 pairs: the register's running financial totals.
class tEcrRptSamFinancial : public tEcrRptSam {
    SAM6500_PAIR_RPT_CLASS(tEcrRptSamFinancial)
};

// One record of 31 pairs, one a day of the month. Polls the periodic area by default.
class tEcrRptSamDaily : public tEcrRptSam {
    SAM6500_PAIR_RPT_CLASS(tEcrRptSamDaily)
    void Create(TComponent *AOwner) override;
    std::string GetOptFrmClass() override;
};

// One record of 48 pairs, one a half hour from 00:00.
class tEcrRptSamTime : public tEcrRptSam {
    SAM6500_PAIR_RPT_CLASS(tEcrRptSamTime)
};

// Gross, net and negative grand totals; code 61 on every firmware.
class tEcrRptSamGrandTotal : public tEcrRptSam {
    DECLARE_OBJ_CLASS(tEcrRptSamGrandTotal);

protected:
    tEcrRptSamGrandTotal() = default;

public:
    std::string GetOptFrmClass() override;
    std::int16_t GetPrgRecSize() override;   // 24
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
};

// One row per clerk: records of 61 bytes (secret code, eight sign-ins and
// sign-outs, time, pay), 56 (without the code), 13 (code, time, pay) or 8
// (time, pay), as many a block as the block announces.
class tEcrRptSamClerkTime : public tEcrRptSam {
    SAM6500_RPT_CLASS(tEcrRptSamClerkTime)
    void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override;
    // The secret code, time and pay; the sign-ins and sign-outs are days and times.
    std::vector<TTypedRule> PolledRules(const std::string &Column) override;
    void SetSQLGroupList() override;
    void SetSQLFieldsList() override;
    void SetSQLSumFieldsList() override;

private:
    // Clerks read in the poll's earlier blocks: "Memory Number" counts on.
    std::int32_t FClerksRead = 0;
};

// One row per cashier, one record a block, whose length tells the layout:
// 840 or 980 bytes of counts and totals (5 and 7 or 6 and 8 bytes), then
// 20 groups (260 or 300 bytes) and the name (12) where the register keeps them.
class tEcrRptSam6500Cshr : public tEcrRptSam {
    SAM6500_RPT_CLASS(tEcrRptSam6500Cshr)
    void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override;
    // The main section's lines and the groups' counts and totals, of the widest pairs.
    std::vector<TTypedRule> PolledRules(const std::string &Column) override;
    void SetSQLGroupList() override;
    void SetSQLFieldsList() override;
    void SetSQLSumFieldsList() override;

private:
    // The record size in force: the last listed length of the poll, 855 at its start.
    std::int16_t FRecSize = 855;
};

// The cashier report under another name: a stored machine may name it.
class tEcrRptSamCashier : public tEcrRptSam6500Cshr {
    DECLARE_OBJ_CLASS(tEcrRptSamCashier);

protected:
    tEcrRptSamCashier() = default;
};

// One row per group, numbered across the report's blocks: records of 12,
// 14, 24 or 26 bytes (count and total of 5 and 7 or 6 and 8 bytes, the
// name in the longer two); names and "Add To Ttl" from the group program.
class tEcrRptSamGroup : public tEcrRptSam {
    SAM6500_RPT_CLASS(tEcrRptSamGroup)
    void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    // Count and total of the widest pair.
    std::vector<TTypedRule> PolledRules(const std::string &Column) override;
    void ResetTotals() override;   // numbering starts again at 1
    void SetSQLGroupList() override;
    void SetSQLFieldsList() override;
    void SetSQLSumFieldsList() override;

    // Groups of the report decoded in earlier blocks.
    std::int32_t RecBase = 0;

protected:
    // The block's bytes that hold records and framing.
    virtual std::int32_t RecordBlockLength(const TBlockBuf &Buf);

private:
    TPairWidthsOfBlock FLayout;
};

// Later firmware: a data block whose byte 2 is 0 carries 15 bytes after its records.
class tEcrRptSamGrp025 : public tEcrRptSamGroup {
    DECLARE_OBJ_CLASS(tEcrRptSamGrp025);

protected:
    tEcrRptSamGrp025() = default;
    std::string GetTableName() override;   // "tEcrRptSamGroup"
    std::int32_t RecordBlockLength(const TBlockBuf &Buf) override;
};

// Guest checks: every block, the first included, holds up to 7 records,
// whose layout is the class's row; the first record's bytes also fill the
// poll's AllPolls row.
class tEcrRptSamGstChk : public tEcrRptSam {
    SAM6500_RPT_CLASS(tEcrRptSamGstChk)
    std::string GetOptFrmClass() override;
    std::string GetTableName() override;   // "tEcrRptSamGstChk" for every guest-check class
    std::int16_t GetMaxRecsInBlk() override;   // 7
    std::int16_t GetPrgRecSize() override;   // 174
    void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override;
    void BufToAllPoll(db::Table &Table, const TBlockBuf &Buf) override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
};

#define SAM6500_GSTCHK_CLASS(Name, Base)                                                           \
    class Name : public Base {                                                                     \
        DECLARE_OBJ_CLASS(Name);                                                                   \
        std::int16_t GetPrgRecSize() override;                                                     \
                                                                                                   \
    protected:                                                                                     \
        Name() = default;                                                                          \
    }

SAM6500_GSTCHK_CLASS(tEcrRptSamGstChk025, tEcrRptSamGstChk);   // 171
SAM6500_GSTCHK_CLASS(tEcrRptSamGstChk028, tEcrRptSamGstChk025);   // 175
SAM6500_GSTCHK_CLASS(tEcrRptSamGstChk205, tEcrRptSamGstChk028);   // 176
SAM6500_GSTCHK_CLASS(tEcrRptSamGstChk223, tEcrRptSamGstChk205);   // 182

#undef SAM6500_GSTCHK_CLASS

// One row per PLU: records of 25, 29, 37 or 41 bytes (counts of 4 or 5
// bytes, amounts of 6 or 7, the descriptor in the longer two), up to 52 a
// block; a descriptor the record lacks comes from the PLU program.
class tEcrRptSamPLU : public tEcrRptSam {
    SAM6500_RPT_CLASS(tEcrRptSamPLU)
    void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override;
    // The number, and counts and amount of the longer records.
    std::vector<TTypedRule> PolledRules(const std::string &Column) override;

protected:
    // The PLU program's row of the PLU Number; nil when there is none.
    db::Table *PluRow(std::int64_t Number);
    // The columns beyond the record's: "Desc" from the PLU program unless
    // the record carried it.
    virtual void LookupPlu(db::Table &Table, std::int64_t Number, bool WithDesc);
};

// Each PLU with its first linked group ("Link_Group_1" of the PLU program, 0 when none).
class tEcrRptSamPLUByGroup : public tEcrRptSamPLU {
    DECLARE_OBJ_CLASS(tEcrRptSamPLUByGroup);

protected:
    tEcrRptSamPLUByGroup() = default;
    void LookupPlu(db::Table &Table, std::int64_t Number, bool WithDesc) override;
};

#undef SAM6500_RPT_CLASS
#undef SAM6500_PAIR_RPT_CLASS

// The report rows of the family's class list, in registration order.
extern const std::span<const TRptClassRow> kSam6500Reports;

namespace sam6500 {

// Count and total widths of the owning model's memory allocation: 6 and 8
// with the Z3 area, else 5 and 7.
struct TPairWidths {
    std::uint8_t Count;
    std::uint8_t Total;
    int Pair() const { return Count + Total; }
};
// The widths with the Z3 area, the widest.
inline constexpr TPairWidths kZ3PairWidths{6, 8};
TPairWidths PairWidthsOf(const TComponent *Owner);

// The group program of the owning model's firmware: "tEcrPrgSamGroup237"
// from "V2.37" on, else "tEcrPrgSamGroup".
const char *GroupPrgOf(const TComponent *Owner);

} // namespace sam6500
